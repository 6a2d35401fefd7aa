// The element chooser that drops the periodic-table popup: the chosen element,
// which elements are enabled, their group colours and the language of the
// names; OnChoiceElement hears the user's choice.
#pragma once

#include "nuclidepick/ElementFilter.h"
#include "nuclidepick/widgets/PeriodicTablePopup.h"

#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>

namespace kdv {

enum MenuAnimationFlag : uint8_t { maLeftToRight = 1, maRightToLeft = 2, maTopToBottom = 4, maBottomToTop = 8 };

class ElementPopupMenu : public QObject {
  Q_OBJECT
 public:
  explicit ElementPopupMenu(QObject* parent = nullptr);
  ~ElementPopupMenu() override;

  ChemicalElement Element() const { return FChoice.Element(); }
  void SetElement(ChemicalElement v);
  ElementFilter& ElementEnabled() { return FChoice.ElementEnabled(); }
  const ElementFilter& ElementEnabled() const { return FChoice.ElementEnabled(); }
  ElementGroupList& ElementGroups() { return FGroups; }
  const ElementGroupList& ElementGroups() const { return FGroups; }
  LanguageId Language() const { return FLanguage; }
  void SetLanguage(LanguageId v);
  int MenuAnimation = maLeftToRight | maTopToBottom;
  QString PathToRNXFile() const { return FPathToRNXFile; }
  void SetPathToRNXFile(const QString& v);  // throws std::runtime_error when it cannot be read
  bool IsElementEnabled(ChemicalElement AElement) const { return FChoice.IsElementEnabled(AElement); }

  // Screen coordinates of the top-left corner.
  virtual void Popup(int X, int Y);
  void Close();
  // The popup window (made on first use).
  PeriodicTablePopup* Table();
  bool IsVisible() const { return FTable && FTable->isVisible(); }

  std::function<void(ChemicalElement Value)> OnChoiceElement;

 private:
  void Changed();
  ElementChoice FChoice;
  ElementGroupList FGroups;
  LanguageId FLanguage = l_English;
  QString FPathToRNXFile;
  QPointer<PeriodicTablePopup> FTable;
};

}  // namespace kdv

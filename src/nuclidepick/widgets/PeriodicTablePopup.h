// The periodic-table popup: one cell per element in the short-form table with
// the two series below, group colours, disabled elements embossed, the hot and
// the current element lightened and framed, the element's name as a hint.
#pragma once

#include "nuclidepick/ElementChoice.h"
#include "nuclidepick/ElementGroupList.h"
#include "text/widgets/HintManager.h"

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kdv {

class ElementPopupMenu;

// The popup window itself: mouse and keyboard (arrows, Home/End, Enter, Esc).
class PeriodicTablePopup : public QWidget {
  Q_OBJECT
 public:
  explicit PeriodicTablePopup(ElementPopupMenu* menu);
  ~PeriodicTablePopup() override;

  void Rebuild();  // metrics and captions after a change of font or language
  QRect CellRect(int cell) const;
  int CellAt(const QPoint& pos) const;
  int HotCell() const { return FHot; }
  void SetHotCell(int cell);  // -1: none
  ChemicalElement CellElement(int cell) const { return PeriodicTableLayout[cell]; }
  bool CellEnabled(int cell) const;
  void ChooseCell(int cell);
  ElementPopupMenu* Menu() const { return FMenu; }
  HintPopup* HintWindow() const { return FHintWindow.get(); }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void leaveEvent(QEvent*) override;
  void hideEvent(QHideEvent*) override;

 private:
  void ShowHotHint();
  int MoveHot(int dColumn, int dRow) const;

  ElementPopupMenu* FMenu;
  int FHot = -1;
  int FCellWidth = 0, FCellHeight = 0, FSeparatorHeight = 0;
  HintText FHint;
  std::unique_ptr<HintPopup> FHintWindow;
};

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

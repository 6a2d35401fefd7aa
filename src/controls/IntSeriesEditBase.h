#pragma once

#include "controls/IntSection.h"
#include "controls/SpinButtons.h"
#include "settings/NumberInput.h"

#include <QFrame>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

class IntSeriesEditBase : public QFrame {
  Q_OBJECT
 public:
  static constexpr int MaxSections = 10;
  explicit IntSeriesEditBase(QWidget* parent = nullptr);
  ~IntSeriesEditBase() override;

  int SectionCount() const { return static_cast<int>(FSections.size()); }
  IntSection* Section(int i) const { return FSections.at(i).get(); }
  // Appends a section (none beyond the tenth).
  IntSection* AddSection();
  void ClearSections();
  // The section the spin button and the arrow keys step.
  int FocusedSection() const { return FFocused; }
  void SetFocusedSection(int i);

  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool v);
  bool UpDownButtons() const { return FSpin != nullptr; }
  void SetUpDownButtons(bool v);
  bool ShowMessages = true;
  LanguageId Language = l_English;
  SpinButtons* SpinButton() const { return FSpin; }

  // Steps a section by its increment (dir +1 or -1).
  virtual void StepSection(int i, int dir);
  void UpdateLayout();

  std::function<void(int)> OnSectionChange;

  QSize sizeHint() const override;

 protected:
  // A section's value changed by typing or stepping.
  virtual void SectionChanged(int i);
  bool eventFilter(QObject* o, QEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  friend class IntSection;

  std::vector<std::unique_ptr<IntSection>> FSections;
  int FFocused = 0;
  bool FReadOnly = false;
  SpinButtons* FSpin = nullptr;
  bool FInternal = false;
};

}  // namespace kdv

#pragma once

#include "controls/NumberEdit.h"
#include "settings/FloatInput.h"

class QToolButton;

namespace kdv {

// The float editor: display formats by value, the increment kind, and the
// optional multiply and divide buttons left of the spin button.
class FloatEdit : public NumberEdit<FloatInput> {
  Q_OBJECT
 public:
  explicit FloatEdit(QWidget* parent = nullptr);

  IncrementKind IncrementType() const { return FInput.IncrementType; }
  void SetIncrementType(IncrementKind v) { FInput.IncrementType = v; }
  void SetMulDivValue(int v) override;
  // The display formats; the editor shows its value again when they change.
  FloatFormats& FloatFormatList() { return FInput.FloatFormatList; }
  bool MulDivButtons() const { return FMul != nullptr; }
  void SetMulDivButtons(bool v);
  int MulDivButtonsWidth() const { return FMulDivButtonsWidth; }
  void SetMulDivButtonsWidth(int v);
  QToolButton* MulButton() const { return FMul; }
  QToolButton* DivButton() const { return FDiv; }

  // A modal editor of the display formats; true when closed with OK.
  bool ShowFormatListEditor();

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void LayoutExtraButtons(int& right) override;

 private:
  void RecaptionMulDiv();
  QToolButton *FMul = nullptr, *FDiv = nullptr;
  int FMulDivButtonsWidth = 25;
};

}  // namespace kdv

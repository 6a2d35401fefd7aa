/*
 * Integer variant of the numeric editor. It relays the input model's cycle and limit-reached
 * notifications to its own public callbacks and applies zero filling. A digit typed over fully
 * selected text becomes the value at once, and the text is committed when focus leaves.
 */
#include "controls/IntegerEdit.h"

#include <QKeyEvent>
#include <algorithm>

namespace kdv {

IntegerEdit::IntegerEdit(QWidget* parent) : NumberEdit(parent) {
  FInput.MaxMulDivValue = 10;
  FInput.OnMinCycle = [this] {
    if (OnMinCycleEvent) OnMinCycleEvent();
  };
  FInput.OnMaxCycle = [this] {
    if (OnMaxCycleEvent) OnMaxCycleEvent();
  };
  // Each forwarder holds a reference to the member callback, so a callback assigned later is still
  // reached; an empty one leaves `handled` untouched.
  auto forward = [](std::function<void(int64_t, bool&)>& target) {
    return [&target](int64_t s, bool& handled) {
      if (target) target(s, handled);
    };
  };
  FInput.OnDecReachMinValue = forward(OnDecReachMinValue);
  FInput.OnIncReachMaxValue = forward(OnIncReachMaxValue);
  FInput.OnDivReachMinValue = forward(OnDivReachMinValue);
  FInput.OnDivReachMaxValue = forward(OnDivReachMaxValue);
  FInput.OnMulReachMaxValue = forward(OnMulReachMaxValue);
  FInput.OnMulReachMinValue = forward(OnMulReachMinValue);
  setText(FInput.Edit.Text);
  SetUpDownButtons(true);
  setFixedHeight(RequiredHeight());
}

void IntegerEdit::SetZeroFilling(bool on, int digits) {
  FInput.ZeroFilling = on;
  // Digits are clamped to 0..10, and the current value is set again so that its text takes the new
  // padding.
  FInput.ZeroFillingCharsCount = static_cast<uint8_t>(std::clamp(digits, 0, 10));
  Run([&] { FInput.SetValue(FInput.Value(), true); });
}

bool IntegerEdit::SpecialKey(QKeyEvent* e) {
  const Qt::KeyboardModifiers mods = e->modifiers() & ~Qt::KeypadModifier;
  if (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9 && mods == Qt::NoModifier && !isReadOnly()) {
    PullState();
    if (FInput.Edit.AllSelected()) {
      // A digit over the whole text is the new value at once.
      Run([&] { FInput.TypeDigitOverAll(e->key() - Qt::Key_0); });
      return true;
    }
  }
  // Other keys, and a digit without a full selection, get the normal handling.
  return false;
}

void IntegerEdit::focusOutEvent(QFocusEvent* e) {
  Run([&] { FInput.Leave(); });
  NumberEdit::focusOutEvent(e);
}

}  // namespace kdv

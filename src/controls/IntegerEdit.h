#pragma once

#include "controls/NumberEdit.h"
#include "settings/IntegerInput.h"

#include <functional>

namespace kdv {

// The integer editor: cycling at the limits, zero filling, and a digit typed
// over the whole text taken at once.
class IntegerEdit : public NumberEdit<IntegerInput> {
  Q_OBJECT
 public:
  explicit IntegerEdit(QWidget* parent = nullptr);

  bool Cycling() const { return FInput.Cycling; }
  void SetCycling(bool v) { FInput.Cycling = v; }
  void SetZeroFilling(bool on, int digits);

  std::function<void()> OnMinCycleEvent, OnMaxCycleEvent;
  // (step or factor, handled)
  std::function<void(int64_t, bool&)> OnDecReachMinValue, OnIncReachMaxValue, OnDivReachMinValue,
      OnDivReachMaxValue, OnMulReachMaxValue, OnMulReachMinValue;

 protected:
  bool SpecialKey(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
};

}  // namespace kdv

/*
 * Shared base for two-bound criteria. Switching a bound on or off notifies on every change, and a
 * change rebuilds the list only while at least one bound is on.
 */
#include "nuclidepick/MinMaxFilter.h"

namespace kdv {

void MinMaxFilter::Changed() {
  if (FMinEnabled || FMaxEnabled) RebuildList();
  SimpleFilter::Changed();
}

void MinMaxFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const MinMaxFilter*>(&Value)) {
    FMinEnabled = v->FMinEnabled;
    FMaxEnabled = v->FMaxEnabled;
  }
  SimpleFilter::Assign(Value);
}

void MinMaxFilter::SetMinEnabled(bool v) { SetAndNotify(FMinEnabled, v, true, this); }
void MinMaxFilter::SetMaxEnabled(bool v) { SetAndNotify(FMaxEnabled, v, true, this); }

}  // namespace kdv

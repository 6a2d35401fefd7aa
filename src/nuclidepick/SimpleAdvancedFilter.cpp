/*
 * Changed rebuilds the list only while enabled, Assign also copies the enabled flag, and
 * SetEnabled re-runs the filter on any real change.
 */
#include "nuclidepick/SimpleAdvancedFilter.h"

namespace kdv {

void SimpleAdvancedFilter::Changed() {
  if (FEnabled) RebuildList();
  SimpleFilter::Changed();
}

void SimpleAdvancedFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const SimpleAdvancedFilter*>(&Value)) FEnabled = v->FEnabled;
  SimpleFilter::Assign(Value);
}

void SimpleAdvancedFilter::SetEnabled(bool v) { SetAndNotify(FEnabled, v, true, this); }

}  // namespace kdv

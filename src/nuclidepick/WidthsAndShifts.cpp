/*
 * Holds ten non-negative layout numbers for the nuclide selector panel. Every setter clamps
 * negative input to 0 and calls OnChange only when a stored value actually differs, so one batch
 * change fires at most one notification.
 */
#include "nuclidepick/WidthsAndShifts.h"

#include <algorithm>
#include <iterator>

namespace kdv {

// Example: SetValue(wnShiftToolbar, -4) stores 0, and it notifies only if the field was not
// already 0.
void WidthsAndShifts::SetValue(Field f, int v) {
  v = std::max(0, v);
  if (FValues[f] == v) return;
  FValues[f] = v;
  if (OnChange) OnChange();
}

void WidthsAndShifts::SetDefaultValues(bool v) {
  if (!v) return;
  bool changed = false;
  for (int i = 0; i < FieldCount; ++i) {
    changed |= FValues[i] != Defaults[i];
    FValues[i] = Defaults[i];
  }
  if (changed && OnChange) OnChange();
}

// Values beyond FieldCount are ignored, and fields past the end of a short list keep their values.
// For example, SetAll({5, -3}) sets IndentLeft to 5 and IndentTop to 0 and leaves the rest
// unchanged.
void WidthsAndShifts::SetAll(std::initializer_list<int> values) {
  int i = 0;
  bool changed = false;
  for (int v : values) {
    if (i >= FieldCount) break;
    v = std::max(0, v);
    changed |= FValues[i] != v;
    FValues[i++] = v;
  }
  if (changed && OnChange) OnChange();
}

// Copies the whole array and fires OnChange only if the values differ; the OnChange handler itself
// is not copied.
void WidthsAndShifts::Assign(const WidthsAndShifts& v) {
  if (*this == v) return;
  std::copy(std::begin(v.FValues), std::end(v.FValues), std::begin(FValues));
  if (OnChange) OnChange();
}

bool WidthsAndShifts::operator==(const WidthsAndShifts& o) const {
  return std::equal(std::begin(FValues), std::end(FValues), std::begin(o.FValues));
}

}  // namespace kdv

/*
 * Implements the mass-number criterion. The setters clamp each bound into Lowest..Highest and
 * trigger a rebuild only while that bound is enabled. RebuildList keeps the index items whose
 * integer mass number lies within every enabled bound. With both bounds on and max below min, the
 * criterion is inactive and its list is empty.
 */
#include "nuclidepick/MassNumberFilter.h"

#include "decaydata/NuclideIndex.h"

namespace kdv {

void MassNumberFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const MassNumberFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
  }
  MinMaxFilter::Assign(Value);
}

bool MassNumberFilter::IsActive() const {
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxValue < FMinValue);
}

void MassNumberFilter::SetMinValue(int v) {
  // Example: SetMinValue(1) stores 3, and SetMinValue(300) stores 257.
  SetAndNotify(FMinValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMinEnabled, this);
}
void MassNumberFilter::SetMaxValue(int v) {
  SetAndNotify(FMaxValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMaxEnabled, this);
}

void MassNumberFilter::RebuildList() {
  ClearList();
  if (!NuclideIndex::HasItems()) return;
  if (FMinEnabled && FMaxEnabled && FMaxValue < FMinValue) return;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if ((!FMinEnabled || r->AMassInt >= FMinValue) && (!FMaxEnabled || r->AMassInt <= FMaxValue)) AddRecord(r);
  }
}

}  // namespace kdv

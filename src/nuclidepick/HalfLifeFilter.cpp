/*
 * Filters the nuclide index by half-life. Each bound is kept both as a value with a unit and as a
 * decay constant (Lr). A setter of one form recomputes the other and calls Changed only when that
 * bound is enabled. RebuildList compares decay constants, where a larger constant means a shorter
 * half-life. IsActive turns false for an empty range.
 */
#include "nuclidepick/HalfLifeFilter.h"

#include "decaydata/NuclideIndex.h"

#include <cmath>
#include <limits>

namespace kdv {

HalfLifeFilter::HalfLifeFilter(FilterOwner* AOwner) : MinMaxFilter(AOwner) {
  // Bounds start at the index's shortest and longest half-lives. An empty index gets fixed
  // fallback bounds, with their constants from LambdaOf.
  if (NuclideIndex::HasItems()) {
    const HalfLifeRecord& lo = NuclideIndex::GetShortestHalfLife();
    const HalfLifeRecord& hi = NuclideIndex::GetLongestHalfLife();
    FMinValue = lo.HalfLife;
    FMinUnits = lo.TimeUnit;
    FMinLambda = lo.Lr;
    FMaxValue = hi.HalfLife;
    FMaxUnits = hi.TimeUnit;
    FMaxLambda = hi.Lr;
  } else {
    FMinValue = 0.305f;
    FMinUnits = tuMkSec;
    FMinLambda = LambdaOf(FMinValue, FMinUnits);
    FMaxValue = 9.3e15f;
    FMaxUnits = tuYear;
    FMaxLambda = LambdaOf(FMaxValue, FMaxUnits);
  }
}

float HalfLifeFilter::LambdaOf(float value, DurationUnit units) { return Nuclide::DecayConstant(value, units); }

void HalfLifeFilter::ValueOfLambda(float lambda, float& value, DurationUnit& units) {
  // Treats ln 2 / lambda as a count of days and picks years or days when it exceeds one day. Below
  // that, it tries smaller units until the value reaches 1, and ends at microseconds if none does.
  const double days = std::log(2.0) / lambda;
  if (days > 1) {
    if (days / 365.25 > 1) {
      value = static_cast<float>(days / 365.25);
      units = tuYear;
    } else {
      value = static_cast<float>(days);
      units = tuDay;
    }
    return;
  }
  for (DurationUnit u : {tuHour, tuMin, tuSec, tuMSec, tuMkSec}) {
    value = static_cast<float>(days * TimeFactor[u]);
    units = u;
    if (value >= 1) return;
  }
}

void HalfLifeFilter::Assign(const SimpleFilter& Value) {
  // Half-life fields are copied only from another HalfLifeFilter; the base Assign runs for any
  // filter.
  if (auto* v = dynamic_cast<const HalfLifeFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
    FMinUnits = v->FMinUnits;
    FMaxUnits = v->FMaxUnits;
    FMinLambda = v->FMinLambda;
    FMaxLambda = v->FMaxLambda;
  }
  MinMaxFilter::Assign(Value);
}

bool HalfLifeFilter::IsActive() const {
  // Both bounds enabled with FMaxLambda > FMinLambda means the maximum half-life is below the
  // minimum, an empty range, so the filter counts as inactive.
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda);
}

void HalfLifeFilter::SetMinValue(float v) {
  if (v == FMinValue) return;
  FMinValue = v;
  FMinLambda = LambdaOf(v, FMinUnits);
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxValue(float v) {
  if (v == FMaxValue) return;
  FMaxValue = v;
  FMaxLambda = LambdaOf(v, FMaxUnits);
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetMinUnits(DurationUnit v) {
  if (v == FMinUnits || v > tuMkSec) return;
  // Keeps the same duration in the new unit, so the decay constant stays as it is; TimeFactor is
  // units per day, as ValueOfLambda uses it.
  FMinValue = static_cast<float>(FMinValue * TimeFactor[v] / TimeFactor[FMinUnits]);
  FMinUnits = v;
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxUnits(DurationUnit v) {
  if (v == FMaxUnits || v > tuMkSec) return;
  FMaxValue = static_cast<float>(FMaxValue * TimeFactor[v] / TimeFactor[FMaxUnits]);
  FMaxUnits = v;
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetMinLambda(float v) {
  if (v == FMinLambda) return;
  FMinLambda = v;
  // Value and unit are derived again from the new constant.
  ValueOfLambda(v, FMinValue, FMinUnits);
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxLambda(float v) {
  if (v == FMaxLambda) return;
  FMaxLambda = v;
  ValueOfLambda(v, FMaxValue, FMaxUnits);
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetAutoMinMaxValues() {
  const HalfLifeRecord& lo = NuclideIndex::GetShortestHalfLife();
  const HalfLifeRecord& hi = NuclideIndex::GetLongestHalfLife();
  FMinValue = lo.HalfLife;
  FMinUnits = lo.TimeUnit;
  FMinLambda = lo.Lr;
  FMaxValue = hi.HalfLife;
  FMaxUnits = hi.TimeUnit;
  FMaxLambda = hi.Lr;
  if (FMinEnabled || FMaxEnabled) Changed();
}

void HalfLifeFilter::RebuildList() {
  ClearList();
  if (!NuclideIndex::HasItems()) return;
  // The same empty-range case as IsActive, so the list stays empty.
  if (FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda) return;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if (FMinEnabled && r->Lr > FMinLambda) continue;  // shorter than the minimum
    if (FMaxEnabled && r->Lr < FMaxLambda) continue;  // longer than the maximum
    AddRecord(r);
  }
}

}  // namespace kdv

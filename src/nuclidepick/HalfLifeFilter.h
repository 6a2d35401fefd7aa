// The half-life criterion.
#pragma once

#include "nuclidepick/MinMaxFilter.h"
#include "settings/Units.h"

namespace kdv {

class HalfLifeFilter : public MinMaxFilter {
 public:
  explicit HalfLifeFilter(FilterOwner* AOwner);
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const;

  float MinValue() const { return FMinValue; }
  float MaxValue() const { return FMaxValue; }
  DurationUnit MinUnits() const { return FMinUnits; }
  DurationUnit MaxUnits() const { return FMaxUnits; }
  float MinLambda() const { return FMinLambda; }
  float MaxLambda() const { return FMaxLambda; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // The half-life stays the same: the value is converted.
  void SetMinUnits(DurationUnit v);
  void SetMaxUnits(DurationUnit v);
  // The value and its units follow from the decay constant (1/day).
  void SetMinLambda(float v);
  void SetMaxLambda(float v);
  // The index's shortest and longest half-lives as bounds.
  void SetAutoMinMaxValues();

  static float LambdaOf(float value, DurationUnit units);
  static void ValueOfLambda(float lambda, float& value, DurationUnit& units);

 private:
  float FMinValue = 0, FMaxValue = 0;
  DurationUnit FMinUnits = tuMkSec, FMaxUnits = tuYear;
  float FMinLambda = 0, FMaxLambda = 0;
};

}  // namespace kdv

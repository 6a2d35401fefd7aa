// The mass number criterion.
#pragma once

#include "nuclidepick/MinMaxFilter.h"

#include <cstdint>

namespace kdv {

class MassNumberFilter : public MinMaxFilter {
 public:
  // Inclusive clamp range for both bounds; the defaults below span the whole range.
  static constexpr uint16_t Lowest = 3, Highest = 257;
  using MinMaxFilter::MinMaxFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const;

  uint16_t MinValue() const { return FMinValue; }
  uint16_t MaxValue() const { return FMaxValue; }
  // The setters take int so that out-of-range input is clamped before the narrowing cast to
  // uint16_t.
  void SetMinValue(int v);
  void SetMaxValue(int v);

 private:
  uint16_t FMinValue = Lowest, FMaxValue = Highest;
};

}  // namespace kdv

// The decay mode criterion.
#pragma once

#include "nuclidepick/SimpleAdvancedFilter.h"

#include <cstdint>

namespace kdv {

enum FilterOperation : uint8_t { foOr, foAnd };
// Decay categories of the index as bits (bit n for ordinal n).
using DecaySet = uint16_t;
constexpr DecaySet AndDecayCategories = 0x1F;   // dfxAlpha..dfxSF
constexpr DecaySet OrDecayCategories = 0x1FF;   // dfxAlpha..dfxITOnly

class DecayFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && CurrentSet() != 0; }
  FilterOperation Operation() const { return FOperation; }
  DecaySet AndSet() const { return FAndSet; }
  DecaySet OrSet() const { return FOrSet; }
  void SetOperation(FilterOperation v);
  void SetAndSet(DecaySet v);  // categories beyond dfxSF are dropped
  void SetOrSet(DecaySet v);   // dfxSFOnly is dropped

 private:
  DecaySet CurrentSet() const { return FOperation == foAnd ? FAndSet : FOrSet; }
  FilterOperation FOperation = foOr;
  DecaySet FAndSet = 0;
  DecaySet FOrSet = OrDecayCategories;
};

}  // namespace kdv

// A criterion on the number of radioactive ancestors or daughters.
#pragma once

#include "nuclidepick/SimpleAdvancedFilter.h"

#include <cstdint>

namespace kdv {

// Counts 0..4 as bits.
using CountBits = uint8_t;
constexpr CountBits AllCounts = 0x1F;

class CountFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && (FCountSet & AllCounts); }
  CountBits CountSet() const { return FCountSet; }
  void SetCountSet(CountBits v);

 protected:
  virtual const NuclideList& IndexList(int count) const = 0;
  virtual const ElementMask& IndexSet(int count) const = 0;
  CountBits FCountSet = AllCounts;
};

}  // namespace kdv

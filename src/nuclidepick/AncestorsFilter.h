// Nuclides by their number of radioactive ancestors.
#pragma once

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/CountFilter.h"

namespace kdv {

class AncestorsFilter : public CountFilter {
 public:
  using CountFilter::CountFilter;

 protected:
  const NuclideList& IndexList(int c) const override { return NuclideIndex::GetRNXAncestorsFilterList(c); }
  const ElementMask& IndexSet(int c) const override { return NuclideIndex::GetRNXAncestorsFilterSet(c); }
};

}  // namespace kdv

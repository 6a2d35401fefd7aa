// Nuclides by their number of radioactive daughters.
#pragma once

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/CountFilter.h"

namespace kdv {

class DaughtersFilter : public CountFilter {
 public:
  using CountFilter::CountFilter;

 protected:
  const NuclideList& IndexList(int c) const override { return NuclideIndex::GetRNXDaughtersFilterList(c); }
  const ElementMask& IndexSet(int c) const override { return NuclideIndex::GetRNXDaughtersFilterSet(c); }
};

}  // namespace kdv

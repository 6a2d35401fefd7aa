/*
 * Rebuilds a count criterion's list as the union of the index lists for each set count bit, and
 * merges the matching index element sets into FElementByRNXFilterSet.
 */
#include "nuclidepick/CountFilter.h"

#include "decaydata/NuclideIndex.h"

namespace kdv {

void CountFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const CountFilter*>(&Value)) FCountSet = v->FCountSet;
  SimpleAdvancedFilter::Assign(Value);
}

void CountFilter::SetCountSet(CountBits v) {
  SetAndNotify(FCountSet, static_cast<CountBits>(v & AllCounts), FEnabled, this);
}

void CountFilter::RebuildList() {
  ClearList();
  for (int c = 0; c < NuclideIndex::CountListsSize; ++c) {
    // Bit c selects count c; e.g. 0x05 adds the lists for counts 0 and 2.
    if (!(FCountSet & (1u << c))) continue;
    const NuclideList& l = IndexList(c);
    AddList(l);
    FElementByRNXFilterSet |= IndexSet(c);
  }
}

}  // namespace kdv

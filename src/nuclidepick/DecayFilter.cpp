/*
 * Keeps a separate category set for each operation and rebuilds the list from the set that the
 * current operation selects. Under foOr it unions the chosen index lists and merges their element
 * sets. Under foAnd it intersects them and derives the elements from the result.
 */
#include "nuclidepick/DecayFilter.h"

#include "decaydata/NuclideIndex.h"

namespace kdv {

void DecayFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const DecayFilter*>(&Value)) {
    FOperation = v->FOperation;
    FAndSet = v->FAndSet;
    FOrSet = v->FOrSet;
  }
  SimpleAdvancedFilter::Assign(Value);
}

void DecayFilter::SetOperation(FilterOperation v) { SetAndNotify(FOperation, v, FEnabled, this); }
void DecayFilter::SetAndSet(DecaySet v) {
  // The flag passed is true only while this set is the one in use, so changing the Or set under
  // foAnd, or the And set under foOr, is stored with a false flag.
  SetAndNotify(FAndSet, static_cast<DecaySet>(v & AndDecayCategories), FEnabled && FOperation == foAnd, this);
}
void DecayFilter::SetOrSet(DecaySet v) {
  SetAndNotify(FOrSet, static_cast<DecaySet>(v & OrDecayCategories), FEnabled && FOperation == foOr, this);
}

void DecayFilter::RebuildList() {
  ClearList();
  using I = NuclideIndex;
  if (FOperation == foOr) {
    for (int c = 0; c < I::DecayFilterCount; ++c) {
      if (!(FOrSet & (1u << c))) continue;
      const NuclideList& l = I::GetRNXDecayFilterList(I::DecayFilter(c));
      AddList(l);
      FElementByRNXFilterSet |= I::GetRNXDecayFilterSet(I::DecayFilter(c));
    }
    return;
  }
  // first makes the first chosen category start the intersection. With an empty And set nothing is
  // intersected, and ElementsFromList runs on the cleared list.
  bool first = true;
  for (int c = 0; c < I::DecayFilterCount; ++c) {
    if (!(FAndSet & (1u << c))) continue;
    IntersectList(I::GetRNXDecayFilterList(I::DecayFilter(c)), first);
    first = false;
  }
  ElementsFromList();
}

}  // namespace kdv

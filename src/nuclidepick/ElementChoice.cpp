/*
 * Decides which elements may be chosen according to the mode of FElementEnabled, and moves the
 * chosen element onto an enabled one when it is not.
 */
#include "nuclidepick/ElementChoice.h"

#include "decaydata/NuclideIndex.h"

namespace kdv {

bool ElementChoice::IsElementEnabled(ChemicalElement el) const {
  // With no element chosen, no element counts as enabled.
  if (FElement == _NoRNXElement || el >= _NoRNXElement) return false;
  switch (FElementEnabled.EnableElementType()) {
    case eeAll:
      return true;
    case eeElementsInRNXBase:
      return NuclideIndex::HasItems() && NuclideIndex::GetElementsInIndex().Contains(el);
    case eeCustom:
      return FElementEnabled.ElementSet().Contains(el);
  }
  return false;
}

void ElementChoice::SetElement(ChemicalElement el) {
  FElement = el;
  Normalize();
}

void ElementChoice::Normalize() {
  // A disabled element is replaced by the lowest enabled ordinal below 100; if none of those is
  // enabled, it falls back to _H.
  if (FElement == _NoRNXElement || IsElementEnabled(FElement)) return;
  for (int e = 0; e < 100; ++e)
    if (IsElementEnabled(static_cast<ChemicalElement>(e))) {
      FElement = static_cast<ChemicalElement>(e);
      return;
    }
  FElement = _H;
}

}  // namespace kdv

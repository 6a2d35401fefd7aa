/*
 * Maps elements to colour groups and keeps one colour per group, calling OnChange only when a
 * colour really changes; PaleColor lightens a colour toward white.
 */
#include "nuclidepick/ElementGroupList.h"

#include "decaydata/ElementMask.h"

#include <cmath>

namespace kdv {

ColorRef PaleColor(ColorRef c) {
  // Moves each channel a quarter of the way to 255: 0 becomes round(63.75) = 64, and 255 stays
  // 255.
  auto pale = [](int v) { return static_cast<int>(std::lround((3.0 * v + 255.0) / 4.0)); };
  return ColorRefRgb(pale(ColorRefRed(c)), pale(ColorRefGreen(c)), pale(ColorRefBlue(c)));
}

void ElementGroupList::SetColor(ElementGroup g, ColorRef c) {
  if (FColors[g] == c) return;
  FColors[g] = c;
  if (OnChange) OnChange();
}

ElementGroup ElementGroupList::GroupOf(ChemicalElement el) {
  // Sets are tested in enum order, so the cast to ElementGroup matches the set that hit; elements
  // in no set fall to egTransitionMetals.
  static const ElementMask sets[7] = {
      ElementMask::Of({_Li, _Na, _K, _Rb, _Cs, _Fr}),
      ElementMask::Of({_Be, _Mg, _Ca, _Sr, _Ba, _Ra}),
      ElementMask::Of({_Al, _Ga, _Ge, _In, _Sn, _Sb, _Tl, _Pb, _Bi, _Po}),
      ElementMask::Of({_H, _B, _C, _N, _O, _F, _Si, _P, _S, _Cl, _As, _Se, _Br, _Te, _I, _At}),
      ElementMask::Of({_He, _Ne, _Ar, _Kr, _Xe, _Rn}),
      ElementMask::Range(_La, _Lu),
      ElementMask::Range(_Ac, _Lr),
  };
  for (int g = 0; g < 7; ++g)
    if (sets[g].Contains(el)) return static_cast<ElementGroup>(g);
  return egTransitionMetals;
}

void ElementGroupList::Assign(const ElementGroupList& v) {
  if (*this == v) return;
  for (int g = 0; g < ElementGroupCount; ++g) FColors[g] = v.FColors[g];
  if (OnChange) OnChange();
}

bool ElementGroupList::operator==(const ElementGroupList& o) const {
  for (int g = 0; g < ElementGroupCount; ++g)
    if (FColors[g] != o.FColors[g]) return false;
  return true;
}

}  // namespace kdv

// The element popup's choice rules.
#pragma once

#include "nuclidepick/ElementFilter.h"

namespace kdv {

// The popup's state: the current element and what may be chosen.
class ElementChoice {
 public:
  ChemicalElement Element() const { return FElement; }
  // Also moves to the first enabled element when the new one cannot be chosen.
  void SetElement(ChemicalElement el);
  ElementFilter& ElementEnabled() { return FElementEnabled; }
  const ElementFilter& ElementEnabled() const { return FElementEnabled; }
  bool IsElementEnabled(ChemicalElement el) const;
  // After any change: a current element that cannot be chosen gives way to
  // the first one that can (ordinal 0..99), or H.
  void Normalize();

 private:
  ChemicalElement FElement = _H;
  ElementFilter FElementEnabled;
};

}  // namespace kdv

// A nuclide named by element and mass text, without its decay record.
#pragma once

#include "decaydata/NuclideId.h"

#include <QString>

namespace kdv {

struct NuclideKey {
  ChemicalElement El = _NoRNXElement;
  QString AMass;
  QString Name() const { return RNXName(El, AMass); }
  // "Co-60" -> Co, "60"; El stays _NoRNXElement when the name has no element
  // symbol before its dash or a mass text longer than four characters.
  static NuclideKey FromName(const QString& name);
};

}  // namespace kdv

/*
 * Splits a name at its first dash into an element symbol and a lowercased mass text; a mass text
 * of five or more characters leaves the key empty.
 */
#include "decaydata/NuclideKey.h"

namespace kdv {

NuclideKey NuclideKey::FromName(const QString& name) {
  NuclideKey rec;
  const int p = name.indexOf(QLatin1Char('-')) + 1;  // 1-based; 0 when absent
  if (p > 0 && name.size() - p < 5) {
    rec.El = ElementBySymbol(name.left(p - 1));
    if (rec.El != _NoRNXElement) rec.AMass = name.mid(p).toLower();
  }
  return rec;
}

}  // namespace kdv

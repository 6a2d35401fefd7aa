// A nuclide's identity: element, mass text and mass number.
#pragma once

#include "decaydata/ChemicalElement.h"
#include "settings/Exceptions.h"

#include <QString>
#include <cstdint>

namespace kdv {

enum MassNumberChar : uint8_t { mcxNone, mcx_m, mcx_n };
constexpr char AMassCharLetters[3] = {' ', 'm', 'n'};

// A nuclide's name: symbol, "-", mass text (Co-60, Tc-99m).
QString RNXName(ChemicalElement el, const QString& mass);

class NuclideId {
 public:
  ChemicalElement Element = _NoRNXElement;
  QString AMass;
  uint16_t AMassInt = 0;

  virtual ~NuclideId() = default;
  virtual void Assign(const NuclideId& ARNX);

  MassNumberChar AMassChar() const { return GetAMassChar(AMass); }
  QString RNXname() const;

  static MassNumberChar GetAMassChar(const QString& aAMass);
  static uint16_t GetAMassInt(const QString& aAMass);  // throws EConvertError
};

}  // namespace kdv

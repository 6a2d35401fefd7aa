// A nuclide's decay record as the index stores it.
#pragma once

#include "decaydata/IndexReader.h"
#include "decaydata/NuclideId.h"
#include "settings/Units.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace kdv {

enum DecayMode : uint8_t { rtx_BetaMinus, rtx_IT, rtx_BetaPlus, rtx_Alpha, rtx_EC, rtx_SF };
using DecayModes = uint8_t;  // bit i for the mode of ordinal i
constexpr DecayModes RadTypeBit(DecayMode t) { return static_cast<DecayModes>(1u << t); }
extern const char* const RadTypeCodes[6];

// Decrease of the atomic number in one decay step: -1..2.
using ChargeStep = int;
struct ChargeSteps {
  int V[4] = {0, 0, 0, 0};
  int& operator[](ChargeStep t) { return V[t + 1]; }
  int operator[](ChargeStep t) const { return V[t + 1]; }
};

struct DaughterRecord {
  QString RNXname;
  int32_t DaughterPos = -1;
  float Yield = 0;
  bool operator==(const DaughterRecord&) const = default;
};

class Nuclide : public NuclideId {
 public:
  // Radioactive daughters a record may have: the index keeps a list per count.
  static constexpr int DaughtersListCount = 5;

  std::vector<DaughterRecord> FDaughterArray;
  std::vector<int32_t> FAncestorsIndex;
  float HalfLife = 0;
  DurationUnit TimeUnit = tuYear;
  float Lr = 0;
  DecayModes RTypeSet = 0;
  int32_t SLinePos = 0;
  uint16_t NLines = 0;
  int32_t BetaLinePos = 0;
  uint8_t BetaLines = 0;
  int32_t AugerLinePos = 0;
  uint16_t AugerLines = 0;
  uint16_t NeutronLinePos = 0;
  uint8_t NeutronLines = 0;
  double E_alpha = 0;
  double E_electron = 0;
  double E_photon = 0;
  uint8_t Ph_low = 0;
  uint16_t Ph_high = 0;
  uint8_t BetaTrans = 0;
  uint16_t MonoElectr = 0;
  uint8_t AlphaTrans = 0;
  double AMassReal = 0;
  double AirKermaRateConstant = 0;
  double AirKermaCoefficient = 0;
  uint8_t DaughtersCount = 0;
  uint8_t StableCount = 0;
  int32_t Index = 0;

  Nuclide() { AMass = QStringLiteral("0"); }

  const std::vector<DaughterRecord>& DaughterArray() const { return FDaughterArray; }
  const std::vector<int32_t>& AncestorsIndex() const { return FAncestorsIndex; }
  bool HasRType(DecayMode t) const { return RTypeSet & RadTypeBit(t); }

  void Assign(const NuclideId& ARNX) override;

  // Reads one record at the cursor; nothing when the record is incomplete or
  // holds a value outside its range (an element, state or time-unit byte, or
  // more radioactive daughters than the index keeps lists for).
  static Nuclide* CreateFromStream(IndexReader& AStream);
  bool ReadFromStream(IndexReader& AStream);
  void SaveToStream(QByteArray& AStream) const;

  void ClearDaughters() { FAncestorsIndex.clear(); }
  void AddDaughter(const DaughterRecord& aDRec) { FDaughterArray.push_back(aDRec); }
  int GetRTypeArray(ChargeSteps& ARadTypeArray) const;
  void GetRNXByDecay(ChemicalElement& AElement, uint16_t& AAMassInt, ChargeStep RadType) const;
  bool GetDecayByRNX(ChemicalElement AElement, uint16_t AAMassInt, ChargeStep& ARadType) const;
  void GetHalfLifeAndUnits(LanguageId ALanguage, QString& AHalfLifeStr, QString& AHalfLifeUnitsStr) const;
  QString GetHalfLifeAndUnits(LanguageId ALanguage) const;
  QString GetRTypeStr() const;

  // Decay constant in 1/day of a half-life in a unit.
  static float DecayConstant(float halfLife, DurationUnit unit);
};

extern const char* const LargeNumberWords[XJLanguageCount * 2];

}  // namespace kdv

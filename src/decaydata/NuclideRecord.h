// Nuclide identities (element and mass), decay records and the index stream format.
#pragma once

#include "settings/Exceptions.h"
#include "settings/StringList.h"
#include "settings/Units.h"

#include <QByteArray>
#include <QString>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kdv {

// Elements in atomic-number order (ordinal = Z - 1).
enum ChemicalElement : uint8_t {
  _H, _He, _Li, _Be, _B, _C, _N, _O, _F, _Ne, _Na, _Mg, _Al, _Si, _P, _S, _Cl, _Ar, _K, _Ca,
  _Sc, _Ti, _V, _Cr, _Mn, _Fe, _Co, _Ni, _Cu, _Zn, _Ga, _Ge, _As, _Se, _Br, _Kr, _Rb, _Sr, _Y, _Zr,
  _Nb, _Mo, _Tc, _Ru, _Rh, _Pd, _Ag, _Cd, _In, _Sn, _Sb, _Te, _I, _Xe, _Cs, _Ba, _La, _Ce, _Pr, _Nd,
  _Pm, _Sm, _Eu, _Gd, _Tb, _Dy, _Ho, _Er, _Tm, _Yb, _Lu, _Hf, _Ta, _W, _Re, _Os, _Ir, _Pt, _Au, _Hg,
  _Tl, _Pb, _Bi, _Po, _At, _Rn, _Fr, _Ra, _Ac, _Th, _Pa, _U, _Np, _Pu, _Am, _Cm, _Bk, _Cf, _Es, _Fm,
  _Md, _No, _Lr, _Rf, _Db,
  _NoRNXElement
};
constexpr int RNXElementCount = 106;  // with _NoRNXElement

extern const char* const ElementSymbols[RNXElementCount];
extern const char* const ElementNames[XJLanguageCount * RNXElementCount];

struct SortedSymbol {
  const char* Symbol;
  ChemicalElement El;
};
// The 105 real symbols in ASCII case-insensitive order.
extern const SortedSymbol* const SortedElementSymbols;
constexpr int SortedElementSymbolCount = 105;

QString ElementSymbol(ChemicalElement el);
QString ElementName(ChemicalElement el, LanguageId l = l_English);

// 112 bits; bit i for the element of ordinal i.
class ElementMask {
 public:
  static constexpr int Bits = 112;
  void Include(int el) { if (el >= 0 && el < Bits) FBits.set(el); }
  void Exclude(int el) { if (el >= 0 && el < Bits) FBits.reset(el); }
  bool Contains(int el) const { return el >= 0 && el < Bits && FBits.test(el); }
  int Count() const { return static_cast<int>(FBits.count()); }
  bool IsEmpty() const { return FBits.none(); }
  void Clear() { FBits.reset(); }
  bool operator==(const ElementMask&) const = default;
  ElementMask& operator|=(const ElementMask& o) { FBits |= o.FBits; return *this; }
  ElementMask& operator&=(const ElementMask& o) { FBits &= o.FBits; return *this; }
 private:
  std::bitset<Bits> FBits;
};

enum MassNumberChar : uint8_t { mcxNone, mcx_m, mcx_n };
constexpr char AMassCharLetters[3] = {' ', 'm', 'n'};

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

// A nuclide's name: symbol, "-", mass text (Co-60, Tc-99m).
QString RNXName(ChemicalElement el, const QString& mass);

struct NuclideKey {
  ChemicalElement El = _NoRNXElement;
  QString AMass;
  QString Name() const { return RNXName(El, AMass); }
};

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

struct DaughterRecord {
  QString RNXname;
  int32_t DaughterPos = -1;
  float Yield = 0;
  bool operator==(const DaughterRecord&) const = default;
};

// Cursor over a stream held in memory. A read that cannot be satisfied fails
// and leaves the cursor at the end, as a short read of a file would.
class IndexReader {
 public:
  IndexReader(const char* data, qint64 size) : FData(data), FSize(size) {}
  bool Read(void* buf, qint64 n);
  template <typename T> bool Get(T& v) { return Read(&v, sizeof v); }
  qint64 Position() const { return FPos; }
  bool AtEnd() const { return FPos >= FSize; }
 private:
  const char* FData;
  qint64 FSize;
  qint64 FPos = 0;
};

class Nuclide : public NuclideId {
 public:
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
  // All radioactive descendants, depth first, each once.
  void GetDaughtersList(NuclideList& ADaughtersList) const;

  // Decay constant in 1/day of a half-life in a unit.
  static float DecayConstant(float halfLife, DurationUnit unit);
};

extern const char* const LargeNumberWords[XJLanguageCount * 2];

struct HalfLifeRecord {
  float HalfLife = 0;
  DurationUnit TimeUnit = tuYear;
  float Lr = 0;
};

}  // namespace kdv

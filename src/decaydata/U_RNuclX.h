// Nuclide identities, decay records, the index stream and the process-wide
// nuclide index.
#pragma once

#include "settings/XJStringList.h"
#include "settings/XJTypes.h"

#include <QByteArray>
#include <QString>
#include <bitset>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class QIODevice;

// Elements in atomic-number order (ordinal = Z - 1).
enum TRNXElement : uint8_t {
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

struct TRNXSortedSymbol {
  const char* Symbol;
  TRNXElement El;
};
// The 105 real symbols in ASCII case-insensitive order.
extern const TRNXSortedSymbol* const SortedElementSymbols;
constexpr int SortedElementSymbolCount = 105;

QString ElementSymbol(TRNXElement el);
QString ElementName(TRNXElement el, TXJLanguage l = l_English);

// 112 bits; bit i for the element of ordinal i.
class TRNXElementSet {
 public:
  static constexpr int Bits = 112;
  void Include(int el) { if (el >= 0 && el < Bits) FBits.set(el); }
  void Exclude(int el) { if (el >= 0 && el < Bits) FBits.reset(el); }
  bool Contains(int el) const { return el >= 0 && el < Bits && FBits.test(el); }
  int Count() const { return static_cast<int>(FBits.count()); }
  bool IsEmpty() const { return FBits.none(); }
  void Clear() { FBits.reset(); }
  bool operator==(const TRNXElementSet&) const = default;
  TRNXElementSet& operator|=(const TRNXElementSet& o) { FBits |= o.FBits; return *this; }
  TRNXElementSet& operator&=(const TRNXElementSet& o) { FBits &= o.FBits; return *this; }
 private:
  std::bitset<Bits> FBits;
};

enum TRNXAMassChar : uint8_t { mcxNone, mcx_m, mcx_n };
constexpr char AMassCharLetters[3] = {' ', 'm', 'n'};

enum TRNXAllRadType : uint8_t { rtx_BetaMinus, rtx_IT, rtx_BetaPlus, rtx_Alpha, rtx_EC, rtx_SF };
using TRNXAllRadTypeSet = uint8_t;  // bit i for the mode of ordinal i
constexpr TRNXAllRadTypeSet RadTypeBit(TRNXAllRadType t) { return static_cast<TRNXAllRadTypeSet>(1u << t); }
extern const char* const RadTypeCodes[6];

// Decrease of the atomic number in one decay step: -1..2.
using TRNXRadType = int;
struct TRNXRadTypeArray {
  int V[4] = {0, 0, 0, 0};
  int& operator[](TRNXRadType t) { return V[t + 1]; }
  int operator[](TRNXRadType t) const { return V[t + 1]; }
};

struct TRNXRec {
  TRNXElement El = _NoRNXElement;
  QString AMass;
};

// The platform's conversion error, raised for mass texts that are not numbers.
class EConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class TBasicRNX {
 public:
  TRNXElement Element = _NoRNXElement;
  QString AMass;
  uint16_t AMassInt = 0;

  virtual ~TBasicRNX() = default;
  virtual void Assign(const TBasicRNX& ARNX);

  TRNXAMassChar AMassChar() const { return GetAMassChar(AMass); }
  QString RNXname() const;

  static TRNXAMassChar GetAMassChar(const QString& aAMass);
  static uint16_t GetAMassInt(const QString& aAMass);  // throws EConvertError
};

struct TRNXDaughterRec {
  QString RNXname;
  int32_t DaughterPos = -1;
  float Yield = 0;
  bool operator==(const TRNXDaughterRec&) const = default;
};

// Cursor over a stream held in memory. A read that cannot be satisfied fails
// and leaves the cursor at the end, as a short read of a file would.
class TRNXReader {
 public:
  TRNXReader(const char* data, qint64 size) : FData(data), FSize(size) {}
  bool Read(void* buf, qint64 n);
  template <typename T> bool Get(T& v) { return Read(&v, sizeof v); }
  qint64 Position() const { return FPos; }
  bool AtEnd() const { return FPos >= FSize; }
 private:
  const char* FData;
  qint64 FSize;
  qint64 FPos = 0;
};

class TRNXnode : public TBasicRNX {
 public:
  std::vector<TRNXDaughterRec> FDaughterArray;
  std::vector<int32_t> FAncestorsIndex;
  float HalfLife = 0;
  TXJTimeUnit TimeUnit = tuYear;
  float Lr = 0;
  TRNXAllRadTypeSet RTypeSet = 0;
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

  TRNXnode() { AMass = QStringLiteral("0"); }

  const std::vector<TRNXDaughterRec>& DaughterArray() const { return FDaughterArray; }
  const std::vector<int32_t>& AncestorsIndex() const { return FAncestorsIndex; }
  bool HasRType(TRNXAllRadType t) const { return RTypeSet & RadTypeBit(t); }

  void Assign(const TBasicRNX& ARNX) override;

  // Reads one record at the cursor; nothing when the record is incomplete or
  // holds a value outside its range (an element, state or time-unit byte, or
  // more radioactive daughters than the index keeps lists for).
  static TRNXnode* CreateFromStream(TRNXReader& AStream);
  bool ReadFromStream(TRNXReader& AStream);
  void SaveToStream(QByteArray& AStream) const;

  void ClearDaughters() { FAncestorsIndex.clear(); }
  void AddDaughter(const TRNXDaughterRec& aDRec) { FDaughterArray.push_back(aDRec); }
  int GetRTypeArray(TRNXRadTypeArray& ARadTypeArray) const;
  void GetRNXByDecay(TRNXElement& AElement, uint16_t& AAMassInt, TRNXRadType RadType) const;
  bool GetDecayByRNX(TRNXElement AElement, uint16_t AAMassInt, TRNXRadType& ARadType) const;
  void GetHalfLifeAndUnits(TXJLanguage ALanguage, QString& AHalfLifeStr, QString& AHalfLifeUnitsStr) const;
  QString GetHalfLifeAndUnits(TXJLanguage ALanguage) const;
  QString GetRTypeStr() const;
  // All radioactive descendants, depth first, each once.
  void GetDaughtersList(TStringList& ADaughtersList) const;

  // Decay constant in 1/day of a half-life in a unit.
  static float DecayConstant(float halfLife, TXJTimeUnit unit);
};

extern const char* const LargeNumberWords[XJLanguageCount * 2];

struct TRNXHalfLifeRec {
  float HalfLife = 0;
  TXJTimeUnit TimeUnit = tuYear;
  float Lr = 0;
};

// One line of the main spectrum: radiation type 1..14, energy (MeV) and the
// energy emitted per decay in that line (MeV).
#pragma pack(push, 1)
struct TRNXSpectrumRec {
  uint8_t RType;
  float E;
  float Yield;
};
#pragma pack(pop)
static_assert(sizeof(TRNXSpectrumRec) == 9, "stream record of 9 bytes");
struct TRNXAugerSpectrumRec {
  float E;
  float Yield;
};
using TRNXSpectrum = std::vector<TRNXSpectrumRec>;
using TRNXBetaSpectrum = std::vector<float>;
using TRNXAugerSpectrum = std::vector<TRNXAugerSpectrumRec>;
using TRNXNeutronSpectrum = std::vector<float>;

constexpr int RNXRadTypeCount = 14;
// Bit n for radiation type n.
constexpr uint16_t RNXGammaRadiationSet = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 12) | (1u << 13);
constexpr uint16_t RNXBetaRadiationSet = (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 14);

// Summary of a nuclide's main lines. AverageEnergy and RadTotal are indexed by
// radiation type 1..14 (element 0 is unused).
struct TRNXSpectrumData {
  float Total = 0;
  float BetaTotal = 0;
  float GammaTotal = 0;
  float FFNTotal = 0;
  float AlphaFrac = 0;
  float BetaFrac = 0;
  float GammaFrac = 0;
  float FFNFrac = 0;
  float DoseConst = 0;
  float BetaAverageEnergy = 0;
  float GammaAverageEnergy = 0;
  float AverageFFNEnergy = 0;
  float AverageEnergy[RNXRadTypeCount + 1] = {};
  float RadTotal[RNXRadTypeCount + 1] = {};
};

using TRNXUpdateEvent = std::function<void()>;

class TRNXControlItem {
 public:
  TRNXControlItem(const void* ARNXControl, TRNXUpdateEvent ARNXUpdatingEvent, TRNXUpdateEvent ARNXUpdateEvent)
      : FRNXControl(ARNXControl), FRNXUpdatingEvent(std::move(ARNXUpdatingEvent)),
        FRNXUpdateEvent(std::move(ARNXUpdateEvent)) {}
  const void* FRNXControl;
  TRNXUpdateEvent FRNXUpdatingEvent;
  TRNXUpdateEvent FRNXUpdateEvent;
};

enum TXJRNXSortType : uint8_t { stxABC, stxABCElement, stxPeriodicTable, stxAMass };
using TXJRNXElementsSortType = TXJRNXSortType;  // stxABC..stxPeriodicTable

using TRNXCompare = int (*)(const TBasicRNX&, const TBasicRNX&);
using TStringListSortCompare = std::function<int(const TStringList&, int, int)>;

// The process-wide index: class-level state and operations only.
class TRNXindex {
 public:
  enum TXJRNXDecayFilter : uint8_t {
    dfxAlpha, dfxBetaMinus, dfxBetaPlus, dfxIT, dfxSF,
    dfxAlphaOnly, dfxBetaMinusOnly, dfxBetaPlusOnly, dfxITOnly, dfxSFOnly
  };
  static constexpr int DecayFilterCount = 10;
  static constexpr int CountListsSize = 5;  // daughters and ancestors lists 0..4

  struct TElementRange { int32_t First = 0; int32_t Count = 0; };

  TRNXindex() = delete;

  // Program start: empty state, then the built-in resource "Index" or, when the
  // program has none, the file "Index.rnx" in the working folder.
  static void StartUp();
  static void ShutDown();

  static void LoadFromFile(const QString& aFile);  // throws std::runtime_error when it cannot be read
  static bool LoadFromStream(QIODevice& AStream);
  static bool LoadFromBuffer(const char* data, qint64 size);
  static void AddRNXControl(const void* ARNXControl, TRNXUpdateEvent ARNXUpdatingEvent, TRNXUpdateEvent ARNXUpdateEvent);
  static void RemoveRNXControl(const void* ARNXControl);
  static bool IsRNXControlRegistered(const void* ARNXControl);

  static TRNXElement RNXElementByName(const QString& AElementName);
  static TRNXRec GetRNXRecByString(const QString& ARNXname);
  static int FindRNXindex(TRNXElement AElement, const QString& AAMass);
  static TRNXnode* FindRNX(TRNXElement AElement, const QString& AAMass);
  static TRNXnode* FindRNX(const QString& ARNXname);
  static TRNXnode* GetItem(int Ind);  // throws std::out_of_range
  static int ItemCount() { return static_cast<int>(Items.size()); }
  static bool HasItems() { return !Items.empty(); }
  static int GetRNXElementIndex(TRNXElement El, int Ind);
  static void AssociateObjects(TStringList& AStrings);

  static const TStringList& GetRNXDecayFilterList(TXJRNXDecayFilter df) { return DecayFilterLists[df]; }
  static const TRNXElementSet& GetRNXDecayFilterSet(TXJRNXDecayFilter df) { return DecayFilterSets[df]; }
  static const TStringList& GetRNXDaughtersFilterList(int Ind) { return DaughtersFilterLists[Ind]; }
  static const TRNXElementSet& GetRNXDaughtersFilterSet(int Ind) { return DaughtersFilterSets[Ind]; }
  static const TStringList& GetRNXAncestorsFilterList(int Ind) { return AncestorsFilterLists[Ind]; }
  static const TRNXElementSet& GetRNXAncestorsFilterSet(int Ind) { return AncestorsFilterSets[Ind]; }
  static const TRNXElementSet& GetElementsInIndex() { return ElementsInIndex; }

  static const TRNXHalfLifeRec& GetShortestHalfLife() { return ShortestHalfLife; }
  static const TRNXHalfLifeRec& GetLongestHalfLife() { return LongestHalfLife; }

  static bool FromResource;
  static QString RNXDirectory;
  static TXJLanguage RNXLanguage;

  // Sort orders over two identities.
  static int CompareRNXByName(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXPeriodic(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXByMass(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXByElementName(const TBasicRNX& a, const TBasicRNX& b, TXJLanguage lang);
  // By mass number, then mass text alone (a mass within one element).
  static int CompareRNXMassWithNode(const TBasicRNX& a, const TRNXnode& b);

  // Quicksort of list[first..last] with a comparison of two positions.
  static void SortRNXStrings(TStringList& list, int first, int last, const TStringListSortCompare& compare);

  // Spectra of one nuclide. False with an empty array when the nuclide is not
  // found, its block is missing or too short, or reading fails (the last also
  // reported through OnReadError).
  static bool ReadSpectrum(const TRNXnode& ARNX, TRNXSpectrum& Spectrum);
  static bool ReadSpectrum(TRNXElement AElement, const QString& AAMass, TRNXSpectrum& Spectrum);
  static bool ReadSpectrum(int AIndex, TRNXSpectrum& Spectrum);
  static bool ReadBetaSpectrum(const TRNXnode& ARNX, TRNXBetaSpectrum& BetaSpectrum);
  static bool ReadBetaSpectrum(TRNXElement AElement, const QString& AAMass, TRNXBetaSpectrum& BetaSpectrum);
  static bool ReadAugerSpectrum(const TRNXnode& ARNX, TRNXAugerSpectrum& AugerSpectrum);
  static bool ReadAugerSpectrum(TRNXElement AElement, const QString& AAMass, TRNXAugerSpectrum& AugerSpectrum);
  static bool ReadNeutronSpectrum(const TRNXnode& ARNX, TRNXNeutronSpectrum& NeutronSpectrum);
  static bool ReadNeutronSpectrum(TRNXElement AElement, const QString& AAMass, TRNXNeutronSpectrum& NeutronSpectrum);
  // Builds SpectraData for the whole index (kept until the index is freed).
  static void CreateRNXSpectraData();
  static const std::vector<TRNXSpectrumData>& SpectraData() { return FSpectraData; }
  // Shown to the user when a spectrum block cannot be read: caption, message.
  static std::function<void(const QString&, const QString&)> OnReadError;

  // Path of a built-in decay-data resource ("Index", "Spectra", ...).
  static QString ResourcePath(const QString& name);

 private:
  static void ResetExtremes();
  static void BuildLists();

  static std::vector<std::unique_ptr<TRNXnode>> Items;
  static std::vector<TRNXControlItem> ControlItems;
  static TElementRange ElementRanges[RNXElementCount];
  static TRNXElementSet ElementsInIndex;
  static TStringList DecayFilterLists[DecayFilterCount];
  static TRNXElementSet DecayFilterSets[DecayFilterCount];
  static TStringList DaughtersFilterLists[CountListsSize];
  static TRNXElementSet DaughtersFilterSets[CountListsSize];
  static TStringList AncestorsFilterLists[CountListsSize];
  static TRNXElementSet AncestorsFilterSets[CountListsSize];
  static TRNXHalfLifeRec ShortestHalfLife;
  static TRNXHalfLifeRec LongestHalfLife;
  static std::vector<TRNXSpectrumData> FSpectraData;
};

/*
 * Reads and writes a nuclide's decay record in the index's binary layout, and derives display text
 * and decay relations from it. ReadFromStream and SaveToStream walk the same field order: a fixed
 * header, then line positions present only when their counts are nonzero, then energies and
 * constants. Next come DaughtersCount radioactive daughter entries, followed by either one fission
 * yield or a counted list of stable daughters. A change to one method must be mirrored in the
 * other.
 */
#include "decaydata/Nuclide.h"

#include "decaydata/NuclideKey.h"

#include <algorithm>
#include <cmath>

namespace kdv {

// Indexed by DecayMode ordinal; GetRTypeStr joins the codes of the set modes.
const char* const RadTypeCodes[6] = {"B-", "IT", "B+", "A", "EC", "SF"};
// Two words per language: index l * 2 goes with half-lives scaled by 1e-6, and l * 2 + 1 with
// those scaled by 1e-9.
const char* const LargeNumberWords[XJLanguageCount * 2] = {"m.", "b.", "млн", "млрд", "млн", "млрд"};

namespace {

QString StateName(ChemicalElement el, uint16_t mass, uint8_t state) {
  QString n = RNXName(el, QString::number(mass));
  if (state != mcxNone) n += QLatin1Char(AMassCharLetters[state]);
  return n;
}

template <typename T> void Put(QByteArray& out, T v) {
  // Appends the value's bytes as they lie in memory, the same form IndexReader::Get copies back.
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void Nuclide::Assign(const NuclideId& ARNX) {
  // The base copies the identity. The decay data below is copied only when the source is itself a
  // Nuclide, and a field added to the class must be added to this list.
  NuclideId::Assign(ARNX);
  const auto* n = dynamic_cast<const Nuclide*>(&ARNX);
  if (!n) return;
  FDaughterArray = n->FDaughterArray;
  FAncestorsIndex = n->FAncestorsIndex;
  HalfLife = n->HalfLife;
  TimeUnit = n->TimeUnit;
  Lr = n->Lr;
  RTypeSet = n->RTypeSet;
  SLinePos = n->SLinePos;
  NLines = n->NLines;
  BetaLinePos = n->BetaLinePos;
  BetaLines = n->BetaLines;
  AugerLinePos = n->AugerLinePos;
  AugerLines = n->AugerLines;
  NeutronLinePos = n->NeutronLinePos;
  NeutronLines = n->NeutronLines;
  E_alpha = n->E_alpha;
  E_electron = n->E_electron;
  E_photon = n->E_photon;
  Ph_low = n->Ph_low;
  Ph_high = n->Ph_high;
  BetaTrans = n->BetaTrans;
  MonoElectr = n->MonoElectr;
  AlphaTrans = n->AlphaTrans;
  AMassReal = n->AMassReal;
  AirKermaRateConstant = n->AirKermaRateConstant;
  AirKermaCoefficient = n->AirKermaCoefficient;
  DaughtersCount = n->DaughtersCount;
  StableCount = n->StableCount;
  Index = n->Index;
}

float Nuclide::DecayConstant(float halfLife, DurationUnit unit) {
  static const long double UnitsPerDay[XJTimeUnitCount] = {
      0.0027378507871321013L, 1.0L, 24.0L, 1440.0L, 86400.0L, 8.64e7L, 8.64e10L};
  // The half-life divided by the unit's entry gives days, then ln 2 is divided by that; e.g. 48 in
  // a unit whose entry is 24 is 2 days, giving about 0.3466. Long double keeps precision until the
  // result is narrowed to float.
  return static_cast<float>(std::log(2.0L) / (static_cast<long double>(halfLife) / UnitsPerDay[unit]));
}

Nuclide* Nuclide::CreateFromStream(IndexReader& AStream) {
  // The caller owns the result. A failed read frees the record and returns nullptr, leaving the
  // cursor wherever reading stopped.
  auto* r = new Nuclide;
  if (r->ReadFromStream(AStream)) return r;
  delete r;
  return nullptr;
}

bool Nuclide::ReadFromStream(IndexReader& s) {
  uint8_t el, state, unit;
  uint16_t mass;
  if (!s.Get(el) || !s.Get(mass) || !s.Get(state) || !s.Get(HalfLife) || !s.Get(unit) || !s.Get(RTypeSet) ||
      !s.Get(DaughtersCount) || !s.Get(NLines) || !s.Get(BetaLines) || !s.Get(AugerLines) || !s.Get(NeutronLines) ||
      !s.Get(SLinePos))
    return false;
  // Values outside the tables mark a damaged stream: never index a table with them.
  if (el >= _NoRNXElement || state > mcx_n || unit > tuMkSec || DaughtersCount >= DaughtersListCount)
    return false;
  // Each position is stored only when its line count is nonzero, matching SaveToStream; otherwise
  // the member keeps its previous value.
  if (BetaLines != 0 && !s.Get(BetaLinePos)) return false;
  if (AugerLines != 0 && !s.Get(AugerLinePos)) return false;
  if (NeutronLines != 0 && !s.Get(NeutronLinePos)) return false;
  if (!s.Get(E_alpha) || !s.Get(E_electron) || !s.Get(E_photon) || !s.Get(Ph_low) || !s.Get(Ph_high) ||
      !s.Get(BetaTrans) || !s.Get(MonoElectr) || !s.Get(AlphaTrans) || !s.Get(AMassReal) ||
      !s.Get(AirKermaRateConstant) || !s.Get(AirKermaCoefficient))
    return false;
  // The derived identity fields are set only after the header has passed the range checks.
  Element = static_cast<ChemicalElement>(el);
  AMassInt = mass;
  AMass = QString::number(mass);
  if (state != mcxNone) AMass += QLatin1Char(AMassCharLetters[state]);
  TimeUnit = static_cast<DurationUnit>(unit);
  // Lr is not in the stream; it is recomputed from the half-life and unit.
  Lr = DecayConstant(HalfLife, TimeUnit);

  // Cleared so that a reused record does not keep daughters from an earlier read.
  FDaughterArray.clear();
  for (int i = 0; i < DaughtersCount; ++i) {
    uint8_t del, dstate;
    uint16_t dmass;
    DaughterRecord d;
    if (!s.Get(del) || !s.Get(dmass) || !s.Get(dstate) || !s.Get(d.Yield) || !s.Get(d.DaughterPos)) return false;
    if (del >= _NoRNXElement || dstate > mcx_n) return false;
    d.RNXname = StateName(static_cast<ChemicalElement>(del), dmass, dstate);
    FDaughterArray.push_back(d);
  }
  // A fission record has no stable list: it has one extra entry holding only the yield, with an
  // empty name and DaughterPos -1.
  if (HasRType(rtx_SF)) {
    StableCount = 0;
    DaughterRecord f;
    if (!s.Get(f.Yield)) return false;
    FDaughterArray.push_back(f);
    return true;
  }
  if (!s.Get(StableCount)) return false;
  for (int i = 0; i < StableCount; ++i) {
    uint8_t del, dstate;
    uint16_t dmass;
    DaughterRecord d;
    // Stable daughter entries carry no position, so DaughterPos stays -1.
    if (!s.Get(del) || !s.Get(dmass) || !s.Get(dstate) || !s.Get(d.Yield)) return false;
    if (del >= _NoRNXElement || dstate > mcx_n) return false;
    d.RNXname = StateName(static_cast<ChemicalElement>(del), dmass, dstate);
    FDaughterArray.push_back(d);
  }
  return true;
}

void Nuclide::SaveToStream(QByteArray& out) const {
  Put<uint8_t>(out, Element);
  // The mass number and state letter are taken from the AMass text, not from AMassInt.
  Put<uint16_t>(out, GetAMassInt(AMass));
  Put<uint8_t>(out, GetAMassChar(AMass));
  Put(out, HalfLife);
  Put<uint8_t>(out, TimeUnit);
  Put(out, RTypeSet);
  Put(out, DaughtersCount);
  Put(out, NLines);
  Put(out, BetaLines);
  Put(out, AugerLines);
  Put(out, NeutronLines);
  Put(out, SLinePos);
  if (BetaLines != 0) Put(out, BetaLinePos);
  if (AugerLines != 0) Put(out, AugerLinePos);
  if (NeutronLines != 0) Put(out, NeutronLinePos);
  Put(out, E_alpha);
  Put(out, E_electron);
  Put(out, E_photon);
  Put(out, Ph_low);
  Put(out, Ph_high);
  Put(out, BetaTrans);
  Put(out, MonoElectr);
  Put(out, AlphaTrans);
  Put(out, AMassReal);
  Put(out, AirKermaRateConstant);
  Put(out, AirKermaCoefficient);
  auto putName = [&out](const QString& name) {
    // Parses the name back into element, mass and state, the three-part form that ReadFromStream
    // turns into a name with StateName.
    const NuclideKey rec = NuclideKey::FromName(name);
    Put<uint8_t>(out, rec.El);
    Put<uint16_t>(out, GetAMassInt(rec.AMass));
    Put<uint8_t>(out, GetAMassChar(rec.AMass));
  };
  const size_t d = std::min<size_t>(DaughtersCount, FDaughterArray.size());
  for (size_t i = 0; i < d; ++i) {
    putName(FDaughterArray[i].RNXname);
    Put(out, FDaughterArray[i].Yield);
    Put(out, FDaughterArray[i].DaughterPos);
  }
  if (HasRType(rtx_SF)) {
    // The fission yield is the entry after the radioactive daughters, or 0 when the array has
    // none.
    Put<float>(out, d < FDaughterArray.size() ? FDaughterArray[d].Yield : 0.0f);
    return;
  }
  // The stable count written is clamped to the entries left after the first d.
  const size_t s = std::min<size_t>(StableCount, FDaughterArray.size() - d);
  Put<uint8_t>(out, static_cast<uint8_t>(s));
  for (size_t i = d; i < d + s; ++i) {
    putName(FDaughterArray[i].RNXname);
    Put(out, FDaughterArray[i].Yield);
  }
}

int Nuclide::GetRTypeArray(ChargeSteps& a) const {
  a = ChargeSteps{};
  if (HasRType(rtx_BetaMinus)) a[-1] = 1;
  if (HasRType(rtx_IT)) a[0] = 1;
  // Beta-plus and electron capture share step 1, and SF has no step. The result is how many steps
  // are present, e.g. B-, B+ and EC set gives 2.
  if (HasRType(rtx_BetaPlus) || HasRType(rtx_EC)) a[1] = 1;
  if (HasRType(rtx_Alpha)) a[2] = 1;
  return a[-1] + a[0] + a[1] + a[2];
}

void Nuclide::GetRNXByDecay(ChemicalElement& AElement, uint16_t& AAMassInt, ChargeStep RadType) const {
  // Step 2 lowers the element ordinal by 2 and the mass by 4. Other steps change only the element,
  // e.g. step -1 raises the ordinal by one.
  if (RadType == 2) {
    AElement = static_cast<ChemicalElement>(Element - 2);
    AAMassInt = static_cast<uint16_t>(AMassInt - 4);
  } else {
    AElement = static_cast<ChemicalElement>(Element - RadType);
    AAMassInt = AMassInt;
  }
}

bool Nuclide::GetDecayByRNX(ChemicalElement AElement, uint16_t AAMassInt, ChargeStep& ARadType) const {
  const int d = static_cast<int>(Element) - static_cast<int>(AElement);
  // The inverse of GetRNXByDecay: the same mass with an ordinal difference of -1..1 gives that
  // step, and a difference of 2 with 4 less mass gives step 2.
  if (AMassInt == AAMassInt && std::abs(d) <= 1) {
    ARadType = d;
    return true;
  }
  if (d == 2 && static_cast<int>(AMassInt) - static_cast<int>(AAMassInt) == 4) {
    ARadType = 2;
    return true;
  }
  return false;
}

void Nuclide::GetHalfLifeAndUnits(LanguageId ALanguage, QString& AHalfLifeStr, QString& AHalfLifeUnitsStr) const {
  const double h = HalfLife;
  // Other units use three decimals from 0.1 up and an exponent below that. Years are picked by
  // size: an exponent from 1e12, three decimals below 1000, a scaled value with the language's
  // word from 1e6 and from 1e9, and the "# ##0" pattern from 1000 up to 1e6. For example, 4.468e9
  // is scaled to 4.468 and followed by the word at index l * 2 + 1.
  if (TimeUnit != tuYear) {
    AHalfLifeStr = FormatFloatPattern(h, h >= 0.1 ? QStringLiteral("0.###") : QStringLiteral("0.###e-0"));
  } else if (h >= 1e12) {
    AHalfLifeStr = FormatFloatPattern(h, QStringLiteral("0.###e-0"));
  } else if (h < 1000) {
    AHalfLifeStr = FormatFloatPattern(h, QStringLiteral("0.###"));
  } else if (h >= 1e9) {
    AHalfLifeStr = FormatFloatPattern(h * 1e-9, QStringLiteral("0.###")) + QLatin1Char(' ') +
                   QString::fromUtf8(LargeNumberWords[ALanguage * 2 + 1]);
  } else if (h >= 1e6) {
    AHalfLifeStr = FormatFloatPattern(h * 1e-6, QStringLiteral("0.###")) + QLatin1Char(' ') +
                   QString::fromUtf8(LargeNumberWords[ALanguage * 2]);
  } else {
    AHalfLifeStr = FormatFloatPattern(h, QStringLiteral("# ##0"));
  }
  AHalfLifeUnitsStr = TimeUnitShortName(TimeUnit, ALanguage);
}

QString Nuclide::GetHalfLifeAndUnits(LanguageId ALanguage) const {
  QString v, u;
  GetHalfLifeAndUnits(ALanguage, v, u);
  return v + QLatin1Char(' ') + u;
}

QString Nuclide::GetRTypeStr() const {
  QString s;
  // Codes follow in ordinal order, e.g. B- and EC set gives "B-EC".
  for (int t = rtx_BetaMinus; t <= rtx_SF; ++t)
    if (RTypeSet & (1u << t)) s += QLatin1String(RadTypeCodes[t]);
  return s;
}

}  // namespace kdv

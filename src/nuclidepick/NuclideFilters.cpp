/*
 * Implements the criterion hierarchy behind the nuclide selector. Each criterion keeps a sorted
 * name list with node objects plus the set of their elements, rebuilds it from the static
 * TRNXindex when a setting changes, and reports through OnChange. TXJRNXAdvancedFilter hooks six
 * criteria and intersects the lists of the active ones. TXJRNXFilter hooks the advanced filter and
 * combines its result with a base list and element sets into final lists that go to the owner. A
 * setter call therefore travels upward: criterion rebuild, advanced intersection, final lists,
 * owner.
 */
#include "nuclidepick/NuclideFilters.h"

#include "settings/WholeFile.h"

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <cmath>
#include <limits>

// Stored-form key suffixes per spectrum option, minimum key first; saving and loading handle index
// 1 before index 0.
const char* const SpectrumBoundNames[SpectrumOptionCount][2] = {
    {"TotalMin", "TotalMax"},           {"AlphaTotalMin", "AlphaTotalMax"},   {"BetaTotalMin", "BetaTotalMax"},
    {"GammaTotalMin", "GammaTotalMax"}, {"SFTotalMin", "SFTotalMax"},         {"AlphaFracMin", "AlphaFracMax"},
    {"BetaFracMin", "BetaFracMax"},     {"GammaFracMin", "GammaFracMax"},     {"SFFracMin", "SFFracMax"},
    {"AlphaMinEnergy", "AlphaMaxEnergy"}, {"BetaMinEnergy", "BetaMaxEnergy"}, {"GammaMinEnergy", "GammaMaxEnergy"},
    {"AlphaMinYield", "AlphaMaxYield"},   {"BetaMinYield", "BetaMaxYield"},   {"GammaMinYield", "GammaMaxYield"}};

namespace {

// Stands in for the index's elements when the index has no items.
TRNXElementSet FirstHundredElements() {
  TRNXElementSet s;
  for (int e = _H; e <= _Fm; ++e) s.Include(e);
  return s;
}

// An unchanged value returns at once, so no rebuild runs. notify is false when the field is not in
// use, such as a disabled bound or criterion, so the value is stored silently.
template <typename T> void SetAndNotify(T& field, T v, bool notify, TXJRNXSimpleFilter* f) {
  if (field == v) return;
  field = v;
  if (notify) f->Changed();
}

}  // namespace

// ---------------------------------------------------------------- base

TXJRNXSimpleFilter::TXJRNXSimpleFilter(TXJRNXFilterOwner* AOwner) : TXJPersistent(AOwner) { FRNXList.Sorted = true; }

void TXJRNXSimpleFilter::Changed() {
  if (OnChange) OnChange(this);
}

// Copies the list and its element set, then calls Changed once. Each derived Assign copies its own
// fields first and ends here, so a whole copy rebuilds and notifies once at this level.
void TXJRNXSimpleFilter::Assign(const TXJRNXSimpleFilter& Value) {
  CopyList(Value);
  Changed();
}

void TXJRNXSimpleFilter::CopyList(const TXJRNXSimpleFilter& Value) {
  FRNXList = Value.FRNXList;
  FElementByRNXFilterSet = Value.FElementByRNXFilterSet;
}

// Empties both the list and its element set. Callers that refill with AddList must rebuild the
// element set themselves.
void TXJRNXSimpleFilter::ClearList() {
  FRNXList.Clear();
  FRNXList.Sorted = true;
  FElementByRNXFilterSet.Clear();
}

void TXJRNXSimpleFilter::AddRecord(TRNXnode* r) {
  FRNXList.Add(r->RNXname(), r);
  FElementByRNXFilterSet.Include(r->Element);
}

// Adds names with their objects but leaves FElementByRNXFilterSet alone; callers union the
// matching element set separately.
void TXJRNXSimpleFilter::AddList(const TStringList& l) {
  for (int i = 0; i < l.Count(); ++i) FRNXList.Add(l.Strings(i), l.Objects(i));
}

// With first set, the list becomes a copy of l; later calls keep only the names that l also holds.
// Example: {A, B, C} followed by l = {B, C, D} leaves {B, C}.
void TXJRNXSimpleFilter::IntersectList(const TStringList& l, bool first) {
  if (first) {
    FRNXList = l;
    FRNXList.Sorted = true;
    return;
  }
  // Walking backwards keeps the indices still to be visited valid after each Delete.
  for (int i = FRNXList.Count() - 1; i >= 0; --i)
    if (l.IndexOf(FRNXList.Strings(i)) < 0) FRNXList.Delete(i);
}

// Entries without an object add no element.
void TXJRNXSimpleFilter::ElementsFromList() {
  FElementByRNXFilterSet.Clear();
  for (int i = 0; i < FRNXList.Count(); ++i)
    if (FRNXList.Objects(i)) FElementByRNXFilterSet.Include(FRNXList.Objects(i)->Element);
}

// A disabled criterion keeps its old list but still notifies.
void TXJRNXSimpleAdvFilter::Changed() {
  if (FEnabled) RebuildList();
  TXJRNXSimpleFilter::Changed();
}

void TXJRNXSimpleAdvFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXSimpleAdvFilter*>(&Value)) FEnabled = v->FEnabled;
  TXJRNXSimpleFilter::Assign(Value);
}

void TXJRNXSimpleAdvFilter::SetEnabled(bool v) { SetAndNotify(FEnabled, v, true, this); }

// ---------------------------------------------------------------- mass number

void TXJRNXMinMaxFilter::Changed() {
  // With both bounds off the list is left as it was.
  if (FMinEnabled || FMaxEnabled) RebuildList();
  TXJRNXSimpleFilter::Changed();
}

void TXJRNXMinMaxFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXMinMaxFilter*>(&Value)) {
    FMinEnabled = v->FMinEnabled;
    FMaxEnabled = v->FMaxEnabled;
  }
  TXJRNXSimpleFilter::Assign(Value);
}

void TXJRNXMinMaxFilter::SetMinEnabled(bool v) { SetAndNotify(FMinEnabled, v, true, this); }
void TXJRNXMinMaxFilter::SetMaxEnabled(bool v) { SetAndNotify(FMaxEnabled, v, true, this); }

void TXJRNXAMassFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXAMassFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
  }
  TXJRNXMinMaxFilter::Assign(Value);
}

// Active when a bound is on, unless both are on with max below min. Example: min 100 and max 90,
// both on, is inactive.
bool TXJRNXAMassFilter::IsActive() const {
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxValue < FMinValue);
}

void TXJRNXAMassFilter::SetMinValue(int v) {
  SetAndNotify(FMinValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMinEnabled, this);
}
void TXJRNXAMassFilter::SetMaxValue(int v) {
  SetAndNotify(FMaxValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMaxEnabled, this);
}

void TXJRNXAMassFilter::RebuildList() {
  ClearList();
  if (!TRNXindex::HasItems()) return;
  // An inverted pair leaves the list empty.
  if (FMinEnabled && FMaxEnabled && FMaxValue < FMinValue) return;
  for (int i = 0; i < TRNXindex::ItemCount(); ++i) {
    TRNXnode* r = TRNXindex::GetItem(i);
    if ((!FMinEnabled || r->AMassInt >= FMinValue) && (!FMaxEnabled || r->AMassInt <= FMaxValue)) AddRecord(r);
  }
}

// ---------------------------------------------------------------- ancestors, daughters

void TXJRNXCountFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXCountFilter*>(&Value)) FCountSet = v->FCountSet;
  TXJRNXSimpleAdvFilter::Assign(Value);
}

void TXJRNXCountFilter::SetCountSet(TXJRNXCountSet v) {
  // Bits outside AllCounts are dropped; a change notifies only while the criterion is enabled.
  SetAndNotify(FCountSet, static_cast<TXJRNXCountSet>(v & AllCounts), FEnabled, this);
}

// Takes the union of the index's per-count lists for each set bit below CountListsSize, together
// with their element sets. Example: FCountSet 0b101 joins lists 0 and 2.
void TXJRNXCountFilter::RebuildList() {
  ClearList();
  for (int c = 0; c < TRNXindex::CountListsSize; ++c) {
    if (!(FCountSet & (1u << c))) continue;
    const TStringList& l = IndexList(c);
    AddList(l);
    FElementByRNXFilterSet |= IndexSet(c);
  }
}

// ---------------------------------------------------------------- decay modes

void TXJRNXDecayFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXDecayFilter*>(&Value)) {
    FOperation = v->FOperation;
    FAndSet = v->FAndSet;
    FOrSet = v->FOrSet;
  }
  TXJRNXSimpleAdvFilter::Assign(Value);
}

void TXJRNXDecayFilter::SetOperation(TXJRNXFilterOperation v) { SetAndNotify(FOperation, v, FEnabled, this); }
void TXJRNXDecayFilter::SetAndSet(TXJRNXDecaySet v) {
  // Only the set used by the current operation triggers a rebuild; the other set is stored
  // quietly.
  SetAndNotify(FAndSet, static_cast<TXJRNXDecaySet>(v & AndDecayCategories), FEnabled && FOperation == foAnd, this);
}
void TXJRNXDecayFilter::SetOrSet(TXJRNXDecaySet v) {
  SetAndNotify(FOrSet, static_cast<TXJRNXDecaySet>(v & OrDecayCategories), FEnabled && FOperation == foOr, this);
}

// For foOr, the result is the union of each selected category's list and element set. Otherwise it
// is the intersection of the selected lists, with the element set rebuilt from the result.
void TXJRNXDecayFilter::RebuildList() {
  ClearList();
  using I = TRNXindex;
  if (FOperation == foOr) {
    for (int c = 0; c < I::DecayFilterCount; ++c) {
      if (!(FOrSet & (1u << c))) continue;
      const TStringList& l = I::GetRNXDecayFilterList(I::TXJRNXDecayFilter(c));
      AddList(l);
      FElementByRNXFilterSet |= I::GetRNXDecayFilterSet(I::TXJRNXDecayFilter(c));
    }
    return;
  }
  // The first selected list is copied and later ones intersect. With no AndSet bit the list stays
  // empty after ClearList.
  bool first = true;
  for (int c = 0; c < I::DecayFilterCount; ++c) {
    if (!(FAndSet & (1u << c))) continue;
    IntersectList(I::GetRNXDecayFilterList(I::TXJRNXDecayFilter(c)), first);
    first = false;
  }
  ElementsFromList();
}

// ---------------------------------------------------------------- half-life

TXJRNXHalfLifeTimeFilter::TXJRNXHalfLifeTimeFilter(TXJRNXFilterOwner* AOwner) : TXJRNXMinMaxFilter(AOwner) {
  // With index data, the bounds start at the index's shortest and longest half-lives, so the
  // initial range spans every indexed half-life. Otherwise fixed defaults are used, with their
  // decay constants computed.
  if (TRNXindex::HasItems()) {
    const TRNXHalfLifeRec& lo = TRNXindex::GetShortestHalfLife();
    const TRNXHalfLifeRec& hi = TRNXindex::GetLongestHalfLife();
    FMinValue = lo.HalfLife;
    FMinUnits = lo.TimeUnit;
    FMinLambda = lo.Lr;
    FMaxValue = hi.HalfLife;
    FMaxUnits = hi.TimeUnit;
    FMaxLambda = hi.Lr;
  } else {
    FMinValue = 0.305f;
    FMinUnits = tuMkSec;
    FMinLambda = LambdaOf(FMinValue, FMinUnits);
    FMaxValue = 9.3e15f;
    FMaxUnits = tuYear;
    FMaxLambda = LambdaOf(FMaxValue, FMaxUnits);
  }
}

// Delegates to TRNXnode::DecayConstant.
float TXJRNXHalfLifeTimeFilter::LambdaOf(float value, TXJTimeUnit units) { return TRNXnode::DecayConstant(value, units); }

// Inverse of LambdaOf. ln 2 / lambda is taken as days and shown in years above 365.25 days, in
// days above one day, and otherwise in the first of hour, minute, second, millisecond or
// microsecond whose value is at least 1. Example: lambda = ln 2 / 730.5 gives 730.5 days, stored
// as 2 tuYear.
void TXJRNXHalfLifeTimeFilter::ValueOfLambda(float lambda, float& value, TXJTimeUnit& units) {
  const double days = std::log(2.0) / lambda;
  if (days > 1) {
    if (days / 365.25 > 1) {
      value = static_cast<float>(days / 365.25);
      units = tuYear;
    } else {
      value = static_cast<float>(days);
      units = tuDay;
    }
    return;
  }
  // If even microseconds give a value under 1, the loop ends with that value in tuMkSec.
  for (TXJTimeUnit u : {tuHour, tuMin, tuSec, tuMSec, tuMkSec}) {
    value = static_cast<float>(days * TimeFactor[u]);
    units = u;
    if (value >= 1) return;
  }
}

void TXJRNXHalfLifeTimeFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXHalfLifeTimeFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
    FMinUnits = v->FMinUnits;
    FMaxUnits = v->FMaxUnits;
    FMinLambda = v->FMinLambda;
    FMaxLambda = v->FMaxLambda;
  }
  TXJRNXMinMaxFilter::Assign(Value);
}

// A larger decay constant means a shorter half-life, so FMaxLambda > FMinLambda means the upper
// half-life bound is below the lower one, and the criterion is inactive.
bool TXJRNXHalfLifeTimeFilter::IsActive() const {
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda);
}


// Lambda is recomputed in the current units, so value and lambda stay in step; a disabled minimum
// changes without a rebuild.
void TXJRNXHalfLifeTimeFilter::SetMinValue(float v) {
  if (v == FMinValue) return;
  FMinValue = v;
  FMinLambda = LambdaOf(v, FMinUnits);
  if (FMinEnabled) Changed();
}

void TXJRNXHalfLifeTimeFilter::SetMaxValue(float v) {
  if (v == FMaxValue) return;
  FMaxValue = v;
  FMaxLambda = LambdaOf(v, FMaxUnits);
  if (FMaxEnabled) Changed();
}

// Changes only how the half-life is shown. The value is rescaled by the ratio of the two
// TimeFactor entries and FMinLambda is left alone. Units after tuMkSec are ignored.
void TXJRNXHalfLifeTimeFilter::SetMinUnits(TXJTimeUnit v) {
  if (v == FMinUnits || v > tuMkSec) return;
  FMinValue = static_cast<float>(FMinValue * TimeFactor[v] / TimeFactor[FMinUnits]);
  FMinUnits = v;
  if (FMinEnabled) Changed();
}

void TXJRNXHalfLifeTimeFilter::SetMaxUnits(TXJTimeUnit v) {
  if (v == FMaxUnits || v > tuMkSec) return;
  FMaxValue = static_cast<float>(FMaxValue * TimeFactor[v] / TimeFactor[FMaxUnits]);
  FMaxUnits = v;
  if (FMaxEnabled) Changed();
}

// The lambda is stored as given; value and units are derived by ValueOfLambda and may replace the
// units chosen before.
void TXJRNXHalfLifeTimeFilter::SetMinLambda(float v) {
  if (v == FMinLambda) return;
  FMinLambda = v;
  ValueOfLambda(v, FMinValue, FMinUnits);
  if (FMinEnabled) Changed();
}

void TXJRNXHalfLifeTimeFilter::SetMaxLambda(float v) {
  if (v == FMaxLambda) return;
  FMaxLambda = v;
  ValueOfLambda(v, FMaxValue, FMaxUnits);
  if (FMaxEnabled) Changed();
}

// Resets both bounds to the index's extremes, replacing any units chosen before, and rebuilds if
// either bound is on.
void TXJRNXHalfLifeTimeFilter::SetAutoMinMaxValues() {
  const TRNXHalfLifeRec& lo = TRNXindex::GetShortestHalfLife();
  const TRNXHalfLifeRec& hi = TRNXindex::GetLongestHalfLife();
  FMinValue = lo.HalfLife;
  FMinUnits = lo.TimeUnit;
  FMinLambda = lo.Lr;
  FMaxValue = hi.HalfLife;
  FMaxUnits = hi.TimeUnit;
  FMaxLambda = hi.Lr;
  if (FMinEnabled || FMaxEnabled) Changed();
}

void TXJRNXHalfLifeTimeFilter::RebuildList() {
  ClearList();
  if (!TRNXindex::HasItems()) return;
  // An inverted range gives an empty list. Otherwise each enabled bound is checked against the
  // node's decay constant Lr.
  if (FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda) return;
  for (int i = 0; i < TRNXindex::ItemCount(); ++i) {
    TRNXnode* r = TRNXindex::GetItem(i);
    if (FMinEnabled && r->Lr > FMinLambda) continue;  // shorter than the minimum
    if (FMaxEnabled && r->Lr < FMaxLambda) continue;  // longer than the maximum
    AddRecord(r);
  }
}

// ---------------------------------------------------------------- spectrum

void TXJRNXSpectrumFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXSpectrumFilter*>(&Value)) {
    FOptions = v->FOptions;
    std::copy(std::begin(v->FMin), std::end(v->FMin), FMin);
    std::copy(std::begin(v->FMax), std::end(v->FMax), FMax);
  }
  TXJRNXSimpleAdvFilter::Assign(Value);
}

// Bits at or above SpectrumOptionCount are dropped.
void TXJRNXSpectrumFilter::SetOptions(TXJRNXSpectrumOptions v) {
  SetAndNotify(FOptions, static_cast<TXJRNXSpectrumOptions>(v & ((1u << SpectrumOptionCount) - 1)), FEnabled, this);
}

// Negative values and NaN become 0, since NaN fails v > 0. The fraction options
// soAlphaFrac..soSFFrac are capped at 1. Example: SetMin(soGammaFrac, 1.7) stores 1.
float TXJRNXSpectrumFilter::Bounded(TXJRNXSpectrumOption o, float v) const {
  if (!(v > 0)) return 0;  // negative or not a number
  if (o >= soAlphaFrac && o <= soSFFrac && v > 1) return 1;
  return v;
}

// Bounds of an unselected option, or of a disabled filter, change without a rebuild.
void TXJRNXSpectrumFilter::BoundChanged(TXJRNXSpectrumOption o) {
  if (FEnabled && (FOptions & (1u << o))) Changed();
}

// Raising the minimum above the maximum pulls the maximum up with it: min 5 against max 2 leaves
// both at 5.
void TXJRNXSpectrumFilter::SetMin(TXJRNXSpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMin[o]) return;
  FMin[o] = v;
  if (v > FMax[o]) FMax[o] = v;
  BoundChanged(o);
}

// Lowering the maximum below the minimum pulls the minimum down, so each setter leaves that
// option's min at or below its max.
void TXJRNXSpectrumFilter::SetMax(TXJRNXSpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMax[o]) return;
  FMax[o] = v;
  if (v < FMin[o]) FMin[o] = v;
  BoundChanged(o);
}

// Builds the index's spectrum data on first use.
void TXJRNXSpectrumFilter::RebuildList() {
  if (TRNXindex::SpectraData().empty()) TRNXindex::CreateRNXSpectraData();
  const std::vector<TRNXSpectrumData>& data = TRNXindex::SpectraData();
  // Without spectrum data this returns before ClearList, so the previous list is kept.
  if (data.empty()) return;
  ClearList();
  if (FOptions == 0) return;
  const uint16_t lineConditions = FOptions & 0x7E00;  // bits 9..14
  TRNXSpectrum lines;
  // Spectrum data entry i belongs to index item i; only the shorter of the two lengths is scanned.
  const int n = std::min<int>(TRNXindex::ItemCount(), static_cast<int>(data.size()));
  for (int i = 0; i < n; ++i) {
    const TRNXSpectrumData& s = data[i];
    // values[o] lines up with option o for the first nine options, which test per-nuclide totals
    // and fractions.
    const float values[9] = {s.Total,     s.RadTotal[8], s.BetaTotal, s.GammaTotal, s.RadTotal[9],
                             s.AlphaFrac, s.BetaFrac,    s.GammaFrac, s.FFNFrac};
    bool pass = true;
    // Each selected total or fraction option must have its value within [FMin[o], FMax[o]]; the
    // first failure rejects the nuclide.
    for (int o = 0; o < 9 && pass; ++o)
      if ((FOptions & (1u << o)) && (values[o] < FMin[o] || values[o] > FMax[o])) pass = false;
    if (!pass) continue;
    TRNXnode* r = TRNXindex::GetItem(i);
    // Line options need the nuclide's spectrum, and a nuclide whose spectrum cannot be read is
    // skipped.
    if (lineConditions) {
      if (!TRNXindex::ReadSpectrum(*r, lines)) continue;
      // open holds the selected line options not yet met. A line clears its class's energy or
      // yield option when its energy or yield lies in that option's bounds, so energy and yield
      // may be met by different lines. Example: with gamma energy and yield both selected, one
      // line meeting the energy bounds and another meeting the yield bounds let the nuclide pass.
      uint16_t open = lineConditions;
      for (const TRNXSpectrumRec& l : lines) {
        const uint16_t bit = static_cast<uint16_t>(1u << l.RType);
        int energy, yield;  // the options that test this line's class
        // Lines of other types test no option.
        if (RNXGammaRadiationSet & bit) energy = soGammaEnergy, yield = soGammaYield;
        else if (RNXBetaRadiationSet & bit) energy = soBetaEnergy, yield = soBetaYield;
        else if (l.RType == 8) energy = soAlphaEnergy, yield = soAlphaYield;
        else continue;
        if ((open & (1u << energy)) && FMin[energy] <= l.E && l.E <= FMax[energy]) open &= ~(1u << energy);
        if ((open & (1u << yield)) && FMin[yield] <= l.Yield && l.Yield <= FMax[yield]) open &= ~(1u << yield);
        if (!open) break;
      }
      // An option still open means no line met it.
      if (open) continue;
    }
    AddRecord(r);
  }
}

// ---------------------------------------------------------------- advanced

TXJRNXAdvancedFilter::TXJRNXAdvancedFilter(TXJRNXFilterOwner* AOwner)
    : TXJRNXSimpleAdvFilter(AOwner),
      FAMass(std::make_unique<TXJRNXAMassFilter>(AOwner)),
      FAncestors(std::make_unique<TXJRNXAncestorsFilter>(AOwner)),
      FDaughters(std::make_unique<TXJRNXDaughtersFilter>(AOwner)),
      FDecay(std::make_unique<TXJRNXDecayFilter>(AOwner)),
      FHalfLifeTime(std::make_unique<TXJRNXHalfLifeTimeFilter>(AOwner)),
      FSpectrum(std::make_unique<TXJRNXSpectrumFilter>(AOwner)) {
  // Each of the six criteria reports to this filter through Hook.
  for (TXJRNXSimpleFilter* c : std::initializer_list<TXJRNXSimpleFilter*>{
           FAMass.get(), FAncestors.get(), FDaughters.get(), FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()})
    Hook(*c);
}

void TXJRNXAdvancedFilter::Hook(TXJRNXSimpleFilter& criterion) {
  // A criterion change rebuilds the advanced filter only while it is enabled; otherwise the change
  // is dropped.
  criterion.OnChange = [this](TXJRNXSimpleFilter*) {
    if (FEnabled) Changed();
  };
}

void TXJRNXAdvancedFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXAdvancedFilter*>(&Value)) {
    // Copy the criteria quietly, then notify once.
    const bool enabled = FEnabled;
    // With FEnabled false, the hook swallows the Changed call that each criterion's Assign makes,
    // so the advanced filter rebuilds once, in the base Assign below.
    FEnabled = false;
    FAMass->Assign(*v->FAMass);
    FAncestors->Assign(*v->FAncestors);
    FDaughters->Assign(*v->FDaughters);
    FDecay->Assign(*v->FDecay);
    FHalfLifeTime->Assign(*v->FHalfLifeTime);
    FSpectrum->Assign(*v->FSpectrum);
    // Restored before the base Assign, which then copies v's FEnabled.
    FEnabled = enabled;
    FIgnored = v->FIgnored;
    FFormLastPage = v->FFormLastPage;
    FFormIsMoreWidth = v->FFormIsMoreWidth;
  }
  TXJRNXSimpleAdvFilter::Assign(Value);
}

// FIgnored doubles as the first-list flag: the first active criterion's list is copied, and each
// further one intersects. Example: with mass number and half-life active, the list holds names
// present in both. If none is active, FIgnored stays true and the list empty, which the main
// filter reads as no advanced restriction.
void TXJRNXAdvancedFilter::RebuildList() {
  FIgnored = true;
  ClearList();
  const bool active[6] = {FAMass->IsActive(), FAncestors->IsActive(), FDaughters->IsActive(),
                          FDecay->IsActive(), FHalfLifeTime->IsActive(), FSpectrum->IsActive()};
  const TXJRNXSimpleFilter* criteria[6] = {FAMass.get(), FAncestors.get(), FDaughters.get(),
                                           FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()};
  for (int k = 0; k < 6; ++k) {
    if (!active[k]) continue;
    IntersectList(criteria[k]->RNXList(), FIgnored);
    FIgnored = false;
  }
  // When nothing was active, ClearList has already emptied the element set.
  if (!FIgnored) ElementsFromList();
}

// ---------------------------------------------------------------- main filter

TXJRNXFilter::TXJRNXFilter(TXJRNXFilterOwner* AOwner)
    : TXJRNXSimpleFilter(AOwner), FAdvanced(std::make_unique<TXJRNXAdvancedFilter>(AOwner)) {
  // Advanced changes re-enter Changed, so the final lists follow them.
  FAdvanced->OnChange = [this](TXJRNXSimpleFilter*) { Changed(); };
  FFullRNXList.Sorted = true;
  // The base list starts as every index item; without index data only the element sets are filled.
  if (TRNXindex::HasItems()) {
    FElementSet = FMixSet = TRNXindex::GetElementsInIndex();
    for (int i = 0; i < TRNXindex::ItemCount(); ++i) AddRecord(TRNXindex::GetItem(i));
  } else {
    FElementSet = FMixSet = FirstHundredElements();
  }
  // The owner is still being built: it hears of the lists when it asks.
  TXJRNXFilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  FOwner = owner;
}

// Final lists are rebuilt before OnChange fires.
void TXJRNXFilter::Changed() {
  RebuildFinalLists();
  TXJRNXSimpleFilter::Changed();
}

void TXJRNXFilter::Assign(const TXJRNXSimpleFilter& Value) {
  if (auto* v = dynamic_cast<const TXJRNXFilter*>(&Value)) {
    FAdvanced->Assign(*v->FAdvanced);
    SaveElementSet = v->SaveElementSet;
    SaveRNXList = v->SaveRNXList;
    FUseElementFilter = v->FUseElementFilter;
    FUseRNXFilter = v->FUseRNXFilter;
    FUseStable = v->FUseStable;
    FElementSet = v->FElementSet;
    FMixSet = v->FMixSet;
  }
  TXJRNXSimpleFilter::Assign(Value);
}

void TXJRNXFilter::ResolveBaseList() {
  TStringList names;
  for (int i = 0; i < FRNXList.Count(); ++i) names.Add(FRNXList.Strings(i));
  TRNXindex::AssociateObjects(names);
  if (!TRNXindex::HasItems()) names.Clear();
  ClearList();
  for (int i = 0; i < names.Count(); ++i) FRNXList.Add(names.Strings(i), names.Objects(i));
  ElementsFromList();
}

// RebuildMixSet reads the element set that ElementsFromList has just rebuilt, so it must come
// after it and before Changed.
void TXJRNXFilter::SetRNXList(const QStringList& list) {
  TStringList names;
  for (const QString& n : list) names.Add(n);
  TRNXindex::AssociateObjects(names);
  if (!TRNXindex::HasItems()) names.Clear();
  ClearList();
  for (int i = 0; i < names.Count(); ++i) FRNXList.Add(names.Strings(i), names.Objects(i));
  ElementsFromList();
  RebuildMixSet();
  Changed();
}

void TXJRNXFilter::SetRNXList(const TStringList& list) { SetRNXList(list.Texts()); }

void TXJRNXFilter::SetElementSet(const TRNXElementSet& v) {
  if (v == FElementSet) return;
  FElementSet = v;
  RebuildMixSet();
  Changed();
}

void TXJRNXFilter::SetUseElementFilter(bool v) {
  if (v == FUseElementFilter) return;
  FUseElementFilter = v;
  RebuildMixSet();
  Changed();
}

void TXJRNXFilter::SetUseRNXFilter(bool v) {
  if (v == FUseRNXFilter) return;
  FUseRNXFilter = v;
  RebuildMixSet();
  Changed();
}

void TXJRNXFilter::SetUseStable(bool v) { SetAndNotify(FUseStable, v, true, this); }

// Re-resolves quietly: the owner is detached and Changed is not called.
void TXJRNXFilter::UpdateFilter() {
  ResolveBaseList();
  RebuildMixSet();
  TXJRNXFilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  FOwner = owner;
}

// The mix set is the available elements, narrowed by the user set and by the base-list elements
// when each is in use.
void TXJRNXFilter::RebuildMixSet() {
  FMixSet = TRNXindex::HasItems() ? TRNXindex::GetElementsInIndex() : FirstHundredElements();
  if (FUseElementFilter) FMixSet &= FElementSet;
  if (FUseRNXFilter) FMixSet &= FElementByRNXFilterSet;
}

void TXJRNXFilter::RebuildFinalLists() {
  FFullRNXList.Clear();
  FFullRNXList.Sorted = true;
  // An advanced filter that is off or Ignored adds no restriction; the final nuclides are the
  // resolved base entries within the mix set.
  if (!FAdvanced->Enabled() || FAdvanced->Ignored()) {
    FFullElementSet = FMixSet;
    for (int i = 0; i < FRNXList.Count(); ++i) {
      TRNXnode* r = FRNXList.Objects(i);
      if (r && FFullElementSet.Contains(r->Element)) FFullRNXList.Add(FRNXList.Strings(i), r);
    }
  } else {
    // Otherwise names must appear in both the base and the advanced lists, and the element set is
    // narrowed by the advanced elements.
    const TStringList& adv = FAdvanced->RNXList();
    for (int i = 0; i < FRNXList.Count(); ++i)
      if (adv.IndexOf(FRNXList.Strings(i)) >= 0) FFullRNXList.Add(FRNXList.Strings(i), FRNXList.Objects(i));
    FFullElementSet = FMixSet;
    FFullElementSet &= FAdvanced->ElementByRNXFilterSet();
  }
  // The owner is notified last, after both final results are rebuilt.
  if (FOwner) FOwner->RNXFilterListsChanged(this);
}

// ---------------------------------------------------------------- list files

QStringList ListFileLines(const QByteArray& bytes) {
  // A detected byte-order mark selects the decoder, and UTF-8 is used otherwise. A leftover U+FEFF
  // is dropped, and spaces and tabs inside lines are removed.
  const auto encoding = QStringConverter::encodingForData(bytes);
  QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
  QString text = decode(bytes);
  if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
  QStringList lines;
  for (QString line : SplitLines(text)) {
    line.remove(' ').remove('\t');
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

namespace {

bool ReadListFile(const QString& path, QStringList& lines, QString& error) {
  const WholeFile file = ReadWholeFile(path, MaxListFileSize);
  if (!file.ok()) {
    error = file.error;
    return false;
  }
  lines = ListFileLines(file.bytes);
  return true;
}

}  // namespace

// Unknown names are skipped; a file naming no known element changes nothing but still returns
// true.
bool TXJRNXFilter::LoadElementListFile(const QString& path, QString& error) {
  QStringList lines;
  if (!ReadListFile(path, lines, error)) return false;
  TRNXElementSet set;
  for (const QString& l : lines) {
    const TRNXElement e = TRNXindex::RNXElementByName(l);
    if (e != _NoRNXElement) set.Include(e);
  }
  if (set.IsEmpty()) return true;
  SetElementSet(set);
  SetUseElementFilter(true);
  return true;
}

// Names are passed unresolved; SetRNXList resolves them against the index and then the RNX filter
// is switched on.
bool TXJRNXFilter::LoadRNXListFile(const QString& path, QString& error) {
  QStringList lines;
  if (!ReadListFile(path, lines, error)) return false;
  if (lines.isEmpty()) return true;
  SetRNXList(lines);
  SetUseRNXFilter(true);
  return true;
}

// The owner's language value indexes the title table; l_English is used without an owner.
QString TXJRNXFilter::LoadElementListTitle() const {
  static const char* const titles[] = {"Load element list from file", "Загрузить список элементов из файла",
                                       "Завантажити список елементiв з файла"};
  return QString::fromUtf8(titles[FOwner ? FOwner->FilterLanguage() : l_English]);
}

QString TXJRNXFilter::LoadRNXListTitle() const {
  static const char* const titles[] = {"Load radionuclide list from file", "Загрузить список радионуклидов из файла",
                                       "Завантажити список радiонуклiдiв з файла"};
  return QString::fromUtf8(titles[FOwner ? FOwner->FilterLanguage() : l_English]);
}

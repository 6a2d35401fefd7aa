#include "nuclidepick/NuclideFilter.h"

#include "settings/WholeFile.h"

#include <QFile>
#include <QMap>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace kdv {

const char* const SpectrumBoundNames[SpectrumOptionCount][2] = {
    {"TotalMin", "TotalMax"},           {"AlphaTotalMin", "AlphaTotalMax"},   {"BetaTotalMin", "BetaTotalMax"},
    {"GammaTotalMin", "GammaTotalMax"}, {"SFTotalMin", "SFTotalMax"},         {"AlphaFracMin", "AlphaFracMax"},
    {"BetaFracMin", "BetaFracMax"},     {"GammaFracMin", "GammaFracMax"},     {"SFFracMin", "SFFracMax"},
    {"AlphaMinEnergy", "AlphaMaxEnergy"}, {"BetaMinEnergy", "BetaMaxEnergy"}, {"GammaMinEnergy", "GammaMaxEnergy"},
    {"AlphaMinYield", "AlphaMaxYield"},   {"BetaMinYield", "BetaMaxYield"},   {"GammaMinYield", "GammaMaxYield"}};

namespace {

ElementMask FirstHundredElements() {
  ElementMask s;
  for (int e = _H; e <= _Fm; ++e) s.Include(e);
  return s;
}

template <typename T> void SetAndNotify(T& field, T v, bool notify, SimpleFilter* f) {
  if (field == v) return;
  field = v;
  if (notify) f->Changed();
}

}  // namespace

// ---------------------------------------------------------------- base

SimpleFilter::SimpleFilter(FilterOwner* AOwner) : OwnedObject(AOwner) { FRNXList.Sorted = true; }

void SimpleFilter::Changed() {
  if (OnChange) OnChange(this);
}

void SimpleFilter::Assign(const SimpleFilter& Value) {
  CopyList(Value);
  Changed();
}

void SimpleFilter::CopyList(const SimpleFilter& Value) {
  FRNXList = Value.FRNXList;
  FElementByRNXFilterSet = Value.FElementByRNXFilterSet;
}

void SimpleFilter::ClearList() {
  FRNXList.Clear();
  FRNXList.Sorted = true;
  FElementByRNXFilterSet.Clear();
}

void SimpleFilter::AddRecord(Nuclide* r) {
  FRNXList.Add(r->RNXname(), r);
  FElementByRNXFilterSet.Include(r->Element);
}

void SimpleFilter::AddList(const NuclideList& l) {
  for (int i = 0; i < l.Count(); ++i) FRNXList.Add(l.Strings(i), l.Objects(i));
}

void SimpleFilter::IntersectList(const NuclideList& l, bool first) {
  if (first) {
    FRNXList = l;
    FRNXList.Sorted = true;
    return;
  }
  for (int i = FRNXList.Count() - 1; i >= 0; --i)
    if (l.IndexOf(FRNXList.Strings(i)) < 0) FRNXList.Delete(i);
}

void SimpleFilter::ElementsFromList() {
  FElementByRNXFilterSet.Clear();
  for (int i = 0; i < FRNXList.Count(); ++i)
    if (FRNXList.Objects(i)) FElementByRNXFilterSet.Include(FRNXList.Objects(i)->Element);
}

void SimpleAdvancedFilter::Changed() {
  if (FEnabled) RebuildList();
  SimpleFilter::Changed();
}

void SimpleAdvancedFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const SimpleAdvancedFilter*>(&Value)) FEnabled = v->FEnabled;
  SimpleFilter::Assign(Value);
}

void SimpleAdvancedFilter::SetEnabled(bool v) { SetAndNotify(FEnabled, v, true, this); }

// ---------------------------------------------------------------- mass number

void MinMaxFilter::Changed() {
  if (FMinEnabled || FMaxEnabled) RebuildList();
  SimpleFilter::Changed();
}

void MinMaxFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const MinMaxFilter*>(&Value)) {
    FMinEnabled = v->FMinEnabled;
    FMaxEnabled = v->FMaxEnabled;
  }
  SimpleFilter::Assign(Value);
}

void MinMaxFilter::SetMinEnabled(bool v) { SetAndNotify(FMinEnabled, v, true, this); }
void MinMaxFilter::SetMaxEnabled(bool v) { SetAndNotify(FMaxEnabled, v, true, this); }

void MassNumberFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const MassNumberFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
  }
  MinMaxFilter::Assign(Value);
}

bool MassNumberFilter::IsActive() const {
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxValue < FMinValue);
}

void MassNumberFilter::SetMinValue(int v) {
  SetAndNotify(FMinValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMinEnabled, this);
}
void MassNumberFilter::SetMaxValue(int v) {
  SetAndNotify(FMaxValue, static_cast<uint16_t>(std::clamp<int>(v, Lowest, Highest)), FMaxEnabled, this);
}

void MassNumberFilter::RebuildList() {
  ClearList();
  if (!NuclideIndex::HasItems()) return;
  if (FMinEnabled && FMaxEnabled && FMaxValue < FMinValue) return;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if ((!FMinEnabled || r->AMassInt >= FMinValue) && (!FMaxEnabled || r->AMassInt <= FMaxValue)) AddRecord(r);
  }
}

// ---------------------------------------------------------------- ancestors, daughters

void CountFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const CountFilter*>(&Value)) FCountSet = v->FCountSet;
  SimpleAdvancedFilter::Assign(Value);
}

void CountFilter::SetCountSet(CountBits v) {
  SetAndNotify(FCountSet, static_cast<CountBits>(v & AllCounts), FEnabled, this);
}

void CountFilter::RebuildList() {
  ClearList();
  for (int c = 0; c < NuclideIndex::CountListsSize; ++c) {
    if (!(FCountSet & (1u << c))) continue;
    const NuclideList& l = IndexList(c);
    AddList(l);
    FElementByRNXFilterSet |= IndexSet(c);
  }
}

// ---------------------------------------------------------------- decay modes

void DecayFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const DecayFilter*>(&Value)) {
    FOperation = v->FOperation;
    FAndSet = v->FAndSet;
    FOrSet = v->FOrSet;
  }
  SimpleAdvancedFilter::Assign(Value);
}

void DecayFilter::SetOperation(FilterOperation v) { SetAndNotify(FOperation, v, FEnabled, this); }
void DecayFilter::SetAndSet(DecaySet v) {
  SetAndNotify(FAndSet, static_cast<DecaySet>(v & AndDecayCategories), FEnabled && FOperation == foAnd, this);
}
void DecayFilter::SetOrSet(DecaySet v) {
  SetAndNotify(FOrSet, static_cast<DecaySet>(v & OrDecayCategories), FEnabled && FOperation == foOr, this);
}

void DecayFilter::RebuildList() {
  ClearList();
  using I = NuclideIndex;
  if (FOperation == foOr) {
    for (int c = 0; c < I::DecayFilterCount; ++c) {
      if (!(FOrSet & (1u << c))) continue;
      const NuclideList& l = I::GetRNXDecayFilterList(I::DecayFilter(c));
      AddList(l);
      FElementByRNXFilterSet |= I::GetRNXDecayFilterSet(I::DecayFilter(c));
    }
    return;
  }
  bool first = true;
  for (int c = 0; c < I::DecayFilterCount; ++c) {
    if (!(FAndSet & (1u << c))) continue;
    IntersectList(I::GetRNXDecayFilterList(I::DecayFilter(c)), first);
    first = false;
  }
  ElementsFromList();
}

// ---------------------------------------------------------------- half-life

HalfLifeFilter::HalfLifeFilter(FilterOwner* AOwner) : MinMaxFilter(AOwner) {
  if (NuclideIndex::HasItems()) {
    const HalfLifeRecord& lo = NuclideIndex::GetShortestHalfLife();
    const HalfLifeRecord& hi = NuclideIndex::GetLongestHalfLife();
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

float HalfLifeFilter::LambdaOf(float value, DurationUnit units) { return Nuclide::DecayConstant(value, units); }

void HalfLifeFilter::ValueOfLambda(float lambda, float& value, DurationUnit& units) {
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
  for (DurationUnit u : {tuHour, tuMin, tuSec, tuMSec, tuMkSec}) {
    value = static_cast<float>(days * TimeFactor[u]);
    units = u;
    if (value >= 1) return;
  }
}

void HalfLifeFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const HalfLifeFilter*>(&Value)) {
    FMinValue = v->FMinValue;
    FMaxValue = v->FMaxValue;
    FMinUnits = v->FMinUnits;
    FMaxUnits = v->FMaxUnits;
    FMinLambda = v->FMinLambda;
    FMaxLambda = v->FMaxLambda;
  }
  MinMaxFilter::Assign(Value);
}

bool HalfLifeFilter::IsActive() const {
  return (FMinEnabled || FMaxEnabled) && !(FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda);
}

void HalfLifeFilter::SetMinValue(float v) {
  if (v == FMinValue) return;
  FMinValue = v;
  FMinLambda = LambdaOf(v, FMinUnits);
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxValue(float v) {
  if (v == FMaxValue) return;
  FMaxValue = v;
  FMaxLambda = LambdaOf(v, FMaxUnits);
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetMinUnits(DurationUnit v) {
  if (v == FMinUnits || v > tuMkSec) return;
  FMinValue = static_cast<float>(FMinValue * TimeFactor[v] / TimeFactor[FMinUnits]);
  FMinUnits = v;
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxUnits(DurationUnit v) {
  if (v == FMaxUnits || v > tuMkSec) return;
  FMaxValue = static_cast<float>(FMaxValue * TimeFactor[v] / TimeFactor[FMaxUnits]);
  FMaxUnits = v;
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetMinLambda(float v) {
  if (v == FMinLambda) return;
  FMinLambda = v;
  ValueOfLambda(v, FMinValue, FMinUnits);
  if (FMinEnabled) Changed();
}

void HalfLifeFilter::SetMaxLambda(float v) {
  if (v == FMaxLambda) return;
  FMaxLambda = v;
  ValueOfLambda(v, FMaxValue, FMaxUnits);
  if (FMaxEnabled) Changed();
}

void HalfLifeFilter::SetAutoMinMaxValues() {
  const HalfLifeRecord& lo = NuclideIndex::GetShortestHalfLife();
  const HalfLifeRecord& hi = NuclideIndex::GetLongestHalfLife();
  FMinValue = lo.HalfLife;
  FMinUnits = lo.TimeUnit;
  FMinLambda = lo.Lr;
  FMaxValue = hi.HalfLife;
  FMaxUnits = hi.TimeUnit;
  FMaxLambda = hi.Lr;
  if (FMinEnabled || FMaxEnabled) Changed();
}

void HalfLifeFilter::RebuildList() {
  ClearList();
  if (!NuclideIndex::HasItems()) return;
  if (FMinEnabled && FMaxEnabled && FMaxLambda > FMinLambda) return;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if (FMinEnabled && r->Lr > FMinLambda) continue;  // shorter than the minimum
    if (FMaxEnabled && r->Lr < FMaxLambda) continue;  // longer than the maximum
    AddRecord(r);
  }
}

// ---------------------------------------------------------------- spectrum

void SpectrumFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const SpectrumFilter*>(&Value)) {
    FOptions = v->FOptions;
    std::copy(std::begin(v->FMin), std::end(v->FMin), FMin);
    std::copy(std::begin(v->FMax), std::end(v->FMax), FMax);
  }
  SimpleAdvancedFilter::Assign(Value);
}

void SpectrumFilter::SetOptions(SpectrumOptions v) {
  SetAndNotify(FOptions, static_cast<SpectrumOptions>(v & ((1u << SpectrumOptionCount) - 1)), FEnabled, this);
}

float SpectrumFilter::Bounded(SpectrumOption o, float v) const {
  if (!(v > 0)) return 0;  // negative or not a number
  if (o >= soAlphaFrac && o <= soSFFrac && v > 1) return 1;
  return v;
}

void SpectrumFilter::BoundChanged(SpectrumOption o) {
  if (FEnabled && (FOptions & (1u << o))) Changed();
}

void SpectrumFilter::SetMin(SpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMin[o]) return;
  FMin[o] = v;
  if (v > FMax[o]) FMax[o] = v;
  BoundChanged(o);
}

void SpectrumFilter::SetMax(SpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMax[o]) return;
  FMax[o] = v;
  if (v < FMin[o]) FMin[o] = v;
  BoundChanged(o);
}

void SpectrumFilter::RebuildList() {
  if (NuclideIndex::SpectraData().empty()) NuclideIndex::CreateRNXSpectraData();
  const std::vector<SpectrumData>& data = NuclideIndex::SpectraData();
  if (data.empty()) return;
  ClearList();
  if (FOptions == 0) return;
  const uint16_t lineConditions = FOptions & 0x7E00;  // bits 9..14
  NuclideSpectrum lines;
  const int n = std::min<int>(NuclideIndex::ItemCount(), static_cast<int>(data.size()));
  for (int i = 0; i < n; ++i) {
    const SpectrumData& s = data[i];
    const float values[9] = {s.Total,     s.RadTotal[8], s.BetaTotal, s.GammaTotal, s.RadTotal[9],
                             s.AlphaFrac, s.BetaFrac,    s.GammaFrac, s.FFNFrac};
    bool pass = true;
    for (int o = 0; o < 9 && pass; ++o)
      if ((FOptions & (1u << o)) && (values[o] < FMin[o] || values[o] > FMax[o])) pass = false;
    if (!pass) continue;
    Nuclide* r = NuclideIndex::GetItem(i);
    if (lineConditions) {
      if (!NuclideIndex::ReadSpectrum(*r, lines)) continue;
      uint16_t open = lineConditions;
      for (const SpectrumRecord& l : lines) {
        const uint16_t bit = static_cast<uint16_t>(1u << l.RType);
        int energy, yield;  // the options that test this line's class
        if (RNXGammaRadiationSet & bit) energy = soGammaEnergy, yield = soGammaYield;
        else if (RNXBetaRadiationSet & bit) energy = soBetaEnergy, yield = soBetaYield;
        else if (l.RType == 8) energy = soAlphaEnergy, yield = soAlphaYield;
        else continue;
        if ((open & (1u << energy)) && FMin[energy] <= l.E && l.E <= FMax[energy]) open &= ~(1u << energy);
        if ((open & (1u << yield)) && FMin[yield] <= l.Yield && l.Yield <= FMax[yield]) open &= ~(1u << yield);
        if (!open) break;
      }
      if (open) continue;
    }
    AddRecord(r);
  }
}

// ---------------------------------------------------------------- advanced

AdvancedFilter::AdvancedFilter(FilterOwner* AOwner)
    : SimpleAdvancedFilter(AOwner),
      FAMass(std::make_unique<MassNumberFilter>(AOwner)),
      FAncestors(std::make_unique<AncestorsFilter>(AOwner)),
      FDaughters(std::make_unique<DaughtersFilter>(AOwner)),
      FDecay(std::make_unique<DecayFilter>(AOwner)),
      FHalfLifeTime(std::make_unique<HalfLifeFilter>(AOwner)),
      FSpectrum(std::make_unique<SpectrumFilter>(AOwner)) {
  for (SimpleFilter* c : std::initializer_list<SimpleFilter*>{
           FAMass.get(), FAncestors.get(), FDaughters.get(), FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()})
    Hook(*c);
}

void AdvancedFilter::Hook(SimpleFilter& criterion) {
  criterion.OnChange = [this](SimpleFilter*) {
    if (FEnabled) Changed();
  };
}

void AdvancedFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const AdvancedFilter*>(&Value)) {
    // Copy the criteria quietly, then notify once.
    const bool enabled = FEnabled;
    FEnabled = false;
    FAMass->Assign(*v->FAMass);
    FAncestors->Assign(*v->FAncestors);
    FDaughters->Assign(*v->FDaughters);
    FDecay->Assign(*v->FDecay);
    FHalfLifeTime->Assign(*v->FHalfLifeTime);
    FSpectrum->Assign(*v->FSpectrum);
    FEnabled = enabled;
    FIgnored = v->FIgnored;
    FFormLastPage = v->FFormLastPage;
    FFormIsMoreWidth = v->FFormIsMoreWidth;
  }
  SimpleAdvancedFilter::Assign(Value);
}

void AdvancedFilter::RebuildList() {
  FIgnored = true;
  ClearList();
  const bool active[6] = {FAMass->IsActive(), FAncestors->IsActive(), FDaughters->IsActive(),
                          FDecay->IsActive(), FHalfLifeTime->IsActive(), FSpectrum->IsActive()};
  const SimpleFilter* criteria[6] = {FAMass.get(), FAncestors.get(), FDaughters.get(),
                                           FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()};
  for (int k = 0; k < 6; ++k) {
    if (!active[k]) continue;
    IntersectList(criteria[k]->RNXList(), FIgnored);
    FIgnored = false;
  }
  if (!FIgnored) ElementsFromList();
}

// ---------------------------------------------------------------- main filter

NuclideFilter::NuclideFilter(FilterOwner* AOwner)
    : SimpleFilter(AOwner), FAdvanced(std::make_unique<AdvancedFilter>(AOwner)) {
  FAdvanced->OnChange = [this](SimpleFilter*) { Changed(); };
  FFullRNXList.Sorted = true;
  if (NuclideIndex::HasItems()) {
    FElementSet = FMixSet = NuclideIndex::GetElementsInIndex();
    for (int i = 0; i < NuclideIndex::ItemCount(); ++i) AddRecord(NuclideIndex::GetItem(i));
  } else {
    FElementSet = FMixSet = FirstHundredElements();
  }
  // The owner is still being built: it hears of the lists when it asks.
  FilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  FOwner = owner;
}

void NuclideFilter::Changed() {
  RebuildFinalLists();
  SimpleFilter::Changed();
}

void NuclideFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const NuclideFilter*>(&Value)) {
    FAdvanced->Assign(*v->FAdvanced);
    SaveElementSet = v->SaveElementSet;
    SaveRNXList = v->SaveRNXList;
    FUseElementFilter = v->FUseElementFilter;
    FUseRNXFilter = v->FUseRNXFilter;
    FUseStable = v->FUseStable;
    FElementSet = v->FElementSet;
    FMixSet = v->FMixSet;
  }
  SimpleFilter::Assign(Value);
}

void NuclideFilter::ResolveBaseList() {
  NuclideList names;
  for (int i = 0; i < FRNXList.Count(); ++i) names.Add(FRNXList.Strings(i));
  NuclideIndex::AssociateObjects(names);
  if (!NuclideIndex::HasItems()) names.Clear();
  ClearList();
  for (int i = 0; i < names.Count(); ++i) FRNXList.Add(names.Strings(i), names.Objects(i));
  ElementsFromList();
}

void NuclideFilter::SetRNXList(const QStringList& list) {
  NuclideList names;
  for (const QString& n : list) names.Add(n);
  NuclideIndex::AssociateObjects(names);
  if (!NuclideIndex::HasItems()) names.Clear();
  ClearList();
  for (int i = 0; i < names.Count(); ++i) FRNXList.Add(names.Strings(i), names.Objects(i));
  ElementsFromList();
  RebuildMixSet();
  Changed();
}

void NuclideFilter::SetRNXList(const NuclideList& list) { SetRNXList(list.Texts()); }

void NuclideFilter::SetElementSet(const ElementMask& v) {
  if (v == FElementSet) return;
  FElementSet = v;
  RebuildMixSet();
  Changed();
}

void NuclideFilter::SetUseElementFilter(bool v) {
  if (v == FUseElementFilter) return;
  FUseElementFilter = v;
  RebuildMixSet();
  Changed();
}

void NuclideFilter::SetUseRNXFilter(bool v) {
  if (v == FUseRNXFilter) return;
  FUseRNXFilter = v;
  RebuildMixSet();
  Changed();
}

void NuclideFilter::SetUseStable(bool v) { SetAndNotify(FUseStable, v, true, this); }

void NuclideFilter::UpdateFilter() {
  ResolveBaseList();
  RebuildMixSet();
  FilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  FOwner = owner;
}

void NuclideFilter::RebuildMixSet() {
  FMixSet = NuclideIndex::HasItems() ? NuclideIndex::GetElementsInIndex() : FirstHundredElements();
  if (FUseElementFilter) FMixSet &= FElementSet;
  if (FUseRNXFilter) FMixSet &= FElementByRNXFilterSet;
}

void NuclideFilter::RebuildFinalLists() {
  FFullRNXList.Clear();
  FFullRNXList.Sorted = true;
  if (!FAdvanced->Enabled() || FAdvanced->Ignored()) {
    FFullElementSet = FMixSet;
    for (int i = 0; i < FRNXList.Count(); ++i) {
      Nuclide* r = FRNXList.Objects(i);
      if (r && FFullElementSet.Contains(r->Element)) FFullRNXList.Add(FRNXList.Strings(i), r);
    }
  } else {
    const NuclideList& adv = FAdvanced->RNXList();
    for (int i = 0; i < FRNXList.Count(); ++i)
      if (adv.IndexOf(FRNXList.Strings(i)) >= 0) FFullRNXList.Add(FRNXList.Strings(i), FRNXList.Objects(i));
    FFullElementSet = FMixSet;
    FFullElementSet &= FAdvanced->ElementByRNXFilterSet();
  }
  if (FOwner) FOwner->RNXFilterListsChanged(this);
}

// ---------------------------------------------------------------- list files

QStringList ListFileLines(const QByteArray& bytes) {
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

bool NuclideFilter::LoadElementListFile(const QString& path, QString& error) {
  QStringList lines;
  if (!ReadListFile(path, lines, error)) return false;
  ElementMask set;
  for (const QString& l : lines) {
    const ChemicalElement e = NuclideIndex::RNXElementByName(l);
    if (e != _NoRNXElement) set.Include(e);
  }
  if (set.IsEmpty()) return true;
  SetElementSet(set);
  SetUseElementFilter(true);
  return true;
}

bool NuclideFilter::LoadRNXListFile(const QString& path, QString& error) {
  QStringList lines;
  if (!ReadListFile(path, lines, error)) return false;
  if (lines.isEmpty()) return true;
  SetRNXList(lines);
  SetUseRNXFilter(true);
  return true;
}

QString NuclideFilter::LoadElementListTitle() const {
  static const char* const titles[] = {"Load element list from file", "Загрузить список элементов из файла",
                                       "Завантажити список елементiв з файла"};
  return QString::fromUtf8(titles[FOwner ? FOwner->FilterLanguage() : l_English]);
}

QString NuclideFilter::LoadRNXListTitle() const {
  static const char* const titles[] = {"Load radionuclide list from file", "Загрузить список радионуклидов из файла",
                                       "Завантажити список радiонуклiдiв з файла"};
  return QString::fromUtf8(titles[FOwner ? FOwner->FilterLanguage() : l_English]);
}

}  // namespace kdv

/*
 * Implements the selector's main filter, which combines a base name list resolved against the
 * nuclide index, a user element set and an advanced filter whose changes re-enter through Changed.
 * Each setter first updates the mix set: the index's elements narrowed by whichever of the user
 * set and base-list elements are in use. Changed then rebuilds the final nuclide list and element
 * set and reports them to the owner. List files are read whole, decoded and stripped of blanks
 * before they replace the element set or base list. A Name=Value text form writes every setting
 * and reads it back into a scratch copy, so a malformed value leaves this filter untouched.
 */
#include "nuclidepick/NuclideFilter.h"

#include "decaydata/NuclideIndex.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"

#include <QMap>
#include <QStringDecoder>
#include <charconv>
#include <cmath>

namespace kdv {

// Spaces and tabs are removed anywhere in a line, not only at its ends, so "Co 60" becomes "Co60".
// Without a detected byte-order mark the bytes are decoded as UTF-8.
QStringList ListFileLines(const QByteArray& bytes) {
  const auto encoding = QStringConverter::encodingForData(bytes);
  QStringDecoder decode(encoding.value_or(QStringConverter::Utf8));
  QString text = decode(bytes);
  // Drops a leading U+FEFF if decoding left one, so the first name compares like the others.
  if (!text.isEmpty() && text[0] == QChar(0xFEFF)) text.remove(0, 1);
  QStringList lines;
  for (QString line : SplitLines(text)) {
    line.remove(' ').remove('\t');
    if (!line.isEmpty()) lines << line;
  }
  return lines;
}

namespace {

// Passes MaxListFileSize to ReadWholeFile as its limit. On failure only error is written, and
// lines keeps whatever the caller had.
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

// Advanced-filter changes come back through Changed, so they also rebuild the final lists. The
// base list starts as every index item, and both element sets start as the index's elements. With
// an empty index no records are added and the sets span _H.._Fm.
NuclideFilter::NuclideFilter(FilterOwner* AOwner)
    : SimpleFilter(AOwner), FAdvanced(std::make_unique<AdvancedFilter>(AOwner)) {
  FAdvanced->OnChange = [this](SimpleFilter*) { Changed(); };
  FFullRNXList.Sorted = true;
  if (NuclideIndex::HasItems()) {
    FElementSet = FMixSet = NuclideIndex::GetElementsInIndex();
    for (int i = 0; i < NuclideIndex::ItemCount(); ++i) AddRecord(NuclideIndex::GetItem(i));
  } else {
    FElementSet = FMixSet = ElementMask::Range(_H, _Fm);
  }
  // The owner is still being built: it hears of the lists when it asks.
  FilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  // Restored right after the rebuild, so later changes do reach the owner.
  FOwner = owner;
}

// Every change, whatever its source, recomputes FFullRNXList and FFullElementSet before the base
// notification, so listeners see fresh lists.
void NuclideFilter::Changed() {
  RebuildFinalLists();
  SimpleFilter::Changed();
}

// Copies the advanced filter first, then the save options, flags and both element sets. An
// argument of another SimpleFilter type goes straight to SimpleFilter::Assign.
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

// Copies the current base names into a fresh list, resolves them against the index again and
// refills the base list in that order. With an empty index the base list ends up empty.
// ElementsFromList then rebuilds the elements of the list.
void NuclideFilter::ResolveBaseList() {
  NuclideList names;
  for (int i = 0; i < FRNXList.Count(); ++i) names.Add(FRNXList.Strings(i));
  NuclideIndex::AssociateObjects(names);
  if (!NuclideIndex::HasItems()) names.Clear();
  ClearList();
  for (int i = 0; i < names.Count(); ++i) FRNXList.Add(names.Strings(i), names.Objects(i));
  ElementsFromList();
}

// Replaces the base list from plain names. The elements of the list change with it, so
// RebuildMixSet must run before Changed rebuilds the final lists; otherwise they would use the old
// mix set.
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

// Only the texts are taken; they are resolved against the index again.
void NuclideFilter::SetRNXList(const NuclideList& list) { SetRNXList(list.Texts()); }

// An equal set returns early, so a no-op causes no rebuild and no notification.
void NuclideFilter::SetElementSet(const ElementMask& v) {
  if (v == FElementSet) return;
  FElementSet = v;
  RebuildMixSet();
  Changed();
}

// The flag decides whether the user set narrows the mix set, which is why the mix set is rebuilt.
void NuclideFilter::SetUseElementFilter(bool v) {
  if (v == FUseElementFilter) return;
  FUseElementFilter = v;
  RebuildMixSet();
  Changed();
}

// The flag decides whether the elements of the base list narrow the mix set.
void NuclideFilter::SetUseRNXFilter(bool v) {
  if (v == FUseRNXFilter) return;
  FUseRNXFilter = v;
  RebuildMixSet();
  Changed();
}

// Unlike the other flags, UseStable takes no part in RebuildMixSet or RebuildFinalLists.
void NuclideFilter::SetUseStable(bool v) { SetAndNotify(FUseStable, v, true, this); }

// Does what SetRNXList does for the current names, but with FOwner cleared and no call to Changed,
// so neither the owner nor OnChange hears of it.
void NuclideFilter::UpdateFilter() {
  ResolveBaseList();
  RebuildMixSet();
  FilterOwner* owner = FOwner;
  FOwner = nullptr;
  RebuildFinalLists();
  FOwner = owner;
}

// Starts from the index's elements, or _H.._Fm when the index is empty, and intersects each
// narrowing in use. Example: the index holds {H, C, O}, the user set {C, O, Fe} is in use, and the
// base list holds only carbon names and is in use; the mix set is {C}.
void NuclideFilter::RebuildMixSet() {
  FMixSet = NuclideIndex::HasItems() ? NuclideIndex::GetElementsInIndex() : ElementMask::Range(_H, _Fm);
  if (FUseElementFilter) FMixSet &= FElementSet;
  if (FUseRNXFilter) FMixSet &= FElementByRNXFilterSet;
}

// When the advanced filter is off or Ignored(), the final nuclides are the base entries that
// resolved and whose element is in the mix set. Otherwise they are the base names that the
// advanced list also holds, and the final element set is the mix set narrowed to the advanced
// list's elements.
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
  // The owner is told last, once both final results are consistent. A null owner, as during
  // construction or in a scratch copy, hears nothing.
  if (FOwner) FOwner->RNXFilterListsChanged(this);
}

// Names that RNXElementByName does not know are skipped. If none is known, the method returns true
// with nothing changed. Otherwise it applies the set and then turns the element filter on, and
// each step notifies if it changes something.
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

// A file with no lines left after blank removal is a success with no change. The names are stored
// as read; SetRNXList resolves them.
bool NuclideFilter::LoadRNXListFile(const QString& path, QString& error) {
  QStringList lines;
  if (!ReadListFile(path, lines, error)) return false;
  if (lines.isEmpty()) return true;
  SetRNXList(lines);
  SetUseRNXFilter(true);
  return true;
}

// FilterLanguage() indexes the three titles directly, so it must be below three. Without an owner
// the l_English entry is used.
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

// ---------------------------------------------------------------- stored form

namespace {

// A name's position is its bit in the stored decay sets, so the order must match the decay filter
// categories.
const char* const DecayNames[NuclideIndex::DecayFilterCount] = {
    "dfxAlpha", "dfxBetaMinus", "dfxBetaPlus", "dfxIT", "dfxSF",
    "dfxAlphaOnly", "dfxBetaMinusOnly", "dfxBetaPlusOnly", "dfxITOnly", "dfxSFOnly"};
// A name's position is its bit in the stored spectrum options.
const char* const OptionNames[SpectrumOptionCount] = {
    "soTotal", "soAlphaTotal", "soBetaTotal", "soGammaTotal", "soSFTotal", "soAlphaFrac", "soBetaFrac", "soGammaFrac",
    "soSFFrac", "soAlphaEnergy", "soBetaEnergy", "soGammaEnergy", "soAlphaYield", "soBetaYield", "soGammaYield"};
// The position of each name is the DurationUnit value that is saved and cast back on load.
const char* const TimeUnitNames[XJTimeUnitCount] = {"tuYear", "tuDay", "tuHour", "tuMin", "tuSec", "tuMSec", "tuMkSec"};
// Indexed by the SaveFilterType value: svNever, svOnlyIfUse, svAlways.
const char* const SaveNames[3] = {"svNever", "svOnlyIfUse", "svAlways"};

QString Bool(bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); }

// Joins the names of the set bits, lowest first, with commas; bits at or above count are dropped.
// Example: bits 5 with CountNames gives "0,2".
QString BitNames(unsigned bits, const char* const* names, int count) {
  QStringList l;
  for (int i = 0; i < count; ++i)
    if (bits & (1u << i)) l << QLatin1String(names[i]);
  return l.join(',');
}

// Carries the offending key; LoadFromText turns it into the error message.
struct Malformed {
  QString key;
};

// Typed reads of the parsed key map. An absent key yields the caller's default, and a present but
// unparsable value throws Malformed, so one bad value aborts the whole load.
class Values {
 public:
  explicit Values(QMap<QString, QString> map) : FMap(std::move(map)) {}
  bool Has(const QString& k) const { return FMap.contains(k); }
  // Only "1" and "0" are accepted; "true" or "yes" throws.
  bool Bool(const QString& k, bool def) const {
    if (!Has(k)) return def;
    const QString v = FMap[k];
    if (v == "1") return true;
    if (v == "0") return false;
    throw Malformed{k};
  }
  int Int(const QString& k, int def) const {
    if (!Has(k)) return def;
    bool ok;
    const int v = FMap[k].toInt(&ok);
    if (!ok) throw Malformed{k};
    return v;
  }
  // from_chars does not depend on the locale and must consume the whole text: "2.5" reads, while
  // "2,5" or an empty value throws.
  float Float(const QString& k, float def) const {
    if (!Has(k)) return def;
    const QByteArray b = FMap[k].toLatin1();
    float v;
    auto r = std::from_chars(b.constData(), b.constData() + b.size(), v);
    if (b.isEmpty() || r.ec != std::errc() || r.ptr != b.constData() + b.size()) throw Malformed{k};
    return v;
  }
  // Returns the index of the name that matches exactly, so a difference in case throws.
  int Name(const QString& k, const char* const* names, int count, int def) const {
    if (!Has(k)) return def;
    for (int i = 0; i < count; ++i)
      if (FMap[k] == QLatin1String(names[i])) return i;
    throw Malformed{k};
  }
  // Each comma part is trimmed and must match a name. Empty parts are skipped, so an empty value
  // gives no bits. Example: "dfxIT, dfxSF" gives bits 3 and 4.
  unsigned Bits(const QString& k, const char* const* names, int count, unsigned def) const {
    if (!Has(k)) return def;
    unsigned bits = 0;
    for (const QString& part : FMap[k].split(',', Qt::SkipEmptyParts)) {
      int at = -1;
      for (int i = 0; i < count; ++i)
        if (part.trimmed() == QLatin1String(names[i])) at = i;
      if (at < 0) throw Malformed{k};
      bits |= 1u << at;
    }
    return bits;
  }
  // An absent key gives an empty string, so callers check Has first.
  QString Text(const QString& k) const { return FMap.value(k); }

 private:
  QMap<QString, QString> FMap;
};

// Bit i of a count set is stored under the name "i".
const char* const CountNames[5] = {"0", "1", "2", "3", "4"};

}  // namespace

// Writes four 32-bit words, with element index w*32+b in bit b and only indices below 100
// included. Each word is printed as a signed 32-bit integer, so bit 31 shows as a negative number.
// Example: indices 1 and 33 give "2,2,0,0".
QString NuclideFilter::ElementSetToText(const ElementMask& set) {
  QStringList parts;
  for (int w = 0; w < 4; ++w) {
    uint32_t bits = 0;
    for (int b = 0; b < 32; ++b) {
      const int el = w * 32 + b;
      if (el < 100 && set.Contains(el)) bits |= 1u << b;
    }
    parts << QString::number(static_cast<int32_t>(bits));
  }
  return parts.join(',');
}

// Needs exactly four comma parts, each a decimal integer; negatives are accepted, as
// ElementSetToText writes them. Indices of 100 and above are ignored. set is written only on
// success.
bool NuclideFilter::ElementSetFromText(const QString& text, ElementMask& set) {
  const QStringList parts = text.split(',');
  if (parts.size() != 4) return false;
  ElementMask s;
  for (int w = 0; w < 4; ++w) {
    bool ok;
    const int v = parts[w].trimmed().toInt(&ok);
    if (!ok) return false;
    for (int b = 0; b < 32; ++b) {
      const int el = w * 32 + b;
      if (el < 100 && (static_cast<uint32_t>(v) & (1u << b))) s.Include(el);
    }
  }
  set = s;
  return true;
}

// Writes one Name=Value line per setting and ends with a newline. The element set and the base
// list are added only when their save option is svAlways, or svOnlyIfUse with the matching filter
// in use.
QString NuclideFilter::SaveToText() const {
  QStringList l;
  auto put = [&l](const QString& k, const QString& v) { l << k + '=' + v; };
  put("SaveElementSet", SaveNames[SaveElementSet]);
  put("SaveRNXList", SaveNames[SaveRNXList]);
  put("UseElementFilter", Bool(FUseElementFilter));
  put("UseRNXFilter", Bool(FUseRNXFilter));
  put("UseStable", Bool(FUseStable));
  const AdvancedFilter& a = *FAdvanced;
  put("Advanced.Enabled", Bool(a.Enabled()));
  put("Advanced.FormLastPage", QString::number(a.FFormLastPage));
  put("Advanced.FormIsMoreWidth", Bool(a.FFormIsMoreWidth));
  put("Advanced.AMass.MinEnabled", Bool(a.AMass().MinEnabled()));
  put("Advanced.AMass.MaxEnabled", Bool(a.AMass().MaxEnabled()));
  put("Advanced.AMass.MinValue", QString::number(a.AMass().MinValue()));
  put("Advanced.AMass.MaxValue", QString::number(a.AMass().MaxValue()));
  put("Advanced.Ancestors.Enabled", Bool(a.Ancestors().Enabled()));
  put("Advanced.Ancestors.CountSet", BitNames(a.Ancestors().CountSet(), CountNames, 5));
  put("Advanced.Daughters.Enabled", Bool(a.Daughters().Enabled()));
  put("Advanced.Daughters.CountSet", BitNames(a.Daughters().CountSet(), CountNames, 5));
  put("Advanced.Decay.Enabled", Bool(a.Decay().Enabled()));
  // Any operation other than foAnd is written as foOr.
  put("Advanced.Decay.Operation", a.Decay().Operation() == foAnd ? "foAnd" : "foOr");
  put("Advanced.Decay.AndSet", BitNames(a.Decay().AndSet(), DecayNames, NuclideIndex::DecayFilterCount));
  put("Advanced.Decay.OrSet", BitNames(a.Decay().OrSet(), DecayNames, NuclideIndex::DecayFilterCount));
  const HalfLifeFilter& h = a.HalfLifeTime();
  put("Advanced.HalfLifeTime.MinEnabled", Bool(h.MinEnabled()));
  put("Advanced.HalfLifeTime.MaxEnabled", Bool(h.MaxEnabled()));
  put("Advanced.HalfLifeTime.MinUnits", TimeUnitNames[h.MinUnits()]);
  put("Advanced.HalfLifeTime.MinValue", FloatText(h.MinValue()));
  put("Advanced.HalfLifeTime.MaxUnits", TimeUnitNames[h.MaxUnits()]);
  put("Advanced.HalfLifeTime.MaxValue", FloatText(h.MaxValue()));
  const SpectrumFilter& s = a.Spectrum();
  put("Advanced.Spectrum.Enabled", Bool(s.Enabled()));
  put("Advanced.Spectrum.Options", BitNames(s.Options(), OptionNames, SpectrumOptionCount));
  for (int o = 0; o < SpectrumOptionCount; ++o) {
    // Maxima first: reading them back in this order gives the same pair.
    put(QStringLiteral("Advanced.Spectrum.") + SpectrumBoundNames[o][1], FloatText(s.Max(SpectrumOption(o))));
    put(QStringLiteral("Advanced.Spectrum.") + SpectrumBoundNames[o][0], FloatText(s.Min(SpectrumOption(o))));
  }
  if (SaveElementSet == svAlways || (SaveElementSet == svOnlyIfUse && FUseElementFilter))
    put("ElementSet", ElementSetToText(FElementSet));
  // LoadFromText reads these names back with split(','), skipping empty parts.
  if (SaveRNXList == svAlways || (SaveRNXList == svOnlyIfUse && FUseRNXFilter)) put("RNXList", FRNXList.Texts().join(','));
  return l.join('\n') + '\n';
}

// Parses all lines first and then applies them to a scratch copy, so an error in either phase
// leaves this filter as it was.
bool NuclideFilter::LoadFromText(const QString& text, QString& error) {
  QMap<QString, QString> map;
  QStringList order;
  const QStringList lines = SplitLines(text);
  for (int i = 0; i < lines.size(); ++i) {
    const QString line = lines[i].trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const int eq = line.indexOf('=');
    // eq <= 0 rejects both a missing '=' and an empty name. The reported line number counts from
    // 1, including blank and comment lines.
    if (eq <= 0) {
      error = QStringLiteral("line %1: expected Name=Value").arg(i + 1);
      return false;
    }
    // A repeated key keeps its last value.
    map[line.left(eq).trimmed()] = line.mid(eq + 1).trimmed();
  }
  // Everything is read into a new filter first: a malformed value changes nothing.
  // Keys that are absent keep the filter's current value.
  NuclideFilter f(nullptr);
  // f starts as a copy of this filter, so absent keys keep their current values. With no owner,
  // f's rebuilds report to no one.
  f.Assign(*this);
  try {
    const Values v(map);
    f.SaveElementSet = SaveFilterType(v.Name("SaveElementSet", SaveNames, 3, f.SaveElementSet));
    f.SaveRNXList = SaveFilterType(v.Name("SaveRNXList", SaveNames, 3, f.SaveRNXList));
    // The use flags are set before ElementSet and RNXList, and RNXList is applied only when the
    // loaded UseRNXFilter is true.
    f.SetUseElementFilter(v.Bool("UseElementFilter", f.UseElementFilter()));
    f.SetUseRNXFilter(v.Bool("UseRNXFilter", f.UseRNXFilter()));
    f.SetUseStable(v.Bool("UseStable", f.UseStable()));
    if (v.Has("ElementSet")) {
      ElementMask set;
      if (!ElementSetFromText(v.Text("ElementSet"), set)) throw Malformed{"ElementSet"};
      f.SetElementSet(set);
    }
    if (v.Has("RNXList") && f.UseRNXFilter()) f.SetRNXList(v.Text("RNXList").split(',', Qt::SkipEmptyParts));
    AdvancedFilter& a = f.Advanced();
    a.FFormLastPage = v.Int("Advanced.FormLastPage", a.FFormLastPage);
    a.FFormIsMoreWidth = v.Bool("Advanced.FormIsMoreWidth", a.FFormIsMoreWidth);
    // Values come before the enable flags: MassNumberFilter setters notify only while their bound
    // is enabled, so the values change quietly and enabling then rebuilds once.
    a.AMass().SetMinValue(v.Int("Advanced.AMass.MinValue", a.AMass().MinValue()));
    a.AMass().SetMaxValue(v.Int("Advanced.AMass.MaxValue", a.AMass().MaxValue()));
    a.AMass().SetMinEnabled(v.Bool("Advanced.AMass.MinEnabled", a.AMass().MinEnabled()));
    a.AMass().SetMaxEnabled(v.Bool("Advanced.AMass.MaxEnabled", a.AMass().MaxEnabled()));
    // Each count set is loaded before its criterion's enable flag, in the same order as the mass
    // bounds.
    a.Ancestors().SetCountSet(v.Bits("Advanced.Ancestors.CountSet", CountNames, 5, a.Ancestors().CountSet()));
    a.Ancestors().SetEnabled(v.Bool("Advanced.Ancestors.Enabled", a.Ancestors().Enabled()));
    a.Daughters().SetCountSet(v.Bits("Advanced.Daughters.CountSet", CountNames, 5, a.Daughters().CountSet()));
    a.Daughters().SetEnabled(v.Bool("Advanced.Daughters.Enabled", a.Daughters().Enabled()));
    static const char* const ops[2] = {"foOr", "foAnd"};
    // The name's index in ops becomes the FilterOperation value.
    a.Decay().SetOperation(FilterOperation(v.Name("Advanced.Decay.Operation", ops, 2, a.Decay().Operation())));
    a.Decay().SetAndSet(v.Bits("Advanced.Decay.AndSet", DecayNames, NuclideIndex::DecayFilterCount, a.Decay().AndSet()));
    a.Decay().SetOrSet(v.Bits("Advanced.Decay.OrSet", DecayNames, NuclideIndex::DecayFilterCount, a.Decay().OrSet()));
    a.Decay().SetEnabled(v.Bool("Advanced.Decay.Enabled", a.Decay().Enabled()));
    HalfLifeFilter& h = a.HalfLifeTime();
    // Units come before the value for each bound. SetMinUnits converts the current value to keep
    // the same half-life, and SetMinValue then stores the saved number in the new units. The other
    // order would rescale the saved number.
    h.SetMinUnits(DurationUnit(v.Name("Advanced.HalfLifeTime.MinUnits", TimeUnitNames, XJTimeUnitCount, h.MinUnits())));
    h.SetMinValue(v.Float("Advanced.HalfLifeTime.MinValue", h.MinValue()));
    h.SetMaxUnits(DurationUnit(v.Name("Advanced.HalfLifeTime.MaxUnits", TimeUnitNames, XJTimeUnitCount, h.MaxUnits())));
    h.SetMaxValue(v.Float("Advanced.HalfLifeTime.MaxValue", h.MaxValue()));
    h.SetMinEnabled(v.Bool("Advanced.HalfLifeTime.MinEnabled", h.MinEnabled()));
    h.SetMaxEnabled(v.Bool("Advanced.HalfLifeTime.MaxEnabled", h.MaxEnabled()));
    SpectrumFilter& s = a.Spectrum();
    for (int o = 0; o < SpectrumOptionCount; ++o) {
      const auto opt = SpectrumOption(o);
      s.SetMax(opt, v.Float(QStringLiteral("Advanced.Spectrum.") + SpectrumBoundNames[o][1], s.Max(opt)));
      s.SetMin(opt, v.Float(QStringLiteral("Advanced.Spectrum.") + SpectrumBoundNames[o][0], s.Min(opt)));
    }
    // The options and the enable flag follow the bounds, as they do for the other criteria.
    s.SetOptions(static_cast<SpectrumOptions>(v.Bits("Advanced.Spectrum.Options", OptionNames, SpectrumOptionCount, s.Options())));
    s.SetEnabled(v.Bool("Advanced.Spectrum.Enabled", s.Enabled()));
    // Applied last, after all its criteria are in place.
    a.SetEnabled(v.Bool("Advanced.Enabled", a.Enabled()));
  } catch (const Malformed& m) {
    error = QStringLiteral("malformed value of %1").arg(m.key);
    return false;
  }
  // Reached only when every value parsed; this filter then takes all of f's settings in one
  // Assign.
  Assign(f);
  return true;
}

}  // namespace kdv

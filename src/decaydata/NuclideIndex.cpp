/*
 * Keeps one process-wide index of decay records in static state, loaded from the built-in resource
 * or an index file into Items. Each element's records form one run, recorded in ElementRanges.
 * After a load, each record gets back-links to its parents, and BuildLists fills the decay-mode,
 * daughter-count and ancestor-count lists and masks and the half-life extremes. Registered
 * controls are told before the old records are freed and again once the new ones are ready.
 */
#include "decaydata/NuclideIndex.h"

#include <QBuffer>
#include "settings/WholeFile.h"
#include "settings/PlainText.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

// ---------------------------------------------------------------- NuclideIndex

namespace kdv {

std::vector<std::unique_ptr<Nuclide>> NuclideIndex::Items;
std::vector<IndexControlItem> NuclideIndex::ControlItems;
NuclideIndex::ElementRange NuclideIndex::ElementRanges[RNXElementCount];
ElementMask NuclideIndex::ElementsInIndex;
NuclideList NuclideIndex::DecayFilterLists[DecayFilterCount];
ElementMask NuclideIndex::DecayFilterSets[DecayFilterCount];
NuclideList NuclideIndex::DaughtersFilterLists[CountListsSize];
ElementMask NuclideIndex::DaughtersFilterSets[CountListsSize];
NuclideList NuclideIndex::AncestorsFilterLists[CountListsSize];
ElementMask NuclideIndex::AncestorsFilterSets[CountListsSize];
HalfLifeRecord NuclideIndex::ShortestHalfLife;
HalfLifeRecord NuclideIndex::LongestHalfLife;
bool NuclideIndex::FromResource = false;
QString NuclideIndex::RNXDirectory;
LanguageId NuclideIndex::RNXLanguage = l_English;

QString NuclideIndex::ResourcePath(const QString& name) { return QStringLiteral(":/rnx/") + name; }

// The sentinels lose to any real record: the shortest keeps the largest Lr seen and the longest
// the smallest, so any Lr above 1e-38 or below 1e38 replaces them.
void NuclideIndex::ResetExtremes() {
  ShortestHalfLife = HalfLifeRecord{};
  LongestHalfLife = HalfLifeRecord{};
  ShortestHalfLife.Lr = 1e-38f;
  LongestHalfLife.Lr = 1e38f;
}

// ShutDown runs first, so a missing or failed load leaves an empty index with no registered
// controls; only a resource load sets FromResource, and only a file load sets RNXDirectory.
void NuclideIndex::StartUp() {
  ShutDown();
  RNXLanguage = l_English;
  QFile res(ResourcePath(QStringLiteral("Index")));
  if (res.exists() && res.open(QIODevice::ReadOnly)) {
    LoadFromStream(res);
    FromResource = true;
    return;
  }
  const QString file = QStringLiteral("Index.rnx");
  if (QFileInfo::exists(file)) {
    try {
      LoadFromFile(file);
    } catch (const std::exception&) {
      // An unreadable index file leaves the index empty, as a missing one does.
    }
  }
}

void NuclideIndex::ShutDown() {
  Items.clear();
  ControlItems.clear();
  for (auto& r : ElementRanges) r = {};
  ElementsInIndex.Clear();
  for (auto& l : DecayFilterLists) l.Clear();
  for (auto& s : DecayFilterSets) s.Clear();
  for (int i = 0; i < CountListsSize; ++i) {
    DaughtersFilterLists[i].Clear();
    DaughtersFilterSets[i].Clear();
    AncestorsFilterLists[i].Clear();
    AncestorsFilterSets[i].Clear();
  }
  ResetExtremes();
  FSpectraData.clear();
  FromResource = false;
  RNXDirectory.clear();
}

// A read failure throws before LoadFromBuffer, so the index is untouched; RNXDirectory is set only
// once the records are loaded.
void NuclideIndex::LoadFromFile(const QString& aFile) {
  const WholeFile file = ReadWholeFile(aFile, MaxDecayDataFileSize);
  if (!file.ok()) throw std::runtime_error(file.error.toStdString());
  LoadFromBuffer(file.bytes.constData(), file.bytes.size());
  RNXDirectory = QFileInfo(aFile).absolutePath();
}

bool NuclideIndex::LoadFromStream(QIODevice& AStream) {
  const QByteArray bytes = AStream.readAll();
  return LoadFromBuffer(bytes.constData(), bytes.size());
}

// The pointer to member picks which handler runs, so one routine serves both notices; controls
// already destroyed are pruned first.
void NuclideIndex::NotifyControls(NuclideUpdateEvent IndexControlItem::*event) {
  ControlItems.erase(std::remove_if(ControlItems.begin(), ControlItems.end(),
                                    [](const IndexControlItem& c) { return c.FRNXControl.isNull(); }),
                     ControlItems.end());
  // A handler may register or unregister controls: call from a copy.
  const std::vector<IndexControlItem> items = ControlItems;
  // Both checks are repeated on the copy, since an earlier handler may destroy a later control,
  // and a control may have registered an empty handler.
  for (const auto& c : items)
    if (c.FRNXControl && c.*event) (c.*event)();
}

bool NuclideIndex::LoadFromBuffer(const char* data, qint64 size) {
  // Sent before Items.clear() below, while the records that controls and lists point to still
  // exist.
  NotifyControls(&IndexControlItem::FRNXUpdateEvent);
  for (auto& r : ElementRanges) r = {};
  Items.clear();
  // A reload describes the new data only.
  FSpectraData.clear();
  ElementsInIndex.Clear();
  ResetExtremes();

  IndexReader reader(data, size);
  // Records must come grouped by element: a range opens when the element changes and closes the
  // previous one. Co-57, Co-60, Cs-137 give Co First 0 Count 2, and Cs First 2, whose Count
  // becomes 3-2=1 at the end.
  int current = _NoRNXElement;
  for (;;) {
    std::unique_ptr<Nuclide> r(Nuclide::CreateFromStream(reader));
    if (!r) {
      if (current != _NoRNXElement) ElementRanges[current].Count = ItemCount() - ElementRanges[current].First;
      break;
    }
    r->Index = ItemCount();
    const ChemicalElement el = r->Element;
    Items.push_back(std::move(r));
    if (el != current) {
      if (current != _NoRNXElement) ElementRanges[current].Count = (ItemCount() - 1) - ElementRanges[current].First;
      current = el;
      ElementRanges[current].First = ItemCount() - 1;
    }
    ElementsInIndex.Include(el);
  }

  // Reverse links: each daughter at a valid position gets its parent's index appended;
  // out-of-range positions are skipped.
  const int count = ItemCount();
  for (int i = 0; i < count; ++i)
    for (const DaughterRecord& d : Items[i]->FDaughterArray)
      if (d.DaughterPos >= 0 && d.DaughterPos < count) Items[d.DaughterPos]->FAncestorsIndex.push_back(i);

  BuildLists();
  NotifyControls(&IndexControlItem::FRNXUpdatingEvent);
  return true;
}

void NuclideIndex::BuildLists() {
  for (int i = 0; i < DecayFilterCount; ++i) {
    DecayFilterLists[i].Clear();
    // Sorted makes Add keep names in CompareText order and drop a second equal name.
    DecayFilterLists[i].Sorted = true;
    DecayFilterSets[i].Clear();
  }
  for (int i = 0; i < CountListsSize; ++i) {
    for (NuclideList* l : {&DaughtersFilterLists[i], &AncestorsFilterLists[i]}) {
      l->Clear();
      l->Sorted = true;
    }
    DaughtersFilterSets[i].Clear();
    AncestorsFilterSets[i].Clear();
  }
  for (const auto& owned : Items) {
    Nuclide* r = owned.get();
    const QString name = r->RNXname();
    const int d = r->DaughtersCount;
    if (d < CountListsSize) {
      DaughtersFilterLists[d].Add(name, r);
      DaughtersFilterSets[d].Include(r->Element);
    }
    // More ancestors than the lists cover cannot occur in sound data; such a
    // record is left out of the ancestor lists.
    const size_t a = r->FAncestorsIndex.size();
    if (a < static_cast<size_t>(CountListsSize)) {
      AncestorsFilterLists[a].Add(name, r);
      AncestorsFilterSets[a].Include(r->Element);
    }
    if (r->Lr > ShortestHalfLife.Lr) ShortestHalfLife = {r->HalfLife, r->TimeUnit, r->Lr};
    if (r->Lr < LongestHalfLife.Lr) LongestHalfLife = {r->HalfLife, r->TimeUnit, r->Lr};
    // Positions 0 to 4 match dfxAlpha to dfxSF; beta plus and EC both count as dfxBetaPlus.
    const bool met[5] = {r->HasRType(rtx_Alpha), r->HasRType(rtx_BetaMinus),
                         r->HasRType(rtx_BetaPlus) || r->HasRType(rtx_EC), r->HasRType(rtx_IT),
                         r->HasRType(rtx_SF)};
    int n = 0, last = 0;
    for (int c = 0; c < 5; ++c) {
      if (!met[c]) continue;
      DecayFilterLists[c].Add(name, r);
      DecayFilterSets[c].Include(r->Element);
      ++n;
      last = c;
    }
    // A single mode also goes to the Only list five places on. Just beta minus gives last 1 and
    // list 6, dfxBetaMinusOnly; alpha with SF gives no Only list.
    if (n == 1) {
      DecayFilterLists[last + 5].Add(name, r);
      DecayFilterSets[last + 5].Include(r->Element);
    }
  }
}

// A null control or one already registered is ignored, so the first registration's handlers stay
// in force.
void NuclideIndex::AddRNXControl(QObject* ARNXControl, NuclideUpdateEvent ARNXUpdatingEvent,
                              NuclideUpdateEvent ARNXUpdateEvent) {
  if (!ARNXControl || IsRNXControlRegistered(ARNXControl)) return;
  ControlItems.emplace_back(ARNXControl, std::move(ARNXUpdatingEvent), std::move(ARNXUpdateEvent));
}

void NuclideIndex::RemoveRNXControl(const QObject* ARNXControl) {
  auto it = std::find_if(ControlItems.begin(), ControlItems.end(),
                         [&](const IndexControlItem& c) { return c.FRNXControl == ARNXControl; });
  if (it != ControlItems.end()) ControlItems.erase(it);
}

bool NuclideIndex::IsRNXControlRegistered(const QObject* ARNXControl) {
  return std::any_of(ControlItems.begin(), ControlItems.end(),
                     [&](const IndexControlItem& c) { return c.FRNXControl == ARNXControl; });
}

ChemicalElement NuclideIndex::RNXElementByName(const QString& AElementName) { return ElementBySymbol(AElementName); }

NuclideKey NuclideIndex::GetRNXRecByString(const QString& ARNXname) { return NuclideKey::FromName(ARNXname); }

// Scans only the element's range and matches the mass text exactly after lowercasing the argument,
// so "99M" and "99m" look up the same text. It returns -1 for _NoRNXElement or beyond, or when
// nothing matches.
int NuclideIndex::FindRNXindex(ChemicalElement AElement, const QString& AAMass) {
  if (AElement >= _NoRNXElement) return -1;
  const QString mass = AAMass.toLower();
  const ElementRange& r = ElementRanges[AElement];
  for (int i = r.First; i < r.First + r.Count && i < ItemCount(); ++i)
    if (Items[i]->AMass == mass) return i;
  return -1;
}

Nuclide* NuclideIndex::FindRNX(ChemicalElement AElement, const QString& AAMass) {
  const int i = FindRNXindex(AElement, AAMass);
  return i < 0 ? nullptr : Items[i].get();
}

Nuclide* NuclideIndex::FindRNX(const QString& ARNXname) {
  const NuclideKey rec = GetRNXRecByString(ARNXname);
  if (rec.El == _NoRNXElement) return nullptr;
  return FindRNX(rec.El, rec.AMass);
}

Nuclide* NuclideIndex::GetItem(int Ind) {
  if (Ind < 0 || Ind >= ItemCount()) throw std::out_of_range("List index out of bounds (" + std::to_string(Ind) + ")");
  return Items[Ind].get();
}

// Ind 1 gives the range's first position and any other value gives its count; an element with no
// records has both 0.
int NuclideIndex::GetRNXElementIndex(ChemicalElement El, int Ind) {
  if (El >= RNXElementCount) return 0;
  return Ind == 1 ? ElementRanges[El].First : ElementRanges[El].Count;
}

// Each name takes its record's own spelling and is linked to the record. Unknown names are
// deleted, and i advances only on a kept name, because Delete shifts the next one into i. An empty
// index leaves the list as it was.
void NuclideIndex::AssociateObjects(NuclideList& AStrings) {
  if (!HasItems()) return;
  int i = 0;
  while (i < AStrings.Count()) {
    Nuclide* r = FindRNX(AStrings.Strings(i));
    if (r) {
      AStrings.SetString(i, r->RNXname());
      AStrings.SetObject(i, r);
      ++i;
    } else {
      AStrings.Delete(i);
    }
  }
}

namespace {
int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }
// Name text decides, except between different names of one element, which go by mass number and
// then mass text. So Co-9 sorts before Co-60 though its text sorts after.
int CompareNamesThenMass(const QString& na, const QString& nb, const NuclideId& a, const NuclideId& b) {
  const int c = CompareText(na, nb);
  if (c == 0 || a.Element != b.Element) return c;
  if (a.AMassInt != b.AMassInt) return a.AMassInt < b.AMassInt ? -1 : 1;
  return CompareText(a.AMass, b.AMass);
}
}  // namespace

int NuclideIndex::CompareRNXByName(const NuclideId& a, const NuclideId& b) {
  return CompareNamesThenMass(a.RNXname(), b.RNXname(), a, b);
}

int NuclideIndex::CompareRNXByElementName(const NuclideId& a, const NuclideId& b, LanguageId lang) {
  return CompareNamesThenMass(ElementName(a.Element, lang) + QLatin1Char('-') + a.AMass,
                              ElementName(b.Element, lang) + QLatin1Char('-') + b.AMass, a, b);
}

// The mass text only breaks ties within one mass number, such as 99 and 99m.
int NuclideIndex::CompareRNXPeriodic(const NuclideId& a, const NuclideId& b) {
  if (a.Element != b.Element) return a.Element < b.Element ? -1 : 1;
  if (a.AMassInt != b.AMassInt) return a.AMassInt < b.AMassInt ? -1 : 1;
  return Sign(CompareText(a.AMass, b.AMass));
}

int NuclideIndex::CompareRNXByMass(const NuclideId& a, const NuclideId& b) {
  if (a.AMassInt != b.AMassInt) return a.AMassInt < b.AMassInt ? -1 : 1;
  if (a.Element != b.Element) return a.Element < b.Element ? -1 : 1;
  return Sign(CompareText(a.AMass, b.AMass));
}

int NuclideIndex::CompareRNXMassWithNode(const NuclideId& a, const Nuclide& b) {
  if (a.AMassInt != b.AMassInt) return a.AMassInt < b.AMassInt ? -1 : 1;
  return Sign(CompareText(a.AMass, b.AMass));
}

// Bounds are inclusive and compare takes positions, so the pivot is followed by its position p
// rather than copied out.
void NuclideIndex::SortRNXStrings(NuclideList& list, int first, int last, const NuclideListCompare& compare) {
  // Hoare partition around the middle item, exchanging through the list.
  while (first < last) {
    int i = first, j = last;
    int p = (first + last) / 2;
    do {
      while (compare(list, i, p) < 0) ++i;
      while (compare(list, j, p) > 0) --j;
      if (i <= j) {
        if (i != j) list.Exchange(i, j);
        // When an exchange moves the pivot, p follows it; otherwise later compares would use
        // whatever item took its place.
        if (p == i) p = j;
        else if (p == j) p = i;
        ++i;
        --j;
      }
    } while (i <= j);
    if (first < j) SortRNXStrings(list, first, j, compare);
    first = i;
  }
}

// The stack holds each node with the position of its next daughter; each descendant is added
// before its own daughters are walked.
void NuclideIndex::GetDaughtersList(const Nuclide& ARNX, NuclideList& ADaughtersList) {
  ADaughtersList.Clear();
  // Explicit stack instead of recursion: depth first, each name once.
  std::vector<std::pair<const Nuclide*, int>> stack{{&ARNX, 0}};
  while (!stack.empty()) {
    auto& [node, next] = stack.back();
    if (next >= node->DaughtersCount || next >= static_cast<int>(node->FDaughterArray.size())) {
      stack.pop_back();
      continue;
    }
    // next is advanced before push_back below, because push_back may move the stack's elements and
    // leave node and next referring to stale storage.
    const DaughterRecord& d = node->FDaughterArray[next++];
    if (d.DaughterPos < 0 || d.DaughterPos >= ItemCount()) continue;
    // A name already listed is neither added nor walked again, which also ends any loop in the
    // chain data.
    if (ADaughtersList.IndexOf(d.RNXname) >= 0) continue;
    Nuclide* rec = GetItem(d.DaughterPos);
    ADaughtersList.Add(d.RNXname, rec);
    stack.push_back({rec, 0});
  }
}

}  // namespace kdv

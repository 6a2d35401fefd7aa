/*
 * Keeps three linked views of the nuclide index: an element list, the mass list of the current
 * element, and a full nuclide list, all narrowed by the filter's final element set and nuclide
 * list. A filter change reaches Refresh through OnChange; Refresh rebuilds the lists, repairs the
 * current element and mass, records history and raises events. Picks in any of the three boxes go
 * through ElementChosen, AMassChosen or RNXChosen, which push the previous choice onto the undo
 * deque, rebuild the lists that depend on it and bump revision counters that tell views what to
 * reload. While FUpdateCount is above zero or FLoading is set, setters only store values and
 * Refresh rebuilds nothing. Undo and redo move entries between two deques through Travel.
 */
#include "nuclidepick/NuclideSelector.h"
#include "settings/PlainText.h"

#include <algorithm>

namespace kdv {

// Hints shown by UndoHint and RedoHint when FStandartUndoRedoHint is set; otherwise the hint is
// the newest entry's name.
const char* const UndoHintText = "History: Undo the radionuclide choice";
const char* const RedoHintText = "History: Redo the radionuclide choice";

// ---------------------------------------------------------------- context menu

namespace {
// Put before the sort entries after the first, so that they read as continuations of the "Sort
// by:" entry.
const QString SortIndent = QStringLiteral("              ");

// One menu entry's captions in three languages; the "-" rows are never read, because
// PanelMenuCaption returns an empty string for separators first.
struct MenuCaption {
  const char* En;
  const char* Ru;
  const char* Uk;
  bool Dialog;  // "..." follows
};
// Indexed by menu entry, so the order must match the entry numbering that
// PanelMenuEntryIsSeparator and PanelMenuEntryVisible use; the "-" rows sit where the separator
// entries fall.
const MenuCaption MenuCaptions[PanelMenuEntryCount] = {
    {"&Independent choice of element and atomic mass", "&Независимый выбор элемента и атомной массы",
     "&Незалежний вибiр елемента та атомної маси", false},
    {"&Radionuclides list", "Список &радионуклидов", "Список &радiонуклiдiв", false},
    {"-", "-", "-", false},
    {"Sort by: element &symbol", "Сортировка по: &обозначениям элементов", "Сортування за: &позначеннями елементiв",
     false},
    {"element &name", "названиям &элементов", "назвами &елементiв", false},
    {"periodic &table", "периодической &таблице", "перiодичною &таблицею", false},
    {"atomic &mass", "атомной &массе", "атомною &масою", false},
    {"-", "-", "-", false},
    {"Filter", "Фильтр", "Фiльтр", true},
    {"Element filter", "Фильтр элементов", "Фiльтр елементiв", true},
    {"Radionuclide filter", "Фильтр радионуклидов", "Фiльтр радiонуклiдiв", true},
    {"Advanced filter", "Расширенный фильтр", "Розширений фiльтр", true},
    {"-", "-", "-", false},
    {"Load element list from file", "Загрузить список элементов из файла", "Завантажити список елементiв з файла",
     true},
    {"Load radionuclide list from file", "Загрузить список радионуклидов из файла",
     "Завантажити список радiонуклiдiв з файла", true},
};
}  // namespace

bool PanelMenuEntryIsSeparator(int entry) { return entry == pmeSep2 || entry == pmeSep7 || entry == pmeSep12; }

QString PanelMenuCaption(int entry, LanguageId lang) {
  // Entries out of range and separators get an empty caption; any language other than Russian or
  // Ukrainian falls back to English.
  if (entry < 0 || entry >= PanelMenuEntryCount || PanelMenuEntryIsSeparator(entry)) return QString();
  const MenuCaption& c = MenuCaptions[entry];
  QString s = QString::fromUtf8(lang == l_Russian ? c.Ru : lang == l_Ukrainian ? c.Uk : c.En);
  // For example, pmeSortName in English becomes the indent followed by "element &name", while
  // pmeSortSymbol keeps "Sort by: ..." unindented.
  if (entry >= pmeSortName && entry <= pmeSortMass) s = SortIndent + s;
  if (c.Dialog) s += QStringLiteral("...");
  return s;
}

// Visibility follows from the option bits. For example, with only pmoSort and pmoLoadElList set,
// first is true, filters is false and loads is true, so pmeSep7 is hidden and pmeSep12 shows: a
// single separator between the sort group and the load group.
bool PanelMenuEntryVisible(int entry, PanelMenuOptions o, NuclideChoiceType choice) {
  auto has = [o](PanelMenuOption x) { return (o & PopupMenuBit(x)) != 0; };
  const bool first = has(pmoChoice) || has(pmoSort);
  const bool filters = has(pmoFilter) || has(pmoAdvancedFilter);
  const bool loads = has(pmoLoadElList) || has(pmoLoadRNXList);
  switch (entry) {
    case pmeIndependent:
    case pmeFullList:
      return has(pmoChoice);
    case pmeSep2:
      return has(pmoChoice) && has(pmoSort);
    case pmeSortSymbol:
    case pmeSortName:
    case pmeSortPeriodic:
      return has(pmoSort);
    case pmeSortMass:
      // Sorting by atomic mass is offered only when the full list is the chosen view.
      return has(pmoSort) && choice == ctFullList;
    // Separators only between groups that are both shown: never a trailing one.
    case pmeSep7:
      return first && filters;
    case pmeFilter:
    case pmeElementFilter:
    case pmeRNXFilter:
      return has(pmoFilter);
    case pmeAdvancedFilter:
      return has(pmoAdvancedFilter);
    case pmeSep12:
      return (first || filters) && loads;
    case pmeLoadElList:
      return has(pmoLoadElList);
    case pmeLoadRNXList:
      return has(pmoLoadRNXList);
  }
  return false;
}

// Any entry other than these three maps to the periodic-table order, pmeSortPeriodic and non-sort
// entries alike.
NuclideSortType PanelMenuSortType(int entry) {
  switch (entry) {
    case pmeSortSymbol:
      return stxABC;
    case pmeSortName:
      return stxABCElement;
    case pmeSortMass:
      return stxAMass;
    default:
      return stxPeriodicTable;
  }
}

// ---------------------------------------------------------------- selector

NuclideSelector::NuclideSelector() : FFilter(std::make_unique<NuclideFilter>(this)) {
  // Any change of the filter's final lists rebuilds the selector.
  FFilter->OnChange = [this](SimpleFilter*) { Refresh(); };
}

// Cleared first so that the filter, which is destroyed after this body, can no longer call Refresh
// on this selector.
NuclideSelector::~NuclideSelector() { FFilter->OnChange = nullptr; }

QString NuclideSelector::RNXname() const {
  // A single blank stands for "no mass"; without an element or a mass the name is a blank as well.
  if (FElement == _NoRNXElement || FAMass == QLatin1String(" ")) return QStringLiteral(" ");
  return RNXName(FElement, FAMass);
}

NuclideId* NuclideSelector::BasicRNX() const {
  // Null when nothing in the full list is chosen, or when the index is outside the current list.
  return FFullIndex >= 0 && FFullIndex < FRNXList.Count() ? FRNXList.Objects(FFullIndex) : nullptr;
}

// FRNXPos keys are lowercase, so the lookup ignores case; -1 when the name is absent.
int NuclideSelector::IndexOfRNX(const QString& name) const { return FRNXPos.value(name.toLower(), -1); }

void NuclideSelector::RNXFilterListsChanged(NuclideFilter*) {
  if (OnFilterListsChanged) OnFilterListsChanged();
}

bool NuclideSelector::PassesFilter(const Nuclide& r) const {
  // With neither the advanced filter enabled nor the nuclide filter in use, the final nuclide list
  // is not consulted: only the element set narrows the choice.
  if (!FFilter->Advanced().Enabled() && !FFilter->UseRNXFilter()) return true;
  int pos;
  return FFilter->FullRNXList().Find(r.RNXname(), pos);
}

void NuclideSelector::RebuildElementItems() {
  ++FItemsRevision;
  FElementItems.clear();
  const ElementMask& set = FFilter->FullElementSet();
  if (set.IsEmpty() || !NuclideIndex::HasItems()) return;
  // Element numbers 0..99 taken in ascending order; the periodic-table sort keeps this order,
  // while the stable sorts below reorder by name in the current language or by symbol.
  for (int e = 0; e < 100; ++e)
    if (set.Contains(e)) FElementItems.push_back(static_cast<ChemicalElement>(e));
  if (FElementsSortType == stxABCElement) {
    const LanguageId lang = FLanguage;
    std::stable_sort(FElementItems.begin(), FElementItems.end(), [lang](ChemicalElement a, ChemicalElement b) {
      return CompareText(ElementName(a, lang), ElementName(b, lang)) < 0;
    });
  } else if (FElementsSortType == stxABC) {
    std::stable_sort(FElementItems.begin(), FElementItems.end(),
                     [](ChemicalElement a, ChemicalElement b) { return CompareText(ElementSymbol(a), ElementSymbol(b)) < 0; });
  }
}

// Each rebuild bumps FItemsRevision so that views reload; positions in FRNXPos are valid only for
// the list built here.
void NuclideSelector::RebuildRNXList() {
  ++FItemsRevision;
  FRNXList.Clear();
  FRNXPos.clear();
  FStableEntries.clear();
  if (!NuclideIndex::HasItems()) return;
  const ElementMask& set = FFilter->FullElementSet();
  std::vector<std::pair<QString, Nuclide*>> items;
  items.reserve(NuclideIndex::ItemCount() + 100);
  const int n = NuclideIndex::ItemCount();
  const bool test = FFilter->Advanced().Enabled() || FFilter->UseRNXFilter();
  for (int i = 0; i < n; ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if (!set.Contains(r->Element)) continue;
    QString name = r->RNXname();
    int pos;
    // Same test as PassesFilter: the final nuclide list applies only while the advanced filter is
    // enabled or the nuclide filter is in use.
    if (test && !FFilter->FullRNXList().Find(name, pos)) continue;
    items.emplace_back(std::move(name), r);
  }
  // One synthetic "stbl" entry per element of the set that has stable isotopes; FStableEntries
  // owns these, so the pointers stored in FRNXList stay valid until the next rebuild clears them.
  if (FFilter->UseStable()) {
    for (int e = 0; e < _NoRNXElement; ++e) {
      if (!set.Contains(e) || ElementsWithoutStableIsotopes().Contains(e)) continue;
      auto node = std::make_unique<Nuclide>();
      node->Element = static_cast<ChemicalElement>(e);
      node->AMass = QStringLiteral("stbl");
      // The largest 16-bit value, so RebuildMassItems' numeric order puts "stbl" after every real
      // mass.
      node->AMassInt = 65535;
      items.emplace_back(node->RNXname(), node.get());
      FStableEntries.push_back(std::move(node));
    }
  }
  const NuclideSortType sort = FRNXSortType;
  const LanguageId lang = FLanguage;
  std::stable_sort(items.begin(), items.end(), [sort, lang](const auto& a, const auto& b) {
    switch (sort) {
      case stxABC:
        return CompareText(a.first, b.first) < 0;
      case stxABCElement:
        return NuclideIndex::CompareRNXByElementName(*a.second, *b.second, lang) < 0;
      case stxAMass:
        return NuclideIndex::CompareRNXByMass(*a.second, *b.second) < 0;
      default:
        return NuclideIndex::CompareRNXPeriodic(*a.second, *b.second) < 0;
    }
  });
  // Positions are recorded after sorting, so each lowercase name maps to its final row.
  FRNXPos.reserve(static_cast<int>(items.size()));
  for (auto& it : items) {
    FRNXPos.insert(it.first.toLower(), FRNXList.Count());
    FRNXList.Add(it.first, it.second);
  }
}

void NuclideSelector::RebuildMassItems() {
  ++FMassRevision;
  FMassItems.clear();
  FMassIndex = -1;
  // No element set, no index or no current element leaves an empty mass list with FMassIndex at
  // -1.
  if (FFilter->FullElementSet().IsEmpty() || !NuclideIndex::HasItems() || FElement >= _NoRNXElement) return;
  const int first = NuclideIndex::GetRNXElementIndex(FElement, 1);
  const int count = NuclideIndex::GetRNXElementIndex(FElement, 0);
  struct M {
    uint16_t n;
    QString s;
  };
  std::vector<M> masses;
  // The index items of FElement are taken as the range from first to first + count.
  for (int i = first; i < first + count; ++i) {
    const Nuclide* r = NuclideIndex::GetItem(i);
    if (PassesFilter(*r)) masses.push_back({r->AMassInt, r->AMass});
  }
  if (FFilter->UseStable() && !ElementsWithoutStableIsotopes().Contains(FElement))
    masses.push_back({65535, QStringLiteral("stbl")});
  // Numeric mass first, with ties broken by the text, so masses that share a number keep a fixed
  // order.
  std::stable_sort(masses.begin(), masses.end(),
                   [](const M& a, const M& b) { return a.n != b.n ? a.n < b.n : CompareText(a.s, b.s) < 0; });
  for (const M& m : masses) FMassItems << m.s;
  if (FMassItems.isEmpty()) {
    // A blank mass marks that the element has nothing left to offer.
    FAMass = QStringLiteral(" ");
    return;
  }
  // Keep the mass; else drop its state letter; else take the item that has
  // this mass with a letter; else the first.
  const QString old = FAMass;
  auto endsInLetter = [](const QString& s) { return !s.isEmpty() && s.back().isLetter(); };
  int idx = FMassItems.indexOf(old);
  // For example, an old "99m" that is no longer offered falls back to "99" when that is listed; an
  // old "99" that is gone matches a listed "99m" in the loop that follows.
  if (idx < 0 && endsInLetter(old)) idx = FMassItems.indexOf(old.chopped(1));
  if (idx < 0)
    for (int i = 0; i < FMassItems.size() && idx < 0; ++i)
      if (endsInLetter(FMassItems[i]) && FMassItems[i].chopped(1) == old) idx = i;
  if (idx < 0) idx = 0;
  FMassIndex = idx;
  FAMass = FMassItems[idx];
}

// FFullIndex becomes -1 when the element and mass pair is not in the full list.
void NuclideSelector::SelectFull() { FFullIndex = IndexOfRNX(RNXName(FElement, FAMass)); }

// The Chosen methods compare against these to ignore a repeated pick of the same item, and
// PushFromOldFull reads the previous full position from them.
void NuclideSelector::RememberPositions() {
  FOldElIndex = FElIndex;
  FOldMassIndex = FMassIndex;
  FOldFullIndex = FFullIndex;
}

void NuclideSelector::RaiseChanged(bool needBothBoxes) {
  NuclideId* r = BasicRNX();
  // Nothing is raised without a chosen nuclide; AMassChosen passes false so that a mass pick is
  // reported even when the element box has no position.
  if (!r || (needBothBoxes && (FElIndex < 0 || FMassIndex < 0))) return;
  if (OnRNXChanged) OnRNXChanged(r);
}

static int ElementPos(const std::vector<ChemicalElement>& items, ChemicalElement el) {
  auto it = std::find(items.begin(), items.end(), el);
  return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void NuclideSelector::ElementChosen(int index) {
  if (index < 0 || index >= ElCount()) return;
  FElIndex = index;
  // The index is stored even for a repeated pick, so the box position stays in step while no
  // change is raised.
  if (index == FOldElIndex) return;
  // Must come before RememberPositions, which overwrites FOldFullIndex, the previous choice this
  // push records.
  PushFromOldFull();
  FElement = FElementItems[index];
  RebuildMassItems();
  SelectFull();
  RememberPositions();
  ++FListsRevision;
  RaiseChanged();
}

void NuclideSelector::AMassChosen(int index) {
  if (index < 0 || index >= FMassItems.size()) return;
  FMassIndex = index;
  if (index == FOldMassIndex) return;
  PushFromOldFull();
  FAMass = FMassItems[index];
  SelectFull();
  RememberPositions();
  ++FListsRevision;
  RaiseChanged(false);
}

void NuclideSelector::RNXChosen(int index) {
  // The chosen row supplies both the element and the mass; the element box position is found again
  // and the mass list rebuilt for that element.
  if (!NuclideIndex::HasItems() || index < 0 || index >= FRNXList.Count()) return;
  FFullIndex = index;
  if (index == FOldFullIndex) return;
  const Nuclide* r = FRNXList.Objects(index);
  PushFromOldFull();
  FElement = r->Element;
  FAMass = r->AMass;
  FElIndex = ElementPos(FElementItems, FElement);
  RebuildMassItems();
  FFullIndex = index;
  RememberPositions();
  ++FListsRevision;
  RaiseChanged();
}

void NuclideSelector::SetElement(ChemicalElement el) {
  // While updating or loading, only the value is stored; the Refresh at the end reconciles it with
  // the lists.
  if (FUpdateCount > 0 || FLoading) {
    FElement = el;
    return;
  }
  // An element outside the final set, or missing from the element list, is ignored without a
  // notice.
  if (!FFilter->FullElementSet().Contains(el)) return;
  const int idx = ElementPos(FElementItems, el);
  if (idx < 0) return;
  ElementChosen(idx);
}

void NuclideSelector::SetAMass(const QString& mass) {
  if (mass == FAMass) return;
  if (FUpdateCount > 0 || FLoading) {
    FAMass = mass;
    return;
  }
  // With an empty element set the mass becomes blank, and only the lists revision changes; no
  // event is raised.
  if (FFilter->FullElementSet().IsEmpty()) {
    FAMass = QStringLiteral(" ");
    ++FListsRevision;
    return;
  }
  if (FMassItems.isEmpty()) return;
  int idx = FMassItems.indexOf(mass);
  // A mass that is not offered falls back to the first mass of the list.
  if (idx < 0) idx = 0;
  AMassChosen(idx);
}

void NuclideSelector::SetElementAndAMass(ChemicalElement el, const QString& mass) {
  if (el == FElement && mass == FAMass) return;
  if (FUpdateCount > 0 || FLoading) {
    FElement = el;
    FAMass = mass;
    return;
  }
  if (!FFilter->FullElementSet().Contains(el)) return;
  const int pos = IndexOfRNX(RNXName(el, mass));
  // A pair the full list does not offer leaves the choice unchanged.
  if (pos < 0) return;
  // Straight to the final nuclide: going through the element box would load
  // the element's first mass on the way (and report its damaged file).
  RNXChosen(pos);
}

void NuclideSelector::SetRNXname(const QString& name) {
  if (name == RNXname()) return;
  const int dash = name.indexOf(QLatin1Char('-'));
  // Accepts a dash after a one- or two-character symbol: "Cs-137" gives dash 2, symbol "Cs" and
  // mass "137"; "-137" and "Cs137" are rejected.
  if (dash < 1 || dash > 2) return;
  const ChemicalElement el = NuclideIndex::RNXElementByName(name.left(dash));
  if (el >= _NoRNXElement || !FFilter->FullElementSet().Contains(el)) return;
  SetElementAndAMass(el, name.mid(dash + 1));
}

void NuclideSelector::SetLanguage(LanguageId v) {
  if (FLanguage == v) return;
  FLanguage = v;
  if (FUpdateCount > 0 || FLoading) return;
  // Element names change: so do the orders that use them.
  if (FElementsSortType == stxABCElement) {
    RebuildElementItems();
    // The old position is set to the new one as well, so that the next pick compares against the
    // re-sorted list.
    FElIndex = FOldElIndex = ElementPos(FElementItems, FElement);
  }
  if (FRNXSortType == stxABCElement) {
    RebuildRNXList();
    SelectFull();
    FOldFullIndex = FFullIndex;
  }
  ++FListsRevision;
}

void NuclideSelector::SetRNXSortType(NuclideSortType v) {
  if (FRNXSortType == v) return;
  FRNXSortType = v;
  if (FUpdateCount > 0 || FLoading) return;
  // The chosen nuclide is found again by name, and the old full index is matched to it, so the
  // re-sort is not taken as a new choice.
  RebuildRNXList();
  SelectFull();
  FOldFullIndex = FFullIndex;
  ++FListsRevision;
}

void NuclideSelector::SetElementsSortType(ElementsSortOrder v) {
  // Values beyond stxPeriodicTable are clamped to it.
  if (v > stxPeriodicTable) v = stxPeriodicTable;
  if (FElementsSortType == v) return;
  FElementsSortType = v;
  if (FUpdateCount > 0 || FLoading) return;
  RebuildElementItems();
  FElIndex = FOldElIndex = ElementPos(FElementItems, FElement);
  ++FListsRevision;
}

void NuclideSelector::SetMaxUndoListCount(int v) {
  // A negative count becomes 0, which leaves both history lists empty; entries above the new limit
  // are cut at once.
  v = std::max(0, v);
  if (FMaxUndoListCount == v) return;
  FMaxUndoListCount = v;
  CutLists();
  ++FHistoryRevision;
}

void NuclideSelector::SetStandartUndoRedoHint(bool v) {
  if (FStandartUndoRedoHint == v) return;
  FStandartUndoRedoHint = v;
  ++FHistoryRevision;
}

// The oldest entries sit at the back of each deque and are dropped first.
void NuclideSelector::CutLists() {
  while (static_cast<int>(FUndo.size()) > FMaxUndoListCount) FUndo.pop_back();
  while (static_cast<int>(FRedo.size()) > FMaxUndoListCount) FRedo.pop_back();
}

// ---------------------------------------------------------------- refresh

void NuclideSelector::Refresh() {
  const ElementMask& set = FFilter->FullElementSet();
  // Raised even while updating or loading, so that listeners see every change of the element set.
  if (OnElementSetChanged) OnElementSetChanged(set);
  if (FLoading || FUpdateCount > 0) return;
  const ChemicalElement oldEl = FElement;
  const QString oldMass = FAMass;
  RebuildElementItems();
  RebuildRNXList();
  if (!set.IsEmpty() && !set.Contains(FElement)) {
    // An element that has left the set is replaced by the lowest-numbered element still in it.
    for (int e = 0; e < 100; ++e)
      if (set.Contains(e)) {
        FElement = static_cast<ChemicalElement>(e);
        break;
      }
  }
  if (set.IsEmpty()) {
    FElement = _NoRNXElement;
    FAMass = QStringLiteral(" ");
  }
  FElIndex = ElementPos(FElementItems, FElement);
  RebuildMassItems();
  SelectFull();
  RememberPositions();
  ++FListsRevision;
  if (FElement != oldEl || FAMass != oldMass) {
    // Pushed by element and mass rather than by the old full position, because that position
    // refers to the list just rebuilt.
    PushExplicit(oldEl, oldMass);
    RaiseChanged();
  }
  // The filter may have hidden or restored history entries, so their enabled flags are checked
  // again.
  UpdateHistoryEnabled();
  if (OnFilterChanged) OnFilterChanged();
}

void NuclideSelector::EndUpdate() {
  // Unbalanced calls are ignored; only the call that brings the count back to zero refreshes.
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) Refresh();
}

void NuclideSelector::IndexUnloading() {
  // Every list that holds index pointers is dropped, and setters only store values until
  // IndexLoaded.
  FLoading = true;
  FRNXList.Clear();
  FRNXPos.clear();
  FStableEntries.clear();
  FElementItems.clear();
  FMassItems.clear();
  ++FItemsRevision;
  ++FMassRevision;
  FElIndex = FMassIndex = FFullIndex = -1;
  RememberPositions();
  ++FListsRevision;
}

void NuclideSelector::IndexLoaded() {
  FLoading = false;
  // The filter resolves its names against the new index before Refresh builds the lists from it.
  FFilter->UpdateFilter();
  Refresh();
}

// ---------------------------------------------------------------- history

void NuclideSelector::PushFromOldFull() {
  // Nothing is recorded while the undo buttons are hidden.
  if (!FShowUndoRedoButtons) return;
  if (!FUndoListEnabled) {
    // The first call only switches recording on, so the choice made before it never enters the
    // history.
    FUndoListEnabled = true;
    return;
  }
  if (FOldFullIndex < 0 || FOldFullIndex >= FRNXList.Count()) return;
  NuclideId rec;
  // Copied because the stable entries behind FRNXList are freed by the next RebuildRNXList.
  rec.NuclideId::Assign(*FRNXList.Objects(FOldFullIndex));
  Push(rec);
}

void NuclideSelector::PushExplicit(ChemicalElement el, const QString& mass) {
  if (!FShowUndoRedoButtons) return;
  if (!FUndoListEnabled) {
    FUndoListEnabled = true;
    return;
  }
  // An entry without an element could not be chosen again.
  if (el >= _NoRNXElement || mass.trimmed().isEmpty()) return;
  NuclideId rec;
  rec.Element = el;
  rec.AMass = mass;
  try {
    // Mass text that GetAMassInt rejects with an exception is stored with a numeric mass of 0.
    rec.AMassInt = NuclideId::GetAMassInt(mass);
  } catch (const std::exception&) {
    rec.AMassInt = 0;
  }
  Push(rec);
}

void NuclideSelector::Push(const NuclideId& snapshot) {
  HistoryEntry e;
  e.Name = snapshot.RNXname();
  e.Rec.NuclideId::Assign(snapshot);
  // An entry counts as enabled only while the current full list offers its name.
  e.Enabled = IndexOfRNX(e.Name) >= 0;
  FUndo.push_front(std::move(e));
  while (static_cast<int>(FUndo.size()) > FMaxUndoListCount) FUndo.pop_back();
  // A new choice makes every redo entry invalid.
  FRedo.clear();
  ++FHistoryRevision;
}

void NuclideSelector::UpdateHistoryEnabled() {
  for (auto* l : {&FUndo, &FRedo})
    for (HistoryEntry& e : *l) e.Enabled = IndexOfRNX(e.Name) >= 0;
  ++FHistoryRevision;
}

void NuclideSelector::ApplyChoice(const NuclideId& rec) {
  // Applies a history record without pushing history or raising an event; StepHistory does both.
  FElement = rec.Element;
  FAMass = rec.AMass;
  FElIndex = ElementPos(FElementItems, FElement);
  RebuildMassItems();
  SelectFull();
  RememberPositions();
  ++FListsRevision;
}

namespace {
// Moves the k newest entries of one list to the other, takes the next one as
// the choice (the entry keeps the choice it replaces) and files it at k.
template <typename Apply>
bool Travel(std::deque<HistoryEntry>& from, std::deque<HistoryEntry>& to, int k, const QString& currentName,
            NuclideId* current, Apply apply, bool& changed) {
  // StepHistory checks that k is below from.size(), so from.front() below still exists. For
  // example, undo with k = 0, undo [A, B] and current X takes A as the choice and files X at the
  // front of redo.
  for (int j = 0; j < k; ++j) {
    to.push_front(std::move(from.front()));
    from.pop_front();
  }
  HistoryEntry e = std::move(from.front());
  from.pop_front();
  // Names are compared ignoring case; when they match, the entry keeps its own record and nothing
  // is applied.
  changed = e.Name.compare(currentName, Qt::CaseInsensitive) != 0;
  if (changed) {
    NuclideId target;
    target.NuclideId::Assign(e.Rec);
    // With nothing chosen, the entry keeps the record it restores.
    if (current) e.Rec.NuclideId::Assign(*current);
    e.Name = e.Rec.RNXname();
    apply(target);
  }
  to.insert(to.begin() + k, std::move(e));
  return true;
}
}  // namespace

// Both directions share StepHistory; only the roles of the two deques swap.
bool NuclideSelector::Undo(int k) { return StepHistory(FUndo, FRedo, k); }

bool NuclideSelector::Redo(int k) { return StepHistory(FRedo, FUndo, k); }

bool NuclideSelector::StepHistory(std::deque<HistoryEntry>& from, std::deque<HistoryEntry>& to, int k) {
  // Both checks run before any deque changes, so a refused step leaves both lists as they were.
  if (k < 0 || k >= static_cast<int>(from.size())) return false;
  // A choice the filter no longer offers cannot be restored.
  if (IndexOfRNX(from[k].Name) < 0) return false;
  bool changed = false;
  NuclideId current;
  if (NuclideId* b = BasicRNX())
    current.NuclideId::Assign(*b);
  else
    current.Element = _NoRNXElement;
  Travel(
      from, to, k, RNXname(), current.Element == _NoRNXElement ? nullptr : &current,
      [this](const NuclideId& r) { ApplyChoice(r); }, changed);
  // The receiving deque may now exceed the limit.
  CutLists();
  UpdateHistoryEnabled();
  // An event is raised only when the choice actually changed.
  if (changed) RaiseChanged();
  return true;
}

QString NuclideSelector::UndoHint() const {
  if (FUndo.empty()) return QString();
  // The newest entry, at the front, is the one the next step restores.
  return FStandartUndoRedoHint ? QString::fromLatin1(UndoHintText) : FUndo.front().Name;
}

QString NuclideSelector::RedoHint() const {
  if (FRedo.empty()) return QString();
  return FStandartUndoRedoHint ? QString::fromLatin1(RedoHintText) : FRedo.front().Name;
}

}  // namespace kdv

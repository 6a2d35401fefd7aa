#include "nuclidepick/AddNuclidesModel.h"

#include "decaydata/NuclideNames.h"

#include "nuclidepick/NuclideFilter.h"

#include <algorithm>
#include <initializer_list>

namespace kdv {

namespace {

bool In(ChemicalElement el, std::initializer_list<ChemicalElement> group) {
  return std::find(group.begin(), group.end(), el) != group.end();
}

}  // namespace

AddNuclidesSource AddNuclidesSource::FromFilter(const NuclideFilter& filter, AddNuclidesColorFunc color) {
  AddNuclidesSource s;
  const NuclideList& l = filter.FullRNXList();
  s.Nuclides.reserve(l.Count());
  for (int i = 0; i < l.Count(); ++i)
    if (l.Objects(i)) s.Nuclides.push_back(l.Objects(i));
  s.Elements = filter.FullElementSet();
  s.ElementColor = std::move(color);
  return s;
}

AddNuclidesSource AddNuclidesSource::FromIndex(AddNuclidesColorFunc color) {
  AddNuclidesSource s;
  s.Nuclides.reserve(NuclideIndex::ItemCount());
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) s.Nuclides.push_back(NuclideIndex::GetItem(i));
  s.Elements = NuclideIndex::GetElementsInIndex();
  s.ElementColor = std::move(color);
  return s;
}

AddNuclidesColor AddNuclidesSource::DefaultElementColor(ChemicalElement el) {
  // Tested in this order; whatever matches none is a transition metal.
  if (In(el, {_Li, _Na, _K, _Rb, _Cs, _Fr})) return 10079487;
  if (In(el, {_Be, _Mg, _Ca, _Sr, _Ba, _Ra})) return 13434828;
  if (In(el, {_Al, _Ga, _Ge, _In, _Sn, _Sb, _Tl, _Pb, _Bi, _Po})) return 8421631;
  if (In(el, {_H, _B, _C, _N, _O, _F, _Si, _P, _S, _Cl, _As, _Se, _Br, _Te, _I, _At})) return 13434879;
  if (In(el, {_He, _Ne, _Ar, _Kr, _Xe, _Rn})) return 13408767;
  if (el >= _La && el <= _Lu) return 16777164;
  if (el >= _Ac && el <= _Lr) return 16764057;
  return 52377;
}

const char* const AddRNuclidesSortCaptions[AddRNuclidesSortCount] = {
    "Sort by: ABC", "              periodictable", "              atomic mass"};

NuclideCompare AddRNuclidesCompare(AddNuclidesSort s) {
  switch (s) {
    case arsABC: return &NuclideIndex::CompareRNXByName;
    case arsAtomicMass: return &NuclideIndex::CompareRNXByMass;
    case arsPeriodicTable: break;
  }
  return &NuclideIndex::CompareRNXPeriodic;
}

NuclideSortType AddRNuclidesSortType(AddNuclidesSort s) {
  switch (s) {
    case arsABC: return stxABC;
    case arsAtomicMass: return stxAMass;
    case arsPeriodicTable: break;
  }
  return stxPeriodicTable;
}

// --- AddNuclidesList -------------------------------------------------------

int AddNuclidesList::SelCount() const {
  return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& it) { return it.Selected; }));
}

void AddNuclidesList::Append(Nuclide* rec, const QString& name) { Items.push_back({name, rec, false}); }

void AddNuclidesList::SelectOnly(int i) {
  for (auto& it : Items) it.Selected = false;
  Current = (i >= 0 && i < Count()) ? i : -1;
  if (Current >= 0) Items[Current].Selected = true;
}

std::vector<Nuclide*> AddNuclidesList::Records() const {
  std::vector<Nuclide*> r;
  r.reserve(Items.size());
  for (const auto& it : Items) r.push_back(it.Rec);
  return r;
}

QStringList AddNuclidesList::Names() const {
  QStringList r;
  r.reserve(Count());
  for (const auto& it : Items) r << it.Name;
  return r;
}

void AddNuclidesList::Sort(NuclideCompare compare) {
  if (Count() <= 1) return;
  // Sorted by position, so that the current item is found again among duplicates.
  std::vector<int> order(Items.size());
  for (int i = 0; i < Count(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    const Nuclide* ra = Items[a].Rec;
    const Nuclide* rb = Items[b].Rec;
    if (!ra || !rb) return ra && !rb;  // records first; a missing one never compares
    return compare(*ra, *rb) < 0;
  });
  std::vector<AddNuclidesItem> sorted;
  sorted.reserve(Items.size());
  int newCurrent = -1;
  for (int i = 0; i < Count(); ++i) {
    if (order[i] == Current) newCurrent = i;
    sorted.push_back(std::move(Items[order[i]]));
  }
  Items = std::move(sorted);
  Current = newCurrent;
  if (Current >= 0) Items[Current].Selected = true;
}

void AddNuclidesList::RemoveSelected() {
  if (SelCount() > 1) {
    int first = -1;
    std::vector<AddNuclidesItem> kept;
    for (int i = 0; i < Count(); ++i) {
      if (Items[i].Selected) {
        if (first < 0) first = i;
      } else {
        kept.push_back(std::move(Items[i]));
      }
    }
    Items = std::move(kept);
    SelectOnly(Items.empty() ? -1 : std::min(first, Count() - 1));
    return;
  }
  int i = Current;
  if (i < 0 || i >= Count()) {
    // No current item: the one selected item, if any.
    i = -1;
    for (int k = 0; k < Count(); ++k)
      if (Items[k].Selected) i = k;
    if (i < 0) return;
  }
  Items.erase(Items.begin() + i);
  SelectOnly(Items.empty() ? -1 : std::min(i, Count() - 1));
}

bool AddNuclidesList::MoveSingle(int step) {
  int i = Current;
  if (i < 0 || i >= Count()) {
    i = -1;
    for (int k = 0; k < Count(); ++k)
      if (Items[k].Selected) i = k;
  }
  const int j = i + step;
  if (i < 0 || j < 0 || j >= Count()) return false;
  std::swap(Items[i], Items[j]);
  SelectOnly(j);
  return true;
}

bool AddNuclidesList::MoveUp() {
  if (SelCount() <= 1) return MoveSingle(-1);
  if (Items.front().Selected) return false;
  for (int i = 1; i < Count(); ++i) {
    if (!Items[i].Selected) continue;
    std::swap(Items[i], Items[i - 1]);
    if (Current == i) Current = i - 1;
    else if (Current == i - 1) Current = i;
  }
  return true;
}

bool AddNuclidesList::MoveDown() {
  if (SelCount() <= 1) return MoveSingle(1);
  if (Items.back().Selected) return false;
  for (int i = Count() - 2; i >= 0; --i) {
    if (!Items[i].Selected) continue;
    std::swap(Items[i], Items[i + 1]);
    if (Current == i) Current = i + 1;
    else if (Current == i + 1) Current = i;
  }
  return true;
}

// --- AddNuclidesModel ------------------------------------------------------

AddNuclidesModel::AddNuclidesModel(const AddNuclidesSource& source) : FSource(source) {
  for (Nuclide* r : FSource.Nuclides)
    if (r) AllList.Append(r, r->RNXname());
  AllList.Sort(CompareRNuclide());
  if (AllList.Count() > 0) AllList.SelectOnly(0);

  // Element nodes in ordinal order; each nuclide goes before the first child
  // that does not compare lower, so the children run by mass number, then text.
  std::vector<int> nodeOf(RNXElementCount, -1);
  for (int e = 0; e < _NoRNXElement; ++e) {
    if (!FSource.Elements.Contains(e)) continue;
    const auto el = static_cast<ChemicalElement>(e);
    nodeOf[e] = static_cast<int>(FTree.size());
    FTree.push_back({el, ElementSymbol(el).leftJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + ElementName(el), {}});
  }
  for (Nuclide* r : FSource.Nuclides) {
    if (!r || r->Element >= _NoRNXElement || nodeOf[r->Element] < 0) continue;
    auto& kids = FTree[nodeOf[r->Element]].Nuclides;
    const auto at = std::find_if(kids.begin(), kids.end(),
                                 [r](const Nuclide* k) { return NuclideIndex::CompareRNXMassWithNode(*r, *k) <= 0; });
    kids.insert(at, r);
  }
}

void AddNuclidesModel::SetSort(AddNuclidesSort s) {
  FSort = s;
  FRNListSortType = AddRNuclidesSortType(s);
  AllList.Sort(CompareRNuclide());
  Chosen.Sort(CompareRNuclide());
}

void AddNuclidesModel::AddRecords(const std::vector<Nuclide*>& recs) {
  for (Nuclide* r : recs)
    if (r) Chosen.Append(r, r->RNXname());
  Chosen.Sort(CompareRNuclide());
}

void AddNuclidesModel::AddFromTree(int element, int child) {
  if (element < 0 || element >= static_cast<int>(FTree.size())) return;
  const auto& node = FTree[element];
  if (child < 0) {
    AddRecords(node.Nuclides);
  } else if (child < static_cast<int>(node.Nuclides.size())) {
    AddRecords({node.Nuclides[child]});
  }
}

void AddNuclidesModel::AddFromList() {
  std::vector<Nuclide*> recs;
  for (const auto& it : AllList.Items)
    if (it.Selected) recs.push_back(it.Rec);
  if (!recs.empty()) AddRecords(recs);
}

void AddNuclidesModel::AddAll() {
  AddRecords(AllList.Records());
  AllList.Sort(CompareRNuclide());
}

QString AddNuclidesModel::SelectionLabelFor(int selCount) {
  return selCount >= 2 ? QStringLiteral("Selected radionuclides - %1").arg(selCount) : QString();
}

int AddNuclidesModel::FindTyped(const QString& typed, QString* message) const {
  const Nuclide* r = FindTypedNuclide(typed);
  if (r)
    for (int i = 0; i < AllList.Count(); ++i)
      if (AllList.Items[i].Rec == r) return i;
  if (message) *message = r ? NotOfferedMessage(*r) : UnknownNuclideMessage(typed.trimmed());
  return -1;
}

void AddNuclidesModel::SelectOnly(int pos) {
  for (int i = 0; i < AllList.Count(); ++i) AllList.Items[i].Selected = i == pos;
  AllList.Current = pos >= 0 && pos < AllList.Count() ? pos : -1;
}

}  // namespace kdv

/*
 * Builds the widget-free state of the add-nuclides dialog from an AddNuclidesSource and applies
 * the dialog's commands to it. The constructor fills AllList with every non-null source nuclide,
 * sorted and with the first item selected, and builds FTree with one node per element in the
 * source's mask. Adding from the tree, from the list selection or all at once appends to Chosen
 * and re-sorts it with the compare function of FSort, while SetSort re-sorts both lists. FindTyped
 * and SelectOnly map a typed name onto a position in AllList.
 */
#include "nuclidepick/AddNuclidesModel.h"

#include "decaydata/NuclideNames.h"

#include "nuclidepick/NuclideFilter.h"

#include <algorithm>
#include <initializer_list>

namespace kdv {

namespace {

// A linear membership test of an element in a short initializer list.
bool In(ChemicalElement el, std::initializer_list<ChemicalElement> group) {
  return std::find(group.begin(), group.end(), el) != group.end();
}

}  // namespace

AddNuclidesSource AddNuclidesSource::FromFilter(const NuclideFilter& filter, AddNuclidesColorFunc color) {
  AddNuclidesSource s;
  const NuclideList& l = filter.FullRNXList();
  s.Nuclides.reserve(l.Count());
  // Copies only the non-null objects of the filter's full list, keeping their order.
  for (int i = 0; i < l.Count(); ++i)
    if (l.Objects(i)) s.Nuclides.push_back(l.Objects(i));
  s.Elements = filter.FullElementSet();
  s.ElementColor = std::move(color);
  return s;
}

AddNuclidesSource AddNuclidesSource::FromIndex(AddNuclidesColorFunc color) {
  AddNuclidesSource s;
  s.Nuclides.reserve(NuclideIndex::ItemCount());
  // Takes every index item as it stands; the model's constructor drops nulls later.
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
  // These ranges depend on the lanthanides and actinides having consecutive ordinals from _La to
  // _Lu and from _Ac to _Lr.
  if (el >= _La && el <= _Lu) return 16777164;
  if (el >= _Ac && el <= _Lr) return 16764057;
  return 52377;
}

const char* const AddRNuclidesSortCaptions[AddRNuclidesSortCount] = {
    "Sort by: ABC", "              periodictable", "              atomic mass"};

NuclideCompare AddRNuclidesCompare(AddNuclidesSort s) {
  // arsPeriodicTable, and any value outside the enum, falls through to the periodic-table compare.
  switch (s) {
    case arsABC: return &NuclideIndex::CompareRNXByName;
    case arsAtomicMass: return &NuclideIndex::CompareRNXByMass;
    case arsPeriodicTable: break;
  }
  return &NuclideIndex::CompareRNXPeriodic;
}

NuclideSortType AddRNuclidesSortType(AddNuclidesSort s) {
  // This falls through the same way as AddRNuclidesCompare, so each sort maps to its matching sort
  // type.
  switch (s) {
    case arsABC: return stxABC;
    case arsAtomicMass: return stxAMass;
    case arsPeriodicTable: break;
  }
  return stxPeriodicTable;
}

// --- AddNuclidesModel ------------------------------------------------------

AddNuclidesModel::AddNuclidesModel(const AddNuclidesSource& source) : FSource(source) {
  for (Nuclide* r : FSource.Nuclides)
    if (r) AllList.Append(r, r->RNXname());
  AllList.Sort(CompareRNuclide());
  // Selecting item 0 only after the sort makes the first shown nuclide current.
  if (AllList.Count() > 0) AllList.SelectOnly(0);

  // Element nodes in ordinal order; each nuclide goes before the first child
  // that does not compare lower, so the children run by mass number, then text.
  std::vector<int> nodeOf(RNXElementCount, -1);
  // nodeOf maps an element ordinal to its node in FTree; elements without a node keep -1.
  for (int e = 0; e < _NoRNXElement; ++e) {
    if (!FSource.Elements.Contains(e)) continue;
    const auto el = static_cast<ChemicalElement>(e);
    nodeOf[e] = static_cast<int>(FTree.size());
    FTree.push_back({el, ElementSymbol(el).leftJustified(3, QLatin1Char(' ')) + QLatin1Char(' ') + ElementName(el), {}});
  }
  for (Nuclide* r : FSource.Nuclides) {
    // Nuclides whose element has no node are left out of the tree, though they stay in AllList.
    if (!r || r->Element >= _NoRNXElement || nodeOf[r->Element] < 0) continue;
    auto& kids = FTree[nodeOf[r->Element]].Nuclides;
    // Inserting before the first child k where CompareRNXMassWithNode(r, k) <= 0 keeps the
    // children ordered and places r before an equal child; e.g. with children 57 and 60, a new 58
    // goes between them.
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
  // Re-sorting after each addition puts new items in sort order rather than at the end.
  Chosen.Sort(CompareRNuclide());
}

void AddNuclidesModel::AddFromTree(int element, int child) {
  if (element < 0 || element >= static_cast<int>(FTree.size())) return;
  const auto& node = FTree[element];
  if (child < 0) {
    AddRecords(node.Nuclides);
  } else if (child < static_cast<int>(node.Nuclides.size())) {
    // A child index past the node's end is ignored, and so is an unknown element index.
    AddRecords({node.Nuclides[child]});
  }
}

void AddNuclidesModel::AddFromList() {
  std::vector<Nuclide*> recs;
  for (const auto& it : AllList.Items)
    if (it.Selected) recs.push_back(it.Rec);
  // With nothing selected, Chosen is left untouched and is not even re-sorted.
  if (!recs.empty()) AddRecords(recs);
}

void AddNuclidesModel::AddAll() {
  AddRecords(AllList.Records());
  AllList.Sort(CompareRNuclide());
}

QString AddNuclidesModel::SelectionLabelFor(int selCount) {
  // Below two selected items the label is empty; e.g. a count of 3 gives "Selected radionuclides -
  // 3".
  return selCount >= 2 ? QStringLiteral("Selected radionuclides - %1").arg(selCount) : QString();
}

int AddNuclidesModel::FindTyped(const QString& typed, QString* message) const {
  // If the typed text resolves to a record that AllList lacks, the message comes from
  // NotOfferedMessage; if it resolves to none, the message comes from UnknownNuclideMessage.
  const Nuclide* r = FindTypedNuclide(typed);
  if (r)
    for (int i = 0; i < AllList.Count(); ++i)
      if (AllList.Items[i].Rec == r) return i;
  if (message) *message = r ? NotOfferedMessage(*r) : UnknownNuclideMessage(typed.trimmed());
  return -1;
}

void AddNuclidesModel::SelectOnly(int pos) {
  // Every flag is rewritten in one pass, so an out-of-range pos clears the whole selection and
  // leaves no item current.
  for (int i = 0; i < AllList.Count(); ++i) AllList.Items[i].Selected = i == pos;
  AllList.Current = pos >= 0 && pos < AllList.Count() ? pos : -1;
}

}  // namespace kdv

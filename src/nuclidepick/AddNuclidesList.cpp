/*
 * Keeps a list box's items together with their selection flags and a current index, and carries
 * out the list operations the dialog needs. Append adds unselected items and SelectOnly resets the
 * selection to at most one item. Sort, RemoveSelected, MoveUp and MoveDown reorder or drop items
 * and carry the current index along, so the caller can show the same item as current afterwards.
 * Items and Current are public, so a caller may set selection flags directly before calling these
 * methods.
 */
#include "nuclidepick/AddNuclidesList.h"

#include <algorithm>

namespace kdv {

int AddNuclidesList::SelCount() const {
  return static_cast<int>(std::count_if(Items.begin(), Items.end(), [](const auto& it) { return it.Selected; }));
}

void AddNuclidesList::Append(Nuclide* rec, const QString& name) { Items.push_back({name, rec, false}); }

void AddNuclidesList::SelectOnly(int i) {
  for (auto& it : Items) it.Selected = false;
  // An index out of range, such as -1 or Count(), leaves nothing selected and no item current.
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
  // A null record sorts after every record: (record, null) returns true, while (null, record) and
  // (null, null) return false, so the nulls keep their relative order at the end.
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
    // Current is an old index, so it is matched against order[i]; e.g. Current 2 with order {2, 0,
    // 1} gives newCurrent 0. The other selection flags move with their items unchanged.
    if (order[i] == Current) newCurrent = i;
    sorted.push_back(std::move(Items[order[i]]));
  }
  Items = std::move(sorted);
  Current = newCurrent;
  if (Current >= 0) Items[Current].Selected = true;
}

void AddNuclidesList::RemoveSelected() {
  // The item that ends up at the first removed position becomes current; e.g. five items with 1
  // and 3 selected leave three, and old item 2, now at index 1, becomes the only selection.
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
  // Fails when no item is current or selected, or when the neighbour would fall outside the list.
  if (i < 0 || j < 0 || j >= Count()) return false;
  std::swap(Items[i], Items[j]);
  SelectOnly(j);
  return true;
}

bool AddNuclidesList::MoveUp() {
  if (SelCount() <= 1) return MoveSingle(-1);
  if (Items.front().Selected) return false;
  // Walking from the top, each selected item swaps with the item above it, so a run of selected
  // items moves up as a block; e.g. with 2 and 3 selected, unselected item 1 ends up below both.
  // The Current checks keep the current index on the same item, whichever of the pair it was.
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
  // This mirrors MoveUp, walking from the bottom so that a run of selected items moves down as a
  // block.
  for (int i = Count() - 2; i >= 0; --i) {
    if (!Items[i].Selected) continue;
    std::swap(Items[i], Items[i + 1]);
    if (Current == i) Current = i + 1;
    else if (Current == i + 1) Current = i;
  }
  return true;
}

}  // namespace kdv

/*
 * Keeps name-record pairs in a vector. With Sorted set, Add inserts at the binary-search position
 * from Find and skips equal names, while Insert places an item at any index regardless of order.
 */
#include "decaydata/NuclideList.h"

#include "settings/PlainText.h"

namespace kdv {

// An equal item moves hi left, so index ends at the first equal item: searching "b" in a, b, b, c
// gives 1.
bool NuclideList::Find(const QString& s, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareText(FItems[mid].Str, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int NuclideList::Add(const QString& s, Nuclide* obj) {
  if (!Sorted) {
    FItems.push_back({s, obj});
    return Count() - 1;
  }
  // Callers mostly add in order: try the end first.
  if (FItems.empty() || CompareText(FItems.back().Str, s) < 0) {
    FItems.push_back({s, obj});
    return Count() - 1;
  }
  int at;
  if (Find(s, at)) return at;
  FItems.insert(FItems.begin() + at, NuclideListItem{s, obj});
  return at;
}

void NuclideList::Insert(int i, const QString& s, Nuclide* obj) {
  FItems.insert(FItems.begin() + i, NuclideListItem{s, obj});
}

int NuclideList::IndexOf(const QString& s) const {
  if (Sorted) {
    int at;
    return Find(s, at) ? at : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareText(FItems[i].Str, s) == 0) return i;
  return -1;
}

QStringList NuclideList::Texts() const {
  QStringList out;
  out.reserve(Count());
  for (const auto& it : FItems) out << it.Str;
  return out;
}

}  // namespace kdv

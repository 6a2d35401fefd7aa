/*
 * Adds optional sorting and a duplicate rule to StringItems. While Sorted is on, Add inserts at
 * the binary-search position and Insert throws; Sort and CustomSort reorder stably between
 * Changing and Changed.
 */
#include "kit/StringItemList.h"

#include "settings/Exceptions.h"
#include "settings/PlainText.h"

#include <algorithm>

namespace kdv {

// Each equal match moves hi left. Under dupAccept the search goes on to the first equal item: for
// a, b, b, c searching b, it gives true with Index 1. Other policies stop at the match, since lo =
// mid ends the loop.
bool StringItemList::Find(const QString& S, int& Index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareText(FItems[mid].Str, S);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) {
        found = true;
        if (Duplicates != dupAccept) lo = mid;
      }
    }
  }
  Index = lo;
  return found;
}

int StringItemList::Add(const QString& s) {
  if (!FSorted) return StringItems::Add(s);
  int i = 0;
  if (Find(s, i)) {
    // dupIgnore gives the existing index, dupError gives -1; neither inserts anything.
    if (Duplicates == dupIgnore) return i;
    if (Duplicates == dupError) return -1;
  }
  InsertEntry(i, s);
  return i;
}

void StringItemList::Insert(int i, const QString& s) {
  if (FSorted) throw Exception(QStringLiteral("Operation not allowed on sorted list"));
  StringItems::Insert(i, s);
}

void StringItemList::SortBy(const std::function<bool(const Entry&, const Entry&)>& less) {
  if (Count() < 2) return;
  Changing();
  // The stable sort keeps equal items in their current order.
  std::stable_sort(FItems.begin(), FItems.end(), less);
  Changed();
}

void StringItemList::Sort() {
  SortBy([](const Entry& a, const Entry& b) { return CompareText(a.Str, b.Str) < 0; });
}

void StringItemList::CustomSort(const std::function<int(const StringItemList&, int, int)>& Compare) {
  if (FSorted || Count() < 2 || !Compare) return;
  // Sort a permutation, so that Compare sees the list as it stands.
  std::vector<int> order(Count());
  for (int i = 0; i < Count(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return Compare(*this, a, b) < 0; });
  Changing();
  std::vector<Entry> sorted;
  sorted.reserve(FItems.size());
  // Entries are moved out in the sorted order, so their objects stay with their strings.
  for (int i : order) sorted.push_back(std::move(FItems[i]));
  FItems = std::move(sorted);
  Changed();
}

void StringItemList::SetSorted(bool v) {
  if (v == FSorted) return;
  // Sorting before setting the flag keeps the list already ordered for the first Find.
  if (v) Sort();
  FSorted = v;
}

}  // namespace kdv

// Moving and swapping entries of per-index settings that are stored lazily
// (an empty vector stands for "all default").
#pragma once

#include <algorithm>
#include <vector>

namespace kdv {

template <typename T>
void MoveEntry(std::vector<T>& v, int from, int to) {
  if (v.empty()) return;
  const int need = std::max(from, to) + 1;
  if (static_cast<int>(v.size()) < need) v.resize(need);
  if (from < to) std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

template <typename T>
void SwapEntry(std::vector<T>& v, int i, int j) {
  if (v.empty()) return;
  const int need = std::max(i, j) + 1;
  if (static_cast<int>(v.size()) < need) v.resize(need);
  std::swap(v[i], v[j]);
}

// An index under a move: the moved one goes to `to`, those between shift towards `from`.
inline int MovedIndex(int i, int from, int to) {
  if (i == from) return to;
  if (from < to && i > from && i <= to) return i - 1;
  if (from > to && i >= to && i < from) return i + 1;
  return i;
}

// An index under an exchange of a and b.
inline int SwappedIndex(int i, int a, int b) { return i == a ? b : i == b ? a : i; }

}  // namespace kdv

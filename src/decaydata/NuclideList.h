// A list of nuclide names, each with an optional record; the lists never
// own their records (they stay owned by the index).
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kdv {

class Nuclide;

struct NuclideListItem {
  QString Str;
  Nuclide* Obj = nullptr;
};

class NuclideList {
 public:
  bool Sorted = false;  // with Sorted, Add keeps the order and ignores duplicates

  int Count() const { return static_cast<int>(FItems.size()); }
  const QString& Strings(int i) const { return FItems.at(i).Str; }
  Nuclide* Objects(int i) const { return FItems.at(i).Obj; }
  void SetString(int i, const QString& s) { FItems.at(i).Str = s; }
  void SetObject(int i, Nuclide* o) { FItems.at(i).Obj = o; }

  // Returns the position of the new item, or of the equal one when sorted.
  int Add(const QString& s, Nuclide* obj = nullptr);
  void Insert(int i, const QString& s, Nuclide* obj = nullptr);
  void Delete(int i) { FItems.erase(FItems.begin() + i); }
  void Exchange(int i, int j) { std::swap(FItems.at(i), FItems.at(j)); }
  void Clear() { FItems.clear(); }
  // Sorted lists search with CompareText, others scan case-insensitively.
  int IndexOf(const QString& s) const;
  // Binary search of a sorted list: true when found; index is the position or
  // the insertion point.
  bool Find(const QString& s, int& index) const;
  QStringList Texts() const;

 private:
  std::vector<NuclideListItem> FItems;
};

}  // namespace kdv

// The item list the extended controls hold: sorted on demand, with a rule
// for duplicates.
#pragma once

#include "kit/StringItems.h"

#include <cstdint>
#include <functional>

namespace kdv {

enum DuplicatesPolicy : uint8_t { dupIgnore, dupAccept, dupError };

class StringItemList : public StringItems {
 public:
  // Binary search with CompareText; the first of equal items unless
  // duplicates are accepted. True when found; Index is the position or the
  // insertion point.
  bool Find(const QString& S, int& Index) const;
  void Sort();
  // Does nothing while Sorted is on or with fewer than 2 items.
  void CustomSort(const std::function<int(const StringItemList&, int, int)>& Compare);
  bool Sorted() const { return FSorted; }
  void SetSorted(bool v);
  DuplicatesPolicy Duplicates = dupIgnore;
  std::function<void()> OnChange, OnChanging;

  int Add(const QString& s) override;
  void Insert(int i, const QString& s) override;

 protected:
  void NotifyChange() override {
    if (OnChange) OnChange();
  }
  void NotifyChanging() override {
    if (OnChanging) OnChanging();
  }

 private:
  void SortBy(const std::function<bool(const Entry&, const Entry&)>& less);
  bool FSorted = false;
};

// The items of an extended combo box and of the extended list boxes.
class ComboBoxStrings : public StringItemList {};
class ListBoxStrings : public StringItemList {};

}  // namespace kdv

// A filter keeping the list of nuclides it passes. Changes travel up:
// criterion -> advanced filter -> main filter -> owner.
#pragma once

#include "decaydata/ElementMask.h"
#include "decaydata/NuclideList.h"
#include "nuclidepick/OwnedObject.h"

#include <functional>

namespace kdv {

class Nuclide;
class SimpleFilter;

using FilterNotify = std::function<void(SimpleFilter* Sender)>;

class SimpleFilter : public OwnedObject {
 public:
  explicit SimpleFilter(FilterOwner* AOwner);
  // Re-runs the filter when it is active, then raises OnChange.
  virtual void Changed();
  // Copies every setting and the list from a filter of the same class, then Changed.
  virtual void Assign(const SimpleFilter& Value);
  virtual void RebuildList() {}

  const NuclideList& RNXList() const { return FRNXList; }
  const ElementMask& ElementByRNXFilterSet() const { return FElementByRNXFilterSet; }
  FilterNotify OnChange;

 protected:
  // Sets a field; a change re-runs the filter when notify is set.
  template <typename T> static void SetAndNotify(T& field, T v, bool notify, SimpleFilter* f) {
    if (field == v) return;
    field = v;
    if (notify) f->Changed();
  }
  void CopyList(const SimpleFilter& Value);
  void ClearList();
  void AddRecord(Nuclide* r);
  // Adds every name of a list (a union of lists).
  void AddList(const NuclideList& l);
  // Starts from a copy of a list, or keeps only the names also in it.
  void IntersectList(const NuclideList& l, bool first);
  // The element set from the names in the list.
  void ElementsFromList();

  ElementMask FElementByRNXFilterSet;
  NuclideList FRNXList;
};

}  // namespace kdv

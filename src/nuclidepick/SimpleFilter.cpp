/*
 * Keeps the nuclides a filter passes, with the set of their elements; a rebuild clears the list,
 * then fills it by records, unions or intersections, and Changed reports to OnChange.
 */
#include "nuclidepick/SimpleFilter.h"

#include "decaydata/Nuclide.h"

namespace kdv {

SimpleFilter::SimpleFilter(FilterOwner* AOwner) : OwnedObject(AOwner) { FRNXList.Sorted = true; }

void SimpleFilter::Changed() {
  if (OnChange) OnChange(this);
}

void SimpleFilter::Assign(const SimpleFilter& Value) {
  CopyList(Value);
  Changed();
}

void SimpleFilter::CopyList(const SimpleFilter& Value) {
  FRNXList = Value.FRNXList;
  FElementByRNXFilterSet = Value.FElementByRNXFilterSet;
}

// Sorted is set again after clearing so the flag holds whatever Clear does to it.
void SimpleFilter::ClearList() {
  FRNXList.Clear();
  FRNXList.Sorted = true;
  FElementByRNXFilterSet.Clear();
}

void SimpleFilter::AddRecord(Nuclide* r) {
  FRNXList.Add(r->RNXname(), r);
  FElementByRNXFilterSet.Include(r->Element);
}

// AddList and IntersectList touch only the names; call ElementsFromList afterwards to bring the
// element set in line.
void SimpleFilter::AddList(const NuclideList& l) {
  for (int i = 0; i < l.Count(); ++i) FRNXList.Add(l.Strings(i), l.Objects(i));
}

void SimpleFilter::IntersectList(const NuclideList& l, bool first) {
  if (first) {
    // The first list of an intersection is copied whole, with Sorted forced on whatever l carried.
    FRNXList = l;
    FRNXList.Sorted = true;
    return;
  }
  // Walking backwards keeps the positions still to visit unchanged when entry i is deleted.
  for (int i = FRNXList.Count() - 1; i >= 0; --i)
    if (l.IndexOf(FRNXList.Strings(i)) < 0) FRNXList.Delete(i);
}

void SimpleFilter::ElementsFromList() {
  FElementByRNXFilterSet.Clear();
  // Entries without a record add no element.
  for (int i = 0; i < FRNXList.Count(); ++i)
    if (FRNXList.Objects(i)) FElementByRNXFilterSet.Include(FRNXList.Objects(i)->Element);
}

}  // namespace kdv

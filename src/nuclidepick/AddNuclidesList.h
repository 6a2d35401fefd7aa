// The chosen-nuclides list of the "Add radionuclides" dialog.
#pragma once

#include "decaydata/NuclideIndex.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kdv {

struct AddNuclidesItem {
  QString Name;
  Nuclide* Rec = nullptr;
  bool Selected = false;
};

// A list box's items with their selection and current item.
class AddNuclidesList {
 public:
  std::vector<AddNuclidesItem> Items;
  int Current = -1;

  int Count() const { return static_cast<int>(Items.size()); }
  int SelCount() const;
  bool IsSelected(int i) const { return i >= 0 && i < Count() && Items[i].Selected; }
  void Append(Nuclide* rec, const QString& name);
  void Clear() { Items.clear(); Current = -1; }
  // Only this item selected and current (-1: none).
  void SelectOnly(int i);
  std::vector<Nuclide*> Records() const;
  QStringList Names() const;

  // Stable sort; a list of one item or none stays as it is. The current item
  // stays current and becomes selected.
  void Sort(NuclideCompare compare);
  // Several selected: all of them go. Otherwise the current item goes and the
  // one now at its place (the last, at the end) becomes current and selected.
  void RemoveSelected();
  // One item selected (or none): the current item swaps with its neighbour.
  // Several: the whole selection moves one step, unless it touches the edge.
  // True when something moved.
  bool MoveUp();
  bool MoveDown();

 private:
  bool MoveSingle(int step);
};

}  // namespace kdv

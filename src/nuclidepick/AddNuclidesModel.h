// What the "Add radionuclides" dialog does, without widgets: the nuclides it
// offers (a list and an element tree), the chosen list with its selection,
// the three sort orders, and the rules for its buttons and label.
#pragma once

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/AddNuclidesList.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace kdv {

class NuclideFilter;

// A colour as the component library stores it: red + green * 256 + blue * 65536.
using AddNuclidesColor = uint32_t;
using AddNuclidesColorFunc = std::function<AddNuclidesColor(ChemicalElement)>;

// What the dialog takes from a selector panel: plain data, so that it needs
// nothing but the panel's filter lists and element colours.
struct AddNuclidesSource {
  // The allowed nuclides (index records; any order, nulls are skipped).
  std::vector<Nuclide*> Nuclides;
  // The elements of the tree; an element without allowed nuclides has no children.
  ElementMask Elements;
  // Background of an element's nuclides in the list; DefaultElementColor when empty.
  AddNuclidesColorFunc ElementColor;

  // The filter's final lists: FullRNXList and FullElementSet.
  static AddNuclidesSource FromFilter(const NuclideFilter& filter, AddNuclidesColorFunc color = {});
  // The whole index, every element of it.
  static AddNuclidesSource FromIndex(AddNuclidesColorFunc color = {});
  // The selector's default element group colours.
  static AddNuclidesColor DefaultElementColor(ChemicalElement el);
  AddNuclidesColor ColorOf(ChemicalElement el) const { return ElementColor ? ElementColor(el) : DefaultElementColor(el); }
};

// The sort entries of the dialog's context menu, numbered as their tags.
enum AddNuclidesSort : uint8_t { arsABC, arsPeriodicTable, arsAtomicMass };
constexpr int AddRNuclidesSortCount = 3;
NuclideCompare AddRNuclidesCompare(AddNuclidesSort s);
NuclideSortType AddRNuclidesSortType(AddNuclidesSort s);
extern const char* const AddRNuclidesSortCaptions[AddRNuclidesSortCount];

// One element of the tree with its allowed nuclides in mass order.
struct AddNuclidesElementNode {
  ChemicalElement El = _NoRNXElement;
  QString Text;  // "Co  Cobalt": the symbol padded to three characters, a blank, the name
  std::vector<Nuclide*> Nuclides;
};

enum AddNuclidesPage : uint8_t { apElements, apRNuclides };

class AddNuclidesModel {
 public:
  explicit AddNuclidesModel(const AddNuclidesSource& source);

  const AddNuclidesSource& Source() const { return FSource; }
  const std::vector<AddNuclidesElementNode>& Tree() const { return FTree; }
  // The list of all allowed nuclides and the chosen list; the dialog copies
  // its list boxes' selection in before an operation and shows them after.
  AddNuclidesList AllList;
  AddNuclidesList Chosen;

  AddNuclidesSort Sort() const { return FSort; }
  NuclideSortType RNListSortType() const { return FRNListSortType; }
  NuclideCompare CompareRNuclide() const { return AddRNuclidesCompare(FSort); }
  // Re-sorts both lists.
  void SetSort(AddNuclidesSort s);

  // A tree node: child < 0 for the element node (all its nuclides).
  void AddFromTree(int element, int child);
  // The selected items of the list of all nuclides, in list order.
  void AddFromList();
  void AddAll();
  void RemoveSelected() { Chosen.RemoveSelected(); }
  bool MoveUp() { return Chosen.MoveUp(); }
  bool MoveDown() { return Chosen.MoveDown(); }

  // A name as people type it (cs137, 99mTc): its position in the list of all
  // nuclides and the message when there is none (unknown, or not offered).
  int FindTyped(const QString& typed, QString* message = nullptr) const;
  // Makes that item the only selected one and the current one.
  void SelectOnly(int pos);

  bool OKEnabled() const { return Chosen.Count() > 0; }
  bool MoveEnabled() const { return Chosen.Count() > 1; }
  bool AddAllEnabled(AddNuclidesPage page) const { return page == apRNuclides; }
  QString SelectionLabel() const { return SelectionLabelFor(AllList.SelCount()); }
  static QString SelectionLabelFor(int selCount);

 private:
  void AddRecords(const std::vector<Nuclide*>& recs);
  AddNuclidesSource FSource;
  std::vector<AddNuclidesElementNode> FTree;
  AddNuclidesSort FSort = arsPeriodicTable;
  NuclideSortType FRNListSortType = stxPeriodicTable;
};

}  // namespace kdv

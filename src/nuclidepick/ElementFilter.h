// The periodic table of the element popup: cell layout and the element filter
// that decides which cells can be chosen. No widgets here.
#pragma once

#include "decaydata/ChemicalElement.h"
#include "decaydata/ElementMask.h"

#include <QString>

#include <functional>

namespace kdv {

// Elements that have no stable isotope: no "stbl" pseudo-entry for them.
const ElementMask& ElementsWithoutStableIsotopes();

// 10 columns of 16 cells, column after column; _NoRNXElement for an empty cell.
constexpr int PeriodicTableColumns = 10;
constexpr int PeriodicTableRows = 16;
constexpr int PeriodicTableCells = PeriodicTableColumns * PeriodicTableRows;
extern const ChemicalElement PeriodicTableLayout[PeriodicTableCells];
// Rows drawn as a separator line (between the main table and each series).
inline bool IsPeriodicSeparatorRow(int row) { return row == 10 || row == 13; }
// Cell index of an element, -1 when it has no cell.
int PeriodicTableCellOf(ChemicalElement el);

enum ElementEnableRule : uint8_t { eeAll, eeElementsInRNXBase, eeCustom };

// Which elements the popup lets the user choose.
class ElementFilter {
 public:
  ElementFilter();  // the elements of the index, or the first 100 when it is empty
  const ElementMask& ElementSet() const { return FElementSet; }
  void SetElementSet(const ElementMask& v);
  ElementEnableRule EnableElementType() const { return FEnableElementType; }
  void SetEnableElementType(ElementEnableRule v);
  void Assign(const ElementFilter& v);
  // Stored form: "EnableElementType=n" and "ElementSet=a,b,c,d" lines.
  QString SaveToText() const;
  bool LoadFromText(const QString& text, QString& error);
  std::function<void()> OnChange;

 private:
  ElementMask FElementSet;
  ElementEnableRule FEnableElementType = eeElementsInRNXBase;
};

}  // namespace kdv

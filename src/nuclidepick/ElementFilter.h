// The periodic table of the element popup: cell layout, group colours, the
// element filter that decides which cells can be chosen, and the popup's
// choice rules. No widgets here.
#pragma once

#include "nuclidepick/NuclideFilter.h"

#include <cstdint>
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

// Colours as 0x00BBGGRR (red in the lowest byte), the stored form.
using ColorRef = uint32_t;
constexpr ColorRef ColorRefRgb(int r, int g, int b) {
  return static_cast<ColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline int ColorRefRed(ColorRef c) { return c & 0xFF; }
inline int ColorRefGreen(ColorRef c) { return (c >> 8) & 0xFF; }
inline int ColorRefBlue(ColorRef c) { return (c >> 16) & 0xFF; }
// Each channel c becomes round((3c + 255) / 4): the pale form of a colour.
ColorRef PaleColor(ColorRef c);

enum ElementGroup : uint8_t {
  egAlkaliMetals,
  egAlkalineEarthMetals,
  egOtherMetals,
  egNonMetals,
  egNobleGasses,
  egLantanideSeries,
  egActinideSeries,
  egTransitionMetals
};
constexpr int ElementGroupCount = 8;

class ElementGroupList {
 public:
  static constexpr ColorRef Defaults[ElementGroupCount] = {10079487, 13434828, 8421631,  13434879,
                                                              13408767, 16777164, 16764057, 52377};
  ColorRef Color(ElementGroup g) const { return FColors[g]; }
  void SetColor(ElementGroup g, ColorRef c);
  // The group tested first wins; transition metals when no group matches.
  static ElementGroup GroupOf(ChemicalElement el);
  ColorRef GetElementColor(ChemicalElement el) const { return FColors[GroupOf(el)]; }
  void Assign(const ElementGroupList& v);
  bool operator==(const ElementGroupList& o) const;
  std::function<void()> OnChange;

 private:
  ColorRef FColors[ElementGroupCount] = {10079487, 13434828, 8421631, 13434879, 13408767, 16777164, 16764057, 52377};
};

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

// The popup's state: the current element and what may be chosen.
class ElementChoice {
 public:
  ChemicalElement Element() const { return FElement; }
  // Also moves to the first enabled element when the new one cannot be chosen.
  void SetElement(ChemicalElement el);
  ElementFilter& ElementEnabled() { return FElementEnabled; }
  const ElementFilter& ElementEnabled() const { return FElementEnabled; }
  bool IsElementEnabled(ChemicalElement el) const;
  // After any change: a current element that cannot be chosen gives way to
  // the first one that can (ordinal 0..99), or H.
  void Normalize();

 private:
  ChemicalElement FElement = _H;
  ElementFilter FElementEnabled;
};

}  // namespace kdv

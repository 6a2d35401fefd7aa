// The periodic table of the element popup: cell layout, group colours, the
// element filter that decides which cells can be chosen, and the popup's
// choice rules. No widgets here.
#pragma once

#include "nuclidepick/NuclideFilters.h"

#include <cstdint>
#include <functional>

// Elements that have no stable isotope: no "stbl" pseudo-entry for them.
const TRNXElementSet& ElementsWithoutStableIsotopes();

// 10 columns of 16 cells, column after column; _NoRNXElement for an empty cell.
constexpr int PeriodicTableColumns = 10;
constexpr int PeriodicTableRows = 16;
constexpr int PeriodicTableCells = PeriodicTableColumns * PeriodicTableRows;
extern const TRNXElement PeriodicTableLayout[PeriodicTableCells];
// Rows drawn as a separator line (between the main table and each series).
inline bool IsPeriodicSeparatorRow(int row) { return row == 10 || row == 13; }
// Cell index of an element, -1 when it has no cell.
int PeriodicTableCellOf(TRNXElement el);

// Colours as 0x00BBGGRR (red in the lowest byte), the stored form.
using TXJColorRef = uint32_t;
constexpr TXJColorRef ColorRefRgb(int r, int g, int b) {
  return static_cast<TXJColorRef>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
inline int ColorRefRed(TXJColorRef c) { return c & 0xFF; }
inline int ColorRefGreen(TXJColorRef c) { return (c >> 8) & 0xFF; }
inline int ColorRefBlue(TXJColorRef c) { return (c >> 16) & 0xFF; }
// Each channel c becomes round((3c + 255) / 4): the pale form of a colour.
TXJColorRef PaleColor(TXJColorRef c);

enum TXJRNXElementGroup : uint8_t {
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

class TXJRNXElementGroups {
 public:
  static constexpr TXJColorRef Defaults[ElementGroupCount] = {10079487, 13434828, 8421631,  13434879,
                                                              13408767, 16777164, 16764057, 52377};
  TXJColorRef Color(TXJRNXElementGroup g) const { return FColors[g]; }
  void SetColor(TXJRNXElementGroup g, TXJColorRef c);
  // The group tested first wins; transition metals when no group matches.
  static TXJRNXElementGroup GroupOf(TRNXElement el);
  TXJColorRef GetElementColor(TRNXElement el) const { return FColors[GroupOf(el)]; }
  void Assign(const TXJRNXElementGroups& v);
  bool operator==(const TXJRNXElementGroups& o) const;
  std::function<void()> OnChange;

 private:
  TXJColorRef FColors[ElementGroupCount] = {10079487, 13434828, 8421631, 13434879, 13408767, 16777164, 16764057, 52377};
};

enum TXJRNXEnableElementType : uint8_t { eeAll, eeElementsInRNXBase, eeCustom };

// Which elements the popup lets the user choose.
class TXJRNXElementFilter {
 public:
  TXJRNXElementFilter();  // the elements of the index, or the first 100 when it is empty
  const TRNXElementSet& ElementSet() const { return FElementSet; }
  void SetElementSet(const TRNXElementSet& v);
  TXJRNXEnableElementType EnableElementType() const { return FEnableElementType; }
  void SetEnableElementType(TXJRNXEnableElementType v);
  void Assign(const TXJRNXElementFilter& v);
  // Stored form: "EnableElementType=n" and "ElementSet=a,b,c,d" lines.
  QString SaveToText() const;
  bool LoadFromText(const QString& text, QString& error);
  std::function<void()> OnChange;

 private:
  TRNXElementSet FElementSet;
  TXJRNXEnableElementType FEnableElementType = eeElementsInRNXBase;
};

// The popup's state: the current element and what may be chosen.
class TXJRNXElementChoice {
 public:
  TRNXElement Element() const { return FElement; }
  // Also moves to the first enabled element when the new one cannot be chosen.
  void SetElement(TRNXElement el);
  TXJRNXElementFilter& ElementEnabled() { return FElementEnabled; }
  const TXJRNXElementFilter& ElementEnabled() const { return FElementEnabled; }
  bool IsElementEnabled(TRNXElement el) const;
  // After any change: a current element that cannot be chosen gives way to
  // the first one that can (ordinal 0..99), or H.
  void Normalize();

 private:
  TRNXElement FElement = _H;
  TXJRNXElementFilter FElementEnabled;
};

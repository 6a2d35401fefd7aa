// The element groups of the periodic table popup and their colours.
#pragma once

#include "decaydata/ChemicalElement.h"

#include <cstdint>
#include <functional>

namespace kdv {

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

}  // namespace kdv

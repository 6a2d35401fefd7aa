// The colours of the popup menus with their names in every language.
#pragma once

#include "settings/Units.h"
#include "text/DrawingTypes.h"

#include <QString>
#include <vector>

namespace kdv {

struct ColorEntry {
  ColorCode Color;  // RGB, or a system colour reference
  QString Names[XJLanguageCount];
};

// The 16 standard colours and the 198 colours of the pattern table.
const std::vector<ColorEntry>& XJStandardColorTable();
const std::vector<ColorEntry>& XJPatternColorTable();

}  // namespace kdv

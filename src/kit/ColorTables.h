// The named colour tables shared by the colour and pattern combo boxes and
// the colour popup menus: 16 standard colours and the 198-entry pattern table
// (palette colours, four extra colours, six system colours, web colours).
#pragma once

#include "settings/Units.h"
#include "text/widgets/MarkupRenderer.h"

#include <QString>
#include <span>

namespace kdv {

struct NamedColorEntry {
  ColorCode Color;  // RGB, or a system colour reference
  const char* Names[XJLanguageCount];
  QString Name(LanguageId l) const;
};

std::span<const NamedColorEntry> StandardColors();
std::span<const NamedColorEntry> PatternColors();

// The first entry whose colour, with system colours resolved, has the RGB
// value of color; -1 when none.
int FindTableColor(std::span<const NamedColorEntry> table, ColorCode color);

}  // namespace kdv

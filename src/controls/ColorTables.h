// The named colour tables shared by the colour and pattern combo boxes and
// the colour popup menus: 16 standard colours and the 198-entry pattern table
// (palette colours, four extra colours, six system colours, web colours).
#pragma once

#include "settings/Units.h"
#include "text/widgets/MarkupRenderer.h"

#include <QString>
#include <span>

struct TXJNamedColor {
  TXJColor Color;  // RGB, or a system colour reference
  const char* Names[XJLanguageCount];
  QString Name(TXJLanguage l) const;
};

std::span<const TXJNamedColor> StandardColors();
std::span<const TXJNamedColor> PatternColors();

// The first entry whose colour, with system colours resolved, has the RGB
// value of color; -1 when none.
int FindTableColor(std::span<const TXJNamedColor> table, TXJColor color);

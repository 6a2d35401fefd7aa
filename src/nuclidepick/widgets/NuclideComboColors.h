// Colours of the nuclide selector's boxes and their drop-down lists.
#pragma once

#include <QColor>

namespace kdv {

struct NuclideComboColors {
  QColor Color, DropDownColor, DropDownSelColor, DropDownSelFontColor, SelFontColor;
  static NuclideComboColors Defaults();
};

}  // namespace kdv

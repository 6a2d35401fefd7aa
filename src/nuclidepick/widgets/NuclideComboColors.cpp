/*
 * Default colours are taken from the application palette's button colour. The selection background
 * is PaleColor of that colour, converted through ColorRef. Selected text, in the box and in the
 * list, is dark blue (0, 0, 128).
 */
#include "nuclidepick/widgets/NuclideComboColors.h"

#include "nuclidepick/ElementFilter.h"
#include "nuclidepick/ElementGroupList.h"

#include <QApplication>
#include <QPalette>

namespace kdv {

NuclideComboColors NuclideComboColors::Defaults() {
  const QColor face = QApplication::palette().color(QPalette::Button);
  const ColorRef pale = PaleColor(ColorRefRgb(face.red(), face.green(), face.blue()));
  NuclideComboColors c;
  c.Color = face;
  c.DropDownColor = face;
  c.DropDownSelColor = QColor(ColorRefRed(pale), ColorRefGreen(pale), ColorRefBlue(pale));
  c.DropDownSelFontColor = QColor(0, 0, 128);
  c.SelFontColor = QColor(0, 0, 128);
  return c;
}

}  // namespace kdv

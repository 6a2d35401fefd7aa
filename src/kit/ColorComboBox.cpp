/*
 * A colour combo box built on the standard colour table.
 */
#include "kit/ColorComboBox.h"

namespace kdv {

ColorComboBox::ColorComboBox(QWidget* parent) : ColorComboBoxBase(StandardColors(), parent) {}

}  // namespace kdv

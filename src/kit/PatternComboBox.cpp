/*
 * Sets up the combo box on PatternColors(): 20-pixel items, 194×26.
 */
#include "kit/PatternComboBox.h"

namespace kdv {

PatternComboBox::PatternComboBox(QWidget* parent) : ColorComboBoxBase(PatternColors(), parent) {
  SetItemHeight(20);
  resize(194, 26);
}

}  // namespace kdv

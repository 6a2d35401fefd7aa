/*
 * Declares the colour combo box that lists the standard colours.
 */
#pragma once

#include "kit/ColorComboBoxBase.h"

namespace kdv {

class ColorComboBox : public ColorComboBoxBase {
  Q_OBJECT
 public:
  explicit ColorComboBox(QWidget* parent = nullptr);
};

}  // namespace kdv

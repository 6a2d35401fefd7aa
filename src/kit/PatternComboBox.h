/*
 * Declares the colour combo box built over the pattern colour list.
 */
#pragma once

#include "kit/ColorComboBoxBase.h"

namespace kdv {

class PatternComboBox : public ColorComboBoxBase {
  Q_OBJECT
 public:
  explicit PatternComboBox(QWidget* parent = nullptr);
};

}  // namespace kdv

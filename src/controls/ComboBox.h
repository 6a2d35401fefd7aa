/*
 * The owner-drawn combo box under this name, inheriting every ComboBoxBase constructor.
 */
#pragma once

#include "controls/ComboBoxBase.h"

namespace kdv {

class ComboBox : public ComboBoxBase {
  Q_OBJECT
 public:
  using ComboBoxBase::ComboBoxBase;
};

}  // namespace kdv

/*
 * List box that only inherits ExtListBoxBase's constructors.
 */
#pragma once

#include "kit/ExtListBoxBase.h"

namespace kdv {

class ExtListBox : public ExtListBoxBase {
  Q_OBJECT
 public:
  using ExtListBoxBase::ExtListBoxBase;
};

}  // namespace kdv

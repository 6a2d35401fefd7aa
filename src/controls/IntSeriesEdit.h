/*
 * Declares the concrete series editor, which adds nothing to its base.
 */
#pragma once

#include "controls/IntSeriesEditBase.h"

namespace kdv {

class IntSeriesEdit : public IntSeriesEditBase {
  Q_OBJECT
 public:
  using IntSeriesEditBase::IntSeriesEditBase;
};

}  // namespace kdv

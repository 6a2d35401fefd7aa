// The shadow a formatted caption casts.
#pragma once

#include "text/DrawingTypes.h"
#include "text/widgets/OutlineTransition.h"

namespace kdv {

struct ExtShadow {
  ColorCode Color = XJSystemColor(16);
  bool Continuous = false;
  int8_t HorzShift = 2, VertShift = 2;
  OutlineTransition Transition;
  ColorCode TransitionColor = XJSystemColor(15);
  bool Visible = false;
};

}  // namespace kdv

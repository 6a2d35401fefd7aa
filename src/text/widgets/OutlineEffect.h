// The outline drawn round a formatted caption's characters.
#pragma once

#include "text/DrawingTypes.h"
#include "text/widgets/OutlineTransition.h"

namespace kdv {

enum OutlineProfile : uint8_t { opStraight, opRound };
enum OutlineStyle : uint8_t { osNone, osOutline, osRaised, osSunken };
struct OutlineEffect {
  ColorCode Color = XJSystemColor(16);
  OutlineProfile Profile = opStraight;
  OutlineStyle Style = osNone;
  OutlineTransition Transition;
  ColorCode TransitionColor = XJSystemColor(15);
  uint8_t Width = 1;
};

}  // namespace kdv

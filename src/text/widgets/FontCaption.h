// The caption of a control, in the control's font unless told otherwise.
#pragma once

#include "text/widgets/FontCaptionBase.h"

namespace kdv {

class FontCaption : public FontCaptionBase {};

}  // namespace kdv

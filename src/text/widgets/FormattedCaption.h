// A formatted caption with its own font.
#pragma once

#include "text/widgets/FormattedCaptionBase.h"

namespace kdv {

class FormattedCaption : public FormattedCaptionBase {};

}  // namespace kdv

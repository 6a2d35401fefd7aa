#pragma once

#include "grid/CellAttachment.h"
#include "text/widgets/HintManager.h"

namespace kdv {

// A cell's hint as the store keeps it.
class CellHintAttachment : public CellAttachment, public HintText {};

}  // namespace kdv

#pragma once

#include "grid/CellAttachment.h"
#include "text/widgets/FormattedCaptionBase.h"

namespace kdv {

// A cell's formatted caption as the store keeps it.
class CellCaptionAttachment : public CellAttachment, public FormattedCaptionBase {
 public:
  int FCol = 0, FRow = 0;
};

}  // namespace kdv

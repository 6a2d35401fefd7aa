// A formatted caption that may take its owning control's font.
#pragma once

#include "text/widgets/FormattedCaptionBase.h"

namespace kdv {

class FontCaptionBase : public FormattedCaptionBase {
 public:
  bool ParentFont = true;
  QFont ParentControlFont = QFont(QStringLiteral("Arial"), 9);
  QFont CaptionFont() const override { return ParentFont ? ParentControlFont : FFont; }
};

}  // namespace kdv

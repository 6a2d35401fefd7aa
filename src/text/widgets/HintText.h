// The formatted hint a control shows while the mouse rests on it, with its
// own colour, width and pauses or the application's.
#pragma once

#include "text/widgets/FontCaptionBase.h"
#include "text/widgets/HintSettings.h"

namespace kdv {

class HintText : public FontCaptionBase {
 public:
  QColor Color = QColor(255, 255, 225);
  bool Enabled = true;
  bool UseColor = false;

  HintText();
  bool UseAppColor = true, UseAppMaxWidth = true, UseAppShowPause = true, UseAppReshowPause = true,
       UseAppHidePause = true;
  int MaxWidth = 200;
  int ShowPause, ReshowPause, HidePause;

  int EffectiveShowPause() const { return UseAppShowPause ? ApplicationHints().HintPause : ShowPause; }
  int EffectiveReshowPause() const { return UseAppReshowPause ? ApplicationHints().HintShortPause : ReshowPause; }
  int EffectiveHidePause() const { return UseAppHidePause ? ApplicationHints().HintHidePause : HidePause; }
  bool IsUsable() const { return Enabled && !Text().isEmpty(); }
};

}  // namespace kdv

#include "text/widgets/HintText.h"

namespace kdv {

// Copies the application's pauses and hint colour into the hint's own fields. Text is left-aligned
// and word-wrapped.
HintText::HintText()
    : ShowPause(ApplicationHints().HintPause),
      ReshowPause(ApplicationHints().HintShortPause),
      HidePause(ApplicationHints().HintHidePause) {
  Alignment = haLeft;
  WordWrap = true;
  Color = ApplicationHints().HintColor;
}

}  // namespace kdv

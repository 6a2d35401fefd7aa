#include "text/widgets/HintSettings.h"

namespace kdv {

// Returns the single program-wide settings object, created on first use.
HintSettings& ApplicationHints() {
  static HintSettings h;
  return h;
}

}  // namespace kdv

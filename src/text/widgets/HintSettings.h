// The application's hint settings (what the platform keeps elsewhere).
#pragma once

#include <QColor>

namespace kdv {

struct HintSettings {
  bool ShowHint = true;
  int HintPause = 500;       // ms before a hint shows
  int HintShortPause = 50;   // ms between hints of neighbouring controls
  int HintHidePause = 2500;  // ms a hint stays
  QColor HintColor = QColor(255, 255, 225);
};
HintSettings& ApplicationHints();

}  // namespace kdv

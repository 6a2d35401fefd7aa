// The font the widget tests measure with: a fixed pixel size, so that sizes
// do not follow the screen's resolution.
#pragma once

#include <QFont>

namespace kdv {

inline QFont Arial13() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  return f;
}

}  // namespace kdv

/*
 * Colour popup menu over the 16 standard colours, in four rows, divisor-only grid sizes.
 */
#pragma once

#include "kit/ColorPopupMenuBase.h"

namespace kdv {

class ColorPopupMenu : public ColorPopupMenuBase {
  Q_OBJECT
 public:
  explicit ColorPopupMenu(QObject* parent = nullptr)
      : ColorPopupMenuBase(XJStandardColorTable(), 4, true, parent) {}
};

}  // namespace kdv

/*
 * Colour popup menu over the pattern table, with eight rows; column counts need not divide it.
 */
#pragma once

#include "kit/ColorPopupMenuBase.h"

namespace kdv {

class PatternPopupMenu : public ColorPopupMenuBase {
  Q_OBJECT
 public:
  explicit PatternPopupMenu(QObject* parent = nullptr)
      : ColorPopupMenuBase(XJPatternColorTable(), 8, false, parent) {}
};

}  // namespace kdv

#pragma once

#include "controls/ControlBasics.h"
#include "kit/StringItems.h"
#include "text/widgets/HintManager.h"

class QPoint;
class QWidget;

namespace kdv {

// The hint rule of the extended controls, shared by the combo and list boxes.
class ItemHintTracker {
 public:
  // The hint for the mouse over item `index` (-1: none).
  HintText* Choose(UseHintKind use, StringItems& items, int index, HintText& controlHint, bool controlEnabled) const;
  void MouseMoved(QWidget* w, HintText* hint, const QPoint& globalPos);
  void Left();

 private:
  HintText* FCurrent = nullptr;
};

}  // namespace kdv

/*
 * Picks the hint to show for an item or for the whole control, and sends changes of that choice to
 * the shared HintManager.
 */
#include "kit/ItemHintTracker.h"

namespace kdv {

HintText* ItemHintTracker::Choose(UseHintKind use, StringItems& items, int index, HintText& controlHint,
                                    bool controlEnabled) const {
  // The control's own hint takes part only when the control is enabled and the hint is usable;
  // otherwise every fallback below yields null.
  HintText* control = controlEnabled && controlHint.IsUsable() ? &controlHint : nullptr;
  switch (use) {
    case uhNone: return nullptr;
    case uhControl: return control;
    case uhItemsOnly:
    case uhItemsThenControl: {
      if (index >= 0 && index < items.Count())
        if (ItemHint* h = items.GetHint(index); h && h->IsUsable()) return h;
      // An item with no usable hint, or an out-of-range index such as -1, falls back to the
      // control hint only under uhItemsThenControl.
      return use == uhItemsThenControl ? control : nullptr;
    }
  }
  return nullptr;
}

void ItemHintTracker::MouseMoved(QWidget* w, HintText* hint, const QPoint& globalPos) {
  // Moving within the same item keeps the hint already shown instead of cancelling it and showing
  // it again.
  if (hint == FCurrent) return;
  FCurrent = hint;
  HintManager& m = HintManager::Instance();
  m.CancelHint();
  m.SetHint(w, hint);
  // A null hint only cancels the old one.
  if (hint) m.HintMouseMessage(w, globalPos);
}

void ItemHintTracker::Left() {
  if (!FCurrent) return;
  FCurrent = nullptr;
  HintManager::Instance().CancelHint();
}

}  // namespace kdv

// What an item of an item list carries beside its string: an attached
// object, a formatted caption, value and hint made on demand, where it was
// painted, its check state and enabled and label flags.
#pragma once

#include "text/DrawingTypes.h"
#include "text/widgets/FontCaptionBase.h"
#include "text/widgets/HintText.h"
#include "text/widgets/HintManager.h"

#include <QRect>
#include <QVariant>
#include <cstdint>
#include <memory>

namespace kdv {

enum ItemDrawState : uint8_t { dsSelected, dsFocused, dsChecked };
using ItemDrawStates = uint8_t;  // bit n for state n
constexpr ItemDrawStates DrawStateBit(ItemDrawState s) { return static_cast<ItemDrawStates>(1u << s); }

// A caption that knows its item and, while the item is painted, its state.
class ExtItemCaption : public FontCaptionBase {
 public:
  int ItemIndex = -1;
  ItemDrawStates DrawState = 0;
};
class ItemHint : public HintText {};
// The formatted value text of an item.
class ItemFontCaption : public FontCaptionBase {};

struct ItemObject {
  QVariant ExtObject;  // what Objects[i] holds
  std::unique_ptr<ExtItemCaption> ItemCaption;
  std::unique_ptr<ItemHint> Hint;
  std::unique_ptr<ItemFontCaption> Value;
  QRect ItemRect, ValueRect, CheckRect;  // where the item was last painted
  CheckBoxState State = cbUnchecked;
  bool Enabled = true;
  bool IsLabel = false;
};

}  // namespace kdv

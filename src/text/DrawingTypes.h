// The small value types that drawing code shares across the controls, the
// grid and the pages: colour codes, caption text styles, owner-draw states and
// check states. Kept apart so that a file needing one of them does not pull in
// a whole control header.
#pragma once

#include <cstdint>

namespace kdv {

// Colours as the component library stores them: red + green * 256 +
// blue * 65536, or a system colour (0x80000000 | index), or none.
using ColorCode = uint32_t;
constexpr ColorCode clNone = 0x1FFFFFFF;
constexpr ColorCode XJSystemColor(int index) { return 0x80000000u | static_cast<uint32_t>(index); }
constexpr ColorCode XJRGB(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}

// How a caption or a selected item's frame is drawn.
enum CaptionTextStyle : uint8_t { tsNormal, tsRaised, tsSunken, tsFramed };

enum OwnerDrawStateFlag : uint32_t {
  odSelected = 1,
  odGrayed = 2,
  odDisabled = 4,
  odChecked = 8,
  odFocused = 16,
  odDefault = 32,
  odComboBoxEdit = 64,
  odHintWindow = 1u << 10,  // alone: draw on the long-row hint window of a check list
};
using OwnerDrawState = uint32_t;

// Frames of group boxes and edits.
enum BevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum BorderStyleKind : uint8_t { bsNone, bsSingle };

// Shared by both check list families.
enum CheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };

}  // namespace kdv

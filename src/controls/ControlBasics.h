// What the list, combo and check controls share: the pale selection colour,
// owner-draw states, draw styles and the one-pixel 3-D item frame.
#pragma once

#include "text/DrawingTypes.h"

#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;
class QStyle;
class QStyleOptionViewItem;

namespace kdv {

// A quarter of the way from the button face to white, computed once.
QColor PaleSelectionColor();
QColor PaleColorOf(const QColor& face);

// The frame styles of selected items (the first three text styles).
using DrawStyle = CaptionTextStyle;

enum TextAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };


// Shared by the list controls and the grid.
enum UseHintKind : uint8_t { uhItemsOnly, uhItemsThenControl, uhControl, uhNone };
enum VertAlign : uint8_t { vaTop, vaCenter, vaBottom };
struct ItemMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const ItemMargins&) const = default;
};

// Shared by both check list families.
enum SelectActionKind : uint8_t { saSelect, saToggleWhenOnCheck, saToggleWhenOnItem, saAlwaysToggle };
enum SelectTypeKind : uint8_t { stItemOnly, stItemAndValue };
enum FocusRectFlag : uint8_t { frVisible, frAdjustHeight, frAdjustWidth, frAdjustWidthByItemOnly };
using FocusRectFlags = uint8_t;  // bit n for option n
constexpr FocusRectFlags FocusRectBit(FocusRectFlag o) { return static_cast<FocusRectFlags>(1u << o); }

// A one-pixel raised (white top and left, grey bottom and right) or sunken
// frame just inside r; r shrinks by one pixel on every side. tsNormal draws
// nothing and leaves r alone.
void DrawItemFrame3D(QPainter& canvas, QRect& r, DrawStyle style);

// The owner-draw state of an item as a view hands it to its delegate.
OwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& option);
// A style under which every combo drops its list below the control with
// DropDownCount items (some styles would open a menu over the control).
QStyle* ComboDropDownStyle();

// Text placement of the owner-drawn items: 3-pixel indents, vertical centring.
QPoint ItemTextOrigin(const QRect& r, int w, int h, TextAlignment a);

}  // namespace kdv

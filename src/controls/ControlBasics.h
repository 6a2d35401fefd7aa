// What the list, combo and check controls share: the pale selection colour,
// owner-draw states, draw styles and the one-pixel 3-D item frame.
#pragma once

#include "text/widgets/GroupControls.h"

#include <QColor>
#include <QRect>
#include <cstdint>

class QPainter;

// A quarter of the way from the button face to white, computed once.
QColor PaleSelectionColor();
QColor PaleColorOf(const QColor& face);

// The frame styles of selected items (the first three text styles).
using TXJTextStyle = TKTTextStyle;
using TXJDrawStyle = TKTTextStyle;

enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };

enum TOwnerDrawStateFlag : uint32_t {
  odSelected = 1,
  odGrayed = 2,
  odDisabled = 4,
  odChecked = 8,
  odFocused = 16,
  odDefault = 32,
  odComboBoxEdit = 64,
  odHintWindow = 1u << 10,  // alone: draw on the long-row hint window of a check list
};
using TOwnerDrawState = uint32_t;

// Shared by the list controls and the grid.
enum TXJUseHint : uint8_t { uhItemsOnly, uhItemsThenControl, uhControl, uhNone };
enum TXJVertAlignment : uint8_t { vaTop, vaCenter, vaBottom };
struct TXJMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const TXJMargins&) const = default;
};

// Shared by both check list families.
enum TCheckBoxState : uint8_t { cbUnchecked, cbChecked, cbGrayed };
enum TXJSelectAction : uint8_t { saSelect, saToggleWhenOnCheck, saToggleWhenOnItem, saAlwaysToggle };
enum TXJSelectType : uint8_t { stItemOnly, stItemAndValue };
enum TXJFocusRectOption : uint8_t { frVisible, frAdjustHeight, frAdjustWidth, frAdjustWidthByItemOnly };
using TXJFocusRectOptions = uint8_t;  // bit n for option n
constexpr TXJFocusRectOptions FocusRectBit(TXJFocusRectOption o) { return static_cast<TXJFocusRectOptions>(1u << o); }

// A one-pixel raised (white top and left, grey bottom and right) or sunken
// frame just inside r; r shrinks by one pixel on every side. tsNormal draws
// nothing and leaves r alone.
void DrawItemFrame3D(QPainter& canvas, QRect& r, TXJDrawStyle style);

class QStyle;
class QStyleOptionViewItem;
// The owner-draw state of an item as a view hands it to its delegate.
TOwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& option);
// A style under which every combo drops its list below the control with
// DropDownCount items (some styles would open a menu over the control).
QStyle* ComboDropDownStyle();

// Text placement of the owner-drawn items: 3-pixel indents, vertical centring.
QPoint ItemTextOrigin(const QRect& r, int w, int h, TAlignment a);

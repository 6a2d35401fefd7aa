// The extended check list box.
#pragma once

#include "kit/ExtListBoxBase.h"

namespace kdv {

using ExtSelectActionKind = SelectActionKind;
using ExtSelectTypeKind = SelectTypeKind;
using ExtFocusRectFlag = FocusRectFlag;
using ExtFocusRectFlags = FocusRectFlags;
enum LeftRight : uint8_t { taLeftSide, taRightSide };

class ExtCheckListBox : public ExtListBoxBase {
  Q_OBJECT
 public:
  explicit ExtCheckListBox(QWidget* parent = nullptr);

  ExtListBoxItemFormat& CheckedItemFormat() { return FCheckedItemFormat; }
  ExtListBoxItemFormat& LabelItemFormat() { return FLabelItemFormat; }
  bool UseCheckedFormat = false, UseLabelFormat = false;
  bool AllowGrayed = false;
  HorzAlign CheckAlignment = haLeft;
  LeftRight CheckOrientation = taLeftSide;
  bool Flat = false;
  uint8_t Spacing = 2;
  ExtFocusRectFlags FocusRectOptions = 0b0111;
  bool ReadOnly = false;
  ExtSelectActionKind SelectAction = saToggleWhenOnCheck;
  bool SelectEnabledOnly = true;
  ExtSelectTypeKind SelectType = stItemAndValue;
  bool ShowLongItemAsHint = true;
  bool TerminateItemHints = true;

  // Unchecked, checked, then grayed when allowed; labels, disabled items and
  // a read-only list do not toggle.
  void Toggle(int index);
  // The user toggled an item.
  std::function<void(int Index)> OnClickCheck;

  bool IsExtCheckListBox() const override { return true; }
  bool AllowGrayedStates() const override { return AllowGrayed; }
  // With ShowLongItemAsHint, an item cut off by the list shows its whole text
  // when it has no hint of its own.
  HintText* HintForItem(int row) override;

 protected:
  const ExtItemFormat& BaseFormat(int index, ItemDrawStates state) override;
  QRect ContentRect(int index, const QRect& rect, ItemDrawStates state, QPainter& canvas) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QSize CheckSize() const;
  ExtListBoxItemFormat FCheckedItemFormat, FLabelItemFormat;
  HintText FLongItemHint;
};

}  // namespace kdv

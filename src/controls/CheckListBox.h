// The check list box: rows of text, each with its own check box, on a
// platform list with a delegate that draws the rows. Rows may be disabled,
// be labels without a check box, be indented and carry a second text (the
// value) at a fixed x; selection by keyboard and mouse skips disabled rows;
// rows show their own hint or, when too wide, their whole text over them.
#pragma once

#include "controls/CheckListRowHint.h"
#include "controls/ControlBasics.h"
#include "text/widgets/FontData.h"
#include "text/widgets/HintManager.h"

#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <functional>
#include <memory>

namespace kdv {

using OwnerDrawFlag = OwnerDrawStateFlag;

class CheckListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit CheckListBox(QWidget* parent = nullptr);
  ~CheckListBox() override;

  // ---- items (the string view of the list)
  int Count() const { return count(); }
  QString ItemText(int i) const;
  void SetItemText(int i, const QString& s);
  int AddItem(const QString& s, qintptr data = 0);
  void InsertItem(int i, const QString& s, qintptr data = 0);
  void DeleteItem(int i);
  // Rows keep their check state and other settings when moved.
  void Exchange(int i, int j);
  void Move(int from, int to);
  void Clear();
  void SetItems(const QStringList& items);
  QStringList Items() const;
  qintptr ItemData(int i) const;
  void SetItemData(int i, qintptr data);
  void BeginUpdate();
  void EndUpdate();

  // ---- per row (reads outside the rows give the defaults)
  bool GetChecked(int i) const { return GetState(i) == cbChecked; }
  void SetChecked(int i, bool v) { SetState(i, v ? cbChecked : cbUnchecked); }
  CheckBoxState GetState(int i) const;
  void SetState(int i, CheckBoxState v);
  bool GetItemEnabled(int i) const;
  void SetItemEnabled(int i, bool v);
  bool GetIsLabel(int i) const;
  void SetIsLabel(int i, bool v);
  int GetItemShift(int i) const;
  void SetItemShift(int i, int v);  // -1: the control's default
  QString GetItemHint(int i) const;
  void SetItemHint(int i, const QString& v);
  QString GetValue(int i) const;
  void SetValue(int i, const QString& v);
  int GetValuePos(int i) const;
  void SetValuePos(int i, int v);  // -1: the control's default
  // Raises Exception "List index out of bounds (%d)" outside the rows.
  bool GetSelected(int i) const;
  void SetSelected(int i, bool v);
  // Sets every row, disabled ones too, as the list menu's "Select all" does.
  void CheckAll(bool v);

  // ---- settings
  bool AllowGrayed = false;
  bool CanSelectRightButton = false;
  bool ReadOnly = false;
  SelectActionKind SelectAction = saToggleWhenOnCheck;
  bool SelectEnabledOnly = true;
  SelectTypeKind SelectType = stItemAndValue;
  bool ShowItemHints = false;
  bool ShowLongItemAsHint = true;
  bool TerminateItemHints = true;
  bool Flat() const { return FFlat; }
  void SetFlat(bool v);
  FontData& CheckedFont() { return FCheckedFont; }
  FontData& LabelFont() { return FLabelFont; }
  bool UseCheckedFont() const { return FUseCheckedFont; }
  void SetUseCheckedFont(bool v);
  bool UseLabelFont() const { return FUseLabelFont; }
  void SetUseLabelFont(bool v);
  int DefaultItemShift() const { return FDefaultItemShift; }
  void SetDefaultItemShift(int v);
  int DefaultValuePos() const { return FDefaultValuePos; }
  void SetDefaultValuePos(int v);
  bool DefaultIsLabel() const { return FDefaultIsLabel; }
  void SetDefaultIsLabel(bool v);
  FocusRectFlags FocusRectOptions() const { return FFocusRectOptions; }
  void SetFocusRectOptions(FocusRectFlags v);
  bool SelectedAsNormal() const { return FSelectedAsNormal; }
  void SetSelectedAsNormal(bool v);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int v);
  int Columns() const { return FColumns; }
  void SetColumns(int v);
  QColor Color() const;
  void SetColor(const QColor& c);
  HintText& Hint() { return FHint; }

  // ---- current row and geometry
  int ItemIndex() const { return currentRow(); }
  // Refused for a disabled row while SelectEnabledOnly.
  void SetItemIndex(int i);
  int SelCount() const;
  int TopIndex() const;
  void SetTopIndex(int i);
  // The row at a point of the rows' area: -1 outside it; below the last
  // row -1 when existing, else the count.
  int ItemAtPos(const QPoint& pos, bool existing) const;
  QRect ItemRect(int i) const;
  // The part of a row that reacts to clicks and hints.
  QRect SmallItemRect(int i, bool cutLength) const;
  // Width of a row's check area (none for labels).
  int CheckAreaWidth(int i) const;
  QSize CheckBoxSize() const;
  // The font a row is drawn with.
  QFont RowFont(int i) const;
  // Toggles as a click on the check box does and fires OnClickCheck.
  void Toggle(int i);
  // The item properties editor: one table row per item; true when closed
  // with OK, the edited settings then written back to the rows.
  bool Dialog();

  // The item hint window shown, or none.
  QWidget* ItemHintWindow() const;
  int HintRow() const { return FHintRow; }
  void CloseItemHint();

  // The menu shown on a context request (not owned), after OnContextPopup.
  QPointer<QMenu> PopupMenu;

  std::function<void(CheckListBox*, int)> OnClickCheck;
  std::function<void(CheckListBox*)> OnChangeItemIndex;
  // Draws a row's text part; painter and rectangle are those of the list, or
  // of the hint window when the state is odHintWindow alone.
  std::function<void(CheckListBox*, int, const QRect&, QPainter&, OwnerDrawState)> OnDrawItem;
  // (list, point, handled): set handled to keep the menu away.
  std::function<void(CheckListBox*, const QPoint&, bool&)> OnContextPopup;
  std::function<void(CheckListBox*)> OnDblClick;

  // Paints one row as the delegate asks (public for the hint window).
  void PaintRow(QPainter& p, const QRect& rowRect, int row, OwnerDrawState state, bool hasFocus);
  void PaintRowText(QPainter& p, const QRect& textRect, int row, bool disabled, int valueX);

  QSize sizeHint() const override { return QSize(121, 97); }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void hideEvent(QHideEvent* e) override;
  void changeEvent(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QListWidgetItem* Row(int i) const { return i >= 0 && i < count() ? item(i) : nullptr; }
  QVariant RowData(int i, int role) const;
  void SetRowData(int i, int role, const QVariant& v);
  bool HandleSelectKey(QKeyEvent* e);
  int RowsPerColumn() const;
  void MoveToNearestEnabled(int from, bool deleted = false);
  void UpdateItemHint(const QPoint& pos);
  void UpdateColumns();
  QRect Mirror(const QRect& r, const QRect& row) const;

  bool FFlat = false, FUseCheckedFont = false, FUseLabelFont = false, FDefaultIsLabel = false;
  bool FSelectedAsNormal = true;
  int FDefaultItemShift = 0, FDefaultValuePos = 0;
  FocusRectFlags FFocusRectOptions = FocusRectBit(frVisible) | FocusRectBit(frAdjustHeight) | FocusRectBit(frAdjustWidth);
  int FItemHeight = 16, FColumns = 0;
  FontData FCheckedFont, FLabelFont;
  HintText FHint, FItemHint;
  int FHintRow = -1;
  std::unique_ptr<HintPopup> FItemHintWindow;
  std::unique_ptr<CheckListRowHint> FRowHint;
  int FUpdating = 0;
};

}  // namespace kdv

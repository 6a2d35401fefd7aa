// The extended combo box: items with formatted captions, values and hints.
#pragma once

#include "kit/ExtItemPainting.h"
#include "kit/ItemHintTracker.h"
#include "kit/ItemListModel.h"
#include "kit/StringItemList.h"

#include <QComboBox>
#include <algorithm>
#include <functional>

namespace kdv {

// With cbVariable the control's measure events may change an item's height, which starts from
// ItemHeight; with cbFixed those events are not called.
enum ExtComboBoxStyle : uint8_t { cbFixed, cbVariable };

class ExtComboBox;
using ExtComboBoxItemFormat = ExtItemFormatOf<ExtComboBox>;

// Draws the current item in the edit field and each row of the open list, each from its own pair
// of formats: a plain one and a selected one.
class ExtComboBox : public QComboBox, public StringItemsOwner {
  Q_OBJECT
 public:
  explicit ExtComboBox(QWidget* parent = nullptr);
  ~ExtComboBox() override;

  ComboBoxStrings& Items() { return FItems; }
  // Gives -1 when there is no current item, as QComboBox::currentIndex reports it.
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int i) { setCurrentIndex(i); }
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  void Clear() { FItems.Clear(); }

  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool v) { FItems.SetSorted(v); }
  ExtComboBoxStyle Style() const { return FStyle; }
  void SetStyle(ExtComboBoxStyle s);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  EditCharCase CharCase() const { return FModel->CharCase; }
  void SetCharCase(EditCharCase c);
  int MaxLength = 0;  // a drop-down list has no typed text; kept for completeness
  // The number of rows the open list shows before it scrolls, kept by QComboBox as
  // maxVisibleItems.
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int w) { FDropDownWidth = std::max(0, w); }
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  ExtComboBoxItemFormat& ComboItemFormat() { return FComboItemFormat; }
  ExtComboBoxItemFormat& ComboSelItemFormat() { return FComboSelItemFormat; }
  ExtComboBoxItemFormat& ListItemFormat() { return FListItemFormat; }
  ExtComboBoxItemFormat& ListSelItemFormat() { return FListSelItemFormat; }
  // By default an item's own usable hint wins, and the control's hint is shown only when the item
  // has none.
  UseHintKind UseHint = uhItemsThenControl;
  HintText& Hint() { return FHint; }

  std::function<void()> OnChange, OnDropDown, OnCloseUp, OnMouseDownWithCtrl;
  // Each handler gets a copy of the format plus the rect, state, text and value by reference, so
  // it can change how one item paints without touching the stored formats.
  GetExtItemFormatEvent OnGetComboItemFormat, OnGetListItemFormat;
  DrawItemEvent OnDrawComboItem, OnDrawListItem;
  MeasureItemEvent OnMeasureComboItem, OnMeasureListItem;

  // Paints one item of the edit part (listItem false) or the open list.
  void PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state, bool listItem);
  int MeasureItem(int index, bool listItem);

  void showPopup() override;
  void hidePopup() override;
  QSize sizeHint() const override;

  // StringItemsOwner
  void StringsChanging() override;
  void StringsChanged() override;
  void StringChanged(int i) override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Repaint();
  void ListClosed();
  ComboBoxStrings FItems;
  ItemListModel* FModel;
  ExtComboBoxStyle FStyle = cbFixed;
  int FItemHeight = 16, FDropDownWidth = 0, FSaveIndex = -1, FComboEditWidth = 0;
  QString FSaveString;
  bool FStringsChanging = false;
  bool FShowFocusRect = false, FListOpen = false, FWatching = false;
  ExtComboBoxItemFormat FComboItemFormat, FComboSelItemFormat, FListItemFormat, FListSelItemFormat;
  HintText FHint;
  // Remembers which hint the mouse is over, so the hint manager is only called when that hint
  // changes.
  ItemHintTracker FHints;
};

}  // namespace kdv

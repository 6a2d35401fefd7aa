// The extended list box and the base of the extended check list box.
#pragma once

#include "kit/ExtItemPainting.h"
#include "kit/ItemHintTracker.h"
#include "kit/ItemListModel.h"
#include "kit/StringItemList.h"

#include <QListView>
#include <functional>
#include <map>

class QAccessibleInterface;

namespace kdv {

enum ListBoxStyle : uint8_t { lbFixed, lbVariable };

class ExtListBoxBase;
using ExtListBoxItemFormat = ExtItemFormatOf<ExtListBoxBase>;

class ExtListBoxBase : public QListView, public StringItemsOwner {
  Q_OBJECT
 public:
  explicit ExtListBoxBase(QWidget* parent = nullptr);
  ~ExtListBoxBase() override;

  ListBoxStrings& Items() { return FItems; }
  int ItemIndex() const { return currentIndex().row(); }
  void SetItemIndex(int i);
  bool Selected(int i) const;

  ListBoxStyle Style() const { return FStyle; }
  void SetStyle(ListBoxStyle s);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  bool UseFocusedFormat() const { return FUseFocusedFormat; }
  void SetUseFocusedFormat(bool v);
  bool UseSelectedFormat() const { return FUseSelectedFormat; }
  void SetUseSelectedFormat(bool v);
  ExtListBoxItemFormat& NormalItemFormat() { return FNormalItemFormat; }
  ExtListBoxItemFormat& FocusedItemFormat() { return FFocusedItemFormat; }
  ExtListBoxItemFormat& SelectedItemFormat() { return FSelectedItemFormat; }
  UseHintKind UseHint = uhItemsThenControl;
  HintText& Hint() { return FHint; }

  DrawItemEvent OnDrawItem;
  MeasureItemEvent OnMeasureItem;
  GetExtItemFormatEvent OnGetItemFormat;

  virtual void PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state);
  int MeasureItem(int index);

  void StringsChanging() override;
  void StringsChanged() override;
  void StringChanged(int i) override;
  bool IsExtListBox() const override { return true; }

  // The hint the mouse over item `row` shows (-1: outside the items), or none.
  virtual HintText* HintForItem(int row);

  // The screen-reader object of item `row`, made by `make` on first request
  // and dropped when the items change.
  QAccessibleInterface* AccessibleItem(int row, const std::function<QAccessibleInterface*()>& make);

 protected:
  // The format an item starts from, by its state.
  virtual const ExtItemFormat& BaseFormat(int index, ItemDrawStates state);
  // Where text and value go, and what else the item shows (the check box).
  virtual QRect ContentRect(int index, const QRect& rect, ItemDrawStates state, QPainter& canvas);
  void Repaint() { viewport()->update(); }
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  ItemListModel* Model() const { return FModel; }

 private:
  ListBoxStrings FItems;
  ItemListModel* FModel;
  ListBoxStyle FStyle = lbFixed;
  int FItemHeight = 16, FSaveIndex = -1;
  QString FSaveString;
  bool FShowFocusRect = false, FUseFocusedFormat = false, FUseSelectedFormat = false;
  ExtListBoxItemFormat FNormalItemFormat, FFocusedItemFormat, FSelectedItemFormat;
  HintText FHint;
  ItemHintTracker FHints;
  std::map<int, unsigned> FAccessibleItems;
  void DropAccessibleItems();
};

}  // namespace kdv

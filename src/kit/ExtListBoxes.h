// The extended family: a combo box, a list box and a check list box whose
// items carry formatted captions, values and hints, check states and enabled
// and label flags, drawn by item formats.
#pragma once

#include "kit/ItemFormats.h"
#include "kit/ItemLists.h"
#include "text/widgets/HintManager.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <functional>
#include <map>

class QAccessibleInterface;

namespace kdv {

enum ExtComboBoxStyle : uint8_t { cbFixed, cbVariable };
enum ListBoxStyle : uint8_t { lbFixed, lbVariable };
enum EditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// The current item after the list changed: the same string at the same
// place, else where that string went, else none.
int SurvivingIndex(const StringItems& items, int index, const QString& str);

// Qt's view of an item list.
class ItemListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  ItemListModel(StringItems* items, QObject* parent);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool Checkable = false;
  EditCharCase CharCase = ecNormal;
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void RowChanged(int row);

 private:
  StringItems* FItems;
};

// (Sender, AItemIndex, var AItemFormat, var ARect, var AState, var AItemStr, var AValueStr)
using GetExtItemFormatEvent = std::function<void(QWidget* Sender, int AItemIndex, ExtItemFormat& AItemFormat,
                                                    QRect& ARect, ItemDrawStates& AState, QString& AItemStr,
                                                    QString& AValueStr)>;
using DrawItemEvent =
    std::function<void(QWidget* AControl, QPainter& Canvas, int AIndex, const QRect& ARect, ItemDrawStates AState)>;
using MeasureItemEvent = std::function<void(QWidget* Control, int Index, int& Height)>;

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

// ---------------------------------------------------------------- combo box

class ExtComboBoxBase;
using ExtComboBoxItemFormat = ExtItemFormatOf<ExtComboBoxBase>;

class ExtComboBoxBase : public QComboBox, public StringItemsOwner {
  Q_OBJECT
 public:
  explicit ExtComboBoxBase(QWidget* parent = nullptr);
  ~ExtComboBoxBase() override;

  ComboBoxStrings& Items() { return FItems; }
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
  UseHintKind UseHint = uhItemsThenControl;
  HintText& Hint() { return FHint; }

  std::function<void()> OnChange, OnDropDown, OnCloseUp, OnMouseDownWithCtrl;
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
  ItemHintTracker FHints;
};

class ExtComboBox : public ExtComboBoxBase {
  Q_OBJECT
 public:
  using ExtComboBoxBase::ExtComboBoxBase;
};

// ---------------------------------------------------------------- list boxes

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

class ExtListBox : public ExtListBoxBase {
  Q_OBJECT
 public:
  using ExtListBoxBase::ExtListBoxBase;
};

using ExtSelectActionKind = SelectActionKind;
using ExtSelectTypeKind = SelectTypeKind;
using ExtFocusRectFlag = FocusRectFlag;
using ExtFocusRectFlags = FocusRectFlags;
enum LeftRight : uint8_t { taLeftSide, taRightSide };

class ExtCheckListBoxBase : public ExtListBoxBase {
  Q_OBJECT
 public:
  explicit ExtCheckListBoxBase(QWidget* parent = nullptr);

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

class ExtCheckListBox : public ExtCheckListBoxBase {
  Q_OBJECT
 public:
  using ExtCheckListBoxBase::ExtCheckListBoxBase;
};

}  // namespace kdv

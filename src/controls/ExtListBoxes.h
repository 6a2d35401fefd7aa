// The extended family: a combo box, a list box and a check list box whose
// items carry formatted captions, values and hints, check states and enabled
// and label flags, drawn by item formats.
#pragma once

#include "controls/ItemFormats.h"
#include "controls/ItemLists.h"
#include "text/widgets/Hints.h"

#include <QAbstractListModel>
#include <QComboBox>
#include <QListView>
#include <functional>
#include <map>

class QAccessibleInterface;

enum TXJExtComboBoxStyle : uint8_t { cbFixed, cbVariable };
enum TXJListBoxStyle : uint8_t { lbFixed, lbVariable };
enum TEditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// The current item after the list changed: the same string at the same
// place, else where that string went, else none.
int SurvivingIndex(const TXJStrings& items, int index, const QString& str);

// Qt's view of an item list.
class TXJItemListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  TXJItemListModel(TXJStrings* items, QObject* parent);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool Checkable = false;
  TEditCharCase CharCase = ecNormal;
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void RowChanged(int row);

 private:
  TXJStrings* FItems;
};

// (Sender, AItemIndex, var AItemFormat, var ARect, var AState, var AItemStr, var AValueStr)
using TXJGetExtItemFormatEvent = std::function<void(QWidget* Sender, int AItemIndex, TXJExtCustomItemFormat& AItemFormat,
                                                    QRect& ARect, TXJItemDrawStates& AState, QString& AItemStr,
                                                    QString& AValueStr)>;
using TXJDrawItemEvent =
    std::function<void(QWidget* AControl, QPainter& Canvas, int AIndex, const QRect& ARect, TXJItemDrawStates AState)>;
using TXJMeasureItemEvent = std::function<void(QWidget* Control, int Index, int& Height)>;

// The hint rule of the extended controls, shared by the combo and list boxes.
class TXJItemHintTracker {
 public:
  // The hint for the mouse over item `index` (-1: none).
  TXJHint* Choose(TXJUseHint use, TXJStrings& items, int index, TXJHint& controlHint, bool controlEnabled) const;
  void MouseMoved(QWidget* w, TXJHint* hint, const QPoint& globalPos);
  void Left();

 private:
  TXJHint* FCurrent = nullptr;
};

// ---------------------------------------------------------------- combo box

class TXJExtCustomComboBox;
using TXJExtComboBoxItemFormat = TXJExtItemFormatOf<TXJExtCustomComboBox>;

class TXJExtCustomComboBox : public QComboBox, public TXJStringsOwner {
  Q_OBJECT
 public:
  explicit TXJExtCustomComboBox(QWidget* parent = nullptr);
  ~TXJExtCustomComboBox() override;

  TXJComboBoxStrings& Items() { return FItems; }
  int ItemIndex() const { return currentIndex(); }
  void SetItemIndex(int i) { setCurrentIndex(i); }
  bool DroppedDown() const;
  void SetDroppedDown(bool v);
  void Clear() { FItems.Clear(); }

  bool Sorted() const { return FItems.Sorted(); }
  void SetSorted(bool v) { FItems.SetSorted(v); }
  TXJExtComboBoxStyle Style() const { return FStyle; }
  void SetStyle(TXJExtComboBoxStyle s);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  TEditCharCase CharCase() const { return FModel->CharCase; }
  void SetCharCase(TEditCharCase c);
  int MaxLength = 0;  // a drop-down list has no typed text; kept for completeness
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int w) { FDropDownWidth = std::max(0, w); }
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  TXJExtComboBoxItemFormat& ComboItemFormat() { return FComboItemFormat; }
  TXJExtComboBoxItemFormat& ComboSelItemFormat() { return FComboSelItemFormat; }
  TXJExtComboBoxItemFormat& ListItemFormat() { return FListItemFormat; }
  TXJExtComboBoxItemFormat& ListSelItemFormat() { return FListSelItemFormat; }
  TXJUseHint UseHint = uhItemsThenControl;
  TXJHint& Hint() { return FHint; }

  std::function<void()> OnChange, OnDropDown, OnCloseUp, OnMouseDownWithCtrl;
  TXJGetExtItemFormatEvent OnGetComboItemFormat, OnGetListItemFormat;
  TXJDrawItemEvent OnDrawComboItem, OnDrawListItem;
  TXJMeasureItemEvent OnMeasureComboItem, OnMeasureListItem;

  // Paints one item of the edit part (listItem false) or the open list.
  void PaintItem(QPainter& canvas, int index, QRect rect, TXJItemDrawStates state, bool listItem);
  int MeasureItem(int index, bool listItem);

  void showPopup() override;
  void hidePopup() override;
  QSize sizeHint() const override;

  // TXJStringsOwner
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
  TXJComboBoxStrings FItems;
  TXJItemListModel* FModel;
  TXJExtComboBoxStyle FStyle = cbFixed;
  int FItemHeight = 16, FDropDownWidth = 0, FSaveIndex = -1, FComboEditWidth = 0;
  QString FSaveString;
  bool FStringsChanging = false;
  bool FShowFocusRect = false, FListOpen = false, FWatching = false;
  TXJExtComboBoxItemFormat FComboItemFormat, FComboSelItemFormat, FListItemFormat, FListSelItemFormat;
  TXJHint FHint;
  TXJItemHintTracker FHints;
};

class TXJExtComboBox : public TXJExtCustomComboBox {
  Q_OBJECT
 public:
  using TXJExtCustomComboBox::TXJExtCustomComboBox;
};

// ---------------------------------------------------------------- list boxes

class TXJExtCustomListBox;
using TXJExtListBoxItemFormat = TXJExtItemFormatOf<TXJExtCustomListBox>;

class TXJExtCustomListBox : public QListView, public TXJStringsOwner {
  Q_OBJECT
 public:
  explicit TXJExtCustomListBox(QWidget* parent = nullptr);
  ~TXJExtCustomListBox() override;

  TXJListBoxStrings& Items() { return FItems; }
  int ItemIndex() const { return currentIndex().row(); }
  void SetItemIndex(int i);
  bool Selected(int i) const;

  TXJListBoxStyle Style() const { return FStyle; }
  void SetStyle(TXJListBoxStyle s);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  bool UseFocusedFormat() const { return FUseFocusedFormat; }
  void SetUseFocusedFormat(bool v);
  bool UseSelectedFormat() const { return FUseSelectedFormat; }
  void SetUseSelectedFormat(bool v);
  TXJExtListBoxItemFormat& NormalItemFormat() { return FNormalItemFormat; }
  TXJExtListBoxItemFormat& FocusedItemFormat() { return FFocusedItemFormat; }
  TXJExtListBoxItemFormat& SelectedItemFormat() { return FSelectedItemFormat; }
  TXJUseHint UseHint = uhItemsThenControl;
  TXJHint& Hint() { return FHint; }

  TXJDrawItemEvent OnDrawItem;
  TXJMeasureItemEvent OnMeasureItem;
  TXJGetExtItemFormatEvent OnGetItemFormat;

  virtual void PaintItem(QPainter& canvas, int index, QRect rect, TXJItemDrawStates state);
  int MeasureItem(int index);

  void StringsChanging() override;
  void StringsChanged() override;
  void StringChanged(int i) override;
  bool IsExtListBox() const override { return true; }

  // The hint the mouse over item `row` shows (-1: outside the items), or none.
  virtual TXJHint* HintForItem(int row);

  // The screen-reader object of item `row`, made by `make` on first request
  // and dropped when the items change.
  QAccessibleInterface* AccessibleItem(int row, const std::function<QAccessibleInterface*()>& make);

 protected:
  // The format an item starts from, by its state.
  virtual const TXJExtCustomItemFormat& BaseFormat(int index, TXJItemDrawStates state);
  // Where text and value go, and what else the item shows (the check box).
  virtual QRect ContentRect(int index, const QRect& rect, TXJItemDrawStates state, QPainter& canvas);
  void Repaint() { viewport()->update(); }
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  TXJItemListModel* Model() const { return FModel; }

 private:
  TXJListBoxStrings FItems;
  TXJItemListModel* FModel;
  TXJListBoxStyle FStyle = lbFixed;
  int FItemHeight = 16, FSaveIndex = -1;
  QString FSaveString;
  bool FShowFocusRect = false, FUseFocusedFormat = false, FUseSelectedFormat = false;
  TXJExtListBoxItemFormat FNormalItemFormat, FFocusedItemFormat, FSelectedItemFormat;
  TXJHint FHint;
  TXJItemHintTracker FHints;
  std::map<int, unsigned> FAccessibleItems;
  void DropAccessibleItems();
};

class TXJExtListBox : public TXJExtCustomListBox {
  Q_OBJECT
 public:
  using TXJExtCustomListBox::TXJExtCustomListBox;
};

using TXJExtSelectAction = TXJSelectAction;
using TXJExtSelectType = TXJSelectType;
using TXJExtFocusRectOption = TXJFocusRectOption;
using TXJExtFocusRectOptions = TXJFocusRectOptions;
enum TLeftRight : uint8_t { taLeftSide, taRightSide };

class TXJExtCustomCheckListBox : public TXJExtCustomListBox {
  Q_OBJECT
 public:
  explicit TXJExtCustomCheckListBox(QWidget* parent = nullptr);

  TXJExtListBoxItemFormat& CheckedItemFormat() { return FCheckedItemFormat; }
  TXJExtListBoxItemFormat& LabelItemFormat() { return FLabelItemFormat; }
  bool UseCheckedFormat = false, UseLabelFormat = false;
  bool AllowGrayed = false;
  TXJHorzAlignment CheckAlignment = haLeft;
  TLeftRight CheckOrientation = taLeftSide;
  bool Flat = false;
  uint8_t Spacing = 2;
  TXJExtFocusRectOptions FocusRectOptions = 0b0111;
  bool ReadOnly = false;
  TXJExtSelectAction SelectAction = saToggleWhenOnCheck;
  bool SelectEnabledOnly = true;
  TXJExtSelectType SelectType = stItemAndValue;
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
  TXJHint* HintForItem(int row) override;

 protected:
  const TXJExtCustomItemFormat& BaseFormat(int index, TXJItemDrawStates state) override;
  QRect ContentRect(int index, const QRect& rect, TXJItemDrawStates state, QPainter& canvas) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  QSize CheckSize() const;
  TXJExtListBoxItemFormat FCheckedItemFormat, FLabelItemFormat;
  TXJHint FLongItemHint;
};

class TXJExtCheckListBox : public TXJExtCustomCheckListBox {
  Q_OBJECT
 public:
  using TXJExtCustomCheckListBox::TXJExtCustomCheckListBox;
};

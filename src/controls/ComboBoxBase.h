// The owner-drawn combo box: the platform's drop-down list with our own item
// painting (edit part in paintEvent, list items in a delegate).
#pragma once

#include "controls/ComboItemModel.h"
#include "controls/ControlBasics.h"

#include <QComboBox>
#include <functional>

namespace kdv {

class ComboBoxBase;

enum ComboBoxStyle : uint8_t { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// Painting events get the painter to draw with.
using ComboDrawItemEvent =
    std::function<void(ComboBoxBase* Control, QPainter& Canvas, int Index, const QRect& Rect, OwnerDrawState State)>;

class ComboBoxBase : public QComboBox {
  Q_OBJECT
 public:
  explicit ComboBoxBase(QWidget* parent = nullptr);
  ~ComboBoxBase() override;

  // The item's own string (what Items[Index] holds); itemText() gives the
  // shown text.
  QString ItemString(int index) const;
  // The text shown for an item; descendants supply other texts.
  virtual QString GetItemText(int index) const;
  QString ShownText() const { return GetItemText(currentIndex()); }

  // Paints one item: background, selection frame, then DrawItem and the focus
  // rectangle. State holds odComboBoxEdit for the edit part.
  void PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);
  virtual void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);

  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  TextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TextAlignment a);
  TextAlignment DropDownAlignment() const { return FDropDownAlignment; }
  void SetDropDownAlignment(TextAlignment a);
  QColor DropDownColor() const { return FDropDownColor; }
  void SetDropDownColor(const QColor& c);
  QFont DropDownFont() const { return FDropDownFont; }
  void SetDropDownFont(const QFont& f);
  QColor DropDownSelColor() const { return FDropDownSelColor; }
  void SetDropDownSelColor(const QColor& c);
  QColor DropDownSelFontColor() const { return FDropDownSelFontColor; }
  void SetDropDownSelFontColor(const QColor& c);
  // Width of the open list; 0 or less: the control's width.
  int DropDownWidth() const { return FDropDownWidth; }
  void SetDropDownWidth(int w) { FDropDownWidth = w; }
  QColor SelFontColor() const { return FSelFontColor; }
  void SetSelFontColor(const QColor& c);
  DrawStyle SelStyle() const { return FSelStyle; }
  void SetSelStyle(DrawStyle s);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  int DropDownCount() const { return maxVisibleItems(); }
  void SetDropDownCount(int n) { setMaxVisibleItems(n); }
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  // Always owner-drawn: other styles become csOwnerDrawFixed.
  ComboBoxStyle Style() const { return FStyle; }
  void SetStyle(ComboBoxStyle s);
  // The height of list item Index (csOwnerDrawVariable only; starts at ItemHeight).
  int MeasureItem(int index) const;
  // The width of the edit part at its last painting.
  int ComboEditWidth() const { return FComboEditWidth; }
  bool DroppedDown() const;
  void SetDroppedDown(bool v);

  ComboDrawItemEvent OnDrawItem;      // edit part, and list items without OnDrawListItem
  ComboDrawItemEvent OnDrawListItem;  // list items only
  std::function<void()> OnDropDown, OnCloseUp, OnMouseDownWithCtrl;
  std::function<void(ComboBoxBase* Control, int Index, int& Height)> OnMeasureItem;

  void showPopup() override;
  void hidePopup() override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void focusInEvent(QFocusEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void RepaintList();
  // The text colour of an item in the given state.
  QColor FontColor(OwnerDrawState state) const;
  ComboItemModel* ItemModel() const { return FModel; }

 private:
  void ListClosed();
  ComboItemModel* FModel;
  bool FListOpen = false, FWatchingList = false;
  bool FIsFocused = false, FFocusChanged = false, FDroppingDown = false;
  TextAlignment FAlignment = taLeftJustify, FDropDownAlignment = taLeftJustify;
  QColor FColor, FDropDownColor, FDropDownSelColor, FDropDownSelFontColor = QColor(0, 0, 128),
      FSelFontColor = QColor(0, 0, 128);
  QFont FDropDownFont;
  int FDropDownWidth = 0, FComboEditWidth = 0, FItemHeight = 16;
  bool FShowFocusRect = false;
  DrawStyle FSelStyle = tsRaised;
  ComboBoxStyle FStyle = csOwnerDrawFixed;
};

}  // namespace kdv

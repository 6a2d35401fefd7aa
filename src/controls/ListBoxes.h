// The owner-drawn list box: the platform's list with our own item painting
// (focused and selected items in their own colour, font and frame, and an
// optional tab column).
#pragma once

#include "controls/ControlBasics.h"
#include "text/widgets/Captions.h"

#include <QListWidget>
#include <functional>

class TXJCustomListBox;

// How the focused or the selected items look.
class TXJListItemData {
 public:
  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a) { Set(FAlignment, a); }
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c) { Set(FColor, c); }
  const TXJFontData& Font() const { return FFont; }
  void SetFont(const TXJFontData& f) { Set(FFont, f); }
  TXJDrawStyle Style() const { return FStyle; }
  void SetStyle(TXJDrawStyle s) { Set(FStyle, s == tsFramed ? tsNormal : s); }
  void Assign(const TXJListItemData& o);
  std::function<void()> OnChange;

 private:
  template <typename T> void Set(T& field, const T& v) {
    if (field == v) return;
    field = v;
    if (OnChange) OnChange();
  }
  TAlignment FAlignment = taLeftJustify;
  QColor FColor = PaleSelectionColor();
  TXJFontData FFont;
  TXJDrawStyle FStyle = tsNormal;
};

using TXJListDrawItemEvent =
    std::function<void(TXJCustomListBox* Control, QPainter& Canvas, int Index, const QRect& Rect, TOwnerDrawState State)>;

class TXJCustomListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit TXJCustomListBox(QWidget* parent = nullptr);

  // Fill, frame and font by state, then DrawItem and the focus rectangle.
  void PaintItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state);
  virtual void DrawItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state);

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment a);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  TXJListItemData& FocusedItemData() { return FFocusedItemData; }
  TXJListItemData& SelectedItemsData() { return FSelectedItemsData; }
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  // Where the part after a tab starts (with tab focus on), from the item's left.
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int w);

  TXJListDrawItemEvent OnDrawItem;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Repaint() { viewport()->update(); }
  TAlignment FAlignment = taLeftJustify;
  bool FShowFocusRect = false;
  TXJListItemData FFocusedItemData, FSelectedItemsData;
  QColor FColor;
  int FItemHeight = 16, FTabWidth = 0;
};

class TXJListBox : public TXJCustomListBox {
  Q_OBJECT
 public:
  using TXJCustomListBox::TXJCustomListBox;
};

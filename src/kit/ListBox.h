// The owner-drawn list box: the platform's list with our own item painting
// (focused and selected items in their own colour, font and frame, and an
// optional tab column).
#pragma once

#include "controls/ControlBasics.h"
#include "kit/ListItemData.h"
#include "text/widgets/FontData.h"
#include "text/widgets/MarkupRenderer.h"

#include <QListWidget>
#include <functional>

namespace kdv {

class ListBox;

using ListDrawItemEvent =
    std::function<void(ListBox* Control, QPainter& Canvas, int Index, const QRect& Rect, OwnerDrawState State)>;

class ListBox : public QListWidget {
  Q_OBJECT
 public:
  explicit ListBox(QWidget* parent = nullptr);

  // Fill, frame and font by state, then DrawItem and the focus rectangle.
  void PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);
  virtual void DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state);

  TextAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TextAlignment a);
  bool ShowFocusRect() const { return FShowFocusRect; }
  void SetShowFocusRect(bool v);
  ListItemData& FocusedItemData() { return FFocusedItemData; }
  ListItemData& SelectedItemsData() { return FSelectedItemsData; }
  QColor Color() const { return FColor; }
  void SetColor(const QColor& c);
  int ItemHeight() const { return FItemHeight; }
  void SetItemHeight(int h);
  // Where the part after a tab starts (with tab focus on), from the item's left.
  int TabWidth() const { return FTabWidth; }
  void SetTabWidth(int w);

  ListDrawItemEvent OnDrawItem;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Repaint() { viewport()->update(); }
  TextAlignment FAlignment = taLeftJustify;
  bool FShowFocusRect = false;
  ListItemData FFocusedItemData, FSelectedItemsData;
  QColor FColor;
  int FItemHeight = 16, FTabWidth = 0;
};

}  // namespace kdv

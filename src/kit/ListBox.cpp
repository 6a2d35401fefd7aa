/*
 * A QListWidget whose rows are painted by its own code. A delegate sends each row to PaintItem,
 * which chooses the fill, 3D frame, font and text colour by state: focused before selected before
 * plain. It then calls DrawItem and, when asked, draws a focus rectangle. DrawItem hands the row
 * to OnDrawItem when that is set. Otherwise it draws the text aligned, with any part after a tab
 * placed in a second column at TabWidth. Changes to the settings and to either item style repaint
 * the viewport.
 */
#include "kit/ListBox.h"

#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyledItemDelegate>

namespace kdv {

namespace {

class ListDelegate : public QStyledItemDelegate {
 public:
  explicit ListDelegate(ListBox* list) : QStyledItemDelegate(list), FList(list) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const OwnerDrawState st = OwnerDrawStateOf(option);
    // The painter is restored after PaintItem, so nothing it sets carries over to the next row.
    painter->save();
    FList->PaintItem(*painter, index.row(), option.rect, st);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Every row gets the same height, ItemHeight, which matches setUniformItemSizes below; the
    // width of 0 leaves the view to size the row.
    return QSize(0, FList->ItemHeight());
  }

 private:
  ListBox* FList;
};

}  // namespace

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {
  setItemDelegate(new ListDelegate(this));
  setUniformItemSizes(true);
  // The list colour starts as the palette's Button colour and is also set as the viewport Base, so
  // the empty space below the items matches the item fill.
  FColor = palette().color(QPalette::Button);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Base, FColor);
  viewport()->setPalette(pal);
  FontData f;
  f.AssignFromFont(font(), XJRGB(0, 0, 128));
  FSelectedItemsData.SetFont(f);
  FSelectedItemsData.SetStyle(tsRaised);
  // The focused style uses the same font as the selected style, made bold.
  f.Style |= FontStyleBit(fs_Bold);
  FFocusedItemData.SetFont(f);
  FFocusedItemData.SetStyle(tsRaised);
  // Changing either style repaints at once.
  FFocusedItemData.OnChange = [this] { Repaint(); };
  FSelectedItemsData.OnChange = [this] { Repaint(); };
}

void ListBox::SetAlignment(TextAlignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  // An OnDrawItem handler draws the text itself and does not read Alignment, so a repaint is
  // skipped then.
  if (!OnDrawItem) Repaint();
}

void ListBox::SetShowFocusRect(bool v) {
  if (v == FShowFocusRect) return;
  FShowFocusRect = v;
  Repaint();
}

void ListBox::SetColor(const QColor& c) {
  if (c == FColor) return;
  FColor = c;
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Base, c);
  viewport()->setPalette(pal);
  Repaint();
}

void ListBox::SetItemHeight(int h) {
  // Zero or negative heights are ignored. The row layout runs again because sizeHint reads this
  // value.
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  doItemsLayout();
}

void ListBox::SetTabWidth(int w) {
  if (w == FTabWidth) return;
  FTabWidth = w;
  Repaint();
}

void ListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  Repaint();
}

void ListBox::PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  // A row that is both focused and selected uses the focused style.
  ListItemData* data = (state & odFocused) ? &FFocusedItemData : (state & odSelected) ? &FSelectedItemsData : nullptr;
  QColor textColor = palette().color(state & odDisabled ? QPalette::Disabled : QPalette::Active, QPalette::Text);
  if (data) {
    canvas.fillRect(rect, data->Color());
    DrawItemFrame3D(canvas, rect, data->Style());
    canvas.setFont(data->Font().ToFont());
    textColor = XJColorToQColor(data->Font().Color);
  } else {
    canvas.fillRect(rect, FColor);
    canvas.setFont(font());
  }
  canvas.setPen(textColor);
  // Saving around DrawItem keeps a handler's changes to the painter from reaching the focus
  // rectangle.
  canvas.save();
  DrawItem(canvas, index, rect, state);
  canvas.restore();
  if (FShowFocusRect && (state & odFocused)) {
    QStyleOptionFocusRect fo;
    fo.initFrom(this);
    fo.rect = rect;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, this);
  }
}

void ListBox::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, rect, state);
    return;
  }
  const ListItemData* data = (state & odFocused) ? &FFocusedItemData : (state & odSelected) ? &FSelectedItemsData : nullptr;
  const TextAlignment a = data ? data->Alignment() : FAlignment;
  const QListWidgetItem* it = item(index);
  QString text = it ? it->text() : QString(), second;
  // The tab split happens only when the focus policy includes tab focus. For example, "Name\tSize"
  // draws "Name" aligned in the rect and draws "Size" starting at rect.left() + TabWidth.
  if ((focusPolicy() & Qt::TabFocus) && text.contains(QLatin1Char('\t'))) {
    const int tab = text.indexOf(QLatin1Char('\t'));
    second = text.mid(tab + 1);
    text = text.left(tab);
  }
  const QFontMetrics fm(canvas.font());
  const int w = fm.horizontalAdvance(text), h = fm.height();
  const QPoint at = ItemTextOrigin(rect, w, h, a);
  canvas.save();
  // The text is clipped to its row so long strings do not spill into the next row.
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(QRect(at, QSize(w + 1, h)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  canvas.restore();
  const int right = rect.left() + rect.width();
  // The second column is drawn only when its start lies inside the row, and it is clipped to the
  // rest of the row.
  if (!second.isEmpty() && rect.left() + FTabWidth < right) {
    const QRect clip(rect.left() + FTabWidth, rect.top(), right - rect.left() - FTabWidth, rect.height());
    canvas.setClipRect(clip, Qt::IntersectClip);
    canvas.drawText(QRect(clip.left(), at.y(), fm.horizontalAdvance(second) + 1, h),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, second);
  }
}

}  // namespace kdv

/*
 * Implements a list box whose items each carry a check box drawn in a cell at the left or right of
 * every non-label row. ContentRect draws the box, records it in the item object and returns the
 * rest of the row for the base class to paint text in. mousePressEvent rebuilds the same cell
 * geometry to decide whether a click toggles, as SelectAction directs. Space and clicks both go
 * through Toggle, the one place that changes a state and fires OnClickCheck. BaseFormat switches
 * in the label and checked formats, and HintForItem shows the whole text of a cut-off item.
 */
#include "kit/ExtCheckListBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kdv {

// Both extra formats start as copies of the normal format, and the label format is then made bold.
// Any later change to either one repaints the list.
ExtCheckListBox::ExtCheckListBox(QWidget* parent)
    : ExtListBoxBase(parent), FCheckedItemFormat(this, false), FLabelItemFormat(this, false) {
  Model()->Checkable = true;
  FCheckedItemFormat.Assign(NormalItemFormat());
  FLabelItemFormat.Assign(NormalItemFormat());
  FontData bold = FLabelItemFormat.Font();
  bold.Style |= FontStyleBit(fs_Bold);
  FLabelItemFormat.SetFont(bold);
  FCheckedItemFormat.OnChange = [this] { Repaint(); };
  FLabelItemFormat.OnChange = [this] { Repaint(); };
}

QSize ExtCheckListBox::CheckSize() const {
  return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
               style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

const ExtItemFormat& ExtCheckListBox::BaseFormat(int index, ItemDrawStates state) {
  // The label format overrides every other format, whatever the item's state.
  if (UseLabelFormat && Items().IsLabel(index)) return FLabelItemFormat;
  const ExtItemFormat& f = ExtListBoxBase::BaseFormat(index, state);
  // The checked format replaces only the normal format, so any other format the base class picks,
  // such as one for selection, still wins over it.
  if (&f == &NormalItemFormat() && UseCheckedFormat && (state & DrawStateBit(dsChecked))) return FCheckedItemFormat;
  return f;
}

QRect ExtCheckListBox::ContentRect(int index, const QRect& rect, ItemDrawStates, QPainter& canvas) {
  // Labels have no check box and keep the whole rect for their text.
  if (Items().IsLabel(index)) return rect;
  const QSize cs = CheckSize();
  // The cell is the indicator width plus Spacing on each side; a 13-pixel indicator with Spacing 2
  // gives 17. On the right side, the + 1 is needed because QRect's right edge is inclusive.
  const int cell = cs.width() + 2 * Spacing;
  QRect cellRect = CheckOrientation == taLeftSide ? QRect(rect.left(), rect.top(), cell, rect.height())
                                                  : QRect(rect.right() - cell + 1, rect.top(), cell, rect.height());
  // The box is centred across the cell and down the row.
  const QRect box(cellRect.left() + (cell - cs.width()) / 2, cellRect.top() + (rect.height() - cs.height()) / 2,
                  cs.width(), cs.height());
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = box;
  opt.state = QStyle::State_None;
  // The box looks enabled only when both the item and the widget are enabled.
  if (Items().Enabled(index) && isEnabled()) opt.state |= QStyle::State_Enabled;
  const CheckBoxState st = Items().State(index);
  opt.state |= st == cbChecked ? QStyle::State_On : st == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
  if (Flat) {
    canvas.save();
    // A flat box clips the style's drawing to 1 pixel inside the box and then draws its own
    // 1-pixel frame in the palette's Dark colour.
    canvas.setClipRect(box.adjusted(1, 1, -1, -1));
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas, this);
    canvas.restore();
    canvas.setPen(palette().color(QPalette::Dark));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas, this);
  }
  // The box is stored only for items that have an item object.
  if (ItemObject* o = Items().GetItemObject(index)) o->CheckRect = box;
  // The text area loses the check cell on the side where the box is drawn.
  return CheckOrientation == taLeftSide ? rect.adjusted(cell, 0, 0, 0) : rect.adjusted(0, 0, -cell, 0);
}

HintText* ExtCheckListBox::HintForItem(int row) {
  HintText* h = ExtListBoxBase::HintForItem(row);
  // The base hint is returned unchanged when the option is off, the row is out of range, or hints
  // are disabled.
  if (!ShowLongItemAsHint || row < 0 || row >= Items().Count() || UseHint == uhNone) return h;
  // The base hint is also kept when the item has a usable hint of its own.
  if (const ItemHint* own = Items().GetHint(row); own && own->IsUsable()) return h;
  // The text's width against the room the item gives it.
  const QRect r = visualRect(model()->index(row, 0));
  const int cell = Items().IsLabel(row) ? 0 : CheckSize().width() + 2 * Spacing;
  const ExtItemFormat& f = BaseFormat(row, 0);
  // The text's room runs to the row's end, or to the value column when the item has a value, minus
  // the check cell and the margins. Example: a 200-pixel row, a 17-pixel cell, no value and
  // margins of 2 and 2 leave 179 pixels.
  const int room = std::min(r.width() - cell, Items().GetValue(row) ? f.ValuePos() - cell : r.width() - cell) -
                   f.Margins().Left - f.Margins().Right;
  const QString text = Items().Strings(row);
  if (QFontMetrics(f.Font().ToFont()).horizontalAdvance(text) <= room) return h;
  // One member hint is reused for every row, so the returned pointer is valid only while the
  // widget exists.
  FLongItemHint.SetText(text);
  return &FLongItemHint;
}

void ExtCheckListBox::Toggle(int index) {
  if (ReadOnly || index < 0 || index >= Items().Count()) return;
  if (Items().IsLabel(index) || !Items().Enabled(index)) return;
  const CheckBoxState st = Items().State(index);
  // The cycle runs unchecked, checked, then grayed only when AllowGrayed is set, then unchecked
  // again. A grayed item always goes back to unchecked.
  const CheckBoxState next = st == cbUnchecked ? cbChecked : (st == cbChecked && AllowGrayed) ? cbGrayed : cbUnchecked;
  Items().SetState(index, next);
  // The callback fires only after a real toggle, and after the new state has been stored.
  if (OnClickCheck) OnClickCheck(index);
}

void ExtCheckListBox::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    // With no current item, Toggle receives an out-of-range index and does nothing.
    Toggle(ItemIndex());
    e->accept();
    return;
  }
  ExtListBoxBase::keyPressEvent(e);
}

void ExtCheckListBox::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // The item under the press is taken before the base handler runs, and the base handler moves the
  // selection before any toggle.
  const QModelIndex idx = indexAt(pos);
  ExtListBoxBase::mousePressEvent(e);
  if (e->button() != Qt::LeftButton || !idx.isValid()) return;
  const int i = idx.row();
  bool toggle = false;
  switch (SelectAction) {
    case saSelect: break;
    case saAlwaysToggle: toggle = true; break;
    case saToggleWhenOnItem:
    case saToggleWhenOnCheck: {
      const ItemObject* o = Items().GetItemObject(i);
      const QSize cs = CheckSize();
      const QRect r = visualRect(idx);
      const int cell = cs.width() + 2 * Spacing;
      // This is the same cell geometry ContentRect draws with. Labels are not excluded here, but
      // Toggle refuses them.
      const QRect checkCell = CheckOrientation == taLeftSide ? QRect(r.left(), r.top(), cell, r.height())
                                                             : QRect(r.right() - cell + 1, r.top(), cell, r.height());
      toggle = checkCell.contains(pos);
      if (!toggle && SelectAction == saToggleWhenOnItem && o)
        toggle = o->ItemRect.contains(pos) || (SelectType == stItemAndValue && o->ValueRect.contains(pos));
      break;
    }
  }
  if (toggle) Toggle(i);
}

}  // namespace kdv

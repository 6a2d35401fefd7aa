/*
 * A QListWidget whose rows are check boxes or label rows. Each row keeps its state, enabled flag,
 * indent, hint, value text and value position as item data under private roles. A delegate sends
 * all painting to PaintRow, which draws the style's check box, then the text and value (or
 * OnDrawItem), and then a dotted focus frame shaped by FFocusRectOptions. The mouse and keyboard
 * handlers decide when a row toggles and, under SelectEnabledOnly, keep the current row off
 * disabled rows. Item hint popups are closed on wheel, leave, hide, disable, key press and row
 * removal. Dialog edits every row's properties in a table.
 */
#include "controls/CheckListBox.h"

#include "controls/CheckListAccessibility.h"
#include "controls/CheckListMenu.h"

#include "settings/Exceptions.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QCursor>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyledItemDelegate>

namespace kdv {

namespace {

// The per-row record lives in the row's item data.
enum Role : int {
  // A role that was never set reads as an invalid QVariant, and each getter turns that into its
  // default: state 0, enabled, not a label, the default shift and value position.
  RoleData = Qt::UserRole + 1,
  RoleState,
  RoleDisabled,
  RoleIsLabel,
  RoleItemHint,
  RoleItemShift,
  RoleValue,
  RoleValuePos,
};

// Converts the view's style flags into OwnerDrawState bits and leaves all drawing to PaintRow.
// Every row is ItemHeight tall; in column mode it is one column's share of the viewport wide.
class CheckListDelegate : public QStyledItemDelegate {
 public:
  explicit CheckListDelegate(CheckListBox* list) : QStyledItemDelegate(list), FList(list) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& index) const override {
    OwnerDrawState st = 0;
    if (o.state & QStyle::State_Selected) st |= odSelected;
    if (o.state & QStyle::State_HasFocus) st |= odFocused;
    const int row = index.row();
    if (!FList->isEnabled() || !FList->GetItemEnabled(row)) st |= odDisabled;
    if (FList->GetState(row) == cbChecked) st |= odChecked;
    if (FList->GetState(row) == cbGrayed) st |= odGrayed;
    // PaintRow changes the font, pen, brush and clip, so the painter is saved and restored around
    // it.
    p->save();
    FList->PaintRow(*p, o.rect, row, st, o.state & QStyle::State_HasFocus);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
    // Width 1 is used when no columns are set, which avoids dividing by zero.
    return QSize(FList->Columns() > 0 ? FList->viewport()->width() / FList->Columns() : 1, FList->ItemHeight());
  }

 private:
  CheckListBox* FList;
};

}  // namespace

// ---------------------------------------------------------------- list

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent) {
  // The factory must be in place before any screen reader asks this list for its interface.
  InstallCheckListAccessibility();
  setItemDelegate(new CheckListDelegate(this));
  // Uniform sizes fit because every row has the same ItemHeight.
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // SetColor writes the Base role, so the list background starts as the palette's Button colour.
  SetColor(palette().color(QPalette::Button));
  resize(121, 97);
  // Both fonts start as copies of the widget font. A change to either one repaints only while that
  // font is switched on.
  FCheckedFont.AssignFromFont(font());
  FLabelFont.AssignFromFont(font());
  FCheckedFont.OnChange = [this] {
    if (FUseCheckedFont) viewport()->update();
  };
  FLabelFont.OnChange = [this] {
    if (FUseLabelFont) viewport()->update();
  };
  // Registers FHint with the shared hint manager; the destructor removes it again.
  HintManager::Instance().SetHint(this, &FHint);
  connect(this, &QListWidget::currentRowChanged, this, [this](int) {
    if (OnChangeItemIndex) OnChangeItemIndex(this);
  });
  connect(model(), &QAbstractItemModel::rowsRemoved, this, [this] {
    // A row hint open on a row that has just been removed is closed.
    if (FHintRow >= count()) CloseItemHint();
  });
}

CheckListBox::~CheckListBox() {
  CloseItemHint();
  HintManager& m = HintManager::Instance();
  // The manager's current hint is cancelled when it belongs to this list, before unregistering, so
  // the manager keeps no pointer to a destroyed control.
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
}

// ---- items

QString CheckListBox::ItemText(int i) const { return Row(i) ? Row(i)->text() : QString(); }

void CheckListBox::SetItemText(int i, const QString& s) {
  if (Row(i)) Row(i)->setText(s);
}

int CheckListBox::AddItem(const QString& s, qintptr data) {
  InsertItem(count(), s, data);
  // Returns the new row's index, which is the last one.
  return count() - 1;
}

void CheckListBox::InsertItem(int i, const QString& s, qintptr data) {
  auto* it = new QListWidgetItem(s);
  it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  // Data 0 is not stored; an unset role reads back as 0 anyway.
  if (data) it->setData(RoleData, QVariant::fromValue<qlonglong>(data));
  // An out-of-range index is clamped: -5 inserts at the top, count()+3 appends.
  insertItem(std::clamp(i, 0, count()), it);
}

void CheckListBox::DeleteItem(int i) {
  if (!Row(i)) return;
  const bool wasCurrent = i == currentRow();
  delete takeItem(i);
  // deleted is true because the rows below have already shifted up into the freed slot.
  if (wasCurrent && SelectEnabledOnly) MoveToNearestEnabled(i, true);
}

void CheckListBox::Exchange(int i, int j) {
  if (!Row(i) || !Row(j) || i == j) return;
  const int cur = currentRow();
  // The higher row is taken first so the lower index still points at the right item. For rows 2
  // and 5, the old row 5 goes into 2 and the old row 2 into 5. The current index stays where it
  // was, now on the other item.
  const int a = std::min(i, j), b = std::max(i, j);
  QListWidgetItem* ib = takeItem(b);
  QListWidgetItem* ia = takeItem(a);
  insertItem(a, ib);
  insertItem(b, ia);
  if (cur == a || cur == b) setCurrentRow(cur);
}

void CheckListBox::Move(int from, int to) {
  if (!Row(from) || to < 0 || to >= count() || from == to) return;
  const bool wasCurrent = currentRow() == from;
  QListWidgetItem* it = takeItem(from);
  insertItem(to, it);
  // Unlike Exchange, the current row here follows the item it moved with.
  if (wasCurrent) setCurrentRow(to);
}

void CheckListBox::Clear() {
  // Hints close first, since FHintRow could name a row that clear() removes.
  CloseItemHint();
  clear();
}

void CheckListBox::SetItems(const QStringList& items) {
  BeginUpdate();
  Clear();
  for (const QString& s : items) AddItem(s);
  EndUpdate();
}

QStringList CheckListBox::Items() const {
  QStringList l;
  for (int i = 0; i < count(); ++i) l << item(i)->text();
  return l;
}

qintptr CheckListBox::ItemData(int i) const { return static_cast<qintptr>(RowData(i, RoleData).toLongLong()); }
void CheckListBox::SetItemData(int i, qintptr data) { SetRowData(i, RoleData, QVariant::fromValue<qlonglong>(data)); }

void CheckListBox::BeginUpdate() {
  // Calls nest through a counter, so only the outermost pair switches updates. An EndUpdate with
  // no matching BeginUpdate is ignored, and the last EndUpdate repaints.
  if (FUpdating++ == 0) setUpdatesEnabled(false);
}

void CheckListBox::EndUpdate() {
  if (FUpdating > 0 && --FUpdating == 0) {
    setUpdatesEnabled(true);
    viewport()->update();
  }
}

// ---- per row

QVariant CheckListBox::RowData(int i, int role) const { return Row(i) ? Row(i)->data(role) : QVariant(); }

void CheckListBox::SetRowData(int i, int role, const QVariant& v) {
  if (QListWidgetItem* it = Row(i)) it->setData(role, v);  // the view repaints the row
}

CheckBoxState CheckListBox::GetState(int i) const {
  // Out-of-range or non-numeric stored values are clamped into the three states.
  return static_cast<CheckBoxState>(std::clamp(RowData(i, RoleState).toInt(), 0, 2));
}

void CheckListBox::SetState(int i, CheckBoxState v) {
  if (!Row(i) || GetState(i) == v) return;
  SetRowData(i, RoleState, int(v));
  // The event names child i, so the reader hears the checked change on that row, not on the whole
  // list.
  if (QAccessible::isActive()) {
    QAccessible::State changed;
    changed.checked = true;
    QAccessibleStateChangeEvent ev(this, changed);
    ev.setChild(i);
    QAccessible::updateAccessibility(&ev);
  }
}

bool CheckListBox::GetItemEnabled(int i) const { return !RowData(i, RoleDisabled).toBool(); }

void CheckListBox::SetItemEnabled(int i, bool v) {
  if (!Row(i) || GetItemEnabled(i) == v) return;
  SetRowData(i, RoleDisabled, !v);
  if (!v && i == currentRow() && SelectEnabledOnly) MoveToNearestEnabled(i);
}

bool CheckListBox::GetIsLabel(int i) const {
  if (!Row(i)) return false;
  // FDefaultIsLabel makes every row a label whatever its own flag says; the per-row flag can only
  // add label rows.
  return RowData(i, RoleIsLabel).toBool() || FDefaultIsLabel;
}

void CheckListBox::SetIsLabel(int i, bool v) {
  if (!Row(i) || RowData(i, RoleIsLabel).toBool() == v) return;
  SetRowData(i, RoleIsLabel, v);
  viewport()->update();
}

int CheckListBox::GetItemShift(int i) const {
  const QVariant v = RowData(i, RoleItemShift);
  // A stored -1, or no value at all, means the list-wide default; stored values are clamped to
  // 0..255.
  if (!v.isValid() || v.toInt() == -1) return FDefaultItemShift;
  return std::clamp(v.toInt(), 0, 255);
}

void CheckListBox::SetItemShift(int i, int v) {
  // Negative values become -1 (use the default) and large ones are capped: -7 stores -1, 300
  // stores 255.
  v = v < 0 ? -1 : std::min(v, 255);
  const QVariant old = RowData(i, RoleItemShift);
  // An unset value compares as -1, so setting -1 on an untouched row stores nothing.
  if (!Row(i) || (old.isValid() ? old.toInt() : -1) == v) return;
  SetRowData(i, RoleItemShift, v);
}

QString CheckListBox::GetItemHint(int i) const { return RowData(i, RoleItemHint).toString(); }
void CheckListBox::SetItemHint(int i, const QString& v) {
  if (Row(i) && GetItemHint(i) != v) SetRowData(i, RoleItemHint, v);
}

QString CheckListBox::GetValue(int i) const { return RowData(i, RoleValue).toString(); }
void CheckListBox::SetValue(int i, const QString& v) {
  if (Row(i) && GetValue(i) != v) SetRowData(i, RoleValue, v);
}

int CheckListBox::GetValuePos(int i) const {
  const QVariant v = RowData(i, RoleValuePos);
  // Same scheme as the shift: -1 or unset falls back to FDefaultValuePos, with no upper limit.
  if (!v.isValid() || v.toInt() == -1) return FDefaultValuePos;
  return std::max(0, v.toInt());
}

void CheckListBox::SetValuePos(int i, int v) {
  v = v < 0 ? -1 : v;
  const QVariant old = RowData(i, RoleValuePos);
  if (!Row(i) || (old.isValid() ? old.toInt() : -1) == v) return;
  SetRowData(i, RoleValuePos, v);
}

bool CheckListBox::GetSelected(int i) const {
  // Unlike the other per-row accessors, which quietly ignore a bad index, these two throw
  // Exception.
  if (!Row(i)) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
  return Row(i)->isSelected();
}

void CheckListBox::SetSelected(int i, bool v) {
  if (!Row(i)) throw Exception(QStringLiteral("List index out of bounds (%1)").arg(i));
  Row(i)->setSelected(v);
}

void CheckListBox::CheckAll(bool v) {
  for (int i = 0; i < count(); ++i) SetChecked(i, v);
}

// ---- settings

void CheckListBox::SetFlat(bool v) {
  if (FFlat == v) return;
  FFlat = v;
  viewport()->update();
}
void CheckListBox::SetUseCheckedFont(bool v) {
  if (FUseCheckedFont == v) return;
  FUseCheckedFont = v;
  viewport()->update();
}
void CheckListBox::SetUseLabelFont(bool v) {
  if (FUseLabelFont == v) return;
  FUseLabelFont = v;
  viewport()->update();
}
void CheckListBox::SetDefaultItemShift(int v) {
  v = std::clamp(v, 0, 255);
  if (FDefaultItemShift == v) return;
  FDefaultItemShift = v;
  viewport()->update();
}
void CheckListBox::SetDefaultValuePos(int v) {
  v = std::max(0, v);
  if (FDefaultValuePos == v) return;
  FDefaultValuePos = v;
  viewport()->update();
}
void CheckListBox::SetDefaultIsLabel(bool v) {
  if (FDefaultIsLabel == v) return;
  FDefaultIsLabel = v;
  viewport()->update();
}
void CheckListBox::SetFocusRectOptions(FocusRectFlags v) {
  if (FFocusRectOptions == v) return;
  FFocusRectOptions = v;
  viewport()->update();
}
void CheckListBox::SetSelectedAsNormal(bool v) {
  if (FSelectedAsNormal == v) return;
  FSelectedAsNormal = v;
  viewport()->update();
}
void CheckListBox::SetItemHeight(int v) {
  v = std::max(1, v);
  if (FItemHeight == v) return;
  FItemHeight = v;
  // Relayout is needed because the delegate's sizeHint reads the new height.
  doItemsLayout();
}
void CheckListBox::SetColumns(int v) {
  v = std::max(0, v);
  if (FColumns == v) return;
  FColumns = v;
  UpdateColumns();
}

void CheckListBox::UpdateColumns() {
  if (FColumns > 0) {
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Flow is top to bottom with wrapping, so rows fill one column before the next. A 300-pixel
    // viewport with 3 columns gives 100-pixel cells.
    setGridSize(QSize(std::max(1, viewport()->width() / FColumns), FItemHeight));
  } else {
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setGridSize(QSize());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  }
  doItemsLayout();
}

void CheckListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  // The cell width follows the viewport, so it is recomputed on every resize.
  if (FColumns > 0) setGridSize(QSize(std::max(1, viewport()->width() / FColumns), FItemHeight));
}

QColor CheckListBox::Color() const { return palette().color(QPalette::Base); }

void CheckListBox::SetColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Base, c);
  setPalette(pal);
}

// ---- current row and geometry

void CheckListBox::SetItemIndex(int i) {
  if (i == currentRow()) return;
  // Under SelectEnabledOnly a disabled row cannot become current. An invalid index such as -1
  // clears the current row.
  if (SelectEnabledOnly && Row(i) && !GetItemEnabled(i)) return;
  if (Row(i)) setCurrentRow(i);
  else setCurrentItem(nullptr);
}

int CheckListBox::SelCount() const { return static_cast<int>(selectedItems().size()); }

int CheckListBox::TopIndex() const {
  // The row under viewport point (1,1). If there is none there, it falls back to 0 when rows exist
  // and -1 when the list is empty.
  const QModelIndex idx = indexAt(QPoint(1, 1));
  return idx.isValid() ? idx.row() : (count() ? 0 : -1);
}

void CheckListBox::SetTopIndex(int i) {
  if (Row(i)) scrollToItem(Row(i), QAbstractItemView::PositionAtTop);
}

int CheckListBox::ItemAtPos(const QPoint& pos, bool existing) const {
  if (!viewport()->rect().contains(pos)) return -1;
  // The scan starts at the top visible row. In single-column mode it stops at the first row that
  // begins below the point, because later rows are lower still.
  for (int i = std::max(0, TopIndex()); i < count(); ++i) {
    const QRect r = visualItemRect(item(i));
    if (r.contains(pos)) return i;
    if (FColumns == 0 && r.top() > pos.y()) break;
  }
  // With existing false, a point inside the viewport that hits no row gives count(), the slot
  // after the last row; a point outside the viewport always gives -1.
  return existing ? -1 : count();
}

QRect CheckListBox::ItemRect(int i) const {
  if (Row(i)) return visualItemRect(item(i));
  // Index count() gives the slot one ItemHeight below the last row, or the top slot of an empty
  // list. Any other invalid index gives an empty rect.
  if (i == count()) {
    if (count() == 0) return QRect(0, 0, viewport()->width(), FItemHeight);
    return visualItemRect(item(count() - 1)).translated(0, FItemHeight);
  }
  return QRect(0, 0, 0, 0);
}

QSize CheckListBox::CheckBoxSize() const {
  return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
               style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

// Label rows have no check area; other rows get the indicator width plus 2 pixels.
int CheckListBox::CheckAreaWidth(int i) const { return GetIsLabel(i) ? 0 : CheckBoxSize().width() + 2; }

QFont CheckListBox::RowFont(int i) const {
  if (GetIsLabel(i)) return FUseLabelFont ? FLabelFont.ToFont() : font();
  if (FUseCheckedFont && GetState(i) != cbUnchecked) return FCheckedFont.ToFont();
  return font();
}

QRect CheckListBox::Mirror(const QRect& r, const QRect& row) const {
  if (layoutDirection() != Qt::RightToLeft) return r;
  // Reflects r inside row for right-to-left layouts. For a row spanning x 0..99 and r spanning x
  // 10..29, the result spans x 70..89.
  return QRect(row.left() + row.right() - r.right(), r.top(), r.width(), r.height());
}

// The part of a row its content covers, used for hit tests and hints. With frAdjustHeight, a
// 14-pixel font in a 20-pixel row gives a strip 3 pixels down and 14 high. With frAdjustWidth, the
// width runs from the indent across the check area and text plus 5, reaching the value's end for
// stItemAndValue.
QRect CheckListBox::SmallItemRect(int i, bool cutLength) const {
  QRect r = ItemRect(i);
  if (!Row(i) || !(FFocusRectOptions & (FocusRectBit(frAdjustHeight) | FocusRectBit(frAdjustWidth)))) return r;
  const QRect row = r;
  const QFontMetrics fm(RowFont(i));
  const int th = fm.height();
  if (FFocusRectOptions & FocusRectBit(frAdjustHeight)) {
    if (th < r.height()) r = QRect(r.left(), r.top() + (r.height() - th) / 2, r.width(), th);
    else if (!cutLength) r.setHeight(th);
  }
  if (FFocusRectOptions & FocusRectBit(frAdjustWidth)) {
    const int shift = GetItemShift(i), check = CheckAreaWidth(i);
    const QString t = ItemText(i);
    int w = check + (t.isEmpty() ? 0 : fm.horizontalAdvance(t) + 5);
    const QString v = GetValue(i);
    if (SelectType == stItemAndValue && !v.isEmpty())
      w = std::max(w, GetValuePos(i) + QFontMetrics(font()).horizontalAdvance(v) - shift + 3);
    const int left = row.left() + shift;
    r.setLeft(left);
    // With cutLength the content width is applied only when it fits the room left in the row;
    // otherwise the rect keeps the row's right edge. Without it the rect may run past the row,
    // which ShowLongItemAsHint relies on.
    if (!cutLength || w < row.right() + 1 - left) r.setWidth(w);
  }
  return Mirror(r, row);
}

// ---- painting

void CheckListBox::PaintRowText(QPainter& p, const QRect& textRect, int row, bool disabled, int valueX) {
  const QString t = ItemText(row);
  const QString v = GetValue(row);
  const QFontMetrics fm(p.font());
  // Text sits 2 pixels in from the text area's edge; the value starts at valueX, an absolute x
  // position in the row.
  QRect tr = textRect.adjusted(2, 0, 0, 0);
  const int flags = Qt::TextSingleLine | Qt::AlignVCenter | (layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
  auto draw = [&](const QPoint& off, const QColor& c) {
    p.setPen(c);
    p.drawText(tr.translated(off), flags, t);
    if (!v.isEmpty()) {
      QRect vr(valueX, textRect.top(), std::max(0, textRect.right() - valueX + 1), textRect.height());
      if (layoutDirection() == Qt::RightToLeft) vr = QRect(textRect.left(), textRect.top(), textRect.right() - valueX, textRect.height());
      p.drawText(vr.translated(off), flags, v);
    }
  };
  if (disabled) {
    // Embossed: white one pixel right and down, then the grey text.
    draw(QPoint(1, 1), Qt::white);
    draw(QPoint(0, 0), palette().color(QPalette::Disabled, QPalette::Text));
  } else {
    draw(QPoint(0, 0), p.pen().color());
  }
}

void CheckListBox::PaintRow(QPainter& p, const QRect& rowRect, int row, OwnerDrawState state, bool hasFocus) {
  const bool label = GetIsLabel(row);
  const int shift = GetItemShift(row), check = CheckAreaWidth(row);
  const bool disabled = !isEnabled() || !GetItemEnabled(row);
  const QRect textRect = Mirror(QRect(rowRect.left() + shift + check, rowRect.top(),
                                      std::max(0, rowRect.width() - shift - check), rowRect.height()),
                                rowRect);
  // Order: background, then highlight over the text area only, then the box, then the text or
  // OnDrawItem, then the focus frame.
  p.fillRect(rowRect, Color());
  const QFont f = RowFont(row);
  p.setFont(f);
  QColor textColor = palette().color(QPalette::Text);
  // With FSelectedAsNormal, selected rows are drawn like any other row.
  if ((state & odSelected) && !FSelectedAsNormal) {
    p.fillRect(textRect, palette().color(QPalette::Highlight));
    textColor = palette().color(QPalette::HighlightedText);
  }
  p.setPen(textColor);

  if (!label) {
    const QSize box = CheckBoxSize();
    const QRect area(rowRect.left() + shift, rowRect.top(), check, rowRect.height());
    // Centred vertically by the box width, as the platform's bitmap is square.
    QRect boxRect(area.left() + (area.width() - box.width()) / 2, area.top() + (area.height() - box.width()) / 2,
                  box.width(), box.height());
    boxRect = Mirror(boxRect, rowRect);
    QStyleOptionButton opt;
    opt.initFrom(this);
    opt.rect = boxRect;
    opt.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    if (disabled) opt.state &= ~QStyle::State_Enabled;
    else opt.state |= QStyle::State_Enabled;
    const CheckBoxState s = GetState(row);
    opt.state |= s == cbChecked ? QStyle::State_On : s == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
    if (FFlat) {
      p.save();
      // Flat look: the style's box is clipped to 2 pixels inside its edge, and a single dark frame
      // is drawn over it.
      p.setClipRect(boxRect.adjusted(2, 2, -2, -2));
      style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
      p.restore();
      p.setPen(palette().color(QPalette::Dark));
      p.setBrush(Qt::NoBrush);
      p.drawRect(boxRect.adjusted(1, 1, -2, -2));
      p.setPen(textColor);
    } else {
      style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
    }
  }

  // OnDrawItem replaces only the text drawing; the background, box and focus frame are still
  // painted here.
  if (OnDrawItem) {
    OnDrawItem(this, row, textRect, p, state);
  } else if (Row(row)) {
    PaintRowText(p, textRect, row, disabled, rowRect.left() + GetValuePos(row));
  }

  if (hasFocus && (FFocusRectOptions & FocusRectBit(frVisible))) {
    const QFontMetrics fm(f);
    QRect fr = textRect;
    // The frame is a strip of the font's height, centred in the row when the row is taller than
    // that.
    if (fm.height() < fr.height()) fr = QRect(fr.left(), fr.top() + (fr.height() - fm.height()) / 2, fr.width(), fm.height());
    if (FFocusRectOptions & FocusRectBit(frAdjustWidth)) {
      const QString t = ItemText(row);
      int w = t.isEmpty() ? 0 : fm.horizontalAdvance(t) + 5;
      const QString v = GetValue(row);
      // With frAdjustWidthByItemOnly the value is left out and the frame covers the item text
      // alone.
      if (!(FFocusRectOptions & FocusRectBit(frAdjustWidthByItemOnly)) && !v.isEmpty())
        w = std::max(w, GetValuePos(row) + QFontMetrics(font()).horizontalAdvance(v) - shift - check + 3);
      fr = Mirror(QRect(textRect.left(), fr.top(), w, fr.height()), textRect);
    }
    // A row with empty text and no value gives zero width, and no frame is drawn.
    if (!fr.isEmpty()) {
      // The dotted focus frame of the platform list.
      QPen pen(textColor, 1, Qt::DotLine);
      p.setPen(pen);
      p.setBrush(Qt::NoBrush);
      p.drawRect(fr.adjusted(0, 0, -1, -1));
    }
  }
}

// ---- toggling

void CheckListBox::Toggle(int i) {
  // Invalid, disabled and label rows never toggle. The cycle is unchecked to checked to unchecked,
  // or with AllowGrayed unchecked to grayed to checked to unchecked; a grayed row always goes to
  // checked.
  if (!Row(i) || !GetItemEnabled(i) || GetIsLabel(i)) return;
  const CheckBoxState s = GetState(i);
  SetState(i, s == cbUnchecked ? (AllowGrayed ? cbGrayed : cbChecked) : s == cbChecked ? cbUnchecked : cbChecked);
  // The checked font can change the text width, so the row is repainted and any open hint is
  // rebuilt for the cursor's position.
  if (FUseCheckedFont) {
    viewport()->update(visualItemRect(item(i)));
    // The hint follows the new font.
    CloseItemHint();
    UpdateItemHint(viewport()->mapFromGlobal(QCursor::pos()));
  }
  if (OnClickCheck) OnClickCheck(this, i);
}

// ---- mouse

void CheckListBox::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const int row = ItemAtPos(pos, true);
  if (e->button() == Qt::RightButton) {
    // The platform list leaves the selection alone on a right click.
    if (CanSelectRightButton) {
      setFocus(Qt::MouseFocusReason);
      // Only a right click on a row's content moves the current row; outside it, just the focus
      // changes.
      if (row >= 0 && SmallItemRect(row, true).contains(pos)) SetItemIndex(row);
    }
    e->accept();
    return;
  }
  if (e->button() != Qt::LeftButton) {
    QListWidget::mousePressEvent(e);
    return;
  }
  // Under SelectEnabledOnly, clicks on disabled rows or beside a row's content are swallowed
  // before the base class can select anything.
  if (SelectEnabledOnly && row >= 0 && (!GetItemEnabled(row) || !SmallItemRect(row, true).contains(pos))) {
    e->accept();
    return;
  }
  QListWidget::mousePressEvent(e);
  // The base class has already moved the selection; from here on it is only about whether the
  // click also toggles.
  if (ReadOnly || row < 0 || !GetItemEnabled(row) || GetIsLabel(row)) return;
  const QRect r = ItemRect(row);
  // x is measured from the start of the row's indent, counted from the right edge in right-to-left
  // layouts.
  int x = pos.x() - (r.left() + GetItemShift(row));
  if (layoutDirection() == Qt::RightToLeft) x = (r.right() - GetItemShift(row)) - pos.x();
  const int check = CheckAreaWidth(row);
  bool toggle = false;
  switch (SelectAction) {
    case saSelect:
      break;
    case saAlwaysToggle:
      toggle = true;
      break;
    case saToggleWhenOnCheck:
      // With a 13-pixel indicator the check area is 15 pixels wide, so clicks at x 1 to 14 toggle.
      toggle = x > 0 && x < check;
      break;
    case saToggleWhenOnItem: {
      // The text is measured with the checked font only when the row is checked.
      const QFont f = FUseCheckedFont && GetState(row) == cbChecked ? FCheckedFont.ToFont() : font();
      const QString t = ItemText(row);
      toggle = x > 0 && x < check + (t.isEmpty() ? 0 : QFontMetrics(f).horizontalAdvance(t) + 5);
      break;
    }
  }
  if (toggle) Toggle(row);
}

void CheckListBox::mouseDoubleClickEvent(QMouseEvent* e) {
  // The second click of a double click toggles as the first did.
  mousePressEvent(e);
  // OnDblClick fires after the press handling, and only for the left button.
  if (e->button() == Qt::LeftButton && OnDblClick) OnDblClick(this);
}

void CheckListBox::mouseMoveEvent(QMouseEvent* e) {
  UpdateItemHint(e->position().toPoint());
  // The list-wide hint is used only while no row hint is showing.
  if (FHint.IsUsable() && !ItemHintWindow())
    HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  // Dragging with the button down would select rows the click could not.
  if (SelectEnabledOnly && (e->buttons() & Qt::LeftButton)) {
    const int row = ItemAtPos(e->position().toPoint(), true);
    if (row >= 0 && !GetItemEnabled(row)) return;
  }
  // Right-button drags do not reach the base class, so they never move the selection.
  if (e->buttons() & Qt::RightButton) return;
  QListWidget::mouseMoveEvent(e);
}

bool CheckListBox::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Wheel) CloseItemHint();  // the rows move away under it
  if (e->type() == QEvent::Leave) {
    CloseItemHint();
    HintManager& m = HintManager::Instance();
    // Leaving also ends the shared manager's hint when it belongs to this list.
    if (m.HintControl() == this) m.CancelHint();
  }
  return QListWidget::viewportEvent(e);
}

void CheckListBox::hideEvent(QHideEvent* e) {
  CloseItemHint();
  QListWidget::hideEvent(e);
}

void CheckListBox::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange && !isEnabled()) CloseItemHint();
  QListWidget::changeEvent(e);
}

// ---- item hints

QWidget* CheckListBox::ItemHintWindow() const {
  // Returns whichever hint popup is visible, checking the item hint before the long-row hint.
  if (FItemHintWindow && FItemHintWindow->isVisible()) return FItemHintWindow.get();
  if (FRowHint && FRowHint->isVisible()) return FRowHint.get();
  return nullptr;
}

void CheckListBox::CloseItemHint() {
  if (FItemHintWindow) FItemHintWindow->hide();
  if (FRowHint) FRowHint->hide();
  // Resetting FHintRow makes the next UpdateItemHint look at the row under the pointer again.
  FHintRow = -1;
}

// Nothing happens while the pointer stays on the same row, and FHintRow -1 also covers empty
// space. On a new row the per-row hint comes first: it needs ShowItemHints, hint text and the
// pointer over the content, and pops up below the row. Otherwise ShowLongItemAsHint shows a row
// whose content runs past the viewport in a popup a few pixels larger than its text part.
void CheckListBox::UpdateItemHint(const QPoint& pos) {
  if (pos.x() >= viewport()->width() || !viewport()->rect().contains(pos)) {
    CloseItemHint();
    return;
  }
  const int row = ItemAtPos(pos, true);
  if (row == FHintRow) return;
  CloseItemHint();
  if (row < 0 || !isEnabled()) return;
  const int check = CheckAreaWidth(row);
  if (ShowItemHints && !GetItemHint(row).isEmpty()) {
    const QRect r = SmallItemRect(row, true);
    if (!r.contains(pos)) return;
    HintManager::Instance().CancelHint();
    FItemHint.SetText(GetItemHint(row));
    FItemHint.SetFont(font());
    // TerminateItemHints limits the hint to the viewport's remaining width; otherwise the limit is
    // the screen's remaining width, or 1024 wide with no screen. It is never narrower than 20.
    const int maxW = TerminateItemHints ? viewport()->width() - r.left()
                                        : (screen() ? screen()->geometry().width() : 1024) - r.left();
    if (!FItemHintWindow) FItemHintWindow = std::make_unique<HintPopup>();
    FItemHintWindow->ActivateHint(viewport()->mapToGlobal(QPoint(r.left() - 1 + check, r.bottom() + 1)), &FItemHint,
                                  std::max(20, maxW), ApplicationHints().HintColor);
    FHintRow = row;
    return;
  }
  if (ShowLongItemAsHint) {
    const QRect r = SmallItemRect(row, false);
    if (r.right() < viewport()->width()) return;
    HintManager::Instance().CancelHint();
    const QRect g(viewport()->mapToGlobal(QPoint(r.left() - 1 + check, r.top() - 2)),
                  QSize(r.width() - (check - 1) + 4, r.height() + 4));
    if (!FRowHint) FRowHint = std::make_unique<CheckListRowHint>(this);
    FRowHint->ShowRow(row, g);
    FHintRow = row;
  }
}

// ---- context menu

void CheckListBox::contextMenuEvent(QContextMenuEvent* e) {
  bool handled = false;
  // The handler may set handled. A handled event, or a list with no PopupMenu, is ignored so that
  // it passes on to the parent.
  if (OnContextPopup) OnContextPopup(this, e->pos(), handled);
  if (handled || !PopupMenu) {
    e->ignore();
    return;
  }
  CloseItemHint();
  QPoint at = e->globalPos();
  // A keyboard-invoked menu opens at the centre of the current row instead of at the pointer.
  if (e->reason() == QContextMenuEvent::Keyboard && currentItem())
    at = viewport()->mapToGlobal(visualItemRect(currentItem()).center());
  PopupMenu->popup(at);
  e->accept();
}

// ---- keyboard

int CheckListBox::RowsPerColumn() const {
  // Counts the rows that share the first row's left edge. With 10 rows placed 4 to a column, row 4
  // starts the next column, giving 4. In single-column mode the result is count(), at least 1.
  if (FColumns == 0 || count() == 0) return std::max(1, count());
  const QRect first = visualItemRect(item(0));
  for (int i = 1; i < count(); ++i)
    if (visualItemRect(item(i)).left() != first.left()) return i;
  return count();
}

// Searches outward, checking the row above before the row below at each distance. After deleting
// row 3 it tries 2, then the new row 3 (the old 4); otherwise it tries 2, then 4. With no enabled
// row the current row is cleared.
void CheckListBox::MoveToNearestEnabled(int from, bool deleted) {
  // After a deletion the rows below have moved up into the gap.
  const int belowShift = deleted ? 1 : 0;
  for (int d = 1; d <= count(); ++d) {
    if (from - d >= 0 && from - d < count() && GetItemEnabled(from - d)) {
      setCurrentRow(from - d);
      return;
    }
    const int below = from + d - belowShift;
    if (below >= 0 && below < count() && GetItemEnabled(below)) {
      setCurrentRow(below);
      return;
    }
  }
  setCurrentItem(nullptr);
}

// Navigation that skips disabled rows. Every navigation key returns true even with no target, so
// the base class never lands on a disabled row. Keys that produce no printable character return
// false and go to the base class.
bool CheckListBox::HandleSelectKey(QKeyEvent* e) {
  const int n = count(), cur = currentRow();
  auto enabled = [this](int i) { return GetItemEnabled(i); };
  auto firstEnabled = [&](int from, int to, int step) {
    for (int i = from; step > 0 ? i <= to : i >= to; i += step)
      if (i >= 0 && i < n && enabled(i)) return i;
    return -1;
  };
  const int rows = RowsPerColumn();
  // Column logic applies only when columns are set and the rows fill more than one column; col is
  // the current row's column.
  const bool multi = FColumns > 0 && rows < n;
  const int col = cur < 0 ? 0 : cur / rows;
  int target = -1;
  auto up = [&] { return firstEnabled(cur - 1, 0, -1); };
  auto down = [&] { return firstEnabled(cur + 1, n - 1, 1); };
  auto home = [&] { return firstEnabled(0, cur - 1, 1); };
  auto end = [&] { return firstEnabled(n - 1, cur + 1, -1); };
  switch (e->key()) {
    case Qt::Key_Up:
      target = up();
      break;
    case Qt::Key_Down:
      target = down();
      break;
    case Qt::Key_Home:
      target = home();
      break;
    case Qt::Key_End:
      target = end();
      break;
    case Qt::Key_PageUp:
      // In column mode, PageUp goes to the first enabled row of the current column and PageDown to
      // its last. With 4 rows per column and current row 6, PageUp searches rows 4 to 5 and
      // PageDown searches row 7.
      target = multi ? firstEnabled(col * rows, cur - 1, 1) : home();
      break;
    case Qt::Key_PageDown:
      target = multi ? firstEnabled(std::min(n - 1, col * rows + rows - 1), cur + 1, -1) : end();
      break;
    case Qt::Key_Left:
      // Left steps back whole columns to the first enabled row at the same height; in the first
      // column it acts as Up.
      if (!multi || col == 0) target = up();
      else
        for (int i = cur - rows; i >= 0; i -= rows)
          if (enabled(i)) {
            target = i;
            break;
          }
      break;
    case Qt::Key_Right:
      // Right in single-column mode, or from the last column, acts as End.
      if (!multi) target = end();
      else if ((col + 1) * rows >= n) target = end();
      else
        for (int i = cur + rows; i < n; i += rows)
          if (enabled(i)) {
            target = i;
            break;
          }
      break;
    default: {
      // Letter search: the first enabled row after the current one whose text starts with the key,
      // wrapping to the top. The key is uppercased; the row's first character is uppercased only
      // when it is a to z.
      const QString t = e->text();
      if (t.size() != 1 || !t[0].isPrint() || t[0].isSpace() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
      const QChar key = t[0].toUpper();
      auto matches = [&](int i) {
        const QString s = ItemText(i);
        return !s.isEmpty() && enabled(i) && (s[0] >= 'a' && s[0] <= 'z' ? s[0].toUpper() : s[0]) == key;
      };
      for (int i = cur + 1; i < n && target < 0; ++i)
        if (matches(i)) target = i;
      for (int i = 0; i < cur && target < 0; ++i)
        if (matches(i)) target = i;
      break;
    }
  }
  if (target >= 0 && target != cur) {
    setCurrentRow(target);
    scrollToItem(item(target));
  }
  return true;
}

void CheckListBox::keyPressEvent(QKeyEvent* e) {
  CloseItemHint();
  // Space toggles the current row, unless the list is ReadOnly, and never reaches the base class;
  // with no current row, Toggle(-1) does nothing.
  if (e->key() == Qt::Key_Space && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    if (!ReadOnly) Toggle(currentRow());
    e->accept();
    return;
  }
  // Keys with Ctrl or Alt, and every key in a list of one row, skip the enabled-only navigation.
  if (SelectEnabledOnly && count() > 1 && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
      HandleSelectKey(e)) {
    e->accept();
    return;
  }
  QListWidget::keyPressEvent(e);
}

// ---------------------------------------------------------------- item properties editor

bool CheckListBox::Dialog() {
  QDialog dlg(this, Qt::Tool);
  dlg.setWindowTitle(QStringLiteral("Item properties editor"));
  dlg.resize(530, 382);
  // Centred on the screen by subtracting half the 530 by 382 size.
  if (const QScreen* s = screen()) dlg.move(s->availableGeometry().center() - QPoint(265, 191));
  enum Col { cText, cState, cEnabled, cShift, cHint, cValue, cValuePos, cLabel, cCount };
  auto* table = new QTableWidget(count(), cCount, &dlg);
  table->setObjectName(QStringLiteral("ItemProperties"));
  table->setAccessibleName(QStringLiteral("Item properties"));
  table->setHorizontalHeaderLabels({QString(), QStringLiteral("State"), QStringLiteral("Enabled"),
                                    QStringLiteral("Shift"), QStringLiteral("Hint"), QStringLiteral("Value"),
                                    QStringLiteral("Value Pos"), QStringLiteral("Label?")});
  table->horizontalHeader()->setDefaultSectionSize(62);
  table->verticalHeader()->setDefaultSectionSize(18);
  table->verticalHeader()->hide();
  auto checkCell = [](bool on) {
    auto* it = new QTableWidgetItem;
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    return it;
  };
  for (int i = 0; i < count(); ++i) {
    auto* text = new QTableWidgetItem(ItemText(i));
    text->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table->setItem(i, cText, text);
    auto* state = new QComboBox(table);
    state->addItems({QStringLiteral("Unchecked"), QStringLiteral("Checked"), QStringLiteral("Grayed")});
    state->setCurrentIndex(GetState(i));
    state->setAccessibleName(QStringLiteral("State of ") + ItemText(i));
    table->setCellWidget(i, cState, state);
    table->setItem(i, cEnabled, checkCell(GetItemEnabled(i)));
    const QVariant shift = RowData(i, RoleItemShift), pos = RowData(i, RoleValuePos);
    // Shift and Value Pos show -1 when the row has no value of its own.
    table->setItem(i, cShift, new QTableWidgetItem(QString::number(shift.isValid() ? shift.toInt() : -1)));
    table->setItem(i, cHint, new QTableWidgetItem(GetItemHint(i)));
    table->setItem(i, cValue, new QTableWidgetItem(GetValue(i)));
    table->setItem(i, cValuePos, new QTableWidgetItem(QString::number(pos.isValid() ? pos.toInt() : -1)));
    // The label column shows the row's own flag, not FDefaultIsLabel.
    table->setItem(i, cLabel, checkCell(RowData(i, RoleIsLabel).toBool()));
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
  connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
  auto* lay = new QVBoxLayout(&dlg);
  lay->addWidget(table);
  lay->addWidget(buttons);
  // Cancel returns false and changes nothing.
  if (dlg.exec() != QDialog::Accepted) return false;
  // Values are written back through the setters, so their range rules apply. Only rows present in
  // both the list and the table are written.
  for (int i = 0; i < std::min(count(), table->rowCount()); ++i) {
    if (auto* state = qobject_cast<QComboBox*>(table->cellWidget(i, cState)))
      SetState(i, static_cast<CheckBoxState>(std::clamp(state->currentIndex(), 0, 2)));
    SetItemEnabled(i, table->item(i, cEnabled)->checkState() == Qt::Checked);
    bool ok = false;
    const int shift = table->item(i, cShift)->text().trimmed().toInt(&ok);
    // Text that is not an integer, such as "abc", leaves the row's old shift unchanged; the value
    // position is handled the same way.
    if (ok) SetItemShift(i, shift);
    SetItemHint(i, table->item(i, cHint)->text());
    SetValue(i, table->item(i, cValue)->text());
    const int pos = table->item(i, cValuePos)->text().trimmed().toInt(&ok);
    if (ok) SetValuePos(i, pos);
    SetIsLabel(i, table->item(i, cLabel)->checkState() == Qt::Checked);
  }
  return true;
}

}  // namespace kdv

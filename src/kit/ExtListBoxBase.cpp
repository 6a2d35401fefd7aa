/*
 * Builds the extended list box on a QListView. An ItemListModel over the control's own string
 * items feeds the view, and a delegate sends each row's painting and height back to PaintItem and
 * MeasureItem. Painting starts from a normal, focused or selected format chosen by the row's
 * state, lets OnGetItemFormat change a copy, then hands the text and value to the shared item
 * painter. Around each change of the item list the current row is saved by index and text, the
 * model is reset, and the row is looked up again.
 */
#include "kit/ExtListBoxBase.h"

#include "controls/Accessibility.h"
#include "kit/ListAccessibility.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace kdv {

namespace {

// Converts Qt's view states into item draw states; only selection and focus are carried over.
ItemDrawStates StatesOf(const QStyleOptionViewItem& o) {
  ItemDrawStates s = 0;
  if (o.state & QStyle::State_Selected) s |= DrawStateBit(dsSelected);
  if (o.state & QStyle::State_HasFocus) s |= DrawStateBit(dsFocused);
  return s;
}


class ExtListDelegate : public QStyledItemDelegate {
 public:
  explicit ExtListDelegate(ExtListBoxBase* l) : QStyledItemDelegate(l), FList(l) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    FList->PaintItem(*p, i.row(), o.rect, StatesOf(o));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    // Only the height matters here, and it comes from MeasureItem.
    return QSize(0, FList->MeasureItem(i.row()));
  }
  // Check boxes are the list's own (select action, read-only, grayed states).
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    // Returning false keeps the view from toggling check states by itself.
    return false;
  }

 private:
  ExtListBoxBase* FList;
};

}  // namespace

ExtListBoxBase::ExtListBoxBase(QWidget* parent)
    : QListView(parent), FNormalItemFormat(this, false), FFocusedItemFormat(this, true),
      FSelectedItemFormat(this, true) {
  InstallListAccessibility();
  FModel = new ItemListModel(&FItems, this);
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new ExtListDelegate(this));
  setMouseTracking(true);
  // The normal format takes the widget font and the palette's text colour; the focused and
  // selected formats take the selected font.
  NormalFont(FNormalItemFormat, font(), palette().color(QPalette::Text));
  FNormalItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FFocusedItemFormat, font());
  FFocusedItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FSelectedItemFormat, font());
  FSelectedItemFormat.SetHorzAlignment(haLeft);
  // The handlers are attached after the setup, so the setup calls above cause no repaint.
  for (ExtListBoxItemFormat* f : {&FNormalItemFormat, &FFocusedItemFormat, &FSelectedItemFormat})
    f->OnChange = [this] { Repaint(); };
  QPalette pal = viewport()->palette();
  // The viewport background takes the normal format's colour, so the space below the last item
  // matches the items.
  pal.setColor(QPalette::Base, FNormalItemFormat.Color());
  viewport()->setPalette(pal);
}

ExtListBoxBase::~ExtListBoxBase() {
  // The accessibility objects are released while their rows can still be read, and the control is
  // detached from its items last.
  DropAccessibleItems();
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void ExtListBoxBase::SetItemIndex(int i) {
  // Any index outside the items clears the current row.
  setCurrentIndex(i >= 0 && i < FItems.Count() ? FModel->index(i) : QModelIndex());
}

bool ExtListBoxBase::Selected(int i) const {
  return selectionModel() && selectionModel()->isSelected(FModel->index(i));
}

void ExtListBoxBase::SetStyle(ListBoxStyle s) {
  if (s == FStyle) return;
  FStyle = s;
  doItemsLayout();
}

void ExtListBoxBase::SetItemHeight(int h) {
  // Non-positive or unchanged heights are ignored; a new height lays the rows out again.
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  doItemsLayout();
}

void ExtListBoxBase::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  Repaint();
}

void ExtListBoxBase::SetUseFocusedFormat(bool v) {
  FUseFocusedFormat = v;
  Repaint();
}

void ExtListBoxBase::SetUseSelectedFormat(bool v) {
  FUseSelectedFormat = v;
  Repaint();
}

int ExtListBoxBase::MeasureItem(int index) {
  int h = FItemHeight;
  // Only with lbVariable may the handler change the height, which starts at ItemHeight.
  if (FStyle == lbVariable && OnMeasureItem) OnMeasureItem(this, index, h);
  return h;
}

void ExtListBoxBase::StringsChanging() {
  FSaveIndex = ItemIndex();
  // The text is saved so that StringsChanged can find the row again after sorting or after inserts
  // before it.
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

QAccessibleInterface* ExtListBoxBase::AccessibleItem(int row, const std::function<QAccessibleInterface*()>& make) {
  auto it = FAccessibleItems.find(row);
  // A cached id is reused only while Qt still knows its interface; otherwise a new one is made and
  // registered again.
  if (it != FAccessibleItems.end())
    if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
  QAccessibleInterface* i = make();
  FAccessibleItems[row] = QAccessible::registerAccessibleInterface(i);
  return i;
}

void ExtListBoxBase::DropAccessibleItems() {
  for (const auto& [row, id] : FAccessibleItems) QAccessible::deleteAccessibleInterface(id);
  FAccessibleItems.clear();
}

void ExtListBoxBase::StringsChanged() {
  // Dropped before the reset, because after the change the cached row numbers may belong to other
  // items.
  DropAccessibleItems();
  FModel->EndReset();
  SetItemIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
}

void ExtListBoxBase::StringChanged(int i) { FModel->RowChanged(i); }

// Focused beats selected: an item that is both, with both options on, uses the focused format.
const ExtItemFormat& ExtListBoxBase::BaseFormat(int, ItemDrawStates state) {
  if (FUseFocusedFormat && (state & DrawStateBit(dsFocused))) return FFocusedItemFormat;
  if (FUseSelectedFormat && (state & DrawStateBit(dsSelected))) return FSelectedItemFormat;
  return FNormalItemFormat;
}

QRect ExtListBoxBase::ContentRect(int, const QRect& rect, ItemDrawStates, QPainter&) { return rect; }

void ExtListBoxBase::PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state) {
  if (index < 0 || index >= FItems.Count()) return;
  if (FItems.Checked(index)) state |= DrawStateBit(dsChecked);
  // A copy, so handlers change only this paint; without the handler, edits to the copy trigger no
  // repaint.
  ExtItemFormat F(BaseFormat(index, state));
  F.OnChange = nullptr;
  QString itemStr = FItems.Strings(index);
  ItemFontCaption* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  const QString origItem = itemStr;
  if (!FItems.Enabled(index)) GreyOut(F);
  if (OnGetItemFormat) OnGetItemFormat(this, index, F, rect, state, itemStr, valueStr);
  // The background is filled before OnDrawItem, so a custom drawing starts on it.
  if (F.DefaultDrawBack()) canvas.fillRect(rect, F.Color());
  canvas.setFont(F.Font().ToFont());
  const QRect content = ContentRect(index, rect, state, canvas);
  // A custom drawing replaces the text painting and gets the content rect, not the full row.
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, content, state);
    return;
  }
  PaintItemTexts(this, canvas, content, FItems, index, F, itemStr, origItem, valueStr, valueObj, state, FShowFocusRect);
}

HintText* ExtListBoxBase::HintForItem(int row) { return FHints.Choose(UseHint, FItems, row, FHint, isEnabled()); }

void ExtListBoxBase::mouseMoveEvent(QMouseEvent* e) {
  const int row = indexAt(e->position().toPoint()).row();
  // The tracker acts only when the chosen hint differs from the one it last showed.
  FHints.MouseMoved(viewport(), HintForItem(row), e->globalPosition().toPoint());
  QListView::mouseMoveEvent(e);
}

void ExtListBoxBase::leaveEvent(QEvent* e) {
  FHints.Left();
  QListView::leaveEvent(e);
}

}  // namespace kdv

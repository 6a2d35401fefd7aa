/*
 * Implements an item model, the choice of hints and three extended controls on top of them: a
 * combo box, a list box and a check list box. ItemListModel shows a StringItems list to Qt views
 * and maps letter case, enabled, label and check states to roles and flags. Each control owns its
 * items and model, sends row painting and height through a delegate back to its own PaintItem and
 * MeasureItem, and wraps each list change in StringsChanging and StringsChanged so the current row
 * survives the model reset. The check list box draws and toggles its check boxes itself.
 */
#include "kit/ExtListBoxes.h"

#include "controls/Accessibility.h"
#include "kit/ListAccessibility.h"

#include <QAccessible>
#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

// ---------------------------------------------------------------- model

namespace kdv {

// The model keeps a pointer to the items and reads them on every request, so the items must
// outlive it.
ItemListModel::ItemListModel(StringItems* items, QObject* parent) : QAbstractListModel(parent), FItems(items) {}

// A flat list: any valid parent index has no child rows.
int ItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FItems->Count(); }

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  // A row past Count gives no data, for a view that asks before a reset has reached it.
  if (!index.isValid() || index.row() >= FItems->Count()) return QVariant();
  const int i = index.row();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
      const QString s = FItems->Strings(i);
      // The case is applied only to what the model returns; e.g. "Abc" with ecUpperCase shows as
      // "ABC" while the stored string stays "Abc".
      return CharCase == ecUpperCase ? s.toUpper() : CharCase == ecLowerCase ? s.toLower() : s;
    }
    case Qt::AccessibleDescriptionRole:
      // The value's text serves as the item's accessible description.
      if (const ItemFontCaption* v = FItems->GetValue(i)) return v->Text();
      return QVariant();
    case Qt::CheckStateRole:
      // Without Checkable no check state is reported, so views draw no check box.
      if (!Checkable) return QVariant();
      return FItems->State(i) == cbChecked ? Qt::Checked : FItems->State(i) == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    default:
      return QVariant();
  }
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= FItems->Count()) return Qt::NoItemFlags;
  const int i = index.row();
  // A disabled item gets no flags at all, so it can be neither selected nor made current by the
  // view.
  if (!FItems->Enabled(i)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled;
  // Label rows are enabled but can be neither selected nor checked.
  if (!FItems->IsLabel(i)) {
    f |= Qt::ItemIsSelectable;
    if (Checkable) f |= Qt::ItemIsUserCheckable;
  }
  return f;
}

void ItemListModel::RowChanged(int row) {
  // A row outside the list is ignored instead of emitting an invalid range.
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row));
}

// Finds the row that held `str` at `index` before a change. E.g. current row 2 "b": after a sort
// that puts "b" first it gives 0, and after deleting "b" it gives -1. With duplicate texts the
// first match wins.
int SurvivingIndex(const StringItems& items, int index, const QString& str) {
  if (index < 0) return -1;
  // The common case: the row did not move.
  if (index < items.Count() && items.Strings(index) == str) return index;
  // Moved by sorting or by changes before it; gone when deleted.
  for (int i = 0; i < items.Count(); ++i)
    if (items.Strings(i) == str) return i;
  return -1;
}

// ---------------------------------------------------------------- hints

HintText* ItemHintTracker::Choose(UseHintKind use, StringItems& items, int index, HintText& controlHint,
                                    bool controlEnabled) const {
  // The control's hint counts only while the control is enabled and its hint is usable.
  HintText* control = controlEnabled && controlHint.IsUsable() ? &controlHint : nullptr;
  switch (use) {
    case uhNone: return nullptr;
    case uhControl: return control;
    case uhItemsOnly:
    case uhItemsThenControl: {
      if (index >= 0 && index < items.Count())
        if (ItemHint* h = items.GetHint(index); h && h->IsUsable()) return h;
      // With uhItemsOnly, an item without a usable hint shows nothing.
      return use == uhItemsThenControl ? control : nullptr;
    }
  }
  // Reached only for values outside the listed kinds.
  return nullptr;
}

void ItemHintTracker::MouseMoved(QWidget* w, HintText* hint, const QPoint& globalPos) {
  // The same hint as before does nothing, so moving the mouse within one item does not restart its
  // hint.
  if (hint == FCurrent) return;
  FCurrent = hint;
  HintManager& m = HintManager::Instance();
  // The old hint is always cancelled first; a null hint is still set, which leaves no hint
  // showing.
  m.CancelHint();
  m.SetHint(w, hint);
  if (hint) m.HintMouseMessage(w, globalPos);
}

void ItemHintTracker::Left() {
  // Without a shown hint there is nothing to cancel.
  if (!FCurrent) return;
  FCurrent = nullptr;
  HintManager::Instance().CancelHint();
}

namespace {

// The texts of an item (its formatted caption while the text is still its
// own), where they went, and the focus frame.
void PaintItemTexts(QWidget* w, QPainter& canvas, const QRect& rect, StringItems& items, int index,
                    const ExtItemFormat& F, const QString& itemStr, const QString& origItem,
                    const QString& valueStr, ItemFontCaption* valueObj, ItemDrawStates state, bool focusRect) {
  // A caption is used only while the text is still the item's own; a text replaced by the format
  // event is painted plain.
  ExtItemCaption* caption = itemStr == origItem ? items.GetCaption(index) : nullptr;
  if (caption) caption->DrawState = state;
  ItemFontCaption* value = valueObj && valueObj->Text() == valueStr ? valueObj : nullptr;
  const ItemPaintResult r = PaintExtItem(canvas, rect, F, itemStr, caption, valueStr, value);
  // The draw state is given to the caption only for this one paint.
  if (caption) caption->DrawState = 0;
  // The rectangles are kept for hit testing, such as the check list box's toggle on a click on the
  // text.
  if (ItemObject* o = items.GetItemObject(index)) {
    o->ItemRect = r.ItemRect;
    o->ValueRect = r.ValueRect;
  }
  if (focusRect && (state & DrawStateBit(dsFocused))) {
    QStyleOptionFocusRect fo;
    fo.initFrom(w);
    fo.rect = rect;
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, w);
  }
}

// Only selection and keyboard focus carry over into the item draw states.
ItemDrawStates StatesOf(const QStyleOptionViewItem& o) {
  ItemDrawStates s = 0;
  if (o.state & QStyle::State_Selected) s |= DrawStateBit(dsSelected);
  if (o.state & QStyle::State_HasFocus) s |= DrawStateBit(dsFocused);
  return s;
}

// The disabled look: the format's text in the disabled colour.
void GreyOut(ExtItemFormat& f) {
  FontData font = f.Font();
  // Only the font colour is replaced; the rest of the font stays.
  font.Color = XJSystemColor(17);
  f.SetFont(font);
}

class ExtComboDelegate : public QStyledItemDelegate {
 public:
  explicit ExtComboDelegate(ExtComboBoxBase* c) : QStyledItemDelegate(c), FCombo(c) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The combo list marks its current item focused (there is one state for it).
    ItemDrawStates s = (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) ? DrawStateBit(dsFocused) : 0;
    p->save();
    FCombo->PaintItem(*p, i.row(), o.rect, s, true);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    // Rows of the open list are measured as list items, so OnMeasureListItem applies to them.
    return QSize(0, FCombo->MeasureItem(i.row(), true));
  }

 private:
  ExtComboBoxBase* FCombo;
};

class ExtListDelegate : public QStyledItemDelegate {
 public:
  explicit ExtListDelegate(ExtListBoxBase* l) : QStyledItemDelegate(l), FList(l) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    FList->PaintItem(*p, i.row(), o.rect, StatesOf(o));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    return QSize(0, FList->MeasureItem(i.row()));
  }
  // Check boxes are the list's own (select action, read-only, grayed states).
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    // Check boxes are toggled only by the list's own key and mouse handling, never by the view.
    return false;
  }

 private:
  ExtListBoxBase* FList;
};

void SelectedFont(ExtItemFormat& f, const QFont& base) {
  FontData fd;
  fd.AssignFromFont(base, XJRGB(0, 0, 128));
  // The bold style bit is added to whatever style the base font had.
  fd.Style |= FontStyleBit(fs_Bold);
  f.SetFont(fd);
}

void NormalFont(ExtItemFormat& f, const QFont& base, const QColor& text) {
  FontData fd;
  // The given text colour is carried over through its red, green and blue parts.
  fd.AssignFromFont(base, XJRGB(text.red(), text.green(), text.blue()));
  f.SetFont(fd);
}

}  // namespace

// ---------------------------------------------------------------- combo box

ExtComboBoxBase::ExtComboBoxBase(QWidget* parent)
    : QComboBox(parent), FComboItemFormat(this, false), FComboSelItemFormat(this, true),
      FListItemFormat(this, false), FListSelItemFormat(this, true) {
  InstallAccessibility();
  setStyle(ComboDropDownStyle());
  FModel = new ItemListModel(&FItems, this);
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new ExtComboDelegate(this));
  // By default the open list shows eight rows before it scrolls.
  setMaxVisibleItems(8);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // The starting size matches the minimum that sizeHint reports.
  resize(145, 25);
  const QColor text = palette().color(QPalette::Text);
  // The plain formats take the control's font and text colour; the selected formats take the
  // selected font.
  for (ExtComboBoxItemFormat* f : {&FComboItemFormat, &FListItemFormat}) NormalFont(*f, font(), text);
  for (ExtComboBoxItemFormat* f : {&FComboSelItemFormat, &FListSelItemFormat}) SelectedFont(*f, font());
  // Edit-field formats repaint the control, while list formats repaint only the open list, through
  // Repaint.
  FComboItemFormat.OnChange = [this] { update(); };
  FComboSelItemFormat.OnChange = [this] { update(); };
  FListItemFormat.OnChange = [this] { Repaint(); };
  FListSelItemFormat.OnChange = [this] { Repaint(); };
  // Every change of the item, however it came; a list change that keeps the
  // current item where it is (or moves it) is none.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    // Since the flag stays set until after StringsChanged restores the row, a current item deleted
    // by a list change also falls to -1 without OnChange.
    if (!FStringsChanging && OnChange) OnChange();
  });
}

ExtComboBoxBase::~ExtComboBoxBase() {
  // The hint is cancelled before the control goes away, so the hint manager is not left holding
  // it.
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void ExtComboBoxBase::Repaint() {
  // A closed list has nothing to repaint.
  if (DroppedDown()) view()->viewport()->update();
}

bool ExtComboBoxBase::DroppedDown() const { return view() && view()->isVisible(); }

void ExtComboBoxBase::SetDroppedDown(bool v) {
  // Asking for the state the list is already in does nothing, so OnDropDown and OnCloseUp are not
  // raised again.
  if (v == DroppedDown()) return;
  if (v) showPopup();
  else hidePopup();
}

void ExtComboBoxBase::SetStyle(ExtComboBoxStyle s) {
  if (s == FStyle) return;
  FStyle = s;
  // The list's rows are laid out again for their new heights, and update repaints the edit field.
  view()->doItemsLayout();
  update();
}

void ExtComboBoxBase::SetItemHeight(int h) {
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  view()->doItemsLayout();
  // The geometry is refreshed because sizeHint depends on the item height.
  updateGeometry();
  update();
}

void ExtComboBoxBase::SetCharCase(EditCharCase c) {
  if (c == FModel->CharCase) return;
  // A case change is treated as a list change, so views read the texts again and the current row
  // is kept.
  StringsChanging();
  FModel->CharCase = c;
  StringsChanged();
}

void ExtComboBoxBase::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

QSize ExtComboBoxBase::sizeHint() const {
  // E.g. ItemHeight 16 gives at least 145 by 25.
  return QComboBox::sizeHint().expandedTo(QSize(145, FItemHeight + 9));
}

int ExtComboBoxBase::MeasureItem(int index, bool listItem) {
  int h = FItemHeight;
  // Only with cbVariable may the event for that part (list or edit field) change the height.
  if (FStyle == cbVariable) {
    if (listItem && OnMeasureListItem) OnMeasureListItem(this, index, h);
    else if (!listItem && OnMeasureComboItem) OnMeasureComboItem(this, index, h);
  }
  return h;
}

void ExtComboBoxBase::StringsChanging() {
  // The flag goes up before the model reset, whose index changes must not raise OnChange.
  FStringsChanging = true;
  FSaveIndex = currentIndex();
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

void ExtComboBoxBase::StringsChanged() {
  FModel->EndReset();
  // The row found again, or -1 when its text is gone.
  setCurrentIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
  // Cleared only after setCurrentIndex, so restoring the row raises no OnChange.
  FStringsChanging = false;
  update();
}

void ExtComboBoxBase::StringChanged(int i) {
  // The edit field may be showing the changed row, so it is repainted too.
  FModel->RowChanged(i);
  update();
}

void ExtComboBoxBase::PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state, bool listItem) {
  if (index < 0 || index >= FItems.Count()) {
    // With no item to show, e.g. an empty combo, the area is only filled with the plain format's
    // colour.
    canvas.fillRect(rect, (listItem ? FListItemFormat : FComboItemFormat).Color());
    return;
  }
  // Any non-zero state selects the highlighted format; the edit field passes dsFocused only while
  // the control has focus.
  const ExtItemFormat& base = listItem ? (state ? FListSelItemFormat : FListItemFormat)
                                                : (state ? FComboSelItemFormat : FComboItemFormat);
  ExtItemFormat F(base);
  F.OnChange = nullptr;
  // The text comes through the model, so it already carries CharCase.
  QString itemStr = FModel->data(FModel->index(index), Qt::DisplayRole).toString();
  ItemFontCaption* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  const QString origItem = itemStr;
  if (!FItems.Enabled(index)) GreyOut(F);
  // Only the event for the part being painted is called: the list's event for list rows, the
  // combo's for the edit field.
  if (listItem && OnGetListItemFormat) OnGetListItemFormat(this, index, F, rect, state, itemStr, valueStr);
  else if (!listItem && OnGetComboItemFormat) OnGetComboItemFormat(this, index, F, rect, state, itemStr, valueStr);
  // The background is filled first, so a custom drawing event starts on it.
  if (F.DefaultDrawBack()) canvas.fillRect(rect, F.Color());
  canvas.setFont(F.Font().ToFont());
  if (listItem && OnDrawListItem) {
    OnDrawListItem(this, canvas, index, rect, state);
    return;
  }
  if (!listItem && OnDrawComboItem) {
    OnDrawComboItem(this, canvas, index, rect, state);
    return;
  }
  // Without a custom drawing, the shared painter draws the text, value and focus frame.
  PaintItemTexts(this, canvas, rect, FItems, index, F, itemStr, origItem, valueStr, valueObj, state, FShowFocusRect);
}

void ExtComboBoxBase::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // Text and icon are cleared, so the style draws only the frame and the arrow; PaintItem draws
  // the item over the edit field.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  if (!DroppedDown()) FComboEditWidth = r.width();
  // The edit field shows the current item, in its selected format while the control has focus.
  PaintItem(p, currentIndex(), r, hasFocus() ? DrawStateBit(dsFocused) : 0, false);
}

void ExtComboBoxBase::showPopup() {
  // Raised before the list opens, so a handler can still change the items.
  if (OnDropDown) OnDropDown();
  QWidget* container = view()->parentWidget();
  // The filters are installed only once, on the first opening; FWatching prevents a second
  // installation.
  if (container && !FWatching) {
    container->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    // Mouse tracking lets hovering over list rows send moves without a pressed button, for the
    // item hints.
    view()->viewport()->setMouseTracking(true);
    FWatching = true;
  }
  // QComboBox does not open its list when there are no items, so an empty list is placed under the
  // control and sized FItemHeight + 2 tall, e.g. 18 for the default 16.
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  // Nothing more happens when the list did not become visible; OnCloseUp then stays paired with an
  // opening.
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  // Never narrower than the control: DropDownWidth 300 on a 145-wide combo gives 300, and 100
  // gives 145.
  if (FDropDownWidth > 0) container->resize(std::max(FDropDownWidth, width()), container->height());
}

void ExtComboBoxBase::hidePopup() {
  QComboBox::hidePopup();
  // The container's hide event reaches ListClosed too; its flag keeps OnCloseUp to once per
  // opening.
  ListClosed();
}

void ExtComboBoxBase::ListClosed() {
  if (!FListOpen) return;
  FListOpen = false;
  FHints.Left();
  if (OnCloseUp) OnCloseUp();
}

bool ExtComboBoxBase::eventFilter(QObject* watched, QEvent* e) {
  // The list can also be closed by a click outside it, which only hides its container.
  if (view() && watched == view()->parentWidget() && e->type() == QEvent::Hide) ListClosed();
  if (view() && watched == view()->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      // The row under the mouse, or -1 off the rows, which leaves only the control's hint to
      // choose from.
      const int row = view()->indexAt(me->position().toPoint()).row();
      FHints.MouseMoved(view()->viewport(), FHints.Choose(UseHint, FItems, row, FHint, isEnabled()),
                        me->globalPosition().toPoint());
    } else if (e->type() == QEvent::Leave) {
      FHints.Left();
    }
  }
  // Events are passed on, so QComboBox's own handling of its list still runs.
  return QComboBox::eventFilter(watched, e);
}

void ExtComboBoxBase::mousePressEvent(QMouseEvent* e) {
  // A left click with Ctrl or Shift goes only to the handler, and the list does not open; without
  // a handler the click works as usual.
  if (e->button() == Qt::LeftButton && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
      OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

void ExtComboBoxBase::mouseMoveEvent(QMouseEvent* e) {
  const bool inside = rect().contains(e->position().toPoint());
  // Inside the control the current item's hint is offered; off it, with -1, only the control's
  // hint can be chosen.
  FHints.MouseMoved(this, FHints.Choose(UseHint, FItems, inside ? currentIndex() : -1, FHint, isEnabled()),
                    e->globalPosition().toPoint());
  QComboBox::mouseMoveEvent(e);
}

void ExtComboBoxBase::leaveEvent(QEvent* e) {
  // Leaving the control cancels the shown hint.
  FHints.Left();
  QComboBox::leaveEvent(e);
}

// ---------------------------------------------------------------- list box

ExtListBoxBase::ExtListBoxBase(QWidget* parent)
    : QListView(parent), FNormalItemFormat(this, false), FFocusedItemFormat(this, true),
      FSelectedItemFormat(this, true) {
  // Accessibility for the list is set up before the model and delegate are attached.
  InstallListAccessibility();
  FModel = new ItemListModel(&FItems, this);
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new ExtListDelegate(this));
  setMouseTracking(true);
  // List rows align left, unlike the centred default of a format.
  NormalFont(FNormalItemFormat, font(), palette().color(QPalette::Text));
  FNormalItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FFocusedItemFormat, font());
  FFocusedItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FSelectedItemFormat, font());
  FSelectedItemFormat.SetHorzAlignment(haLeft);
  // The repaint handlers go on last, so the initial font and alignment changes paint nothing.
  for (ExtListBoxItemFormat* f : {&FNormalItemFormat, &FFocusedItemFormat, &FSelectedItemFormat})
    f->OnChange = [this] { Repaint(); };
  QPalette pal = viewport()->palette();
  // The area past the last row takes the normal item colour.
  pal.setColor(QPalette::Base, FNormalItemFormat.Color());
  viewport()->setPalette(pal);
}

ExtListBoxBase::~ExtListBoxBase() {
  // The cached accessible objects are deleted before the items are detached.
  DropAccessibleItems();
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void ExtListBoxBase::SetItemIndex(int i) {
  // An index outside the list gives an invalid index, which leaves no current row.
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
  // A zero or negative height is ignored.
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
  // A fixed-style list never asks OnMeasureItem.
  if (FStyle == lbVariable && OnMeasureItem) OnMeasureItem(this, index, h);
  return h;
}

void ExtListBoxBase::StringsChanging() {
  // Row and text are saved before the reset drops the view's current index.
  FSaveIndex = ItemIndex();
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

QAccessibleInterface* ExtListBoxBase::AccessibleItem(int row, const std::function<QAccessibleInterface*()>& make) {
  // Cached ids survive until the item list changes, which calls DropAccessibleItems.
  auto it = FAccessibleItems.find(row);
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
  // The cache is cleared before the rows get their new meaning.
  DropAccessibleItems();
  FModel->EndReset();
  SetItemIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
}

void ExtListBoxBase::StringChanged(int i) { FModel->RowChanged(i); }

const ExtItemFormat& ExtListBoxBase::BaseFormat(int, ItemDrawStates state) {
  // With both options on, focus takes precedence over selection.
  if (FUseFocusedFormat && (state & DrawStateBit(dsFocused))) return FFocusedItemFormat;
  if (FUseSelectedFormat && (state & DrawStateBit(dsSelected))) return FSelectedItemFormat;
  return FNormalItemFormat;
}

QRect ExtListBoxBase::ContentRect(int, const QRect& rect, ItemDrawStates, QPainter&) { return rect; }

void ExtListBoxBase::PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state) {
  if (index < 0 || index >= FItems.Count()) return;
  if (FItems.Checked(index)) state |= DrawStateBit(dsChecked);
  // Handlers work on this copy, so the stored formats stay as they are.
  ExtItemFormat F(BaseFormat(index, state));
  F.OnChange = nullptr;
  QString itemStr = FItems.Strings(index);
  ItemFontCaption* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  const QString origItem = itemStr;
  if (!FItems.Enabled(index)) GreyOut(F);
  if (OnGetItemFormat) OnGetItemFormat(this, index, F, rect, state, itemStr, valueStr);
  if (F.DefaultDrawBack()) canvas.fillRect(rect, F.Color());
  canvas.setFont(F.Font().ToFont());
  // For the check list box this also draws the check box and gives back the rest of the row.
  const QRect content = ContentRect(index, rect, state, canvas);
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, content, state);
    return;
  }
  PaintItemTexts(this, canvas, content, FItems, index, F, itemStr, origItem, valueStr, valueObj, state, FShowFocusRect);
}

HintText* ExtListBoxBase::HintForItem(int row) { return FHints.Choose(UseHint, FItems, row, FHint, isEnabled()); }

void ExtListBoxBase::mouseMoveEvent(QMouseEvent* e) {
  const int row = indexAt(e->position().toPoint()).row();
  // The viewport is the hint's widget, because the rows are drawn on it.
  FHints.MouseMoved(viewport(), HintForItem(row), e->globalPosition().toPoint());
  QListView::mouseMoveEvent(e);
}

void ExtListBoxBase::leaveEvent(QEvent* e) {
  FHints.Left();
  QListView::leaveEvent(e);
}

// ---------------------------------------------------------------- check list box

ExtCheckListBoxBase::ExtCheckListBoxBase(QWidget* parent)
    : ExtListBoxBase(parent), FCheckedItemFormat(this, false), FLabelItemFormat(this, false) {
  // Turns on the check state role and the user-checkable flag in the model.
  Model()->Checkable = true;
  // The checked and label formats start as copies of the normal format; their handlers are still
  // empty here, so Assign repaints nothing.
  FCheckedItemFormat.Assign(NormalItemFormat());
  FLabelItemFormat.Assign(NormalItemFormat());
  FontData bold = FLabelItemFormat.Font();
  bold.Style |= FontStyleBit(fs_Bold);
  FLabelItemFormat.SetFont(bold);
  FCheckedItemFormat.OnChange = [this] { Repaint(); };
  FLabelItemFormat.OnChange = [this] { Repaint(); };
}

QSize ExtCheckListBoxBase::CheckSize() const {
  // The check box's size is the style's indicator size.
  return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
               style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

const ExtItemFormat& ExtCheckListBoxBase::BaseFormat(int index, ItemDrawStates state) {
  // When UseLabelFormat is on, label rows use the label format whatever their state.
  if (UseLabelFormat && Items().IsLabel(index)) return FLabelItemFormat;
  const ExtItemFormat& f = ExtListBoxBase::BaseFormat(index, state);
  // The checked format replaces only the normal format; a focused or selected checked item keeps
  // its focused or selected look.
  if (&f == &NormalItemFormat() && UseCheckedFormat && (state & DrawStateBit(dsChecked))) return FCheckedItemFormat;
  return f;
}

QRect ExtCheckListBoxBase::ContentRect(int index, const QRect& rect, ItemDrawStates, QPainter& canvas) {
  // Label rows have no check box and use the whole row.
  if (Items().IsLabel(index)) return rect;
  const QSize cs = CheckSize();
  // E.g. an indicator 13 wide with Spacing 4 makes a cell 21 wide.
  const int cell = cs.width() + 2 * Spacing;
  QRect cellRect = CheckOrientation == taLeftSide ? QRect(rect.left(), rect.top(), cell, rect.height())
                                                  : QRect(rect.right() - cell + 1, rect.top(), cell, rect.height());
  // The check box is centred in the cell both ways.
  const QRect box(cellRect.left() + (cell - cs.width()) / 2, cellRect.top() + (rect.height() - cs.height()) / 2,
                  cs.width(), cs.height());
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = box;
  opt.state = QStyle::State_None;
  // Drawn enabled only when both the item and the control are enabled.
  if (Items().Enabled(index) && isEnabled()) opt.state |= QStyle::State_Enabled;
  const CheckBoxState st = Items().State(index);
  opt.state |= st == cbChecked ? QStyle::State_On : st == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
  // Flat draws the style's indicator clipped one pixel inside its box, then a plain one-pixel
  // frame in the palette's Dark colour.
  if (Flat) {
    canvas.save();
    canvas.setClipRect(box.adjusted(1, 1, -1, -1));
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas, this);
    canvas.restore();
    canvas.setPen(palette().color(QPalette::Dark));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(box.adjusted(0, 0, -1, -1));
  } else {
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &canvas, this);
  }
  // The box is stored for the item, where it was last painted.
  if (ItemObject* o = Items().GetItemObject(index)) o->CheckRect = box;
  // E.g. a 200-wide row with a 21-wide cell on the left leaves 179 pixels starting 21 to the
  // right.
  return CheckOrientation == taLeftSide ? rect.adjusted(cell, 0, 0, 0) : rect.adjusted(0, 0, -cell, 0);
}

HintText* ExtCheckListBoxBase::HintForItem(int row) {
  HintText* h = ExtListBoxBase::HintForItem(row);
  // A long-text hint is considered only when asked for, on a valid row, and while hints are not
  // turned off.
  if (!ShowLongItemAsHint || row < 0 || row >= Items().Count() || UseHint == uhNone) return h;
  // An item with its own usable hint keeps the normal choice.
  if (const ItemHint* own = Items().GetHint(row); own && own->IsUsable()) return h;
  // The text's width against the room the item gives it.
  const QRect r = visualRect(model()->index(row, 0));
  const int cell = Items().IsLabel(row) ? 0 : CheckSize().width() + 2 * Spacing;
  // The room is measured with the format for state 0, the label or normal one, not the format the
  // row is painted with.
  const ExtItemFormat& f = BaseFormat(row, 0);
  // With a value, text must end before ValuePos; e.g. row width 200, cell 21, ValuePos 120 gives
  // min(179, 99) = 99, less both margins.
  const int room = std::min(r.width() - cell, Items().GetValue(row) ? f.ValuePos() - cell : r.width() - cell) -
                   f.Margins().Left - f.Margins().Right;
  const QString text = Items().Strings(row);
  // Text that fits needs no long-text hint.
  if (QFontMetrics(f.Font().ToFont()).horizontalAdvance(text) <= room) return h;
  // One hint object is reused and its text replaced for each long row.
  FLongItemHint.SetText(text);
  return &FLongItemHint;
}

void ExtCheckListBoxBase::Toggle(int index) {
  // Read-only lists and rows outside the list are not toggled.
  if (ReadOnly || index < 0 || index >= Items().Count()) return;
  if (Items().IsLabel(index) || !Items().Enabled(index)) return;
  const CheckBoxState st = Items().State(index);
  // Unchecked goes to checked, checked goes to grayed with AllowGrayed and to unchecked without
  // it, and grayed goes back to unchecked.
  const CheckBoxState next = st == cbUnchecked ? cbChecked : (st == cbChecked && AllowGrayed) ? cbGrayed : cbUnchecked;
  Items().SetState(index, next);
  // Raised after the new state is set, on every toggle made by key or mouse.
  if (OnClickCheck) OnClickCheck(index);
}

void ExtCheckListBoxBase::keyPressEvent(QKeyEvent* e) {
  // Only a plain Space toggles the current row; all other keys keep the list's usual handling.
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    Toggle(ItemIndex());
    e->accept();
    return;
  }
  ExtListBoxBase::keyPressEvent(e);
}

void ExtCheckListBoxBase::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  // The row is taken from the press position before the base handling runs.
  const QModelIndex idx = indexAt(pos);
  // Selection and current row change first, so a toggle happens on a row that is already current.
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
      const QRect checkCell = CheckOrientation == taLeftSide ? QRect(r.left(), r.top(), cell, r.height())
                                                             : QRect(r.right() - cell + 1, r.top(), cell, r.height());
      // A click in the check cell toggles in both toggle modes; the cell is worked out again here
      // the way ContentRect drew it.
      toggle = checkCell.contains(pos);
      if (!toggle && SelectAction == saToggleWhenOnItem && o)
        toggle = o->ItemRect.contains(pos) || (SelectType == stItemAndValue && o->ValueRect.contains(pos));
      break;
    }
  }
  // Toggle still refuses labels, disabled items and read-only lists.
  if (toggle) Toggle(i);
}

}  // namespace kdv

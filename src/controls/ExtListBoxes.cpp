/*
 * Provides a combo box, a list box and a check list box that draw every row themselves from item
 * formats and callbacks instead of through Qt's default item painting. One list model exposes the
 * widget's TXJStrings to Qt's views, and a small delegate sends each paint and size request back
 * to the widget's PaintItem and MeasureItem. PaintItem picks a base format, lets the OnGet…Format
 * callback change a copy, then either hands drawing to an OnDraw… callback or paints the texts
 * itself. Changes to the strings are bracketed by StringsChanging and StringsChanged, so the model
 * is reset and the current item is found again by its text. A hint tracker switches between item
 * hints and the control hint as the mouse moves, and cancels the hint on leave, close and
 * destruction.
 */
#include "controls/ExtListBoxes.h"

#include "controls/Accessibility.h"
#include "controls/ListAccessibility.h"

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

TXJItemListModel::TXJItemListModel(TXJStrings* items, QObject* parent) : QAbstractListModel(parent), FItems(items) {}

// Only the invisible root has rows; a valid parent is a row asking for children, which a flat list
// never has.
int TXJItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FItems->Count(); }

QVariant TXJItemListModel::data(const QModelIndex& index, int role) const {
  // A row at or beyond Count gives an empty QVariant rather than reading the strings out of range.
  if (!index.isValid() || index.row() >= FItems->Count()) return QVariant();
  const int i = index.row();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
      const QString s = FItems->Strings(i);
      // Display, edit and accessible text get the same case conversion, so with ecUpperCase an
      // item "abc" is shown and read out as "ABC" while the stored string keeps its case.
      return CharCase == ecUpperCase ? s.toUpper() : CharCase == ecLowerCase ? s.toLower() : s;
    }
    case Qt::AccessibleDescriptionRole:
      // The accessible description is the item's value text, or nothing when the item has no
      // value.
      if (const TXJItemText* v = FItems->GetValue(i)) return v->Text();
      return QVariant();
    case Qt::CheckStateRole:
      // A model that is not checkable has no check role at all.
      if (!Checkable) return QVariant();
      // Any state other than checked or grayed reads as unchecked.
      return FItems->State(i) == cbChecked ? Qt::Checked : FItems->State(i) == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    default:
      return QVariant();
  }
}

Qt::ItemFlags TXJItemListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= FItems->Count()) return Qt::NoItemFlags;
  const int i = index.row();
  // A disabled item gets no flags, so the view can neither select nor enable it; PaintItem still
  // draws it, greyed.
  if (!FItems->Enabled(i)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled;
  // Labels stay enabled but are never selectable or checkable, so they behave as headings.
  if (!FItems->IsLabel(i)) {
    f |= Qt::ItemIsSelectable;
    if (Checkable) f |= Qt::ItemIsUserCheckable;
  }
  return f;
}

void TXJItemListModel::RowChanged(int row) {
  // Rows out of range, such as -1, are ignored, so callers may pass a stale row.
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row));
}

// Finds where the previously current item is now: first at its saved position, then by a search
// for its text in which the first match wins. Example: items a,b,c with "b" current at 1; after
// "a" is deleted, row 1 holds "c", so the search returns 0. If "b" itself is deleted, it returns
// -1 and the current item is cleared.
int SurvivingIndex(const TXJStrings& items, int index, const QString& str) {
  // A negative saved index means nothing was current, and nothing is restored.
  if (index < 0) return -1;
  if (index < items.Count() && items.Strings(index) == str) return index;
  // Moved by sorting or by changes before it; gone when deleted.
  for (int i = 0; i < items.Count(); ++i)
    if (items.Strings(i) == str) return i;
  return -1;
}

// ---------------------------------------------------------------- hints

TXJHint* TXJItemHintTracker::Choose(TXJUseHint use, TXJStrings& items, int index, TXJHint& controlHint,
                                    bool controlEnabled) const {
  // The control's own hint counts only while the control is enabled and the hint is usable;
  // otherwise every path that would return it returns null.
  TXJHint* control = controlEnabled && controlHint.IsUsable() ? &controlHint : nullptr;
  switch (use) {
    case uhNone: return nullptr;
    case uhControl: return control;
    case uhItemsOnly:
    case uhItemsThenControl: {
      // A row of -1 (pointer over no item) or an item without a usable hint falls back to the
      // control hint under uhItemsThenControl and to null under uhItemsOnly.
      if (index >= 0 && index < items.Count())
        if (TXJItemHint* h = items.GetHint(index); h && h->IsUsable()) return h;
      return use == uhItemsThenControl ? control : nullptr;
    }
  }
  // Reached only for a use value outside the listed cases.
  return nullptr;
}

void TXJItemHintTracker::MouseMoved(QWidget* w, TXJHint* hint, const QPoint& globalPos) {
  // Moves that keep the same hint do nothing, so the hint manager restarts only when the pointer
  // crosses to an item with a different hint.
  if (hint == FCurrent) return;
  FCurrent = hint;
  TXJHintManager& m = TXJHintManager::Instance();
  // The old hint is cancelled before the new one is set; the mouse message that starts showing it
  // is sent only for a non-null hint.
  m.CancelHint();
  m.SetHint(w, hint);
  if (hint) m.HintMouseMessage(w, globalPos);
}

void TXJItemHintTracker::Left() {
  // With no current hint this is a no-op, so the calls from leave, close and the destructors
  // cancel a shown hint once.
  if (!FCurrent) return;
  FCurrent = nullptr;
  TXJHintManager::Instance().CancelHint();
}

namespace {

// The texts of an item (its formatted caption while the text is still its
// own), where they went, and the focus frame.
void PaintItemTexts(QWidget* w, QPainter& canvas, const QRect& rect, TXJStrings& items, int index,
                    const TXJExtCustomItemFormat& F, const QString& itemStr, const QString& origItem,
                    const QString& valueStr, TXJItemText* valueObj, TXJItemDrawStates state, bool focusRect) {
  // The caption object is used only while the text is unchanged by the format callback; if a
  // callback turns "Apple" into "Apple (3)", the plain string is drawn instead.
  TXJExtCustomItemCaption* caption = itemStr == origItem ? items.GetCaption(index) : nullptr;
  // The draw state is set just for this paint and reset to 0 afterwards, so a caption never
  // carries one row's state into another.
  if (caption) caption->DrawState = state;
  // The value object follows the same rule: it is used only if its text is still the value string
  // being drawn.
  TXJItemText* value = valueObj && valueObj->Text() == valueStr ? valueObj : nullptr;
  const TXJItemPaintResult r = PaintExtItem(canvas, rect, F, itemStr, caption, valueStr, value);
  if (caption) caption->DrawState = 0;
  // The rectangles actually used are stored on the item so mouse handling can hit-test the text
  // and value later.
  if (TXJItemObject* o = items.GetItemObject(index)) {
    o->ItemRect = r.ItemRect;
    o->ValueRect = r.ValueRect;
  }
  // The focus frame needs both the widget's setting and the focused bit in the state.
  if (focusRect && (state & DrawStateBit(dsFocused))) {
    QStyleOptionFocusRect fo;
    fo.initFrom(w);
    fo.rect = rect;
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, w);
  }
}


// Only selection and focus are mapped; other view states such as hover are dropped.
TXJItemDrawStates StatesOf(const QStyleOptionViewItem& o) {
  TXJItemDrawStates s = 0;
  if (o.state & QStyle::State_Selected) s |= DrawStateBit(dsSelected);
  if (o.state & QStyle::State_HasFocus) s |= DrawStateBit(dsFocused);
  return s;
}

// The disabled look: the format's text in the disabled colour.
void GreyOut(TXJExtCustomItemFormat& f) {
  TXJFontData font = f.Font();
  // Only the colour is replaced; face, size and style of the format's font stay.
  font.Color = XJSystemColor(17);
  f.SetFont(font);
}

class TXJExtComboDelegate : public QStyledItemDelegate {
 public:
  explicit TXJExtComboDelegate(TXJExtCustomComboBox* c) : QStyledItemDelegate(c), FCombo(c) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The combo list marks its current item focused (there is one state for it).
    TXJItemDrawStates s = (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) ? DrawStateBit(dsFocused) : 0;
    // Saving and restoring keeps the font, pen and clip set while painting one row from leaking
    // into the next.
    p->save();
    FCombo->PaintItem(*p, i.row(), o.rect, s, true);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    // Only the height comes from MeasureItem; the width hint is zero.
    return QSize(0, FCombo->MeasureItem(i.row(), true));
  }

 private:
  TXJExtCustomComboBox* FCombo;
};

class TXJExtListDelegate : public QStyledItemDelegate {
 public:
  explicit TXJExtListDelegate(TXJExtCustomListBox* l) : QStyledItemDelegate(l), FList(l) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    p->save();
    // Unlike the combo delegate, selected and focused stay separate bits here, so the list can
    // choose between its focused and selected formats.
    FList->PaintItem(*p, i.row(), o.rect, StatesOf(o));
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    return QSize(0, FList->MeasureItem(i.row()));
  }
  // Check boxes are the list's own (select action, read-only, grayed states).
  bool editorEvent(QEvent*, QAbstractItemModel*, const QStyleOptionViewItem&, const QModelIndex&) override {
    // Returning false for every event keeps the default delegate handling from changing check
    // states; toggling goes through the check list box's own key and mouse handlers.
    return false;
  }

 private:
  TXJExtCustomListBox* FList;
};


void SelectedFont(TXJExtCustomItemFormat& f, const QFont& base) {
  // The selected look is the widget font in a fixed colour, made bold.
  TXJFontData fd;
  fd.AssignFromFont(base, XJRGB(0, 0, 128));
  fd.Style |= FontStyleBit(fs_Bold);
  f.SetFont(fd);
}

void NormalFont(TXJExtCustomItemFormat& f, const QFont& base, const QColor& text) {
  TXJFontData fd;
  // Only the red, green and blue parts of the palette colour are passed on.
  fd.AssignFromFont(base, XJRGB(text.red(), text.green(), text.blue()));
  f.SetFont(fd);
}

}  // namespace

// ---------------------------------------------------------------- combo box

TXJExtCustomComboBox::TXJExtCustomComboBox(QWidget* parent)
    : QComboBox(parent), FComboItemFormat(this, false), FComboSelItemFormat(this, true),
      FListItemFormat(this, false), FListSelItemFormat(this, true) {
  InstallAccessibility();
  setStyle(ComboDropDownStyle());
  // The model reads FItems directly, and both the model and the delegate are parented to the
  // widget.
  FModel = new TXJItemListModel(&FItems, this);
  // Paired with SetParentControl(nullptr) in the destructor.
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new TXJExtComboDelegate(this));
  setMaxVisibleItems(8);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  resize(145, 25);
  const QColor text = palette().color(QPalette::Text);
  // Combo and list normal formats start with the widget font in the palette's text colour; both
  // selected formats start bold.
  for (TXJExtComboBoxItemFormat* f : {&FComboItemFormat, &FListItemFormat}) NormalFont(*f, font(), text);
  for (TXJExtComboBoxItemFormat* f : {&FComboSelItemFormat, &FListSelItemFormat}) SelectedFont(*f, font());
  // Changes to the combo-face formats repaint the closed box; list formats repaint only the popup,
  // through Repaint, which does nothing while it is closed.
  FComboItemFormat.OnChange = [this] { update(); };
  FComboSelItemFormat.OnChange = [this] { update(); };
  FListItemFormat.OnChange = [this] { Repaint(); };
  FListSelItemFormat.OnChange = [this] { Repaint(); };
  // Every change of the item, however it came; a list change that keeps the
  // current item where it is (or moves it) is none.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    // FStringsChanging is set only between StringsChanging and StringsChanged, so the index
    // restore in StringsChanged never reaches OnChange.
    if (!FStringsChanging && OnChange) OnChange();
  });
}

TXJExtCustomComboBox::~TXJExtCustomComboBox() {
  // Any shown hint is cancelled and the strings unlinked before the members are destroyed.
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void TXJExtCustomComboBox::Repaint() {
  // Only the popup's viewport is refreshed, and only while it is shown.
  if (DroppedDown()) view()->viewport()->update();
}

bool TXJExtCustomComboBox::DroppedDown() const { return view() && view()->isVisible(); }

void TXJExtCustomComboBox::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  // Going through the overridden showPopup and hidePopup makes OnDropDown and OnCloseUp fire.
  if (v) showPopup();
  else hidePopup();
}

void TXJExtCustomComboBox::SetStyle(TXJExtComboBoxStyle s) {
  if (s == FStyle) return;
  FStyle = s;
  // Re-layout makes the view measure its rows again under the new style.
  view()->doItemsLayout();
  update();
}

void TXJExtCustomComboBox::SetItemHeight(int h) {
  // Zero or negative heights are ignored.
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  view()->doItemsLayout();
  updateGeometry();
  update();
}

void TXJExtCustomComboBox::SetCharCase(TEditCharCase c) {
  if (c == FModel->CharCase) return;
  // A case change is bracketed like a change to the strings, so the model resets; because
  // SurvivingIndex compares the stored strings, which keep their case, the current row stays.
  StringsChanging();
  FModel->CharCase = c;
  StringsChanged();
}

void TXJExtCustomComboBox::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

QSize TXJExtCustomComboBox::sizeHint() const {
  // With an item height of 16, for example, the hint is at least 145 by 25.
  return QComboBox::sizeHint().expandedTo(QSize(145, FItemHeight + 9));
}

int TXJExtCustomComboBox::MeasureItem(int index, bool listItem) {
  int h = FItemHeight;
  // Only cbVariable asks the callbacks; they receive h already set to FItemHeight and may change
  // it.
  if (FStyle == cbVariable) {
    if (listItem && OnMeasureListItem) OnMeasureListItem(this, index, h);
    else if (!listItem && OnMeasureComboItem) OnMeasureComboItem(this, index, h);
  }
  return h;
}

void TXJExtCustomComboBox::StringsChanging() {
  FStringsChanging = true;
  FSaveIndex = currentIndex();
  // The current text is saved with the index so the item can be found again if the change moves
  // it.
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

void TXJExtCustomComboBox::StringsChanged() {
  FModel->EndReset();
  // After the reset the saved item is restored by position or text, or cleared when it is gone.
  setCurrentIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
  FStringsChanging = false;
  update();
}

void TXJExtCustomComboBox::StringChanged(int i) {
  // A single row's data changes without a reset, so the current index is untouched.
  FModel->RowChanged(i);
  update();
}

void TXJExtCustomComboBox::PaintItem(QPainter& canvas, int index, QRect rect, TXJItemDrawStates state, bool listItem) {
  if (index < 0 || index >= FItems.Count()) {
    // An index of -1, such as an empty combo's current item, just fills the rect with the normal
    // background.
    canvas.fillRect(rect, (listItem ? FListItemFormat : FComboItemFormat).Color());
    return;
  }
  // Any nonzero state picks the selected format: on the face that means focus, in the list the
  // delegate's focused bit.
  const TXJExtCustomItemFormat& base = listItem ? (state ? FListSelItemFormat : FListItemFormat)
                                                : (state ? FComboSelItemFormat : FComboItemFormat);
  TXJExtCustomItemFormat F(base);
  // The callbacks edit a copy whose OnChange is cleared, so their changes do not reach the
  // widget's repaint handlers.
  F.OnChange = nullptr;
  // The text comes from the model, so the combo shows it with CharCase applied.
  QString itemStr = FModel->data(FModel->index(index), Qt::DisplayRole).toString();
  TXJItemText* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  const QString origItem = itemStr;
  // Greying happens before the callback, so the callback can still override the colour.
  if (!FItems.Enabled(index)) GreyOut(F);
  if (listItem && OnGetListItemFormat) OnGetListItemFormat(this, index, F, rect, state, itemStr, valueStr);
  else if (!listItem && OnGetComboItemFormat) OnGetComboItemFormat(this, index, F, rect, state, itemStr, valueStr);
  // The background and font are set before the owner-draw callbacks run, so they get a prefilled
  // rect.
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
  PaintItemTexts(this, canvas, rect, FItems, index, F, itemStr, origItem, valueStr, valueObj, state, FShowFocusRect);
}

void TXJExtCustomComboBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // With text and icon cleared the style draws only the frame and arrow; the item itself is
  // painted into the edit field below.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  if (!DroppedDown()) FComboEditWidth = r.width();
  // The face is painted in the selected format only while the widget has focus.
  PaintItem(p, currentIndex(), r, hasFocus() ? DrawStateBit(dsFocused) : 0, false);
}

void TXJExtCustomComboBox::showPopup() {
  if (OnDropDown) OnDropDown();
  QWidget* container = view()->parentWidget();
  // FWatching makes the filters and mouse tracking be set up only on the first drop-down.
  if (container && !FWatching) {
    container->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    view()->viewport()->setMouseTracking(true);
    FWatching = true;
  }
  // An empty combo still shows a container one item high under the box and gives the view focus.
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    // For example a 145×25 box with an item height of 16 gets a 145×18 container at its lower-left
    // corner.
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  // If no popup became visible, FListOpen stays false, so no OnCloseUp follows for a list that
  // never opened.
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  // FDropDownWidth only widens: 100 on a 145-wide box keeps 145; zero or less leaves the
  // container's width.
  if (FDropDownWidth > 0) container->resize(std::max(FDropDownWidth, width()), container->height());
}

void TXJExtCustomComboBox::hidePopup() {
  QComboBox::hidePopup();
  // The Hide filter can also call ListClosed; FListOpen makes the second call a no-op, so
  // OnCloseUp fires once per opening.
  ListClosed();
}

void TXJExtCustomComboBox::ListClosed() {
  if (!FListOpen) return;
  FListOpen = false;
  FHints.Left();
  if (OnCloseUp) OnCloseUp();
}

bool TXJExtCustomComboBox::eventFilter(QObject* watched, QEvent* e) {
  // The container's Hide event also ends the list, whichever path hid it.
  if (view() && watched == view()->parentWidget() && e->type() == QEvent::Hide) ListClosed();
  if (view() && watched == view()->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      // A point below the last row gives -1, so Choose returns the control hint or null according
      // to UseHint.
      const int row = view()->indexAt(me->position().toPoint()).row();
      FHints.MouseMoved(view()->viewport(), FHints.Choose(UseHint, FItems, row, FHint, isEnabled()),
                        me->globalPosition().toPoint());
    } else if (e->type() == QEvent::Leave) {
      FHints.Left();
    }
  }
  return QComboBox::eventFilter(watched, e);
}

void TXJExtCustomComboBox::mousePressEvent(QMouseEvent* e) {
  // A left click with Ctrl or Shift goes to the callback instead of opening the list, but only
  // when the callback is set.
  if (e->button() == Qt::LeftButton && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
      OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

void TXJExtCustomComboBox::mouseMoveEvent(QMouseEvent* e) {
  // The face uses the current item's hint only while the pointer is inside; outside it asks with
  // -1.
  const bool inside = rect().contains(e->position().toPoint());
  FHints.MouseMoved(this, FHints.Choose(UseHint, FItems, inside ? currentIndex() : -1, FHint, isEnabled()),
                    e->globalPosition().toPoint());
  QComboBox::mouseMoveEvent(e);
}

void TXJExtCustomComboBox::leaveEvent(QEvent* e) {
  FHints.Left();
  QComboBox::leaveEvent(e);
}

// ---------------------------------------------------------------- list box

TXJExtCustomListBox::TXJExtCustomListBox(QWidget* parent)
    : QListView(parent), FNormalItemFormat(this, false), FFocusedItemFormat(this, true),
      FSelectedItemFormat(this, true) {
  InstallListAccessibility();
  FModel = new TXJItemListModel(&FItems, this);
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new TXJExtListDelegate(this));
  setMouseTracking(true);
  // All three formats are left-aligned; focused and selected start bold.
  NormalFont(FNormalItemFormat, font(), palette().color(QPalette::Text));
  FNormalItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FFocusedItemFormat, font());
  FFocusedItemFormat.SetHorzAlignment(haLeft);
  SelectedFont(FSelectedItemFormat, font());
  FSelectedItemFormat.SetHorzAlignment(haLeft);
  for (TXJExtListBoxItemFormat* f : {&FNormalItemFormat, &FFocusedItemFormat, &FSelectedItemFormat})
    f->OnChange = [this] { Repaint(); };
  // The viewport's base colour is set to the normal format's colour, so the area below the last
  // row matches the rows.
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Base, FNormalItemFormat.Color());
  viewport()->setPalette(pal);
}

TXJExtCustomListBox::~TXJExtCustomListBox() {
  // Accessible items are dropped first, then the hint cancelled and the strings unlinked.
  DropAccessibleItems();
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void TXJExtCustomListBox::SetItemIndex(int i) {
  // An out-of-range index clears the current item.
  setCurrentIndex(i >= 0 && i < FItems.Count() ? FModel->index(i) : QModelIndex());
}

bool TXJExtCustomListBox::Selected(int i) const {
  // With no selection model nothing counts as selected.
  return selectionModel() && selectionModel()->isSelected(FModel->index(i));
}

void TXJExtCustomListBox::SetStyle(TXJListBoxStyle s) {
  if (s == FStyle) return;
  FStyle = s;
  doItemsLayout();
}

void TXJExtCustomListBox::SetItemHeight(int h) {
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  doItemsLayout();
}

void TXJExtCustomListBox::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  Repaint();
}

void TXJExtCustomListBox::SetUseFocusedFormat(bool v) {
  FUseFocusedFormat = v;
  Repaint();
}

void TXJExtCustomListBox::SetUseSelectedFormat(bool v) {
  FUseSelectedFormat = v;
  Repaint();
}

int TXJExtCustomListBox::MeasureItem(int index) {
  int h = FItemHeight;
  // Same rule as the combo: only lbVariable asks the callback, with h prefilled.
  if (FStyle == lbVariable && OnMeasureItem) OnMeasureItem(this, index, h);
  return h;
}

void TXJExtCustomListBox::StringsChanging() {
  FSaveIndex = ItemIndex();
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

QAccessibleInterface* TXJExtCustomListBox::AccessibleItem(int row, const std::function<QAccessibleInterface*()>& make) {
  auto it = FAccessibleItems.find(row);
  // Reuses the cached interface while its id still resolves; make is called only on a miss, and
  // the new interface is registered and its id cached for the row.
  if (it != FAccessibleItems.end())
    if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
  QAccessibleInterface* i = make();
  FAccessibleItems[row] = QAccessible::registerAccessibleInterface(i);
  return i;
}

void TXJExtCustomListBox::DropAccessibleItems() {
  // Every cached id is deleted and the map cleared, so no row keeps an interface made for an
  // earlier item.
  for (const auto& [row, id] : FAccessibleItems) QAccessible::deleteAccessibleInterface(id);
  FAccessibleItems.clear();
}

void TXJExtCustomListBox::StringsChanged() {
  // Accessible items are dropped before the reset because the rows may now hold different items.
  DropAccessibleItems();
  FModel->EndReset();
  SetItemIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
}

void TXJExtCustomListBox::StringChanged(int i) { FModel->RowChanged(i); }

const TXJExtCustomItemFormat& TXJExtCustomListBox::BaseFormat(int, TXJItemDrawStates state) {
  // Focus beats selection: a focused, selected row uses the focused format when both flags are on,
  // and the selected format when only FUseSelectedFormat is on.
  if (FUseFocusedFormat && (state & DrawStateBit(dsFocused))) return FFocusedItemFormat;
  if (FUseSelectedFormat && (state & DrawStateBit(dsSelected))) return FSelectedItemFormat;
  return FNormalItemFormat;
}

// The plain list reserves no cell and draws nothing here.
QRect TXJExtCustomListBox::ContentRect(int, const QRect& rect, TXJItemDrawStates, QPainter&) { return rect; }

void TXJExtCustomListBox::PaintItem(QPainter& canvas, int index, QRect rect, TXJItemDrawStates state) {
  if (index < 0 || index >= FItems.Count()) return;
  // The checked bit is added from the strings so format choice and callbacks can see it.
  if (FItems.Checked(index)) state |= DrawStateBit(dsChecked);
  TXJExtCustomItemFormat F(BaseFormat(index, state));
  F.OnChange = nullptr;
  // The raw string is used, so the list box does not apply the model's CharCase when painting.
  QString itemStr = FItems.Strings(index);
  TXJItemText* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  const QString origItem = itemStr;
  if (!FItems.Enabled(index)) GreyOut(F);
  if (OnGetItemFormat) OnGetItemFormat(this, index, F, rect, state, itemStr, valueStr);
  if (F.DefaultDrawBack()) canvas.fillRect(rect, F.Color());
  canvas.setFont(F.Font().ToFont());
  // ContentRect may draw into the canvas and returns the room left, which both OnDrawItem and the
  // default texts get.
  const QRect content = ContentRect(index, rect, state, canvas);
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, content, state);
    return;
  }
  PaintItemTexts(this, canvas, content, FItems, index, F, itemStr, origItem, valueStr, valueObj, state, FShowFocusRect);
}

TXJHint* TXJExtCustomListBox::HintForItem(int row) { return FHints.Choose(UseHint, FItems, row, FHint, isEnabled()); }

void TXJExtCustomListBox::mouseMoveEvent(QMouseEvent* e) {
  // A point over no row gives -1.
  const int row = indexAt(e->position().toPoint()).row();
  FHints.MouseMoved(viewport(), HintForItem(row), e->globalPosition().toPoint());
  QListView::mouseMoveEvent(e);
}

void TXJExtCustomListBox::leaveEvent(QEvent* e) {
  FHints.Left();
  QListView::leaveEvent(e);
}

// ---------------------------------------------------------------- check list box

TXJExtCustomCheckListBox::TXJExtCustomCheckListBox(QWidget* parent)
    : TXJExtCustomListBox(parent), FCheckedItemFormat(this, false), FLabelItemFormat(this, false) {
  // Turning Checkable on makes the model expose check states and the user-checkable flag.
  Model()->Checkable = true;
  // Checked and label formats start as copies of the normal format; the label copy is made bold.
  FCheckedItemFormat.Assign(NormalItemFormat());
  FLabelItemFormat.Assign(NormalItemFormat());
  TXJFontData bold = FLabelItemFormat.Font();
  bold.Style |= FontStyleBit(fs_Bold);
  FLabelItemFormat.SetFont(bold);
  FCheckedItemFormat.OnChange = [this] { Repaint(); };
  FLabelItemFormat.OnChange = [this] { Repaint(); };
}

QSize TXJExtCustomCheckListBox::CheckSize() const {
  return QSize(style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this),
               style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, this));
}

const TXJExtCustomItemFormat& TXJExtCustomCheckListBox::BaseFormat(int index, TXJItemDrawStates state) {
  // With UseLabelFormat, labels use the label format whatever their state, focus included.
  if (UseLabelFormat && Items().IsLabel(index)) return FLabelItemFormat;
  const TXJExtCustomItemFormat& f = TXJExtCustomListBox::BaseFormat(index, state);
  // The checked format replaces only the normal one, so the focused and selected formats still win
  // over it; the match is by address.
  if (&f == &NormalItemFormat() && UseCheckedFormat && (state & DrawStateBit(dsChecked))) return FCheckedItemFormat;
  return f;
}

QRect TXJExtCustomCheckListBox::ContentRect(int index, const QRect& rect, TXJItemDrawStates, QPainter& canvas) {
  // Labels get no check cell.
  if (Items().IsLabel(index)) return rect;
  const QSize cs = CheckSize();
  // For example an indicator 13 wide with Spacing 2 gives a cell 17 wide.
  const int cell = cs.width() + 2 * Spacing;
  // On the right side the cell ends at the rect's right edge: a rect from 0 to 199 with a 17 cell
  // starts it at 183.
  QRect cellRect = CheckOrientation == taLeftSide ? QRect(rect.left(), rect.top(), cell, rect.height())
                                                  : QRect(rect.right() - cell + 1, rect.top(), cell, rect.height());
  // The box is centred with integer division: a 17 cell and a 13 indicator give an offset of 2; a
  // row 20 high gives a vertical offset of 3.
  const QRect box(cellRect.left() + (cell - cs.width()) / 2, cellRect.top() + (rect.height() - cs.height()) / 2,
                  cs.width(), cs.height());
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.rect = box;
  opt.state = QStyle::State_None;
  // The box is drawn enabled only if both the item and the widget are enabled.
  if (Items().Enabled(index) && isEnabled()) opt.state |= QStyle::State_Enabled;
  const TCheckBoxState st = Items().State(index);
  opt.state |= st == cbChecked ? QStyle::State_On : st == cbGrayed ? QStyle::State_NoChange : QStyle::State_Off;
  // Flat clips one pixel off each side of the style's indicator and draws a one-pixel rectangle in
  // the palette's dark colour around it.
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
  if (TXJItemObject* o = Items().GetItemObject(index)) o->CheckRect = box;
  // The content rect is the row minus the cell on the check side.
  return CheckOrientation == taLeftSide ? rect.adjusted(cell, 0, 0, 0) : rect.adjusted(0, 0, -cell, 0);
}

TXJHint* TXJExtCustomCheckListBox::HintForItem(int row) {
  TXJHint* h = TXJExtCustomListBox::HintForItem(row);
  // The long-text hint is considered only when enabled, for a valid row, and when hints are used
  // at all.
  if (!ShowLongItemAsHint || row < 0 || row >= Items().Count() || UseHint == uhNone) return h;
  // An item's own usable hint takes precedence, and the base choice is returned.
  if (const TXJItemHint* own = Items().GetHint(row); own && own->IsUsable()) return h;
  // The text's width against the room the item gives it.
  const QRect r = visualRect(model()->index(row, 0));
  const int cell = Items().IsLabel(row) ? 0 : CheckSize().width() + 2 * Spacing;
  // State 0 measures with the format of an unfocused, unselected, unchecked row (or the label
  // format).
  const TXJExtCustomItemFormat& f = BaseFormat(row, 0);
  // Room is the row width less the cell, capped at the value position less the cell when the item
  // has a value, less both margins. Example: width 200, cell 17, no value, margins 2 and 2 give
  // 200 − 17 − 4 = 179.
  const int room = std::min(r.width() - cell, Items().GetValue(row) ? f.ValuePos() - cell : r.width() - cell) -
                   f.Margins().Left - f.Margins().Right;
  const QString text = Items().Strings(row);
  if (QFontMetrics(f.Font().ToFont()).horizontalAdvance(text) <= room) return h;
  // One hint object is shared and its text replaced each time it is chosen.
  FLongItemHint.SetText(text);
  return &FLongItemHint;
}

void TXJExtCustomCheckListBox::Toggle(int index) {
  if (ReadOnly || index < 0 || index >= Items().Count()) return;
  if (Items().IsLabel(index) || !Items().Enabled(index)) return;
  const TCheckBoxState st = Items().State(index);
  // Unchecked goes to checked; checked goes to grayed with AllowGrayed, else to unchecked; grayed
  // goes to unchecked.
  const TCheckBoxState next = st == cbUnchecked ? cbChecked : (st == cbChecked && AllowGrayed) ? cbGrayed : cbUnchecked;
  Items().SetState(index, next);
  // OnClickCheck follows only a real change, never for read-only lists, labels or disabled items.
  if (OnClickCheck) OnClickCheck(index);
}

void TXJExtCustomCheckListBox::keyPressEvent(QKeyEvent* e) {
  // Only plain Space toggles; Space with a modifier goes to the base handler.
  if (e->key() == Qt::Key_Space && e->modifiers() == Qt::NoModifier) {
    Toggle(ItemIndex());
    e->accept();
    return;
  }
  TXJExtCustomListBox::keyPressEvent(e);
}

void TXJExtCustomCheckListBox::mousePressEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  const QModelIndex idx = indexAt(pos);
  // The index is taken before the base handler so the toggle hits the row under the press, after
  // selection has moved.
  TXJExtCustomListBox::mousePressEvent(e);
  if (e->button() != Qt::LeftButton || !idx.isValid()) return;
  const int i = idx.row();
  bool toggle = false;
  switch (SelectAction) {
    case saSelect: break;
    case saAlwaysToggle: toggle = true; break;
    case saToggleWhenOnItem:
    // saToggleWhenOnCheck toggles only inside the check cell; saToggleWhenOnItem also accepts the
    // text rect, and the value rect with stItemAndValue, as stored at the last paint.
    case saToggleWhenOnCheck: {
      const TXJItemObject* o = Items().GetItemObject(i);
      const QSize cs = CheckSize();
      const QRect r = visualRect(idx);
      const int cell = cs.width() + 2 * Spacing;
      const QRect checkCell = CheckOrientation == taLeftSide ? QRect(r.left(), r.top(), cell, r.height())
                                                             : QRect(r.right() - cell + 1, r.top(), cell, r.height());
      toggle = checkCell.contains(pos);
      if (!toggle && SelectAction == saToggleWhenOnItem && o)
        toggle = o->ItemRect.contains(pos) || (SelectType == stItemAndValue && o->ValueRect.contains(pos));
      break;
    }
  }
  // Toggle itself rejects labels, disabled items and read-only lists, so the hit test above need
  // not.
  if (toggle) Toggle(i);
}

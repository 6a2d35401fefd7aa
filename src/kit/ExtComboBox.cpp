/*
 * Implements an owner-drawn combo box over its own item list. An ItemListModel wraps FItems, a
 * delegate sends list rows to PaintItem and MeasureItem, and paintEvent draws the closed box
 * through the same PaintItem using the combo formats. StringsChanging and StringsChanged bracket
 * every list change: they reset the model and restore a current item without firing OnChange.
 * showPopup, hidePopup and an event filter on the drop-down container track whether the list is
 * open, so OnCloseUp fires once per opening and hover hints follow the mouse over the rows.
 */
#include "kit/ExtComboBox.h"

#include "controls/Accessibility.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace kdv {

namespace {

class ExtComboDelegate : public QStyledItemDelegate {
 public:
  explicit ExtComboDelegate(ExtComboBox* c) : QStyledItemDelegate(c), FCombo(c) {}
  void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override {
    // The combo list marks its current item focused (there is one state for it).
    ItemDrawStates s = (o.state & (QStyle::State_Selected | QStyle::State_HasFocus)) ? DrawStateBit(dsFocused) : 0;
    p->save();
    FCombo->PaintItem(*p, i.row(), o.rect, s, true);
    p->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& i) const override {
    // Width 0 leaves the width to the view; the height comes from MeasureItem, so a variable style
    // can size each row.
    return QSize(0, FCombo->MeasureItem(i.row(), true));
  }

 private:
  ExtComboBox* FCombo;
};

}  // namespace

ExtComboBox::ExtComboBox(QWidget* parent)
    : QComboBox(parent), FComboItemFormat(this, false), FComboSelItemFormat(this, true),
      FListItemFormat(this, false), FListSelItemFormat(this, true) {
  InstallAccessibility();
  setStyle(ComboDropDownStyle());
  FModel = new ItemListModel(&FItems, this);
  FItems.SetParentControl(this);
  setModel(FModel);
  setItemDelegate(new ExtComboDelegate(this));
  setMaxVisibleItems(8);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  // The default size matches the sizeHint minimum with the default item height.
  resize(145, 25);
  const QColor text = palette().color(QPalette::Text);
  // The normal formats take the widget's font and text colour; the selected formats take its font.
  for (ExtComboBoxItemFormat* f : {&FComboItemFormat, &FListItemFormat}) NormalFont(*f, font(), text);
  for (ExtComboBoxItemFormat* f : {&FComboSelItemFormat, &FListSelItemFormat}) SelectedFont(*f, font());
  FComboItemFormat.OnChange = [this] { update(); };
  FComboSelItemFormat.OnChange = [this] { update(); };
  FListItemFormat.OnChange = [this] { Repaint(); };
  FListSelItemFormat.OnChange = [this] { Repaint(); };
  // Every change of the item, however it came; a list change that keeps the
  // current item where it is (or moves it) is none.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int) {
    // While FStringsChanging is set, OnChange is suppressed, including for the index
    // StringsChanged restores.
    if (!FStringsChanging && OnChange) OnChange();
  });
}

ExtComboBox::~ExtComboBox() {
  // Hints are dropped, and the item list is detached, before the widget goes.
  FHints.Left();
  FItems.SetParentControl(nullptr);
}

void ExtComboBox::Repaint() {
  // Only the open list needs this repaint; the closed box repaints through update.
  if (DroppedDown()) view()->viewport()->update();
}

// A missing view counts as closed.
bool ExtComboBox::DroppedDown() const { return view() && view()->isVisible(); }

void ExtComboBox::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (v) showPopup();
  else hidePopup();
}

void ExtComboBox::SetStyle(ExtComboBoxStyle s) {
  if (s == FStyle) return;
  FStyle = s;
  // Relaying out makes the view ask every row its height again.
  view()->doItemsLayout();
  update();
}

void ExtComboBox::SetItemHeight(int h) {
  // A zero or negative height is ignored.
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  view()->doItemsLayout();
  updateGeometry();
  update();
}

void ExtComboBox::SetCharCase(EditCharCase c) {
  // Changing the character case changes the displayed text, so it is bracketed as a list change to
  // keep the current item.
  if (c == FModel->CharCase) return;
  StringsChanging();
  FModel->CharCase = c;
  StringsChanged();
}

void ExtComboBox::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

QSize ExtComboBox::sizeHint() const {
  // The hint is at least 145 wide and the item height plus 9 tall; the default 16 gives 25, the
  // same as the constructor's resize.
  return QComboBox::sizeHint().expandedTo(QSize(145, FItemHeight + 9));
}

int ExtComboBox::MeasureItem(int index, bool listItem) {
  int h = FItemHeight;
  // Only the variable style asks the handlers, which may change h through its reference; every
  // other style uses FItemHeight for every row.
  if (FStyle == cbVariable) {
    if (listItem && OnMeasureListItem) OnMeasureListItem(this, index, h);
    else if (!listItem && OnMeasureComboItem) OnMeasureComboItem(this, index, h);
  }
  return h;
}

void ExtComboBox::StringsChanging() {
  FStringsChanging = true;
  FSaveIndex = currentIndex();
  // The current index and its text are saved before the model reset, because the reset can clear
  // the current index.
  FSaveString = FSaveIndex >= 0 && FSaveIndex < FItems.Count() ? FItems.Strings(FSaveIndex) : QString();
  FModel->BeginReset();
}

void ExtComboBox::StringsChanged() {
  FModel->EndReset();
  // The restored index is set while FStringsChanging is still true, so OnChange does not fire for
  // it.
  setCurrentIndex(SurvivingIndex(FItems, FSaveIndex, FSaveString));
  FStringsChanging = false;
  update();
}

void ExtComboBox::StringChanged(int i) {
  FModel->RowChanged(i);
  update();
}

void ExtComboBox::PaintItem(QPainter& canvas, int index, QRect rect, ItemDrawStates state, bool listItem) {
  // An index with no item, such as -1 when nothing is current, paints only the normal background.
  if (index < 0 || index >= FItems.Count()) {
    canvas.fillRect(rect, (listItem ? FListItemFormat : FComboItemFormat).Color());
    return;
  }
  // Any nonzero state picks the selected format.
  const ExtItemFormat& base = listItem ? (state ? FListSelItemFormat : FListItemFormat)
                                                : (state ? FComboSelItemFormat : FComboItemFormat);
  // A copy lets the handlers edit the format without touching the stored one. Clearing OnChange
  // keeps those edits from causing repaints.
  ExtItemFormat F(base);
  F.OnChange = nullptr;
  QString itemStr = FModel->data(FModel->index(index), Qt::DisplayRole).toString();
  ItemFontCaption* valueObj = FItems.GetValue(index);
  QString valueStr = valueObj ? valueObj->Text() : QString();
  // origItem keeps the model text before a handler can rewrite itemStr.
  const QString origItem = itemStr;
  // A disabled item is greyed before the handlers run, so a handler can still override the result.
  if (!FItems.Enabled(index)) GreyOut(F);
  if (listItem && OnGetListItemFormat) OnGetListItemFormat(this, index, F, rect, state, itemStr, valueStr);
  else if (!listItem && OnGetComboItemFormat) OnGetComboItemFormat(this, index, F, rect, state, itemStr, valueStr);
  // The background and font are set before any custom draw handler, which then replaces the text
  // painting entirely.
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

void ExtComboBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  // The text and icon are cleared so the style draws only the frame and the arrow; the item itself
  // is drawn by PaintItem in the edit field.
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  // The edit field's width is recorded only while the list is closed.
  if (!DroppedDown()) FComboEditWidth = r.width();
  // A focused combo paints its item with the selected combo format.
  PaintItem(p, currentIndex(), r, hasFocus() ? DrawStateBit(dsFocused) : 0, false);
}

void ExtComboBox::showPopup() {
  // OnDropDown runs before the list is shown.
  if (OnDropDown) OnDropDown();
  QWidget* container = view()->parentWidget();
  // The filters are installed once, on the first drop-down. Container hide events then close the
  // list state, and viewport mouse events drive the hints.
  if (container && !FWatching) {
    container->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
    view()->viewport()->setMouseTracking(true);
    FWatching = true;
  }
  // With no items, the container is shown by hand as an empty box one item high, directly under
  // the combo.
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  // FListOpen is set only when the container is actually showing.
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  // A set drop-down width widens the list, but never below the combo's own width.
  if (FDropDownWidth > 0) container->resize(std::max(FDropDownWidth, width()), container->height());
}

void ExtComboBox::hidePopup() {
  QComboBox::hidePopup();
  ListClosed();
}

void ExtComboBox::ListClosed() {
  // Both hidePopup and the container's hide event reach this point; the flag makes OnCloseUp fire
  // once per opening.
  if (!FListOpen) return;
  FListOpen = false;
  FHints.Left();
  if (OnCloseUp) OnCloseUp();
}

bool ExtComboBox::eventFilter(QObject* watched, QEvent* e) {
  // The container hides by any route, for example a click outside or Escape, and each route closes
  // the list state.
  if (view() && watched == view()->parentWidget() && e->type() == QEvent::Hide) ListClosed();
  if (view() && watched == view()->viewport()) {
    if (e->type() == QEvent::MouseMove) {
      auto* me = static_cast<QMouseEvent*>(e);
      const int row = view()->indexAt(me->position().toPoint()).row();
      // The hovered row picks the hint; below the last item the row is -1.
      FHints.MouseMoved(view()->viewport(), FHints.Choose(UseHint, FItems, row, FHint, isEnabled()),
                        me->globalPosition().toPoint());
    } else if (e->type() == QEvent::Leave) {
      FHints.Left();
    }
  }
  return QComboBox::eventFilter(watched, e);
}

void ExtComboBox::mousePressEvent(QMouseEvent* e) {
  // A left click with Ctrl or Shift goes to OnMouseDownWithCtrl instead of opening the list, but
  // only when that handler is set.
  if (e->button() == Qt::LeftButton && (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier)) &&
      OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

void ExtComboBox::mouseMoveEvent(QMouseEvent* e) {
  const bool inside = rect().contains(e->position().toPoint());
  // Over the closed box, the hint is for the current item while the cursor is inside the widget.
  FHints.MouseMoved(this, FHints.Choose(UseHint, FItems, inside ? currentIndex() : -1, FHint, isEnabled()),
                    e->globalPosition().toPoint());
  QComboBox::mouseMoveEvent(e);
}

void ExtComboBox::leaveEvent(QEvent* e) {
  FHints.Left();
  QComboBox::leaveEvent(e);
}

}  // namespace kdv

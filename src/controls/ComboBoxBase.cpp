/*
 * Implements the owner-drawn combo box. The platform's list and item view hold the items, but
 * every visible item, edit part and list rows alike, is painted by PaintItem and DrawItem.
 * paintEvent draws the frame without text, then paints the current item into the edit field. In
 * the open list a delegate sends each row to PaintItem and asks MeasureItem for its height.
 * Handlers set as std::function members replace or extend these steps, and FListOpen ties
 * showPopup to hidePopup and the popup's Hide event so OnCloseUp fires once per opening.
 */
#include "controls/ComboBoxBase.h"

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
#include <algorithm>
#include <map>

namespace kdv {

namespace {

// List items of the open list go through the combo box's own painter.
class ComboDelegate : public QStyledItemDelegate {
 public:
  // Parented to the combo box, so the delegate lives as long as the box whose painting and
  // measuring it forwards.
  explicit ComboDelegate(ComboBoxBase* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
  // Turns the view's option into an OwnerDrawState and hands the row to PaintItem; save and
  // restore keep the font, pen and clip PaintItem sets from reaching the next row the view paints.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const OwnerDrawState st = OwnerDrawStateOf(option);
    painter->save();
    FCombo->PaintItem(*painter, index.row(), option.rect, st);
    painter->restore();
  }
  // Only the height counts here: it comes from MeasureItem, so each row is ItemHeight tall unless
  // the style is csOwnerDrawVariable with an OnMeasureItem handler, and never under 1.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return QSize(0, FCombo->MeasureItem(index.row()));
  }

 private:
  ComboBoxBase* FCombo;
};


}  // namespace

// The model goes in before the delegate so rows are read through ComboItemModel from the start.
// Edit and list backgrounds start from the palette's Button colour and the list selection from
// PaleSelectionColor. The closing SetDropDownColor copies the list background into the view's
// palette Base, so the list area outside the rows matches.
ComboBoxBase::ComboBoxBase(QWidget* parent) : QComboBox(parent) {
  InstallAccessibility();
  setStyle(ComboDropDownStyle());
  FModel = new ComboItemModel(this);
  setModel(FModel);
  setItemDelegate(new ComboDelegate(this));
  FColor = palette().color(QPalette::Button);
  FDropDownColor = FColor;
  FDropDownSelColor = PaleSelectionColor();
  FDropDownFont = font();
  setMaxVisibleItems(8);
  SetDropDownColor(FDropDownColor);
}

ComboBoxBase::~ComboBoxBase() {
  // The model outlives this part of the object; its texts must not call back.
  FModel->Detach();
}

QString ComboBoxBase::ItemString(int index) const { return FModel->ItemString(index); }

QString ComboBoxBase::GetItemText(int index) const { return ItemString(index); }

// The list counts as open while the view is visible; false while no view exists.
bool ComboBoxBase::DroppedDown() const { return view() && view()->isVisible(); }

// Does nothing when the list is already in the asked state, so showPopup and its OnDropDown
// handler do not run again.
void ComboBoxBase::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (v) showPopup();
  else hidePopup();
}

// Only an open list is repainted; a closed one is painted afresh when it opens.
void ComboBoxBase::RepaintList() {
  if (DroppedDown()) view()->viewport()->update();
}

void ComboBoxBase::SetColor(const QColor& c) {
  if (c == FColor) return;
  FColor = c;
  update();
}

// With OnDrawItem set, the handler draws the edit part itself and the alignment has no effect, so
// no repaint is asked.
void ComboBoxBase::SetAlignment(TextAlignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  if (!OnDrawItem) update();
}

// List rows are painted by OnDrawListItem or, failing that, OnDrawItem; only when neither is set
// does the alignment show and the list need repainting.
void ComboBoxBase::SetDropDownAlignment(TextAlignment a) {
  if (a == FDropDownAlignment) return;
  FDropDownAlignment = a;
  if (!OnDrawItem && !OnDrawListItem) RepaintList();
}

// Besides the field, the view's Base colour is set so the empty area below the last row shares the
// background.
void ComboBoxBase::SetDropDownColor(const QColor& c) {
  FDropDownColor = c;
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Base, c);
  view()->setPalette(pal);
  RepaintList();
}

void ComboBoxBase::SetDropDownFont(const QFont& f) {
  FDropDownFont = f;
  RepaintList();
}

void ComboBoxBase::SetDropDownSelColor(const QColor& c) {
  FDropDownSelColor = c;
  RepaintList();
}

void ComboBoxBase::SetDropDownSelFontColor(const QColor& c) {
  FDropDownSelFontColor = c;
  RepaintList();
}

void ComboBoxBase::SetSelFontColor(const QColor& c) {
  FSelFontColor = c;
  update();
}

// tsFramed is stored as tsNormal, so the selection is drawn flat.
void ComboBoxBase::SetSelStyle(DrawStyle s) {
  FSelStyle = s == tsFramed ? tsNormal : s;
  update();
}

void ComboBoxBase::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

// Zero, negative or unchanged heights are ignored. updateGeometry is needed because sizeHint grows
// with the item height, and doItemsLayout makes the list ask the delegate for new row heights.
void ComboBoxBase::SetItemHeight(int h) {
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  updateGeometry();
  view()->doItemsLayout();
  update();
}

// Only csOwnerDrawVariable is kept as given; csDropDown, csSimple, csDropDownList and
// csOwnerDrawFixed all become csOwnerDrawFixed. The list is laid out again because MeasureItem
// reads the style.
void ComboBoxBase::SetStyle(ComboBoxStyle s) {
  if (s != csOwnerDrawVariable) s = csOwnerDrawFixed;
  if (s == FStyle) return;
  FStyle = s;
  view()->doItemsLayout();
}

// OnMeasureItem gets Height preset to ItemHeight and may change it; a handler that sets 0 or less
// yields 1, so no row collapses.
int ComboBoxBase::MeasureItem(int index) const {
  int h = FItemHeight;
  if (FStyle == csOwnerDrawVariable && OnMeasureItem) OnMeasureItem(const_cast<ComboBoxBase*>(this), index, h);
  return std::max(1, h);
}

// The control is at least ItemHeight plus 6 tall: 22 pixels for the default height of 16.
QSize ComboBoxBase::sizeHint() const {
  return QComboBox::sizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

QSize ComboBoxBase::minimumSizeHint() const {
  return QComboBox::minimumSizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

// The edit part uses the control's font and Color, list rows the drop-down font and colour. A
// selected item ends with DropDownSelColor as its background, which is also the background given
// to the focus rectangle.
void ComboBoxBase::PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  const bool edit = state & odComboBoxEdit;
  canvas.setFont(edit ? font() : FDropDownFont);
  QColor back = edit ? FColor : FDropDownColor;
  // Index -1 means no current item: only the background is filled and no handler runs.
  if (index < 0) {
    canvas.fillRect(rect, back);
    return;
  }
  // In the edit part odSelected means the control has focus, so it too gets DropDownSelColor.
  if (state & odSelected) {
    if (FSelStyle != tsNormal) {
      canvas.fillRect(rect, back);
      DrawItemFrame3D(canvas, rect, FSelStyle);
    }
    back = FDropDownSelColor;
    canvas.fillRect(rect, back);
  } else {
    canvas.fillRect(rect, back);
    if (FSelStyle != tsNormal) {
      // Unselected text stays where the selected, framed text is.
      rect.setLeft(rect.left() + 1);
      if (!edit) rect.setRight(rect.right() - 1);
    }
  }
  // The save and restore keep a handler's clip, pen and font changes from reaching the focus
  // rectangle.
  canvas.save();
  DrawItem(canvas, index, rect, state);
  canvas.restore();
  // The focus rectangle needs both ShowFocusRect and odFocused, and is drawn over the rect
  // DrawItem received.
  if (FShowFocusRect && (state & odFocused)) {
    QStyleOptionFocusRect fo;
    fo.initFrom(this);
    fo.rect = rect;
    fo.backgroundColor = back;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, this);
  }
}

// Handler precedence: list rows go to OnDrawListItem when set; otherwise list rows and the edit
// part go to OnDrawItem. Only without a handler is the item text drawn here.
void ComboBoxBase::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  const bool edit = state & odComboBoxEdit;
  if (!edit && OnDrawListItem) {
    OnDrawListItem(this, canvas, index, rect, state);
    return;
  }
  if (OnDrawItem) {
    OnDrawItem(this, canvas, index, rect, state);
    return;
  }
  const QFont f = edit ? font() : FDropDownFont;
  const TextAlignment a = edit ? FAlignment : FDropDownAlignment;
  QColor color = FontColor(state);
  // Selected list rows use DropDownSelFontColor; the edit part keeps the palette text colour even
  // when selected.
  if (!edit && (state & odSelected)) color = FDropDownSelFontColor;
  // Centred selected text follows the frame: for tsRaised the rect's left edge moves 2 pixels
  // left, for tsSunken 2 pixels right, before the text origin is placed.
  if ((state & odSelected) && a == taCenter) {
    if (FSelStyle == tsRaised) rect.setLeft(rect.left() - 2);
    else if (FSelStyle == tsSunken) rect.setLeft(rect.left() + 2);
  }
  const QString text = GetItemText(index);
  canvas.setFont(f);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(text), h = fm.height();
  const QPoint at = ItemTextOrigin(rect, w, h, a);
  // Clipping to the item rect keeps text wider than the rect from spilling over its neighbours;
  // the text box is one pixel wider than the measured advance.
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.setPen(color);
  canvas.drawText(QRect(at, QSize(w + 1, h)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// The style draws the frame and button with text and icon cleared, so only PaintItem writes into
// the edit field.
void ComboBoxBase::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  // The edit width is recorded only while the list is shut.
  if (!DroppedDown()) FComboEditWidth = r.width();
  OwnerDrawState st = odComboBoxEdit;
  // A focused control shows its current item as selected and focused.
  if (hasFocus()) st |= odSelected | odFocused;
  if (!isEnabled()) st |= odDisabled;
  PaintItem(p, currentIndex(), r, st);
}

// FFocusChanged is cleared before OnDropDown runs; the focus handlers set it, which is how a
// handler that took the focus away is noticed.
void ComboBoxBase::showPopup() {
  FFocusChanged = false;
  FDroppingDown = true;
  if (OnDropDown) OnDropDown();
  // A handler that moved the focus away (a dialog, another control) keeps the list shut.
  if (FFocusChanged && !hasFocus()) {
    FDroppingDown = false;
    return;
  }
  // The popup container is the view's parent; the event filter is installed on it once, so its
  // Hide events reach eventFilter.
  QWidget* container = view()->parentWidget();
  if (container && !FWatchingList) {
    container->installEventFilter(this);
    FWatchingList = true;
  }
  // The empty list opens just below the control, as wide as it and ItemHeight plus 2 tall: 18
  // pixels by default.
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    // The platform keeps an empty list shut; ours opens one item high.
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  FDroppingDown = false;
  // If no list became visible, FListOpen stays false and no OnCloseUp follows.
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  QRect g = container->geometry();
  // DropDownWidth above 0 sets the list width; 0 or less uses the control's width, whatever width
  // the platform chose.
  g.setWidth(FDropDownWidth > 0 ? FDropDownWidth : width());
  // The empty list is held at one row plus 2 pixels after the platform's own sizing.
  if (count() == 0) g.setHeight(FItemHeight + 2);
  container->setGeometry(g);
}

void ComboBoxBase::hidePopup() {
  QComboBox::hidePopup();
  ListClosed();
}

bool ComboBoxBase::eventFilter(QObject* watched, QEvent* e) {
  // The list also closes without hidePopup (a click outside it).
  if (e->type() == QEvent::Hide && view() && watched == view()->parentWidget()) ListClosed();
  return QComboBox::eventFilter(watched, e);
}

// Runs OnCloseUp once per opening. FListOpen is set only by a showPopup that left the list visible
// and is cleared here before the handler runs, so a second report of the same closing, from
// hidePopup and the Hide event, is ignored.
void ComboBoxBase::ListClosed() {
  if (!FListOpen) return;
  FListOpen = false;
  if (OnCloseUp) OnCloseUp();
}

// Ctrl+left click goes to OnMouseDownWithCtrl instead of opening the list; without that handler
// the click behaves as usual.
void ComboBoxBase::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) && OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

// Both focus handlers set FFocusChanged, which showPopup reads after OnDropDown.
void ComboBoxBase::focusInEvent(QFocusEvent* e) {
  FIsFocused = true;
  FFocusChanged = true;
  QComboBox::focusInEvent(e);
}

void ComboBoxBase::focusOutEvent(QFocusEvent* e) {
  FIsFocused = false;
  FFocusChanged = true;
  QComboBox::focusOutEvent(e);
}

// The palette's text colour, from the Disabled group when odDisabled is set, else from the Active
// group.
QColor ComboBoxBase::FontColor(OwnerDrawState state) const {
  return palette().color(state & odDisabled ? QPalette::Disabled : QPalette::Active, QPalette::Text);
}

}  // namespace kdv

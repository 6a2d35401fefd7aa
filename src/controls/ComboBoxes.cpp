/*
 * Implements the owner-drawn combo box family. ComboItemModel feeds shown texts from the box's
 * GetItemText, and ComboBoxBase paints the edit part and list rows. LangComboBoxBase adds a
 * language whose change refreshes those texts, and the colour, pattern and font-name boxes supply
 * their own items and DrawItem. Colour boxes store row numbers as item strings and take names from
 * their colour table in the current language; the font-name box stores family names and a glyph
 * kind per row. The colour and font-name boxes report a new choice from their currentIndexChanged
 * handlers, and their list refills block signals so refilling emits nothing.
 */
#include "controls/ComboBoxes.h"

#include "controls/Accessibility.h"

#include "settings/PlainText.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QApplication>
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
  // The delegate is owned by the combo box and forwards both painting and row height to it.
  explicit ComboDelegate(ComboBoxBase* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
  // PaintItem gets the row in OwnerDrawState form; save and restore stop its painter changes from
  // carrying over to the next row.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const OwnerDrawState st = OwnerDrawStateOf(option);
    painter->save();
    FCombo->PaintItem(*painter, index.row(), option.rect, st);
    painter->restore();
  }
  // The width is left at 0; the height is MeasureItem's, at least 1.
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return QSize(0, FCombo->MeasureItem(index.row()));
  }

 private:
  ComboBoxBase* FCombo;
};

// The palette's text colour for a widget: the Disabled group when odDisabled is set, otherwise
// Active.
QColor FontColor(const QWidget* w, OwnerDrawState state) {
  return w->palette().color(state & odDisabled ? QPalette::Disabled : QPalette::Active, QPalette::Text);
}

}  // namespace

// ---------------------------------------------------------------- item model

ComboItemModel::ComboItemModel(ComboBoxBase* owner) : QStandardItemModel(owner), FOwner(owner) {}

// While an owner is set, display and accessible texts come from its virtual GetItemText, so a
// descendant's names show although the stored strings differ; without an owner the stored data is
// returned.
QVariant ComboItemModel::data(const QModelIndex& index, int role) const {
  if (FOwner && index.isValid() && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
    return FOwner->GetItemText(index.row());
  return QStandardItemModel::data(index, role);
}

// Reads the stored string past the data override, so it is the raw item, not the shown text; rows
// out of range give an empty string.
QString ComboItemModel::ItemString(int row) const {
  if (row < 0 || row >= rowCount()) return QString();
  return QStandardItemModel::data(index(row, 0), Qt::DisplayRole).toString();
}

// Signals every row as changed so views ask for data again after the shown texts change; an empty
// model sends nothing.
void ComboItemModel::TextsChanged() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// ---------------------------------------------------------------- owner-drawn combo box

ComboBoxBase::ComboBoxBase(QWidget* parent) : QComboBox(parent) {
  // Model before delegate, so rows are read through ComboItemModel from the first paint;
  // backgrounds start from the palette's Button colour, and the final SetDropDownColor also writes
  // that colour into the view's palette.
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

// Open means the view is visible.
bool ComboBoxBase::DroppedDown() const { return view() && view()->isVisible(); }

// No call is made when the list is already in the asked state.
void ComboBoxBase::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (v) showPopup();
  else hidePopup();
}

// A closed list needs no repaint.
void ComboBoxBase::RepaintList() {
  if (DroppedDown()) view()->viewport()->update();
}

void ComboBoxBase::SetColor(const QColor& c) {
  if (c == FColor) return;
  FColor = c;
  update();
}

// A set OnDrawItem draws the edit part, so the alignment change needs no repaint.
void ComboBoxBase::SetAlignment(TextAlignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  if (!OnDrawItem) update();
}

// List rows use the alignment only when neither drawing handler is set.
void ComboBoxBase::SetDropDownAlignment(TextAlignment a) {
  if (a == FDropDownAlignment) return;
  FDropDownAlignment = a;
  if (!OnDrawItem && !OnDrawListItem) RepaintList();
}

// The view's Base colour is set too, so the area below the last row matches.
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

// tsFramed is stored as tsNormal.
void ComboBoxBase::SetSelStyle(DrawStyle s) {
  FSelStyle = s == tsFramed ? tsNormal : s;
  update();
}

void ComboBoxBase::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

// Heights of 0 or less are ignored; geometry and list layout are redone because sizeHint and row
// heights depend on the value.
void ComboBoxBase::SetItemHeight(int h) {
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  updateGeometry();
  view()->doItemsLayout();
  update();
}

// Anything but csOwnerDrawVariable is stored as csOwnerDrawFixed.
void ComboBoxBase::SetStyle(ComboBoxStyle s) {
  if (s != csOwnerDrawVariable) s = csOwnerDrawFixed;
  if (s == FStyle) return;
  FStyle = s;
  view()->doItemsLayout();
}

// A csOwnerDrawVariable handler may change the preset ItemHeight; the result is clamped, so a
// handler's 0 gives 1.
int ComboBoxBase::MeasureItem(int index) const {
  int h = FItemHeight;
  if (FStyle == csOwnerDrawVariable && OnMeasureItem) OnMeasureItem(const_cast<ComboBoxBase*>(this), index, h);
  return std::max(1, h);
}

// ItemHeight plus 6 is the least height: 22 for the default 16.
QSize ComboBoxBase::sizeHint() const {
  return QComboBox::sizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

QSize ComboBoxBase::minimumSizeHint() const {
  return QComboBox::minimumSizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

// Edit part versus list row picks font and background, and index -1 fills only the background.
// Selected items end on DropDownSelColor, which the focus rectangle also gets as its background.
void ComboBoxBase::PaintItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  const bool edit = state & odComboBoxEdit;
  canvas.setFont(edit ? font() : FDropDownFont);
  QColor back = edit ? FColor : FDropDownColor;
  if (index < 0) {
    canvas.fillRect(rect, back);
    return;
  }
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
  // Restoring after DrawItem keeps a handler's painter changes off the focus rectangle.
  canvas.save();
  DrawItem(canvas, index, rect, state);
  canvas.restore();
  if (FShowFocusRect && (state & odFocused)) {
    QStyleOptionFocusRect fo;
    fo.initFrom(this);
    fo.rect = rect;
    fo.backgroundColor = back;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, this);
  }
}

// OnDrawListItem takes list rows when set, OnDrawItem covers the rest; with neither, the text is
// drawn here.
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
  QColor color = FontColor(this, state);
  if (!edit && (state & odSelected)) color = FDropDownSelFontColor;
  // For centred selected text, the rect's left edge moves 2 pixels out for tsRaised and 2 pixels
  // in for tsSunken.
  if ((state & odSelected) && a == taCenter) {
    if (FSelStyle == tsRaised) rect.setLeft(rect.left() - 2);
    else if (FSelStyle == tsSunken) rect.setLeft(rect.left() + 2);
  }
  const QString text = GetItemText(index);
  canvas.setFont(f);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(text), h = fm.height();
  const QPoint at = ItemTextOrigin(rect, w, h, a);
  // The clip keeps long text inside the item.
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.setPen(color);
  canvas.drawText(QRect(at, QSize(w + 1, h)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// Text and icon are cleared so the style draws only frame and button; the edit field is then
// owner-painted, as selected and focused while the control has focus.
void ComboBoxBase::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  // Recorded only while the list is shut.
  if (!DroppedDown()) FComboEditWidth = r.width();
  OwnerDrawState st = odComboBoxEdit;
  if (hasFocus()) st |= odSelected | odFocused;
  if (!isEnabled()) st |= odDisabled;
  PaintItem(p, currentIndex(), r, st);
}

// OnDropDown runs first with FFocusChanged cleared, so a focus move during it is seen.
void ComboBoxBase::showPopup() {
  FFocusChanged = false;
  FDroppingDown = true;
  if (OnDropDown) OnDropDown();
  // A handler that moved the focus away (a dialog, another control) keeps the list shut.
  if (FFocusChanged && !hasFocus()) {
    FDroppingDown = false;
    return;
  }
  // The event filter on the popup container is installed once and brings its Hide events to
  // eventFilter.
  QWidget* container = view()->parentWidget();
  if (container && !FWatchingList) {
    container->installEventFilter(this);
    FWatchingList = true;
  }
  // Empty lists are opened by hand just below the control, ItemHeight plus 2 tall.
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    // The platform keeps an empty list shut; ours opens one item high.
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  FDroppingDown = false;
  // With no visible list, FListOpen stays false and no OnCloseUp comes later.
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  QRect g = container->geometry();
  // A DropDownWidth of 0 or less gives the control's width.
  g.setWidth(FDropDownWidth > 0 ? FDropDownWidth : width());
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

// FListOpen makes OnCloseUp fire once when both hidePopup and the Hide event report the same
// closing.
void ComboBoxBase::ListClosed() {
  if (!FListOpen) return;
  FListOpen = false;
  if (OnCloseUp) OnCloseUp();
}

// With OnMouseDownWithCtrl set, Ctrl+left click runs it and the list stays shut.
void ComboBoxBase::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) && OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

// Focus in and out both set FFocusChanged for showPopup.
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

// ---------------------------------------------------------------- language-aware

void LangComboBoxBase::SetLanguage(LanguageId l) {
  // An unchanged language triggers no refresh.
  if (l == FLanguage) return;
  FLanguage = l;
  LanguageChanged();
}

// Re-reads every shown text through the model, then repaints the edit part.
void LangComboBoxBase::LanguageChanged() {
  ItemModel()->TextsChanged();
  update();
}

// Copies the shared appearance onto Dest; null or this is ignored. Only the width is copied and
// Dest keeps its height. The language goes last, and Dest's texts are refreshed only if it
// differs.
void LangComboBoxBase::AssignToComboBox(LangComboBoxBase* Dest) const {
  if (!Dest || Dest == this) return;
  Dest->resize(width(), Dest->height());
  Dest->SetDropDownColor(DropDownColor());
  Dest->SetDropDownSelColor(DropDownSelColor());
  Dest->SetSelStyle(SelStyle());
  Dest->SetShowFocusRect(ShowFocusRect());
  Dest->SetLanguage(Language());
}

// ---------------------------------------------------------------- colour boxes

ColorComboBoxBase::ColorComboBoxBase(std::span<const NamedColorEntry> table, QWidget* parent)
    : LangComboBoxBase(parent), FTable(table) {
  // Default width 180 pixels, height unchanged.
  resize(180, height());
  FMenu = new QMenu(this);
  RebuildMenu();
  FillItems();
  // Turns a new current row into SelectedColorChanged. Row -1, as after clear, and rows past the
  // table are ignored, and a row whose colour is already selected emits nothing.
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0 || i >= static_cast<int>(FTable.size())) return;
    if (FSelectedColor == FTable[i].Color) return;
    FSelectedColor = FTable[i].Color;
    emit SelectedColorChanged(FSelectedColor);
  });
}

// Refills the rows with signals blocked, so no currentIndexChanged reaches the handler.
void ColorComboBoxBase::FillItems() {
  const QSignalBlocker block(this);
  clear();
  QStringList placeholders;
  // The stored strings are row numbers, 0, 1, 2 and so on; the shown names come from GetItemText.
  for (size_t i = 0; i < FTable.size(); ++i) placeholders << QString::number(i);
  addItems(placeholders);
  // The selected colour is looked up by RGB, with system colours resolved, and replaced by the
  // table's own entry, so a system colour reference may take the place of a plain RGB value; when
  // none matches, FSelectedColor is kept.
  const int i = FindTableColor(FTable, FSelectedColor);
  if (i >= 0) {
    FSelectedColor = FTable[i].Color;
    setCurrentIndex(i);
  }
}

// Colours whose RGB matches no table entry are ignored. changed is taken before FSelectedColor is
// set, and setting it first makes the currentIndexChanged handler find no difference, so
// SelectedColorChanged is emitted once, here.
void ColorComboBoxBase::SetSelectedColor(ColorCode c) {
  const int i = FindTableColor(FTable, c);
  if (i < 0) return;
  const bool changed = FTable[i].Color != FSelectedColor;
  FSelectedColor = FTable[i].Color;
  setCurrentIndex(i);
  if (changed) emit SelectedColorChanged(FSelectedColor);
}

// Negative widths become 0; the edit part and the open list both repaint.
void ColorComboBoxBase::SetPictureWidth(int w) {
  w = std::max(0, w);
  if (w == FPictureWidth) return;
  FPictureWidth = w;
  update();
  RepaintList();
}

void ColorComboBoxBase::SetShowText(bool v) {
  if (v == FShowText) return;
  FShowText = v;
  update();
  RepaintList();
}

// Each row's name in the box's current language; rows outside the table give an empty string.
QString ColorComboBoxBase::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return QString();
  return FTable[index].Name(Language());
}

// Insets the item 3 pixels on each side, draws a swatch with a black outline, then the name 3
// pixels past it. A swatch appears when PictureWidth is above 0 or text is hidden; without text it
// fills the whole inset rect.
void ColorComboBoxBase::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return;
  const bool edit = state & odComboBoxEdit;
  const QFont f = edit ? font() : DropDownFont();
  QColor color = FontColor(this, state);
  // Selected text uses SelFontColor in the edit part and DropDownSelFontColor in the list.
  if (state & odSelected) color = edit ? SelFontColor() : DropDownSelFontColor();
  rect.adjust(3, 0, -3, 0);
  int x = rect.left();
  if (FPictureWidth > 0 || !FShowText) {
    QRect swatch = FShowText ? QRect(rect.left(), rect.top(), FPictureWidth, rect.height()) : rect;
    // A selected item with a raised or sunken frame keeps 1 pixel above and below its swatch;
    // other items keep 2.
    const int dv = (state & odSelected) && SelStyle() != tsNormal ? 1 : 2;
    swatch.adjust(0, dv, 0, -dv);
    canvas.fillRect(swatch, XJColorToQColor(FTable[index].Color));
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    // The outline is one pixel smaller than the swatch, so it lies on the swatch's own edge
    // pixels.
    canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
    // For example, an inset left edge of 3 and a width of 20 start the text at 26; with
    // PictureWidth 0 and text shown, x stays at the inset left edge.
    x = swatch.left() + swatch.width() + 3;
  }
  if (!FShowText) return;
  canvas.setFont(f);
  canvas.setPen(color);
  const QFontMetrics fm(f);
  // Centres the line vertically: top 0, height 20 and font height 14 give y 3.
  const int y = (rect.top() + rect.top() + rect.height() - fm.height()) / 2;
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(QRect(x, y, rect.left() + rect.width() - x, fm.height()),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetItemText(index));
}

// After the shared settings, the colour settings go only to another colour box. The selected
// colour goes last and is dropped when Dest's table has no entry with its RGB.
void ColorComboBoxBase::AssignToComboBox(LangComboBoxBase* Dest) const {
  LangComboBoxBase::AssignToComboBox(Dest);
  auto* d = qobject_cast<ColorComboBoxBase*>(Dest);
  if (!d || d == this) return;
  d->SetPictureWidth(FPictureWidth);
  d->SetShowText(FShowText);
  d->SetDropDownSelFontColor(DropDownSelFontColor());
  d->SetSelFontColor(SelFontColor());
  d->SetSelectedColor(FSelectedColor);
}

// The menu always lists the standard colours, whatever this box's table is; each action selects
// its colour through SetSelectedColor, which ignores colours not in the table.
void ColorComboBoxBase::RebuildMenu() {
  FMenu->clear();
  for (const NamedColorEntry& c : StandardColors()) {
    // A 16 by 12 swatch; drawRect(0, 0, 15, 11) puts the black outline on its outermost pixels.
    QPixmap swatch(16, 12);
    swatch.fill(XJColorToQColor(c.Color));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    p.end();
    const ColorCode color = c.Color;
    FMenu->addAction(QIcon(swatch), c.Name(Language()), this, [this, color] { SetSelectedColor(color); });
  }
}

// The menu opens just below the control's left edge.
void ColorComboBoxBase::PopupColorMenu() {
  FMenu->popup(mapToGlobal(QPoint(0, height())));
}

// With AllowColorPopupMenu set, Ctrl+left click opens the colour menu; otherwise the click goes to
// the base class, where OnMouseDownWithCtrl may take it.
void ColorComboBoxBase::mousePressEvent(QMouseEvent* e) {
  if (AllowColorPopupMenu && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
    e->accept();
    PopupColorMenu();
    return;
  }
  LangComboBoxBase::mousePressEvent(e);
}

void ColorComboBoxBase::keyPressEvent(QKeyEvent* e) {
  // The menu of Ctrl+click from the keyboard.
  if (AllowColorPopupMenu && (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier))) {
    e->accept();
    PopupColorMenu();
    return;
  }
  LangComboBoxBase::keyPressEvent(e);
}

// The menu is rebuilt for its names in every case. With text shown, names refresh and the control
// repaints; with text hidden, only the model's texts are refreshed, which keeps accessible names
// current without a repaint.
void ColorComboBoxBase::LanguageChanged() {
  RebuildMenu();
  if (FShowText) LangComboBoxBase::LanguageChanged();
  else ItemModel()->TextsChanged();
}

ColorComboBox::ColorComboBox(QWidget* parent) : ColorComboBoxBase(StandardColors(), parent) {}

// Pattern rows are 20 pixels high, and the box starts at 194 by 26.
PatternComboBox::PatternComboBox(QWidget* parent) : ColorComboBoxBase(PatternColors(), parent) {
  SetItemHeight(20);
  resize(194, 26);
}

// ---------------------------------------------------------------- font names

bool FontPasses(const FontFamilyInfo& f, FontListOptions o) {
  // Every option that is set must pass its test, so options add up: foTrueTypeOnly with
  // foFixedPitchOnly keeps only families that are both. With no option set every family passes,
  // and foNoOEMFonts with foOEMFontsOnly passes none.
  auto on = [o](FontListOption x) { return (o & FontListBit(x)) != 0; };
  if (on(foAnsiOnly) && !f.Ansi) return false;
  if (on(foSymbolOnly) && !f.Symbol) return false;
  if (on(foRussianOnly) && !f.Russian) return false;
  if (on(foTrueTypeOnly) && !f.TrueType) return false;
  if (on(foFixedPitchOnly) && !f.FixedPitch) return false;
  if (on(foNoOEMFonts) && f.OEM) return false;
  if (on(foOEMFontsOnly) && !f.OEM) return false;
  if (on(foScalableOnly) && f.Raster) return false;
  return true;
}

namespace {

// The glyph kind kept for each font row under GlyphRole.
enum FontGlyph { fgNone, fgDevice, fgTrueType };
constexpr int GlyphRole = Qt::UserRole + 1;

// The TrueType mark, drawn once for the program.
const QPixmap& TrueTypeGlyph() {
  // Built on first use: a grey T with a black T offset 3 right and 2 down, with white pixels
  // masked out so only the letters are drawn.
  static const QPixmap glyph = [] {
    QPixmap pm(12, 12);
    pm.fill(Qt::white);
    QPainter p(&pm);
    QFont f(QStringLiteral("Arial"));
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(128, 128, 128));
    p.drawText(QRect(0, 0, 9, 10), Qt::AlignCenter, QStringLiteral("T"));
    p.setPen(Qt::black);
    p.drawText(QRect(3, 2, 9, 10), Qt::AlignCenter, QStringLiteral("T"));
    p.end();
    QPixmap masked = pm;
    masked.setMask(pm.createMaskFromColor(Qt::white));
    return masked;
  }();
  return glyph;
}

// One entry per family the font database lists, with flags taken from the database: TrueType means
// smoothly scalable, and Raster means bitmap-scaled or not scalable.
std::vector<FontFamilyInfo> SystemFamilies() {
  std::vector<FontFamilyInfo> out;
  for (const QString& name : QFontDatabase::families()) {
    FontFamilyInfo f;
    f.Name = name;
    const auto ws = QFontDatabase::writingSystems(name);
    f.Ansi = ws.contains(QFontDatabase::Latin);
    f.Symbol = ws.contains(QFontDatabase::Symbol);
    f.Russian = ws.contains(QFontDatabase::Cyrillic);
    f.TrueType = QFontDatabase::isSmoothlyScalable(name);
    f.FixedPitch = QFontDatabase::isFixedPitch(name);
    f.Raster = QFontDatabase::isBitmapScalable(name) || !QFontDatabase::isScalable(name);
    out.push_back(f);
  }
  return out;
}

}  // namespace

// Rows are 15 pixels high. The handler emits FontNameChanged only for a non-empty name other than
// the current one.
FontNameComboBox::FontNameComboBox(QWidget* parent) : LangComboBoxBase(parent) {
  SetItemHeight(15);
  RebuildList();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString name = ItemString(i);
    if (name.isEmpty() || name == FFontName) return;
    FFontName = name;
    emit FontNameChanged(FFontName);
  });
}

void FontNameComboBox::RebuildList() {
  // Printer fonts would need a printer driver; the screen's families serve
  // fdScreen and fdBoth.
  RebuildList(FDevice == fdPrinter ? std::vector<FontFamilyInfo>() : SystemFamilies());
}

// Filters families by the options, keeps one row per name, sorts by CompareText and refills with
// signals blocked. A name listed more than once is marked TrueType if any of its entries is.
void FontNameComboBox::RebuildList(const std::vector<FontFamilyInfo>& families) {
  std::map<QString, int> glyphs;  // by name, the best glyph met
  std::vector<QString> order;
  for (const FontFamilyInfo& f : families) {
    if (!FontPasses(f, FOptions)) continue;
    const int g = f.TrueType ? fgTrueType : fgNone;
    auto it = glyphs.find(f.Name);
    if (it == glyphs.end()) {
      glyphs[f.Name] = g;
      order.push_back(f.Name);
    } else if (g == fgTrueType) {
      it->second = fgTrueType;
    }
  }
  std::sort(order.begin(), order.end(), [](const QString& a, const QString& b) { return CompareText(a, b) < 0; });
  const QSignalBlocker block(this);
  clear();
  for (const QString& name : order) {
    addItem(name);
    setItemData(count() - 1, glyphs[name], GlyphRole);
  }
  // The current name is reselected; when it is no longer listed, no row is current and FFontName
  // is kept.
  int at = -1;
  for (int i = 0; i < count(); ++i)
    if (ItemString(i) == FFontName) at = i;
  setCurrentIndex(at);
}

// Any change of device rebuilds the list.
void FontNameComboBox::SetDevice(FontDialogDevice d) {
  if (d == FDevice) return;
  FDevice = d;
  RebuildList();
}

// Any change of options rebuilds the list.
void FontNameComboBox::SetOptions(FontListOptions o) {
  if (o == FOptions) return;
  FOptions = o;
  RebuildList();
}

// Names not in the list are ignored. setCurrentIndex usually reaches the handler first, which sets
// FFontName and emits; the check here then skips a second emit, and still emits when the row was
// already current but the name differs.
void FontNameComboBox::SetFontName(const QString& name) {
  for (int i = 0; i < count(); ++i)
    if (ItemString(i) == name) {
      setCurrentIndex(i);
      if (FFontName != name) {
        FFontName = name;
        emit FontNameChanged(name);
      }
      return;
    }
}

void FontNameComboBox::SetUseFontNameForDisplayFontName(bool v) {
  if (v == FUseFontNameForDisplayFontName) return;
  FUseFontNameForDisplayFontName = v;
  update();
  RepaintList();
}

// The TrueType mark sits 1 pixel in from the corner. Text starts 16 pixels in and stops 2 pixels
// short of the right edge, so in a 100-pixel row it is 82 wide. With UseFontNameForDisplayFontName
// each name is drawn in its own family.
void FontNameComboBox::DrawItem(QPainter& canvas, int index, QRect rect, OwnerDrawState state) {
  if (index < 0) return;
  const QString name = ItemString(index);
  // Selected rows, in the edit part or the list, use SelFontColor.
  canvas.setPen((state & odSelected) ? SelFontColor() : FontColor(this, state));
  if (itemData(index, GlyphRole).toInt() == fgTrueType) canvas.drawPixmap(rect.left() + 1, rect.top() + 1, TrueTypeGlyph());
  QFont f = font();
  if (FUseFontNameForDisplayFontName) f.setFamily(name);
  canvas.setFont(f);
  const QRect text(rect.left() + 16, rect.top(), rect.left() + rect.width() - 2 - (rect.left() + 16), rect.height());
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
}

// Font settings go only to another font-name box. The name goes after device and options, because
// SetFontName finds it only in the rebuilt list.
void FontNameComboBox::AssignToComboBox(LangComboBoxBase* Dest) const {
  LangComboBoxBase::AssignToComboBox(Dest);
  auto* d = qobject_cast<FontNameComboBox*>(Dest);
  if (!d || d == this) return;
  d->SetDevice(FDevice);
  d->SetOptions(FOptions);
  d->SetFontName(FFontName);
  d->SetUseFontNameForDisplayFontName(FUseFontNameForDisplayFontName);
}

// A change of application fonts rebuilds the list before normal handling.
bool FontNameComboBox::event(QEvent* e) {
  if (e->type() == QEvent::ApplicationFontChange) RebuildList();
  return LangComboBoxBase::event(e);
}

}  // namespace kdv

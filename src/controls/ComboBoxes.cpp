#include "controls/ComboBoxes.h"

#include "controls/Accessibility.h"

#include "settings/StringList.h"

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

namespace {

// List items of the open list go through the combo box's own painter.
class TXJComboDelegate : public QStyledItemDelegate {
 public:
  explicit TXJComboDelegate(TXJCustomComboBox* combo) : QStyledItemDelegate(combo), FCombo(combo) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const TOwnerDrawState st = OwnerDrawStateOf(option);
    painter->save();
    FCombo->PaintItem(*painter, index.row(), option.rect, st);
    painter->restore();
  }
  QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
    return QSize(0, FCombo->MeasureItem(index.row()));
  }

 private:
  TXJCustomComboBox* FCombo;
};


QColor FontColor(const QWidget* w, TOwnerDrawState state) {
  return w->palette().color(state & odDisabled ? QPalette::Disabled : QPalette::Active, QPalette::Text);
}

}  // namespace

// ---------------------------------------------------------------- item model

TXJComboItemModel::TXJComboItemModel(TXJCustomComboBox* owner) : QStandardItemModel(owner), FOwner(owner) {}

QVariant TXJComboItemModel::data(const QModelIndex& index, int role) const {
  if (FOwner && index.isValid() && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
    return FOwner->GetItemText(index.row());
  return QStandardItemModel::data(index, role);
}

QString TXJComboItemModel::ItemString(int row) const {
  if (row < 0 || row >= rowCount()) return QString();
  return QStandardItemModel::data(index(row, 0), Qt::DisplayRole).toString();
}

void TXJComboItemModel::TextsChanged() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

// ---------------------------------------------------------------- owner-drawn combo box

TXJCustomComboBox::TXJCustomComboBox(QWidget* parent) : QComboBox(parent) {
  InstallAccessibility();
  setStyle(ComboDropDownStyle());
  FModel = new TXJComboItemModel(this);
  setModel(FModel);
  setItemDelegate(new TXJComboDelegate(this));
  FColor = palette().color(QPalette::Button);
  FDropDownColor = FColor;
  FDropDownSelColor = PaleSelectionColor();
  FDropDownFont = font();
  setMaxVisibleItems(8);
  SetDropDownColor(FDropDownColor);
}

TXJCustomComboBox::~TXJCustomComboBox() {
  // The model outlives this part of the object; its texts must not call back.
  FModel->Detach();
}

QString TXJCustomComboBox::ItemString(int index) const { return FModel->ItemString(index); }

QString TXJCustomComboBox::GetItemText(int index) const { return ItemString(index); }

bool TXJCustomComboBox::DroppedDown() const { return view() && view()->isVisible(); }

void TXJCustomComboBox::SetDroppedDown(bool v) {
  if (v == DroppedDown()) return;
  if (v) showPopup();
  else hidePopup();
}

void TXJCustomComboBox::RepaintList() {
  if (DroppedDown()) view()->viewport()->update();
}

void TXJCustomComboBox::SetColor(const QColor& c) {
  if (c == FColor) return;
  FColor = c;
  update();
}

void TXJCustomComboBox::SetAlignment(TAlignment a) {
  if (a == FAlignment) return;
  FAlignment = a;
  if (!OnDrawItem) update();
}

void TXJCustomComboBox::SetDropDownAlignment(TAlignment a) {
  if (a == FDropDownAlignment) return;
  FDropDownAlignment = a;
  if (!OnDrawItem && !OnDrawListItem) RepaintList();
}

void TXJCustomComboBox::SetDropDownColor(const QColor& c) {
  FDropDownColor = c;
  QPalette pal = view()->palette();
  pal.setColor(QPalette::Base, c);
  view()->setPalette(pal);
  RepaintList();
}

void TXJCustomComboBox::SetDropDownFont(const QFont& f) {
  FDropDownFont = f;
  RepaintList();
}

void TXJCustomComboBox::SetDropDownSelColor(const QColor& c) {
  FDropDownSelColor = c;
  RepaintList();
}

void TXJCustomComboBox::SetDropDownSelFontColor(const QColor& c) {
  FDropDownSelFontColor = c;
  RepaintList();
}

void TXJCustomComboBox::SetSelFontColor(const QColor& c) {
  FSelFontColor = c;
  update();
}

void TXJCustomComboBox::SetSelStyle(TXJDrawStyle s) {
  FSelStyle = s == tsFramed ? tsNormal : s;
  update();
}

void TXJCustomComboBox::SetShowFocusRect(bool v) {
  FShowFocusRect = v;
  update();
}

void TXJCustomComboBox::SetItemHeight(int h) {
  if (h <= 0 || h == FItemHeight) return;
  FItemHeight = h;
  updateGeometry();
  view()->doItemsLayout();
  update();
}

void TXJCustomComboBox::SetStyle(TComboBoxStyle s) {
  if (s != csOwnerDrawVariable) s = csOwnerDrawFixed;
  if (s == FStyle) return;
  FStyle = s;
  view()->doItemsLayout();
}

int TXJCustomComboBox::MeasureItem(int index) const {
  int h = FItemHeight;
  if (FStyle == csOwnerDrawVariable && OnMeasureItem) OnMeasureItem(const_cast<TXJCustomComboBox*>(this), index, h);
  return std::max(1, h);
}

QSize TXJCustomComboBox::sizeHint() const {
  return QComboBox::sizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

QSize TXJCustomComboBox::minimumSizeHint() const {
  return QComboBox::minimumSizeHint().expandedTo(QSize(0, FItemHeight + 6));
}

void TXJCustomComboBox::PaintItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state) {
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

void TXJCustomComboBox::DrawItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state) {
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
  const TAlignment a = edit ? FAlignment : FDropDownAlignment;
  QColor color = FontColor(this, state);
  if (!edit && (state & odSelected)) color = FDropDownSelFontColor;
  if ((state & odSelected) && a == taCenter) {
    if (FSelStyle == tsRaised) rect.setLeft(rect.left() - 2);
    else if (FSelStyle == tsSunken) rect.setLeft(rect.left() + 2);
  }
  const QString text = GetItemText(index);
  canvas.setFont(f);
  const QFontMetrics fm(f);
  const int w = fm.horizontalAdvance(text), h = fm.height();
  const QPoint at = ItemTextOrigin(rect, w, h, a);
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.setPen(color);
  canvas.drawText(QRect(at, QSize(w + 1, h)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

void TXJCustomComboBox::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionComboBox opt;
  initStyleOption(&opt);
  opt.currentText.clear();
  opt.currentIcon = QIcon();
  p.drawComplexControl(QStyle::CC_ComboBox, opt);
  const QRect r = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this);
  if (!DroppedDown()) FComboEditWidth = r.width();
  TOwnerDrawState st = odComboBoxEdit;
  if (hasFocus()) st |= odSelected | odFocused;
  if (!isEnabled()) st |= odDisabled;
  PaintItem(p, currentIndex(), r, st);
}

void TXJCustomComboBox::showPopup() {
  FFocusChanged = false;
  FDroppingDown = true;
  if (OnDropDown) OnDropDown();
  // A handler that moved the focus away (a dialog, another control) keeps the list shut.
  if (FFocusChanged && !hasFocus()) {
    FDroppingDown = false;
    return;
  }
  QWidget* container = view()->parentWidget();
  if (container && !FWatchingList) {
    container->installEventFilter(this);
    FWatchingList = true;
  }
  if (count() > 0) {
    QComboBox::showPopup();
  } else if (container) {
    // The platform keeps an empty list shut; ours opens one item high.
    container->setGeometry(QRect(mapToGlobal(QPoint(0, height())), QSize(width(), FItemHeight + 2)));
    container->show();
    view()->setFocus();
  }
  FDroppingDown = false;
  if (!container || !container->isVisible()) return;
  FListOpen = true;
  QRect g = container->geometry();
  g.setWidth(FDropDownWidth > 0 ? FDropDownWidth : width());
  if (count() == 0) g.setHeight(FItemHeight + 2);
  container->setGeometry(g);
}

void TXJCustomComboBox::hidePopup() {
  QComboBox::hidePopup();
  ListClosed();
}

bool TXJCustomComboBox::eventFilter(QObject* watched, QEvent* e) {
  // The list also closes without hidePopup (a click outside it).
  if (e->type() == QEvent::Hide && view() && watched == view()->parentWidget()) ListClosed();
  return QComboBox::eventFilter(watched, e);
}

void TXJCustomComboBox::ListClosed() {
  if (!FListOpen) return;
  FListOpen = false;
  if (OnCloseUp) OnCloseUp();
}

void TXJCustomComboBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier) && OnMouseDownWithCtrl) {
    e->accept();
    OnMouseDownWithCtrl();
    return;
  }
  QComboBox::mousePressEvent(e);
}

void TXJCustomComboBox::focusInEvent(QFocusEvent* e) {
  FIsFocused = true;
  FFocusChanged = true;
  QComboBox::focusInEvent(e);
}

void TXJCustomComboBox::focusOutEvent(QFocusEvent* e) {
  FIsFocused = false;
  FFocusChanged = true;
  QComboBox::focusOutEvent(e);
}

// ---------------------------------------------------------------- language-aware

void TXJCustomLangComboBox::SetLanguage(TXJLanguage l) {
  if (l == FLanguage) return;
  FLanguage = l;
  LanguageChanged();
}

void TXJCustomLangComboBox::LanguageChanged() {
  ItemModel()->TextsChanged();
  update();
}

void TXJCustomLangComboBox::AssignToComboBox(TXJCustomLangComboBox* Dest) const {
  if (!Dest || Dest == this) return;
  Dest->resize(width(), Dest->height());
  Dest->SetDropDownColor(DropDownColor());
  Dest->SetDropDownSelColor(DropDownSelColor());
  Dest->SetSelStyle(SelStyle());
  Dest->SetShowFocusRect(ShowFocusRect());
  Dest->SetLanguage(Language());
}

// ---------------------------------------------------------------- colour boxes

TXJCustomColorComboBox::TXJCustomColorComboBox(std::span<const TXJNamedColor> table, QWidget* parent)
    : TXJCustomLangComboBox(parent), FTable(table) {
  resize(180, height());
  FMenu = new QMenu(this);
  RebuildMenu();
  FillItems();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i < 0 || i >= static_cast<int>(FTable.size())) return;
    if (FSelectedColor == FTable[i].Color) return;
    FSelectedColor = FTable[i].Color;
    emit SelectedColorChanged(FSelectedColor);
  });
}

void TXJCustomColorComboBox::FillItems() {
  const QSignalBlocker block(this);
  clear();
  QStringList placeholders;
  for (size_t i = 0; i < FTable.size(); ++i) placeholders << QString::number(i);
  addItems(placeholders);
  const int i = FindTableColor(FTable, FSelectedColor);
  if (i >= 0) {
    FSelectedColor = FTable[i].Color;
    setCurrentIndex(i);
  }
}

void TXJCustomColorComboBox::SetSelectedColor(TXJColor c) {
  const int i = FindTableColor(FTable, c);
  if (i < 0) return;
  const bool changed = FTable[i].Color != FSelectedColor;
  FSelectedColor = FTable[i].Color;
  setCurrentIndex(i);
  if (changed) emit SelectedColorChanged(FSelectedColor);
}

void TXJCustomColorComboBox::SetPictureWidth(int w) {
  w = std::max(0, w);
  if (w == FPictureWidth) return;
  FPictureWidth = w;
  update();
  RepaintList();
}

void TXJCustomColorComboBox::SetShowText(bool v) {
  if (v == FShowText) return;
  FShowText = v;
  update();
  RepaintList();
}

QString TXJCustomColorComboBox::GetItemText(int index) const {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return QString();
  return FTable[index].Name(Language());
}

void TXJCustomColorComboBox::DrawItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state) {
  if (index < 0 || index >= static_cast<int>(FTable.size())) return;
  const bool edit = state & odComboBoxEdit;
  const QFont f = edit ? font() : DropDownFont();
  QColor color = FontColor(this, state);
  if (state & odSelected) color = edit ? SelFontColor() : DropDownSelFontColor();
  rect.adjust(3, 0, -3, 0);
  int x = rect.left();
  if (FPictureWidth > 0 || !FShowText) {
    QRect swatch = FShowText ? QRect(rect.left(), rect.top(), FPictureWidth, rect.height()) : rect;
    const int dv = (state & odSelected) && SelStyle() != tsNormal ? 1 : 2;
    swatch.adjust(0, dv, 0, -dv);
    canvas.fillRect(swatch, XJColorToQColor(FTable[index].Color));
    canvas.setPen(QPen(Qt::black, 1));
    canvas.setBrush(Qt::NoBrush);
    canvas.drawRect(swatch.adjusted(0, 0, -1, -1));
    x = swatch.left() + swatch.width() + 3;
  }
  if (!FShowText) return;
  canvas.setFont(f);
  canvas.setPen(color);
  const QFontMetrics fm(f);
  const int y = (rect.top() + rect.top() + rect.height() - fm.height()) / 2;
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(QRect(x, y, rect.left() + rect.width() - x, fm.height()),
                  Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, GetItemText(index));
}

void TXJCustomColorComboBox::AssignToComboBox(TXJCustomLangComboBox* Dest) const {
  TXJCustomLangComboBox::AssignToComboBox(Dest);
  auto* d = qobject_cast<TXJCustomColorComboBox*>(Dest);
  if (!d || d == this) return;
  d->SetPictureWidth(FPictureWidth);
  d->SetShowText(FShowText);
  d->SetDropDownSelFontColor(DropDownSelFontColor());
  d->SetSelFontColor(SelFontColor());
  d->SetSelectedColor(FSelectedColor);
}

void TXJCustomColorComboBox::RebuildMenu() {
  FMenu->clear();
  for (const TXJNamedColor& c : StandardColors()) {
    QPixmap swatch(16, 12);
    swatch.fill(XJColorToQColor(c.Color));
    QPainter p(&swatch);
    p.setPen(Qt::black);
    p.drawRect(0, 0, 15, 11);
    p.end();
    const TXJColor color = c.Color;
    FMenu->addAction(QIcon(swatch), c.Name(Language()), this, [this, color] { SetSelectedColor(color); });
  }
}

void TXJCustomColorComboBox::PopupColorMenu() {
  FMenu->popup(mapToGlobal(QPoint(0, height())));
}

void TXJCustomColorComboBox::mousePressEvent(QMouseEvent* e) {
  if (AllowColorPopupMenu && e->button() == Qt::LeftButton && (e->modifiers() & Qt::ControlModifier)) {
    e->accept();
    PopupColorMenu();
    return;
  }
  TXJCustomLangComboBox::mousePressEvent(e);
}

void TXJCustomColorComboBox::keyPressEvent(QKeyEvent* e) {
  // The menu of Ctrl+click from the keyboard.
  if (AllowColorPopupMenu && (e->key() == Qt::Key_Menu || (e->key() == Qt::Key_F10 && e->modifiers() == Qt::ShiftModifier))) {
    e->accept();
    PopupColorMenu();
    return;
  }
  TXJCustomLangComboBox::keyPressEvent(e);
}

void TXJCustomColorComboBox::LanguageChanged() {
  RebuildMenu();
  if (FShowText) TXJCustomLangComboBox::LanguageChanged();
  else ItemModel()->TextsChanged();
}

TXJColorComboBox::TXJColorComboBox(QWidget* parent) : TXJCustomColorComboBox(StandardColors(), parent) {}

TXJPatternComboBox::TXJPatternComboBox(QWidget* parent) : TXJCustomColorComboBox(PatternColors(), parent) {
  SetItemHeight(20);
  resize(194, 26);
}

// ---------------------------------------------------------------- font names

bool FontPasses(const TXJFontFamilyInfo& f, TXJFontListOptions o) {
  auto on = [o](TXJFontListOption x) { return (o & FontListBit(x)) != 0; };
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

enum TFontGlyph { fgNone, fgDevice, fgTrueType };
constexpr int GlyphRole = Qt::UserRole + 1;

// The TrueType mark, drawn once for the program.
const QPixmap& TrueTypeGlyph() {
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

std::vector<TXJFontFamilyInfo> SystemFamilies() {
  std::vector<TXJFontFamilyInfo> out;
  for (const QString& name : QFontDatabase::families()) {
    TXJFontFamilyInfo f;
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

TXJFontNameComboBox::TXJFontNameComboBox(QWidget* parent) : TXJCustomLangComboBox(parent) {
  SetItemHeight(15);
  RebuildList();
  connect(this, &QComboBox::currentIndexChanged, this, [this](int i) {
    const QString name = ItemString(i);
    if (name.isEmpty() || name == FFontName) return;
    FFontName = name;
    emit FontNameChanged(FFontName);
  });
}

void TXJFontNameComboBox::RebuildList() {
  // Printer fonts would need a printer driver; the screen's families serve
  // fdScreen and fdBoth.
  RebuildList(FDevice == fdPrinter ? std::vector<TXJFontFamilyInfo>() : SystemFamilies());
}

void TXJFontNameComboBox::RebuildList(const std::vector<TXJFontFamilyInfo>& families) {
  std::map<QString, int> glyphs;  // by name, the best glyph met
  std::vector<QString> order;
  for (const TXJFontFamilyInfo& f : families) {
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
  int at = -1;
  for (int i = 0; i < count(); ++i)
    if (ItemString(i) == FFontName) at = i;
  setCurrentIndex(at);
}

void TXJFontNameComboBox::SetDevice(TFontDialogDevice d) {
  if (d == FDevice) return;
  FDevice = d;
  RebuildList();
}

void TXJFontNameComboBox::SetOptions(TXJFontListOptions o) {
  if (o == FOptions) return;
  FOptions = o;
  RebuildList();
}

void TXJFontNameComboBox::SetFontName(const QString& name) {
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

void TXJFontNameComboBox::SetUseFontNameForDisplayFontName(bool v) {
  if (v == FUseFontNameForDisplayFontName) return;
  FUseFontNameForDisplayFontName = v;
  update();
  RepaintList();
}

void TXJFontNameComboBox::DrawItem(QPainter& canvas, int index, QRect rect, TOwnerDrawState state) {
  if (index < 0) return;
  const QString name = ItemString(index);
  canvas.setPen((state & odSelected) ? SelFontColor() : FontColor(this, state));
  if (itemData(index, GlyphRole).toInt() == fgTrueType) canvas.drawPixmap(rect.left() + 1, rect.top() + 1, TrueTypeGlyph());
  QFont f = font();
  if (FUseFontNameForDisplayFontName) f.setFamily(name);
  canvas.setFont(f);
  const QRect text(rect.left() + 16, rect.top(), rect.left() + rect.width() - 2 - (rect.left() + 16), rect.height());
  canvas.setClipRect(rect, Qt::IntersectClip);
  canvas.drawText(text, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, name);
}

void TXJFontNameComboBox::AssignToComboBox(TXJCustomLangComboBox* Dest) const {
  TXJCustomLangComboBox::AssignToComboBox(Dest);
  auto* d = qobject_cast<TXJFontNameComboBox*>(Dest);
  if (!d || d == this) return;
  d->SetDevice(FDevice);
  d->SetOptions(FOptions);
  d->SetFontName(FFontName);
  d->SetUseFontNameForDisplayFontName(FUseFontNameForDisplayFontName);
}

bool TXJFontNameComboBox::event(QEvent* e) {
  if (e->type() == QEvent::ApplicationFontChange) RebuildList();
  return TXJCustomLangComboBox::event(e);
}

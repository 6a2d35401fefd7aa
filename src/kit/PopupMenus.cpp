/*
 * Builds colour popup menus from two static colour tables, a grid of checkable swatch buttons, and
 * a menu object that owns the QMenu and a hint window showing the highlighted colour's name.
 * ColorPopupMenuBase keeps the table, the row and column counts and the fill order. CellOf and
 * IndexAt map between a table index and a grid place, and both the grid layout and the arrow-key
 * moves use them. Menu() builds the QMenu lazily, and Invalidate drops it whenever a layout,
 * language or selection setting changes, so the next Popup rebuilds it. A click or Enter reaches
 * Choose, which hides the menu and hint and passes the colour to OnChoiceColor.
 */
#include "kit/PopupMenus.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QWidgetAction>

// ---------------------------------------------------------------- tables

namespace kdv {

namespace {

// Fills the English, Russian and Ukrainian names, using the English one for any translation passed
// as null.
ColorEntry Entry(ColorCode c, const char* en, const char* ru = nullptr, const char* uk = nullptr) {
  ColorEntry e{c, {}};
  e.Names[l_English] = QString::fromUtf8(en);
  e.Names[l_Russian] = QString::fromUtf8(ru ? ru : en);
  e.Names[l_Ukrainian] = QString::fromUtf8(uk ? uk : en);
  return e;
}

// "FloralWhite" to "Floral White".
QString Spaced(const char* camel) {
  QString out;
  for (const char* p = camel; *p; ++p) {
    // A space goes before every capital except the first character, so "LightGoldenrodYellow"
    // becomes "Light Goldenrod Yellow".
    if (p != camel && *p >= 'A' && *p <= 'Z') out += ' ';
    out += QLatin1Char(*p);
  }
  return out;
}

}  // namespace

// Built once on the first call and kept for the program's life; the menus keep a reference to it,
// not a copy.
const std::vector<ColorEntry>& XJStandardColorTable() {
  static const std::vector<ColorEntry> t = {
      Entry(XJRGB(0, 0, 0), "Black", "Чёрный", "Чорний"),
      Entry(XJRGB(128, 0, 0), "Maroon", "Тёмно-красный", "Темно-червоний"),
      Entry(XJRGB(0, 128, 0), "Green", "Зелёный", "Зелений"),
      Entry(XJRGB(128, 128, 0), "Olive", "Оливковый", "Оливковий"),
      Entry(XJRGB(0, 0, 128), "Navy", "Тёмно-синий", "Темно-синій"),
      Entry(XJRGB(128, 0, 128), "Purple", "Фиолетовый", "Фіолетовий"),
      Entry(XJRGB(0, 128, 128), "Teal", "Сине-зелёный", "Синьо-зелений"),
      Entry(XJRGB(128, 128, 128), "Gray", "Серый", "Сірий"),
      Entry(XJRGB(192, 192, 192), "Silver", "Серебристый", "Сріблястий"),
      Entry(XJRGB(255, 0, 0), "Red", "Красный", "Червоний"),
      Entry(XJRGB(0, 255, 0), "Lime", "Ярко-зелёный", "Яскраво-зелений"),
      Entry(XJRGB(255, 255, 0), "Yellow", "Жёлтый", "Жовтий"),
      Entry(XJRGB(0, 0, 255), "Blue", "Синий", "Синій"),
      Entry(XJRGB(255, 0, 255), "Fuchsia", "Розовый", "Рожевий"),
      Entry(XJRGB(0, 255, 255), "Aqua", "Голубой", "Блакитний"),
      Entry(XJRGB(255, 255, 255), "White", "Белый", "Білий"),
  };
  return t;
}

// The pattern table: 48 palette colours, four extra RGB colours, six system colour references and
// 140 web colours, 198 entries in all.
const std::vector<ColorEntry>& XJPatternColorTable() {
  // The immediately invoked lambda runs only once, on the first call; C++11 and later make that
  // static initialisation thread-safe.
  static const std::vector<ColorEntry> t = [] {
    std::vector<ColorEntry> v;
    struct Rgb {
      const char* name;
      int r, g, b;
    };
    // Their order here is the table order, which CellOf turns into grid places.
    static const Rgb palette[48] = {
        {"Black", 0, 0, 0},           {"Brown", 153, 51, 0},          {"Olive Green", 51, 51, 0},
        {"Dark Green", 0, 51, 0},     {"Dark Teal", 0, 51, 102},      {"Dark Blue", 0, 0, 128},
        {"Indigo", 51, 51, 153},      {"Gray-80%", 51, 51, 51},       {"Dark Red", 128, 0, 0},
        {"Orange", 255, 102, 0},      {"Dark Yellow", 128, 128, 0},   {"Green", 0, 128, 0},
        {"Teal", 0, 128, 128},        {"Blue", 0, 0, 255},            {"Blue-Gray", 102, 102, 153},
        {"Gray-50%", 128, 128, 128},  {"Red", 255, 0, 0},             {"Light Orange", 255, 153, 0},
        {"Lime", 153, 204, 0},        {"Sea Green", 51, 153, 102},    {"Aqua", 51, 204, 204},
        {"Light Blue", 51, 102, 255}, {"Violet", 128, 0, 128},        {"Gray-40%", 150, 150, 150},
        {"Pink", 255, 0, 255},        {"Gold", 255, 204, 0},          {"Yellow", 255, 255, 0},
        {"Bright Green", 0, 255, 0},  {"Turquoise", 0, 255, 255},     {"Sky Blue", 0, 204, 255},
        {"Plum", 153, 51, 102},       {"Gray-25%", 192, 192, 192},    {"Rose", 255, 153, 204},
        {"Tan", 255, 204, 153},       {"Light Yellow", 255, 255, 153}, {"Light Green", 204, 255, 204},
        {"Light Turquoise", 204, 255, 255}, {"Pale Blue", 153, 204, 255}, {"Lavender", 204, 153, 255},
        {"White", 255, 255, 255},     {"Cornflower", 153, 153, 255},  {"Dark Purple", 102, 0, 102},
        {"Coral", 255, 128, 128},     {"Ocean Blue", 0, 102, 204},    {"Ice Blue", 204, 204, 255},
        {"Dark Brown", 102, 51, 0},   {"Gray-10%", 230, 230, 230},    {"Gray-5%", 242, 242, 242},
    };
    // Entries made with only an English name show that name in every language.
    for (const Rgb& c : palette) v.push_back(Entry(XJRGB(c.r, c.g, c.b), c.name));
    v.push_back(Entry(XJRGB(255, 251, 240), "Cream"));
    v.push_back(Entry(XJRGB(192, 220, 192), "MoneyGreen"));
    v.push_back(Entry(XJRGB(166, 202, 240), "SkyBlue"));
    v.push_back(Entry(XJRGB(160, 160, 164), "MedGray"));
    // System colours stay references, so they follow the desktop.
    v.push_back(Entry(XJSystemColor(21), "3D dark shadow"));
    v.push_back(Entry(XJSystemColor(1), "Background"));
    v.push_back(Entry(XJSystemColor(13), "Highlight"));
    v.push_back(Entry(XJSystemColor(15), "Button face"));
    v.push_back(Entry(XJSystemColor(24), "Hint color"));
    v.push_back(Entry(XJSystemColor(16), "Button shadow"));
    // Names are in camel case; their colours come from Qt's named-colour parser, not from this
    // list.
    static const char* const web[140] = {
        "Snow", "FloralWhite", "GhostWhite", "WhiteSmoke", "Ivory", "MintCream", "Azure", "AliceBlue", "Honeydew",
        "Seashell", "Linen", "OldLace", "LavenderBlush", "Cornsilk", "LemonChiffon", "LightYellow", "Beige",
        "AntiqueWhite", "PapayaWhip", "BlanchedAlmond", "Bisque", "Moccasin", "NavajoWhite", "PeachPuff", "MistyRose",
        "Lavender", "LightGoldenrodYellow", "Wheat", "Gainsboro", "LightGray", "Silver", "DarkGray", "Gray", "DimGray",
        "LightSlateGray", "SlateGray", "DarkSlateGray", "LightCyan", "PaleTurquoise", "PowderBlue", "LightBlue",
        "LightSteelBlue", "LightSkyBlue", "SkyBlue", "DeepSkyBlue", "DodgerBlue", "CornflowerBlue", "SteelBlue",
        "RoyalBlue", "Blue", "MediumBlue", "DarkBlue", "Navy", "MidnightBlue", "CadetBlue", "MediumSlateBlue",
        "SlateBlue", "DarkSlateBlue", "Indigo", "BlueViolet", "DarkViolet", "DarkOrchid", "MediumOrchid",
        "MediumPurple", "Purple", "DarkMagenta", "Fuchsia", "Magenta", "Violet", "Orchid", "Plum", "Thistle", "Pink",
        "LightPink", "HotPink", "DeepPink", "MediumVioletRed", "PaleVioletRed", "Crimson", "Red", "FireBrick",
        "DarkRed", "Maroon", "Brown", "IndianRed", "LightCoral", "Salmon", "DarkSalmon", "LightSalmon", "Coral",
        "Tomato", "OrangeRed", "DarkOrange", "Orange", "Gold", "Yellow", "Khaki", "PaleGoldenrod", "DarkKhaki",
        "Goldenrod", "DarkGoldenrod", "Peru", "Chocolate", "SaddleBrown", "Sienna", "RosyBrown", "SandyBrown", "Tan",
        "BurlyWood", "GreenYellow", "Chartreuse", "LawnGreen", "Lime", "LimeGreen", "PaleGreen", "LightGreen",
        "MediumSpringGreen", "SpringGreen", "MediumSeaGreen", "SeaGreen", "ForestGreen", "Green", "DarkGreen",
        "YellowGreen", "OliveDrab", "Olive", "DarkOliveGreen", "DarkSeaGreen", "MediumAquamarine", "Aquamarine",
        "Turquoise", "MediumTurquoise", "DarkTurquoise", "LightSeaGreen", "Teal", "DarkCyan", "Aqua", "Cyan", "White",
        "Black"};
    for (const char* n : web) {
      // Qt parses the lower-cased name as a named colour; the entry keeps only its red, green and
      // blue components.
      const QColor c = QColor::fromString(QString::fromLatin1(n).toLower());
      // The display name gets a "(Web) " prefix and spaces, e.g. "DarkSlateGray" shows as "(Web)
      // Dark Slate Gray", which tells it apart from palette entries of the same name such as
      // Lavender or Teal.
      v.push_back(Entry(XJRGB(c.red(), c.green(), c.blue()), ("(Web) " + Spaced(n)).toUtf8().constData()));
    }
    return v;
  }();
  return t;
}

// ---------------------------------------------------------------- cell

ColorCell::ColorCell(ColorPopupMenuBase* menu, int index, QWidget* parent)
    : QAbstractButton(parent), FMenu(menu), FIndex(index) {
  setCheckable(true);
  // The checked state is fixed when the cell is built; a new selection rebuilds the cells through
  // Invalidate instead of updating them.
  setChecked(menu->IsSelected(index));
  setFocusPolicy(Qt::StrongFocus);
  // A fixed 22×18 size keeps the grid layout from stretching the cells.
  setFixedSize(sizeHint());
  // Screen readers get the colour name in the menu's current language.
  setAccessibleName(menu->ColorName(index));
  setMouseTracking(true);
  // A click, or Space through the button's own key handling, reaches Choose with this cell's
  // index.
  connect(this, &QAbstractButton::clicked, this, [this] { FMenu->Choose(FIndex); });
}

// Paints the background and frame by state, then the swatch on top: the selected cell sunken, a
// highlighted unselected cell raised, any other cell flat on the menu colour.
void ColorCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const QColor menuColor = palette().color(QPalette::Window);
  const bool hi = Highlighted();
  // Draws a one-pixel frame with tl on the top and left edges and br on the bottom and right; a
  // dark tl looks sunken and a light one raised.
  auto frame = [&](const QColor& tl, const QColor& br) {
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  };
  if (FMenu->IsSelected(FIndex)) {
    // The colour in use: sunken, on light grey (on the menu colour while highlighted).
    p.fillRect(r, hi ? menuColor : QColor(230, 230, 230));
    frame(palette().color(QPalette::Disabled, QPalette::Text), palette().color(QPalette::Base));
  } else {
    p.fillRect(r, menuColor);
    if (hi) frame(palette().color(QPalette::Light), palette().color(QPalette::Dark));
  }
  // On a 22×18 cell this gives a 17×13 rect. A stroked rect is one pen width larger, so the
  // outline spans x 2..19 and y 2..15, leaving a 2-pixel margin on every side.
  const QRect swatch = r.adjusted(2, 2, -3, -3);
  p.setPen(palette().color(QPalette::Dark));
  p.setBrush(XJColorToQColor(FMenu->ColorAt(FIndex)));
  p.drawRect(swatch);
}

// Repaints because Highlighted() depends on underMouse().
void ColorCell::enterEvent(QEnterEvent* e) {
  FMenu->ShowNameHint(this);
  update();
  QAbstractButton::enterEvent(e);
}

// HideNameHint acts only when this cell owns the hint, so a late leave from an old cell does not
// hide a newer cell's hint.
void ColorCell::leaveEvent(QEvent* e) {
  FMenu->HideNameHint(this);
  update();
  QAbstractButton::leaveEvent(e);
}

// No explicit update is needed here: the base focus handlers repaint the widget.
void ColorCell::focusInEvent(QFocusEvent* e) {
  FMenu->ShowNameHint(this);
  QAbstractButton::focusInEvent(e);
}

void ColorCell::keyPressEvent(QKeyEvent* e) {
  // Moving and choosing belong to the grid, which knows the layout.
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // An ignored key event goes on to the parent widget, the ColorGrid.
      e->ignore();
      return;
    default:
      QAbstractButton::keyPressEvent(e);
  }
}

void ColorCell::focusOutEvent(QFocusEvent* e) {
  FMenu->HideNameHint(this);
  QAbstractButton::focusOutEvent(e);
}

// ---------------------------------------------------------------- grid

namespace {

// The swatches, with arrow keys moving between them and Enter choosing.
class ColorGrid : public QWidget {
 public:
  ColorGrid(ColorPopupMenuBase* menu, QWidget* parent) : QWidget(parent), FMenu(menu) {
    auto* lay = new QGridLayout(this);
    lay->setSpacing(0);
    lay->setContentsMargins(2, 2, 2, 2);
    // Cells are created in table order, so FCells[i] is colour i. CellOf decides where each lands:
    // left to right with 4 columns, colour 5 sits at column 1, row 1.
    for (int i = 0; i < menu->ColorCount(); ++i) {
      auto* cell = new ColorCell(menu, i, this);
      const QPoint at = menu->CellOf(i);
      lay->addWidget(cell, at.y(), at.x());
      FCells.push_back(cell);
    }
    setAccessibleName(QStringLiteral("Colors"));
  }
  // Gives nullptr out of range, so a -1 from IndexAt means the focus does not move.
  ColorCell* Cell(int i) const { return i >= 0 && i < int(FCells.size()) ? FCells[i] : nullptr; }

 protected:
  // Finds the focused cell (0 when none has focus), steps one place in the grid and focuses the
  // cell there.
  void keyPressEvent(QKeyEvent* e) override {
    int cur = 0;
    for (ColorCell* c : FCells)
      if (c->hasFocus()) cur = c->Index();
    const QPoint at = FMenu->CellOf(cur);
    int target = -1;
    switch (e->key()) {
      case Qt::Key_Left:
        target = FMenu->IndexAt(at.x() - 1, at.y());
        break;
      case Qt::Key_Right:
        target = FMenu->IndexAt(at.x() + 1, at.y());
        break;
      case Qt::Key_Up:
        target = FMenu->IndexAt(at.x(), at.y() - 1);
        break;
      case Qt::Key_Down:
        // With 198 colours in 25 columns, row 7 holds only indexes 175..197. Down from 170 (column
        // 20) reaches 195, but Down from 173 (column 23) computes 198, gets -1 and stays put.
        target = FMenu->IndexAt(at.x(), at.y() + 1);
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        FMenu->Choose(cur);
        return;
      default:
        QWidget::keyPressEvent(e);
        return;
    }
    // Moving focus fires focusOut on the old cell and focusIn on the new one, which moves the name
    // hint.
    if (ColorCell* c = Cell(target)) c->setFocus(Qt::TabFocusReason);
  }

 private:
  ColorPopupMenuBase* FMenu;
  std::vector<ColorCell*> FCells;
};

}  // namespace

// ---------------------------------------------------------------- menu

ColorPopupMenuBase::ColorPopupMenuBase(const std::vector<ColorEntry>& table, int rowCount,
                                                 bool divisorsOnly, QObject* parent)
    : QObject(parent), FTable(table), FDivisorsOnly(divisorsOnly) {
  // A menu made with its row count only: the column count follows from it.
  FRows = std::clamp(rowCount, 1, ColorCount());
  // Columns are the ceiling of count over rows: the 16 standard colours in 4 rows give 4 columns,
  // and the 198 pattern colours in 8 rows give (198+7)/8 = 25.
  FCols = (ColorCount() + FRows - 1) / FRows;
}

ColorPopupMenuBase::~ColorPopupMenuBase() {
  // The cells call back into this object while they go.
  FMenu.reset();
  FHintWindow.reset();
}

// A language id past the table uses slot 0; at() throws std::out_of_range for a bad index.
QString ColorPopupMenuBase::ColorName(int i) const {
  return FTable.at(i).Names[FLanguage < XJLanguageCount ? FLanguage : 0];
}

// Left to right keeps the column count and recomputes the rows; top to bottom keeps the rows and
// recomputes the columns. E.g. 16 colours, left to right with 5 columns and 4 rows, switched to
// top to bottom becomes (16+3)/4 = 4 columns.
void ColorPopupMenuBase::SetEnumOrder(EnumOrderKind v) {
  if (v == FOrder) return;
  FOrder = v;
  const int n = ColorCount();
  if (v == eoLeftToRight) FRows = (n + FCols - 1) / FCols;
  else FCols = (n + FRows - 1) / FRows;
  Invalidate();
}

bool ColorPopupMenuBase::SetColCount(int v) {
  const int n = ColorCount();
  v = std::clamp(v, 1, n);
  // A request is first clamped to 1..count. Under divisorsOnly a count that would leave a partial
  // row is refused: 16 colours accept 1, 2, 4, 8 or 16 columns and refuse 5.
  if (FDivisorsOnly && n % v != 0) return false;
  // An unchanged count reports success without rebuilding the menu.
  if (v == FCols) return true;
  FCols = v;
  FRows = (n + v - 1) / v;
  Invalidate();
  return true;
}

bool ColorPopupMenuBase::SetRowCount(int v) {
  const int n = ColorCount();
  // A request of 0 or less becomes 1, and one above the count becomes the count, before the
  // divisor check.
  v = std::clamp(v, 1, n);
  if (FDivisorsOnly && n % v != 0) return false;
  if (v == FRows) return true;
  FRows = v;
  FCols = (n + v - 1) / v;
  Invalidate();
  return true;
}

// Names, including the cells' accessible names, are set when the menu is built, so a new language
// needs a rebuild.
void ColorPopupMenuBase::SetLanguage(LanguageId l) {
  if (l == FLanguage) return;
  FLanguage = l;
  Invalidate();
}

// Checked cells and the starting focus depend on the selection, hence the rebuild.
void ColorPopupMenuBase::SetSelectedColor(ColorCode c) {
  if (c == FSelected) return;
  FSelected = c;
  Invalidate();
}

// Both sides are resolved to QColor and compared by opaque RGB, so a system colour reference and
// an RGB code of the same colour both match, and several cells can be checked at once; Black is
// both palette entry 0 and the last web entry.
bool ColorPopupMenuBase::IsSelected(int i) const {
  return XJColorToQColor(ColorAt(i)).rgb() == XJColorToQColor(FSelected).rgb();
}

// Left to right with 25 columns, colour 30 is at (5, 1); top to bottom with 8 rows it is at (3,
// 6).
QPoint ColorPopupMenuBase::CellOf(int i) const {
  return FOrder == eoLeftToRight ? QPoint(i % FCols, i / FCols) : QPoint(i / FRows, i % FRows);
}

// The inverse of CellOf; gives -1 off the grid or in the empty tail of the last row or column.
int ColorPopupMenuBase::IndexAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= FCols || row >= FRows) return -1;
  const int i = FOrder == eoLeftToRight ? row * FCols + col : col * FRows + row;
  return i < ColorCount() ? i : -1;
}

// Destroying the menu also destroys its action, the grid and the cells; FHintCell, a QPointer,
// clears itself when its cell goes.
void ColorPopupMenuBase::Invalidate() {
  if (FMenu && FMenu->isVisible()) FMenu->hide();
  if (FHintWindow) FHintWindow->hide();
  FMenu.reset();
}

// The single QWidgetAction is a child of the menu and owns the grid, so both go when FMenu is
// reset.
QMenu* ColorPopupMenuBase::Menu() {
  if (FMenu) return FMenu.get();
  FMenu = std::make_unique<QMenu>();
  FMenu->setAccessibleName(QStringLiteral("Colors"));
  auto* action = new QWidgetAction(FMenu.get());
  // Created without a parent; setDefaultWidget hands ownership to the action.
  auto* grid = new ColorGrid(this, nullptr);
  action->setDefaultWidget(grid);
  FMenu->addAction(action);
  // Covers closing by Escape or by a click outside, which never pass through Choose.
  connect(FMenu.get(), &QMenu::aboutToHide, this, [this] {
    if (FHintWindow) FHintWindow->hide();
  });
  return FMenu.get();
}

void ColorPopupMenuBase::Popup(int x, int y) {
  QMenu* m = Menu();
  // popup() does not block, so the focus below is set while the menu is open.
  m->popup(QPoint(x, y));
  // The keyboard starts on the colour in use.
  auto* grid = static_cast<ColorGrid*>(static_cast<QWidgetAction*>(m->actions().first())->defaultWidget());
  // The first selected index, or 0 when the colour in use is not in the table.
  int start = 0;
  for (int i = 0; i < ColorCount(); ++i)
    if (IsSelected(i)) {
      start = i;
      break;
    }
  if (ColorCell* c = grid->Cell(start)) c->setFocus(Qt::PopupFocusReason);
}

// Out-of-range indexes are dropped; the menu and hint are hidden before OnChoiceColor runs, so the
// handler sees them closed.
void ColorPopupMenuBase::Choose(int i) {
  if (i < 0 || i >= ColorCount()) return;
  if (FMenu) FMenu->hide();
  if (FHintWindow) FHintWindow->hide();
  if (OnChoiceColor) OnChoiceColor(ColorAt(i));
}

// Gives nullptr while the hint window is absent or hidden.
QWidget* ColorPopupMenuBase::HintWindow() const {
  return FHintWindow && FHintWindow->isVisible() ? FHintWindow.get() : nullptr;
}

// Acts only while the menu shows; the hint window is made once and reused for every cell.
void ColorPopupMenuBase::ShowNameHint(ColorCell* cell) {
  if (!FMenu || !FMenu->isVisible()) return;
  if (!FHintWindow) FHintWindow = std::make_unique<HintPopup>();
  FHint.SetText(ColorName(cell->Index()));
  FHint.SetFont(cell->font());
  // The measured text is padded by 6 pixels in each dimension, and the window is centred above the
  // cell's top edge: a 60×14 text gives 66×20, placed 33 px left of the cell centre and 20 px
  // above its top.
  const QSize s = FHint.Size(FHintWindow.get(), 200);
  const QSize outer(s.width() + 6, s.height() + 6);
  const QPoint top = cell->mapToGlobal(QPoint(cell->width() / 2, 0));
  // Remembered so that HideNameHint hides only for the cell that showed the hint.
  FHintCell = cell;
  FHintWindow->ActivateHint(QPoint(top.x() - outer.width() / 2, top.y() - outer.height()), &FHint, 200,
                            ApplicationHints().HintColor);
}

void ColorPopupMenuBase::HideNameHint(ColorCell* cell) {
  if (FHintCell == cell && FHintWindow) FHintWindow->hide();
}

}  // namespace kdv

/*
 * Implements the colour popup menu: a QObject that owns a lazily built QMenu holding one
 * QWidgetAction, whose widget is a grid of ColorCell swatches. It also owns a hint window that
 * names a colour. CellOf and IndexAt map table indices to grid places using the row count, column
 * count and fill order. Every setter that changes the grid, the language or the selected colour
 * calls Invalidate, which drops the menu so that the next Menu or Popup call rebuilds it. Choosing
 * a colour hides the menu and the hint, then passes the colour to OnChoiceColor.
 */
#include "kit/ColorPopupMenuBase.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QWidgetAction>
#include <algorithm>

namespace kdv {

namespace {

// The swatches, with arrow keys moving between them and Enter choosing.
class ColorGrid : public QWidget {
 public:
  // Makes one cell per table colour at its CellOf place. The cells are kept in FCells in index
  // order, so Cell(i) maps a table index to its widget.
  ColorGrid(ColorPopupMenuBase* menu, QWidget* parent) : QWidget(parent), FMenu(menu) {
    auto* lay = new QGridLayout(this);
    lay->setSpacing(0);
    lay->setContentsMargins(2, 2, 2, 2);
    for (int i = 0; i < menu->ColorCount(); ++i) {
      auto* cell = new ColorCell(menu, i, this);
      const QPoint at = menu->CellOf(i);
      lay->addWidget(cell, at.y(), at.x());
      FCells.push_back(cell);
    }
    setAccessibleName(QStringLiteral("Colors"));
  }
  // Any out-of-range index gives null, including the -1 that IndexAt returns.
  ColorCell* Cell(int i) const { return i >= 0 && i < int(FCells.size()) ? FCells[i] : nullptr; }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    // When no cell has focus, cur stays 0, so the arrow keys move from the first colour.
    int cur = 0;
    for (ColorCell* c : FCells)
      if (c->hasFocus()) cur = c->Index();
    const QPoint at = FMenu->CellOf(cur);
    int target = -1;
    switch (e->key()) {
      case Qt::Key_Left:
        // Moves never wrap. Past an edge, or onto an empty place in a partial grid, IndexAt gives
        // -1 and focus stays put. Example: 10 colours, left to right, 4 columns give 3 rows; Down
        // from index 6 would reach place (2,2), which is index 10, so focus stays on 6.
        target = FMenu->IndexAt(at.x() - 1, at.y());
        break;
      case Qt::Key_Right:
        target = FMenu->IndexAt(at.x() + 1, at.y());
        break;
      case Qt::Key_Up:
        target = FMenu->IndexAt(at.x(), at.y() - 1);
        break;
      case Qt::Key_Down:
        target = FMenu->IndexAt(at.x(), at.y() + 1);
        break;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        FMenu->Choose(cur);
        return;
      default:
        // Other keys go to QWidget's handler, which ignores them so they reach the menu, for
        // example Escape.
        QWidget::keyPressEvent(e);
        return;
    }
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
  // The column count is the ceiling of the colour count divided by the row count; 198 colours in 8
  // rows give 25 columns.
  FCols = (ColorCount() + FRows - 1) / FRows;
}

// Without the explicit resets, members are destroyed in reverse declaration order. FHintCell and
// FHint would then go before FMenu, whose cells still call back during teardown.
ColorPopupMenuBase::~ColorPopupMenuBase() {
  // The cells call back into this object while they go.
  FMenu.reset();
  FHintWindow.reset();
}

QString ColorPopupMenuBase::ColorName(int i) const {
  // A language beyond the table's languages falls back to slot 0. at() throws for a bad index.
  return FTable.at(i).Names[FLanguage < XJLanguageCount ? FLanguage : 0];
}

void ColorPopupMenuBase::SetEnumOrder(EnumOrderKind v) {
  if (v == FOrder) return;
  FOrder = v;
  const int n = ColorCount();
  // The new order keeps the dimension that leads the fill and recomputes the other as a ceiling.
  // Example: switching 16 colours in 3 columns to left-to-right gives 6 rows.
  if (v == eoLeftToRight) FRows = (n + FCols - 1) / FCols;
  else FCols = (n + FRows - 1) / FRows;
  Invalidate();
}

bool ColorPopupMenuBase::SetColCount(int v) {
  const int n = ColorCount();
  v = std::clamp(v, 1, n);
  // The check runs after clamping. With 16 colours and divisors required, 1, 2, 4, 8 and 16 are
  // accepted and 3 is refused; 20 clamps to 16 and is accepted.
  if (FDivisorsOnly && n % v != 0) return false;
  // An unchanged count still succeeds but does not rebuild the menu.
  if (v == FCols) return true;
  FCols = v;
  FRows = (n + v - 1) / v;
  Invalidate();
  return true;
}

bool ColorPopupMenuBase::SetRowCount(int v) {
  const int n = ColorCount();
  v = std::clamp(v, 1, n);
  if (FDivisorsOnly && n % v != 0) return false;
  if (v == FRows) return true;
  FRows = v;
  FCols = (n + v - 1) / v;
  Invalidate();
  return true;
}

void ColorPopupMenuBase::SetLanguage(LanguageId l) {
  if (l == FLanguage) return;
  FLanguage = l;
  Invalidate();
}

void ColorPopupMenuBase::SetSelectedColor(ColorCode c) {
  if (c == FSelected) return;
  FSelected = c;
  // Dropping the menu means the next build shows the new selection.
  Invalidate();
}

bool ColorPopupMenuBase::IsSelected(int i) const {
  // The comparison uses the resolved RGB value. A system colour reference therefore matches a
  // plain colour with the same current value, and every duplicate RGB entry counts as selected.
  return XJColorToQColor(ColorAt(i)).rgb() == XJColorToQColor(FSelected).rgb();
}

QPoint ColorPopupMenuBase::CellOf(int i) const {
  // With left-to-right order and 4 columns, index 6 is at (2,1). With top-to-bottom order and 4
  // rows, index 6 is at (1,2).
  return FOrder == eoLeftToRight ? QPoint(i % FCols, i / FCols) : QPoint(i / FRows, i % FRows);
}

int ColorPopupMenuBase::IndexAt(int col, int row) const {
  if (col < 0 || row < 0 || col >= FCols || row >= FRows) return -1;
  // This is the inverse of CellOf. A place after the last colour of a partial grid gives -1.
  const int i = FOrder == eoLeftToRight ? row * FCols + col : col * FRows + row;
  return i < ColorCount() ? i : -1;
}

void ColorPopupMenuBase::Invalidate() {
  // A visible menu is hidden before it is destroyed; the next Menu call builds a fresh one.
  if (FMenu && FMenu->isVisible()) FMenu->hide();
  if (FHintWindow) FHintWindow->hide();
  FMenu.reset();
}

QMenu* ColorPopupMenuBase::Menu() {
  if (FMenu) return FMenu.get();
  // The menu has no Qt parent: FMenu alone owns it, so a reset deletes it.
  FMenu = std::make_unique<QMenu>();
  FMenu->setAccessibleName(QStringLiteral("Colors"));
  auto* action = new QWidgetAction(FMenu.get());
  // The grid starts without a parent; setDefaultWidget hands it to the action.
  auto* grid = new ColorGrid(this, nullptr);
  action->setDefaultWidget(grid);
  FMenu->addAction(action);
  // The hint is hidden however the menu closes, for example by Escape or by a click outside.
  connect(FMenu.get(), &QMenu::aboutToHide, this, [this] {
    if (FHintWindow) FHintWindow->hide();
  });
  return FMenu.get();
}

void ColorPopupMenuBase::Popup(int x, int y) {
  QMenu* m = Menu();
  m->popup(QPoint(x, y));
  // The keyboard starts on the colour in use.
  auto* grid = static_cast<ColorGrid*>(static_cast<QWidgetAction*>(m->actions().first())->defaultWidget());
  int start = 0;
  // Keyboard focus starts on the first colour matching the selection by RGB, or on colour 0 when
  // none matches.
  for (int i = 0; i < ColorCount(); ++i)
    if (IsSelected(i)) {
      start = i;
      break;
    }
  if (ColorCell* c = grid->Cell(start)) c->setFocus(Qt::PopupFocusReason);
}

void ColorPopupMenuBase::Choose(int i) {
  // An out-of-range index is ignored and nothing is hidden.
  if (i < 0 || i >= ColorCount()) return;
  if (FMenu) FMenu->hide();
  if (FHintWindow) FHintWindow->hide();
  // The callback runs only after the menu and the hint are hidden.
  if (OnChoiceColor) OnChoiceColor(ColorAt(i));
}

QWidget* ColorPopupMenuBase::HintWindow() const {
  return FHintWindow && FHintWindow->isVisible() ? FHintWindow.get() : nullptr;
}

void ColorPopupMenuBase::ShowNameHint(ColorCell* cell) {
  // A hint appears only while the menu is showing; the hint window is created on first need.
  if (!FMenu || !FMenu->isVisible()) return;
  if (!FHintWindow) FHintWindow = std::make_unique<HintPopup>();
  FHint.SetText(ColorName(cell->Index()));
  FHint.SetFont(cell->font());
  const QSize s = FHint.Size(FHintWindow.get(), 200);
  const QSize outer(s.width() + 6, s.height() + 6);
  // The window is centred over the cell, with its bottom at the cell's top edge. Example: text
  // size 34×14 gives a 40×20 window; with the cell's top centre at (100,50), the window goes to
  // (80,30).
  const QPoint top = cell->mapToGlobal(QPoint(cell->width() / 2, 0));
  // The QPointer remembers which cell owns the hint and turns null if that cell is deleted.
  FHintCell = cell;
  FHintWindow->ActivateHint(QPoint(top.x() - outer.width() / 2, top.y() - outer.height()), &FHint, 200,
                            ApplicationHints().HintColor);
}

void ColorPopupMenuBase::HideNameHint(ColorCell* cell) {
  // A hide request from any cell other than the one showing the hint is ignored.
  if (FHintCell == cell && FHintWindow) FHintWindow->hide();
}

}  // namespace kdv

/*
 * Draws and runs a frameless popup that shows the periodic table as a grid of cells, lets the user
 * pick an element by mouse or keyboard, and hands the pick to the owning ElementPopupMenu. Cells
 * are numbered down each column, so cell = column * PeriodicTableRows + row, and some rows are
 * thin separator rows with no element. Rebuild sets the cell metrics from the font, and CellRect
 * and CellAt use those metrics to convert between cells and pixels. FHot holds the highlighted
 * cell. The enabled state, the current element, the group colours and the language all come from
 * the menu.
 */
#include "nuclidepick/widgets/PeriodicTablePopup.h"

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/ElementTableAccessible.h"

#include <qdrawutil.h>
#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <vector>

namespace kdv {

namespace {

// Converts a packed ColorRef to a QColor one channel at a time; Pale packs a QColor back so that
// PaleColor can lighten it.
QColor FromRef(ColorRef c) { return QColor(ColorRefRed(c), ColorRefGreen(c), ColorRefBlue(c)); }
QColor Pale(const QColor& c) { return FromRef(PaleColor(ColorRefRgb(c.red(), c.green(), c.blue()))); }
// Cells run down each column first: if PeriodicTableRows were 10, cell 23 would be column 2, row
// 3.
int RowOf(int cell) { return cell % PeriodicTableRows; }
int ColumnOf(int cell) { return cell / PeriodicTableRows; }

}  // namespace

// ---------------------------------------------------------------- table window

PeriodicTablePopup::PeriodicTablePopup(ElementPopupMenu* menu)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint), FMenu(menu) {
  // A function-local static installs the accessibility factory only once per process, on the first
  // popup built, however many popups are made.
  static const bool factory = (QAccessible::installFactory(ElementTableAccessible::Factory), true);
  Q_UNUSED(factory);
  // close() then only hides the popup without deleting it, so the same widget can be shown again.
  setAttribute(Qt::WA_DeleteOnClose, false);
  // Mouse tracking makes mouseMoveEvent fire without a pressed button, so the hot cell follows the
  // pointer.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  FHint.MaxWidth = 200;
  Rebuild();
}

PeriodicTablePopup::~PeriodicTablePopup() = default;

// A cell is as wide as two wide glyphs plus 10 px. A separator row is a quarter of the line
// height, but at least 2 px. Resizing here keeps the window in step with the new metrics.
void PeriodicTablePopup::Rebuild() {
  const QFontMetrics fm(font());
  FCellWidth = fm.horizontalAdvance(QStringLiteral("Wg")) + 10;
  FCellHeight = fm.height() + 1;
  FSeparatorHeight = std::max(2, fm.height() / 4);
  resize(sizeHint());
  update();
}

// The height sums each row's own height because separator rows are thinner; the extra 4 px on each
// axis is the 2 px frame on both sides.
QSize PeriodicTablePopup::sizeHint() const {
  int h = 0;
  for (int r = 0; r < PeriodicTableRows; ++r) h += IsPeriodicSeparatorRow(r) ? FSeparatorHeight : FCellHeight;
  return {PeriodicTableColumns * FCellWidth + 4, h + 4};
}

// A cell's top is the sum of the heights of the rows above it, starting below the 2 px frame; an
// out-of-range cell gives an empty rect.
QRect PeriodicTablePopup::CellRect(int cell) const {
  if (cell < 0 || cell >= PeriodicTableCells) return {};
  const int row = RowOf(cell);
  int y = 2;
  for (int r = 0; r < row; ++r) y += IsPeriodicSeparatorRow(r) ? FSeparatorHeight : FCellHeight;
  return QRect(2 + ColumnOf(cell) * FCellWidth, y, FCellWidth,
               IsPeriodicSeparatorRow(row) ? FSeparatorHeight : FCellHeight);
}

// The column comes from a division; the row comes from testing each rect in that column, because
// rows differ in height. Points left of the frame, past the last column, on a separator row or
// outside every row give -1.
int PeriodicTablePopup::CellAt(const QPoint& pos) const {
  if (pos.x() < 2) return -1;
  const int column = (pos.x() - 2) / FCellWidth;
  if (column >= PeriodicTableColumns) return -1;
  for (int r = 0; r < PeriodicTableRows; ++r) {
    const int cell = column * PeriodicTableRows + r;
    if (CellRect(cell).contains(pos)) return IsPeriodicSeparatorRow(r) ? -1 : cell;
  }
  return -1;
}

// A cell is enabled only when it is in range, holds an element and the menu enables that element.
bool PeriodicTablePopup::CellEnabled(int cell) const {
  return cell >= 0 && cell < PeriodicTableCells && PeriodicTableLayout[cell] != _NoRNXElement &&
         FMenu->IsElementEnabled(PeriodicTableLayout[cell]);
}

// Out-of-range and empty cells become -1, so FHot names an element cell or none. Setting the same
// cell again returns early, with no repaint and no new hint.
void PeriodicTablePopup::SetHotCell(int cell) {
  if (cell >= 0 && (cell >= PeriodicTableCells || PeriodicTableLayout[cell] == _NoRNXElement)) cell = -1;
  if (cell == FHot) return;
  FHot = cell;
  update();
  ShowHotHint();
  // Screen readers get a Focus event on the matching child; the static_cast relies on the
  // interface made by the factory installed in the constructor.
  if (cell >= 0 && QAccessible::isActive()) {
    if (auto* iface = static_cast<ElementTableAccessible*>(QAccessible::queryAccessibleInterface(this))) {
      QAccessibleEvent ev(this, QAccessible::Focus);
      ev.setChild(iface->ChildOfCell(cell));
      QAccessible::updateAccessibility(&ev);
    }
  }
}

void PeriodicTablePopup::ShowHotHint() {
  // The hint is hidden when no cell is hot, the popup is not shown or application hints are off;
  // the hint window is created on the first hint.
  if (FHot < 0 || !isVisible() || !ApplicationHints().ShowHint) {
    if (FHintWindow) FHintWindow->hide();
    return;
  }
  FHint.SetText(ElementName(PeriodicTableLayout[FHot], FMenu->Language()));
  if (!FHintWindow) FHintWindow = std::make_unique<HintPopup>();
  FHintWindow->setFont(font());
  const QSize s = FHint.Size(FHintWindow.get(), 200);
  const QRect cell = CellRect(FHot);
  const QPoint top = mapToGlobal(QPoint(cell.center().x(), cell.top()));
  // The box is 6 px larger than the text on each axis and sits centred 1 px above the cell: text
  // 60x14 gives a 66x20 box at top.x()-33, top.y()-21.
  const int w = s.width() + 6, h = s.height() + 6;
  FHintWindow->ActivateHint(QPoint(top.x() - w / 2, top.y() - h - 1), &FHint, 200, ApplicationHints().HintColor);
}

void PeriodicTablePopup::ChooseCell(int cell) {
  // The popup closes before the menu's element is set and OnChoiceElement runs, so the handler
  // runs with the popup already hidden.
  if (!CellEnabled(cell)) return;
  const ChemicalElement el = PeriodicTableLayout[cell];
  close();
  FMenu->SetElement(el);
  if (FMenu->OnChoiceElement) FMenu->OnChoiceElement(el);
}

// Cells are painted in order: a separator row gets a two-tone etched line, an empty cell nothing,
// a disabled element an embossed symbol, and an enabled one its group colour.
void PeriodicTablePopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  p.fillRect(rect(), pal.color(QPalette::Button));
  qDrawShadePanel(&p, rect(), pal, false, 1);
  const QColor text = pal.color(QPalette::ButtonText);
  for (int cell = 0; cell < PeriodicTableCells; ++cell) {
    const QRect r = CellRect(cell);
    const int row = RowOf(cell);
    if (IsPeriodicSeparatorRow(row)) {
      const int y = r.top() + r.height() / 2 - 1;
      p.setPen(pal.color(QPalette::Dark));
      p.drawLine(r.left(), y, r.right(), y);
      p.setPen(pal.color(QPalette::Base));
      p.drawLine(r.left(), y + 1, r.right(), y + 1);
      continue;
    }
    const ChemicalElement el = PeriodicTableLayout[cell];
    if (el == _NoRNXElement) continue;
    const QString sym = ElementSymbol(el);
    const QRect inner = r.adjusted(1, 1, -1, -1);
    if (!CellEnabled(cell)) {
      // Embossed: highlight first, then grey above it.
      p.setPen(pal.color(QPalette::Light));
      p.drawText(inner.translated(1, 1), Qt::AlignCenter, sym);
      p.setPen(pal.color(QPalette::Dark));
      p.drawText(inner, Qt::AlignCenter, sym);
      continue;
    }
    const bool current = el == FMenu->Element();
    const bool hot = cell == FHot;
    QColor fill = FromRef(FMenu->ElementGroups().GetElementColor(el));
    // Current and hot cells are lightened; the current cell is drawn sunken and the hot one
    // raised, and sunken wins when a cell is both.
    if (current || hot) fill = Pale(fill);
    p.fillRect(inner, fill);
    if (current)
      qDrawShadePanel(&p, inner, pal, true, 1);
    else if (hot)
      qDrawShadePanel(&p, inner, pal, false, 1);
    p.setPen(text);
    p.drawText(inner, Qt::AlignCenter, sym);
  }
}

void PeriodicTablePopup::mouseMoveEvent(QMouseEvent* e) { SetHotCell(CellAt(e->position().toPoint())); }

void PeriodicTablePopup::mousePressEvent(QMouseEvent* e) {
  // As a Qt::Popup the window also receives presses outside itself, and those close it.
  if (!rect().contains(e->position().toPoint())) {
    close();
    return;
  }
  SetHotCell(CellAt(e->position().toPoint()));
}

void PeriodicTablePopup::mouseReleaseEvent(QMouseEvent* e) {
  // A choice needs the release on the cell that the press or hover made hot; a release anywhere
  // else chooses nothing.
  const int cell = CellAt(e->position().toPoint());
  if (cell >= 0 && cell == FHot) ChooseCell(cell);
}

void PeriodicTablePopup::leaveEvent(QEvent*) { SetHotCell(-1); }

void PeriodicTablePopup::hideEvent(QHideEvent*) {
  // Hiding drops the hint and clears FHot directly, without the repaint and accessibility event
  // that SetHotCell would send.
  if (FHintWindow) FHintWindow->hide();
  FHot = -1;
}

// With no hot cell this starts at the menu's current element, or at cell 0 when that element has
// no cell. Otherwise it steps in the given direction, wrapping column and row separately, until it
// finds a cell with an element. It stays put after PeriodicTableCells steps with none found.
int PeriodicTablePopup::MoveHot(int dColumn, int dRow) const {
  int cell = FHot;
  if (cell < 0) {
    const int cur = PeriodicTableCellOf(FMenu->Element());
    return cur >= 0 ? cur : 0;
  }
  int column = ColumnOf(cell), row = RowOf(cell);
  // Walk in the direction until an element cell turns up (wrapping around).
  for (int step = 0; step < PeriodicTableCells; ++step) {
    column = (column + dColumn + PeriodicTableColumns) % PeriodicTableColumns;
    row = (row + dRow + PeriodicTableRows) % PeriodicTableRows;
    const int c = column * PeriodicTableRows + row;
    if (PeriodicTableLayout[c] != _NoRNXElement) return c;
  }
  return cell;
}

void PeriodicTablePopup::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left:
      SetHotCell(MoveHot(-1, 0));
      break;
    case Qt::Key_Right:
      SetHotCell(MoveHot(1, 0));
      break;
    case Qt::Key_Up:
      SetHotCell(MoveHot(0, -1));
      break;
    case Qt::Key_Down:
      SetHotCell(MoveHot(0, 1));
      break;
    case Qt::Key_Home:
      // If cell 0 holds no element, SetHotCell turns this into no hot cell.
      SetHotCell(0);
      break;
    case Qt::Key_End:
      SetHotCell(PeriodicTableCellOf(_Lr));
      break;
    // With no hot cell, ChooseCell ignores the -1.
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      ChooseCell(FHot);
      break;
    case Qt::Key_Escape:
      close();
      break;
    default: {
      // Typing a symbol moves to it.
      const QString t = e->text().trimmed();
      if (!t.isEmpty() && t[0].isLetter()) {
        const QString cur = FHot >= 0 ? ElementSymbol(PeriodicTableLayout[FHot]) : QString();
        ChemicalElement el = NuclideIndex::RNXElementByName(cur.size() == 1 ? cur + t : t);
        if (el >= _NoRNXElement) el = NuclideIndex::RNXElementByName(t);
        if (el < _NoRNXElement) SetHotCell(PeriodicTableCellOf(el));
      } else {
        // Keys that are not letters go to the base handler.
        QWidget::keyPressEvent(e);
      }
    }
  }
}

}  // namespace kdv

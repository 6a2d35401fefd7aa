/*
 * Turns keyboard, mouse and wheel input on a GridView into changes of the current cell and
 * selection, title presses and sorting, toggles, row and column sizing and moving, and hints.
 * FCurrent and FAnchor span the selection. FState holds the drag mode from press through move to
 * release, and FPressed with FPressState tracks a pressed title or button cell. FocusCell is the
 * single path that moves the current cell: it asks OnSelectCell, makes the editors accept,
 * repaints and fires the events. Step and Corner find reachable cells for the keys, and
 * StoreChanged keeps the coordinates in line after the store changes.
 */
#include "grid/widgets/GridController.h"

#include "grid/EGridError.h"
#include "grid/IndexMoves.h"
#include "grid/widgets/GridEditors.h"
#include "grid/widgets/GridPainter.h"
#include "grid/widgets/GridView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <algorithm>

namespace kdv {

GridController::GridController(GridView& view) : FView(view) {
  // Every 60 ms tick scrolls while a drag selection or a row or column move runs outside the
  // viewport. FView is the connection's context, so the connection ends with the view.
  FScrollTimer.setInterval(60);
  QObject::connect(&FScrollTimer, &QTimer::timeout, &FView, [this] { AutoScrollTick(); });
}

void GridController::RowSelectChanged() {
  // In row-select mode the anchor sits in the last column. The current column is clamped to the
  // first non-fixed column; for example, with 1 fixed column, X 0 becomes 1.
  FAnchor.X = FView.ColCount() - 1;
  FCurrent.X = std::min(std::max(FView.FixedCols(), FCurrent.X), FView.ColCount() - 1);
}

void GridController::StoreChanged(const GridChange& c) {
  switch (c.Kind) {
    case gcStructure:
      // The lower bound is min(fixed, count - 1), so it never passes the upper bound when every
      // column is fixed. For example, 2 columns that are both fixed give clamp(X, 1, 1).
      FCurrent.X = std::clamp(FCurrent.X, std::min(FView.FixedCols(), FView.ColCount() - 1), FView.ColCount() - 1);
      FCurrent.Y = std::clamp(FCurrent.Y, std::min(FView.FixedRows(), FView.RowCount() - 1), FView.RowCount() - 1);
      FAnchor.X = FView.HasOption(xjgoRowSelect) ? FView.ColCount() - 1 : std::clamp(FAnchor.X, 0, FView.ColCount() - 1);
      FAnchor.Y = std::clamp(FAnchor.Y, 0, FView.RowCount() - 1);
      // A table whose only values stand in title columns (or whose current
      // column went out of sight) keeps its current cell on a value.
      if (!Reachable(FCurrent.X, FCurrent.Y) && !FView.HasOption(xjgoRowSelect)) {
        // X = -1 makes Step(1, 0) scan the current row from column 0 to the right. If the row has
        // nothing reachable, Corner takes the first reachable cell of the grid.
        GridCoord t{-1, FCurrent.Y};
        if (Step(1, 0, t) || Corner(false, t)) {
          FCurrent = t;
          FAnchor = t;
        }
      }
      break;
    case gcColMoved:
      // For moves and exchanges, the change's Col and Row carry the two indexes involved, not a
      // cell position.
      FCurrent.X = MovedIndex(FCurrent.X, c.Col, c.Row);
      FAnchor.X = MovedIndex(FAnchor.X, c.Col, c.Row);
      break;
    case gcRowMoved:
      FCurrent.Y = MovedIndex(FCurrent.Y, c.Col, c.Row);
      FAnchor.Y = MovedIndex(FAnchor.Y, c.Col, c.Row);
      break;
    case gcColsExchanged:
      FCurrent.X = SwappedIndex(FCurrent.X, c.Col, c.Row);
      FAnchor.X = SwappedIndex(FAnchor.X, c.Col, c.Row);
      break;
    case gcRowsExchanged:
      FCurrent.Y = SwappedIndex(FCurrent.Y, c.Col, c.Row);
      FAnchor.Y = SwappedIndex(FAnchor.Y, c.Col, c.Row);
      break;
    case gcSorted: {
      // The current cell is selected again where its row went.
      const GridCoord cur = FCurrent;
      // Clearing FCurrent makes FocusCell skip repainting an old cell whose row content has moved.
      // If focusing is refused, the same coordinates are restored.
      FCurrent = {-1, -1};
      if (!FocusCell(cur.X, cur.Y, true)) FCurrent = cur;
      break;
    }
    default: break;
  }
}

void GridController::MouseEnter() {
  const GridViewEvents& events = FView.Events();
  if (events.OnMouseEnter) events.OnMouseEnter();
}

void GridController::MouseLeave() {
  const GridViewEvents& events = FView.Events();
  // A pressed cell loses its pressed look when the mouse leaves.
  if (FPressed.X >= 0) SetPressState(psUp);
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == &FView) m.CancelHint();
  FMouseHint = nullptr;
  if (events.OnMouseLeave) events.OnMouseLeave();
}

void GridController::DropStaleHint() {
  // Only cell hints can go stale; the grid's own hint is left alone, and so is a cell that still
  // holds the same hint attachment.
  if (!FMouseHint || FMouseHint == &FView.Hint()) return;
  if (FView.GetCellHint(FMouseHintCell.X, FMouseHintCell.Y) == FMouseHint) return;
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == &FView) m.CancelHint();
  m.SetHint(&FView, nullptr);
  FMouseHint = nullptr;
}

GridRect GridController::Selection() const {
  // In row-select mode the selection runs from the first non-fixed column to the last, whatever
  // the anchor's column.
  if (FView.HasOption(xjgoRowSelect))
    return {FView.FixedCols(), std::min(FAnchor.Y, FCurrent.Y), FView.ColCount() - 1, std::max(FAnchor.Y, FCurrent.Y)};
  return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
          std::max(FAnchor.Y, FCurrent.Y)};
}

bool GridController::FocusCell(int col, int row, bool moveAnchor) {
  const GridViewEvents& events = FView.Events();
  // An index out of range throws EGridError instead of returning false.
  if (col < 0 || row < 0 || col >= FView.ColCount() || row >= FView.RowCount()) throw EGridError("Grid index out of range");
  if (FView.HasOption(xjgoRowSelect)) col = std::min(FView.FixedCols(), FView.ColCount() - 1);
  bool can = true;
  // OnSelectCell can veto the move by clearing can.
  if (events.OnSelectCell) events.OnSelectCell(col, row, can);
  if (!can) return false;
  const GridCoord old = FCurrent;
  const GridRect oldSel = Selection();
  GridEditors& editors = FView.Editors();
  // What was typed must be taken before the cell is left (a refusal says why once).
  if (!editors.Accept(false)) return false;
  // The editor is left before FCurrent changes and entered after the events, so it reopens on the
  // new cell; keepEditor decides whether it stays open.
  const bool keepEditor = editors.CanStayOpenAt(col, row);
  editors.LeaveCell(keepEditor);
  FCurrent = {col, row};
  if (moveAnchor) FAnchor = FView.HasOption(xjgoRowSelect) ? GridCoord{FView.ColCount() - 1, row} : FCurrent;
  FView.ScrollIntoView(col, row);
  // Whole columns and rows repaint when their selected look follows the current cell.
  const bool wholeCols = FView.InnerCellsFormat().UseSelectedFormatForCol || (FView.FixedCellsFormat().UseSelectedFormatForCol && FView.FixedRows() > 0);
  const bool wholeRows = FView.InnerCellsFormat().UseSelectedFormatForRow || (FView.FixedCellsFormat().UseSelectedFormatForRow && FView.FixedCols() > 0);
  // old.X < 0 means there was no current cell, so nothing old needs repainting.
  if (old.X != col && wholeCols && old.X >= 0) FView.InvalidateCol(old.X), FView.InvalidateCol(col);
  if (old.Y != row && wholeRows && old.Y >= 0) FView.InvalidateRow(old.Y), FView.InvalidateRow(row);
  if (old.X >= 0 && old.Y >= 0) FView.InvalidateCell(old.X, old.Y);
  FView.InvalidateCell(col, row);
  const GridRect sel = Selection();
  // The whole viewport repaints only when the selection rectangle changed.
  if (!(sel == oldSel)) FView.viewport()->update();
  if (events.OnAfterSelectCell) events.OnAfterSelectCell(col, row);
  emit FView.CurrentCellChanged(col, row);
  if (FView.hasFocus()) FView.NotifyAccessibleFocus();
  editors.EnterCell(keepEditor);
  return true;
}

bool GridController::Usable(int col, int row) const {
  const GridStore& D = FView.Data();
  if (col < 0 || row < 0 || col >= FView.ColCount() || row >= FView.RowCount()) return false;
  // Unlike Reachable, this needs the cell itself enabled but has no rules for fixed rows or
  // columns.
  return D.CellEnabled(col, row) && D.ColWidth(col) > 0 && D.RowHeight(row) > 0;
}

bool GridController::Reachable(int col, int row) const {
  const GridStore& D = FView.Data();
  if (col < 0 || row < 0 || col >= FView.ColCount() || row >= FView.RowCount()) return false;
  if (D.ColWidth(col) <= 0 || D.RowHeight(row) <= 0 || !D.RowEnabled(row)) return false;
  // With xjgoCanSelectFixed, every shown cell in an enabled row is reachable, titles included.
  if (FView.HasOption(xjgoCanSelectFixed)) return true;
  if (row < FView.FixedRows()) return false;
  if (col < FView.FixedCols()) {
    // Only the first row of a merged value cell: the next row down is the next value.
    const GridRect m = D.MergeCellColRow(col, row);
    // For example, a value cell merged over rows 4..6 in a title column is reachable only at row
    // 4.
    return D.ColHoldsValues(col) && m.Left == col && m.Top == row;
  }
  return true;
}

bool GridController::Step(int dx, int dy, GridCoord& t) const {
  const int c1 = FView.ColCount() - 1, r1 = FView.RowCount() - 1;
  auto inside = [&](const GridCoord& p) { return p.X >= 0 && p.X <= c1 && p.Y >= 0 && p.Y <= r1; };
  const int ux = (dx > 0) - (dx < 0), uy = (dy > 0) - (dy < 0);
  // The first step may be long (pages); repeats go cell by cell.
  GridCoord p{t.X + dx, t.Y + dy};
  while (inside(p) && !Reachable(p.X, p.Y)) p = {p.X + ux, p.Y + uy};
  // A walk that ran off the grid is clamped to the edge and then walks back towards the start. For
  // example, Page Down by 20 from row 8 of 10 rows clamps to row 9, then moves up to the first
  // reachable row.
  p = {std::clamp(p.X, 0, std::max(0, c1)), std::clamp(p.Y, 0, std::max(0, r1))};
  if (Reachable(p.X, p.Y)) {
    t = p;
    return true;
  }
  while (inside(p) && !Reachable(p.X, p.Y)) p = {p.X - ux, p.Y - uy};
  // A zero step onto an unreachable cell fails. Walking back can end on the starting cell, which
  // MoveBy treats as no move.
  if (!inside(p) || (ux == 0 && uy == 0)) return false;
  t = p;
  return true;
}

bool GridController::Corner(bool last, GridCoord& t) const {
  const int cols = FView.ColCount(), rows = FView.RowCount();
  for (int i = 0; i < rows; ++i) {
    // Scans row by row from the top left, or from the bottom right when last is set.
    const int r = last ? rows - 1 - i : i;
    for (int k = 0; k < cols; ++k) {
      const int c = last ? cols - 1 - k : k;
      if (Reachable(c, r)) {
        t = {c, r};
        return true;
      }
    }
  }
  return false;
}

void GridController::MoveBy(int dx, int dy, bool extend) {
  GridCoord t = FCurrent;
  if (!Step(dx, dy, t) || t == FCurrent) return;
  // Shift extends the range only with xjgoRangeSelect; otherwise Shift+arrow is a plain move.
  if (extend && FView.HasOption(xjgoRangeSelect)) ExtendSelection(t.X, t.Y);
  else FocusCell(t.X, t.Y, true);
}

void GridController::ExtendSelection(int col, int row) {
  const GridCoord anchor = FAnchor;
  // The anchor is kept, so the range runs from it to the new cell, and the whole viewport
  // repaints.
  if (!FocusCell(col, row, false)) return;
  FAnchor = anchor;
  FView.viewport()->update();
}

void GridController::ToggleCell(int col, int row) {
  const GridViewEvents& events = FView.Events();
  GridStore& D = FView.Data();
  // Titles and disabled cells never toggle.
  if (D.IsFixed(col, row) || !D.CellEnabled(col, row)) return;
  bool v = false;
  const CellValueType t = D.ColValueType(col);
  if (t == vtBoolean) {
    D.GetBoolean(col, row, v);
    D.SetBoolean(col, row, !v);
    if (events.OnSetBoolean) events.OnSetBoolean(col, row, !v);
  } else if (t == vtRBBoolean) {
    D.GetRBBoolean(col, row, v);
    // A checked radio cell is unchecked by a toggle only when AllowAllRBUncheck is set. After a
    // change the whole row repaints.
    if (v && !FView.AllowAllRBUncheck()) return;
    D.SetRBBoolean(col, row, !v);
    FView.InvalidateRow(row);
    if (events.OnSetRBBoolean) events.OnSetRBBoolean(col, row, !v);
  } else if (t == vtButton) {
    if (events.OnButtonClick) events.OnButtonClick(col, row);
  }
}

bool GridController::FocusNextPrev(bool next) {
  // Returns false, so Qt moves the focus, when tabbing is off or an editor widget holds the focus.
  if (!FView.HasOption(xjgoTabs) || (FView.Editors().IsOpen() && QApplication::focusWidget() != &FView)) return false;
  // The synthesised Tab goes through KeyPress, just like a real Tab key.
  QKeyEvent e(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
  KeyPress(&e);
  return true;
}

bool GridController::KeyPress(QKeyEvent* e) {
  // A key the editor was given and left unhandled has come back: it is done.
  if (FView.Editors().Forwarding()) {
    e->accept();
    return true;
  }
  const GridStore& D = FView.Data();
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  // A page is the number of visible rows, at least 1.
  const int page = std::max(1, FView.VisibleRowCount());
  switch (e->key()) {
    case Qt::Key_Up: MoveBy(0, -1, shift); break;
    case Qt::Key_Down: MoveBy(0, 1, shift); break;
    case Qt::Key_Left: MoveBy(-1, 0, shift); break;
    case Qt::Key_Right: MoveBy(1, 0, shift); break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const bool down = e->key() == Qt::Key_PageDown;
      if (ctrl) {
        // Ctrl+PageDown starts one row past the end and steps back, landing on the last reachable
        // row. For example, with 10 rows it starts at 10 and tries 9 first.
        GridCoord t{FCurrent.X, down ? FView.RowCount() : -1};
        if (Step(0, down ? -1 : 1, t)) FocusCell(t.X, t.Y, true);
      } else {
        MoveBy(0, down ? page : -page, shift);
      }
      break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
      const bool end = e->key() == Qt::Key_End;
      // Home starts at column -1 stepping right, End starts at ColCount stepping left, so each
      // finds the first or last reachable cell of the row.
      GridCoord t{end ? FView.ColCount() : -1, FCurrent.Y};
      if (ctrl) {
        if (Corner(end, t)) FocusCell(t.X, t.Y, true);
      } else {
        // With Shift the anchor stays put, so Home or End widens the range.
        if (Step(end ? -1 : 1, 0, t)) FocusCell(t.X, t.Y, !shift);
      }
      break;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (!FView.HasOption(xjgoTabs)) {
        // Ignoring the event leaves Tab to Qt's focus chain.
        e->ignore();
        return true;
      }
      const bool back = e->key() == Qt::Key_Backtab || shift;
      GridCoord t = FCurrent;
      // Along the row, then on to the next row.
      for (int i = 0; i < FView.ColCount() * FView.RowCount(); ++i) {
        t.X += back ? -1 : 1;
        if (t.X >= FView.ColCount()) t = {0, t.Y + 1};
        if (t.X < 0) t = {FView.ColCount() - 1, t.Y - 1};
        // Leaving the non-fixed rows at either end stops the search, so Tab never wraps from the
        // last cell to the first.
        if (t.Y < FView.FixedRows() || t.Y >= FView.RowCount()) return true;
        if (Reachable(t.X, t.Y) && D.TabStop(t.X)) {
          FocusCell(t.X, t.Y, true);
          break;
        }
      }
      break;
    }
    case Qt::Key_Space:
      if (ctrl) {
        // Ctrl+Space presses the title in the last title row of the current column, as a click on
        // it would.
        if (FView.FixedRows() > 0) PressCell(FCurrent.X, FView.FixedRows() - 1);
      } else {
        ToggleCell(FCurrent.X, FCurrent.Y);
      }
      break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // F2 and Enter switch editor mode only on non-fixed cells while editing is on; otherwise the
      // key is ignored so it passes to the parent.
      if (FView.HasOption(xjgoEditing) && !D.IsFixed(FCurrent.X, FCurrent.Y)) FView.SetEditorMode(!FView.EditorMode());
      else e->ignore();
      break;
    default: {
      const QString t = e->text();
      // Backspace and Delete by their keys: not every platform gives them a text.
      const bool erase = e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
      // A printable character (code 32 or above) or Backspace/Delete starts the editor, provided
      // Ctrl is not held and the cell is usable and not fixed. Check, radio and button columns are
      // excluded.
      if (FView.HasOption(xjgoEditing) && (erase || (!t.isEmpty() && t[0].unicode() >= 32)) && !ctrl &&
          !D.IsFixed(FCurrent.X, FCurrent.Y) && Usable(FCurrent.X, FCurrent.Y)) {
        const CellValueType vt = D.ColValueType(FCurrent.X);
        if (vt != vtBoolean && vt != vtRBBoolean && vt != vtButton) {
          FView.Editors().StartTyping(*e);
          e->accept();
          return true;
        }
      }
      // false tells the caller that the key was not handled.
      return false;
    }
  }
  e->accept();
  return true;
}

bool GridController::OnColLine(int x, int& col) const {
  const int lw = FView.Layout().ColLine();
  // The hit zone is at least 7 pixels wide and centred on a thin line. For example, a line width
  // of 1 gives s = 3, and the zone runs from b - 3 to b + 4.
  const int w = lw > 6 ? lw : 7, s = lw > 6 ? 0 : (7 - lw) / 2;
  int pos = 0;
  auto check = [&](int c) {
    // b is where the column's content ends and its line begins; pos moves on by the full extent,
    // line included.
    const int b = pos + std::max(0, FView.Data().ColWidth(c));
    pos += FView.Layout().ColExtent(c);
    if (FView.Layout().ColExtent(c) > 0 && x >= b - s && x <= b - s + w) {
      col = c;
      return true;
    }
    return false;
  };
  // Fixed columns come first, then the scrolled columns from LeftCol until the viewport width, in
  // the order they are painted.
  for (int c = 0; c < FView.FixedCols(); ++c)
    if (check(c)) return true;
  for (int c = FView.LeftCol(); c < FView.ColCount() && pos < FView.viewport()->width(); ++c)
    if (check(c)) return true;
  return false;
}

bool GridController::OnRowLine(int y, int& row) const {
  const int lw = FView.Layout().RowLine();
  const int w = lw > 6 ? lw : 7, s = lw > 6 ? 0 : (7 - lw) / 2;
  int pos = 0;
  auto check = [&](int r) {
    const int b = pos + std::max(0, FView.Data().RowHeight(r));
    pos += FView.Layout().RowExtent(r);
    if (FView.Layout().RowExtent(r) > 0 && y >= b - s && y <= b - s + w) {
      row = r;
      return true;
    }
    return false;
  };
  for (int r = 0; r < FView.FixedRows(); ++r)
    if (check(r)) return true;
  for (int r = FView.TopRow(); r < FView.RowCount() && pos < FView.viewport()->height(); ++r)
    if (check(r)) return true;
  return false;
}

bool GridController::FindPressable(int col, int row, QCursor& cursor) {
  const GridViewEvents& events = FView.Events();
  const GridStore& D = FView.Data();
  // The cursor defaults to the viewport's current cursor; UpdateHover unsets that cursor before
  // calling.
  cursor = FView.viewport()->cursor();
  if (col < 0 || row < 0) return false;
  const bool fc = col < FView.FixedCols(), fr = row < FView.FixedRows();
  bool can = false;
  // There are four cases: row titles, corner titles, column titles and inner button cells. Each
  // needs its format flag first and can then be vetoed by an event; a cursor is chosen only when
  // the cell is pressable.
  if (fc && !fr && FView.FixedCellsFormat().CanPressRowTitles) {
    can = true;
    if (events.OnCanPressRowTitle) events.OnCanPressRowTitle(col, row, can);
    if (can) {
      if (FView.FixedCellsFormat().UseRowTitleCursor) cursor = FView.FixedCellsFormat().TitleRowCursor;
      if (events.OnGetTitleRowCursor) events.OnGetTitleRowCursor(col, row, cursor);
    }
  } else if (fc && fr && FView.FixedCellsFormat().CanPressColRowTitles) {
    can = true;
    if (events.OnCanPressColRowTitle) events.OnCanPressColRowTitle(col, row, can);
    if (can) {
      if (FView.FixedCellsFormat().UseColRowTitleCursor) cursor = FView.FixedCellsFormat().TitleColRowCursor;
      if (events.OnGetTitleColRowCursor) events.OnGetTitleColRowCursor(col, row, cursor);
    }
  } else if (!fc && fr && FView.FixedCellsFormat().CanPressColTitles) {
    can = true;
    if (events.OnCanPressColTitle) events.OnCanPressColTitle(col, row, can);
    if (can) {
      if (FView.FixedCellsFormat().UseColTitleCursor) cursor = FView.FixedCellsFormat().TitleColCursor;
      if (events.OnGetTitleColCursor) events.OnGetTitleColCursor(col, row, cursor);
    }
  } else if (!fc && !fr && D.ColValueType(col) == vtButton && D.ColEnabled(col)) {
    can = true;
    if (events.OnCanButtonClick) events.OnCanButtonClick(col, row, can);
    if (can) {
      if (FView.InnerCellsFormat().UseButtonCursor) cursor = FView.InnerCellsFormat().ButtonCursor;
      if (events.OnGetButtonCursor) events.OnGetButtonCursor(col, row, cursor);
    }
  }
  return can;
}

void GridController::SetPressState(PressState s) {
  // Only a real change repaints the pressed cell.
  if (s == FPressState) return;
  FPressState = s;
  if (FPressed.X >= 0) FView.InvalidateCell(FPressed.X, FPressed.Y);
}

void GridController::UpdateHover(const QPoint& pos, const QPoint& globalPos) {
  int idx;
  // Resize cursors appear only over the title rows for column lines and the title columns for row
  // lines.
  const bool inFixedRows = pos.y() < FView.Layout().FixedHeight(), inFixedCols = pos.x() < FView.Layout().FixedWidth();
  if (FView.HasOption(xjgoColSizing) && inFixedRows && OnColLine(pos.x(), idx)) {
    FView.viewport()->setCursor(Qt::SplitHCursor);
  } else if (FView.HasOption(xjgoRowSizing) && inFixedCols && OnRowLine(pos.y(), idx)) {
    FView.viewport()->setCursor(Qt::SplitVCursor);
  } else {
    const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
    FView.viewport()->unsetCursor();
    QCursor cur;
    if (FindPressable(c.X, c.Y, cur)) FView.viewport()->setCursor(cur);
  }
  // Hints: the cell's, else the grid's own.
  HintText* pick = nullptr;
  if (FView.UseHint() == uhNone) {
    pick = nullptr;
  } else if (FView.UseHint() == uhControl) {
    if (FView.Hint().IsUsable()) pick = &FView.Hint();
  } else {
    const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
    CellHintAttachment* h = c.X >= 0 && c.Y >= 0 ? FView.GetCellHint(c.X, c.Y) : nullptr;
    // The cell is remembered so DropStaleHint can check later whether its hint still belongs to
    // it.
    if (h && h->IsUsable()) pick = h, FMouseHintCell = c;
    else if (FView.UseHint() == uhItemsThenControl && FView.Hint().IsUsable()) pick = &FView.Hint();
  }
  HintManager& m = HintManager::Instance();
  // The hint is cancelled and replaced only when the chosen hint changes.
  if (pick != FMouseHint) {
    if (m.HintControl() == &FView) m.CancelHint();
    FMouseHint = pick;
    m.SetHint(&FView, pick);
  }
  if (pick) m.HintMouseMessage(&FView, globalPos);
}

void GridController::MousePress(QMouseEvent* e) {
  const GridStore& D = FView.Data();
  FView.setFocus(Qt::MouseFocusReason);
  const QPoint pos = e->position().toPoint();
  FLastMouse = pos;
  int idx;
  if (FView.HasOption(xjgoColSizing) && pos.y() < FView.Layout().FixedHeight() && OnColLine(pos.x(), idx)) {
    FState = xjgsColSizing;
    FSizingIndex = idx;
    FSizingPos = pos.x();
    // The offset is the column's left edge, so the new width is the release position minus it. For
    // example, a column at x 100 released at 160 becomes 60 wide.
    FSizingOffset = FView.Layout().ColX(idx);
    FView.viewport()->update();
    return;
  }
  if (FView.HasOption(xjgoRowSizing) && pos.x() < FView.Layout().FixedWidth() && OnRowLine(pos.y(), idx)) {
    FState = xjgsRowSizing;
    FSizingIndex = idx;
    FSizingPos = pos.y();
    FSizingOffset = FView.Layout().RowY(idx);
    FView.viewport()->update();
    return;
  }
  const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
  if (c.X < 0 || c.Y < 0) return;
  QCursor cur;
  if (FindPressable(c.X, c.Y, cur)) {
    // A pressable inner cell must be usable and accept the focus before it looks pressed; titles
    // are pressed without moving the current cell.
    if (!D.IsFixed(c.X, c.Y)) {
      if (!Usable(c.X, c.Y) || !FocusCell(c.X, c.Y, true)) return;
    }
    FPressed = c;
    SetPressState(psDown);
    FView.InvalidateCell(c.X, c.Y);
    return;
  }
  if (D.IsFixed(c.X, c.Y)) {
    // Dragging a column title starts a column move; dragging a row title starts a row move.
    if (FView.HasOption(xjgoColMoving) && c.Y < FView.FixedRows() && c.X >= FView.FixedCols()) {
      FState = xjgsColMoving;
      FMoveIndex = FMovePos = c.X;
    } else if (FView.HasOption(xjgoRowMoving) && c.X < FView.FixedCols() && c.Y >= FView.FixedRows()) {
      FState = xjgsRowMoving;
      FMoveIndex = FMovePos = c.Y;
    }
    return;
  }
  if (!Usable(c.X, c.Y)) return;  // disabled cells are neither selected nor edited
  // This is taken before FocusCell, so a click on the cell that was already current opens the
  // editor.
  const bool wasCurrent = c == FCurrent;
  if ((e->modifiers() & Qt::ShiftModifier) && FView.HasOption(xjgoRangeSelect)) {
    ExtendSelection(c.X, c.Y);
  } else if (!FocusCell(c.X, c.Y, true)) {
    return;
  }
  const CellValueType t = D.ColValueType(c.X);
  if (t == vtBoolean || t == vtRBBoolean) {
    // Only a click on the box itself toggles.
    const QRect r = FView.CellRect(c.X, c.Y);
    const QSize s = GridPainter::CheckBoxSize(&FView);
    QRect inner = r.adjusted(FView.InnerCellsFormat().Normal.Margins.Left, 0, 0, 0);
    // The box is centred when the cell has no text, otherwise placed 1 pixel after the left
    // margin. It is always centred vertically and gets 2 pixels of slack on each side.
    const QRect box(inner.left() + (D.RawText(c.X, c.Y).isEmpty() ? (inner.width() - s.width()) / 2 : 1),
                    r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
    if (box.adjusted(-2, -2, 2, 2).contains(pos)) ToggleCell(c.X, c.Y);
  } else if (wasCurrent && FView.HasOption(xjgoEditing)) {
    FView.SetEditorMode(true);
  }
  if (FView.HasOption(xjgoRangeSelect)) {
    FState = xjgsSelecting;
    // The timer keeps scrolling and extending while the drag is outside the data area.
    FScrollTimer.start();
  }
}

void GridController::MouseMove(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  FLastMouse = pos;
  switch (FState) {
    case xjgsColSizing:
    case xjgsRowSizing:
      FSizingPos = FState == xjgsColSizing ? pos.x() : pos.y();
      FView.viewport()->update();
      return;
    case xjgsSelecting: {
      const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
      // A drag extends the range only onto usable, non-fixed cells.
      if (c.X >= FView.FixedCols() && c.Y >= FView.FixedRows() && Usable(c.X, c.Y) && !(c == FCurrent)) ExtendSelection(c.X, c.Y);
      return;
    }
    case xjgsColMoving:
    case xjgsRowMoving: {
      const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
      const int i = FState == xjgsColMoving ? c.X : c.Y;
      // The target must lie in the non-fixed range, which also rejects -1 when the pointer is off
      // the cells.
      if (i >= (FState == xjgsColMoving ? FView.FixedCols() : FView.FixedRows())) FMovePos = i;
      if (!FView.viewport()->rect().contains(pos)) FScrollTimer.start();
      return;
    }
    default: break;
  }
  if (FPressed.X >= 0 && (e->buttons() & Qt::LeftButton)) {
    const GridCoord c = FView.MouseCoord(pos.x(), pos.y());
    const GridRect a = FView.Data().MergeCellColRow(FPressed.X, FPressed.Y);
    // The pressed look follows whether the pointer is over the pressed cell's merged area, as a
    // button behaves.
    SetPressState(c.X >= 0 && a.Contains(c.X, c.Y) ? psDown : psUp);
    return;
  }
  UpdateHover(pos, e->globalPosition().toPoint());
}

void GridController::TitlePressed(int col, int row) {
  const GridViewEvents& events = FView.Events();
  GridStore& D = FView.Data();
  const bool fc = col < FView.FixedCols(), fr = row < FView.FixedRows();
  if (!fc && fr) {
    // The column's current order is stNone unless it is the sorted column. With the default
    // sequence, unsorted gives Ascending, Ascending gives Descending, and Descending gives None,
    // which clears the sort.
    const SortOrder cur = col == D.SortColumn() ? D.SortType() : stNone;
    const SortOrder next = FView.FixedCellsFormat().NextSortType(cur);
    if (FView.FixedCellsFormat().ActionOnPressColTitle == pctSort) {
      if (next == stNone) D.SetSortState(col, stNone);
      else D.Sort({col, 0, FView.ColCount() - 1, FView.FixedRows(), FView.RowCount() - 1, next, nullptr});
    } else {
      SortData d{col, 0, FView.ColCount() - 1, FView.FixedRows(), FView.RowCount() - 1, next, nullptr};
      // The handler may rewrite the SortData; stNone clears the sort state of the column that is
      // currently sorted.
      if (events.OnPressTitleCol) events.OnPressTitleCol(col, row, d);
      if (d.SortType == stNone) D.SetSortState(D.SortColumn(), stNone);
      else D.Sort(d);
    }
  } else if (fc && !fr) {
    if (events.OnPressTitleRow) events.OnPressTitleRow(col, row);
  } else if (fc && fr) {
    if (events.OnPressTitleColRow) events.OnPressTitleColRow(col, row);
  } else if (events.OnButtonClick) {
    events.OnButtonClick(col, row);
  }
}

bool GridController::PressCell(int col, int row) {
  if (col < 0 || row < 0 || col >= FView.ColCount() || row >= FView.RowCount()) return false;
  QCursor cursor;
  if (!FindPressable(col, row, cursor)) return false;
  if (!FView.Data().IsFixed(col, row) && (!Usable(col, row) || !FocusCell(col, row, true))) return false;
  TitlePressed(col, row);
  return true;
}

void GridController::MouseRelease(QMouseEvent* e) {
  GridStore& D = FView.Data();
  FScrollTimer.stop();
  // The state is reset before acting, so handlers called below see the grid in its normal state.
  const GridState st = FState;
  FState = xjgsNormal;
  if (st == xjgsColSizing || st == xjgsRowSizing) {
    const int size = FSizingPos - FSizingOffset;
    // Sizes of 1 or less, for example from dragging past the left edge, are dropped.
    if (size > 1) {
      if (st == xjgsColSizing) D.SetColWidth(FSizingIndex, size);
      else D.SetRowHeight(FSizingIndex, size);
    }
    FView.viewport()->update();
    return;
  }
  if (st == xjgsColMoving || st == xjgsRowMoving) {
    if (FMovePos >= 0 && FMovePos != FMoveIndex) {
      if (st == xjgsColMoving) D.MoveColumn(FMoveIndex, FMovePos);
      else D.MoveRow(FMoveIndex, FMovePos);
    }
    FMoveIndex = FMovePos = -1;
    return;
  }
  if (FPressed.X >= 0 && e->button() == Qt::LeftButton) {
    const GridCoord p = FPressed;
    const bool down = FPressState == psDown;
    const bool fixed = D.IsFixed(p.X, p.Y);
    // utAfterMouseUp releases the look before the action and utAfterAction after it. utNever skips
    // the repaint, so the pressed look stays on screen until the cell is next painted.
    const UnpressTiming when = fixed ? FView.FixedCellsFormat().UnpressTime : FView.InnerCellsFormat().UnpressTime;
    if (down) {
      if (when == utAfterMouseUp) SetPressState(psNone);
      TitlePressed(p.X, p.Y);
      if (when == utAfterAction) SetPressState(psNone);
    }
    FPressed = {-1, -1};
    FPressState = psNone;
    if (when != utNever || !down) FView.InvalidateCell(p.X, p.Y);
  }
}

void GridController::AutoScrollTick() {
  const QRect inner(FView.Layout().FixedWidth(), FView.Layout().FixedHeight(), FView.viewport()->width() - FView.Layout().FixedWidth(), FView.viewport()->height() - FView.Layout().FixedHeight());
  const QPoint p = FLastMouse;
  int dx = 0, dy = 0;
  // The direction comes from where the last mouse point lies relative to the non-fixed area; each
  // tick scrolls one column or row.
  if (p.x() < inner.left()) dx = -1;
  else if (p.x() > inner.right()) dx = 1;
  if (p.y() < inner.top()) dy = -1;
  else if (p.y() > inner.bottom()) dy = 1;
  if (!dx && !dy) return;
  FView.MoveTopLeft(FView.LeftCol() + dx, FView.TopRow() + dy);
  if (FState == xjgsSelecting) {
    GridCoord t = FCurrent;
    // During a drag selection the range grows one step in the scroll direction.
    if (Step(dx, dy, t) && !(t == FCurrent)) ExtendSelection(t.X, t.Y);
  }
}

void GridController::Wheel(QWheelEvent* e) {
  const GridViewEvents& events = FView.Events();
  // A handler returning true consumes the wheel event.
  if (events.OnMouseWheel && events.OnMouseWheel(e)) return;
  const int d = e->angleDelta().y();
  if (d == 0) return;
  // Each wheel event moves the current cell one row, whatever the size of the delta, and only
  // inside the non-fixed rows.
  const int row = FCurrent.Y + (d < 0 ? 1 : -1);
  if (row >= FView.FixedRows() && row < FView.RowCount()) FocusCell(FCurrent.X, row, true);
  e->accept();
}

}  // namespace kdv

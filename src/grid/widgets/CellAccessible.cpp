/*
 * Answers a CellAccessible's table-cell queries through its parent GridAccessible. Grid rows and
 * columns become accessible positions through the table's shape. Spans count only the shown rows
 * or columns of a merged area, and header lists come from the table's HeaderCells. Each query
 * gives -1, 1 or an empty list when the parent is not a GridAccessible or the cell is no longer
 * valid.
 */
#include "grid/widgets/CellAccessible.h"

#include "grid/widgets/GridAccessible.h"

namespace kdv {

GridAccessible* CellAccessible::Table() const { return dynamic_cast<GridAccessible*>(parent()); }

int CellAccessible::rowIndex() const {
  const GridAccessible* t = Table();
  return t && isValid() ? t->RowPos(FRow) : -1;
}

int CellAccessible::columnIndex() const {
  const GridAccessible* t = Table();
  return t && isValid() ? t->ColPos(FCol) : -1;
}

int CellAccessible::rowExtent() const {
  const GridAccessible* t = Table();
  if (!t || !isValid()) return 1;
  const GridRect a = FGrid->MergeCellColRow(FCol, FRow);
  // Only the cell at the top of its merged area reports a span; the other cells of the area report
  // 1. For example, an area over rows 3..5 with row 4 hidden gives 2, and Shown never returns less
  // than 1.
  return a.Top == FRow ? t->Shown(t->Shape().RowPos, a.Top, a.Bottom) : 1;
}

int CellAccessible::columnExtent() const {
  const GridAccessible* t = Table();
  if (!t || !isValid()) return 1;
  const GridRect a = FGrid->MergeCellColRow(FCol, FRow);
  return a.Left == FCol ? t->Shown(t->Shape().ColPos, a.Left, a.Right) : 1;
}

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  const GridAccessible* t = Table();
  // Cells in title rows get no column headers. The cell must also have a position in the
  // accessible table, or HeaderCells would be asked for position -1.
  return t && isValid() && FRow >= FGrid->FixedRows() && rowIndex() >= 0 && columnIndex() >= 0
             ? t->HeaderCells(FCol, FRow, true)
             : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
  const GridAccessible* t = Table();
  // A row header gets no row headers of its own.
  return t && isValid() && role() != QAccessible::RowHeader && rowIndex() >= 0 && columnIndex() >= 0
             ? t->HeaderCells(FCol, FRow, false)
             : QList<QAccessibleInterface*>();
}

}  // namespace kdv

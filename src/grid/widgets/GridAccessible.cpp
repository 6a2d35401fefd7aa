/*
 * Builds the shape that maps grid rows and columns onto the accessible table, and registers the
 * factory that gives each GridView a GridAccessible. MakeShape picks the shown rows first, then
 * the columns worth reading, then the child cells, and fills the index maps in both directions.
 * GridAccessible::Shape rebuilds it whenever the store revision or the grid size changes.
 * ChildIndex lets grid code find a cell's child number, for example when reporting focus.
 */
#include "grid/widgets/GridAccessible.h"

#include "text/MarkupText.h"

namespace kdv {

namespace {

QAccessibleInterface* GridFactory(const QString&, QObject* o) {
  // Any other object gives null, so Qt goes on to its other factories.
  if (auto* g = qobject_cast<GridView*>(o)) return new GridAccessible(g);
  return nullptr;
}

}  // namespace

TableShape GridAccessible::MakeShape(GridView* g) {
  TableShape s;
  const GridStore& d = g->Data();
  const int rows = g->RowCount(), cols = g->ColCount();
  s.RowCount = rows;
  s.ColCount = cols;
  s.Revision = g->StoreRevision();
  std::vector<int> shownCols;
  for (int c = 0; c < cols; ++c)
    if (d.ColWidth(c) > 0) shownCols.push_back(c);
  auto origin = [&](int c, int r) {
    const GridRect a = d.MergeCellColRow(c, r);
    return GridCoord{a.Left, a.Top};
  };
  // A row counts when one of its shown cells starts there.
  for (int r = 0; r < rows; ++r) {
    if (d.RowHeight(r) <= 0) continue;
    for (int c : shownCols)
      if (origin(c, r).Y == r) {
        s.Rows.push_back(r);
        break;
      }
  }
  // A column counts when one of its cells in those rows starts there, and a
  // title column only when it has something to read.
  for (int c : shownCols) {
    // Data columns and title columns holding values count at once. Any other title column needs a
    // cell starting in it with non-empty painted text.
    bool starts = false, text = c >= g->FixedCols() || d.ColHoldsValues(c);
    for (int r : s.Rows) {
      const GridCoord o = origin(c, r);
      if (o.X != c) continue;
      starts = true;
      if (!text && o.Y == r && !StripMarkupTags(g->PaintedText(c, r)).trimmed().isEmpty()) text = true;
      if (text) break;
    }
    if (starts && text) s.Cols.push_back(c);
  }
  s.RowPos.assign(rows, -1);
  s.ColPos.assign(cols, -1);
  for (size_t i = 0; i < s.Rows.size(); ++i) s.RowPos[s.Rows[i]] = static_cast<int>(i);
  for (size_t i = 0; i < s.Cols.size(); ++i) s.ColPos[s.Cols[i]] = static_cast<int>(i);
  for (int r : s.Rows)
    for (int c : s.Cols) {
      const GridCoord o = origin(c, r);
      // A cell becomes a child when it is the top-left of its area, or when the area's first row
      // or column is not in the table. An area whose first column is hidden is then still
      // represented by the cells in its shown columns. Children are added row by row.
      const bool own = (o.X == c || s.ColPos[o.X] < 0) && (o.Y == r || s.RowPos[o.Y] < 0);
      if (!own || s.ChildIndex.count({r, c})) continue;
      s.ChildIndex[{r, c}] = static_cast<int>(s.Children.size());
      s.Children.push_back({c, r});
    }
  return s;
}

void GridAccessible::Install() {
  // The static flag makes every call after the first a no-op, since each grid constructor calls
  // this.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(GridFactory);
}

int GridAccessible::ChildIndex(GridView* grid, int col, int row) {
  auto* t = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  if (!t) return -1;
  const GridRect a = grid->MergeCellColRow(col, row);
  // Tries the area's top-left first, then the cell itself for areas whose first row or column is
  // not shown.
  const int child = t->ChildOf(a.Left, a.Top);
  return child >= 0 ? child : t->ChildOf(col, row);
}

}  // namespace kdv

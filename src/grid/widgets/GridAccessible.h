// The grid as a screen reader sees it: a table of the rows and columns on
// screen (hidden ones left out, and rows or columns that merged cells cover
// completely), the title rows as column headers, the title columns as row
// headers (a fixed column that holds values is data); a cell's name is the
// text it is painted with, markup removed. Read-only cells are read-only, not
// disabled.
#pragma once

#include "grid/widgets/CellAccessible.h"
#include "grid/widgets/GridView.h"

#include <QAccessibleWidget>
#include <map>
#include <vector>

namespace kdv {

// Where the grid's rows and columns sit in the accessible table.
struct TableShape {
  quint64 Revision = ~quint64(0);
  int RowCount = -1, ColCount = -1;
  std::vector<int> Rows, Cols;        // accessible index -> grid index
  std::vector<int> RowPos, ColPos;    // grid index -> accessible index or -1
  std::vector<GridCoord> Children;  // the cells that are children, row by row
  std::map<std::pair<int, int>, int> ChildIndex;  // (grid row, grid col) -> child
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridView* g) : QAccessibleWidget(g, QAccessible::Table) {}
  // Installs the factory of grid tables (done by every grid's constructor).
  static void Install();
  // The index of a cell among the table's children (-1 when the table does not show it).
  static int ChildIndex(GridView* grid, int col, int row);
  ~GridAccessible() override { DropCells(); }
  GridView* Grid() const { return static_cast<GridView*>(widget()); }

  const TableShape& Shape() const {
    GridView* g = Grid();
    if (FShape.Revision != g->StoreRevision() || FShape.RowCount != g->RowCount() || FShape.ColCount != g->ColCount())
      FShape = MakeShape(g);
    return FShape;
  }
  // The accessible position of a grid cell's area: the first shown row and
  // column it covers.
  int RowPos(int row) const { return row >= 0 && row < int(Shape().RowPos.size()) ? Shape().RowPos[row] : -1; }
  int ColPos(int col) const { return col >= 0 && col < int(Shape().ColPos.size()) ? Shape().ColPos[col] : -1; }
  int Shown(const std::vector<int>& pos, int from, int to) const {
    int n = 0;
    for (int i = from; i <= to && i < int(pos.size()); ++i) n += pos[i] >= 0;
    return std::max(n, 1);
  }
  int ChildOf(int col, int row) const {
    const auto& idx = Shape().ChildIndex;
    auto it = idx.find({row, col});
    return it == idx.end() ? -1 : it->second;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int childCount() const override { return static_cast<int>(Shape().Children.size()); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= childCount()) return nullptr;
    const GridCoord c = Shape().Children[i];
    return GridCell(c.Y, c.X);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!c || c->role() == QAccessible::Table) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(c)->tableCellInterface();
    if (!cell) return -1;
    const int r = cell->rowIndex(), k = cell->columnIndex();
    if (r < 0 || k < 0 || r >= rowCount() || k >= columnCount()) return -1;
    return ChildOf(Shape().Cols[k], Shape().Rows[r]);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const GridCoord c = Grid()->MouseCoord(p.x(), p.y());
    if (c.X < 0 || c.Y < 0) return nullptr;
    return cellAt(RowPos(Grid()->MergeCellColRow(c.X, c.Y).Top), ColPos(Grid()->MergeCellColRow(c.X, c.Y).Left));
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The current cell reports the focus.
    if (ChildIndex(Grid(), Grid()->Col(), Grid()->Row()) >= 0) s.focused = false;
    return s;
  }
  QAccessibleInterface* focusChild() const override {
    return Grid()->hasFocus() ? child(ChildIndex(Grid(), Grid()->Col(), Grid()->Row())) : nullptr;
  }

  // The cell of a grid position: the first cell of its merged area.
  QAccessibleInterface* GridCell(int row, int col) const {
    const GridRect a = Grid()->MergeCellColRow(col, row);
    if (RowPos(a.Top) >= 0 && ColPos(a.Left) >= 0) {
      row = a.Top;
      col = a.Left;
    }
    const auto key = std::make_pair(row, col);
    auto it = FCells.find(key);
    if (it != FCells.end())
      if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
    auto* cell = new CellAccessible(Grid(), row, col);
    FCells[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int col) const override {
    if (row < 0 || col < 0 || row >= rowCount() || col >= columnCount()) return nullptr;
    return GridCell(Shape().Rows[row], Shape().Cols[col]);
  }
  int selectedCellCount() const override { return static_cast<int>(selectedCells().size()); }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> l;
    const GridRect s = Grid()->Selection();
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c)
        if (ChildOf(c, r) >= 0) l << GridCell(r, c);
    return l;
  }
  QString columnDescription(int col) const override {
    if (col < 0 || col >= columnCount()) return QString();
    QStringList parts;
    for (int r : Shape().Rows) {
      if (r >= Grid()->FixedRows()) break;
      const QString t = cellAt(RowPos(r), col)->text(QAccessible::Name);
      if (!t.isEmpty() && !parts.contains(t)) parts << t;
    }
    return parts.join(QLatin1Char(' '));
  }
  QString rowDescription(int row) const override {
    if (row < 0 || row >= rowCount()) return QString();
    QStringList parts;
    for (int k = 0; k < columnCount(); ++k) {
      QAccessibleInterface* c = cellAt(row, k);
      if (c->role() != QAccessible::RowHeader) continue;
      const QString t = c->text(QAccessible::Name);
      if (!t.isEmpty() && !parts.contains(t)) parts << t;
    }
    return parts.join(QLatin1Char(' '));
  }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return static_cast<int>(Shape().Cols.size()); }
  int rowCount() const override { return static_cast<int>(Shape().Rows.size()); }
  QList<int> selectedColumns() const override {
    QList<int> l;
    const GridRect s = Grid()->Selection();
    if (s.Top <= Grid()->FixedRows() && s.Bottom == Grid()->RowCount() - 1)
      for (int c = s.Left; c <= s.Right; ++c)
        if (ColPos(c) >= 0) l << ColPos(c);
    return l;
  }
  QList<int> selectedRows() const override {
    QList<int> l;
    const GridRect s = Grid()->Selection();
    if (s.Left <= Grid()->FixedCols() && s.Right == Grid()->ColCount() - 1)
      for (int r = s.Top; r <= s.Bottom; ++r)
        if (RowPos(r) >= 0) l << RowPos(r);
    return l;
  }
  bool isColumnSelected(int col) const override { return selectedColumns().contains(col); }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  bool selectRow(int row) override {
    if (row < 0 || row >= rowCount() || Shape().Rows[row] < Grid()->FixedRows()) return false;
    return Grid()->FocusCell(Grid()->Col(), Shape().Rows[row], true);
  }
  bool selectColumn(int col) override {
    if (col < 0 || col >= columnCount() || Shape().Cols[col] < Grid()->FixedCols()) return false;
    return Grid()->FocusCell(Shape().Cols[col], Grid()->Row(), true);
  }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  // The title cells of a cell's column (title rows) or row (title columns).
  QList<QAccessibleInterface*> HeaderCells(int col, int row, bool columnHeaders) const {
    QList<QAccessibleInterface*> l;
    auto add = [&](QAccessibleInterface* c, QAccessible::Role role) {
      if (c && c->role() == role && !l.contains(c)) l << c;
    };
    const int r0 = RowPos(row), c0 = ColPos(col);
    if (columnHeaders) {
      for (int r = 0; r < rowCount(); ++r)
        if (r != r0) add(cellAt(r, c0), QAccessible::ColumnHeader);
    } else {
      for (int c = 0; c < columnCount(); ++c)
        if (c != c0) add(cellAt(r0, c), QAccessible::RowHeader);
    }
    return l;
  }

 private:
  static TableShape MakeShape(GridView* g);
  void DropCells() {
    for (const auto& [key, id] : FCells) QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
  }
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
  mutable TableShape FShape;
};

}  // namespace kdv

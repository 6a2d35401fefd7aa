// The grid as a screen reader sees it: a table of the rows and columns on
// screen (hidden ones left out, and rows or columns that merged cells cover
// completely), the title rows as column headers, the title columns as row
// headers (a fixed column that holds values is data); a cell's name is the
// text it is painted with, markup removed. Read-only cells are read-only, not
// disabled.
#include "grid/widgets/GridView.h"

#include "text/MarkupText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <map>

namespace kdv {

namespace {

// Where the grid's rows and columns sit in the accessible table.
struct TableShape {
  quint64 Revision = ~quint64(0);
  int RowCount = -1, ColCount = -1;
  std::vector<int> Rows, Cols;        // accessible index -> grid index
  std::vector<int> RowPos, ColPos;    // grid index -> accessible index or -1
  std::vector<GridCoord> Children;  // the cells that are children, row by row
  std::map<std::pair<int, int>, int> ChildIndex;  // (grid row, grid col) -> child
};

TableShape MakeShape(GridView* g) {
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
      const bool own = (o.X == c || s.ColPos[o.X] < 0) && (o.Y == r || s.RowPos[o.Y] < 0);
      if (!own || s.ChildIndex.count({r, c})) continue;
      s.ChildIndex[{r, c}] = static_cast<int>(s.Children.size());
      s.Children.push_back({c, r});
    }
  return s;
}

class GridAccessible;

class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  CellAccessible(GridView* g, int row, int col) : FGrid(g), FRow(row), FCol(col) {}
  bool isValid() const override { return FGrid && FRow < FGrid->RowCount() && FCol < FGrid->ColCount(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FGrid); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    if (t == QAccessible::Name) return StripMarkupTags(FGrid->PaintedText(FCol, FRow)).trimmed();
    if (t == QAccessible::Value) {
      bool v;
      if (!FGrid->Data().IsFixed(FCol, FRow) &&
          (FGrid->Data().GetBoolean(FCol, FRow, v) || FGrid->Data().GetRBBoolean(FCol, FRow, v)))
        return v ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect r = FGrid->Data().IsFixed(FCol, FRow) ? FGrid->MergeCellRect(FCol, FRow) : FGrid->CellRect(FCol, FRow);
    if (r.isEmpty()) return QRect();
    return QRect(FGrid->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::Cell;
    if (FRow < FGrid->FixedRows()) return QAccessible::ColumnHeader;
    if (FCol < FGrid->FixedCols() && !FGrid->Data().ColHoldsValues(FCol)) return QAccessible::RowHeader;
    const CellValueType t = FGrid->Data().ColValueType(FCol);
    if (t == vtBoolean) return QAccessible::CheckBox;
    if (t == vtRBBoolean) return QAccessible::RadioButton;
    if (t == vtButton) return QAccessible::Button;
    return QAccessible::Cell;
  }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const GridStore& d = FGrid->Data();
    s.selectable = !d.IsFixed(FCol, FRow);
    s.focusable = s.selectable;
    s.selected = s.selectable && isSelected();
    s.focused = FGrid->hasFocus() && FGrid->Col() == FCol && FGrid->Row() == FRow;
    s.disabled = !FGrid->isEnabled();
    s.readOnly = d.IsFixed(FCol, FRow) || !d.CellEnabled(FCol, FRow);
    s.invisible = rect().isEmpty();
    s.offscreen = s.invisible;
    bool v;
    if (!d.IsFixed(FCol, FRow) && (d.GetBoolean(FCol, FRow, v) || d.GetRBBoolean(FCol, FRow, v))) {
      s.checkable = true;
      s.checked = v;
    }
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableCellInterface) return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }

  // Titles and buttons are pressed as by the mouse; check cells toggle.
  QStringList actionNames() const override {
    if (!isValid()) return {};
    const GridStore& d = FGrid->Data();
    if (d.IsFixed(FCol, FRow)) return {pressAction()};
    const CellValueType t = d.ColValueType(FCol);
    if (t == vtBoolean || t == vtRBBoolean) return {toggleAction()};
    if (t == vtButton) return {pressAction()};
    return {};
  }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    if (name == pressAction()) {
      FGrid->PressCell(FCol, FRow);
    } else if (name == toggleAction() && FGrid->FocusCell(FCol, FRow, true)) {
      QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
      QApplication::sendEvent(FGrid, &space);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  bool isSelected() const override { return FGrid && FGrid->Selection().Contains(FCol, FRow); }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override;
  int rowIndex() const override;
  int columnExtent() const override;
  int rowExtent() const override;
  QAccessibleInterface* table() const override { return parent(); }

 private:
  GridAccessible* Table() const;
  QPointer<GridView> FGrid;
  int FRow, FCol;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(GridView* g) : QAccessibleWidget(g, QAccessible::Table) {}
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
    if (ChildOf(Grid()->Col(), Grid()->Row()) >= 0) s.focused = false;
    return s;
  }
  QAccessibleInterface* focusChild() const override {
    return Grid()->hasFocus() ? child(ChildOf(Grid()->Col(), Grid()->Row())) : nullptr;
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
  void DropCells() {
    for (const auto& [key, id] : FCells) QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
  }
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
  mutable TableShape FShape;
};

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
  return t && isValid() && FRow >= FGrid->FixedRows() && rowIndex() >= 0 && columnIndex() >= 0
             ? t->HeaderCells(FCol, FRow, true)
             : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
  const GridAccessible* t = Table();
  return t && isValid() && role() != QAccessible::RowHeader && rowIndex() >= 0 && columnIndex() >= 0
             ? t->HeaderCells(FCol, FRow, false)
             : QList<QAccessibleInterface*>();
}

QAccessibleInterface* GridFactory(const QString&, QObject* o) {
  if (auto* g = qobject_cast<GridView*>(o)) return new GridAccessible(g);
  return nullptr;
}

}  // namespace

void InstallStringGridAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(GridFactory);
}

int GridAccessibleChildIndex(GridView* grid, int col, int row) {
  auto* t = dynamic_cast<GridAccessible*>(QAccessible::queryAccessibleInterface(grid));
  if (!t) return -1;
  const GridRect a = grid->MergeCellColRow(col, row);
  const int child = t->ChildOf(a.Left, a.Top);
  return child >= 0 ? child : t->ChildOf(col, row);
}

}  // namespace kdv

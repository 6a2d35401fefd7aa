// The grid as a screen reader sees it: a table of every row and column, the
// title rows as column headers and the title columns as row headers; a cell's
// name is the text it is painted with, markup removed.
#include "grid/widgets/StringGrid.h"

#include "text/MarkupText.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <map>

namespace {

class GridAccessible;

class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  CellAccessible(TXJStringGrid* g, int row, int col) : FGrid(g), FRow(row), FCol(col) {}
  bool isValid() const override { return FGrid && FRow < FGrid->RowCount() && FCol < FGrid->ColCount(); }
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FGrid); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    if (t == QAccessible::Name) return StripMarkupTags(FGrid->PaintedText(FCol, FRow));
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
    if (FCol < FGrid->FixedCols()) return QAccessible::RowHeader;
    const TXJCellValueType t = FGrid->Data().ColValueType(FCol);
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
    const TXJGridData& d = FGrid->Data();
    s.selectable = !d.IsFixed(FCol, FRow);
    s.focusable = s.selectable;
    s.selected = s.selectable && isSelected();
    s.focused = FGrid->hasFocus() && FGrid->Col() == FCol && FGrid->Row() == FRow;
    s.disabled = !d.CellEnabled(FCol, FRow);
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
    const TXJGridData& d = FGrid->Data();
    if (d.IsFixed(FCol, FRow)) return {pressAction()};
    const TXJCellValueType t = d.ColValueType(FCol);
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
  int columnIndex() const override { return FCol; }
  int rowIndex() const override { return FRow; }
  int columnExtent() const override { return Area().Right - Area().Left + 1; }
  int rowExtent() const override { return Area().Bottom - Area().Top + 1; }
  QAccessibleInterface* table() const override { return parent(); }

 private:
  TXJGridRect Area() const {
    if (!isValid()) return {FCol, FRow, FCol, FRow};
    const TXJGridRect a = FGrid->MergeCellColRow(FCol, FRow);
    // Extents are told by the first cell of a merged area.
    if (a.Left == FCol && a.Top == FRow) return a;
    return {FCol, FRow, FCol, FRow};
  }
  QPointer<TXJStringGrid> FGrid;
  int FRow, FCol;
};

class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit GridAccessible(TXJStringGrid* g) : QAccessibleWidget(g, QAccessible::Table) {}
  ~GridAccessible() override { DropCells(); }
  TXJStringGrid* Grid() const { return static_cast<TXJStringGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  int childCount() const override { return Grid()->RowCount() * Grid()->ColCount(); }
  QAccessibleInterface* child(int i) const override {
    const int cols = Grid()->ColCount();
    if (i < 0 || i >= childCount()) return nullptr;
    return cellAt(i / cols, i % cols);
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!c || c->role() == QAccessible::Table) return -1;
    auto* cell = const_cast<QAccessibleInterface*>(c)->tableCellInterface();
    if (!cell) return -1;
    return cell->rowIndex() * Grid()->ColCount() + cell->columnIndex();
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = Grid()->viewport()->mapFromGlobal(QPoint(x, y));
    const TXJGridCoord c = Grid()->MouseCoord(p.x(), p.y());
    return c.X >= 0 && c.Y >= 0 ? cellAt(c.Y, c.X) : nullptr;
  }

  // QAccessibleTableInterface
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int col) const override {
    if (row < 0 || col < 0 || row >= Grid()->RowCount() || col >= Grid()->ColCount()) return nullptr;
    const auto key = std::make_pair(row, col);
    auto it = FCells.find(key);
    if (it != FCells.end())
      if (QAccessibleInterface* i = QAccessible::accessibleInterface(it->second)) return i;
    auto* cell = new CellAccessible(Grid(), row, col);
    FCells[key] = QAccessible::registerAccessibleInterface(cell);
    return cell;
  }
  int selectedCellCount() const override {
    const TXJGridRect s = Grid()->Selection();
    return (s.Right - s.Left + 1) * (s.Bottom - s.Top + 1);
  }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> l;
    const TXJGridRect s = Grid()->Selection();
    for (int r = s.Top; r <= s.Bottom; ++r)
      for (int c = s.Left; c <= s.Right; ++c) l << cellAt(r, c);
    return l;
  }
  QString columnDescription(int col) const override {
    QStringList parts;
    for (int r = 0; r < Grid()->FixedRows(); ++r) {
      const QString t = StripMarkupTags(Grid()->PaintedText(col, r));
      if (!t.isEmpty()) parts << t;
    }
    return parts.join(QLatin1Char(' '));
  }
  QString rowDescription(int row) const override {
    QStringList parts;
    for (int c = 0; c < Grid()->FixedCols(); ++c) {
      const QString t = StripMarkupTags(Grid()->PaintedText(c, row));
      if (!t.isEmpty()) parts << t;
    }
    return parts.join(QLatin1Char(' '));
  }
  int selectedColumnCount() const override { return static_cast<int>(selectedColumns().size()); }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return Grid()->ColCount(); }
  int rowCount() const override { return Grid()->RowCount(); }
  QList<int> selectedColumns() const override {
    QList<int> l;
    const TXJGridRect s = Grid()->Selection();
    if (s.Top <= Grid()->FixedRows() && s.Bottom == Grid()->RowCount() - 1)
      for (int c = s.Left; c <= s.Right; ++c) l << c;
    return l;
  }
  QList<int> selectedRows() const override {
    QList<int> l;
    const TXJGridRect s = Grid()->Selection();
    if (s.Left <= Grid()->FixedCols() && s.Right == Grid()->ColCount() - 1)
      for (int r = s.Top; r <= s.Bottom; ++r) l << r;
    return l;
  }
  bool isColumnSelected(int col) const override { return selectedColumns().contains(col); }
  bool isRowSelected(int row) const override { return selectedRows().contains(row); }
  bool selectRow(int row) override {
    if (row < Grid()->FixedRows() || row >= Grid()->RowCount()) return false;
    return Grid()->FocusCell(Grid()->Col(), row, true);
  }
  bool selectColumn(int col) override {
    if (col < Grid()->FixedCols() || col >= Grid()->ColCount()) return false;
    return Grid()->FocusCell(col, Grid()->Row(), true);
  }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override { DropCells(); }

  QList<QAccessibleInterface*> HeaderCells(int col, int row, bool columnHeaders) const {
    QList<QAccessibleInterface*> l;
    if (columnHeaders) {
      for (int r = 0; r < Grid()->FixedRows(); ++r)
        if (r != row) l << cellAt(r, col);
    } else {
      for (int c = 0; c < Grid()->FixedCols(); ++c)
        if (c != col) l << cellAt(row, c);
    }
    return l;
  }

 private:
  void DropCells() {
    for (const auto& [key, id] : FCells) QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
  }
  mutable std::map<std::pair<int, int>, QAccessible::Id> FCells;
};

QList<QAccessibleInterface*> CellAccessible::columnHeaderCells() const {
  auto* t = dynamic_cast<GridAccessible*>(parent());
  return t && isValid() && FRow >= FGrid->FixedRows() ? t->HeaderCells(FCol, FRow, true)
                                                       : QList<QAccessibleInterface*>();
}

QList<QAccessibleInterface*> CellAccessible::rowHeaderCells() const {
  auto* t = dynamic_cast<GridAccessible*>(parent());
  return t && isValid() && FCol >= FGrid->FixedCols() ? t->HeaderCells(FCol, FRow, false)
                                                       : QList<QAccessibleInterface*>();
}

QAccessibleInterface* GridFactory(const QString&, QObject* o) {
  if (auto* g = qobject_cast<TXJStringGrid*>(o)) return new GridAccessible(g);
  return nullptr;
}

}  // namespace

void InstallStringGridAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(GridFactory);
}

// One cell of the grid as a screen reader sees it: its name is the text it is
// painted with, markup removed; check cells report their state, and titles,
// buttons and check cells can be pressed or toggled.
#pragma once

#include "grid/widgets/GridController.h"
#include "grid/widgets/GridView.h"
#include "text/MarkupText.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace kdv {

class GridAccessible;

// Created on demand by GridAccessible::GridCell for one grid row and column. It has no QObject of
// its own (object() is null) and reaches the grid through a QPointer, so most queries first check
// isValid and fall back to empty results.
class CellAccessible : public QAccessibleInterface,
                       public QAccessibleTableCellInterface,
                       public QAccessibleActionInterface {
 public:
  // row and col are grid coordinates, not positions in the accessible table.
  CellAccessible(GridView* g, int row, int col) : FGrid(g), FRow(row), FCol(col) {}
  // The QPointer becomes null when the grid is destroyed. The cell also becomes invalid when the
  // grid shrinks below its position.
  bool isValid() const override { return FGrid && FRow < FGrid->RowCount() && FCol < FGrid->ColCount(); }
  QObject* object() const override { return nullptr; }
  // The parent is the grid's own interface; Table() casts it to GridAccessible for the shape
  // lookups.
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
      // The value is "checked" or "unchecked" only for non-fixed cells whose Boolean or radio
      // value can be read; every other cell gives an empty value.
      if (!FGrid->Data().IsFixed(FCol, FRow) &&
          (FGrid->Data().GetBoolean(FCol, FRow, v) || FGrid->Data().GetRBBoolean(FCol, FRow, v)))
        return v ? QStringLiteral("checked") : QStringLiteral("unchecked");
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    // Fixed cells report the rectangle of their whole merged area, other cells their own
    // rectangle. The result is mapped from viewport to global coordinates.
    const QRect r = FGrid->Data().IsFixed(FCol, FRow) ? FGrid->MergeCellRect(FCol, FRow) : FGrid->CellRect(FCol, FRow);
    if (r.isEmpty()) return QRect();
    return QRect(FGrid->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::Cell;
    // The order of checks matters: title rows win first, then title columns unless the column
    // holds values, then the column's value type.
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
    // Focusable follows the controller's Reachable, so it depends on the same rules the keyboard
    // uses.
    s.focusable = FGrid->Controller().Reachable(FCol, FRow);
    s.selectable = !d.IsFixed(FCol, FRow);
    s.selected = s.selectable && isSelected();
    // The current cell is compared by the top-left of its merged area, the same cell that
    // GridAccessible uses to represent the area.
    const GridRect current = FGrid->MergeCellColRow(FGrid->Col(), FGrid->Row());
    s.focused = FGrid->hasFocus() && current.Left == FCol && current.Top == FRow;
    s.disabled = !FGrid->isEnabled();
    s.readOnly = d.IsFixed(FCol, FRow) || !d.CellEnabled(FCol, FRow);
    // An empty rectangle (zero size, or not on screen) marks the cell as both invisible and
    // offscreen.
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
    // Any fixed cell offers press, whatever its column type; FindPressable decides later whether
    // the press does anything.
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

  // A cell is selected when it lies inside the grid's selection rectangle.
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

}  // namespace kdv

// Where a grid's cells lie for a client size and a top-left cell: the fixed
// parts, the scrolling parts, hidden rows and columns, and which cell is at a
// point. Every question costs only the cells that are shown.
#pragma once

#include "grid/GridStore.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <climits>

namespace kdv {

class GridLayout {
 public:
  static constexpr int NotShown = INT_MIN;

  // colLine/rowLine: the line widths of the two axes (0 when their lines are off).
  GridLayout(const GridStore& data, int colLine, int rowLine, QSize client, GridCoord topLeft)
      : D(data), FColLine(colLine), FRowLine(rowLine), FClient(client), FTopLeft(topLeft) {}

  // The line widths of the two axes.
  int ColLine() const { return FColLine; }
  int RowLine() const { return FRowLine; }
  // Pixels a column (row) takes with its line; 0 for a hidden one.
  int ColExtent(int c) const { return std::max(0, D.ColWidth(c) + FColLine); }
  int RowExtent(int r) const { return std::max(0, D.RowHeight(r) + FRowLine); }
  int FixedWidth() const;
  int FixedHeight() const;
  // Left (top) edge of a shown column (row); NotShown otherwise.
  int ColX(int c) const;
  int RowY(int r) const;
  // The cell's rectangle without its lines; empty when not shown.
  QRect CellRect(int c, int r) const;
  // The cell at a point; -1 parts outside.
  GridCoord CellAt(const QPoint& p) const;
  // The largest top-left column (row) that still fills the client area.
  int MaxLeftCol() const;
  int MaxTopRow() const;
  // Fully shown scrolling columns (rows).
  int VisibleColCount() const;
  int VisibleRowCount() const;
  // The last column (row) with any part shown, from the top-left one.
  int LastShownCol() const;
  int LastShownRow() const;

 private:
  const GridStore& D;
  int FColLine, FRowLine;
  QSize FClient;
  GridCoord FTopLeft;
};

}  // namespace kdv

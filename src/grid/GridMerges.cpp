/*
 * Works out which merged title area holds a cell and what that area shows. The declaration gives,
 * for each fixed row or column, a group size. Area lines a title cell up with a group counted from
 * the first inner column or row, and then lets any page span that contains the cell replace that
 * result. Text then reads the area's cells through the caller's function and joins their texts.
 */
#include "grid/GridMerges.h"

#include <algorithm>

namespace kdv {

// Indexes that are negative or past the stored entries read as 1, so an undeclared title row or
// column is never merged.
int GridMerges::FixedCol(int i) const {
  return i >= 0 && i < static_cast<int>(FFixedCols.size()) ? FFixedCols[i] : 1;
}

int GridMerges::FixedRow(int i) const {
  return i >= 0 && i < static_cast<int>(FFixedRows.size()) ? FFixedRows[i] : 1;
}

void GridMerges::SetFixedCol(int i, int n) {
  // Growing the vector pads the new entries with 1, so declaring index 5 leaves indexes 0 to 4
  // unmerged.
  if (static_cast<int>(FFixedCols.size()) <= i) FFixedCols.resize(i + 1, 1);
  FFixedCols[i] = std::clamp(n, 1, 255);
}

void GridMerges::SetFixedRow(int i, int n) {
  if (static_cast<int>(FFixedRows.size()) <= i) FFixedRows.resize(i + 1, 1);
  FFixedRows[i] = std::clamp(n, 1, 255);
}

void GridMerges::ClearDeclaration() {
  FFixedCols.clear();
  FFixedRows.clear();
}

bool GridMerges::ClearSpans() {
  if (FSpans.empty()) return false;
  FSpans.clear();
  return true;
}

GridRect GridMerges::Area(int col, int row, const GridExtents& e) const {
  GridRect a{col, row, col, row};
  const bool fixedCol = col < e.FixedCols, fixedRow = row < e.FixedRows;
  if (!fixedCol && !fixedRow) return a;
  if (fixedRow && !fixedCol) {
    const int n = FixedRow(row);
    if (n >= 2) {
      // Groups count from the first inner column. With FixedCols 1 and n 3, column 5 gives (5-1)%3
      // = 1, so Left is 4 and Right is 6, clipped to the last column.
      a.Left = col - ((col - e.FixedCols) % n);
      a.Right = std::min(a.Left + n - 1, e.ColCount - 1);
    }
  } else if (fixedCol && !fixedRow) {
    const int n = FixedCol(col);
    if (n >= 2) {
      a.Top = row - ((row - e.FixedRows) % n);
      a.Bottom = std::min(a.Top + n - 1, e.RowCount - 1);
    }
  }
  // Only title cells reach this loop, because inner cells returned above. The first span that
  // contains the cell wins, and its far edges are clipped to the grid.
  for (const GridMerge& m : FSpans)
    if (col >= m.Col && col < m.Col + m.ColSpan && row >= m.Row && row < m.Row + m.RowSpan) {
      a = {m.Col, m.Row, std::min(m.Col + m.ColSpan, e.ColCount) - 1, std::min(m.Row + m.RowSpan, e.RowCount) - 1};
      break;
    }
  return a;
}

QString GridMerges::Text(const GridRect& a, const std::function<QString(int, int)>& cellText) const {
  const bool single = a.Left == a.Right && a.Top == a.Bottom;
  // A single cell, or an area with text merging off, shows only its top-left cell.
  if (single || !FMergeCellStrings) return cellText(a.Left, a.Top);
  QString s;
  // Rows join with CRLF and columns with a space only when those flags are set; otherwise the
  // texts run together.
  for (int r = a.Top; r <= a.Bottom; ++r) {
    if (r > a.Top && FUseLineBreakForMergedRows) s += QStringLiteral("\r\n");
    for (int c = a.Left; c <= a.Right; ++c) {
      if (c > a.Left && FUseSpaceForMergedCols) s += QLatin1Char(' ');
      s += cellText(c, r);
    }
  }
  return s;
}

}  // namespace kdv

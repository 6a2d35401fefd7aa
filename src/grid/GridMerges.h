// Merged title cells: the declaration (every n inner columns share one cell
// in a fixed row, every n inner rows one cell in a fixed column) and the spans
// a page adds on top of it.
#pragma once

#include "grid/GridRect.h"

#include <QString>
#include <functional>
#include <vector>

namespace kdv {

// A span of title cells shown as one.
struct GridMerge {
  int Col = 0, Row = 0, ColSpan = 1, RowSpan = 1;
};

// The extents of the grid a merge is worked out in.
struct GridExtents {
  int ColCount = 0, RowCount = 0, FixedCols = 0, FixedRows = 0;
};

class GridMerges {
 public:
  // Entry i of the declaration: how many inner rows (columns) share one cell
  // in fixed column (row) i; 1 when not declared.
  int FixedCol(int fixedCol) const;
  int FixedRow(int fixedRow) const;
  void SetFixedCol(int fixedCol, int n);  // n clamped to 1..255
  void SetFixedRow(int fixedRow, int n);
  void ClearDeclaration();

  // Whether a merged area shows the texts of all its cells, and how they join.
  bool MergeCellStrings() const { return FMergeCellStrings; }
  bool UseLineBreakForMergedRows() const { return FUseLineBreakForMergedRows; }
  bool UseSpaceForMergedCols() const { return FUseSpaceForMergedCols; }
  void SetMergeCellStrings(bool v) { FMergeCellStrings = v; }
  void SetUseLineBreakForMergedRows(bool v) { FUseLineBreakForMergedRows = v; }
  void SetUseSpaceForMergedCols(bool v) { FUseSpaceForMergedCols = v; }

  const std::vector<GridMerge>& Spans() const { return FSpans; }
  void AddSpan(const GridMerge& m) { FSpans.push_back(m); }
  // False when there was none.
  bool ClearSpans();

  // The merged area holding a cell (the cell alone when none); a page's span
  // wins over the declaration.
  GridRect Area(int col, int row, const GridExtents& e) const;
  // What a merged area shows, given what each cell shows.
  QString Text(const GridRect& area, const std::function<QString(int col, int row)>& cellText) const;

 private:
  std::vector<int> FFixedCols, FFixedRows;
  bool FMergeCellStrings = true, FUseLineBreakForMergedRows = false, FUseSpaceForMergedCols = false;
  std::vector<GridMerge> FSpans;
};

}  // namespace kdv

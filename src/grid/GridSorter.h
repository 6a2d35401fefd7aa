// Sorting a grid's rows by one column: the built-in order of each value type
// or the page's own comparison, within a block of rows and columns.
#pragma once

#include "grid/CellValueType.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

namespace kdv {

class GridStore;

enum SortOrder : uint8_t { stAscending, stDescending, stNone };

using GridSortFunction = std::function<int(const GridStore& grid, int sortCol, int row1, int row2)>;
struct SortData {
  int SortCol = -1, LeftCol = 0, RightCol = 0, TopRow = 0, BottomRow = 0;
  SortOrder SortType = stNone;
  GridSortFunction GridSortCompare;
};

// Locale-aware, case-sensitive text order of sorted text columns.
int GridCompareStrings(const QString& a, const QString& b);

class GridSorter {
 public:
  // The block is clipped to the grid's inner rows and its columns.
  GridSorter(GridStore& grid, const SortData& d);
  // False when the block holds fewer than two rows.
  bool HasRows() const { return FTop < FBottom; }
  // Reorders the rows; cells of columns outside the block (but the sort
  // column) stay where they are.
  void Run();

  // Built-in comparison of the row under test with the pivot row for the column's type.
  static int CompareRows(const GridStore& grid, int col, int pivotRow, int row);

 private:
  void SortRange(int lo, int hi, const std::function<int(int, int)>& cmp);
  void Exchange(int i, int j);

  GridStore& FGrid;
  const SortData& FData;
  int FLeft, FRight, FTop, FBottom;
  // Numeric sort keys by row, exchanged with their rows; empty when the cells are compared.
  std::vector<double> FKeys;
};

}  // namespace kdv

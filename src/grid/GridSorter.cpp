/*
 * Sorts a block of a grid's rows by one column with an in-place quicksort that works directly on
 * the GridStore. Run picks the comparison: the page's own function, numeric keys read once into
 * FKeys, or CompareRows by column type. SortRange then drives Exchange. Exchange swaps whole rows
 * in the store and the matching keys, then swaps back the cells of columns outside the block, so
 * only the block and the sort column move.
 */
#include "grid/GridSorter.h"

#include "grid/CellValueText.h"
#include "grid/GridStore.h"
#include "settings/Units.h"

#include <algorithm>
#include <cmath>

namespace kdv {

int GridCompareStrings(const QString& a, const QString& b) { return QString::localeAwareCompare(a, b); }

// Corners are put in order and clipped; Top never goes above FixedRows, so title rows never take
// part in the sort.
GridSorter::GridSorter(GridStore& grid, const SortData& d) : FGrid(grid), FData(d) {
  FLeft = std::max(std::min(d.LeftCol, d.RightCol), 0);
  FRight = std::min(std::max(d.LeftCol, d.RightCol), grid.ColCount() - 1);
  FTop = std::max(std::min(d.TopRow, d.BottomRow), grid.FixedRows());
  FBottom = std::min(std::max(d.TopRow, d.BottomRow), grid.RowCount() - 1);
}

// Returns the sign of row against pivot. In numeric, date and time columns, equal texts are equal,
// and an empty text sorts before any non-empty one before values are parsed.
int GridSorter::CompareRows(const GridStore& grid, int col, int pivot, int row) {
  const QString p = grid.Cell(col, pivot), t = grid.Cell(col, row);
  switch (grid.ColValueType(col)) {
    case vtInteger:
    case vtFloat:
    case vtDate:
    case vtTime: {
      if (t == p) return 0;
      if (t.isEmpty()) return -1;
      if (p.isEmpty()) return 1;
      double a = 0, b = 0;
      switch (grid.ColValueType(col)) {
        case vtInteger: {
          int x, y;
          grid.GetInteger(col, row, x);
          grid.GetInteger(col, pivot, y);
          a = x, b = y;
          break;
        }
        case vtFloat:
          grid.GetFloat(col, row, a);
          grid.GetFloat(col, pivot, b);
          break;
        case vtDate: {
          QDate x, y;
          grid.GetDate(col, row, x);
          grid.GetDate(col, pivot, y);
          a = static_cast<double>(x.toJulianDay()), b = static_cast<double>(y.toJulianDay());
          break;
        }
        default: {
          QTime x, y;
          grid.GetTime(col, row, x);
          grid.GetTime(col, pivot, y);
          a = x.msecsSinceStartOfDay(), b = y.msecsSinceStartOfDay();
        }
      }
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    case vtBoolean: {
      bool a = false, b = false;
      grid.GetBoolean(col, row, a);
      grid.GetBoolean(col, pivot, b);
      // False sorts before true; rows with the same value fall back to text order.
      if (a != b) return a ? 1 : -1;
      return GridCompareStrings(t, p);
    }
    default: return GridCompareStrings(t, p);
  }
}

void GridSorter::Exchange(int i, int j) {
  FGrid.ExchangeRows(i, j);
  if (!FKeys.empty()) std::swap(FKeys[i], FKeys[j]);
  // A block that spans every column wants whole rows moved, so nothing is restored.
  if (FLeft == 0 && FRight >= FGrid.ColCount() - 1) return;
  // Columns outside the block keep their order: swap their cells back.
  const int width = std::max(FGrid.StoredRowWidth(i), FGrid.StoredRowWidth(j));
  // The width is the longer stored row, so every stored cell outside the block is covered; the
  // sort column's cell stays with its moved row even when it lies outside the block.
  for (int c = 0; c < width; ++c) {
    if ((c >= FLeft && c <= FRight) || c == FData.SortCol) continue;
    FGrid.SwapStoredCells(c, i, j);
  }
}

// Hoare-style partition with the pivot held as a row index. The left part recurses and the right
// part loops in place of a second recursion.
void GridSorter::SortRange(int lo, int hi, const std::function<int(int, int)>& cmp) {
  int L = lo;
  int I;
  do {
    I = L;
    int J = hi;
    int P = (L + hi) / 2;
    do {
      while (I <= hi && cmp(P, I) < 0) ++I;
      while (J >= L && cmp(P, J) > 0) --J;
      if (I <= J) {
        if (I != J) Exchange(I, J);
        // cmp reads the pivot by row, so when an exchange moves the pivot row, P follows it to
        // keep comparing against the same value.
        if (P == I) P = J;
        else if (P == J) P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) SortRange(L, J, cmp);
    L = I;
  } while (I < hi);
}

void GridSorter::Run() {
  const int col = FData.SortCol;
  // Every result is multiplied by sign, so descending order reverses each comparison, including
  // where empty cells go.
  const int sign = FData.SortType == stDescending ? -1 : 1;
  // Numbers of typed columns are read once, then travel with their rows.
  std::function<int(int, int)> cmp;
  const CellValueType t = FGrid.ColValueType(col);
  if (FData.GridSortCompare) {
    const GridSortFunction& f = FData.GridSortCompare;
    cmp = [&](int p, int r) { return sign * f(FGrid, col, p, r); };
  } else if (t == vtInteger || t == vtFloat) {
    // Keys are indexed by row number over the whole row count, so Exchange can swap FKeys[i] and
    // FKeys[j] together with the rows.
    FKeys.assign(FGrid.RowCount(), 0);
    const QString sep = LocaleDecimalSeparator();
    for (int r = FTop; r <= FBottom; ++r) {
      // The cell text once: the value it shows is the value it sorts by.
      const QString s = FGrid.Cell(col, r);
      double v = 0;
      // -HUGE_VAL puts empty cells first in ascending order and, through sign, last in descending
      // order; unparseable texts sort as 0.
      if (s.isEmpty()) v = -HUGE_VAL;  // empty cells first
      else if (t == vtInteger) {
        int i;
        if (CellValueText::ParseInt(s, i)) v = i;
      } else if (!CellValueText::ParseFloat(s, v, sep)) {
        v = 0;
      }
      FKeys[r] = v;
    }
    // Distinct texts with equal values compare equal.
    cmp = [&](int p, int r) {
      const double a = FKeys[r], b = FKeys[p];
      return sign * (a < b ? -1 : (a > b ? 1 : 0));
    };
  } else {
    cmp = [&](int p, int r) { return sign * CompareRows(FGrid, col, p, r); };
  }
  SortRange(FTop, FBottom, cmp);
}

}  // namespace kdv

/*
 * Exercises GridStore sorting: whole rows sorted by a typed column, single-column blocks, and a
 * caller comparison passed through SortData. It also checks how other columns, row heights and
 * cell objects move with the rows or stay put.
 */
#include "grid/GridSorter.h"
#include "grid/GridStore.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(GridSort, TypesRangesAndSequence) {
  // Fixes the default locale to C so float texts such as "2.5" are read with a dot.
  QLocale::setDefault(QLocale::c());
  GridStore g;
  g.SetSize(3, 6);
  g.SetColValueType(1, vtFloat);
  const char* floats[] = {"10", "", "2.5", "-1", "3"};
  const char* names[] = {"e", "d", "c", "b", "a"};
  for (int r = 1; r < 6; ++r) {
    g.SetCell(1, r, floats[r - 1]);
    g.SetCell(2, r, names[r - 1]);
    // Heights 21..25 mark each row, so later checks can see whether heights move with the rows.
    g.SetRowHeight(r, 20 + r);
  }
  int afterSort = -1;
  g.Events().OnAfterSort = [&](int c) { afterSort = c; };
  auto column = [&](int c) {
    QStringList l;
    for (int r = 1; r < 6; ++r) l << g.RawText(c, r);
    return l;
  };
  g.Sort(1, stAscending);  // an empty cell reads as the column default, 0
  // Values 10, 0 (empty), 2.5, -1 and 3 sort to -1, 0, 2.5, 3, 10, and the names in column 2
  // follow their rows.
  EXPECT_EQ(column(1), (QStringList{"-1", "", "2.5", "3", "10"}));
  EXPECT_EQ(column(2), (QStringList{"b", "d", "c", "a", "e"}));
  EXPECT_EQ(afterSort, 1);
  EXPECT_EQ(g.SortType(), stAscending);
  g.Sort(1, stDescending);
  EXPECT_EQ(column(1), (QStringList{"10", "3", "2.5", "", "-1"}));

  // Sorting column 1 alone: column 2 keeps its texts, row heights travel.
  g.SetRowHeight(1, 99);
  const QStringList before = column(2);
  g.Sort(1, 1, 1, stAscending);
  EXPECT_EQ(column(1), (QStringList{"-1", "", "2.5", "3", "10"}));
  EXPECT_EQ(column(2), before);
  // Row 1 held "10" with height 99; ascending order puts 10 last, so the height ends on row 5.
  EXPECT_EQ(g.RowHeight(5), 99);

  // Owner comparison: by text length.
  SortData sd{2, 0, 2, 1, 5, stAscending,
                 [](const GridStore& grid, int col, int p, int r) {
                   // The comparison gets the grid, the column and two row indexes, and returns
                   // QString::compare of row r's text against row p's.
                   return QString::compare(grid.RawText(col, r), grid.RawText(col, p));
                 }};
  g.Sort(sd);
  EXPECT_EQ(column(2), (QStringList{"a", "b", "c", "d", "e"}));
  sd.SortType = stDescending;
  g.Sort(sd);
  EXPECT_EQ(column(2), (QStringList{"e", "d", "c", "b", "a"}));

  // Nothing to sort.
  g.Sort(7, stAscending);
  // Column 7 is outside the three-column grid, so nothing is sorted and the sort column stays 2.
  EXPECT_EQ(g.SortColumn(), 2);
  // A range from row 3 to row 3 holds one row, so the column is unchanged.
  g.Sort({2, 0, 2, 3, 3, stAscending, nullptr});
  EXPECT_EQ(column(2), (QStringList{"e", "d", "c", "b", "a"}));
  // Setting the type re-sorts.
  g.SetSortType(stAscending);
  // Setting the type sorts again, turning the descending column ascending.
  EXPECT_EQ(column(2), (QStringList{"a", "b", "c", "d", "e"}));
}

// Cells outside the sorted block stay put, stored or not, with their objects.
TEST(GridSort, CellsOutsideTheBlockStay) {
  GridStore g;
  g.SetSize(4, 6);
  const char* keys[] = {"c", "", "a", "d", "b"};
  int marks[5] = {};
  for (int r = 1; r < 6; ++r) {
    g.SetCell(1, r, keys[r - 1]);
    if (r % 2) g.SetObject(2, r, &marks[r - 1]);
  }
  g.SetCell(3, 5, "last");
  // Only column 1 over rows 1..5 is sorted; the empty key comes first.
  g.Sort({1, 1, 1, 1, 5, stAscending, nullptr});
  QStringList sorted;
  for (int r = 1; r < 6; ++r) sorted << g.RawText(1, r);
  EXPECT_EQ(sorted, (QStringList{"", "a", "b", "c", "d"}));
  // Column 2 is outside the block, so the objects on odd rows stay on those rows.
  for (int r = 1; r < 6; ++r) EXPECT_EQ(g.Object(2, r), r % 2 ? &marks[r - 1] : nullptr) << r;
  EXPECT_EQ(g.RawText(3, 5), "last");
  EXPECT_EQ(g.RawText(3, 1), "");
}

}  // namespace

}  // namespace kdv

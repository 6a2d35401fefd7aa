#include "grid/GridMerges.h"
#include "grid/GridStore.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(GridMerge, DeclaredGroupsAndTexts) {
  GridStore g;
  g.SetSize(6, 8);  // seven inner rows: the last group has one row
  g.SetFixedCols(3);
  g.SetMergeFixedCol(0, 2);
  g.SetMergeFixedCol(1, 2);
  g.SetMergeFixedRow(0, 2);
  struct Case {
    int col, row;
    GridRect area;
  } cases[] = {
      {0, 1, {0, 1, 0, 2}}, {0, 2, {0, 1, 0, 2}}, {1, 4, {1, 3, 1, 4}}, {0, 7, {0, 7, 0, 7}},
      {2, 3, {2, 3, 2, 3}}, {0, 0, {0, 0, 0, 0}}, {4, 0, {3, 0, 4, 0}}, {5, 0, {5, 0, 5, 0}},
      {4, 4, {4, 4, 4, 4}},
  };
  for (const Case& k : cases) EXPECT_EQ(g.MergeCellColRow(k.col, k.row), k.area) << k.col << "," << k.row;
  g.SetCell(0, 1, "a");
  g.SetCell(0, 2, "b");
  EXPECT_EQ(g.MergedText({0, 1, 0, 2}), "ab");
  g.SetUseLineBreakForMergedRows(true);
  EXPECT_EQ(g.MergedText({0, 1, 0, 2}), "a\r\nb");
  g.SetMergeCellStrings(false);
  EXPECT_EQ(g.MergedText({0, 1, 0, 2}), "a");
  g.Events().OnGetFixedMergedCells = [](int, int, int&, int& top, int&, int& bottom) {
    top = 1;
    bottom = 7;
  };
  EXPECT_EQ(g.MergeCellColRow(1, 5), (GridRect{1, 1, 1, 7}));
  EXPECT_EQ(g.MergeCellColRow(4, 4), (GridRect{4, 4, 4, 4}));  // inner cells: no event
}

// A page's span wins over the declaration and is cut at the grid's edge.
TEST(GridMerge, SpansOverTheDeclaration) {
  GridMerges m;
  m.SetFixedRow(0, 3);
  m.AddSpan({1, 0, 2, 1});
  m.AddSpan({4, 0, 5, 2});
  const GridExtents e{6, 4, 1, 2};
  struct Case {
    int col, row;
    GridRect area;
  } cases[] = {
      {1, 0, {1, 0, 2, 0}}, {2, 0, {1, 0, 2, 0}}, {3, 0, {1, 0, 3, 0}},  // span, then the declared group of three
      {5, 1, {4, 0, 5, 1}}, {3, 1, {3, 1, 3, 1}}, {2, 3, {2, 3, 2, 3}},  // cut span; undeclared row; inner cell
  };
  for (const Case& k : cases) EXPECT_EQ(m.Area(k.col, k.row, e), k.area) << k.col << "," << k.row;
  EXPECT_TRUE(m.ClearSpans());
  EXPECT_FALSE(m.ClearSpans());
  EXPECT_EQ(m.Area(2, 0, e), (GridRect{1, 0, 3, 0}));
}

}  // namespace

}  // namespace kdv

#include "grid/GridLayout.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Five columns of 64 and ten rows of 20 with one title row and column, lines of 1;
// column 2 and row 3 hidden (-1).
struct Fixture {
  GridStore D;
  Fixture() {
    D.SetSize(5, 10);
    D.SetColWidth(2, -1);
    D.SetRowHeight(3, -1);
  }
  GridLayout At(int w, int h, GridCoord topLeft = {1, 1}) const { return GridLayout(D, 1, 1, QSize(w, h), topLeft); }
};

TEST(GridLayout, CellsAndPoints) {
  Fixture f;
  const GridLayout l = f.At(250, 120);
  struct Case {
    int col, row;
    QRect rect;
  } cases[] = {
      {0, 0, QRect(0, 0, 64, 20)},    {1, 1, QRect(65, 21, 64, 20)}, {3, 1, QRect(130, 21, 64, 20)},
      {2, 1, QRect()},                {1, 4, QRect(65, 63, 64, 20)}, {4, 1, QRect(195, 21, 64, 20)},  // cut at the edge
      {1, 7, QRect()},                                                                                  // below the client
  };
  for (const Case& k : cases) EXPECT_EQ(l.CellRect(k.col, k.row), k.rect) << k.col << "," << k.row;
  struct Point {
    QPoint p;
    GridCoord cell;
  } points[] = {
      {{0, 0}, {0, 0}},   {{64, 20}, {0, 0}},   {{65, 21}, {1, 1}},  {{129, 30}, {1, 1}},
      {{130, 30}, {3, 1}}, {{100, 62}, {1, 2}}, {{249, 119}, {4, 6}}, {{250, 10}, {-1, -1}},
  };
  for (const Point& k : points) EXPECT_EQ(l.CellAt(k.p), k.cell) << k.p.x() << "," << k.p.y();
}

TEST(GridLayout, ScrollLimitsAndCounts) {
  Fixture f;
  struct Case {
    QSize client;
    int maxLeft, maxTop, visibleCols, visibleRows;
  } cases[] = {
      {{250, 120}, 3, 6, 2, 4},
      {{1000, 1000}, 1, 1, 3, 8},  // everything fits
      {{100, 40}, 4, 9, 0, 0},     // not even one whole cell
  };
  for (const Case& k : cases) {
    const GridLayout l = f.At(k.client.width(), k.client.height());
    EXPECT_EQ(l.MaxLeftCol(), k.maxLeft) << k.client.width();
    EXPECT_EQ(l.MaxTopRow(), k.maxTop) << k.client.height();
    EXPECT_EQ(l.VisibleColCount(), k.visibleCols) << k.client.width();
    EXPECT_EQ(l.VisibleRowCount(), k.visibleRows) << k.client.height();
  }
  // Beyond the titles only hidden columns (or hidden ones after all that
  // fit): nothing to scroll sideways, no scroll bar.
  Fixture hidden;
  for (int c = 1; c < 5; ++c) hidden.D.SetColWidth(c, -1);
  EXPECT_EQ(hidden.At(250, 120).MaxLeftCol(), 1);
  hidden.D.SetColWidth(1, 64);
  EXPECT_EQ(hidden.At(250, 120).MaxLeftCol(), 1);
  // Scrolled: the title column stays, the first scrolling one is the top-left.
  const GridLayout l = f.At(250, 120, {3, 5});
  EXPECT_EQ(l.ColX(1), GridLayout::NotShown);
  EXPECT_EQ(l.ColX(3), 65);
  EXPECT_EQ(l.RowY(5), 21);
  EXPECT_EQ(l.LastShownRow(), 9);
}

}  // namespace

}  // namespace kdv

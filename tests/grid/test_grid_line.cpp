/*
 * Checks GridLine views over one row or column of a GridStore. Add fills the next free slot and
 * returns its index, or -1 when the line is full. Assign copies texts and objects up to the line's
 * length.
 */
#include "grid/GridLine.h"
#include "grid/GridStore.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(GridStore, RowAndColumnViews) {
  GridStore g;
  g.SetSize(3, 4);
  GridLine row = g.Rows(1);
  EXPECT_EQ(row.Count(), 3);
  g.SetCell(0, 1, "a");
  EXPECT_EQ(row.Add("b"), 1);
  EXPECT_EQ(row.Add(""), 2);  // kept as " " so the slot counts as used
  EXPECT_EQ(g.RawText(2, 1), " ");
  EXPECT_EQ(row.Add("c"), -1);
  int obj = 0;
  g.Cols(2).Assign({"x", "y", "z", "w", "beyond"}, {nullptr, &obj});
  EXPECT_EQ(g.Cols(2).Texts(), (QStringList{"x", "y", "z", "w"}));
  EXPECT_EQ(g.Object(2, 1), &obj);
  g.Cols(2).Clear();
  EXPECT_EQ(g.Cols(2).Texts(), (QStringList{"", "", "", ""}));
  EXPECT_EQ(g.CellObject(2, 1), nullptr);
}

}  // namespace

}  // namespace kdv

/*
 * Tests TXJGridData on a 3x2 grid of letters. It covers tab- and CRLF-separated export with
 * excluded columns, transposition, and hidden rows and columns. It also covers a head and foot
 * around the exported rows, resizing that keeps the cells that still fit, and tag stripping.
 */
#include "grid/GridData.h"
#include "text/MarkupText.h"

#include <gtest/gtest.h>

namespace {

// Row 0 holds a..c and row 1 holds d..f; SetCell takes the column first.
TXJGridData Grid3x2() {
  TXJGridData g;
  g.SetSize(3, 2);
  const char* cells[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) g.SetCell(c, r, cells[r][c]);
  return g;
}

TEST(GridText, RowsColumnsAndFilters) {
  TXJGridData g = Grid3x2();
  EXPECT_EQ(g.GridToStr(true, false), "a\tb\tc\r\nd\te\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, false, {2}), "a\tb\r\nd\te\r\n");
  // Indexes 7 and -1 lie outside the grid and are ignored, so only column 1 is dropped.
  EXPECT_EQ(g.GridToStr(true, false, {1, 7, -1}), "a\tc\r\nd\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, true), "a\td\r\nb\te\r\nc\tf\r\n");
  // Width -1 hides column 1; when the first argument is true it is left out, and when it is false
  // it is exported anyway.
  g.SetColWidth(1, -1);
  EXPECT_EQ(g.GridToStr(true, false), "a\tc\r\nd\tf\r\n");
  EXPECT_EQ(g.GridToStr(false, false), "a\tb\tc\r\nd\te\tf\r\n");
  // Row height 0 hides row 0 as well.
  g.SetRowHeight(0, 0);
  EXPECT_EQ(g.GridToStr(true, false), "d\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, true), "d\r\nf\r\n");
  for (int c = 0; c < 3; ++c) g.SetColWidth(c, -1);
  EXPECT_EQ(g.GridToStr(true, false), "");
}

TEST(GridText, HeadAndFoot) {
  TXJGridData g = Grid3x2();
  auto none = [](int) { return false; };
  EXPECT_EQ(g.CopyText("Head", "", true, false, {}, none), "Head\r\n");
  // The filter picks the rows to keep; the foot follows an empty line and gets no final line end.
  EXPECT_EQ(g.CopyText("Head", "Foot", true, false, {}, [](int r) { return r == 1; }), "Head\r\nd\te\tf\r\n\r\nFoot");
  EXPECT_EQ(g.CopyText("", "", true, false), "a\tb\tc\r\nd\te\tf\r\n");
}

TEST(GridData, ResizeKeepsWhatFits) {
  TXJGridData g = Grid3x2();
  g.SetSize(2, 3);
  EXPECT_EQ(g.Cell(1, 1), "e");
  EXPECT_EQ(g.Cell(2, 1), "");  // outside
  EXPECT_EQ(g.Cell(0, 2), "");
  // The grid is now two columns wide, so writing column 2 throws, although reading it gave empty
  // text.
  EXPECT_THROW(g.SetCell(2, 0, "x"), std::out_of_range);
  g.ClearRows(1);
  EXPECT_EQ(g.Cell(0, 0), "a");
  EXPECT_EQ(g.Cell(0, 1), "");
}

TEST(Markup, StripTags) {
  EXPECT_EQ(StripMarkupTags(QString::fromUtf8("<p align=\"center\">Committed effective dose per exposure to radon "
                                              "(Rn-222) progeny (mSv per mJ\u00B7h\u00B7m<sup>-3</sup>).</p>")),
            QString::fromUtf8("Committed effective dose per exposure to radon (Rn-222) progeny (mSv per "
                              "mJ\u00B7h\u00B7m-3)."));
  // Everything from "<" up to the first ">" after it is dropped as one tag, so "&amp;" vanishes
  // with it; a "<" with no later ">" stays.
  EXPECT_EQ(StripMarkupTags("a < b &amp; <b>c</b> <unclosed"), "a c <unclosed");  // the first ">" closes a tag
}

}  // namespace

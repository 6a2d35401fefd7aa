/*
 * Covers GridStore's core behaviour on the Grid3x2 fixture and on fresh grids. It checks that
 * reads create nothing and that shrinking or deleting rows keeps texts for later, and it checks
 * the EGridError texts. Further tests cover captions and hints on cells, typed reads and writes,
 * radio groups per row, and moves that carry every per-column and per-row setting. The rest covers
 * change notices around BeginUpdate and EndUpdate, auto-scaled widths and markup stripping.
 */
#include "grid/GridStore.h"
#include "grid/Grid3x2.h"
#include "settings/Exceptions.h"
#include "text/MarkupText.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kdv {

namespace {

// An empty CellAttachment subtype, used only as something to attach as a caption or hint.
struct Caption : CellAttachment {};

TEST(GridStore, ReadingCreatesNothingAndCountsKeepTexts) {
  Grid3x2 g;
  // A cell that was never written reads as empty text with no object.
  EXPECT_EQ(g.Cell(2, 7), "");
  EXPECT_EQ(g.CellObject(2, 7), nullptr);
  g.SetDefaultStringValue("-");
  // An unwritten cell reads as the default string value.
  EXPECT_EQ(g.Cell(0, 4), "-");
  g.SetDefaultStringValue("");
  g.SetRowCount(1);
  g.SetRowCount(2);
  EXPECT_EQ(g.Cell(1, 1), "e");  // cut off, then back
  g.DeleteRow(0);
  EXPECT_EQ(g.RowCount(), 1);
  // Deleting row 0 shifts "d" up to row 0.
  EXPECT_EQ(g.Cell(0, 0), "d");
  g.SetRowCount(2);
  EXPECT_EQ(g.Cell(0, 1), "a");  // the deleted row's texts come back last
  g.InsertRow(0);
  EXPECT_EQ(g.Cell(0, 0), "");  // an inserted row starts empty
  EXPECT_EQ(g.Cell(0, 1), "d");
  // ClearRows(1) empties row 1 onward, including texts held past the row count, so growing to nine
  // rows brings none back.
  g.ClearRows(1);
  EXPECT_EQ(g.Cell(0, 1), "");
  g.SetRowCount(9);
  EXPECT_EQ(g.Cell(0, 2), "");
}

TEST(GridStore, IndexErrorTexts) {
  struct Case {
    std::function<void(GridStore&)> op;
    const char* text;
  } cases[] = {
      {[](GridStore& g) { g.SetColWidth(5, 1); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetRowHeight(-1, 1); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetColValueType(9, vtFloat); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetColEnabled(5, false); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetRowEnabled(5, false); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetFixedCols(-1); }, "Grid index out of range"},
      {[](GridStore& g) { g.SetFixedCols(5); }, "Fixed column count must be less than column count"},
      {[](GridStore& g) { g.SetFixedRows(5); }, "Fixed row count must be less than row count"},
      {[](GridStore& g) { g.SetCell(-2, 0, "x"); }, "List index out of bounds (-2)"},
      {[](GridStore& g) { g.SetMergeFixedCol(1, 2); }, "Grid index out of range"},
      {[](GridStore& g) { g.Rows(1).Insert(0, "x"); }, "Cannot insert or delete rows from grid"},
      {[](GridStore& g) { g.Cols(1).Delete(0); }, "Cannot insert or delete rows from grid"},
  };
  // Each case runs on a fresh grid and must throw EGridError with exactly the listed text;
  // returning normally is a failure.
  for (const Case& k : cases) {
    GridStore g;
    try {
      k.op(g);
      ADD_FAILURE() << "no error for " << k.text;
    } catch (const EGridError& e) {
      EXPECT_STREQ(e.what(), k.text);
    }
  }
}

TEST(GridStore, CaptionsFollowTextChanges) {
  GridStore g;
  g.SetColValueType(2, vtFloat);
  g.SetCell(1, 1, "x");
  // Column 1 is untyped, so its inner cell takes a caption and the call returns it.
  ASSERT_NE(g.SetCellCaption(1, 1, std::make_unique<Caption>()), nullptr);
  EXPECT_EQ(g.SetCellCaption(2, 1, std::make_unique<Caption>()), nullptr);  // typed inner cell
  EXPECT_NE(g.SetCellCaption(2, 0, std::make_unique<Caption>()), nullptr);  // its title may
  g.SetCell(1, 1, "x");
  EXPECT_NE(g.CellCaption(1, 1), nullptr);  // same text keeps it
  g.SetCell(1, 1, "y");
  EXPECT_EQ(g.CellCaption(1, 1), nullptr);
  g.SetCellCaption(1, 1, std::make_unique<Caption>());
  g.SetCaptionEditorMode(true);
  // In caption editor mode, changing the text keeps the caption.
  g.SetCell(1, 1, "z");
  g.SetCaptionEditorMode(false);
  EXPECT_NE(g.CellCaption(1, 1), nullptr);
  // A hint alone keeps the cell; removing it leaves nothing behind.
  g.SetCellHint(3, 3, std::make_unique<Caption>());
  EXPECT_NE(g.CellObject(3, 3), nullptr);
  g.FreeCellHint(3, 3);
  EXPECT_EQ(g.CellObject(3, 3), nullptr);
}

TEST(GridStore, TypedCellsReadAsValues) {
  QLocale::setDefault(QLocale::c());
  GridStore g;
  g.SetColValueType(1, vtInteger);
  g.SetColValueType(2, vtFloat);
  struct Case {
    int col;
    const char *raw, *cell, *shown;
  } cases[] = {
      {1, "", "0", ""},           {1, "12", "12", "12"},       {1, "1 234", "1 234", "1 234"},
      {1, "abc", "0", "0"},       {2, "", "0", ""},            {2, "0.00", "0", "0.00"},
      {2, "1 234.5678", "1234.568", "1 234.5678"},            {2, "x", "0", "0"},
  };
  // Cell gives the read value: empty or unreadable typed text reads as 0, and 1 234.5678 becomes
  // 1234.568. DisplayText keeps readable raw text, leaves empty as empty and shows unreadable text
  // as 0.
  for (const Case& k : cases) {
    g.SetCell(k.col, 1, k.raw);
    EXPECT_EQ(g.Cell(k.col, 1), k.cell) << k.raw;
    EXPECT_EQ(g.DisplayText(k.col, 1), k.shown) << k.raw;
  }
  FloatData fd;
  fd.DefaultValue = 2.5;
  fd.ShowUnAssignedValues = true;
  g.SetFloatColData(2, fd);
  g.SetCell(2, 1, "");
  // With ShowUnAssignedValues set, an empty cell shows the column default 2.5, and GetFloat
  // returns it.
  EXPECT_EQ(g.DisplayText(2, 1), "2.5");
  double v;
  EXPECT_TRUE(g.GetFloat(2, 1, v));
  EXPECT_EQ(v, 2.5);
  EXPECT_FALSE(g.GetFloat(1, 1, v));  // wrong type changes nothing
  g.SetFloat(2, 2, 0.0);
  EXPECT_EQ(g.RawText(2, 2), "0");
  int i;
  EXPECT_TRUE(g.SetInteger(1, 2, 42));
  EXPECT_TRUE(g.GetInteger(1, 2, i));
  EXPECT_EQ(i, 42);
  // Column 2 is a float column, so writing an integer there is refused.
  EXPECT_FALSE(g.SetInteger(2, 2, 1));
  // Time texts follow the column's units.
  g.SetColValueType(3, vtTime);
  TimeData td;
  td.MinTimeDataUnit = tuMSec;
  g.SetTimeColData(3, td);
  g.SetTime(3, 1, QTime(9, 5, 7, 30));
  // With milliseconds as the smallest unit, the text carries three millisecond digits.
  EXPECT_EQ(g.RawText(3, 1), "09:05:07.030");
}

TEST(GridStore, RadioCellsFormOneGroupPerRow) {
  GridStore g;
  g.SetColValueType(1, vtRBBoolean);
  g.SetColValueType(3, vtRBBoolean);
  g.SetColValueType(2, vtBoolean);
  g.SetRBBoolean(1, 2, true);
  g.SetBoolean(2, 2, true);
  g.SetRBBoolean(1, 3, true);
  g.SetRBBoolean(3, 2, true);
  bool v;
  // Setting radio cell (3,2) cleared (1,2) in the same row; check column 2 takes no part.
  g.GetRBBoolean(1, 2, v);
  EXPECT_FALSE(v);
  g.GetRBBoolean(1, 3, v);
  EXPECT_TRUE(v);  // another row
  g.GetBoolean(2, 2, v);
  EXPECT_TRUE(v);  // a check cell is no radio cell
  g.SetDefaultBooleanValue(true);
  // Row 4 was never written, so it reads as the default Boolean value just set.
  g.GetBoolean(2, 4, v);
  EXPECT_TRUE(v);
}

TEST(GridStore, MovesKeepEverySettingAligned) {
  GridStore g;
  g.SetAutoScaleWeight(1, 3);
  g.SetAutoScaleWeight(3, 7);
  g.SetColWidth(1, 11);
  g.SetColWidth(3, 33);
  g.SetColValueType(3, vtFloat);
  g.SetColEnabled(1, false);
  g.SetCell(1, 1, "one");
  g.SetCell(3, 1, "2.5");
  g.SetSortState(3, stAscending);
  std::vector<std::pair<int, int>> seen;
  g.Events().OnExchangeColumns = [&](int a, int b) { seen.push_back({a, b}); };
  // The exchange swaps weights, stored widths, types, enabled states and texts. It moves the sort
  // column from 3 to 1 and fires OnExchangeColumns once with both indexes.
  g.ExchangeColumns(1, 3);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1, 3}}));
  EXPECT_EQ(g.AutoScaleWeight(1), 7);
  EXPECT_EQ(g.AutoScaleWeight(3), 3);
  EXPECT_EQ(g.StoredColWidth(1), 33);
  EXPECT_EQ(g.ColValueType(1), vtFloat);
  EXPECT_FALSE(g.ColEnabled(3));
  EXPECT_TRUE(g.ColEnabled(1));
  EXPECT_EQ(g.Cell(3, 1), "one");
  EXPECT_EQ(g.SortColumn(), 1);
  g.ExchangeColumns(1, 9);  // out of range: nothing
  EXPECT_EQ(g.ColValueType(1), vtFloat);

  g.MoveColumn(1, 4);  // 2, 3, 4 shift left
  EXPECT_EQ(g.ColValueType(4), vtFloat);
  EXPECT_EQ(g.Cell(4, 1), "2.5");
  EXPECT_EQ(g.Cell(2, 1), "one");
  EXPECT_FALSE(g.ColEnabled(2));
  // The sort column follows its column to index 4.
  EXPECT_EQ(g.SortColumn(), 4);
  g.DeleteColumn(4);
  // Deleting the sort column leaves none, reported as -1.
  EXPECT_EQ(g.SortColumn(), -1);
  EXPECT_EQ(g.ColCount(), 4);
  g.InsertColumn(1);
  EXPECT_EQ(g.Cell(1, 1), "");
  // Inserting at 1 shifts the old column 2 to 3, together with its texts and disabled state.
  EXPECT_EQ(g.Cell(3, 1), "one");
  EXPECT_FALSE(g.ColEnabled(3));

  g.SetRowHeight(2, 5);
  g.SetRowEnabled(2, false);
  g.SetCell(0, 2, "r2");
  // The height, enabled state and texts move together with the row.
  g.MoveRow(2, 4);
  EXPECT_EQ(g.RowHeight(4), 5);
  EXPECT_FALSE(g.RowEnabled(4));
  EXPECT_EQ(g.Cell(0, 4), "r2");
}

TEST(GridStore, ChangeNoticesAndUpdateBracket) {
  GridStore g;
  std::vector<GridChangeKind> kinds;
  const int key = g.AddChangeHandler([&](const GridChange& c) { kinds.push_back(c.Kind); });
  g.SetCell(1, 1, "x");
  g.SetCell(1, 1, "x");  // unchanged: no notice
  EXPECT_EQ(kinds, (std::vector<GridChangeKind>{gcCell}));
  kinds.clear();
  g.BeginUpdate();
  g.SetCell(1, 2, "y");
  g.SetColWidth(1, 7);
  EXPECT_TRUE(kinds.empty());
  g.EndUpdate();
  // Changes between BeginUpdate and EndUpdate send nothing; EndUpdate then sends one structure
  // notice and one all notice.
  EXPECT_EQ(kinds, (std::vector<GridChangeKind>{gcStructure, gcAll}));
  g.RemoveChangeHandler(key);
  kinds.clear();
  g.SetCell(1, 1, "z");
  // After RemoveChangeHandler with the key that AddChangeHandler returned, the handler is no
  // longer called.
  EXPECT_TRUE(kinds.empty());
}

TEST(GridMerge, AutoScaledWidthsAddUp) {
  struct Case {
    std::vector<int> weights;  // empty: the default weight everywhere
    int clientWidth;
  } cases[] = {
      {{0, 0, 0, 0, 0, 387, 0, 0, 95, 0}, 1001},
      {{0, 0, 0, 0, 0, 387, 0, 0, 95, 0}, 777},
      {{}, 643},
      {{1, 1, 1}, 100},
  };
  for (const Case& k : cases) {
    GridStore g;
    // Ten columns when no weights are given, otherwise one per weight.
    const int n = k.weights.empty() ? 10 : static_cast<int>(k.weights.size());
    g.SetColCount(n);
    for (int c = 0; c < static_cast<int>(k.weights.size()); ++c) g.SetAutoScaleWeight(c, k.weights[c]);
    g.SetAutoScaleEnabled(true);
    g.SetClientWidth(k.clientWidth);
    int scaled = 0, fixed = 0;
    for (int c = 0; c < n; ++c) (g.IsAutoScaled(c) ? scaled : fixed) += g.ColWidth(c);
    // The auto-scaled widths must add up to the client width minus n and minus the widths of the
    // columns that are not scaled.
    EXPECT_EQ(scaled, k.clientWidth - n - fixed) << k.clientWidth;
    if (k.weights.size() > 8 && k.weights[5] == 387) {
      // Columns 5 and 8 keep the ratio of their weights, 387 to 95, within 0.05.
      EXPECT_NEAR(static_cast<double>(g.ColWidth(5)) / g.ColWidth(8), 387.0 / 95.0, 0.05);
    }
  }
  // Too narrow: stored widths.
  GridStore g;
  g.SetColCount(3);
  g.SetAutoScaleWeight(0, 0);
  g.SetAutoScaleEnabled(true);
  g.SetClientWidth(50);
  // At 50 pixels no scaling happens, and column 1 keeps the stored width 64.
  EXPECT_EQ(g.ColWidth(1), 64);
}

TEST(Markup, StripTags) {
  EXPECT_EQ(StripMarkupTags(QString::fromUtf8("<p align=\"center\">Committed effective dose per exposure to radon "
                                              "(Rn-222) progeny (mSv per mJ\u00B7h\u00B7m<sup>-3</sup>).</p>")),
            QString::fromUtf8("Committed effective dose per exposure to radon (Rn-222) progeny (mSv per "
                              "mJ\u00B7h\u00B7m-3)."));
  // The text from "<" to the first ">" goes as one tag, taking "&amp;" with it.
  EXPECT_EQ(StripMarkupTags("a < b &amp; <b>c</b> <unclosed"), "a c <unclosed");  // the first ">" closes a tag
}

}  // namespace

}  // namespace kdv

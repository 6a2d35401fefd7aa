#include "grid/GridStore.h"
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

// Three columns, two rows, no title cells.
struct Grid3x2 : GridStore {
  Grid3x2() {
    SetSize(3, 2);
    SetFixedCols(0);
    SetFixedRows(0);
    const char* cells[2][3] = {{"a", "b", "c"}, {"d", "e", "f"}};
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < 3; ++c) SetCell(c, r, cells[r][c]);
  }
};

struct Caption : CellAttachment {};

TEST(GridText, RowsColumnsAndFilters) {
  Grid3x2 g;
  EXPECT_EQ(g.GridToStr(true, false), "a\tb\tc\r\nd\te\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, false, {2}), "a\tb\r\nd\te\r\n");
  EXPECT_EQ(g.GridToStr(true, false, {1, 7, -1}), "a\tc\r\nd\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, true), "a\td\r\nb\te\r\nc\tf\r\n");
  g.SetColWidth(1, -1);
  EXPECT_EQ(g.GridToStr(true, false), "a\tc\r\nd\tf\r\n");
  EXPECT_EQ(g.GridToStr(false, false), "a\tb\tc\r\nd\te\tf\r\n");
  g.SetRowHeight(0, 0);
  EXPECT_EQ(g.GridToStr(true, false), "d\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, true), "d\r\nf\r\n");
  for (int c = 0; c < 3; ++c) g.SetColWidth(c, -1);
  EXPECT_EQ(g.GridToStr(true, false), "");
}

TEST(GridText, HeadFootEventsAndOneLine) {
  Grid3x2 g;
  auto none = [](int) { return false; };
  EXPECT_EQ(g.CopyText("Head", "", true, false, {}, none), "Head\r\n");
  EXPECT_EQ(g.CopyText("Head", "Foot", true, false, {}, [](int r) { return r == 1; }), "Head\r\nd\te\tf\r\n\r\nFoot");
  EXPECT_EQ(g.CopyText("", "", true, false), "a\tb\tc\r\nd\te\tf\r\n");
  g.Events().OnConvertRowToStr = [](int, bool& include) { include = false; };
  EXPECT_EQ(g.CopyText("Head", "", true, false), "Head\r\n");
  g.Events().OnConvertRowToStr = nullptr;
  g.Events().OnConvertColToStr = [](int c, bool& include) {
    EXPECT_TRUE(include);
    include = c != 1;
  };
  EXPECT_EQ(g.GridToStr(true, true), "a\td\r\nc\tf\r\n");
  g.ConvertToStrOptions().UseTabInsteadOf_CR_LF = true;
  EXPECT_EQ(g.GridToStr(true, false), "a\tb\tc\td\te\tf");
}

TEST(GridText, BooleanWords) {
  struct Case {
    bool value;
    const char *trueWord, *delim, *text, *expected;
  } cases[] = {
      {true, "yes", "", "x", "yesx"},  {true, "yes", ": ", "x", "yes: x"}, {true, "yes", ": ", "", "yes"},
      {false, "yes", ": ", "x", "x"},  {true, "", ": ", "x", "x"},
  };
  for (const Case& k : cases) {
    GridStore g;
    g.SetSize(2, 2);
    g.SetColValueType(1, vtBoolean);
    g.SetCell(1, 0, "Title");
    g.SetCell(1, 1, k.text);
    g.SetBoolean(1, 1, k.value);
    g.ConvertToStrOptions().SubstStrForTrueBoolean = k.trueWord;
    g.ConvertToStrOptions().DelimBetweenBooleanSubstAndCell = k.delim;
    EXPECT_EQ(g.GridToStr(false, false, {0}), QString("Title\r\n") + k.expected + "\r\n") << k.expected;
  }
  // The event may change one column's words.
  GridStore g;
  g.SetSize(2, 2);
  g.SetColValueType(1, vtBoolean);
  g.SetBoolean(1, 1, false);
  g.Events().OnGetConvertToStrBoolOptions = [](int col, TextExportBoolOptions& o) {
    EXPECT_EQ(col, 1);
    EXPECT_TRUE(o.UseSubstStr);
    o.SubstStrForFalse = "no";
  };
  EXPECT_EQ(g.GridToStr(false, false, {0}), "\r\nno\r\n");
}

TEST(GridText, SaveAppendsAfterAnEmptyLine) {
  QTemporaryDir dir;
  const QString path = QDir(dir.path()).filePath("t.txt");
  Grid3x2 g;
  g.SaveToFile(path, "First", false, true, false);
  g.SaveToFile(path, "Second", true, true, false, {0, 1});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "First\r\na\tb\tc\r\nd\te\tf\r\n\r\nSecond\r\nc\r\nf\r\n");
  EXPECT_THROW(g.SaveToFile(QDir(dir.path()).filePath("no/such/dir/x.txt"), "", false, true, false), Exception);
}

TEST(GridStore, ReadingCreatesNothingAndCountsKeepTexts) {
  Grid3x2 g;
  EXPECT_EQ(g.Cell(2, 7), "");
  EXPECT_EQ(g.CellObject(2, 7), nullptr);
  g.SetDefaultStringValue("-");
  EXPECT_EQ(g.Cell(0, 4), "-");
  g.SetDefaultStringValue("");
  g.SetRowCount(1);
  g.SetRowCount(2);
  EXPECT_EQ(g.Cell(1, 1), "e");  // cut off, then back
  g.DeleteRow(0);
  EXPECT_EQ(g.RowCount(), 1);
  EXPECT_EQ(g.Cell(0, 0), "d");
  g.SetRowCount(2);
  EXPECT_EQ(g.Cell(0, 1), "a");  // the deleted row's texts come back last
  g.InsertRow(0);
  EXPECT_EQ(g.Cell(0, 0), "");  // an inserted row starts empty
  EXPECT_EQ(g.Cell(0, 1), "d");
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

TEST(GridStore, ColumnRecordFields) {
  GridStore g;
  int i;
  EXPECT_FALSE(g.GetIntColMinValue(1, i));
  g.SetColValueType(1, vtInteger);
  EXPECT_TRUE(g.GetIntColMinValue(1, i));
  EXPECT_EQ(i, -2147483647 - 1);
  EXPECT_TRUE(g.SetIntColMinValue(1, 5));
  EXPECT_TRUE(g.SetIntColMinEnabled(1, true));
  IntData d;
  g.GetIntColData(1, d);
  EXPECT_EQ(d.MinValue, 5);
  EXPECT_TRUE(d.MinEnabled);
  g.SetColValueType(2, vtDate);
  QDate day;
  g.GetDateColDefaultValue(2, day);
  EXPECT_EQ(day, QDate::currentDate());  // uses today until told otherwise
  g.SetDateColUseCurrentDateAsDefault(2, false);
  g.SetDateColDefaultValue(2, QDate(2000, 2, 29));
  g.GetDateColDefaultValue(2, day);
  EXPECT_EQ(day, QDate(2000, 2, 29));
  g.SetColValueType(3, vtFloat);
  EXPECT_TRUE(g.FloatColFormatListAddValue(3, 1000, "0.00E+00"));
  EXPECT_FALSE(g.FloatColFormatListAddValue(3, 1000, "0"));
  QString f;
  g.GetFloatColFormat(3, 12345.0, f);
  EXPECT_EQ(f, "0.00E+00");
  g.GetFloatColFormat(3, 12.0, f);
  EXPECT_EQ(f, "0.###");
  g.SetFloat(3, 1, 0.0);
  EXPECT_EQ(g.Cell(3, 1), "0");  // zero whatever the format
  g.SetFloat(3, 2, 12345.0);
  EXPECT_EQ(g.Cell(3, 2), FormatFloatPattern(12345.0, "0.00E+00"));
}

TEST(GridStore, CaptionsFollowTextChanges) {
  GridStore g;
  g.SetColValueType(2, vtFloat);
  g.SetCell(1, 1, "x");
  ASSERT_NE(g.SetCellCaption(1, 1, std::make_unique<Caption>()), nullptr);
  EXPECT_EQ(g.SetCellCaption(2, 1, std::make_unique<Caption>()), nullptr);  // typed inner cell
  EXPECT_NE(g.SetCellCaption(2, 0, std::make_unique<Caption>()), nullptr);  // its title may
  g.SetCell(1, 1, "x");
  EXPECT_NE(g.CellCaption(1, 1), nullptr);  // same text keeps it
  g.SetCell(1, 1, "y");
  EXPECT_EQ(g.CellCaption(1, 1), nullptr);
  g.SetCellCaption(1, 1, std::make_unique<Caption>());
  g.SetCaptionEditorMode(true);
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
  EXPECT_FALSE(g.SetInteger(2, 2, 1));
  // Time texts follow the column's units.
  g.SetColValueType(3, vtTime);
  TimeData td;
  td.MinTimeDataUnit = tuMSec;
  g.SetTimeColData(3, td);
  g.SetTime(3, 1, QTime(9, 5, 7, 30));
  EXPECT_EQ(g.RawText(3, 1), "09:05:07.030");
}

TEST(GridStore, ChangingTypeKeepsRealValues) {
  GridStore g;
  g.SetCell(1, 1, "17");
  g.SetCell(1, 2, "0");
  g.SetCell(1, 3, "text");
  g.SetCell(1, 0, "Title");
  g.SetColValueType(1, vtInteger);
  EXPECT_EQ(g.RawText(1, 1), "17");
  EXPECT_EQ(g.RawText(1, 2), "");
  EXPECT_EQ(g.RawText(1, 3), "");
  EXPECT_EQ(g.RawText(1, 0), "Title");
  QStringList l;
  EXPECT_FALSE(g.GetStringList(1, l));
  g.SetColValueType(1, vtStringList);
  EXPECT_TRUE(g.SetStringList(1, {"x", "y"}));
  EXPECT_TRUE(g.GetStringList(1, l));
  EXPECT_EQ(l, (QStringList{"x", "y"}));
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
  g.GetRBBoolean(1, 2, v);
  EXPECT_FALSE(v);
  g.GetRBBoolean(1, 3, v);
  EXPECT_TRUE(v);  // another row
  g.GetBoolean(2, 2, v);
  EXPECT_TRUE(v);  // a check cell is no radio cell
  g.SetDefaultBooleanValue(true);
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
  EXPECT_EQ(g.SortColumn(), 4);
  g.DeleteColumn(4);
  EXPECT_EQ(g.SortColumn(), -1);
  EXPECT_EQ(g.ColCount(), 4);
  g.InsertColumn(1);
  EXPECT_EQ(g.Cell(1, 1), "");
  EXPECT_EQ(g.Cell(3, 1), "one");
  EXPECT_FALSE(g.ColEnabled(3));

  g.SetRowHeight(2, 5);
  g.SetRowEnabled(2, false);
  g.SetCell(0, 2, "r2");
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
  EXPECT_EQ(kinds, (std::vector<GridChangeKind>{gcStructure, gcAll}));
  g.RemoveChangeHandler(key);
  kinds.clear();
  g.SetCell(1, 1, "z");
  EXPECT_TRUE(kinds.empty());
}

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
    const int n = k.weights.empty() ? 10 : static_cast<int>(k.weights.size());
    g.SetColCount(n);
    for (int c = 0; c < static_cast<int>(k.weights.size()); ++c) g.SetAutoScaleWeight(c, k.weights[c]);
    g.SetAutoScaleEnabled(true);
    g.SetClientWidth(k.clientWidth);
    int scaled = 0, fixed = 0;
    for (int c = 0; c < n; ++c) (g.IsAutoScaled(c) ? scaled : fixed) += g.ColWidth(c);
    EXPECT_EQ(scaled, k.clientWidth - n - fixed) << k.clientWidth;
    if (k.weights.size() > 8 && k.weights[5] == 387) {
      EXPECT_NEAR(static_cast<double>(g.ColWidth(5)) / g.ColWidth(8), 387.0 / 95.0, 0.05);
    }
  }
  // Too narrow: stored widths.
  GridStore g;
  g.SetColCount(3);
  g.SetAutoScaleWeight(0, 0);
  g.SetAutoScaleEnabled(true);
  g.SetClientWidth(50);
  EXPECT_EQ(g.ColWidth(1), 64);
}

TEST(GridSort, TypesRangesAndSequence) {
  QLocale::setDefault(QLocale::c());
  GridStore g;
  g.SetSize(3, 6);
  g.SetColValueType(1, vtFloat);
  const char* floats[] = {"10", "", "2.5", "-1", "3"};
  const char* names[] = {"e", "d", "c", "b", "a"};
  for (int r = 1; r < 6; ++r) {
    g.SetCell(1, r, floats[r - 1]);
    g.SetCell(2, r, names[r - 1]);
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
  EXPECT_EQ(g.RowHeight(5), 99);

  // Owner comparison: by text length.
  SortData sd{2, 0, 2, 1, 5, stAscending,
                 [](const GridStore& grid, int col, int p, int r) {
                   return QString::compare(grid.RawText(col, r), grid.RawText(col, p));
                 }};
  g.Sort(sd);
  EXPECT_EQ(column(2), (QStringList{"a", "b", "c", "d", "e"}));
  sd.SortType = stDescending;
  g.Sort(sd);
  EXPECT_EQ(column(2), (QStringList{"e", "d", "c", "b", "a"}));

  // Nothing to sort.
  g.Sort(7, stAscending);
  EXPECT_EQ(g.SortColumn(), 2);
  g.Sort({2, 0, 2, 3, 3, stAscending, nullptr});
  EXPECT_EQ(column(2), (QStringList{"e", "d", "c", "b", "a"}));
  // Setting the type re-sorts.
  g.SetSortType(stAscending);
  EXPECT_EQ(column(2), (QStringList{"a", "b", "c", "d", "e"}));
}

TEST(Markup, StripTags) {
  EXPECT_EQ(StripMarkupTags(QString::fromUtf8("<p align=\"center\">Committed effective dose per exposure to radon "
                                              "(Rn-222) progeny (mSv per mJ\u00B7h\u00B7m<sup>-3</sup>).</p>")),
            QString::fromUtf8("Committed effective dose per exposure to radon (Rn-222) progeny (mSv per "
                              "mJ\u00B7h\u00B7m-3)."));
  EXPECT_EQ(StripMarkupTags("a < b &amp; <b>c</b> <unclosed"), "a c <unclosed");  // the first ">" closes a tag
}

// Plain numbers are read on a short way: a float cell must read every text
// exactly as the general reading (blanks dropped, then QString::toDouble) does.
TEST(GridFloatCells, PlainNumbersReadAsTheGeneralReadingDoes) {
  const QLocale old;
  QLocale::setDefault(QLocale::c());
  GridStore d;
  d.SetSize(2, 2);
  d.SetColValueType(1, vtFloat);
  const char* const texts[] = {"1.5",  ".5",    "5.",     "+5",   "-5",     "1e5",   "1E+05",   "-0",
                               "0012.50", "1 000.5", "1e",   "e5",     "+-1",    "--1",     "1.2.3",  "1e400",
                               "1e-400", "0x10",  "inf",    "nan",  " 7 ",    "\t7",   "1,5",     "-.25e-1",
                               "2.675",  "0.0005", "999.9995", "1e15", "123456789012345678", "+.5", "5e+", "."};
  for (const char* t : texts) {
    d.SetCell(1, 1, QString::fromLatin1(t));
    QString s = QString::fromLatin1(t);
    s.remove(QLatin1Char(' '));
    bool ok = false;
    const double v = s.toDouble(&ok);
    const QString expected = !ok || !std::isfinite(v) ? QStringLiteral("0")
                             : v == 0                  ? QStringLiteral("0")
                                                       : FormatFloatPattern(v, QStringLiteral("0.###"));
    EXPECT_EQ(d.Cell(1, 1).toStdString(), expected.toStdString()) << '"' << t << '"';
  }
  QLocale::setDefault(old);
}

}  // namespace

}  // namespace kdv

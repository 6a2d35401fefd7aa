/*
 * Tests GridStore's text export on the Grid3x2 fixture and fresh grids. It covers GridToStr and
 * CopyText with hidden or excluded rows and columns, row and column events that drop lines, and
 * the one-line option. It also covers Boolean cells written with substitute words and SaveToFile
 * appending to an existing file.
 */
#include "grid/GridTextExport.h"
#include "grid/GridStore.h"
#include "grid/Grid3x2.h"
#include "settings/Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(GridText, RowsColumnsAndFilters) {
  Grid3x2 g;
  EXPECT_EQ(g.GridToStr(true, false), "a\tb\tc\r\nd\te\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, false, {2}), "a\tb\r\nd\te\r\n");
  // Indexes 7 and -1 lie outside the grid and are ignored, so only column 1 is dropped.
  EXPECT_EQ(g.GridToStr(true, false, {1, 7, -1}), "a\tc\r\nd\tf\r\n");
  EXPECT_EQ(g.GridToStr(true, true), "a\td\r\nb\te\r\nc\tf\r\n");
  g.SetColWidth(1, -1);
  EXPECT_EQ(g.GridToStr(true, false), "a\tc\r\nd\tf\r\n");
  // When the first argument is false, hidden columns are exported too.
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
  // OnConvertRowToStr may set include to false; dropping every row leaves only the head.
  g.Events().OnConvertRowToStr = [](int, bool& include) { include = false; };
  EXPECT_EQ(g.CopyText("Head", "", true, false), "Head\r\n");
  g.Events().OnConvertRowToStr = nullptr;
  g.Events().OnConvertColToStr = [](int c, bool& include) {
    // The column event starts with include true; clearing it for column 1 removes the transposed
    // line "b e".
    EXPECT_TRUE(include);
    include = c != 1;
  };
  EXPECT_EQ(g.GridToStr(true, true), "a\td\r\nc\tf\r\n");
  g.ConvertToStrOptions().UseTabInsteadOf_CR_LF = true;
  // UseTabInsteadOf_CR_LF joins the rows with tabs and drops the final line end.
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
    // For true, the word comes before the cell text, with the delimiter only when the text is not
    // empty. A false value or an empty word leaves the text as it is.
    EXPECT_EQ(g.GridToStr(false, false, {0}), QString("Title\r\n") + k.expected + "\r\n") << k.expected;
  }
  // The event may change one column's words.
  GridStore g;
  g.SetSize(2, 2);
  g.SetColValueType(1, vtBoolean);
  g.SetBoolean(1, 1, false);
  // The event is called for the Boolean column with UseSubstStr set; a word for false makes the
  // false cell export as "no".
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
  // This call passes true after the head, and its text follows the first after an empty line; the
  // list {0, 1} leaves only column 2.
  g.SaveToFile(path, "Second", true, true, false, {0, 1});
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "First\r\na\tb\tc\r\nd\te\tf\r\n\r\nSecond\r\nc\r\nf\r\n");
  // A path inside a missing directory throws Exception.
  EXPECT_THROW(g.SaveToFile(QDir(dir.path()).filePath("no/such/dir/x.txt"), "", false, true, false), Exception);
}

}  // namespace

}  // namespace kdv

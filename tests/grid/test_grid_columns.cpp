/*
 * Checks per-column settings of GridStore. The typed record fields (integer minimum, date default,
 * float format list) answer only once the column has a value type. Changing a column's type keeps
 * only the texts that are real values of the new type, while the title row stays.
 */
#include "grid/GridColumns.h"
#include "grid/GridStore.h"
#include "settings/Units.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(GridStore, ColumnRecordFields) {
  GridStore g;
  int i;
  // Column 1 has no value type yet, so the integer getter returns false.
  EXPECT_FALSE(g.GetIntColMinValue(1, i));
  g.SetColValueType(1, vtInteger);
  EXPECT_TRUE(g.GetIntColMinValue(1, i));
  // The minimum starts at the lowest int; "-2147483647 - 1" writes INT_MIN without a literal too
  // large for int.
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
  // A second format for the same threshold, 1000, is refused.
  EXPECT_FALSE(g.FloatColFormatListAddValue(3, 1000, "0"));
  QString f;
  // 12345 is above the threshold 1000, so it takes the listed format; 12 is below it and gets the
  // default pattern.
  g.GetFloatColFormat(3, 12345.0, f);
  EXPECT_EQ(f, "0.00E+00");
  g.GetFloatColFormat(3, 12.0, f);
  EXPECT_EQ(f, "0.###");
  g.SetFloat(3, 1, 0.0);
  EXPECT_EQ(g.Cell(3, 1), "0");  // zero whatever the format
  g.SetFloat(3, 2, 12345.0);
  EXPECT_EQ(g.Cell(3, 2), FormatFloatPattern(12345.0, "0.00E+00"));
}

TEST(GridStore, ChangingTypeKeepsRealValues) {
  GridStore g;
  g.SetCell(1, 1, "17");
  g.SetCell(1, 2, "0");
  g.SetCell(1, 3, "text");
  g.SetCell(1, 0, "Title");
  g.SetColValueType(1, vtInteger);
  EXPECT_EQ(g.RawText(1, 1), "17");
  // Once the column is an integer column, zero reads as empty, like non-numeric text, while the
  // title in row 0 is untouched.
  EXPECT_EQ(g.RawText(1, 2), "");
  EXPECT_EQ(g.RawText(1, 3), "");
  EXPECT_EQ(g.RawText(1, 0), "Title");
  QStringList l;
  // A string list can be read or set only after the column's type becomes vtStringList.
  EXPECT_FALSE(g.GetStringList(1, l));
  g.SetColValueType(1, vtStringList);
  EXPECT_TRUE(g.SetStringList(1, {"x", "y"}));
  EXPECT_TRUE(g.GetStringList(1, l));
  EXPECT_EQ(l, (QStringList{"x", "y"}));
}

}  // namespace

}  // namespace kdv

// Float display formats chosen by value.
#include "settings/FloatFormats.h"
#include "settings/Units.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kdv {

// Below the first record, 0.5 takes the default pattern and shows 5e-1. 1000 still takes the
// record at 1 and shows plainly, and only 1500 switches to the exponent form.
TEST(FloatFormatList, ChoiceByValue) {
  FloatFormats list;
  list.SetDefaultFormat("0.###e-0");
  EXPECT_EQ(list.AddValue("0.###", 1), 0);
  EXPECT_EQ(list.AddValue("0.###e-0", 1000), 1);
  struct Case {
    double v;
    const char* shown;
  } cases[] = {{0.5, "5e-1"}, {1, "1"}, {12.3456, "12.346"}, {1000, "1000"}, {1500, "1.5e3"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloatPattern(c.v, list.GetFormat(c.v), "."), c.shown) << c.v;
}

// Inserting b at 10 lands at index 1, so records stay sorted by value. Each record also covers the
// next record's own value, so 10 gives a and 100 gives b.
TEST(FloatFormatList, RecordsServeUpToTheNextValue) {
  FloatFormats list;
  list.AddValue("a", 1);
  list.AddValue("c", 100);
  EXPECT_EQ(list.AddValue("b", 10), 1);
  struct Case {
    double v;
    const char* f;
  } cases[] = {{0.5, "0.###"}, {1, "a"}, {5, "a"}, {10, "a"}, {50, "b"}, {100, "b"}, {150, "c"}};
  for (const Case& c : cases) EXPECT_EQ(list.GetFormat(c.v), c.f) << c.v;
}

TEST(FloatFormatList, AddDeleteAndLimits) {
  FloatFormats list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.AddValue("0.0", i * 10), i);
  EXPECT_EQ(list.AddValue("0.0", 5), -1);  // an eleventh
  EXPECT_EQ(list.FormatCount(), 10);
  list.DeleteValue(20);
  list.DeleteValueOf(30);
  EXPECT_EQ(list.FormatCount(), 9);
  EXPECT_EQ(list.AddValue("x", 40), -1);  // exists
  // Index 3 shows that 30 is gone but 20 stayed, so of the two deletions only DeleteValueOf(30)
  // removed a record.
  EXPECT_EQ(list.AddValue(35), 3);        // takes the format before it
  EXPECT_EQ(list.FormatValue(3), "0.0");
  list.SetFormat("y", 40);
  EXPECT_EQ(list.FormatValue(4), "y");
  list.ClearFormats();
  EXPECT_EQ(list.AddValue(7), 0);
  EXPECT_EQ(list.FormatValue(0), "0.###");  // the default for the first place
  EXPECT_EQ(changes, 15);
}

}  // namespace kdv

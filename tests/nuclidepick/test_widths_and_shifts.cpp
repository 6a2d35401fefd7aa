// The selector panel's layout values.
#include "nuclidepick/WidthsAndShifts.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// A negative value is stored as 0, and storing 0 again is silent, so the count is 1. SetAll and
// SetDefaultValues then raise one change each, which gives 3.
TEST(WidthsNShifts, NegativeBecomesZeroAndDefaultsReturn) {
  WidthsAndShifts w;
  int changes = 0;
  w.OnChange = [&] { ++changes; };
  w.SetValue(WidthsAndShifts::wnWidthElement, -5);
  EXPECT_EQ(w.WidthElement(), 0);
  w.SetValue(WidthsAndShifts::wnWidthElement, 0);
  EXPECT_EQ(changes, 1);
  w.SetAll({8, 8, 48, 129, 58, 95, 76, 76, 8, 0});
  EXPECT_EQ(w.WidthElementDropDown(), 129);
  w.SetDefaultValues(true);
  EXPECT_EQ(w.WidthElementDropDown(), 121);
  EXPECT_EQ(w.WidthElement(), 44);
  EXPECT_EQ(changes, 3);
}

}  // namespace

}  // namespace kdv

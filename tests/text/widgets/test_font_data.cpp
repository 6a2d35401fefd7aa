// The stored font description: points from the platform's pixel height.
#include "text/widgets/FontData.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(FontData, SizeFromHeight) {
  FontData d;
  d.Height = -13;
  EXPECT_EQ(d.Size(), 10);
  int changes = 0;
  d.OnChange = [&] { ++changes; };
  d.SetSize(10);
  EXPECT_EQ(changes, 0);
  d.SetSize(12);
  EXPECT_EQ(d.Height, -16);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(d.ToFont().pixelSize(), 16);
}

}  // namespace

}  // namespace kdv

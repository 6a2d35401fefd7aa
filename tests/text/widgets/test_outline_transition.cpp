// The colour steps of an outline or shadow fade.
#include "text/widgets/OutlineTransition.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(Transition, Colours) {
  OutlineTransition t;
  const QColor a(0, 0, 0), b(200, 100, 50);
  // Step 1 of 5 gives a and step 5 gives b. Step 3 sits at (3-1)/(5-1) = 0.5, giving 100,50,25
  // when linear. tsDegree with 2 uses 0.25, giving 50,25,12.5 rounded to 13, and tsRoot gives 200
  // times the square root of 0.5, about 141.
  EXPECT_EQ(t.GetTransitionColor(a, b, 5, 1), a);
  EXPECT_EQ(t.GetTransitionColor(a, b, 5, 5), b);
  EXPECT_EQ(t.GetTransitionColor(a, b, 5, 3), QColor(100, 50, 25));
  t.Style = tsDegree;
  t.ParamValue = 2;
  EXPECT_EQ(t.GetTransitionColor(a, b, 5, 3), QColor(50, 25, 13));
  t.Style = tsRoot;
  EXPECT_EQ(t.GetTransitionColor(a, b, 5, 3).red(), 141);
  EXPECT_EQ(t.GetTransitionColor(a, b, 1, 1), a);
}

}  // namespace

}  // namespace kdv

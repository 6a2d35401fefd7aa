// The element popup's choice rules and the element filter's stored form.
#include "nuclidepick/ElementChoice.h"
#include "support/TestIndex.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(ElementTable, ElementFilterModesAndStoredForm) {
  LoadTestIndex({"H-3", "Co-60", "Cs-137", "U-238"});
  ElementChoice c;
  EXPECT_TRUE(c.IsElementEnabled(_Co));
  EXPECT_FALSE(c.IsElementEnabled(_Fe));  // not in the index
  c.ElementEnabled().SetEnableElementType(eeAll);
  EXPECT_TRUE(c.IsElementEnabled(_Fe));
  ElementMask set;
  set.Include(_Cs);
  set.Include(_U);
  c.ElementEnabled().SetElementSet(set);
  c.ElementEnabled().SetEnableElementType(eeCustom);
  c.SetElement(_Co);
  EXPECT_EQ(c.Element(), _Cs);  // the first that can be chosen
  c.SetElement(_NoRNXElement);
  EXPECT_FALSE(c.IsElementEnabled(_Cs));  // nothing while no element is current

  const QString stored = c.ElementEnabled().SaveToText();
  ElementFilter f;
  QString error;
  ASSERT_TRUE(f.LoadFromText(stored, error)) << error.toStdString();
  EXPECT_EQ(f.ElementSet(), set);
  EXPECT_EQ(f.EnableElementType(), eeCustom);
  ASSERT_TRUE(f.LoadFromText("ElementSet=-23,-1,-1,15", error));
  EXPECT_EQ(f.ElementSet().Count(), 97);
  EXPECT_FALSE(f.ElementSet().Contains(_He));
  EXPECT_FALSE(f.LoadFromText("ElementSet=1,2", error));
  EXPECT_FALSE(error.isEmpty());
  EXPECT_FALSE(f.LoadFromText("EnableElementType=7", error));
  EXPECT_EQ(f.ElementSet().Count(), 97);  // unchanged by a failed load
  NuclideIndex::ShutDown();
}

}  // namespace

}  // namespace kdv

/*
 * Checks four things about an integer series edit: the section count is capped at MaxSections, and
 * a section's editor widens for a wider value. Each section change is reported by its index,
 * programmatic SetValue included. The shared spin button steps only the focused section, by that
 * section's own increment.
 */
#include "controls/IntSeriesEdit.h"
#include "EditFixtures.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

TEST(IntSeriesEdit, SectionsStepTheFocusedOneAndFollowTheirWidth) {
  Window win;
  auto* s = new IntSeriesEdit(win.w.get());
  s->setGeometry(10, 10, 200, 24);
  IntSection* a = s->AddSection();
  IntSection* b = s->AddSection();
  b->SetIncrement(5);
  b->SetSeparator("");
  for (int i = 0; i < 10; ++i) s->AddSection();
  EXPECT_EQ(s->SectionCount(), IntSeriesEditBase::MaxSections);
  std::vector<int> changed;
  s->OnSectionChange = [&](int i) { changed.push_back(i); };
  win.Show(b->Edit());
  const int narrow = a->Edit()->width();
  a->SetValue(100);
  EXPECT_GT(a->Edit()->width(), narrow);  // by value
  QTest::mouseClick(s->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(b->Value(), 5);
  EXPECT_EQ(changed, (std::vector<int>{0, 1}));
  QTest::mouseClick(s->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(b->Value(), 10);
}

}  // namespace kdv

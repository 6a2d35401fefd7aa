/*
 * Exercises TimeEdit, whose time is split into one edit per unit, joined by separators and stepped
 * by one shared spin button. The test runs as a single sequence in which each step depends on the
 * state the previous one left. It covers stepping with carry, the day wrap and its switch, typing
 * that moves focus to the next section, limits on the hour and minute parts, and a wider range of
 * units.
 */
#include "controls/TimeEdit.h"
#include "EditFixtures.h"

#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

TEST(TimeEdit, SectionsStepCarryAndLimits) {
  Window win;
  auto* t = new TimeEdit(win.w.get());
  t->setGeometry(10, 10, 140, 24);
  ASSERT_EQ(t->SectionCount(), 2);  // hours and minutes by default
  t->SetTime(QTime(9, 59));
  EXPECT_EQ(t->Section(0)->Edit()->text(), "9");
  EXPECT_EQ(t->Section(1)->Edit()->text(), "59");
  EXPECT_EQ(t->Section(0)->Separator(), ":");
  win.Show(t->Section(1)->Edit());
  QTest::keyClick(t->Section(1)->Edit(), Qt::Key_Up);  // carries into the hours
  EXPECT_EQ(t->Time(), QTime(10, 0));
  EXPECT_EQ(t->Section(1)->Edit()->text(), "00");
  t->SetTime(QTime(23, 59));
  // With TimeCycling still on, stepping past 23:59 wraps to 00:00. Once it is turned off, Down at
  // 00:00 leaves the time unchanged.
  QTest::mouseClick(t->SpinButton()->UpButton(), Qt::LeftButton);  // the day wraps
  EXPECT_EQ(t->Time(), QTime(0, 0));
  t->TimeCycling = false;
  QTest::keyClick(t->Section(1)->Edit(), Qt::Key_Down);
  EXPECT_EQ(t->Time(), QTime(0, 0));
  // Typing: two digits fill the hours and hand on to the minutes.
  t->Section(0)->Edit()->setFocus();
  t->Section(0)->Edit()->selectAll();
  QTest::keyClicks(t->Section(0)->Edit(), "1");
  QTest::keyClicks(t->Section(0)->Edit(), "4");
  EXPECT_TRUE(t->Section(1)->Edit()->hasFocus());
  QTest::keyClicks(t->Section(1)->Edit(), "3");
  QTest::keyClicks(t->Section(1)->Edit(), "0");
  EXPECT_EQ(t->Time(), QTime(14, 30));
  // Starting from 14:30, an hour limit of 12 and a minute limit of 0 clamp the time to 12:00. The
  // maximum still allows up to 59 s 999 ms in the parts below minutes.
  t->SetMaxHours(12);
  t->SetMaxMinutes(0);
  EXPECT_EQ(t->MaxTime(), QTime(12, 0, 59, 999));
  EXPECT_EQ(t->Time(), QTime(12, 0));
  t->SetMinutes(75);  // parts stay in their range
  EXPECT_EQ(t->Time(), QTime(12, 0));
  // Widening the range to hours through milliseconds gives four sections. The millisecond section
  // shows three digits, so 4 ms reads "004".
  t->SetTimeDataUnits(tuHour, tuMSec);
  EXPECT_EQ(t->SectionCount(), 4);
  EXPECT_EQ(t->Section(2)->Separator(), ".");
  t->SetTime(QTime(1, 2, 3, 4));
  EXPECT_EQ(t->Section(3)->Edit()->text(), "004");
  EXPECT_EQ(t->MSeconds(), 4);
  EXPECT_EQ(t->UnitSection(tuSec)->Edit()->accessibleName(), "Seconds");
}

}  // namespace kdv

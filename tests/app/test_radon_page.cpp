// The Radon page inside the main window; what it copies must equal the
// core's text (`kdv radon`).
#include "support/ViewerPages.h"

namespace kdv {

namespace {

// Sets the action's checked state directly, with no click, and expects the page to follow it: the
// minus button shows only while organ columns are on, and the copy of table 0 equals the core's
// text with or without organs.
TEST_F(Pages, RadonOrganDosesFollowTheActionsState) {
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  form.pcMain->setCurrentWidget(form.tsRadon);
  for (bool organs : {true, false}) {
    SCOPED_TRACE(organs);
    page.aShowRadonEquivalentDoses->setChecked(organs);
    EXPECT_EQ(page.sbMinusRadon->isHidden(), !organs);
    EXPECT_EQ(page.CopyText(), CoreRadon(0, organs));
  }
}

// For each table, with and without organ columns, checks that the caption, the scroll position and
// the clipboard text all match the data and the core's `kdv radon` text.
TEST_F(Pages, RadonCopyEqualsTheCoreTextForEveryTable) {
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  form.pcMain->setCurrentWidget(form.tsRadon);
  EXPECT_EQ(page.rgRadon->ItemIndex(), 0);
  EXPECT_FALSE(page.lSampleNotice->isHidden());
  for (bool organs : {false, true}) {
    // Clicks only when the wanted state differs from the current one: the plus button turns organ
    // columns on and the minus button turns them off.
    if (organs != page.aShowRadonEquivalentDoses->isChecked())
      QTest::mouseClick(organs ? page.sbPlusRadon : page.sbMinusRadon, Qt::LeftButton);
    // Going 0, 2, 0, 3, 1 and then 1, 2, … means each table is chosen right after a different one,
    // so the LeftCol check meets several earlier column layouts.
    for (int type : {2, 0, 3, 1}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (organs ? " with organs" : ""));
      QTest::mouseClick(page.rgRadon->Button(type), Qt::LeftButton);
      ASSERT_EQ(page.Data()->RadonDataType(), type);
      EXPECT_EQ(page.lRadonCaption->Caption(), page.Data()->Caption());
      // The first organ column shows, whatever the table before had as title columns.
      EXPECT_EQ(page.sgRadon->LeftCol(), page.sgRadon->FixedCols());
      // The clipboard is cleared first, so a click that copies nothing fails the compare instead
      // of matching an earlier copy.
      QApplication::clipboard()->clear();
      QTest::mouseClick(page.SpeedButton4, Qt::LeftButton);
      const QString core = CoreRadon(type, organs);
      EXPECT_EQ(Clipboard(), core);
      EXPECT_TRUE(core.endsWith("\r\nSynthetic sample data: not reference values\r\n"));
    }
  }
  // Keyboard: Ctrl+C in the grid.
  QApplication::clipboard()->clear();
  // After the loops the page shows table 1 with organ columns, so Ctrl+C must give CoreRadon(1,
  // true).
  page.sgRadon->setFocus();
  QTest::keyClick(page.sgRadon, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), CoreRadon(1, true));
}

TEST_F(Pages, AMissingRadonFileShowsTheNotice) {
  ASSERT_TRUE(QFile::remove(QDir(FData).filePath("RadonData.txt")));
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  EXPECT_EQ(page.lRadonCaption->Caption(),
            "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>");
  // With no radon data loaded, choosing another table keeps the grid's size unchanged. The chosen
  // type still follows the button, and no sample notice shows.
  const int rows = page.sgRadon->RowCount(), cols = page.sgRadon->ColCount();
  QTest::mouseClick(page.rgRadon->Button(2), Qt::LeftButton);
  EXPECT_EQ(page.sgRadon->RowCount(), rows);
  EXPECT_EQ(page.sgRadon->ColCount(), cols);
  EXPECT_EQ(page.Data()->RadonDataType(), rdtRadonGasAlone);
  EXPECT_TRUE(page.lSampleNotice->isHidden());
}

}  // namespace

}  // namespace kdv

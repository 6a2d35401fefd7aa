/*
 * Drives a float editor through real keys, focus changes and clicks. It checks how the editor
 * picks a display format by the value's size and how it steps. It also checks when it reports
 * unparsable or out-of-range text, its multiply and divide buttons, and its format list dialog.
 * The reported messages are read from MessageCatcher.
 */
#include "controls/FloatEdit.h"
#include "EditFixtures.h"

#include <QApplication>
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdv {

TEST(FloatEdit, FormatsTypingAndLeaving) {
  MessageCatcher msgs;
  Window win;
  auto* e = new FloatEdit(win.w.get());
  auto* other = new QLineEdit(win.w.get());
  other->move(10, 60);
  e->Input().DecimalSeparator = ".";
  e->FloatFormatList().SetDefaultFormat("0.###e-0");
  e->FloatFormatList().AddValue("0.###", 1);
  e->FloatFormatList().AddValue("0.###e-0", 1000);
  e->SetMaxValueEnabled(false);
  // Formats are chosen by magnitude: 1500 is at least 1000 and uses "0.###e-0". 0.5 is below the
  // smallest threshold of 1, so it falls to the default format and gives "5e-1".
  e->SetValue(1500);
  EXPECT_EQ(e->text(), "1.5e3");
  e->SetValue(0.5);
  EXPECT_EQ(e->text(), "5e-1");
  e->SetValue(12.345);
  e->SetIncrementType(itLastDigit);
  win.Show(e);
  // With itLastDigit the step is one unit of the last shown digit, so 12.345 becomes 12.346.
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_NEAR(e->Value(), 12.346, 1e-12);
  e->selectAll();
  QTest::keyClicks(e, "2.5e");  // not a number when leaving: said once, kept for correction, the focus stays
  // The value follows the last text that parsed, "2.5", while the unparsable "2.5e" stays shown.
  EXPECT_DOUBLE_EQ(e->Value(), 2.5);
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(e->text(), "2.5e");
  EXPECT_TRUE(e->hasFocus());
  ASSERT_EQ(msgs.texts.size(), 1);
  EXPECT_TRUE(msgs.texts[0].startsWith(QString::fromUtf8("\u201C2.5e\u201D is not a number."))) << msgs.texts[0].toStdString();
  QTest::keyClick(e, Qt::Key_Backspace);
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(e->text(), "2.5");
  EXPECT_TRUE(other->hasFocus());
  msgs.texts.clear();
  e->SetMaxValue(10);
  e->SetMaxValueEnabled(true);
  e->setFocus(Qt::TabFocusReason);
  e->end(false);
  QTest::keyClicks(e, "0");  // 2.50 is fine
  e->selectAll();
  QTest::keyClicks(e, "50");  // 50 is beyond 10: typed freely, refused on Enter
  EXPECT_EQ(e->text(), "50");
  EXPECT_TRUE(msgs.texts.isEmpty());
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(e->text(), "50");
  EXPECT_DOUBLE_EQ(e->Value(), 5);  // the last good text on the way
  EXPECT_EQ(msgs.texts, QStringList{"Input value must not be greater than 10 !"});
}

TEST(FloatEdit, MulDivButtonsFollowTheFactor) {
  Window win;
  auto* e = new FloatEdit(win.w.get());
  e->SetMulDivButtons(true);
  e->SetMulDivValue(5);
  EXPECT_EQ(e->MulButton()->text(), QString::fromUtf8("\u2022 5"));
  EXPECT_EQ(e->DivButton()->text(), "/ 5");
  e->SetValue(4);
  QTest::mouseClick(e->MulButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(e->Value(), 20);
  QTest::mouseClick(e->DivButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(e->Value(), 4);
  e->SetMulDivValue(500);
  // A factor of 500 is held at 100.
  EXPECT_EQ(e->MulDivValue(), 100);
}

TEST(FloatEdit, FormatListEditorReplacesTheFormats) {
  Window win;
  auto* e = new FloatEdit(win.w.get());
  e->Input().DecimalSeparator = ".";
  e->SetValue(12.5);
  // The zero-delay timer fires only once the modal dialog's event loop runs inside
  // ShowFormatListEditor. It then fills row 0 with the threshold 10 and the format "0.00", and
  // accepts the dialog.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Setting float formats");
    auto* table = dlg->findChild<QTableWidget*>();
    ASSERT_NE(table, nullptr);
    table->setItem(0, 0, new QTableWidgetItem("10"));
    table->setItem(0, 1, new QTableWidgetItem("0.00"));
    dlg->accept();
  });
  EXPECT_TRUE(e->ShowFormatListEditor());
  ASSERT_EQ(e->FloatFormatList().FormatCount(), 1);
  EXPECT_EQ(e->FloatFormatList().FormatValue(0), "0.00");
  EXPECT_EQ(e->text(), "12.50");  // shown again in the new format
}

}  // namespace kdv

// The split popup button through real mouse and keyboard input, and what
// screen readers see of it.
#include "text/widgets/SplitButton.h"

#include "support/TestFonts.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

class SplitButtonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(300, 200);
    FButton = new SplitButton(&FWindow);
    FButton->setGeometry(20, 20, 80, 24);
    FButton->SetCaption(QStringLiteral("Help"));
    FMenu = new QMenu(&FWindow);
    FMenu->addAction(QStringLiteral("About"));
    FMenu->addAction(QStringLiteral("Key Terms"));
    FButton->SetDownMenu(FMenu);
    FButton->OnClick = [this] { ++FClicks; };
    FWindow.show();
    FWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  void TearDown() override { FMenu->hide(); }
  QPoint Main() const { return FButton->MainPartRect().center(); }
  QPoint Arrow() const { return FButton->ArrowPartRect().center(); }
  QWidget FWindow;
  SplitButton* FButton = nullptr;
  QMenu* FMenu = nullptr;
  int FClicks = 0;
};

TEST_F(SplitButtonTest, MainPartClicksWithoutTheMenu) {
  EXPECT_EQ(FButton->ArrowPartRect().width(), 16);
  QTest::mousePress(FButton, Qt::LeftButton, {}, Main());
  EXPECT_EQ(FClicks, 1);  // at once, on the press
  EXPECT_EQ(FButton->ButtonStateEx(), bseDownBoth);
  QTest::mouseRelease(FButton, Qt::LeftButton, {}, Main());
  EXPECT_EQ(FButton->ButtonStateEx(), bseUpBoth);
  EXPECT_FALSE(FButton->MenuOpen());
  EXPECT_EQ(FClicks, 1);
}

TEST_F(SplitButtonTest, ArrowOpensTheMenuUnderTheButtonAndClosesItAgain) {
  QTest::mouseClick(FButton, Qt::LeftButton, {}, Arrow());
  ASSERT_TRUE(FButton->MenuOpen());
  EXPECT_EQ(FButton->ButtonStateEx(), bseDownAdd);
  EXPECT_EQ(FMenu->pos(), FButton->mapToGlobal(QPoint(0, FButton->height())));
  EXPECT_EQ(FClicks, 0);
  // Pressing the arrow again while the menu is open closes it for good.
  QTest::mouseClick(FButton, Qt::LeftButton, {}, Arrow());
  QTest::qWait(20);
  EXPECT_FALSE(FButton->MenuOpen());
  EXPECT_NE(FButton->ButtonStateEx(), bseDownAdd);
  EXPECT_EQ(FClicks, 0);
}

TEST_F(SplitButtonTest, KeyboardPressesAndOpensTheMenu) {
  FButton->setFocus();
  QTest::keyClick(FButton, Qt::Key_Space);
  EXPECT_EQ(FClicks, 1);
  EXPECT_FALSE(FButton->MenuOpen());
  QTest::keyClick(FButton, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(FButton->MenuOpen());
  // Choosing an item with the keyboard runs it and closes the menu.
  int triggered = 0;
  QObject::connect(FMenu->actions()[1], &QAction::triggered, [&] { ++triggered; });
  QTest::keyClick(FMenu, Qt::Key_Down);
  QTest::keyClick(FMenu, Qt::Key_Down);
  QTest::keyClick(FMenu, Qt::Key_Return);
  EXPECT_EQ(triggered, 1);
  EXPECT_FALSE(FButton->MenuOpen());
}

TEST_F(SplitButtonTest, ScreenReadersSeeAMenuButtonWithItsMenu) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FButton);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::ButtonMenu);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Help"));
  EXPECT_TRUE(a->state().hasPopup);
  ASSERT_EQ(a->childCount(), 1);
  EXPECT_EQ(a->child(0)->object(), FMenu);
  EXPECT_EQ(a->child(0)->role(), QAccessible::PopupMenu);
  QAccessibleActionInterface* act = a->actionInterface();
  ASSERT_NE(act, nullptr);
  EXPECT_TRUE(act->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  // The press runs once the action has replied (it may open a dialog).
  act->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FClicks, 0);
  QApplication::processEvents();
  EXPECT_EQ(FClicks, 1);
  act->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(FButton->MenuOpen());
  EXPECT_TRUE(a->state().expanded);

  // An image-only button is known by the first line of its hint.
  FButton->SetCaption(QString());
  FButton->SetHint(QStringLiteral("Help\r\nClick for contents, arrow for more"));
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Help"));
}

}  // namespace

}  // namespace kdv

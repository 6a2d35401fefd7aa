// The help window works by keyboard and F1 finds the nearest context.
#include "help/HelpWindow.h"

#include "help/HelpContext.h"

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Each test gets a new HelpWindow, which is shown and made active. The key clicks and focus checks
// below depend on the window being active.
class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.show();
    FWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  HelpWindow FWindow;
};

// Opening a topic sets the page and the anchor, scrolls to the anchor, and selects the matching
// contents item, whose UserRole data holds the page file name. The history runs index, KeyTerms,
// Radon, index. So Alt+Left goes back to Radon and Alt+Right returns to the contents page.
TEST_F(HelpWindowTest, OpensContextsAndTopicsOnTheirAnchors) {
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
  FWindow.ShowTopic(QStringLiteral("::HTML\\KeyTerms.htm#b_AMAD"));
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
  EXPECT_EQ(FWindow.CurrentAnchor(), QStringLiteral("b_AMAD"));
  EXPECT_GT(FWindow.Browser()->verticalScrollBar()->value(), 0);  // scrolled down to it
  EXPECT_EQ(FWindow.ContentsList()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("KeyTerms.htm"));
  FWindow.ShowContext(hcRadonPage);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("Radon.htm"));
  FWindow.ShowContext(1005);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
  // Back and forward by keyboard.
  FWindow.Browser()->setFocus();
  QTest::keyClick(FWindow.Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("Radon.htm"));
  QTest::keyClick(FWindow.Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
}

// Moving down from row 0 of the contents list opens the second entry of HelpPages, so the list
// selection drives the browser.
TEST_F(HelpWindowTest, ContentsListAndSearchWorkByKeyboard) {
  QListWidget* list = FWindow.ContentsList();
  list->setFocus();
  list->setCurrentRow(0);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(FWindow.CurrentPage(), HelpPages()[1]);

  // Ctrl+F, a word found only on another page, Enter.
  QTest::keyClick(FWindow.Browser(), Qt::Key_F, Qt::ControlModifier);
  // Ctrl+F pressed in the browser must move the keyboard focus to the search field.
  ASSERT_EQ(QApplication::focusWidget(), FWindow.SearchField());
  QTest::keyClicks(FWindow.SearchField(), QStringLiteral("very fast"));
  QTest::keyClick(FWindow.SearchField(), Qt::Key_Return);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
  // Both sides are lowercased, so the check holds whatever case the page uses for the words.
  EXPECT_EQ(FWindow.Browser()->textCursor().selectedText().toLower(), QStringLiteral("very fast"));
  // A failed search returns false and leaves the current page where it was.
  EXPECT_FALSE(FWindow.Find(QStringLiteral("no such words anywhere")));
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
}

// Every visible control that can take focus must expose a non-empty accessible name. Hidden
// widgets and widgets with NoFocus are skipped.
TEST_F(HelpWindowTest, ControlsHaveNames) {
  for (QWidget* w : FWindow.findChildren<QWidget*>()) {
    if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
  }
}

// HelpContextFor climbs from the widget through its parents and returns the first non-zero context
// it meets. Setting 0 removes a widget's context, so the climb continues upward. A null widget, or
// one with no context anywhere up its chain, gives 0.
TEST(HelpKey, TheNearestContextOfTheFocusedControlOpens) {
  QWidget window;
  auto* page = new QWidget(&window);
  auto* group = new QWidget(page);
  auto* edit = new QLineEdit(group);
  auto* other = new QLineEdit(&window);
  SetHelpContext(&window, hcMainWindow);
  SetHelpContext(page, hcMaterialsPage);
  EXPECT_EQ(HelpContextFor(edit), hcMaterialsPage);
  SetHelpContext(group, hcKeyTerms);
  EXPECT_EQ(HelpContextFor(edit), hcKeyTerms);
  SetHelpContext(group, 0);
  EXPECT_EQ(HelpContextFor(edit), hcMaterialsPage);
  EXPECT_EQ(HelpContextFor(other), hcMainWindow);
  EXPECT_EQ(HelpContextFor(nullptr), 0);
  QWidget lonely;
  EXPECT_EQ(HelpContextFor(&lonely), 0);

  // After InstallHelpKey on the top window, F1 in the focused edit opens the shared help window at
  // the edit's nearest context. For this edit that is the page context, which opens Materials.htm.
  InstallHelpKey(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F1);
  ASSERT_TRUE(SharedHelpWindow()->isVisible());
  EXPECT_EQ(SharedHelpWindow()->CurrentPage(), QStringLiteral("Materials.htm"));
  SharedHelpWindow()->hide();
  // Nothing with a context: the contents.
  EXPECT_EQ(ShowHelpFor(&lonely)->CurrentPage(), QStringLiteral("index.htm"));
  EXPECT_EQ(ShowHelpTopic(QString::fromLatin1(AMADHelpTopic))->CurrentAnchor(), QStringLiteral("b_AMAD"));
  SharedHelpWindow()->hide();
}

}  // namespace

}  // namespace kdv

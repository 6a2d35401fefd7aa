// Radio groups: choosing by mouse and keyboard, read-only groups, button
// colours and the button arrangement in columns.
#include "text/widgets/RadioGroup.h"

#include "text/widgets/ReportError.h"
#include "support/GlobalsGuard.h"
#include "support/TestFonts.h"
#include "text/widgets/ColorRadioButton.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace kdv {

namespace {

// A window with an edit before and after the group, so that tabbing in and
// out of the group can be seen.
class RadioGroupTest : public ::testing::Test {
 protected:
  // Three items ("Or", "And", "Xor") in a 200x100 group between two line edits, with OnClick
  // counting clicks. SetUp fails unless the window is active, since the key tests depend on focus.
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(300, 200);
    FBefore = new QLineEdit(&FWindow);
    FBefore->setGeometry(0, 0, 100, 20);
    FGroup = new RadioGroup(&FWindow);
    FGroup->setGeometry(0, 30, 200, 100);
    FGroup->SetCaptionText(QStringLiteral("Operation"));
    FGroup->SetItems({QStringLiteral("Or"), QStringLiteral("And"), QStringLiteral("Xor")});
    FAfter = new QLineEdit(&FWindow);
    FAfter->setGeometry(0, 140, 100, 20);
    FGroup->OnClick = [this] { ++FClicks; };
    FWindow.show();
    FWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  QWidget* Btn(int i) const { return FGroup->Button(i); }
  // Collects every checked index, so a test can see that exactly one button, or none, is checked.
  std::vector<int> Checked() const {
    std::vector<int> r;
    for (int i = 0; i < FGroup->ButtonCount(); ++i)
      if (FGroup->Button(i)->isChecked()) r.push_back(i);
    return r;
  }
  GlobalsGuard FGlobals;
  QWidget FWindow;
  QLineEdit *FBefore = nullptr, *FAfter = nullptr;
  RadioGroup* FGroup = nullptr;
  int FClicks = 0;
};

TEST_F(RadioGroupTest, MouseClickChoosesOneButton) {
  // Clicks 8 pixels in from the button's left, at half its height.
  QTest::mouseClick(Btn(1), Qt::LeftButton, {}, QPoint(8, Btn(1)->height() / 2));
  EXPECT_EQ(FGroup->ItemIndex(), 1);
  EXPECT_EQ(FClicks, 1);
  QTest::mouseClick(Btn(2), Qt::LeftButton, {}, QPoint(8, Btn(2)->height() / 2));
  EXPECT_EQ(FGroup->ItemIndex(), 2);
  EXPECT_EQ(Checked(), std::vector<int>{2});
  EXPECT_EQ(FClicks, 2);
  // The chosen button stays chosen and reports nothing new.
  QTest::mouseClick(Btn(2), Qt::LeftButton, {}, QPoint(8, Btn(2)->height() / 2));
  EXPECT_EQ(Checked(), std::vector<int>{2});
  EXPECT_EQ(FClicks, 2);
}

// A failing click handler is shown once, in the box of the program's name
// over the group's window; the choice stands and the next click works.
TEST_F(RadioGroupTest, ClickHandlerErrorIsReportedOverTheWindow) {
  struct Report {
    QWidget* parent;
    QString message, title;
  };
  std::vector<Report> reports;
  // The hook records each report's parent, message and box title instead of showing a box.
  ErrorReporterHook() = [&](QWidget* parent, const QString& message, const ErrorBox& box) {
    reports.push_back({parent, message, box.Title});
  };
  // The handler throws on each click. The test expects exactly one report per click, with the
  // group's window as parent, the exception text as message and the application name as title.
  FGroup->OnClick = [] { throw std::runtime_error("No radon table"); };
  QTest::mouseClick(Btn(1), Qt::LeftButton, {}, QPoint(8, Btn(1)->height() / 2));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].parent, &FWindow);
  EXPECT_EQ(reports[0].message, QStringLiteral("No radon table"));
  EXPECT_EQ(reports[0].title, QApplication::applicationName());
  // The throw does not undo the choice, which stays at 1.
  EXPECT_EQ(FGroup->ItemIndex(), 1);
  QTest::mouseClick(Btn(2), Qt::LeftButton, {}, QPoint(8, Btn(2)->height() / 2));
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(Checked(), std::vector<int>{2});
}

TEST_F(RadioGroupTest, ArrowKeysMoveAndChooseRoundTheGroup) {
  // SetItemIndex itself fires OnClick, so the counter is reset before counting key presses.
  FGroup->SetItemIndex(0);
  FClicks = 0;
  FBefore->setFocus();
  // One tab stop: the chosen button.
  QTest::keyClick(&FWindow, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Btn(0));
  struct Step {
    Qt::Key key;
    int chosen;
  };
  // Down and Right go forward, Up and Left go back, wrapping from "Xor" to "Or" and back. Each key
  // moves focus, chooses the button and fires exactly one OnClick.
  const Step steps[] = {{Qt::Key_Down, 1}, {Qt::Key_Right, 2}, {Qt::Key_Down, 0}, {Qt::Key_Up, 2}, {Qt::Key_Left, 1}};
  int clicks = 0;
  for (const Step& s : steps) {
    QTest::keyClick(QApplication::focusWidget(), s.key);
    EXPECT_EQ(FGroup->ItemIndex(), s.chosen) << "after key " << s.key;
    EXPECT_EQ(QApplication::focusWidget(), Btn(s.chosen));
    EXPECT_EQ(FClicks, ++clicks);
  }
  // Tab leaves the group at once.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), FAfter);
  // Backtab comes back into the group at the chosen button, index 1 after the last step.
  QTest::keyClick(FAfter, Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), Btn(1));
}

TEST_F(RadioGroupTest, KeysSkipDisabledButtonsAndSpaceChooses) {
  // With button 1 disabled and nothing chosen, Tab enters at button 0 without choosing it, Space
  // chooses it, and Down skips the disabled button to reach 2. ButtonEnabled is false for the
  // out-of-range index 7.
  FGroup->SetButtonEnabled(1, false);
  FBefore->setFocus();
  QTest::keyClick(&FWindow, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), Btn(0));  // none chosen: the first usable one
  EXPECT_EQ(FGroup->ItemIndex(), -1);
  QTest::keyClick(Btn(0), Qt::Key_Space);
  EXPECT_EQ(FGroup->ItemIndex(), 0);
  QTest::keyClick(Btn(0), Qt::Key_Down);
  EXPECT_EQ(FGroup->ItemIndex(), 2);
  EXPECT_FALSE(FGroup->ButtonEnabled(1));
  EXPECT_FALSE(FGroup->ButtonEnabled(7));
}

TEST_F(RadioGroupTest, ItemIndexClampsAndFiresOncePerChange) {
  // Index 3 is past the last button, so it clamps to 2 and fires once. Setting the same index
  // again fires nothing, and any negative index becomes -1, meaning none chosen.
  FGroup->SetItemIndex(3);
  EXPECT_EQ(FGroup->ItemIndex(), 2);
  EXPECT_EQ(FClicks, 1);
  FGroup->SetItemIndex(2);
  EXPECT_EQ(FClicks, 1);
  FGroup->SetItemIndex(0);
  EXPECT_EQ(FClicks, 2);
  EXPECT_EQ(Checked(), std::vector<int>{0});
  FGroup->SetItemIndex(-5);
  EXPECT_EQ(FGroup->ItemIndex(), -1);
  EXPECT_TRUE(FGroup->IsAllUnchecked());
  // Fewer items: the choice moves to the last button left.
  FGroup->SetItemIndex(2);
  // With index 2 chosen and only one item left, the choice moves to index 0.
  FGroup->SetItems({QStringLiteral("Or")});
  EXPECT_EQ(FGroup->ItemIndex(), 0);
  EXPECT_EQ(FGroup->ButtonCount(), 1);
  EXPECT_EQ(Checked(), std::vector<int>{0});
}

TEST_F(RadioGroupTest, AllowAllUncheckLetsTheChosenButtonBeCleared) {
  // AllowAllUncheck lets a click on the chosen button clear it. Choosing and clearing each count
  // as one click.
  FGroup->SetAllowAllUncheck(true);
  QTest::mouseClick(Btn(1), Qt::LeftButton, {}, QPoint(8, Btn(1)->height() / 2));
  ASSERT_EQ(FGroup->ItemIndex(), 1);
  QTest::mouseClick(Btn(1), Qt::LeftButton, {}, QPoint(8, Btn(1)->height() / 2));
  EXPECT_TRUE(FGroup->IsAllUnchecked());
  EXPECT_EQ(FGroup->ItemIndex(), -1);
  EXPECT_EQ(FClicks, 2);
}

TEST_F(RadioGroupTest, MovingTheMouseHotTracksAndChooses) {
  // HotTrack colours the button under the mouse, and SelectByMoving chooses a button as the mouse
  // enters it. The move to the window's far corner makes the entry into button 2 a fresh enter.
  FGroup->SetHotTrack(true);
  FGroup->SelectByMoving = true;
  std::vector<int> entered, left;
  FGroup->OnButtonMouseEnter = [&](int i) { entered.push_back(i); };
  FGroup->OnButtonMouseLeave = [&](int i) { left.push_back(i); };
  QTest::mouseMove(&FWindow, QPoint(290, 190));
  QTest::mouseMove(Btn(2), QPoint(8, Btn(2)->height() / 2));
  EXPECT_EQ(FGroup->ItemIndex(), 2);
  EXPECT_EQ(FClicks, 1);
  // The hovered button takes HotTrackColor. Once the mouse leaves, the chosen button is back to
  // NormalColor, and one enter and one leave were reported for it.
  EXPECT_EQ(FGroup->ButtonColor(2), FGroup->HotTrackColor());
  QTest::mouseMove(&FWindow, QPoint(290, 190));
  EXPECT_EQ(entered, std::vector<int>{2});
  EXPECT_EQ(left, std::vector<int>{2});
  EXPECT_EQ(FGroup->ButtonColor(2), FGroup->NormalColor());  // the chosen one looks normal by default
  FGroup->SetButtonEnabled(0, false);
  QTest::mouseMove(Btn(0), QPoint(8, Btn(0)->height() / 2));
  // Entering a disabled button leaves the choice at 2.
  EXPECT_EQ(FGroup->ItemIndex(), 2);  // a disabled button is not chosen by moving
}

class ReadOnlyGroup : public RadioGroup {
 public:
  using RadioGroup::RadioGroup;
  // A group whose CanModify returns false; the test below expects every mouse and key input to
  // change nothing.
  bool CanModify() const override { return false; }
};

TEST(RadioGroupReadOnly, UserInputChangesNothing) {
  QWidget w;
  auto* g = new ReadOnlyGroup(&w);
  g->setGeometry(0, 0, 200, 80);
  g->SetItems({QStringLiteral("a"), QStringLiteral("b")});
  g->SetItemIndex(0);
  w.show();
  // A click on button 1, then Down and Space on button 0, each try to change the choice. Index 0
  // must stay the only checked one.
  QTest::mouseClick(g->Button(1), Qt::LeftButton, {}, QPoint(8, g->Button(1)->height() / 2));
  g->Button(0)->setFocus();
  QTest::keyClick(g->Button(0), Qt::Key_Down);
  QTest::keyClick(g->Button(0), Qt::Key_Space);
  EXPECT_EQ(g->ItemIndex(), 0);
  EXPECT_TRUE(g->Button(0)->isChecked());
  EXPECT_FALSE(g->Button(1)->isChecked());
}

TEST(RadioGroupColours, ButtonColourFollowsStateAndIndexChecks) {
  RadioGroup g;
  g.SetItems({QStringLiteral("a"), QStringLiteral("b")});
  // With SelectedAsNormal off, the chosen button is navy (0,0,128) and the other black. An
  // out-of-range index reads the palette's active window text colour, setting its colour is
  // ignored, and column 2 is out of range for SetColWidths here.
  g.SetSelectedAsNormal(false);
  g.SetItemIndex(1);
  EXPECT_EQ(g.ButtonColor(1), QColor(0, 0, 128));
  EXPECT_EQ(g.ButtonColor(0), QColor(Qt::black));
  EXPECT_EQ(g.ButtonColor(9), g.palette().color(QPalette::Active, QPalette::WindowText));
  g.SetButtonColor(9, Qt::red);  // ignored
  g.SetSelectedAsNormal(true);
  EXPECT_EQ(g.ButtonColor(1), QColor(Qt::black));
  EXPECT_THROW(g.SetColWidths(2, 50), std::out_of_range);
}

// One arrangement case. The expected rectangles are in group coordinates, one per button in index
// order.
struct ArrangeCase {
  const char* name;
  int columns;
  int items;
  bool frame;
  QSize size;
  std::vector<int> colWidths;  // empty: automatic
  bool lastColSpecial;
  std::vector<QRect> expected;
};

TEST(RadioGroupArrangement, ColumnsAndRows) {
  // "mixture" uses fixed widths 80 and 193, which sum to the group's 273. "spectrum" splits 150
  // into three columns of 50. In "columns", 5 buttons in 2 columns need 3 rows of 62 / 3 = 20
  // pixels, and 1 of the 2 spare pixels goes above, so rows start at y = 1. In "last column
  // centred", column 2 holds 2 rows (40 pixels) in 60, so it starts at (60 - 40) / 2 = 10.
  const ArrangeCase cases[] = {
      // The mixture page's group: two fixed columns, no frame, no caption.
      {"mixture", 2, 2, false, {273, 24}, {80, 193}, false, {{0, 0, 80, 24}, {80, 0, 193, 24}}},
      // Three equal columns without frame.
      {"spectrum", 3, 3, false, {150, 20}, {}, false, {{0, 0, 50, 20}, {50, 0, 50, 20}, {100, 0, 50, 20}}},
      // Five buttons in two columns fill the first column first; the spare
      // height (62 % 3) is split above.
      {"columns", 2, 5, false, {100, 62}, {}, false,
       {{0, 1, 50, 20}, {0, 21, 50, 20}, {0, 41, 50, 20}, {50, 1, 50, 20}, {50, 21, 50, 20}}},
      // The last column's buttons keep the row height and are centred.
      {"last column centred", 2, 5, false, {100, 60}, {}, true,
       {{0, 0, 50, 20}, {0, 20, 50, 20}, {0, 40, 50, 20}, {50, 10, 50, 20}, {50, 30, 50, 20}}},
  };
  for (const ArrangeCase& c : cases) {
    RadioGroup g;
    g.SetShowFrame(c.frame);
    QStringList items;
    for (int i = 0; i < c.items; ++i) items << QString::number(i);
    g.SetItems(items);
    g.SetColumns(c.columns);
    g.SetLastColSpecArrange(c.lastColSpecial);
    if (!c.colWidths.empty()) {
      // Fixed widths apply only with automatic widths off, one call per column index.
      g.SetColWidthsAuto(false);
      for (size_t i = 0; i < c.colWidths.size(); ++i) g.SetColWidths(static_cast<int>(i), c.colWidths[i]);
    }
    g.resize(c.size);
    g.show();
    // Button geometry is read after resize and show.
    for (int i = 0; i < c.items; ++i) EXPECT_EQ(g.Button(i)->geometry(), c.expected[i]) << c.name << " button " << i;
  }
}

TEST(RadioGroupArrangement, FramedGroupKeepsButtonsInsideItsClientArea) {
  RadioGroup g;
  g.setFont(Arial13());
  g.SetCaptionText(QStringLiteral("Displayed Data"));
  g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  g.SetColumns(2);
  g.resize(210, 90);
  g.show();
  // In the framed, captioned group, buttons start 5 pixels inside the client area, and two columns
  // share its width minus 10. Four items in 2 columns fill the first column first, so button 2
  // heads the second column, and each row takes half the client height.
  const QRect client = g.AdjustedClientRect();
  EXPECT_EQ(g.Button(0)->x(), client.left() + 5);
  EXPECT_EQ(g.Button(0)->width(), (client.width() - 10) / 2);
  EXPECT_EQ(g.Button(2)->x(), g.Button(0)->x() + g.Button(0)->width());
  EXPECT_EQ(g.Button(0)->height(), client.height() / 2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(client.contains(g.Button(i)->geometry())) << i;
}

}  // namespace

}  // namespace kdv

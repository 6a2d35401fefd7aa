// The label's cut-off caption hint and the split popup button, through real
// mouse and keyboard input; what screen readers see of both.
#include "text/widgets/CaptionLabel.h"
#include "text/widgets/SplitButton.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdv {

namespace {

QFont Arial13() {
  // A fixed 13-pixel Arial means caption widths, and so which captions get cut off, are computed
  // from one known font size.
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  return f;
}

// Moves the mouse into the widget from outside, so that it gets an enter event.
void Hover(QWidget* window, QWidget* w) {
  // The label sits near the window's top left, so this bottom-right point lies outside it. The
  // next move then counts as entering the widget.
  QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
  QTest::mouseMove(w, QPoint(w->width() / 2, w->height() / 2));
}

// ---------------------------------------------------------------- label

class LabelHint : public ::testing::Test {
 protected:
  // The label is 60x20, left-aligned and not auto-sized, so a caption longer than the label is cut
  // off instead of growing the label.
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(400, 120);
    FLabel = new CaptionLabel(&FWindow);
    FLabel->SetAutoSize(false);
    FLabel->Caption().Alignment = haLeft;
    FLabel->setGeometry(10, 10, 60, 20);
    FWindow.show();
    // SetUp fails early unless the window is exposed, so later mouse moves and grab() act on a
    // shown window.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
  }
  QWidget FWindow;
  CaptionLabel* FLabel = nullptr;
};

TEST_F(LabelHint, CutOffCaptionShowsWhileTheMouseIsOver) {
  // Each case gives caption, label size, enabled state and the ShowCaptionAsHint switch. It also
  // gives the expected cut-off state and whether hovering opens the caption hint.
  struct Case {
    const char* caption;
    QSize size;
    bool enabled, showHint;
    bool cut, hint;
  };
  // A hint is expected only for a cut caption on an enabled label with the switch on. The sentence
  // is cut at 60x20 because its wrapped lines need more than 20 pixels of height, yet it fits on
  // one line at 400 wide.
  const Case cases[] = {
      {"Ok", {60, 20}, true, true, false, false},                            // fits
      {"Radionuclidesandmore", {60, 20}, true, true, true, true},            // too wide, one word
      {"Age group of the row", {60, 20}, true, true, true, true},            // wraps: too tall
      {"Age group of the row", {400, 20}, true, true, false, false},         // fits in a wide label
      {"Radionuclidesandmore", {60, 20}, false, true, true, false},          // disabled
      {"Radionuclidesandmore", {60, 20}, true, false, true, false},          // switched off
      {"", {60, 20}, true, true, false, false},                              // nothing to show
  };
  for (const Case& c : cases) {
    FLabel->SetCaptionText(QString::fromLatin1(c.caption));
    FLabel->resize(c.size);
    FLabel->setEnabled(c.enabled);
    FLabel->ShowCaptionAsHint = c.showHint;
    // The disabled and switched-off cases still expect a cut caption, so those flags only stop the
    // hint, not the measuring.
    EXPECT_EQ(FLabel->IsCaptionCut(), c.cut) << c.caption;
    Hover(&FWindow, FLabel);
    CaptionHintPopup* hint = FLabel->CaptionHintWindow();
    EXPECT_EQ(hint != nullptr, c.hint) << c.caption << " enabled " << c.enabled;
    if (hint) {
      EXPECT_EQ(hint->Label(), FLabel);
      // The whole caption is drawn: text reaches the far end of the window.
      const QImage img = hint->grab().toImage();
      // Scans the right quarter of the grabbed hint, staying 3 pixels off the right edge and 2 off
      // the top and bottom. Any pixel with a grey level under 100 counts as text ink.
      bool inkAtEnd = false;
      for (int x = img.width() * 3 / 4; x < img.width() - 3; ++x)
        for (int y = 2; y < img.height() - 2; ++y) inkAtEnd |= qGray(img.pixel(x, y)) < 100;
      EXPECT_TRUE(inkAtEnd) << c.caption;
      const QSize s = FLabel->CaptionExtent();
      EXPECT_EQ(hint->geometry(), FLabel->CaptionHintRect());
      // The hint is the full caption extent plus 4 pixels in width and 5 in height. For a
      // left-aligned caption, its top-left is 1 pixel right of and 2 pixels above the label's
      // origin, in global coordinates.
      EXPECT_EQ(hint->size(), QSize(s.width() + 4, s.height() + 5));
      EXPECT_EQ(hint->pos(), FLabel->mapToGlobal(QPoint(1, -2)));  // left aligned here
      // Compares along the dimension that overflowed. If the caption is wider than the label, its
      // width must exceed the label's width; otherwise its height must exceed the label's height.
      EXPECT_GT(s.width() > FLabel->width() ? s.width() : s.height(),
                s.width() > FLabel->width() ? FLabel->width() : FLabel->height());
    }
    // A point inside the window but outside the label must close the hint, so each case starts
    // without one.
    QTest::mouseMove(&FWindow, QPoint(380, 100));
    EXPECT_EQ(FLabel->CaptionHintWindow(), nullptr) << c.caption;
  }
}

TEST_F(LabelHint, CentredCaptionHintIsCentredOnTheLabel) {
  FLabel->Caption().Alignment = haCenter;
  FLabel->SetCaptionText(QStringLiteral("Radionuclidesandmore"));
  const QSize s = FLabel->CaptionExtent();
  const int dx = FLabel->width() - s.width();  // negative
  // The long word is wider than the label, so dx is negative and half of it is rounded away from
  // zero before the 1-pixel offset is added. For example, dx = -41 gives -21 + 1 = -20, and dx =
  // -40 gives -20 + 1 = -19. The hint therefore overhangs both sides of the label about equally.
  const int expectedX = (dx >= 0 ? dx / 2 : -((-dx + 1) / 2)) + 1;
  EXPECT_EQ(FLabel->CaptionHintRect().topLeft(), FLabel->mapToGlobal(QPoint(expectedX, -2)));
}

TEST_F(LabelHint, AutoSizeFitsTheCaptionAndScreenReadersReadItPlain) {
  auto* edit = new QWidget(&FWindow);
  FLabel->SetAutoSize(true);
  FLabel->SetCaptionText(QStringLiteral("T1/2^lhalf-life"));
  // Part of the caption is set as subscript. Auto-sizing must still make the label large enough
  // that nothing is cut.
  FLabel->Caption().SetVertPlace(vpSubscript, 2, 4);
  FLabel->Hint().SetText(QStringLiteral("Shortest half-life"));
  FLabel->SetFocusControl(edit);
  EXPECT_FALSE(FLabel->IsCaptionCut());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FLabel);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::StaticText);
  // The test expects the "^l" in the caption to come out as a space in the accessible name, with
  // the subscript formatting dropped. The description is the label's hint text.
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("T1/2 half-life"));
  EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Shortest half-life"));
  // The label reports exactly one Labelled relation, and it points at its focus control.
  const auto rels = a->relations(QAccessible::Labelled);
  ASSERT_EQ(rels.size(), 1);
  EXPECT_EQ(rels[0].first->object(), edit);
}

// ---------------------------------------------------------------- popup button

class PopupButton : public ::testing::Test {
 protected:
  // An 80x24 split button with a two-item drop-down menu. OnClick counts clicks, so each test can
  // tell a main-part press from a menu opening.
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
    // The keyboard tests need an active window, so SetUp fails outright if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  // Hides the menu in case a test leaves it open.
  void TearDown() override { FMenu->hide(); }
  QPoint Main() const { return FButton->MainPartRect().center(); }
  QPoint Arrow() const { return FButton->ArrowPartRect().center(); }
  QWidget FWindow;
  SplitButton* FButton = nullptr;
  QMenu* FMenu = nullptr;
  int FClicks = 0;
};

TEST_F(PopupButton, MainPartClicksWithoutTheMenu) {
  // The test expects the arrow part to be 16 pixels wide.
  EXPECT_EQ(FButton->ArrowPartRect().width(), 16);
  QTest::mousePress(FButton, Qt::LeftButton, {}, Main());
  // OnClick fires on the press itself, and the button stays in bseDownBoth while held. Releasing
  // returns it to bseUpBoth with no second click and no menu.
  EXPECT_EQ(FClicks, 1);  // at once, on the press
  EXPECT_EQ(FButton->ButtonStateEx(), bseDownBoth);
  QTest::mouseRelease(FButton, Qt::LeftButton, {}, Main());
  EXPECT_EQ(FButton->ButtonStateEx(), bseUpBoth);
  EXPECT_FALSE(FButton->MenuOpen());
  EXPECT_EQ(FClicks, 1);
}

TEST_F(PopupButton, ArrowOpensTheMenuUnderTheButtonAndClosesItAgain) {
  QTest::mouseClick(FButton, Qt::LeftButton, {}, Arrow());
  ASSERT_TRUE(FButton->MenuOpen());
  EXPECT_EQ(FButton->ButtonStateEx(), bseDownAdd);
  // The menu opens with its top-left at the button's bottom-left, in global coordinates.
  EXPECT_EQ(FMenu->pos(), FButton->mapToGlobal(QPoint(0, FButton->height())));
  EXPECT_EQ(FClicks, 0);
  // Pressing the arrow again while the menu is open closes it for good.
  QTest::mouseClick(FButton, Qt::LeftButton, {}, Arrow());
  // The short wait lets the close of the menu reach the button before MenuOpen is read.
  QTest::qWait(20);
  EXPECT_FALSE(FButton->MenuOpen());
  EXPECT_NE(FButton->ButtonStateEx(), bseDownAdd);
  EXPECT_EQ(FClicks, 0);
}

TEST_F(PopupButton, KeyboardPressesAndOpensTheMenu) {
  FButton->setFocus();
  // Space acts like a main-part press: one click and no menu. Alt+Down is what opens the menu.
  QTest::keyClick(FButton, Qt::Key_Space);
  EXPECT_EQ(FClicks, 1);
  EXPECT_FALSE(FButton->MenuOpen());
  QTest::keyClick(FButton, Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(FButton->MenuOpen());
  // Choosing an item with the keyboard runs it and closes the menu.
  int triggered = 0;
  QObject::connect(FMenu->actions()[1], &QAction::triggered, [&] { ++triggered; });
  // Two Down presses land on the item at index 1, "Key Terms", and Return triggers it.
  QTest::keyClick(FMenu, Qt::Key_Down);
  QTest::keyClick(FMenu, Qt::Key_Down);
  QTest::keyClick(FMenu, Qt::Key_Return);
  EXPECT_EQ(triggered, 1);
  EXPECT_FALSE(FButton->MenuOpen());
}

TEST_F(PopupButton, ScreenReadersSeeAMenuButtonWithItsMenu) {
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FButton);
  ASSERT_NE(a, nullptr);
  // The button reports itself as a menu button with a popup. Its single accessible child is the
  // drop-down menu, with the popup-menu role.
  EXPECT_EQ(a->role(), QAccessible::ButtonMenu);
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Help"));
  EXPECT_TRUE(a->state().hasPopup);
  ASSERT_EQ(a->childCount(), 1);
  EXPECT_EQ(a->child(0)->object(), FMenu);
  EXPECT_EQ(a->child(0)->role(), QAccessible::PopupMenu);
  QAccessibleActionInterface* act = a->actionInterface();
  ASSERT_NE(act, nullptr);
  EXPECT_TRUE(act->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
  // The press action runs OnClick, and the show-menu action opens the menu and marks the button
  // expanded.
  act->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FClicks, 1);
  act->doAction(QAccessibleActionInterface::showMenuAction());
  EXPECT_TRUE(FButton->MenuOpen());
  EXPECT_TRUE(a->state().expanded);

  // An image-only button is known by the first line of its hint.
  FButton->SetCaption(QString());
  // With an empty caption, the name is taken from the hint up to its first "\r\n".
  FButton->SetHint(QStringLiteral("Help\r\nClick for contents, arrow for more"));
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Help"));
}

// ---------------------------------------------------------------- caption editor

TEST(CaptionEditor, OkKeepsFormatsOfUnchangedCharactersAndCancelChangesNothing) {
  FormattedCaption c;
  // The caption starts as "T1/2" with part of it in subscript.
  c.SetText(QStringLiteral("T1/2"));
  c.SetVertPlace(vpSubscript, 2, 4);
  // The typing is queued through a zero-delay single-shot timer because Dialog() runs a modal
  // dialog: it must be scheduled before the call. Once the dialog is up, the code finds its
  // "CaptionText" edit, moves to the end with Ctrl+End, types, then accepts with Return or rejects
  // with Escape.
  auto typeAndClose = [](const char* typed, bool ok) {
    QTimer::singleShot(0, [typed, ok] {
      QWidget* dlg = QApplication::activeModalWidget();
      ASSERT_NE(dlg, nullptr);
      QWidget* edit = dlg->findChild<QWidget*>(QStringLiteral("CaptionText"));
      ASSERT_NE(edit, nullptr);
      QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(edit, QString::fromLatin1(typed));
      if (ok) QTest::keyClick(dlg, Qt::Key_Return);
      else QTest::keyClick(dlg, Qt::Key_Escape);
    });
  };
  // Escape rejects the dialog: Dialog() returns false and the typed " x" is discarded.
  typeAndClose(" x", false);
  EXPECT_FALSE(c.Dialog());
  EXPECT_EQ(c.Text(), QStringLiteral("T1/2"));
  // Insert at 1 puts "h" first, so positions here count from 1. The subscript over "1/2" shifts to
  // positions 3 to 5. After OK, the checks at 1, 3 and 5 show the unchanged characters kept their
  // formats.
  c.Insert(QStringLiteral("h"), 1);  // "hT1/2"
  typeAndClose("!", true);
  EXPECT_TRUE(c.Dialog());
  EXPECT_EQ(c.Text(), QStringLiteral("hT1/2!"));
  EXPECT_EQ(c.GetVertPlace(1), vpNormal);
  EXPECT_EQ(c.GetVertPlace(3), vpSubscript);
  EXPECT_EQ(c.GetVertPlace(5), vpSubscript);
}

}  // namespace

}  // namespace kdv

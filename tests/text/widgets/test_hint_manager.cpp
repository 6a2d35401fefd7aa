// The hint manager's timers, driven with short pauses.
#include "text/widgets/HintManager.h"
#include "support/GlobalsGuard.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Fixture with two side-by-side child widgets, each registered with its own hint in the
// HintManager singleton. SetUp fixes every pause and replaces the manager's foreground and cursor
// callbacks, so the timing does not depend on the real mouse position or on window focus.
class Hints : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.resize(300, 200);
    FA.setParent(&FWindow);
    FB.setParent(&FWindow);
    FA.setGeometry(0, 0, 100, 100);
    FB.setGeometry(150, 0, 100, 100);
    FWindow.show();
    FHintA.SetText("first hint");
    FHintB.SetText("second hint");
    for (HintText* h : {&FHintA, &FHintB}) {
      // With the UseApp flags off, each hint's own pauses are used. Here that means 30 ms before
      // showing, no wait for a reshow, and 300 ms before hiding.
      h->UseAppShowPause = h->UseAppReshowPause = h->UseAppHidePause = false;
      h->ShowPause = 30;
      h->ReshowPause = 0;
      h->HidePause = 300;
    }
    M().SetHint(&FA, &FHintA);
    M().SetHint(&FB, &FHintB);
    // Reports the application as always in front and pins the cursor 5 pixels inside FA. The
    // manager then sees the mouse where the test's messages say it is.
    M().IsForeground = [] { return true; };
    M().CursorPos = [this] { return FA.mapToGlobal(QPoint(5, 5)); };
  }
  void TearDown() override {
    // The manager is a singleton that outlives each fixture. The showing hint is cancelled and
    // both registrations are removed, so the manager keeps no pointer to this fixture's widgets or
    // hints.
    M().CancelHint();
    M().SetHint(&FA, nullptr);
    M().SetHint(&FB, nullptr);
  }
  static HintManager& M() { return HintManager::Instance(); }
  // Waits for a condition, however slow the machine.
  static bool WaitFor(const std::function<bool()>& cond, int ms = 5000) {
    // Polls every 5 ms through qWait, which runs the event loop so the manager's timers can fire.
    // After the timeout it returns the condition's final value rather than false, so a condition
    // met at the last moment still passes.
    QElapsedTimer t;
    t.start();
    while (!cond() && t.elapsed() < ms) QTest::qWait(5);
    return cond();
  }
  // The cursor stand-in points into this fixture: later tests get the real one back.
  GlobalsGuard FGlobals;
  QWidget FWindow, FA, FB;
  HintText FHintA, FHintB;
};

TEST_F(Hints, ShowThenHideAfterThePauses) {
  // The first message over FA only arms the show timer. The hint turns active after the 30 ms
  // ShowPause, and the timer then switches to hide mode for the 300 ms HidePause.
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(M().TimerRunning());
  EXPECT_EQ(M().TimerMode(), htmShow);
  EXPECT_FALSE(M().HintActive());
  ASSERT_TRUE(WaitFor([] { return M().HintActive(); }));
  ASSERT_NE(M().HintWindow(), nullptr);
  EXPECT_TRUE(M().HintWindow()->isVisible());
  EXPECT_EQ(M().TimerMode(), htmHide);
  EXPECT_TRUE(WaitFor([] { return !M().HintActive(); }));
  EXPECT_FALSE(M().HintWindow()->isVisible());
}

TEST_F(Hints, MovingInsideTheControlKeepsTheTimer) {
  // A long pause keeps the show timer running when the second message arrives 50 ms later.
  FHintA.ShowPause = 2000;
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(5, 5)));
  QTest::qWait(50);
  const int before = M().TimerRemaining();
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(20, 20)));
  // A move to another point in the same control must not re-arm the timer, so the remaining time
  // can only have shrunk.
  EXPECT_LE(M().TimerRemaining(), before);  // not started again
  EXPECT_EQ(M().HintControl(), &FA);
}

TEST_F(Hints, ReshowPauseZeroShowsTheNextHintAtOnce) {
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(WaitFor([] { return M().HintActive(); }));
  // A hint is already showing and ReshowPause is 0, so moving onto FB switches the active hint to
  // FB's at once, with no wait.
  M().HintMouseMessage(&FB, FB.mapToGlobal(QPoint(5, 5)));
  EXPECT_TRUE(M().HintActive());
  EXPECT_EQ(M().HintControl(), &FB);
  EXPECT_EQ(M().HintWindow()->Hint(), &FHintB);
}

TEST_F(Hints, DisabledOrEmptyHintsNeverStartATimer) {
  // Either condition alone must keep the timer off: a disabled hint on FA, or an empty text on FB.
  FHintA.Enabled = false;
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(M().TimerRunning());
  FHintA.Enabled = true;
  FHintB.SetText("");
  M().HintMouseMessage(&FB, FB.mapToGlobal(QPoint(5, 5)));
  EXPECT_FALSE(M().TimerRunning());
}

TEST_F(Hints, KeyPressCancels) {
  M().HintMouseMessage(&FA, FA.mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(WaitFor([] { return M().HintActive(); }));
  // A key press anywhere in the window ends the hint and forgets the hinted control.
  QTest::keyClick(&FWindow, Qt::Key_A);
  EXPECT_FALSE(M().HintActive());
  EXPECT_EQ(M().HintControl(), nullptr);
}

TEST_F(Hints, HintWindowStaysOnTheDesktop) {
  HintPopup w;
  const QRect desk = QGuiApplication::primaryScreen()->availableGeometry();
  // Opening 2 pixels from the bottom-right corner of the available area would overflow it, so the
  // popup must move itself until its whole rectangle lies inside. On failure the message prints
  // where it ended up.
  w.ActivateHint(desk.bottomRight() - QPoint(2, 2), &FHintA, 200, Qt::yellow);
  EXPECT_TRUE(desk.contains(w.geometry())) << w.geometry().x() << "," << w.geometry().y();
}

}  // namespace

TEST_F(Hints, AControlDestroyedWithItsHintLeavesNothingBehind) {
  auto hint = std::make_unique<HintText>();
  hint->SetText("short-lived");
  hint->UseAppShowPause = false;
  // A zero ShowPause shows this hint as soon as the manager handles the mouse message.
  hint->ShowPause = 0;
  auto* control = new QWidget(&FWindow);
  control->setGeometry(0, 120, 50, 50);
  control->show();
  M().SetHint(control, hint.get());
  // The cursor callback follows the new control, so the manager sees the cursor over it and not
  // over FA.
  M().CursorPos = [control] { return control->mapToGlobal(QPoint(5, 5)); };
  M().HintMouseMessage(control, control->mapToGlobal(QPoint(5, 5)));
  ASSERT_TRUE(WaitFor([] { return M().HintActive(); }));

  // The control is deleted while its hint is showing, then the hint object is freed. The manager
  // must drop the active hint without any CancelHint call from the test.
  delete control;
  hint.reset();
  EXPECT_FALSE(M().HintActive());
  // A new control, perhaps at the same address, has no hint of its own.
  QWidget next(&FWindow);
  // FindHint on a fresh widget must return null, which shows that no registration outlived the
  // deleted control.
  EXPECT_EQ(M().FindHint(&next), nullptr);
}

}  // namespace kdv

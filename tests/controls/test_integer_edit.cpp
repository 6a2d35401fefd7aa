/*
 * Types into, steps, multiplies and pastes into an integer edit built by LimitedEdit, whose limits
 * these tests take as 3 and 257. Each test checks the edit's text, value, events, and the messages
 * caught by MessageCatcher. The typed-sequence test passes LimitedEdit a third argument, under
 * which limits are checked only when the value is committed.
 */
#include "controls/IntegerEdit.h"
#include "EditFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {

TEST(IntegerEdit, TypingAgainstLimitsWithMessages) {
  struct Case {
    int value;
    bool selectAll;
    bool reachLimit;
    const char* keys;
    const char* wantText;
    QString wantMessage;
  } cases[] = {
      {100, true, false, "5", "5", ""},
      {100, true, false, "1", "3", ""},  // the lower limit, silently
      {129, false, false, "9", "129", kGreater},
      {129, false, true, "9", "257", kGreater},
      {12, false, false, "5", "125", ""},
      {12, false, false, "x-", "12", ""},  // letters and a '-' the limits forbid are dropped
  };
  // Appending 9 to 129 gives 1299, which is refused with a message, or clamped to 257 when
  // SetReachLimit is on. A "1" typed over the whole text is raised to 3 without a word.
  for (const Case& c : cases) {
    MessageCatcher msgs;
    Window win;
    IntegerEdit* e = LimitedEdit(win.w.get(), c.value);
    e->SetReachLimit(c.reachLimit);
    win.Show(e);
    if (c.selectAll) e->selectAll();
    else e->end(false);
    QTest::keyClicks(e, c.keys);
    SCOPED_TRACE(testing::Message() << c.value << " + " << c.keys);
    EXPECT_EQ(e->text(), c.wantText);
    EXPECT_EQ(msgs.texts.join('|'), c.wantMessage);
    // The caption is checked only when a message came.
    if (!msgs.captions.isEmpty()) {
      EXPECT_EQ(msgs.captions.first(), "Input error");
    }
  }
}

TEST(IntegerEdit, KeysAndSpinButtonStep) {
  MessageCatcher msgs;
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 250);
  e->SetIncrement(10);
  int cycles = 0, changes = 0;
  e->OnMaxCycleEvent = [&] { ++cycles; };
  e->OnChange = [&] { ++changes; };
  win.Show(e);
  QTest::keyClick(e, Qt::Key_Up);  // 260 would pass the limit: no change
  EXPECT_EQ(e->Value(), 250);
  QTest::keyClick(e, Qt::Key_Down);
  EXPECT_EQ(e->Value(), 240);
  EXPECT_EQ(e->text(), "240");
  // The refused Up fired no change, so the single change is the step down.
  EXPECT_EQ(changes, 1);
  QTest::mouseClick(e->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(e->Value(), 250);
  e->SetValue(257);
  // At the top limit of 257, Shift with keypad plus raises OnMaxCycleEvent. Once cycling is on, Up
  // from 257 wraps to the lower limit of 3.
  QTest::keyClick(e, Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(cycles, 1);
  e->SetCycling(true);
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(e->Value(), 3);
  // The selected digit sets the step and stays selected.
  e->SetValue(123);
  // Selecting the tens digit of 123 makes the step 10, giving 133, and the selection stays on the
  // same position.
  e->setSelection(1, 1);
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(e->Value(), 133);
  EXPECT_EQ(e->selectedText(), "3");
  EXPECT_TRUE(msgs.texts.isEmpty());
}

TEST(IntegerEdit, MultiplyDivideAndClipboard) {
  MessageCatcher msgs;
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 30);
  win.Show(e);
  // Keypad * multiplies by 10 and keypad / divides by 10, so 257 becomes 25 with the remainder
  // dropped. With Shift, * multiplies by the clipboard's number, here 4 despite its spaces.
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier);  // 300: beyond 257, refused
  EXPECT_EQ(e->Value(), 30);
  e->SetReachLimit(true);
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(e->Value(), 257);
  QTest::keyClick(e, Qt::Key_Slash, Qt::KeypadModifier);
  EXPECT_EQ(e->Value(), 25);
  QApplication::clipboard()->setText(" 4 ");
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier);
  EXPECT_EQ(e->Value(), 100);
  e->selectAll();
  QApplication::clipboard()->setText("42");
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), "42");
  // A paste that is not a number leaves the text untouched.
  QApplication::clipboard()->setText("not a number");
  e->selectAll();
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), "42");
  // Read-only blocks stepping as well as typing.
  e->SetReadOnly(true);
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(e->Value(), 42);
}

TEST(IntegerEdit, EditingBelowTheLimitIsCorrected) {
  MessageCatcher msgs;
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 12);
  win.Show(e);
  e->end(false);
  QTest::keyClick(e, Qt::Key_Backspace);  // "1" is below 3
  EXPECT_EQ(e->Value(), 3);
  EXPECT_EQ(e->text(), "3");
  // Unlike a "1" typed over a selection in the first test, removing a digit to fall below the
  // limit is reported.
  EXPECT_EQ(msgs.texts, QStringList{"Input value must not be less than 3 !"});
}

// Typed sequences with the limits checked when the value is committed:
// nothing is said on the way (1 and 13 on the way to 130), a commit beyond
// the range names it once and keeps the text, with the focus, for correction.
TEST(IntegerEdit, TypedSequencesAreCheckedOnCommit) {
  struct Case {
    const char* keys;      // typed over the whole text
    Qt::Key commit;        // Return, or Tab to leave
    const char* wantText;
    int wantValue;
    bool wantFocus;        // still in the edit
    QString wantMessage;
  } cases[] = {
      {"130", Qt::Key_Return, "130", 130, true, ""},
      {"130", Qt::Key_Tab, "130", 130, false, ""},
      {"1", Qt::Key_Return, "1", 10, true, kRange},
      {"1", Qt::Key_Tab, "1", 10, true, kRange},
      {"300", Qt::Key_Return, "300", 30, true, kRange},
      {"-4", Qt::Key_Return, "-4", 10, true, kRange},
      {"", Qt::Key_Return, "", 10, true, "The field is empty: type a whole number."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.keys << (c.commit == Qt::Key_Tab ? " Tab" : " Return"));
    MessageCatcher msgs;
    Window win;
    IntegerEdit* e = LimitedEdit(win.w.get(), 10, true);
    auto* other = new QLineEdit(win.w.get());
    other->move(10, 60);
    win.Show(e);
    // Ctrl+A must select the whole text so that the typed keys replace it.
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(e->selectedText(), "10");
    if (*c.keys) QTest::keyClicks(e, c.keys);
    else QTest::keyClick(e, Qt::Key_Delete);
    EXPECT_TRUE(msgs.texts.isEmpty());
    QTest::keyClick(e, c.commit);
    // Lets a Tab's focus change land before the focus is checked.
    QApplication::processEvents();
    EXPECT_EQ(e->text(), c.wantText);
    // The value holds the last in-range text seen on the way: "300" keeps 30. "1", "-4" and the
    // empty text never reached the range, so they keep 10.
    EXPECT_EQ(e->Value(), c.wantValue);
    EXPECT_EQ(msgs.texts.join('|'), c.wantMessage);
    EXPECT_EQ(e->hasFocus(), c.wantFocus);
  }
  // A letter is refused as typed, with a notice, and the commit says so once.
  MessageCatcher msgs;
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 10, true);
  win.Show(e);
  e->end(false);
  QTest::keyClicks(e, "x5");
  EXPECT_EQ(e->text(), "105");
  // The refused x is remembered and reported at the first Return, which leaves the value at 10.
  // The second Return commits 105 without a further message.
  EXPECT_FALSE(e->LastRefusal().isEmpty());
  QTest::keyClick(e, Qt::Key_Return);
  ASSERT_EQ(msgs.texts.size(), 1);
  EXPECT_TRUE(msgs.texts[0].startsWith(QString::fromUtf8("While typing, \u201Cx\u201D was not taken"))) << msgs.texts[0].toStdString();
  EXPECT_EQ(e->Value(), 10);
  QTest::keyClick(e, Qt::Key_Return);
  EXPECT_EQ(e->Value(), 105);
  EXPECT_EQ(msgs.texts.size(), 1);
}

TEST(IntegerEdit, ContextMenuPasteIsFound) {
  // The editor finds the standard menu's paste by its text to re-route it.
  IntegerEdit e;
  std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
  bool found = false;
  // QLineEdit::tr gives the label the same translation as the standard menu uses. startsWith
  // allows text after the label, such as a shortcut.
  for (QAction* a : menu->actions()) found = found || a->text().startsWith(QLineEdit::tr("&Paste"));
  EXPECT_TRUE(found);
}

}  // namespace kdv

/*
 * Tests the numeric, time and path edits, SmartEdit's change callbacks and accessibility across
 * them. MessageCatcher replaces the global error reporter hook with a recorder and restores it on
 * destruction, so limit messages are checked as text instead of opening message boxes. Window
 * gives each editor a shown, active parent with tab focus, so typed keys reach it. The tests cover
 * limits and reach-limit clamping, stepping by key, spin button and selected digit, multiply and
 * divide, clipboard paste, float formats, time sections with carry, browsing from a path edit, and
 * naming along the tab chain.
 */
#include "controls/FloatEdit.h"
#include "controls/IntSeriesEdit.h"
#include "controls/IntegerEdit.h"
#include "controls/PathEdit.h"
#include "controls/ReportError.h"
#include "controls/SmartEdit.h"
#include "controls/TimeEdit.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QTableWidget>
#include <QDir>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

#include "controls/BrowseDialog.h"
#include "controls/CheckListBox.h"
#include <QLabel>

namespace kdv {

namespace {

// Catches input-error messages instead of showing a message box.
struct MessageCatcher {
  QStringList texts, captions;
  // The hook in force at construction is kept so the destructor can put it back.
  ErrorReporter saved = ErrorReporterHook();
  MessageCatcher() {
    // Assigning through ErrorReporterHook replaces the reporter for all editors until the
    // destructor restores it.
    ErrorReporterHook() = [this](QWidget*, const QString& text, const ErrorBox& box) {
      captions << box.Title;
      texts << text;
    };
  }
  ~MessageCatcher() { ErrorReporterHook() = saved; }
};

struct Window {
  std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
  Window() { w->resize(300, 120); }
  void Show(QWidget* focus) {
    w->show();
    QApplication::setActiveWindow(w.get());
    focus->setFocus(Qt::TabFocusReason);
    // Lets activation and focus take effect before keys are sent.
    QApplication::processEvents();
  }
};

// An integer edit limited to 3 to 257 with both limits enabled, 121 pixels wide.
IntegerEdit* LimitedEdit(QWidget* parent, int value) {
  auto* e = new IntegerEdit(parent);
  e->SetMinValue(3);
  e->SetMaxValue(257);
  e->SetMinValueEnabled(true);
  e->SetMaxValueEnabled(true);
  e->SetValue(value);
  e->setGeometry(10, 10, 121, e->height());
  return e;
}

// The exact text for a value above 257, compared with the joined message list.
const QString kGreater = QStringLiteral("Input value must not be greater than 257 !");

}  // namespace

TEST(IntegerEdit, TypingAgainstLimitsWithMessages) {
  // Each case gives the start value, whether the text is selected (else the cursor goes to the
  // end), reach-limit mode, the keys typed and the expected text and messages. Appending 9 to 129
  // makes 1299, which is refused with a message; with reach-limit on it becomes 257 with the same
  // message.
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
    // Joining with '|' makes an empty list equal to the empty expected string.
    EXPECT_EQ(msgs.texts.join('|'), c.wantMessage);
    if (!msgs.captions.isEmpty()) {
      EXPECT_EQ(msgs.captions.first(), "Input error");
    }
  }
}

TEST(IntegerEdit, KeysAndSpinButtonStep) {
  MessageCatcher msgs;
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 250);
  // Each step moves by 10.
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
  EXPECT_EQ(changes, 1);
  // The spin button steps by the same increment, 240 to 250.
  QTest::mouseClick(e->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(e->Value(), 250);
  e->SetValue(257);
  // Shift with keypad plus at the maximum raises OnMaxCycleEvent once.
  QTest::keyClick(e, Qt::Key_Plus, Qt::ShiftModifier | Qt::KeypadModifier);
  EXPECT_EQ(cycles, 1);
  // With cycling on, stepping up from 257 wraps to the minimum 3.
  e->SetCycling(true);
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_EQ(e->Value(), 3);
  // The selected digit sets the step and stays selected.
  e->SetValue(123);
  // Selecting the tens digit of 123 makes the step 10, so Up gives 133 and that digit stays
  // selected.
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
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier);  // 300: beyond 257, refused
  EXPECT_EQ(e->Value(), 30);
  // Reach-limit mode clamps 300 to 257 instead of refusing it.
  e->SetReachLimit(true);
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier);
  EXPECT_EQ(e->Value(), 257);
  // Keypad slash divides by the same factor of 10 with an integer result: 257 / 10 = 25.
  QTest::keyClick(e, Qt::Key_Slash, Qt::KeypadModifier);
  EXPECT_EQ(e->Value(), 25);
  QApplication::clipboard()->setText(" 4 ");
  // With Shift the factor comes from the clipboard, spaces ignored: 25 × 4 = 100.
  QTest::keyClick(e, Qt::Key_Asterisk, Qt::KeypadModifier | Qt::ShiftModifier);
  EXPECT_EQ(e->Value(), 100);
  e->selectAll();
  QApplication::clipboard()->setText("42");
  QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(e->text(), "42");
  // Clipboard text that is not a number is not pasted, so 42 stays.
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
  // Unlike typing "1" over a selection in the table above, which became 3 silently, a deletion
  // below the limit is corrected with a message.
  QTest::keyClick(e, Qt::Key_Backspace);  // "1" is below 3
  EXPECT_EQ(e->Value(), 3);
  EXPECT_EQ(e->text(), "3");
  EXPECT_EQ(msgs.texts, QStringList{"Input value must not be lesser than 3 !"});
}

TEST(FloatEdit, FormatsTypingAndLeaving) {
  MessageCatcher msgs;
  Window win;
  auto* e = new FloatEdit(win.w.get());
  auto* other = new QLineEdit(win.w.get());
  other->move(10, 60);
  e->Input().DecimalSeparator = ".";
  // Formats follow magnitude. 1500 is at least 1000 and shows as 1.5e3, while 0.5 is below the
  // smallest threshold of 1 and falls back to the default, 5e-1.
  e->FloatFormatList().SetDefaultFormat("0.###e-0");
  e->FloatFormatList().AddValue("0.###", 1);
  e->FloatFormatList().AddValue("0.###e-0", 1000);
  e->SetMaxValueEnabled(false);
  e->SetValue(1500);
  EXPECT_EQ(e->text(), "1.5e3");
  e->SetValue(0.5);
  EXPECT_EQ(e->text(), "5e-1");
  e->SetValue(12.345);
  // itLastDigit steps by one unit of the last shown digit, so 12.345 goes up to 12.346.
  e->SetIncrementType(itLastDigit);
  win.Show(e);
  QTest::keyClick(e, Qt::Key_Up);
  EXPECT_NEAR(e->Value(), 12.346, 1e-12);
  e->selectAll();
  QTest::keyClicks(e, "2.5e");  // unreadable when leaving: the last value comes back, the focus stays
  EXPECT_DOUBLE_EQ(e->Value(), 2.5);
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(e->text(), "2.5");
  EXPECT_TRUE(e->hasFocus());
  e->SetMaxValue(10);
  e->SetMaxValueEnabled(true);
  e->end(false);
  QTest::keyClicks(e, "0");  // 2.50 is fine
  e->selectAll();
  // Of "50" typed over the selection, "5" is accepted and the "0" making 50 is refused with a
  // message.
  QTest::keyClicks(e, "50");  // 50 is beyond 10: refused
  EXPECT_EQ(e->text(), "5");
  EXPECT_EQ(msgs.texts, QStringList{"Input value must not be greater than 10 !"});
}

TEST(FloatEdit, MulDivButtonsFollowTheFactor) {
  Window win;
  auto* e = new FloatEdit(win.w.get());
  e->SetMulDivButtons(true);
  e->SetMulDivValue(5);
  // The multiply button shows a bullet and the factor, the divide button a slash.
  EXPECT_EQ(e->MulButton()->text(), QString::fromUtf8("\u2022 5"));
  EXPECT_EQ(e->DivButton()->text(), "/ 5");
  e->SetValue(4);
  QTest::mouseClick(e->MulButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(e->Value(), 20);
  QTest::mouseClick(e->DivButton(), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(e->Value(), 4);
  e->SetMulDivValue(500);
  // A factor of 500 reads back as 100.
  EXPECT_EQ(e->MulDivValue(), 100);
}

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
  // After the carry, minutes show zero-padded to two digits.
  EXPECT_EQ(t->Section(1)->Edit()->text(), "00");
  t->SetTime(QTime(23, 59));
  QTest::mouseClick(t->SpinButton()->UpButton(), Qt::LeftButton);  // the day wraps
  EXPECT_EQ(t->Time(), QTime(0, 0));
  // With cycling off, stepping down from 00:00 stays there.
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
  t->SetMaxHours(12);
  t->SetMaxMinutes(0);
  // The maximum keeps the seconds and milliseconds not shown at their top, so 12:00 becomes
  // 12:00:59.999. Setting it clamps 14:30 to 12:00.
  EXPECT_EQ(t->MaxTime(), QTime(12, 0, 59, 999));
  EXPECT_EQ(t->Time(), QTime(12, 0));
  t->SetMinutes(75);  // parts stay in their range
  EXPECT_EQ(t->Time(), QTime(12, 0));
  // Units from hours down to milliseconds give four sections. The last one shows three digits
  // after a dot separator, so 4 ms reads 004.
  t->SetTimeDataUnits(tuHour, tuMSec);
  EXPECT_EQ(t->SectionCount(), 4);
  EXPECT_EQ(t->Section(2)->Separator(), ".");
  t->SetTime(QTime(1, 2, 3, 4));
  EXPECT_EQ(t->Section(3)->Edit()->text(), "004");
  EXPECT_EQ(t->MSeconds(), 4);
  EXPECT_EQ(t->UnitSection(tuSec)->Edit()->accessibleName(), "Seconds");
}

TEST(PathEdit, TextIsThePathAndTheButtonBrowses) {
  QTemporaryDir tmp;
  ASSERT_TRUE(QDir(tmp.path()).mkpath("data"));
  Window win;
  auto* p = new PathEdit(win.w.get());
  p->setGeometry(10, 10, 200, 22);
  win.Show(p);
  QTest::keyClicks(p, "/opt");
  EXPECT_EQ(p->Path(), "/opt");
  // Typed text becomes both the path and the browse dialog's start path.
  EXPECT_EQ(p->BrowseDlgOptions().StartPath, "/opt");
  EXPECT_EQ(p->BrowseButton()->accessibleName(), "Browse for folder");
  p->BrowseDlgOptions().RootPath = tmp.path();
  p->BrowseDlgOptions().FileListBoxShowType = FileListShowType::stNone;
  p->SetPath(tmp.path() + "/data");
  int browsed = 0;
  p->OnExecuteBrowse = [&] { ++browsed; };
  // The start path set below is inside RootPath; the queued call checks that OK is enabled and
  // clicks it to choose that folder.
  QTimer::singleShot(0, [] {
    auto* dlg = qobject_cast<BrowseDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_TRUE(dlg->OKButton()->isEnabled());
    QTest::mouseClick(dlg->OKButton(), Qt::LeftButton);
  });
  QTest::mouseClick(p->BrowseButton(), Qt::LeftButton);
  EXPECT_EQ(browsed, 1);
  // Both sides are cleaned so separator differences do not matter.
  EXPECT_EQ(QDir::cleanPath(p->Path()), QDir::cleanPath(tmp.path() + "/data"));
}

TEST(SmartEdit, ReportsEachChangeBeforeItHappens) {
  // The numbers after replace and delete are the first and last index affected: a two-character
  // selection from 0 reports 0 1, and cutting all of "abc" reports 0 2. Backspace at position 0
  // reports nothing, and Ctrl+V reports an insert of the clipboard text at the cursor.
  struct Case {
    const char* start;
    int selStart, selLen;
    int key;
    Qt::KeyboardModifiers mods;
    const char* typed;
    const char* want;
  } cases[] = {
      {"abc", 1, 0, Qt::Key_X, Qt::NoModifier, "x", "insert x 1"},
      {"abc", 1, 2, Qt::Key_X, Qt::NoModifier, "x", "replace x 1 2"},
      {"abc", 2, 0, Qt::Key_Backspace, Qt::NoModifier, "", "delete 1 1"},
      {"abc", 1, 0, Qt::Key_Delete, Qt::NoModifier, "", "delete 1 1"},
      {"abc", 0, 2, Qt::Key_Delete, Qt::NoModifier, "", "delete 0 1"},
      {"abc", 0, 0, Qt::Key_Backspace, Qt::NoModifier, "", ""},
      {"abc", 3, 0, Qt::Key_V, Qt::ControlModifier, "", "insert 12 3"},
      {"abc", 0, 3, Qt::Key_X, Qt::ControlModifier, "", "delete 0 2"},
  };
  // One clipboard value serves every paste case.
  QApplication::clipboard()->setText("12");
  for (const Case& c : cases) {
    Window win;
    auto* e = new SmartEdit(win.w.get());
    QString seen, textBefore;
    e->OnInsert = [&](const QString& s, int pos) {
      seen = QString("insert %1 %2").arg(s).arg(pos);
      // The text is read inside the callback to show it fires before the edit is applied.
      textBefore = e->text();
    };
    e->OnReplace = [&](const QString& s, int a, int b) { seen = QString("replace %1 %2 %3").arg(s).arg(a).arg(b); };
    e->OnDelete = [&](int a, int b) { seen = QString("delete %1 %2").arg(a).arg(b); };
    e->setText(c.start);
    win.Show(e);
    if (c.selLen) e->setSelection(c.selStart, c.selLen);
    else e->setCursorPosition(c.selStart);
    QTest::keyClick(e, static_cast<Qt::Key>(c.key), c.mods);
    EXPECT_EQ(seen, c.want) << c.start << " key " << c.key;
    if (seen.startsWith("insert")) {
      EXPECT_EQ(textBefore, c.start);
    }
  }
}

TEST(EditsAccessibility, ValuesAndButtonNames) {
  Window win;
  IntegerEdit* e = LimitedEdit(win.w.get(), 42);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(e);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::EditableText);
  EXPECT_EQ(iface->text(QAccessible::Value), "42");
  QAccessibleInterface* up = QAccessible::queryAccessibleInterface(e->SpinButton()->UpButton());
  QAccessibleInterface* down = QAccessible::queryAccessibleInterface(e->SpinButton()->DownButton());
  EXPECT_EQ(up->text(QAccessible::Name), "Increase");
  EXPECT_EQ(down->text(QAccessible::Name), "Decrease");
  EXPECT_EQ(up->role(), QAccessible::Button);
  auto* f = new FloatEdit(win.w.get());
  f->SetValue(2.5);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(f)->text(QAccessible::Value), f->text());
}

TEST(IntegerEdit, ContextMenuPasteIsFound) {
  // The editor finds the standard menu's paste by its text to re-route it.
  IntegerEdit e;
  std::unique_ptr<QMenu> menu(e.createStandardContextMenu());
  bool found = false;
  // tr gives the same translated text the standard menu uses.
  for (QAction* a : menu->actions()) found = found || a->text().startsWith(QLineEdit::tr("&Paste"));
  EXPECT_TRUE(found);
}

TEST(EditsAccessibility, EveryControlReachedByTabHasAName) {
  Window win;
  auto add = [&](const QString& caption, QWidget* w, int y) {
    auto* l = new QLabel(caption, win.w.get());
    l->move(5, y);
    l->setBuddy(w);
    w->move(120, y);
    return w;
  };
  auto* list = new CheckListBox(win.w.get());
  list->SetItems({"F", "M", "S"});
  add("&Materials", list, 0);
  add("Mass &number", new IntegerEdit(win.w.get()), 100);
  add("&Half-life", new FloatEdit(win.w.get()), 130);
  // The time edit gets no label, so its sections must carry names of their own.
  auto* time = new TimeEdit(win.w.get());
  time->move(120, 160);
  add("Data &folder", new PathEdit(win.w.get()), 190);
  win.Show(list);
  QStringList unnamed;
  QSet<QWidget*> seen;
  // Walks the tab chain from the first focused widget until one repeats, collecting the class
  // names of any without an accessible name.
  for (QWidget* w = QApplication::focusWidget(); w && !seen.contains(w); w = QApplication::focusWidget()) {
    seen.insert(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || iface->text(QAccessible::Name).isEmpty()) unnamed << w->metaObject()->className();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_GE(seen.size(), 7);  // list, two number editors, two time sections, path edit, browse button
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
}

TEST(FloatEdit, FormatListEditorReplacesTheFormats) {
  Window win;
  auto* e = new FloatEdit(win.w.get());
  e->Input().DecimalSeparator = ".";
  e->SetValue(12.5);
  // The queued call fills the first table row with the threshold 10 and format 0.00 and accepts,
  // which replaces every format with that one.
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

TEST(IntSeriesEdit, SectionsStepTheFocusedOneAndFollowTheirWidth) {
  Window win;
  auto* s = new IntSeriesEdit(win.w.get());
  s->setGeometry(10, 10, 200, 24);
  IntSection* a = s->AddSection();
  IntSection* b = s->AddSection();
  b->SetIncrement(5);
  b->SetSeparator("");
  // After twelve additions the count equals MaxSections.
  for (int i = 0; i < 10; ++i) s->AddSection();
  EXPECT_EQ(s->SectionCount(), IntSeriesEditBase::MaxSections);
  std::vector<int> changed;
  s->OnSectionChange = [&](int i) { changed.push_back(i); };
  win.Show(b->Edit());
  const int narrow = a->Edit()->width();
  a->SetValue(100);
  // A section widens to fit its value.
  EXPECT_GT(a->Edit()->width(), narrow);  // by value
  // The spin button steps the focused section b by its increment of 5. The change reports come in
  // order: 0 from a's SetValue, then 1 from b's step.
  QTest::mouseClick(s->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(b->Value(), 5);
  EXPECT_EQ(changed, (std::vector<int>{0, 1}));
  QTest::mouseClick(s->SpinButton()->UpButton(), Qt::LeftButton);
  EXPECT_EQ(b->Value(), 10);
}

}  // namespace kdv

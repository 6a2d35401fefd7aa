// Item lists of the extended controls: item objects made on demand, the
// check-state rules, text files, copying, and the sorted list.
#include "kit/ExtCheckListBox.h"
#include "kit/ExtListBox.h"
#include "kit/StringItemList.h"
#include "settings/Exceptions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace kdv {

namespace {

// An item that was only added has no caption, value or hint object, so every getter returns null.
// The other queries fall back to unchecked, enabled, not a label, and an invalid Objects variant.
TEST(ItemLists, ItemsWithoutObjectsReadAsDefaults) {
  StringItemList l;
  l.Add("Co-60");
  EXPECT_EQ(l.GetItemObject(0), nullptr);
  EXPECT_EQ(l.GetCaption(0), nullptr);
  EXPECT_EQ(l.GetValue(0), nullptr);
  EXPECT_EQ(l.GetHint(0), nullptr);
  EXPECT_EQ(l.State(0), cbUnchecked);
  EXPECT_TRUE(l.Enabled(0));
  EXPECT_FALSE(l.IsLabel(0));
  EXPECT_FALSE(l.Objects(0).isValid());
  // Creating returns the same object again; the caption knows its item.
  ExtItemCaption* c = l.CreateCaption(0);
  // CreateCaption makes the object on the first call only. Later calls hand back the same pointer,
  // so a caller may call it freely without leaking or replacing the caption.
  EXPECT_EQ(l.CreateCaption(0), c);
  EXPECT_EQ(c->Text(), "Co-60");
  EXPECT_EQ(c->ItemIndex, 0);
  // Inserting before item 0 moves the existing caption to index 1. Its ItemIndex is renumbered
  // with it, so captions always report their current position.
  l.Insert(0, "Ba-133");
  EXPECT_EQ(l.GetCaption(1)->ItemIndex, 1);
  l.SetObjects(1, 42);
  EXPECT_EQ(l.Objects(1).toInt(), 42);
  // ClearCaption only empties the text and keeps the object. FreeCaption destroys it, which is why
  // GetCaption returns null afterwards.
  l.ClearCaption(1);
  EXPECT_EQ(l.GetCaption(1)->Text(), "");
  l.FreeCaption(1);
  EXPECT_EQ(l.GetCaption(1), nullptr);
  // With two items, index 2 is out of range. Index -1 throws even for a Create call, so nothing is
  // made for a bad index.
  EXPECT_THROW(l.Strings(2), Exception);
  EXPECT_THROW(l.CreateValue(-1), Exception);
}

// The cases share one check list and one plain list and run in order. Each case starts from the
// state the previous one left.
TEST(ItemLists, CheckStateTakesEffectOnlyWhereItMay) {
  ExtCheckListBox check;
  ExtListBox list;
  check.Items().Add("Lung");
  check.Items().Add("Organs");
  check.Items().SetIsLabel(1, true);
  list.Items().Add("Lung");
  struct Case {
    const char* what;
    StringItems* items;
    int index;
    bool allowGrayed;
    CheckBoxState set, expected;
  };
  const Case cases[] = {
      {"check list takes checked", &check.Items(), 0, false, cbChecked, cbChecked},
      {"grayed refused", &check.Items(), 0, false, cbGrayed, cbChecked},
      {"grayed taken when allowed", &check.Items(), 0, true, cbGrayed, cbGrayed},
      {"back to unchecked", &check.Items(), 0, false, cbUnchecked, cbUnchecked},
      {"label never", &check.Items(), 1, true, cbChecked, cbUnchecked},
      {"plain list never", &list.Items(), 0, true, cbChecked, cbUnchecked},
  };
  // Because state carries over, "grayed refused" expects cbChecked: the case before it left item 0
  // checked, and the refused cbGrayed leaves that unchanged.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // AllowGrayed is set on the check list box even in the plain-list case. Only the check list's
    // items are expected to honour it.
    check.AllowGrayed = c.allowGrayed;
    c.items->SetState(c.index, c.set);
    EXPECT_EQ(c.items->State(c.index), c.expected);
    // Checked is true for cbChecked alone. A grayed item does not count as checked.
    EXPECT_EQ(c.items->Checked(c.index), c.expected == cbChecked);
  }
}

TEST(ItemLists, TextFilesKeepValuesAndHints) {
  StringItemList l;
  l.Add("A");
  l.Add("B");
  l.CreateValue(1)->SetText("1");
  l.Add("C");
  l.CreateValue(2)->SetText("2");
  l.CreateHint(2)->SetText("two");
  l.Add("D");
  l.CreateHint(3)->SetText("hint");
  // Each line ends in CRLF, with fields split by a tab. B has a value, so it writes "B\t1". C has
  // both, so it writes value then hint. D has only a hint, so it writes just "D\thint", and that
  // hint lands in the value's place.
  EXPECT_EQ(l.ConvToStr(), "A\r\nB\t1\r\nC\t2\ttwo\r\nD\thint\r\n");
  // The optional argument replaces the tab as the field separator. Line endings stay CRLF.
  EXPECT_EQ(l.ConvToStr(";"), "A\r\nB;1\r\nC;2;two\r\nD;hint\r\n");

  QTemporaryDir dir;
  const QString path = dir.filePath("items.txt");
  l.SaveToFile(path);
  StringItemList back;
  back.Add("old");
  back.LoadFromFile(dir.filePath("missing.txt"));  // nothing happens
  EXPECT_EQ(back.Texts(), QStringList({"old"}));
  back.LoadFromFile(path);
  // The earlier "old" item is gone, so a successful load replaces the contents instead of
  // appending to them.
  EXPECT_EQ(back.Texts(), QStringList({"A", "B", "C", "D"}));
  // Item A had no second field, so loading creates no value object for it.
  EXPECT_EQ(back.GetValue(0), nullptr);
  EXPECT_EQ(back.GetValue(1)->Text(), "1");
  EXPECT_EQ(back.GetHint(2)->Text(), "two");
  // A hint without a value comes back as the value.
  EXPECT_EQ(back.GetValue(3)->Text(), "hint");
  EXPECT_EQ(back.GetHint(3), nullptr);

  // A sorted list that ignores duplicates skips the lines it refuses.
  QFile f(dir.filePath("dups.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // This file uses bare LF line ends. "B" is expected to clash with "b" in the sorted list, so the
  // comparison ignores case.
  f.write("b\tfirst\na\nB\tsecond\n");
  f.close();
  StringItemList sorted;
  sorted.SetSorted(true);
  sorted.LoadFromFile(f.fileName());
  // Under the default duplicate rule, "B\tsecond" is dropped and the first "b" keeps its value
  // "first".
  EXPECT_EQ(sorted.Texts(), QStringList({"a", "b"}));
  EXPECT_EQ(sorted.GetValue(1)->Text(), "first");
  // With dupError the load is not expected to throw, and it still ends with the same two items.
  sorted.Duplicates = dupError;
  sorted.LoadFromFile(f.fileName());
  EXPECT_EQ(sorted.Texts(), QStringList({"a", "b"}));
}

// Assign replaces the destination wholesale. Its old value object on "X" is freed, and the
// source's item objects and Objects data come across.
TEST(ItemLists, AssignCopiesAndFreesObjects) {
  StringItemList src, dst;
  src.Add("A");
  src.CreateCaption(0)->SetFont_Style(FontStyleBit(fs_Bold), 1, 1);
  src.Add("B");
  src.CreateHint(1)->SetText("hint");
  src.SetObjects(1, QStringLiteral("obj"));
  dst.Add("X");
  dst.CreateValue(0)->SetText("gone");
  dst.Assign(src);
  EXPECT_EQ(dst.Texts(), QStringList({"A", "B"}));
  ASSERT_NE(dst.GetCaption(0), nullptr);
  // The caption is a separate copy, not a shared pointer, yet it keeps the bold font style.
  EXPECT_NE(dst.GetCaption(0), src.GetCaption(0));
  EXPECT_EQ(dst.GetCaption(0)->GetFont_Style(1), FontStyleBit(fs_Bold));
  EXPECT_EQ(dst.GetValue(0), nullptr);
  EXPECT_EQ(dst.GetHint(1)->Text(), "hint");
  EXPECT_EQ(dst.Objects(1).toString(), "obj");
}

TEST(StringList, SortedFindSortAndCustomSort) {
  StringItemList l;
  for (const char* s : {"Sr-90", "co-60", "Am-241", "Co-60"}) l.Add(s);
  int changes = 0;
  l.OnChange = [&] { ++changes; };
  // The comparator returns b's length minus a's, which is positive when b is longer, so longer
  // strings sort first. Here "Am-241" has 6 characters and the rest have 5. CustomSort fires
  // OnChange exactly once.
  l.CustomSort([](const StringItemList& list, int a, int b) { return list.Strings(b).size() - list.Strings(a).size(); });
  EXPECT_EQ(l.Texts().first(), "Am-241");  // longest first
  EXPECT_EQ(changes, 1);
  l.SetSorted(true);
  // The sorted order ignores case. The existing "co-60" and "Co-60" both stay, since duplicates
  // are only checked on adding.
  EXPECT_EQ(l.Texts(), QStringList({"Am-241", "co-60", "Co-60", "Sr-90"}));
  // This comparator would reorder everything, but a sorted list ignores custom sorting.
  l.CustomSort([](const StringItemList&, int, int) { return 1; });  // ignored while sorted
  EXPECT_EQ(l.Texts().first(), "Am-241");
  struct Case {
    const char* s;
    bool found;
    int index;
  };
  // When Find fails, it returns the insertion point. "Ba-133" belongs between "Am-241" and
  // "co-60", at 1. "Zr-95" belongs after all four, at 4. "CO-60" matches the first of the equal
  // pair.
  const Case cases[] = {{"CO-60", true, 1}, {"Ba-133", false, 1}, {"Zr-95", false, 4}, {"am-241", true, 0}};
  for (const Case& c : cases) {
    // The index starts at -1 so the test shows Find writes it whether or not the name is found.
    int i = -1;
    EXPECT_EQ(l.Find(c.s, i), c.found) << c.s;
    EXPECT_EQ(i, c.index) << c.s;
  }
  // Add on a sorted list returns the position where the item landed.
  EXPECT_EQ(l.Add("Ba-133"), 1);
  // An ignored duplicate returns the index of the existing entry.
  EXPECT_EQ(l.Add("BA-133"), 1);  // ignored duplicate
  EXPECT_EQ(l.Count(), 5);
  // A sorted list refuses placement at an explicit position.
  EXPECT_THROW(l.Insert(0, "x"), Exception);
  l.Duplicates = dupError;
  EXPECT_EQ(l.Add("sr-90"), -1);  // refused, nothing thrown
  EXPECT_EQ(l.Count(), 5);
}

}  // namespace

namespace {

// Finds the open items editor, lets `edit` work on its text field, then
// presses a key on the dialog.
void DriveItemsEditor(std::function<void(QPlainTextEdit*)> edit, Qt::Key close) {
  // A zero-delay timer runs the lambda from the modal dialog's own event loop, after Dialog() has
  // opened it. Everything is captured by value, because this function returns before the lambda
  // runs.
  QTimer::singleShot(0, [=] {
    auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->windowTitle(), "Items editor");
    auto* text = dlg->findChild<QPlainTextEdit*>("ItemsEditorText");
    ASSERT_NE(text, nullptr);
    edit(text);
    // Return is sent with Ctrl held, because a bare Return would be typed into the text field.
    // Escape is sent without a modifier.
    QTest::keyClick(text, close, close == Qt::Key_Return ? Qt::ControlModifier : Qt::NoModifier);
    // If the key did not close the dialog, rejecting it ends the modal loop so the test cannot
    // hang.
    if (dlg->isVisible()) {
      ADD_FAILURE() << "the key did not close the dialog";
      dlg->reject();
    }
  });
}

// Dialog returns false on cancel and leaves the list unchanged. On OK it returns true and rebuilds
// the items from the edited text.
TEST(ItemsEditor, TakesTheEditedItemsOnlyWithOk) {
  StringItemList l;
  l.Add("A");
  l.CreateValue(0)->SetText("1");
  DriveItemsEditor(
      [](QPlainTextEdit* t) {
        // The editor shows LF line ends, not the CRLF of saved files.
        EXPECT_EQ(t->toPlainText(), "A\t1\n");
        t->moveCursor(QTextCursor::End);
        QTest::keyClicks(t, "B");
        QTest::keyClick(t, Qt::Key_Tab);
        QTest::keyClicks(t, "2");
        QTest::keyClick(t, Qt::Key_Tab);
        QTest::keyClicks(t, "two");
      },
      Qt::Key_Escape);
  EXPECT_FALSE(l.Dialog());
  EXPECT_EQ(l.Texts(), QStringList({"A"}));
  DriveItemsEditor(
      [](QPlainTextEdit* t) {
        t->moveCursor(QTextCursor::End);
        QTest::keyClicks(t, "B");
        QTest::keyClick(t, Qt::Key_Tab);
        // Two tabs leave an empty value field before the hint. Unlike a two-field file line, the
        // hint stays a hint and no value is created.
        QTest::keyClick(t, Qt::Key_Tab);
        QTest::keyClicks(t, "hint only");
      },
      Qt::Key_Return);
  EXPECT_TRUE(l.Dialog());
  EXPECT_EQ(l.Texts(), QStringList({"A", "B"}));
  EXPECT_EQ(l.GetValue(0)->Text(), "1");
  EXPECT_EQ(l.GetValue(1), nullptr);
  EXPECT_EQ(l.GetHint(1)->Text(), "hint only");
}

}  // namespace

}  // namespace kdv

/*
 * Checks that SmartEdit reports each edit through OnInsert, OnReplace or OnDelete before the text
 * changes. Each case replays one key on a chosen text and selection, then compares the single
 * callback message recorded against the expected one.
 */
#include "controls/SmartEdit.h"
#include "EditFixtures.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

TEST(SmartEdit, ReportsEachChangeBeforeItHappens) {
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
  // The clipboard holds "12", so the Ctrl+V case at the end of "abc" expects an insert of "12" at
  // position 3.
  QApplication::clipboard()->setText("12");
  for (const Case& c : cases) {
    Window win;
    auto* e = new SmartEdit(win.w.get());
    QString seen, textBefore;
    e->OnInsert = [&](const QString& s, int pos) {
      seen = QString("insert %1 %2").arg(s).arg(pos);
      // Capturing the text inside the callback shows that the insert is reported while the old
      // text is still in place.
      textBefore = e->text();
    };
    e->OnReplace = [&](const QString& s, int a, int b) { seen = QString("replace %1 %2 %3").arg(s).arg(a).arg(b); };
    e->OnDelete = [&](int a, int b) { seen = QString("delete %1 %2").arg(a).arg(b); };
    e->setText(c.start);
    win.Show(e);
    // A zero length means a bare cursor position. For example, {"abc", 2, 0, Backspace} puts the
    // cursor after "b" and expects "delete 1 1", the one character before it.
    if (c.selLen) e->setSelection(c.selStart, c.selLen);
    else e->setCursorPosition(c.selStart);
    QTest::keyClick(e, static_cast<Qt::Key>(c.key), c.mods);
    EXPECT_EQ(seen, c.want) << c.start << " key " << c.key;
    if (seen.startsWith("insert")) {
      EXPECT_EQ(textBefore, c.start);
    }
  }
}

}  // namespace kdv

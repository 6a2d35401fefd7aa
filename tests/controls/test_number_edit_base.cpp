/*
 * Checks what assistive technology sees of the edit controls: each test builds its widgets inside
 * the fixture Window and then queries QAccessible interfaces for roles, values and names. The
 * first test reads a number edit's value and the names of its spin buttons. The second walks the
 * tab order from the first focused control and collects the class of every widget whose accessible
 * name is empty.
 */
#include "controls/NumberEditBase.h"
#include "controls/CheckListBox.h"
#include "controls/FloatEdit.h"
#include "controls/PathEdit.h"
#include "controls/TimeEdit.h"
#include "EditFixtures.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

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

TEST(EditsAccessibility, EveryControlReachedByTabHasAName) {
  Window win;
  // Each caption label becomes the buddy of its control, which lets a control with no name of its
  // own take the label's text as its accessible name. The label sits at x 5 and the control at x
  // 120 on the same row.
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
  // The time edit gets no label, so its sections must carry names of their own for the test to
  // pass.
  auto* time = new TimeEdit(win.w.get());
  time->move(120, 160);
  add("Data &folder", new PathEdit(win.w.get()), 190);
  win.Show(list);
  QStringList unnamed;
  QSet<QWidget*> seen;
  // Tab is pressed until focus comes back to a widget already seen or no widget holds focus, so
  // the walk stops after one full cycle of the tab chain.
  for (QWidget* w = QApplication::focusWidget(); w && !seen.contains(w); w = QApplication::focusWidget()) {
    seen.insert(w);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
    if (!iface || iface->text(QAccessible::Name).isEmpty()) unnamed << w->metaObject()->className();
    QTest::keyClick(w, Qt::Key_Tab);
  }
  EXPECT_GE(seen.size(), 7);  // list, two number editors, two time sections, path edit, browse button
  EXPECT_TRUE(unnamed.isEmpty()) << unnamed.join(", ").toStdString();
}

}  // namespace kdv

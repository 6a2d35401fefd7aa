/*
 * Exercises the check list box and its context menu on a six-row list whose second and fourth rows
 * are disabled. The tests cover keyboard navigation, where the current row goes when its row is
 * disabled or deleted, clicks split into a check zone and a text zone, and grayed states. They
 * also cover per-row settings moved by Exchange and Move, the small item rectangle, overflow
 * hints, accessibility, the item properties dialog and column layout. The fixture's click helpers
 * derive their points from ItemRect, GetItemShift and CheckAreaWidth, so they follow the control's
 * own layout.
 */
#include "controls/CheckListBox.h"
#include "controls/CheckListMenu.h"

#include "settings/Exceptions.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QDialog>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace kdv {

namespace {

// Six rows; Beta and Delta disabled.
struct ListFixture {
  // The window owns the list through Qt parenting, so destroying the unique_ptr deletes both.
  std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
  CheckListBox* list = new CheckListBox(window.get());
  // Rows reported by OnClickCheck in order; comparing its size shows how many toggles a click or
  // key raised.
  std::vector<int> clicks;
  ListFixture() {
    window->resize(300, 200);
    list->setGeometry(10, 10, 200, 150);
    list->SetItems({"Alpha", "Beta", "Gamma", "Delta", "Epsilon", "Zeta"});
    list->SetItemEnabled(1, false);
    list->SetItemEnabled(3, false);
    list->OnClickCheck = [this](CheckListBox*, int row) { clicks.push_back(row); };
    window->show();
    // Activation, focus and processEvents make key events reach the list as they would for a user.
    QApplication::setActiveWindow(window.get());
    list->setFocus();
    QApplication::processEvents();
  }
  QPoint CheckPoint(int row) const {
    const QRect r = list->ItemRect(row);
    // The check box starts after the row's indent, so left edge plus shift plus half the check
    // area is its centre.
    return QPoint(r.left() + list->GetItemShift(row) + list->CheckAreaWidth(row) / 2, r.center().y());
  }
  QPoint TextPoint(int row) const {
    const QRect r = list->ItemRect(row);
    // Six pixels past the check area lands inside the text.
    return QPoint(r.left() + list->GetItemShift(row) + list->CheckAreaWidth(row) + 6, r.center().y());
  }
  // Clicks go to the viewport, which receives the mouse input, so points are in viewport
  // coordinates.
  void Click(const QPoint& p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(list->viewport(), b, {}, p); }
};

}  // namespace

TEST(CheckListBox, KeyboardSkipsDisabledRows) {
  // Each case gives the start row, the key, the key text and the expected row. Down from 0 skips
  // Beta to land on 2. "b" leaves row 0 because the only B row, Beta, is disabled, and "e" finds
  // Epsilon at 4. Up on the first row and Down on the last change nothing.
  struct Case {
    int start;
    int key;
    const char* text;
    int want;
  } cases[] = {
      {0, Qt::Key_Down, "", 2},   {2, Qt::Key_Up, "", 0},      {2, Qt::Key_Down, "", 4},
      {4, Qt::Key_Home, "", 0},   {0, Qt::Key_End, "", 5},     {0, Qt::Key_PageDown, "", 5},
      {5, Qt::Key_PageUp, "", 0}, {2, Qt::Key_Left, "", 0},    {0, Qt::Key_Right, "", 5},
      {0, Qt::Key_E, "e", 4},     {0, Qt::Key_B, "b", 0},      {4, Qt::Key_G, "g", 2},
      {0, Qt::Key_Up, "", 0},     {5, Qt::Key_Down, "", 5},
  };
  for (const Case& c : cases) {
    // A fresh fixture per case, so no earlier key leaves a different current row behind.
    ListFixture f;
    f.list->SetItemIndex(c.start);
    QTest::keyClick(f.list, static_cast<Qt::Key>(c.key), Qt::NoModifier);
    EXPECT_EQ(f.list->ItemIndex(), c.want) << "from " << c.start << " key " << std::hex << c.key;
  }
}

TEST(CheckListBox, CurrentRowLeavesARowThatBecomesDisabled) {
  ListFixture f;
  // Delta is enabled just long enough to become current, then disabled to force a move.
  f.list->SetItemEnabled(3, true);
  f.list->SetItemIndex(3);
  f.list->SetItemEnabled(3, false);  // Gamma above and Epsilon below are as near: the one above wins
  EXPECT_EQ(f.list->ItemIndex(), 2);
  f.list->SetItemIndex(1);  // disabled: refused
  EXPECT_EQ(f.list->ItemIndex(), 2);
  f.list->DeleteItem(2);  // Beta above is disabled, Delta below too: Alpha and Epsilon at distance 2, Alpha wins
  EXPECT_EQ(f.list->ItemText(f.list->ItemIndex()), "Alpha");
  // With SelectEnabledOnly off, a disabled row can become current.
  f.list->SelectEnabledOnly = false;
  f.list->SetItemIndex(1);
  EXPECT_EQ(f.list->ItemIndex(), 1);
}

TEST(CheckListBox, ClicksSelectAndToggleByZone) {
  ListFixture f;
  int changes = 0;
  // Counts index changes, to show the text click below raises exactly one.
  f.list->OnChangeItemIndex = [&](CheckListBox*) { ++changes; };
  f.Click(f.TextPoint(2));  // the text: only selects
  EXPECT_EQ(f.list->ItemIndex(), 2);
  EXPECT_FALSE(f.list->GetChecked(2));
  EXPECT_EQ(changes, 1);
  f.Click(f.CheckPoint(4));  // the box: selects and toggles, one event
  EXPECT_EQ(f.list->ItemIndex(), 4);
  EXPECT_TRUE(f.list->GetChecked(4));
  EXPECT_EQ(f.clicks, std::vector<int>{4});
  f.Click(f.CheckPoint(1));  // disabled: nothing
  EXPECT_EQ(f.list->ItemIndex(), 4);
  EXPECT_FALSE(f.list->GetChecked(1));
  f.Click(QPoint(190, f.list->ItemRect(0).center().y()));  // right of the text: nothing
  EXPECT_EQ(f.list->ItemIndex(), 4);
  // saToggleWhenOnItem makes a click on the text toggle as well as select.
  f.list->SelectAction = saToggleWhenOnItem;
  f.Click(f.TextPoint(0));
  EXPECT_TRUE(f.list->GetChecked(0));
  // With ReadOnly a check-zone click changes neither the state nor the current row.
  f.list->ReadOnly = true;
  f.Click(f.CheckPoint(0));
  EXPECT_TRUE(f.list->GetChecked(0));
  EXPECT_EQ(f.list->ItemIndex(), 0);
}

TEST(CheckListBox, GrayedIsNotCheckedAndSpaceToggles) {
  ListFixture f;
  // With AllowGrayed a toggle cycles unchecked, grayed, checked and back. Each step raises
  // OnClickCheck, so the click and two Spaces give three reports.
  f.list->AllowGrayed = true;
  f.Click(f.CheckPoint(0));
  EXPECT_EQ(f.list->GetState(0), cbGrayed);
  EXPECT_FALSE(f.list->GetChecked(0));
  QTest::keyClick(f.list, Qt::Key_Space);
  EXPECT_EQ(f.list->GetState(0), cbChecked);
  QTest::keyClick(f.list, Qt::Key_Space);
  EXPECT_EQ(f.list->GetState(0), cbUnchecked);
  EXPECT_EQ(f.clicks.size(), 3u);
  f.list->SetIsLabel(2, true);  // labels never toggle
  f.list->SetItemIndex(2);
  QTest::keyClick(f.list, Qt::Key_Space);
  EXPECT_FALSE(f.list->GetChecked(2));
}

TEST(CheckListBox, RowSettingsTravelWithRowsAndDefaultsOutside) {
  ListFixture f;
  f.list->SetChecked(0, true);
  f.list->SetValue(0, "0.3");
  // Exchange swaps text, check state and value together, leaving row 0 unchecked.
  f.list->Exchange(0, 5);
  EXPECT_EQ(f.list->ItemText(5), "Alpha");
  EXPECT_TRUE(f.list->GetChecked(5));
  EXPECT_EQ(f.list->GetValue(5), "0.3");
  EXPECT_FALSE(f.list->GetChecked(0));
  // Move takes Alpha from 5 to 1, pushing rows 1 to 4 down one, so Beta's disabled flag is now at
  // 2.
  f.list->Move(5, 1);
  EXPECT_TRUE(f.list->GetChecked(1));
  EXPECT_FALSE(f.list->GetItemEnabled(2));  // Beta moved down with its flag
  f.list->SetDefaultItemShift(7);
  // Shifts are capped at 255, so 300 reads back as 255. Rows without a shift of their own use the
  // default of 7.
  f.list->SetItemShift(0, 300);
  EXPECT_EQ(f.list->GetItemShift(0), 255);
  EXPECT_EQ(f.list->GetItemShift(1), 7);
  // These getters give defaults for an index past the end, while GetSelected throws with the index
  // in its message.
  EXPECT_FALSE(f.list->GetChecked(99));
  EXPECT_TRUE(f.list->GetItemEnabled(99));
  EXPECT_EQ(f.list->GetItemShift(99), 7);
  try {
    f.list->GetSelected(6);
    FAIL() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "List index out of bounds (6)");
  }
  // Below the last row, the exact lookup gives -1 while the non-exact one gives 6, one past the
  // last row; a point left of the viewport gives -1 either way.
  EXPECT_EQ(f.list->ItemAtPos(QPoint(5, 140), true), -1);
  EXPECT_EQ(f.list->ItemAtPos(QPoint(5, 140), false), 6);
  EXPECT_EQ(f.list->ItemAtPos(QPoint(-3, 5), false), -1);
}

TEST(CheckListBox, SmallItemRectHugsTextAndValue) {
  ListFixture f;
  f.list->SetValue(2, "1.0E-3");
  f.list->SetValuePos(2, 120);
  const QRect row = f.list->ItemRect(0);
  const QRect plain = f.list->SmallItemRect(0, true);
  const int check = f.list->CheckAreaWidth(0);
  EXPECT_EQ(plain.left(), row.left());
  // The width is the check area plus the text's advance plus 5.
  EXPECT_EQ(plain.width(), check + f.list->fontMetrics().horizontalAdvance("Alpha") + 5);
  EXPECT_LE(plain.height(), row.height());
  const QRect withValue = f.list->SmallItemRect(2, false);
  // With the value at x 120, the right edge is 120 plus the value's advance plus 3, less 1 because
  // QRect::right is inclusive.
  EXPECT_EQ(withValue.right(), 120 + f.list->fontMetrics().horizontalAdvance("1.0E-3") + 3 - 1);
  // With stItemOnly the rectangle no longer reaches the value placed at 120.
  f.list->SelectType = stItemOnly;
  EXPECT_LT(f.list->SmallItemRect(2, false).right(), 100);
}

TEST(CheckListBox, LongRowShowsWholeRowOverItAndItemHintBelow) {
  ListFixture f;
  // Too long for the 200-pixel list, so hovering shows the whole row in a hint window drawn
  // through OnDrawItem.
  f.list->SetItemText(2, "Gamma: a row far too long for this narrow list control");
  std::vector<OwnerDrawState> states;
  f.list->OnDrawItem = [&](CheckListBox* l, int row, const QRect& r, QPainter& p, OwnerDrawState st) {
    states.push_back(st);
    p.drawText(r, l->ItemText(row));
  };
  QTest::mouseMove(f.list->viewport(), f.TextPoint(2));
  ASSERT_NE(f.list->ItemHintWindow(), nullptr);
  EXPECT_EQ(f.list->HintRow(), 2);
  // Repainting now makes the hint's OnDrawItem call, with odHintWindow, visible in states.
  f.list->ItemHintWindow()->repaint();
  EXPECT_NE(std::find(states.begin(), states.end(), OwnerDrawState(odHintWindow)), states.end());
  QTest::mouseMove(f.list->viewport(), f.TextPoint(0));  // a short row: no hint
  EXPECT_EQ(f.list->ItemHintWindow(), nullptr);

  // With ShowItemHints on, a row's own hint text appears in a window placed below that row.
  f.list->ShowItemHints = true;
  f.list->SetItemHint(4, "Fifth letter");
  QTest::mouseMove(f.list->viewport(), f.TextPoint(4));
  ASSERT_NE(f.list->ItemHintWindow(), nullptr);
  EXPECT_GE(f.list->ItemHintWindow()->y(), f.list->viewport()->mapToGlobal(f.list->ItemRect(4).bottomLeft()).y());
  // A Leave event on the viewport closes any hint.
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(f.list->viewport(), &leave);
  EXPECT_EQ(f.list->ItemHintWindow(), nullptr);
}

TEST(CheckListBox, MenuChecksEveryRowOfTheListThatOpenedIt) {
  ListFixture f;
  CheckListMenu menu;
  menu.Attach(f.list);
  CheckListBox* refreshed = nullptr;
  menu.OnChecksChanged = [&](CheckListBox* l) { refreshed = l; };
  // A keyboard context-menu event opens the attached menu for this list, which PopupComponent then
  // records.
  QContextMenuEvent ev(QContextMenuEvent::Keyboard, QPoint(5, 5), f.list->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(f.list, &ev);
  ASSERT_EQ(menu.PopupComponent(), f.list);
  menu.SelectAllAction()->trigger();
  for (int i = 0; i < f.list->Count(); ++i) EXPECT_TRUE(f.list->GetChecked(i)) << i;  // disabled ones too
  EXPECT_EQ(refreshed, f.list);
  // After the menu is hidden its actions still act on the list it was opened for; Unselect All
  // clears disabled row 1 too.
  menu.hide();
  menu.UnselectAllAction()->trigger();
  EXPECT_FALSE(f.list->GetChecked(1));

  CheckListBox single;
  single.AddItem("Only");
  // Attach installs the list's OnContextPopup handler, which is why it can be called directly
  // below.
  menu.Attach(&single);
  bool handled = false;
  single.OnContextPopup(&single, QPoint(), handled);
  EXPECT_TRUE(handled);  // one row: no menu
}

// Rows are children of a List interface. Label rows are static text and the others check boxes,
// each carrying checked and disabled states.
TEST(CheckListBox, RowsReachAccessibilityAsCheckBoxes) {
  ListFixture f;
  f.list->SetChecked(2, true);
  f.list->SetIsLabel(5, true);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(f.list);
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::List);
  ASSERT_EQ(iface->childCount(), 6);
  struct Case {
    int row;
    QAccessible::Role role;
    const char* name;
    bool checked, disabled;
  } cases[] = {
      {0, QAccessible::CheckBox, "Alpha", false, false},
      {1, QAccessible::CheckBox, "Beta", false, true},
      {2, QAccessible::CheckBox, "Gamma", true, false},
      {5, QAccessible::StaticText, "Zeta", false, false},
  };
  for (const Case& c : cases) {
    QAccessibleInterface* row = iface->child(c.row);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), c.role) << c.name;
    EXPECT_EQ(row->text(QAccessible::Name), c.name);
    EXPECT_EQ(bool(row->state().checked), c.checked) << c.name;
    EXPECT_EQ(bool(row->state().disabled), c.disabled) << c.name;
    // The child's index maps back to its row.
    EXPECT_EQ(iface->indexOfChild(row), c.row);
  }
  // Toggling without a mouse.
  QAccessibleActionInterface* act = iface->child(0)->actionInterface();
  ASSERT_NE(act, nullptr);
  // The toggle action works like a check click: it toggles and reports through OnClickCheck. On
  // disabled row 1 it does nothing.
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(f.list->GetChecked(0));
  EXPECT_EQ(f.clicks, std::vector<int>{0});
  iface->child(1)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_FALSE(f.list->GetChecked(1));
}

TEST(CheckListBox, ItemPropertiesEditorWritesBackOnOK) {
  ListFixture f;
  for (bool ok : {false, true}) {
    // Dialog is modal, so the edits are queued to run once it is open. Both passes make the same
    // edits, and only accepting writes them back.
    QTimer::singleShot(0, [ok] {
      auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dlg, nullptr);
      EXPECT_EQ(dlg->windowTitle(), "Item properties editor");
      // The table is found by object name and row i is list row i. From the checks below, column 1
      // holds the state, 2 enabled, 3 the shift and 5 the value.
      auto* table = dlg->findChild<QTableWidget*>("ItemProperties");
      ASSERT_NE(table, nullptr);
      EXPECT_EQ(table->rowCount(), 6);
      EXPECT_EQ(table->horizontalHeaderItem(7)->text(), "Label?");
      // Combo index 2 reads back as cbGrayed after accepting.
      qobject_cast<QComboBox*>(table->cellWidget(0, 1))->setCurrentIndex(2);
      table->item(1, 2)->setCheckState(Qt::Checked);
      table->item(2, 5)->setText("0.01");
      table->item(2, 3)->setText("8");
      ok ? dlg->accept() : dlg->reject();
    });
    EXPECT_EQ(f.list->Dialog(), ok);
    EXPECT_EQ(f.list->GetState(0), ok ? cbGrayed : cbUnchecked);
    EXPECT_EQ(f.list->GetItemEnabled(1), ok);
    EXPECT_EQ(f.list->GetValue(2), ok ? "0.01" : "");
    EXPECT_EQ(f.list->GetItemShift(2), ok ? 8 : 0);
  }
}

TEST(CheckListBox, ColumnsMoveByWholeColumns) {
  ListFixture f;
  f.list->SetColumns(2);
  f.list->resize(200, 3 * f.list->ItemHeight() + 20);  // three rows a column above the scroll bar
  QApplication::processEvents();
  // These asserts confirm the split: rows 0 and 2 share a left edge, and row 3 starts further
  // right.
  ASSERT_EQ(f.list->visualItemRect(f.list->item(2)).left(), f.list->visualItemRect(f.list->item(0)).left());
  ASSERT_GT(f.list->visualItemRect(f.list->item(3)).left(), f.list->visualItemRect(f.list->item(2)).left());
  struct Case {
    int start, key, want;
  } cases[] = {
      {0, Qt::Key_Right, 0},     // Delta, one column right, is disabled and nothing lies beyond
      {2, Qt::Key_Right, 5},     // Zeta
      {5, Qt::Key_Left, 2},      // Gamma
      {4, Qt::Key_PageUp, 4},    // Delta above in this column is disabled
      {5, Qt::Key_PageUp, 4},
      {0, Qt::Key_PageDown, 2},  // the last enabled row of the first column
      {2, Qt::Key_Left, 0},      // the first column: as Up
  };
  for (const Case& c : cases) {
    // One fixture serves all cases here, since each case sets the current row itself.
    f.list->SetItemIndex(c.start);
    QTest::keyClick(f.list, static_cast<Qt::Key>(c.key));
    EXPECT_EQ(f.list->ItemIndex(), c.want) << "from " << c.start << " key " << std::hex << c.key;
  }
}

}  // namespace kdv

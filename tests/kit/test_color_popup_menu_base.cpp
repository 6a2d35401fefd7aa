/*
 * Tests the grid popups for the 16 standard colours and the 198 pattern entries. It covers how the
 * column count sets the row count, how an index maps to a cell when filling along rows or down
 * columns, and the names and values of the entries. It also checks that a choice made by mouse or
 * keyboard is reported through OnChoiceColor.
 */
#include "kit/ColorPopupMenu.h"
#include "kit/PatternPopupMenu.h"

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace kdv {

TEST(ColorPopupMenu, CountsAndOrder) {
  ColorPopupMenu m;
  EXPECT_EQ(m.ColorCount(), 16);
  EXPECT_EQ(m.RowCount(), 4);
  EXPECT_EQ(m.ColCount(), 4);
  EXPECT_FALSE(m.SetColCount(5));  // 16 colours: divisors only
  EXPECT_EQ(m.ColCount(), 4);
  EXPECT_TRUE(m.SetColCount(8));
  EXPECT_EQ(m.RowCount(), 2);
  // CellOf gives QPoint(column, row). With 8 columns, index 9 is column 1 of row 1. Down the
  // columns with 2 rows, 9 = 4*2+1, which gives column 4, row 1. IndexAt inverts this mapping.
  EXPECT_EQ(m.CellOf(9), QPoint(1, 1));  // along the rows
  m.SetEnumOrder(eoTopToBottom);
  EXPECT_EQ(m.CellOf(9), QPoint(4, 1));  // down the columns
  EXPECT_EQ(m.IndexAt(4, 1), 9);
  PatternPopupMenu p;
  EXPECT_EQ(p.ColorCount(), 198);
  EXPECT_EQ(p.RowCount(), 8);
  EXPECT_TRUE(p.SetColCount(7));
  // 198 entries in 7 columns need 29 rows: 28 full rows hold 196, and the last row holds the 2
  // left over.
  EXPECT_EQ(p.RowCount(), 29);
  EXPECT_EQ(p.ColorName(0), "Black");
  EXPECT_EQ(p.ColorName(48), "Cream");
  EXPECT_EQ(p.ColorName(58), "(Web) Snow");
  EXPECT_EQ(p.ColorName(59), "(Web) Floral White");
  EXPECT_EQ(p.ColorName(197), "(Web) Black");
  EXPECT_EQ(p.ColorAt(55), XJSystemColor(15));  // "Button face"
}

TEST(ColorPopupMenu, ChoosingByMouseAndKeyboard) {
  ColorPopupMenu m;
  m.SetSelectedColor(XJRGB(255, 0, 0));
  std::vector<ColorCode> chosen;
  m.OnChoiceColor = [&](ColorCode c) { chosen.push_back(c); };
  m.Popup(100, 100);
  QApplication::processEvents();
  QMenu* menu = m.Menu();
  ASSERT_TRUE(menu->isVisible());
  const QList<ColorCell*> cells = menu->findChildren<ColorCell*>();
  ASSERT_EQ(cells.size(), 16);
  // The cells are taken in index order, so cells[9] is red. Red was set as the selected colour, so
  // its cell is checked.
  ColorCell* red = cells[9];
  EXPECT_TRUE(red->isChecked());  // the colour in use
  EXPECT_EQ(QAccessible::queryAccessibleInterface(red)->text(QAccessible::Name), "Red");
  EXPECT_TRUE(bool(QAccessible::queryAccessibleInterface(red)->state().checked));
  QTest::mouseClick(cells[12], Qt::LeftButton);
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0], XJRGB(0, 0, 255));
  EXPECT_FALSE(menu->isVisible());
  // By keyboard: the focus starts on the colour in use; Right, then Enter.
  m.Popup(100, 100);
  QApplication::processEvents();
  QWidget* focus = QApplication::focusWidget();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus, cells[9]) << focus->metaObject()->className();
  QTest::keyClick(focus, Qt::Key_Right);
  EXPECT_EQ(QApplication::focusWidget(), cells[10]);
  EXPECT_TRUE(menu->isVisible());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(chosen[1], XJRGB(0, 255, 0));
}

}  // namespace kdv

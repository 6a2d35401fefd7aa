// The colour and pattern combo boxes.
#include "kit/ColorComboBox.h"
#include "kit/PatternComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// The standard box has 16 entries and the pattern box has 198. SetSelectedColor finds the colour's
// entry. A colour missing from the table keeps the previous choice, and a system colour is kept as
// its reference instead of its current RGB. Where several entries share one RGB, the earliest
// entry is chosen.
TEST(ColorComboBoxes, SelectedColorLooksUpTheTable) {
  PatternComboBox pattern;
  ColorComboBox colors;
  EXPECT_EQ(colors.count(), 16);
  EXPECT_EQ(pattern.count(), 198);
  EXPECT_EQ(pattern.width(), 194);
  EXPECT_EQ(pattern.ItemHeight(), 20);
  EXPECT_EQ(colors.width(), 180);
  EXPECT_EQ(colors.currentIndex(), 0);  // black
  struct Case {
    ColorComboBoxBase* box;
    ColorCode color;
    const char* name;
    ColorCode stored;
  };
  const ColorCode face = XJSystemColor(15);
  const Case cases[] = {
      {&colors, XJRGB(255, 0, 0), "Red", XJRGB(255, 0, 0)},
      {&colors, XJRGB(1, 2, 3), "Red", XJRGB(255, 0, 0)},  // unknown: unchanged
      {&colors, XJRGB(192, 192, 192), "Silver", XJRGB(192, 192, 192)},
      {&pattern, face, "Button face", face},               // kept as the system reference
      {&pattern, XJRGB(0, 0, 128), "Dark Blue", XJRGB(0, 0, 128)},  // the first of equal entries
      {&pattern, XJRGB(255, 250, 250), "(Web) Snow", XJRGB(255, 250, 250)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.box->SetSelectedColor(c.color);
    EXPECT_EQ(c.box->ShownText(), c.name);
    EXPECT_EQ(c.box->SelectedColor(), c.stored);
  }
  // Changing the language renames the shown item and keeps the colour. The accessible Value must
  // report the same text that the box shows.
  colors.SetLanguage(l_Russian);
  EXPECT_EQ(colors.ShownText(), QString::fromUtf8("\u0421\u0435\u0440\u0435\u0431\u0440\u0438\u0441\u0442\u044B\u0439"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&colors)->text(QAccessible::Value), colors.ShownText());
  // AssignToComboBox carries the pattern box's language over, which is English here.
  pattern.AssignToComboBox(&colors);
  EXPECT_EQ(colors.Language(), l_English);
  EXPECT_EQ(colors.SelectedColor(), XJRGB(192, 192, 192));  // snow is no standard colour: unchanged
}

// Down in the closed box steps from black to the next entry, maroon. The Menu key opens the colour
// menu, and in the menu three Downs followed by Return choose green.
TEST(ColorComboBoxes, KeyboardAndColourMenuChooseColours) {
  QWidget window;
  window.resize(300, 100);
  auto* box = new ColorComboBox(&window);
  box->move(10, 10);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  box->setFocus();
  QSignalSpy changed(box, &ColorComboBoxBase::SelectedColorChanged);
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_EQ(box->SelectedColor(), XJRGB(128, 0, 0));
  QTest::keyClick(box, Qt::Key_Menu);
  ASSERT_TRUE(box->ColorMenu()->isVisible());
  for (int i = 0; i < 3; ++i) QTest::keyClick(box->ColorMenu(), Qt::Key_Down);  // black, maroon, green
  QTest::keyClick(box->ColorMenu(), Qt::Key_Return);
  EXPECT_EQ(box->SelectedColor(), XJRGB(0, 128, 0));
  // The spy counts one signal for each real change: maroon from the key, then green from the menu.
  EXPECT_EQ(changed.count(), 2);
  // Ctrl+click opens the same menu; with the menu switched off the list opens.
  QTest::mouseClick(box, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
  EXPECT_TRUE(box->ColorMenu()->isVisible());
  box->ColorMenu()->hide();
  // With the menu switched off, Ctrl+click opens the ordinary drop-down list instead, and
  // hidePopup closes that list again.
  box->AllowColorPopupMenu = false;
  QTest::mouseClick(box, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10));
  EXPECT_FALSE(box->ColorMenu()->isVisible());
  box->hidePopup();
}

}  // namespace

}  // namespace kdv

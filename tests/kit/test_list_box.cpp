// The owner-drawn list box: where the tab column starts, which look the
// focused and selected items take, keyboard selection, and what screen
// readers read.
#include "kit/ListBox.h"
#include "support/TestFonts.h"

#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Where each run of dark columns starts.
std::vector<int> InkRuns(const QImage& img) {
  // For each x, looks for a pixel darker than gray 100, ignoring the two rows along the top and
  // bottom edges. It records the x at which each run of such columns begins.
  std::vector<int> runs;
  bool in = false;
  for (int x = 0; x < img.width(); ++x) {
    bool ink = false;
    for (int y = 2; y < img.height() - 2 && !ink; ++y) ink = qGray(img.pixel(x, y)) < 100;
    if (ink && !in) runs.push_back(x);
    in = ink;
  }
  return runs;
}

// Paints one 16 px-high item onto white with the given state flags. The painter draws straight
// into the image.
QImage Paint(ListBox& list, int index, OwnerDrawState state, int width = 200) {
  QImage img(width, 16, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  list.PaintItem(p, index, QRect(0, 0, width, 16), state);
  return img;
}

// "I\tI" has one narrow glyph on each side of the tab, so each part should give a single ink run.
// A tab width of 0 puts the second part at the left edge. A width past the 200 px item draws no
// second part.
TEST(ListBoxPainting, TabColumnStartsAtTabWidth) {
  ListBox list;
  list.setFont(Arial13());
  list.addItem("I\tI");
  list.addItem("I");
  struct Case {
    int tabWidth;
    bool tabFocus;
    int first, second;  // expected ink starts; -1 none
  };
  const Case cases[] = {
      {0, true, 3, 0},     // both parts at the left edge, the first indented
      {80, true, 3, 80},
      {250, true, 3, -1},  // beyond the item: no second part
      {80, false, 3, -1},  // without tab focus the tab stays in the text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tabWidth);
    list.SetTabWidth(c.tabWidth);
    list.setFocusPolicy(c.tabFocus ? Qt::StrongFocus : Qt::ClickFocus);
    const std::vector<int> runs = InkRuns(Paint(list, 0, 0));
    ASSERT_FALSE(runs.empty());
    // Without tab focus, only the start of the first run is checked.
    if (!c.tabFocus) {
      EXPECT_NEAR(runs.front(), c.first + 1, 1);
      continue;
    }
    std::vector<int> expected = {c.first};
    if (c.second >= 0) expected.push_back(c.second);
    // Sorted because with tab width 0 the second part starts left of the first.
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(runs.size(), expected.size());
    for (size_t i = 0; i < runs.size(); ++i) EXPECT_NEAR(runs[i], expected[i] + 1, 1);  // the glyph's bearing
  }
}

// Normal items are filled with the list colour and selected items with their own colour. Focus
// wins over selection. Any non-zero state draws a frame, which is detected by the corner pixel no
// longer being white.
TEST(ListBoxPainting, FocusedAndSelectedItemsTakeTheirLook) {
  ListBox list;
  list.addItem("Lung");
  list.FocusedItemData().SetColor(QColor(255, 0, 0));
  list.SelectedItemsData().SetColor(QColor(0, 255, 0));
  list.SetColor(QColor(0, 0, 255));
  struct Case {
    OwnerDrawState state;
    QColor fill;
  };
  const Case cases[] = {
      {0, QColor(0, 0, 255)},
      {odSelected, QColor(0, 255, 0)},
      {odFocused, QColor(255, 0, 0)},
      {odFocused | odSelected, QColor(255, 0, 0)},
  };
  for (const Case& c : cases) {
    const QImage img = Paint(list, 0, c.state);
    EXPECT_EQ(img.pixelColor(150, 8), c.fill) << c.state;
    // Focused and selected items are framed (raised by default).
    const bool framed = c.state != 0;
    EXPECT_EQ(img.pixelColor(0, 0) == QColor(Qt::white), framed) << c.state;
  }
  // By default the focused item's font is bold and the selected items' font is navy.
  EXPECT_TRUE(list.FocusedItemData().Font().Style & FontStyleBit(fs_Bold));
  EXPECT_EQ(list.SelectedItemsData().Font().Color, XJRGB(0, 0, 128));
  EXPECT_EQ(list.ItemHeight(), 16);
}

TEST(ListBoxInput, KeyboardMovesTheSelectionAndReadersSeeItems) {
  QWidget window;
  window.resize(200, 200);
  auto* list = new ListBox(&window);
  list->setGeometry(5, 5, 150, 150);
  list->addItems({"Adrenals", "Bladder", "Brain"});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  list->setFocus();
  list->setCurrentRow(0);
  struct Case {
    Qt::Key key;
    int row;
  };
  // Typing 'B' from Adrenals jumps to the first item starting with that letter, Bladder.
  const Case cases[] = {{Qt::Key_Down, 1}, {Qt::Key_End, 2}, {Qt::Key_Home, 0}, {Qt::Key_B, 1}};
  for (const Case& c : cases) {
    QTest::keyClick(list, c.key);
    EXPECT_EQ(list->currentRow(), c.row);
  }
  QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(list);
  ASSERT_NE(ai, nullptr);
  // Screen readers see the list as a List role with one named child per item.
  EXPECT_EQ(ai->role(), QAccessible::List);
  QStringList names;
  for (int i = 0; i < ai->childCount(); ++i) names << ai->child(i)->text(QAccessible::Name);
  EXPECT_EQ(names, QStringList({"Adrenals", "Bladder", "Brain"}));
}

}  // namespace

namespace {

// PaleColorOf moves each channel a quarter of the way to 255, c + (255 - c) / 4, and rounds halves
// up.
TEST(PaleSelection, AQuarterOfTheWayToWhite) {
  struct Case {
    QColor face, pale;
  };
  const Case cases[] = {
      {QColor(0, 0, 0), QColor(64, 64, 64)},           // 63.75
      {QColor(255, 255, 255), QColor(255, 255, 255)},
      {QColor(212, 208, 200), QColor(223, 220, 214)},  // 222.75, 219.75, 213.75
      {QColor(1, 3, 5), QColor(65, 66, 68)},           // 64.5 rounds up, 66, 67.5
  };
  for (const Case& c : cases) EXPECT_EQ(PaleColorOf(c.face), c.pale) << c.face.name().toStdString();
}

}  // namespace

}  // namespace kdv

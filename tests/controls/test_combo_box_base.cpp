// Owner-drawn combo boxes: the list's size and width, item placement by
// selection frame, keyboard choice and Ctrl+click.
#include "controls/ComboBox.h"
#include "support/TestFonts.h"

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

// The leftmost column holding pure-red ink, or -1.
int LeftmostRed(const QImage& img) {
  // Scans column by column, so the first hit is the leftmost. The thresholds accept blended edge
  // pixels, not only exact red.
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 110 && c.blue() < 110) return x;
    }
  return -1;
}

// Each test gets a shown window with a 100 by 24 combo at (10, 10) in a fixed test font, so sizes
// can be compared exactly.
class ComboFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(400, 300);
    FCombo = new ComboBox(&FWindow);
    FCombo->setGeometry(10, 10, 100, 24);
    FWindow.show();
    // Waiting until the window is exposed lets popups and focus work before keys are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    FCombo->setFocus();
  }
  // Closes any list a failed test left open.
  void TearDown() override { FCombo->hidePopup(); }
  // The list view sits inside a popup container, whose size is the open list's size.
  QWidget* Popup() const { return FCombo->view()->parentWidget(); }
  QWidget FWindow;
  ComboBox* FCombo = nullptr;
};

TEST_F(ComboFixture, EmptyComboOpensAListOneItemHigh) {
  int dropDowns = 0;
  FCombo->OnDropDown = [&] { ++dropDowns; };
  QTest::keyClick(FCombo, Qt::Key_F4);
  ASSERT_TRUE(FCombo->DroppedDown());
  EXPECT_EQ(dropDowns, 1);
  // With no items the open list is at least one item high and under two.
  EXPECT_GE(Popup()->height(), FCombo->ItemHeight());
  EXPECT_LT(Popup()->height(), 2 * FCombo->ItemHeight());
}

TEST_F(ComboFixture, DropDownWidthWidensOnlyTheOpenList) {
  FCombo->addItems({"Lung", "Stomach", "Colon"});
  FCombo->SetDropDownWidth(300);
  int closeUps = 0;
  FCombo->OnCloseUp = [&] { ++closeUps; };
  QTest::keyClick(FCombo, Qt::Key_F4);
  ASSERT_TRUE(FCombo->DroppedDown());
  // Only the open list takes the 300-pixel width; the control keeps its 100.
  EXPECT_EQ(Popup()->width(), 300);
  EXPECT_EQ(FCombo->width(), 100);
  QTest::keyClick(FCombo->view(), Qt::Key_Escape);
  EXPECT_FALSE(FCombo->DroppedDown());
  EXPECT_EQ(FCombo->width(), 100);
  EXPECT_EQ(closeUps, 1);
  // Without a width of its own the list is as wide as the control.
  FCombo->SetDropDownWidth(0);
  QTest::keyClick(FCombo, Qt::Key_F4);
  EXPECT_EQ(Popup()->width(), 100);
}

TEST_F(ComboFixture, VariableStyleMeasuresEachListItem) {
  FCombo->addItems({"A", "B", "C"});
  // The handler adds 10 pixels per index. From a base of 16 the rows measure 16, 26 and 36, but
  // only in the variable style that asks for measures.
  FCombo->OnMeasureItem = [](ComboBoxBase*, int index, int& h) { h += 10 * index; };
  struct Case {
    ComboBoxStyle set, style;
    int heights[3];
  };
  const Case cases[] = {
      {csDropDown, csOwnerDrawFixed, {16, 16, 16}},  // any other style is owner-drawn fixed
      {csOwnerDrawVariable, csOwnerDrawVariable, {16, 26, 36}},
      {csSimple, csOwnerDrawFixed, {16, 16, 16}},
  };
  for (const Case& c : cases) {
    // SetStyle turns csDropDown and csSimple into csOwnerDrawFixed, where every row keeps the base
    // height.
    FCombo->SetStyle(c.set);
    EXPECT_EQ(FCombo->Style(), c.style);
    QTest::keyClick(FCombo, Qt::Key_F4);
    ASSERT_TRUE(FCombo->DroppedDown());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(FCombo->view()->visualRect(FCombo->model()->index(i, 0)).height(), c.heights[i]) << i;
    QTest::keyClick(FCombo->view(), Qt::Key_Escape);
  }
}

TEST_F(ComboFixture, KeyboardChoiceThroughTheOpenList) {
  FCombo->addItems({"Adrenals", "Bladder", "Bone surface", "Brain"});
  QSignalSpy activated(FCombo, &QComboBox::activated);
  struct Case {
    std::vector<Qt::Key> keys;
    int index;
  };
  // The cases run in sequence from index 0, so each starts where the last ended. Escape after Home
  // keeps 2, and "b" then moves from Bladder and Bone surface on to Brain at 3.
  const Case cases[] = {
      {{Qt::Key_Down}, 1},
      {{Qt::Key_End}, 3},
      {{Qt::Key_F4, Qt::Key_Up, Qt::Key_Return}, 2},
      {{Qt::Key_F4, Qt::Key_Home, Qt::Key_Escape}, 2},  // Esc keeps the item
      {{Qt::Key_B}, 3},                                 // the next item with that letter
  };
  FCombo->setCurrentIndex(0);
  for (const Case& c : cases) {
    // Keys go to the list view while it is open and to the combo otherwise, so one case can open,
    // move and close the list.
    for (Qt::Key k : c.keys) QTest::keyClick(FCombo->DroppedDown() ? static_cast<QWidget*>(FCombo->view()) : FCombo, k);
    EXPECT_FALSE(FCombo->DroppedDown());
    EXPECT_EQ(FCombo->currentIndex(), c.index);
  }
  // Escape leaves the item, so at least four of the five cases raise activated.
  EXPECT_GE(activated.count(), 4);
  QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(FCombo);
  EXPECT_EQ(ai->text(QAccessible::Value), "Brain");
}

TEST_F(ComboFixture, CtrlClickRaisesOnlyItsEvent) {
  FCombo->addItems({"A", "B"});
  int ctrl = 0;
  FCombo->OnMouseDownWithCtrl = [&] { ++ctrl; };
  // A Ctrl+click inside the combo raises only OnMouseDownWithCtrl and leaves the list shut; a
  // plain click at the same point opens it.
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 10));
  EXPECT_EQ(ctrl, 1);
  EXPECT_FALSE(FCombo->DroppedDown());
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::NoModifier, QPoint(20, 10));
  EXPECT_EQ(ctrl, 1);
  EXPECT_TRUE(FCombo->DroppedDown());
}

TEST(ComboPainting, SelectionFrameShiftsCentredText) {
  ComboBox combo;
  combo.setFont(Arial13());
  combo.addItem("Sv");
  combo.SetDropDownFont(Arial13());
  combo.SetDropDownAlignment(taCenter);
  // The selected colour and the palette text colour are both red, so the text is found whether or
  // not the item is drawn as selected.
  combo.SetDropDownSelFontColor(Qt::red);
  QPalette pal = combo.palette();
  pal.setColor(QPalette::Text, Qt::red);
  combo.setPalette(pal);
  // Paints item 0 into a white 100 by 20 image and returns where red ink starts, for comparison
  // with the plain centred position.
  auto textLeft = [&](DrawStyle style, OwnerDrawState state, TextAlignment a) {
    combo.SetSelStyle(style);
    combo.SetDropDownAlignment(a);
    QImage img(100, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    combo.PaintItem(p, 0, QRect(0, 0, 100, 20), state);
    p.end();
    return LeftmostRed(img);
  };
  const int centred = textLeft(tsNormal, 0, taCenter);
  // Centred "Sv" in 100 pixels starts well right of 30, which also shows the red text was found at
  // all.
  ASSERT_GT(centred, 30);
  struct Case {
    DrawStyle style;
    OwnerDrawState state;
    TextAlignment align;
    int shift;  // against the unselected, unframed item
  };
  const Case cases[] = {
      {tsSunken, odSelected, taCenter, 1},  // +1 frame, +2 sunken shift, centred: (1 + 2 - 1) / 2 + ...
      {tsRaised, odSelected, taCenter, -1},
      {tsNormal, odSelected, taCenter, 0},
      {tsRaised, 0, taCenter, 0},  // unselected: one pixel in from both sides
  };
  for (const Case& c : cases) {
    // The trace value is the style times ten plus the state.
    SCOPED_TRACE(int(c.style) * 10 + int(c.state));
    EXPECT_EQ(textLeft(c.style, c.state, c.align) - centred, c.shift);
  }
  // Left-aligned text is indented 3 pixels, plus the frame.
  const int left = textLeft(tsNormal, 0, taLeftJustify);
  EXPECT_EQ(textLeft(tsRaised, odSelected, taLeftJustify) - left, 1);
  EXPECT_EQ(textLeft(tsRaised, 0, taLeftJustify) - left, 1);
}

}  // namespace

namespace {

TEST(ComboDropDown, HandlerThatMovesTheFocusKeepsTheListShut) {
  QWidget window;
  window.resize(300, 100);
  auto* combo = new ComboBox(&window);
  auto* other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  other->setGeometry(150, 10, 50, 20);
  combo->setGeometry(10, 10, 100, 24);
  combo->addItems({"A", "B"});
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  combo->setFocus();
  // The handler moves the focus away as the list opens, which should leave the list closed.
  combo->OnDropDown = [&] { other->setFocus(); };
  QTest::keyClick(combo, Qt::Key_F4);
  EXPECT_FALSE(combo->DroppedDown());
  combo->OnDropDown = nullptr;
  combo->setFocus();
  QTest::keyClick(combo, Qt::Key_F4);
  EXPECT_TRUE(combo->DroppedDown());
  // Closed before the window goes out of scope.
  combo->hidePopup();
}

}  // namespace

}  // namespace kdv

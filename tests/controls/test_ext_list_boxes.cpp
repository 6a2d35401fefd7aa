// The extended combo, list and check list boxes through real input; the item
// painter's value column; which hint an item shows.
#include "kit/ExtCheckListBox.h"
#include "kit/ExtComboBox.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A fixed pixel size keeps text widths independent of screen resolution, so the painter test can
// predict ink positions from this font's metrics.
QFont Arial13() {
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  return f;
}

// Each test gets a shown combo box holding four items. Only item 0 has a value text, item 0 is
// current, and every OnChange is counted in FChanges.
class ExtComboInput : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(300, 200);
    FCombo = new ExtComboBox(&FWindow);
    FCombo->move(10, 10);
    for (const char* s : {"Ingestion", "Inhalation", "Injection", "Gas"}) FCombo->Items().Add(s);
    FCombo->Items().CreateValue(0)->SetText("f1");
    FCombo->SetItemIndex(0);
    FCombo->OnChange = [this] { ++FChanges; };
    FWindow.show();
    // Simulated input needs an exposed window; the ASSERT ends the test early if exposure times
    // out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    FCombo->setFocus();
  }
  // Closes any popup a test left open before the combo box and window are destroyed.
  void TearDown() override { FCombo->hidePopup(); }
  QWidget FWindow;
  ExtComboBox* FCombo = nullptr;
  int FChanges = 0;
};

// Item 1 is disabled, so the trace runs: Down 0→2, Down 2→3, Home 3→0, then F4, End and Return
// pick 3. F4, Home and Escape then leave 3. Four moves change the item and Escape changes none,
// hence FChanges is 4 and the accessible value is "Gas".
TEST_F(ExtComboInput, KeyboardChoiceSkipsDisabledItems) {
  FCombo->Items().SetEnabled(1, false);
  struct Case {
    std::vector<Qt::Key> keys;
    int index;
  };
  const Case cases[] = {
      {{Qt::Key_Down}, 2},  // the disabled item is passed over
      {{Qt::Key_Down}, 3},
      {{Qt::Key_Home}, 0},
      {{Qt::Key_F4, Qt::Key_End, Qt::Key_Return}, 3},
      {{Qt::Key_F4, Qt::Key_Home, Qt::Key_Escape}, 3},
  };
  for (const Case& c : cases) {
    // While the popup is open, keys go to its view; otherwise they go to the combo box.
    for (Qt::Key k : c.keys) QTest::keyClick(FCombo->DroppedDown() ? static_cast<QWidget*>(FCombo->view()) : FCombo, k);
    EXPECT_FALSE(FCombo->DroppedDown());
    EXPECT_EQ(FCombo->ItemIndex(), c.index);
  }
  EXPECT_EQ(FChanges, 4);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(FCombo)->text(QAccessible::Value), "Gas");
}

// Follows the current index through list edits. Appending Aerosol at 4 and deleting Gas at 3 both
// leave index 2. Renaming item 2 changes the shown text, and sorting moves the same item to 3.
TEST_F(ExtComboInput, CurrentItemSurvivesListChanges) {
  FCombo->SetItemIndex(2);
  FCombo->Items().Add("Aerosol");
  EXPECT_EQ(FCombo->ItemIndex(), 2);
  FCombo->Items().SetStrings(2, "Injection (iv)");
  EXPECT_EQ(FCombo->currentText(), "Injection (iv)");
  FCombo->Items().Delete(3);
  EXPECT_EQ(FCombo->ItemIndex(), 2);
  FCombo->SetSorted(true);  // the same item stays current where sorting puts it
  EXPECT_EQ(FCombo->Items().Texts(), QStringList({"Aerosol", "Ingestion", "Inhalation", "Injection (iv)"}));
  EXPECT_EQ(FCombo->ItemIndex(), 3);
  FCombo->Items().Delete(3);  // the current item itself: none
  EXPECT_EQ(FCombo->ItemIndex(), -1);
  FCombo->Items().Add("Injection (iv)");
  FCombo->SetItemIndex(3);
  FCombo->SetCharCase(ecUpperCase);
  EXPECT_EQ(FCombo->currentText(), "INJECTION (IV)");
  EXPECT_EQ(FCombo->Items().Strings(3), "Injection (iv)");  // the items keep their case
  // The close-up handler is attached only after Clear, so closeUps counts just the Escape below.
  FCombo->Clear();
  EXPECT_EQ(FCombo->ItemIndex(), -1);
  int closeUps = 0;
  FCombo->OnCloseUp = [&] { ++closeUps; };
  QTest::keyClick(FCombo, Qt::Key_F4);  // an empty list still opens, one item high
  EXPECT_TRUE(FCombo->DroppedDown());
  QTest::keyClick(FCombo->view(), Qt::Key_Escape);
  EXPECT_EQ(closeUps, 1);
}

// A Shift click and a Ctrl click both fire OnMouseDownWithCtrl, so ctrl reaches 2, and neither
// opens the popup.
TEST_F(ExtComboInput, CtrlOrShiftClickRaisesOnlyItsEvent) {
  int ctrl = 0;
  FCombo->OnMouseDownWithCtrl = [&] { ++ctrl; };
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 10));
  EXPECT_EQ(ctrl, 2);
  EXPECT_FALSE(FCombo->DroppedDown());
}

// Each test gets three checkable routes plus a label item at 3, with item 0 current. Every
// OnClickCheck index is recorded in FClicked.
class CheckListInput : public ::testing::Test {
 protected:
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(300, 200);
    FList = new ExtCheckListBox(&FWindow);
    FList->setGeometry(5, 5, 250, 150);
    for (const char* s : {"Ingestion", "Inhalation", "Injection", "Routes"}) FList->Items().Add(s);
    FList->Items().SetIsLabel(3, true);
    FList->OnClickCheck = [this](int i) { FClicked.push_back(i); };
    FWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    FList->setFocus();
    FList->SetItemIndex(0);
  }
  QWidget FWindow;
  ExtCheckListBox* FList = nullptr;
  std::vector<int> FClicked;
};

TEST_F(CheckListInput, SpaceTogglesThroughTheAllowedStates) {
  FList->Items().SetEnabled(2, false);
  struct Case {
    int row;
    bool allowGrayed, readOnly;
    std::vector<CheckBoxState> states;  // after each Space
  };
  // States carry over between cases: row 1 ends its grayed cycle unchecked, and the read-only case
  // stays there. Only the six presses on rows 0 and 1 that changed a state appear in FClicked.
  const Case cases[] = {
      {0, false, false, {cbChecked, cbUnchecked, cbChecked}},
      {1, true, false, {cbChecked, cbGrayed, cbUnchecked}},
      {1, false, true, {cbUnchecked}},  // read-only
      {3, false, false, {cbUnchecked}},  // label
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    FList->AllowGrayed = c.allowGrayed;
    FList->ReadOnly = c.readOnly;
    FList->SetItemIndex(c.row);
    for (CheckBoxState s : c.states) {
      QTest::keyClick(FList, Qt::Key_Space);
      EXPECT_EQ(FList->Items().State(c.row), s);
    }
  }
  EXPECT_EQ(FClicked, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  // A disabled item neither becomes current nor toggles.
  FList->SetItemIndex(1);
  QTest::keyClick(FList, Qt::Key_Down);
  // Down from 1 passes over the disabled item 2 and lands on the label, so a label can be current.
  EXPECT_EQ(FList->ItemIndex(), 3);
  FList->Toggle(2);
  EXPECT_EQ(FList->Items().State(2), cbUnchecked);
}

TEST_F(CheckListInput, ClicksToggleByTheSelectAction) {
  // The cases expect a point 8 px into row 1 to hit its check box, and a point 60 px in to hit its
  // text.
  const QRect r = FList->visualRect(FList->model()->index(1, 0));
  const QPoint onCheck(r.left() + 8, r.center().y()), onText(r.left() + 60, r.center().y());
  struct Case {
    ExtSelectActionKind action;
    QPoint at;
    bool toggles;
  };
  const Case cases[] = {
      {saToggleWhenOnCheck, onCheck, true},  {saToggleWhenOnCheck, onText, false},
      {saSelect, onCheck, false},            {saAlwaysToggle, onText, true},
      {saToggleWhenOnItem, onCheck, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.action));
    FList->SelectAction = c.action;
    // The checked state carries over between cases, so a toggle is measured as a change from the
    // state before the click.
    const bool before = FList->Items().Checked(1);
    QTest::mouseClick(FList->viewport(), Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(FList->Items().Checked(1) != before, c.toggles);
    EXPECT_EQ(FList->ItemIndex(), 1);
    QTest::qWait(400);  // no double click
  }
}

// Each row is one accessible child. The label is neither checkable nor checked and is read-only.
// The disabled item still reports a check box, and item 1's value text is its description.
TEST_F(CheckListInput, ReadersSeeItemsTheirStatesAndValues) {
  FList->Items().SetChecked(0, true);
  FList->Items().SetEnabled(2, false);
  FList->Items().CreateValue(1)->SetText("1 µm AMAD");
  QAccessibleInterface* ai = QAccessible::queryAccessibleInterface(FList);
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->childCount(), 4);
  struct Case {
    int row;
    const char* name;
    bool checkable, checked, disabled;
  };
  const Case cases[] = {{0, "Ingestion", true, true, false},
                        {1, "Inhalation", true, false, false},
                        {2, "Injection", true, false, true},  // an inactive check box
                        {3, "Routes", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QAccessibleInterface* cell = ai->child(c.row);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text(QAccessible::Name), c.name);
    EXPECT_EQ(bool(cell->state().checkable), c.checkable);
    EXPECT_EQ(bool(cell->state().checked), c.checked);
    EXPECT_EQ(bool(cell->state().disabled), c.disabled);
  }
  EXPECT_EQ(ai->child(1)->text(QAccessible::Description), "1 µm AMAD");
  EXPECT_TRUE(ai->child(3)->state().readOnly);  // the label
  // Without a mouse: the toggle action of an item.
  QAccessibleActionInterface* act = ai->child(1)->actionInterface();
  ASSERT_NE(act, nullptr);
  // The accessibility toggle checks the item both in the list and in the reported state. The
  // disabled item offers no actions.
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(FList->Items().Checked(1));
  EXPECT_TRUE(ai->child(1)->state().checked);
  EXPECT_TRUE(ai->child(2)->actionInterface()->actionNames().isEmpty());
}

// At 120 px wide, items 4 and 5 are too wide to show while item 0 fits. Item 4 shows its full
// text, and item 5 shows its own hint, which wins. With ShowLongItemAsHint off, item 4 falls back
// to the control's hint.
TEST_F(CheckListInput, LongItemShowsItsWholeTextAsHint) {
  FList->resize(120, 150);
  FList->Items().Add("Inhalation of a very long material name");
  FList->Items().Add("Long but with its own hint of the item");
  FList->Items().CreateHint(5)->SetText("own");
  FList->Hint().SetText("control");
  const int last = FList->Items().Count() - 1;
  EXPECT_EQ(FList->HintForItem(0), &FList->Hint());  // fits: the control's hint
  ASSERT_NE(FList->HintForItem(4), nullptr);
  EXPECT_EQ(FList->HintForItem(4)->Text(), "Inhalation of a very long material name");
  EXPECT_EQ(FList->HintForItem(last)->Text(), "own");
  FList->ShowLongItemAsHint = false;
  EXPECT_EQ(FList->HintForItem(4), &FList->Hint());
}

// Where the red ink of a painted value starts and ends.
std::pair<int, int> RedSpan(const QImage& img) {
  // Scans columns left to right and stops each column at its first reddish pixel, so first and
  // last are the outermost red columns. The loose thresholds also catch antialiased edges, and
  // both stay -1 when there is no red.
  int first = -1, last = -1;
  for (int x = 0; x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QColor c = img.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 110 && c.blue() < 110) {
        if (first < 0) first = x;
        last = x;
        break;
      }
    }
  return {first, last};
}

// The value is painted in red at position 100. Left alignment starts the ink there, right
// alignment ends it there, and centring straddles it: with w as the advance of "WWW", the ink
// spans 100 - w/2 to 100 + w/2.
TEST(ItemPainter, ValueIsAnchoredAtValuePos) {
  ExtItemFormat f;
  FontData font;
  font.AssignFromFont(Arial13(), XJRGB(255, 0, 0));
  f.SetFont(font);
  f.SetValuePos(100);
  struct Case {
    HorzAlign align;
    int left, right;  // expected ink span, within a pixel or two
  };
  QFontMetrics fm(Arial13());
  const int w = fm.horizontalAdvance("WWW");
  const Case cases[] = {{haLeft, 100, 100 + w}, {haRight, 100 - w, 100}, {haCenter, 100 - w / 2, 100 + w / 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.align));
    f.SetHorzValueAlignment(c.align);
    QImage img(200, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // Only a value string is passed, with no item text. ValueRect must start exactly at the
    // expected edge, while the ink may shift by side bearings and antialiasing, hence the
    // tolerance of 2.
    const ItemPaintResult r = PaintExtItem(p, QRect(0, 0, 200, 20), f, QString(), nullptr, "WWW", nullptr);
    p.end();
    const auto [first, last] = RedSpan(img);
    EXPECT_NEAR(first, c.left, 2);
    EXPECT_NEAR(last, c.right, 2);
    EXPECT_EQ(r.ValueRect.left(), c.left);
  }
  // Margins cut the content box; an empty one draws no text.
  f.SetMargins({150, 150, 0, 0});
  QImage img(200, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  // Margins of 150 leave no room in the 200 by 20 rectangle, so ItemRect comes back null.
  const ItemPaintResult r = PaintExtItem(p, QRect(0, 0, 200, 20), f, "Text", nullptr, QString(), nullptr);
  EXPECT_TRUE(r.ItemRect.isNull());
}

// Choose picks by use kind. uhNone gives nothing, and uhControl gives the control hint only when
// enabled and non-empty. uhItemsOnly gives only the item's own hint. uhItemsThenControl falls back
// to the control hint when the item has none or the index is -1.
TEST(ItemHints, ItemHintThenControlHint) {
  StringItemList items;
  items.Add("A");
  items.Add("B");
  items.CreateHint(0)->SetText("item A");
  HintText control;
  control.SetText("control");
  HintText empty;
  ItemHintTracker t;
  struct Case {
    UseHintKind use;
    int index;
    HintText* controlHint;
    bool enabled;
    HintText* expected;
  };
  // Results are compared as pointers, so the item cases expect this very object from the list.
  HintText* itemA = items.GetHint(0);
  const Case cases[] = {
      {uhNone, 0, &control, true, nullptr},
      {uhControl, 0, &control, true, &control},
      {uhControl, 0, &control, false, nullptr},
      {uhControl, 0, &empty, true, nullptr},
      {uhItemsOnly, 0, &control, true, itemA},
      {uhItemsOnly, 1, &control, true, nullptr},
      {uhItemsThenControl, 1, &control, true, &control},
      {uhItemsThenControl, -1, &control, true, &control},
      {uhItemsThenControl, 0, &control, true, itemA},
  };
  for (const Case& c : cases) EXPECT_EQ(t.Choose(c.use, items, c.index, *c.controlHint, c.enabled), c.expected);
}

}  // namespace

}  // namespace kdv

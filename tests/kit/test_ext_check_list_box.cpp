// The extended check list box through real input and a screen reader.
#include "kit/ExtCheckListBox.h"
#include "support/TestFonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// The fixture builds four items and marks row 3 as a label. OnClickCheck records every index that
// actually gets toggled.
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

// The cases share one list, so each case starts from the state the previous one left. Without
// AllowGrayed, Space alternates between checked and unchecked. With AllowGrayed, a grayed state
// comes after checked. ReadOnly mode and label rows do not change.
TEST_F(CheckListInput, SpaceTogglesThroughTheAllowedStates) {
  FList->Items().SetEnabled(2, false);
  struct Case {
    int row;
    bool allowGrayed, readOnly;
    std::vector<CheckBoxState> states;  // after each Space
  };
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
  // Three toggles of row 0 and three of row 1 are reported. The read-only and label presses report
  // none.
  EXPECT_EQ(FClicked, (std::vector<int>{0, 0, 0, 1, 1, 1}));
  // A disabled item neither becomes current nor toggles.
  FList->SetItemIndex(1);
  // From row 1, Down passes over the disabled row 2 and stops on the label. A label can become
  // current even though it cannot be toggled.
  QTest::keyClick(FList, Qt::Key_Down);
  EXPECT_EQ(FList->ItemIndex(), 3);
  // Calling Toggle directly also leaves a disabled item unchanged.
  FList->Toggle(2);
  EXPECT_EQ(FList->Items().State(2), cbUnchecked);
}

// Row 1 is clicked 8 px in, on its check box, and 60 px in, on its text. The select action decides
// whether each click toggles the item. Every click makes row 1 current.
TEST_F(CheckListInput, ClicksToggleByTheSelectAction) {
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
    const bool before = FList->Items().Checked(1);
    QTest::mouseClick(FList->viewport(), Qt::LeftButton, Qt::NoModifier, c.at);
    EXPECT_EQ(FList->Items().Checked(1) != before, c.toggles);
    EXPECT_EQ(FList->ItemIndex(), 1);
    // Pauses between clicks so that two clicks at the same point are not taken as a double click.
    QTest::qWait(400);  // no double click
  }
}

// The list exposes one accessible child per row. A disabled item stays checkable and is reported
// as disabled. The label is not checkable and is read-only. An item's value text becomes its
// Description.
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
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(FList->Items().Checked(1));
  EXPECT_TRUE(ai->child(1)->state().checked);
  EXPECT_TRUE(ai->child(2)->actionInterface()->actionNames().isEmpty());
}

// The list is narrowed to 120 px so that row 4 no longer fits. HintForItem returns the control's
// hint for an item that fits and the full text for one that does not. An item's own hint takes
// precedence, as row 5 shows. Turning ShowLongItemAsHint off drops the full-text hint.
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

}  // namespace

}  // namespace kdv

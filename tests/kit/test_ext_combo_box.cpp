// The extended combo box through real input.
#include "kit/ExtComboBox.h"
#include "support/TestFonts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// The fixture uses four items with a value on item 0 and makes item 0 current. OnChange counts
// each change. TearDown closes any list that a test left open.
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
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
    FCombo->setFocus();
  }
  void TearDown() override { FCombo->hidePopup(); }
  QWidget FWindow;
  ExtComboBox* FCombo = nullptr;
  int FChanges = 0;
};

// The cases run in sequence, each starting from the index the previous one left. While the list is
// dropped down, keys are sent to its view. The changes are 0 to 2, 2 to 3, 3 to 0 and 0 to 3,
// which makes four. Escape closes the list without changing the index.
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
    for (Qt::Key k : c.keys) QTest::keyClick(FCombo->DroppedDown() ? static_cast<QWidget*>(FCombo->view()) : FCombo, k);
    EXPECT_FALSE(FCombo->DroppedDown());
    EXPECT_EQ(FCombo->ItemIndex(), c.index);
  }
  EXPECT_EQ(FChanges, 4);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(FCombo)->text(QAccessible::Value), "Gas");
}

// The current index follows its item when others are added, renamed or deleted. After sorting,
// Injection (iv) is the fourth item, so the index becomes 3. Deleting the current item itself
// leaves no current item. SetCharCase changes only the shown text. Clear leaves no current item
// either.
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
  FCombo->Clear();
  EXPECT_EQ(FCombo->ItemIndex(), -1);
  int closeUps = 0;
  FCombo->OnCloseUp = [&] { ++closeUps; };
  QTest::keyClick(FCombo, Qt::Key_F4);  // an empty list still opens, one item high
  EXPECT_TRUE(FCombo->DroppedDown());
  QTest::keyClick(FCombo->view(), Qt::Key_Escape);
  // Closing the empty list with Escape raises OnCloseUp exactly once.
  EXPECT_EQ(closeUps, 1);
}

// Shift and Ctrl clicks both raise OnMouseDownWithCtrl, and neither opens the list.
TEST_F(ExtComboInput, CtrlOrShiftClickRaisesOnlyItsEvent) {
  int ctrl = 0;
  FCombo->OnMouseDownWithCtrl = [&] { ++ctrl; };
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::ShiftModifier, QPoint(20, 10));
  QTest::mouseClick(FCombo, Qt::LeftButton, Qt::ControlModifier, QPoint(20, 10));
  EXPECT_EQ(ctrl, 2);
  EXPECT_FALSE(FCombo->DroppedDown());
}

}  // namespace

}  // namespace kdv

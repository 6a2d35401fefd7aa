// The element and nuclide filter dialog driven by keys and clicks, offscreen.
#include "nuclidepick/widgets/FilterDialog.h"
#include "support/FilterDialogs.h"

namespace kdv {

namespace {

// OnModal registers a handler for the next modal FilterDialog, and only then does
// ExecElementFilterDialog open it. The handler runs inside the dialog's modal loop, so the checks
// after the call see only what OK committed. Only the element page shows here, since tab 1 is
// hidden.
TEST_F(FilterDialogs, AllElementsAndUseCheckBoxThroughOK) {
  NuclidePanel panel;
  OnModal<FilterDialog>([](FilterDialog& f) {
    EXPECT_FALSE(f.pcPages->isTabVisible(1));
    Click(f.bbSelectAll);
    EXPECT_EQ(f.lbElementsUnselected->count(), 0);
    // ASSERT rather than EXPECT, so that item(99) below is never read when the list is short.
    // Select all fills it with 100 elements, from H to Fm.
    ASSERT_EQ(f.lbElementsSelected->count(), 100);
    EXPECT_EQ(f.lbElementsSelected->item(0)->text(), "H");
    EXPECT_EQ(f.lbElementsSelected->item(99)->text(), "Fm");
    f.cbUseElementFilter->setFocus();
    // Space on the focused check box turns the filter on through the keyboard, the same way a user
    // does it.
    QTest::keyClick(f.cbUseElementFilter, Qt::Key_Space);
    Click(f.bbOK);
  });
  panel.ExecElementFilterDialog();
  EXPECT_TRUE(panel.Filter().UseElementFilter());
  EXPECT_EQ(panel.Filter().ElementSet().Count(), 100);
}

TEST_F(FilterDialogs, ElementsMoveBackInPeriodicOrder) {
  // The dialog is built and loaded directly, with no modal loop, so the test can keep acting on it
  // after show(). An empty ElementMask puts every element on the unselected side.
  FilterDialog f;
  ElementMask s;
  f.LoadElements(s);
  f.ShowPages(true, true);
  f.show();
  // Highlight U, C and H in the unselected list, then "<".
  for (const char* sym : {"U", "C", "H"})
    f.lbElementsUnselected->findItems(sym, Qt::MatchExactly).value(0)->setSelected(true);
  Click(f.bbSelect);
  // The selected list keeps periodic order whatever the order of highlighting: U, C, H comes out
  // as H, C, U.
  EXPECT_EQ(Texts(f.lbElementsSelected), (QStringList{"H", "C", "U"}));
  f.lbElementsSelected->clearSelection();
  f.lbElementsSelected->item(1)->setSelected(true);
  Click(f.bbUnselect);
  EXPECT_EQ(Texts(f.lbElementsSelected), (QStringList{"H", "U"}));
  // With H and U still selected, the unselected list begins He, Li, Be, B, so C returns at index
  // 4.
  EXPECT_EQ(f.lbElementsUnselected->item(4)->text(), "C");  // back in its place
}

TEST_F(FilterDialogs, NuclidePageOKSetsTheBaseListCancelKeepsIt) {
  NuclidePanel panel;
  OnModal<FilterDialog>([](FilterDialog& f) {
    EXPECT_FALSE(f.pcPages->isTabVisible(0));
    // The buttons are taken by child order of tsRNX: index 3 is used as ">>" and index 0 as
    // select. Reordering those children changes which button each click hits.
    const auto buttons = f.tsRNX->findChildren<QPushButton*>();
    // The base list starts as every index nuclide: ">>" empties it.
    EXPECT_EQ(f.lbRNXSelected->count() + f.lbRNXUnselected->count(), FilterIndex.size());
    Click(buttons.value(3));
    EXPECT_EQ(f.lbRNXSelected->count(), 0);
    // The first click passes Qt::NoModifier and so starts a fresh highlight. The second keeps the
    // helper's default modifier, so both nuclides are highlighted when select is pressed.
    CtrlClickItem(f.lbRNXUnselected, "Co-60", Qt::NoModifier);
    CtrlClickItem(f.lbRNXUnselected, "Cs-137");
    QPushButton* select = f.tsRNX->findChildren<QPushButton*>().value(0);
    Click(select);
    EXPECT_EQ(Texts(f.lbRNXSelected), (QStringList{"Co-60", "Cs-137"}));
    f.cbUseRNXFilter->setFocus();
    QTest::keyClick(f.cbUseRNXFilter, Qt::Key_Space);
    Click(f.bbOK);
  });
  panel.ExecRNXFilterDialog();
  EXPECT_TRUE(panel.Filter().UseRNXFilter());
  EXPECT_EQ(panel.Filter().RNXList().Texts(), (QStringList{"Co-60", "Cs-137"}));
  // The panel's nuclide count follows the two names kept in the filter list.
  EXPECT_EQ(panel.RNXCount(), 2);

  // ExecFilterDialog shows both pages. Pressing ">>" on page 1 and then Cancel must leave the
  // stored list of two names untouched.
  OnModal<FilterDialog>([](FilterDialog& f) {
    QPushButton* all = f.tsRNX->findChildren<QPushButton*>().value(3);
    f.pcPages->setCurrentIndex(1);
    Click(all);
    Click(f.bbCancel);
  });
  panel.ExecFilterDialog();
  EXPECT_EQ(panel.Filter().RNXList().Texts(), (QStringList{"Co-60", "Cs-137"}));
}

TEST_F(FilterDialogs, ElementFilterOfThePopupRaisesOnChange) {
  ElementFilter ef;
  int changes = 0;
  ef.OnChange = [&] { ++changes; };
  OnModal<FilterDialog>([](FilterDialog& f) {
    // The use check box is hidden when the dialog edits a standalone ElementFilter.
    EXPECT_FALSE(f.cbUseElementFilter->isVisibleTo(&f));
    CtrlClickItem(f.lbElementsUnselected, "Fe");
    Click(f.bbSelect);
    Click(f.bbOK);
  });
  EXPECT_TRUE(EditElementFilterDlg(ef));
  EXPECT_TRUE(ef.ElementSet().Contains(25));
  // A single OK that moves one element raises OnChange exactly once.
  EXPECT_EQ(changes, 1);
}

}  // namespace

}  // namespace kdv

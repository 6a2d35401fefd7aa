/*
 * Checks that the grid view sizes columns by their auto-scale weights to fill the viewport. It
 * also checks that copying puts on the clipboard exactly the text the store's CopyText builds for
 * the same options.
 */
#include "grid/widgets/GridView.h"
#include "grid/widgets/GridTest.h"
#include "text/MarkupText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <set>

namespace kdv {

namespace {

TEST_F(GridTest, AutoScaledWidthsFillTheClientWidth) {
  D().SetSize(10, 4);
  // Only columns 5 and 8 carry weights; for each width, all ten columns plus one pixel each must
  // add up to the viewport width.
  const int weights[] = {0, 0, 0, 0, 0, 387, 0, 0, 95, 0};
  for (int c = 0; c < 10; ++c) {
    D().SetAutoScaleWeight(c, weights[c]);
    D().SetColWidth(c, 30);
  }
  D().SetAutoScaleEnabled(true);
  for (int width : {700, 613, 901}) {
    FGrid->resize(width, 200);
    QApplication::processEvents();
    int total = 0;
    for (int c = 0; c < 10; ++c) total += D().ColWidth(c) + 1;
    EXPECT_EQ(total, FGrid->viewport()->width()) << width;
  }
}

TEST_F(GridTest, ClipboardHoldsTheStoreExport) {
  struct Case {
    bool visibleOnly, transpose;
    std::vector<int> excluded;
    QString head, foot;
  } cases[] = {
      {true, false, {}, "", ""},
      {true, false, {1, 5}, "Head", ""},
      {false, false, {}, "Head", "Foot"},
      {true, true, {}, "", "Foot"},
  };
  D().SetColWidth(2, -1);
  D().SetColValueType(3, vtBoolean);
  D().SetBoolean(3, 4, true);
  D().ConvertToStrOptions().SubstStrForTrueBoolean = "x";
  for (const Case& k : cases) {
    FGrid->CopyToClipboard(k.head, k.foot, k.visibleOnly, k.transpose, k.excluded);
    // Column 2 is hidden and a true value in column 3 is written as "x". Each case compares the
    // clipboard with CopyText for the same visibility, transposition and excluded columns.
    EXPECT_EQ(QApplication::clipboard()->text(), D().CopyText(k.head, k.foot, k.visibleOnly, k.transpose, k.excluded));
  }
  FGrid->CopyToClipboard(true, false, {0, 1, 3, 4, 5});
  EXPECT_EQ(QApplication::clipboard()->text(), "");  // only a hidden column left
  FGrid->CopyToClipboard(false, false, {0, 1, 2, 4, 5});
  EXPECT_TRUE(QApplication::clipboard()->text().contains("x3,4\r\n"));
}

}  // namespace

}  // namespace kdv

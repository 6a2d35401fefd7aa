#include "grid/widgets/GridAccessible.h"
#include "grid/widgets/GridView.h"
#include "grid/widgets/GridTest.h"
#include "text/MarkupText.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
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

TEST_F(GridTest, AccessibleTableReadsThePaintedCells) {
  QAccessible::setActive(true);
  // Pages paint marked-up titles; the reader gets them without the tags.
  auto mark = [](int, int, DrawCellFormat&, QRect&, GridDrawState&, QString& text) {
    text = QStringLiteral("<b>") + text + QStringLiteral("</b>");
  };
  FGrid->Events().OnGetFixedCellFormat = mark;
  FGrid->Events().OnGetInnerCellFormat = mark;
  FGrid->Events().OnGetSelectedCellFormat = mark;
  D().SetMergeFixedRow(0, 2);
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(FGrid.get());
  ASSERT_NE(iface, nullptr);
  EXPECT_EQ(iface->role(), QAccessible::Table);
  QAccessibleTableInterface* t = iface->tableInterface();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->rowCount(), 8);
  EXPECT_EQ(t->columnCount(), 6);
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 6; ++c) {
      if (FGrid->CellRect(c, r).isEmpty()) continue;
      QAccessibleInterface* cell = t->cellAt(r, c);
      ASSERT_NE(cell, nullptr);
      EXPECT_EQ(cell->text(QAccessible::Name), StripMarkupTags(FGrid->PaintedText(c, r)));
    }
  EXPECT_EQ(t->cellAt(0, 1)->text(QAccessible::Name), "1,02,0");  // merged title: joined texts
  EXPECT_EQ(t->cellAt(0, 1)->tableCellInterface()->columnExtent(), 2);
  EXPECT_EQ(t->cellAt(0, 3)->role(), QAccessible::ColumnHeader);
  EXPECT_EQ(t->cellAt(3, 0)->role(), QAccessible::RowHeader);
  const auto headers = t->cellAt(3, 4)->tableCellInterface()->columnHeaderCells();
  ASSERT_EQ(headers.size(), 1);
  EXPECT_EQ(headers[0]->text(QAccessible::Name), "3,04,0");
  EXPECT_EQ(t->cellAt(3, 4)->tableCellInterface()->rowHeaderCells()[0]->text(QAccessible::Name), "0,3");
  // (The offscreen platform has no accessibility bridge, so the focus and
  // model events themselves cannot be watched here.)
  FGrid->setFocus();
  FGrid->FocusCell(4, 3, true);
  EXPECT_TRUE(t->cellAt(3, 4)->state().focused);
  EXPECT_TRUE(t->cellAt(3, 4)->tableCellInterface()->isSelected());
  D().SetRowCount(5);  // refilled: the table follows
  EXPECT_EQ(t->rowCount(), 5);
  EXPECT_EQ(t->cellAt(6, 1), nullptr);
}

// The accessible table holds what the screen shows: hidden rows and columns,
// rows that merged cells cover completely and title columns without text
// stay out; a fixed column of values is data; read-only is not disabled.
TEST_F(GridTest, AccessibleTableHasTheShownRowsAndColumns) {
  struct Case {
    const char* Name;
    std::function<void(GridStore&)> Setup;
    int Rows, Cols;
    int ProbeRow, ProbeCol;
    const char* ProbeName;
    QAccessible::Role ProbeRole;
  } cases[] = {
      {"as stored", nullptr, 8, 6, 2, 3, "3,2", QAccessible::Cell},
      {"hidden column", [](GridStore& d) { d.SetColWidth(2, -1); }, 8, 5, 1, 2, "3,1", QAccessible::Cell},
      {"hidden row", [](GridStore& d) { d.SetRowHeight(3, -1); }, 7, 6, 3, 1, "1,4", QAccessible::Cell},
      {"title column without text",
       [](GridStore& d) {
         for (int r = 0; r < d.RowCount(); ++r) d.SetCell(0, r, QString());
       },
       8, 5, 1, 0, "1,1", QAccessible::Cell},
      {"rows covered by merged titles",
       [](GridStore& d) {
         for (int c = 2; c < d.ColCount(); ++c) d.SetColWidth(c, -1);
         d.SetFixedCols(2);
         d.SetColHoldsValues(1, true);
         for (int c : {0, 1}) d.AddMerge({c, 4, 1, 2});
       },
       7, 2, 4, 1, "1,41,5", QAccessible::Cell},  // the merged texts joined
      {"fixed column of values", [](GridStore& d) {
         d.SetFixedCols(2);
         d.SetColHoldsValues(1, true);
       }, 8, 6, 2, 0, "0,2", QAccessible::RowHeader},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.Name);
    SetUp();
    if (k.Setup) k.Setup(D());
    QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(FGrid.get())->tableInterface();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->rowCount(), k.Rows);
    EXPECT_EQ(t->columnCount(), k.Cols);
    QAccessibleInterface* probe = t->cellAt(k.ProbeRow, k.ProbeCol);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->text(QAccessible::Name), k.ProbeName);
    EXPECT_EQ(probe->role(), k.ProbeRole);
    EXPECT_EQ(probe->tableCellInterface()->rowIndex(), k.ProbeRow);
    EXPECT_EQ(probe->tableCellInterface()->columnIndex(), k.ProbeCol);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(FGrid.get())->childCount(), k.Rows * k.Cols);
  }
  // A column that cannot be edited is read-only, not disabled.
  SetUp();
  D().SetColEnabled(3, false);
  QAccessibleInterface* cell = QAccessible::queryAccessibleInterface(FGrid.get())->tableInterface()->cellAt(2, 3);
  EXPECT_FALSE(cell->state().disabled);
  EXPECT_TRUE(cell->state().readOnly);
}

}  // namespace

}  // namespace kdv

/*
 * Checks what the painter asks of the event handlers: which format a merged fixed area gets, which
 * cells reach OnDrawCell while an editor is open, and how many inner cells one paint touches.
 * Handlers record their calls, and the test compares the records after repaint or PaintTo.
 */
#include "grid/widgets/GridPainter.h"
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

TEST_F(GridTest, DisabledMergedAreasUseTheDisabledFormat) {
  D().SetFixedCols(2);
  // Fixed column 0 merges rows in pairs: 1-2, 3-4, 5-6 and 7. An area takes the disabled format
  // only when every row in it is disabled.
  D().SetMergeFixedCol(0, 2);
  D().SetMergeFixedCol(1, 3);  // groups 1-3, 4-6, 7: an odd last group
  EXPECT_EQ(FGrid->MergeCellColRow(1, 7), (GridRect{1, 7, 1, 7}));
  // Row 3 starts a pair in column 0, so its merged rectangle is the union of the cells of rows 3
  // and 4.
  EXPECT_EQ(FGrid->MergeCellRect(0, 3), FGrid->CellRect(0, 3).united(FGrid->CellRect(0, 4)));
  std::map<std::pair<int, int>, ColorCode> fontColor;
  std::map<std::pair<int, int>, QRect> rects;
  FGrid->Events().OnGetFixedCellFormat = [&](int c, int r, DrawCellFormat& f, QRect& rect, GridDrawState&, QString&) {
    fontColor[{c, r}] = f.Font.Color;
    rects[{c, r}] = rect;
  };
  D().SetRowEnabled(1, false);
  D().SetRowEnabled(2, false);
  D().SetRowEnabled(3, false);
  D().SetRowEnabled(4, false);
  FGrid->FocusCell(3, 6, true);
  FGrid->repaint();
  const ColorCode disabled = FGrid->FixedCellsFormat().Disabled.Font.Color;
  const ColorCode normal = FGrid->FixedCellsFormat().Normal.Font.Color;
  EXPECT_EQ((fontColor[{0, 1}]), disabled);  // rows 1-2: all disabled
  EXPECT_EQ((fontColor[{0, 3}]), disabled);  // rows 3-4
  EXPECT_EQ((fontColor[{1, 4}]), normal);    // rows 4-6: row 5 enabled suffices
  EXPECT_EQ((fontColor[{0, 5}]), FGrid->FixedCellsFormat().Selected.Font.Color);  // holds the current row
  // The area is reported by its first cell with the whole rectangle.
  EXPECT_EQ((rects[{1, 1}]), FGrid->MergeCellRect(1, 1));
}

TEST_F(GridTest, TheCellUnderAnOpenEditorIsNotOwnerDrawn) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  std::set<std::pair<int, int>> drawn;
  // OnDrawCell shows which cells are owner drawn. The editor covers (2,3), so that cell is left
  // out until the editor closes.
  FGrid->Events().OnDrawCell = [&](QPainter&, int c, int r, const QRect&, GridDrawState) { drawn.insert({c, r}); };
  FGrid->FocusCell(2, 3, true);
  FGrid->SetEditorMode(true);
  FGrid->repaint();
  EXPECT_FALSE(drawn.count({2, 3}));
  EXPECT_TRUE(drawn.count({3, 3}));
  FGrid->SetEditorMode(false);
  drawn.clear();
  FGrid->repaint();
  EXPECT_TRUE(drawn.count({2, 3}));
}

TEST_F(GridTest, PaintingTouchesOnlyShownRows) {
  D().SetRowCount(100000);
  int painted = 0;
  FGrid->Events().OnGetInnerCellFormat = [&](int, int, DrawCellFormat&, QRect&, GridDrawState&, QString&) {
    ++painted;
  };
  QImage img(FGrid->viewport()->size(), QImage::Format_RGB32);
  QPainter p(&img);
  FGrid->PaintTo(p, img.rect());
  // Five inner columns times the shown rows, plus one partly shown row, bound the format calls
  // whatever the row count.
  EXPECT_LE(painted, (FGrid->VisibleRowCount() + 1) * 5);
  FGrid->SetTopRow(99990);
  // SetTopRow clamps so the last page still fills the viewport: with 100000 rows the top row is at
  // most 100000 minus the shown row count.
  EXPECT_EQ(FGrid->TopRow(), std::min(99990, 100000 - FGrid->VisibleRowCount()));
}

}  // namespace

}  // namespace kdv

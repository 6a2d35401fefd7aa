/*
 * Drives the grid widget through the GridTest fixture with real key, wheel and mouse events, then
 * checks where the current cell, selection, sort state, column sizes and hints end up. Keys go to
 * the grid itself, and mouse events go to the viewport VP() at points given by Center(col, row).
 * Results are read back from the grid and from the store D(), while handlers set on Events() log
 * what the grid reports or refuse cells. The cases treat column 0 and row 0 as titles, and columns
 * 1 to 5 and rows 1 to 7 as the inner cells.
 */
#include "grid/widgets/GridController.h"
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

// A disabled column is read-only: its values are reached (a screen reader
// hears them) but not edited; a disabled row is no entry and is skipped.
TEST_F(GridTest, KeysMoveTheCurrentCellOverReadOnlyColumnsSkippingDisabledRows) {
  // Each case starts with the current cell at start and applies its setup to the store, unless
  // setup is null. It then sends the keys in order with their modifiers and expects the current
  // cell at expected, where X is the column and Y the row.
  struct Case {
    const char* name;
    std::function<void(GridStore&)> setup;
    GridCoord start;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    GridCoord expected;
  } cases[] = {
      {"right", nullptr, {1, 1}, {{Qt::Key_Right, {}}}, {2, 1}},
      {"right onto a read-only column", [](GridStore& d) { d.SetColEnabled(2, false); }, {1, 1}, {{Qt::Key_Right, {}}}, {2, 1}},
      {"down over two disabled rows",
       [](GridStore& d) {
         // Rows 2 and 3 are disabled, so Down from (1,1) passes over both and lands on row 4.
         d.SetRowEnabled(2, false);
         d.SetRowEnabled(3, false);
       },
       {1, 1},
       {{Qt::Key_Down, {}}},
       {1, 4}},
      {"last column read-only: reached", [](GridStore& d) { d.SetColEnabled(5, false); }, {4, 1}, {{Qt::Key_Right, {}}}, {5, 1}},
      {"every inner column read-only",
       [](GridStore& d) {
         // With columns 1 to 5 all read-only, every key still moves: Right gives (2,1), Left
         // (1,1), Down (1,2), Up (1,1) and End (5,1).
         for (int c = 1; c < 6; ++c) d.SetColEnabled(c, false);
       },
       {1, 1},
       {{Qt::Key_Right, {}}, {Qt::Key_Left, {}}, {Qt::Key_Down, {}}, {Qt::Key_Up, {}}, {Qt::Key_End, {}}},
       {5, 1}},
      {"last column hidden: stays", [](GridStore& d) { d.SetColWidth(5, -1); }, {4, 1}, {{Qt::Key_Right, {}}}, {4, 1}},
      {"end and home", nullptr, {2, 3}, {{Qt::Key_End, {}}}, {5, 3}},
      {"home", nullptr, {4, 3}, {{Qt::Key_Home, {}}}, {1, 3}},
      {"ctrl end to the last cell of the last entry row",
       [](GridStore& d) {
         // Read-only column 5 is still reached but disabled row 7 is not, so Ctrl+End stops at
         // (5,6) rather than (5,7).
         d.SetColEnabled(5, false);
         d.SetRowEnabled(7, false);
       },
       {1, 1},
       {{Qt::Key_End, Qt::ControlModifier}},
       {5, 6}},
      {"ctrl home", nullptr, {4, 5}, {{Qt::Key_Home, Qt::ControlModifier}}, {1, 1}},
      {"ctrl page down", [](GridStore& d) { d.SetRowEnabled(7, false); }, {3, 2}, {{Qt::Key_PageDown, Qt::ControlModifier}}, {3, 6}},
      {"page down stops at the last row", nullptr, {2, 1}, {{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}}, {2, 7}},
      {"up from the first inner row", nullptr, {2, 1}, {{Qt::Key_Up, {}}}, {2, 1}},
      {"hidden column skipped", [](GridStore& d) { d.SetColWidth(3, -1); }, {2, 1}, {{Qt::Key_Right, {}}}, {4, 1}},
  };
  // SetUp runs again for each case, so one case's disabled rows, columns or widths do not carry
  // into the next.
  for (const Case& k : cases) {
    SetUp();
    if (k.setup) k.setup(D());
    FGrid->FocusCell(k.start.X, k.start.Y, true);
    for (const auto& [key, mods] : k.keys) QTest::keyClick(FGrid.get(), static_cast<Qt::Key>(key), mods);
    EXPECT_EQ(FGrid->Col(), k.expected.X) << k.name;
    EXPECT_EQ(FGrid->Row(), k.expected.Y) << k.name;
  }
}

// OnSelectCell receives can set to true and may clear it. A refused cell is not entered and gets
// no OnAfterSelectCell, so the second Right stops at column 2 and the log ends with the refused
// "select 3,1".
TEST_F(GridTest, SelectEventsMayRefuse) {
  std::vector<std::string> seen;
  FGrid->Events().OnSelectCell = [&](int c, int r, bool& can) {
    EXPECT_TRUE(can);
    seen.push_back("select " + std::to_string(c) + "," + std::to_string(r));
    can = c != 3;
  };
  FGrid->Events().OnAfterSelectCell = [&](int c, int r) {
    seen.push_back("after " + std::to_string(c) + "," + std::to_string(r));
  };
  FGrid->FocusCell(1, 1, true);
  seen.clear();
  QTest::keyClick(FGrid.get(), Qt::Key_Right);
  QTest::keyClick(FGrid.get(), Qt::Key_Right);
  EXPECT_EQ(seen, (std::vector<std::string>{"select 2,1", "after 2,1", "select 3,1"}));
  EXPECT_EQ(FGrid->Col(), 2);
  EXPECT_THROW(FGrid->FocusCell(9, 1, true), EGridError);
}

TEST_F(GridTest, WheelMovesTheCurrentRowWithinTheInnerRows) {
  FGrid->FocusCell(2, 7, true);
  QTest::mouseMove(VP(), Center(2, 3));
  auto wheel = [&](int delta) {
    // A vertical angle delta of 120 is one notch. Positive moves the current row up, negative
    // moves it down, and neither goes past the first or last inner row.
    QWheelEvent e(QPointF(Center(2, 3)), QPointF(VP()->mapToGlobal(Center(2, 3))), QPoint(), QPoint(0, delta),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(VP(), &e);
  };
  wheel(-120);  // down on the last row: stays
  EXPECT_EQ(FGrid->Row(), 7);
  wheel(120);
  EXPECT_EQ(FGrid->Row(), 6);
  FGrid->FocusCell(2, 1, true);
  wheel(120);
  EXPECT_EQ(FGrid->Row(), 1);
  FGrid->Events().OnMouseWheel = [](QWheelEvent*) { return true; };
  wheel(-120);
  EXPECT_EQ(FGrid->Row(), 1);
}

// Keyboard moves reach a read-only column, but a click on disabled column 3 leaves the current
// cell where it was; a click on column 4 moves it to (4,2).
TEST_F(GridTest, ClickOnADisabledCellSelectsNothing) {
  D().SetColEnabled(3, false);
  FGrid->FocusCell(1, 1, true);
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(3, 2));
  EXPECT_EQ(FGrid->Col(), 1);
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(4, 2));
  EXPECT_EQ(FGrid->Col(), 4);
  EXPECT_EQ(FGrid->Row(), 2);
}

// Each press on the title of column 2 takes the next entry of the sort sequence: ascending,
// descending, then none. None keeps the rows in their last order and fires no OnAfterSort, so
// three presses count two sorts.
TEST_F(GridTest, TitlePressesCycleTheSortSequence) {
  D().SetColValueType(2, vtInteger);
  const char* values[] = {"5", "3", "9", "1", "7", "2", "8"};
  for (int r = 1; r < 8; ++r) D().SetCell(2, r, values[r - 1]);
  FGrid->FixedCellsFormat().CanPressColTitles = true;
  FGrid->FixedCellsFormat().ShowSortMarker = true;
  int sorts = 0;
  D().Events().OnAfterSort = [&](int c) {
    EXPECT_EQ(c, 2);
    ++sorts;
  };
  auto press = [&] {
    QTest::mouseMove(VP(), Center(2, 0));
    QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(2, 0));
  };
  press();
  EXPECT_EQ(FGrid->SortType(), stAscending);
  EXPECT_EQ(Column(2), (QStringList{"1", "2", "3", "5", "7", "8", "9"}));
  press();
  EXPECT_EQ(FGrid->SortType(), stDescending);
  EXPECT_EQ(Column(2), (QStringList{"9", "8", "7", "5", "3", "2", "1"}));
  press();
  EXPECT_EQ(FGrid->SortType(), stNone);
  EXPECT_EQ(Column(2), (QStringList{"9", "8", "7", "5", "3", "2", "1"}));  // left as it was
  EXPECT_EQ(sorts, 2);
  press();
  EXPECT_EQ(FGrid->SortType(), stAscending);
  // Without the mouse: Ctrl+Space presses the current column's title, as does a screen reader.
  FGrid->FocusCell(2, 4, true);
  QTest::keyClick(FGrid.get(), Qt::Key_Space, Qt::ControlModifier);
  EXPECT_EQ(FGrid->SortType(), stDescending);
  // The accessible table gives the title as cellAt(row 0, column 2), and its press action steps
  // through the same sequence: none, then ascending.
  QAccessibleInterface* title = QAccessible::queryAccessibleInterface(FGrid.get())->tableInterface()->cellAt(0, 2);
  ASSERT_NE(title->actionInterface(), nullptr);
  title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FGrid->SortType(), stNone);
  title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FGrid->SortType(), stAscending);

  // A shorter sequence, and a custom action that changes the range.
  FGrid->FixedCellsFormat().SetSortTypeSequence({stDescending, stDescending, stNone});
  // The setter keeps a reduced sequence: from {descending, descending, none} only {descending} is
  // left, so every press now asks for descending.
  EXPECT_EQ(FGrid->FixedCellsFormat().SortTypeSequence(), (SortOrderSequence{stDescending}));
  FGrid->FixedCellsFormat().ActionOnPressColTitle = pctCustom;
  // With pctCustom the handler gets the sort request before it runs and may change it. Cutting
  // BottomRow from 7 to 3 sorts only rows 1 to 3, so the ascending 1, 2, 3 become 3, 2, 1 while
  // rows 4 to 7 keep 5, 7, 8, 9.
  FGrid->Events().OnPressTitleCol = [](int c, int r, SortData& d) {
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(d.SortType, stDescending);
    EXPECT_EQ(d.TopRow, 1);
    EXPECT_EQ(d.BottomRow, 7);
    d.BottomRow = 3;
  };
  press();
  EXPECT_EQ(Column(2), (QStringList{"3", "2", "1", "5", "7", "8", "9"}));
}

// A title press acts only when the button is released on that same title. Moving off while pressed
// redraws the title unpressed, and releasing elsewhere gives neither OnPressTitleCol nor a sort
// column.
TEST_F(GridTest, TitlePressReleasedElsewhereDoesNothing) {
  FGrid->FixedCellsFormat().CanPressColTitles = true;
  FGrid->FixedCellsFormat().ActionOnPressColTitle = pctCustom;
  int pressed = 0;
  FGrid->Events().OnPressTitleCol = [&](int, int, SortData&) { ++pressed; };
  std::vector<GridDrawState> states;
  FGrid->Events().OnGetFixedCellFormat = [&](int c, int r, DrawCellFormat&, QRect&, GridDrawState& st, QString&) {
    if (c == 2 && r == 0) states.push_back(st);
  };
  QTest::mouseMove(VP(), Center(2, 0));
  QTest::mousePress(VP(), Qt::LeftButton, {}, Center(2, 0));
  states.clear();
  FGrid->repaint();
  ASSERT_FALSE(states.empty());
  EXPECT_TRUE(states.back() & xjgdPressed);
  QTest::mouseMove(VP(), Center(4, 4));
  states.clear();
  FGrid->repaint();
  ASSERT_FALSE(states.empty());
  EXPECT_FALSE(states.back() & xjgdPressed);  // moved off: drawn unpressed
  QTest::mouseRelease(VP(), Qt::LeftButton, {}, Center(4, 4));
  EXPECT_EQ(pressed, 0);
  EXPECT_EQ(FGrid->SortColumn(), -1);
  // Pressed and released on the title: one action.
  QTest::mouseMove(VP(), Center(2, 0));
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(2, 0));
  EXPECT_EQ(pressed, 1);
}

// Column 2 holds check boxes and columns 3 and 4 hold radio cells; OnSetBoolean logs each value
// written to a check box.
TEST_F(GridTest, CheckCellsToggleBySpaceAndClick) {
  D().SetColValueType(2, vtBoolean);
  D().SetColValueType(3, vtRBBoolean);
  D().SetColValueType(4, vtRBBoolean);
  std::vector<bool> set;
  FGrid->Events().OnSetBoolean = [&](int, int, bool v) { set.push_back(v); };
  D().SetCell(2, 2, "");
  FGrid->FocusCell(2, 2, true);
  QTest::keyClick(FGrid.get(), Qt::Key_Space);
  bool v = false;
  D().GetBoolean(2, 2, v);
  EXPECT_TRUE(v);
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(2, 2));  // empty text: box centred
  D().GetBoolean(2, 2, v);
  EXPECT_FALSE(v);
  EXPECT_EQ(set, (std::vector<bool>{true, false}));
  // Space checks radio cell (3,3); Space on (4,3) in the same row then checks that cell and
  // unchecks (3,3).
  FGrid->FocusCell(3, 3, true);
  QTest::keyClick(FGrid.get(), Qt::Key_Space);
  FGrid->FocusCell(4, 3, true);
  QTest::keyClick(FGrid.get(), Qt::Key_Space);
  D().GetRBBoolean(3, 3, v);
  EXPECT_FALSE(v);
  QTest::keyClick(FGrid.get(), Qt::Key_Space);  // a checked radio cell stays checked
  D().GetRBBoolean(4, 3, v);
  EXPECT_TRUE(v);
}

TEST_F(GridTest, MouseSizesAndMovesColumns) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoColSizing) | XJGridOpt(xjgoColMoving) | XJGridOpt(xjgoRowSizing));
  // From a width of 64, a drag of 20 gives 84 and a drag of -30 gives 34. A drag of -63 would
  // leave 1 and -70 less than that, so both keep 64.
  struct Case {
    int dx;
    int expected;
  } cases[] = {{20, 84}, {-30, 34}, {-63, 64}, {-70, 64}};  // 1 pixel or less: unchanged
  for (const Case& k : cases) {
    D().SetColWidth(2, 64);
    const QRect r = FGrid->CellRect(2, 0);
    const QPoint edge(r.right() + 1, r.center().y());
    QTest::mouseMove(VP(), edge);
    EXPECT_EQ(VP()->cursor().shape(), Qt::SplitHCursor);
    QTest::mousePress(VP(), Qt::LeftButton, {}, edge);
    QTest::mouseMove(VP(), edge + QPoint(k.dx, 0));
    QTest::mouseRelease(VP(), Qt::LeftButton, {}, edge + QPoint(k.dx, 0));
    EXPECT_EQ(D().ColWidth(2), k.expected) << k.dx;
  }
  // A row line in the title column.
  const QRect rr = FGrid->CellRect(0, 2);
  const QPoint edge(rr.center().x(), rr.bottom() + 1);
  QTest::mousePress(VP(), Qt::LeftButton, {}, edge);
  QTest::mouseMove(VP(), edge + QPoint(0, 10));
  QTest::mouseRelease(VP(), Qt::LeftButton, {}, edge + QPoint(0, 10));
  EXPECT_EQ(D().RowHeight(2), 30);
  // Dragging a column title moves the column.
  D().SetColWidth(2, 64);
  // Dragging the title of column 2 onto column 4 fires OnColumnMoved(2, 4) and moves the cells, so
  // the text of cell (2,1) is now read from column 4.
  std::pair<int, int> moved{-1, -1};
  D().Events().OnColumnMoved = [&](int from, int to) { moved = {from, to}; };
  FGrid->FocusCell(2, 3, true);
  QTest::mousePress(VP(), Qt::LeftButton, {}, Center(2, 0));
  QTest::mouseMove(VP(), Center(4, 0));
  QTest::mouseRelease(VP(), Qt::LeftButton, {}, Center(4, 0));
  EXPECT_EQ(moved, std::make_pair(2, 4));
  EXPECT_EQ(D().Cell(4, 1), "2,1");
  EXPECT_EQ(FGrid->Col(), 4);  // the current cell went with its column
}

// Shift with the arrows grows the range from anchor (2,2) to (3,3), GridRect being left, top,
// right, bottom. A plain arrow then collapses the range to the new current cell.
TEST_F(GridTest, RangeSelectionByKeysAndDragWithAutoScroll) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoRangeSelect));
  D().SetRowCount(60);
  FGrid->FocusCell(2, 2, true);
  QTest::keyClick(FGrid.get(), Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(FGrid.get(), Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(FGrid->Selection(), (GridRect{2, 2, 3, 3}));
  QTest::keyClick(FGrid.get(), Qt::Key_Down);
  EXPECT_EQ(FGrid->Selection(), (GridRect{3, 4, 3, 4}));
  // Dragging below the grid scrolls on the timer and extends the range.
  QTest::mousePress(VP(), Qt::LeftButton, {}, Center(1, 2));
  EXPECT_EQ(FGrid->State(), xjgsSelecting);
  // Holding the pointer 20 pixels below the viewport keeps the autoscroll timer running; the 250
  // ms wait gives it time to raise TopRow and move the current row down.
  QTest::mouseMove(VP(), QPoint(Center(1, 2).x(), VP()->height() + 20));
  const int top = FGrid->TopRow();
  QTest::qWait(250);
  EXPECT_GT(FGrid->TopRow(), top);
  EXPECT_GT(FGrid->Row(), 2);
  QTest::mouseRelease(VP(), Qt::LeftButton, {}, QPoint(Center(1, 2).x(), VP()->height() + 20));
  EXPECT_EQ(FGrid->State(), xjgsNormal);
  const GridRect sel = FGrid->Selection();
  EXPECT_EQ(sel.Top, 2);
  EXPECT_EQ(sel.Bottom, FGrid->Row());
  const int row = FGrid->Row();
  QTest::qWait(150);  // the timer stopped with the release
  EXPECT_EQ(FGrid->Row(), row);
}

// Each UseHintKind decides where the hint under the pointer comes from. uhItemsThenControl falls
// back from a cell hint to the grid's own, uhItemsOnly gives only cell hints, uhControl gives only
// the grid's and uhNone gives nothing. A hint that is shown is also the one HintManager holds for
// the grid.
TEST_F(GridTest, CellHintsGoToTheHintManager) {
  FGrid->CreateCellHint(3, 2)->SetText("Hint of 3,2");
  FGrid->Hint().SetText("Grid hint");
  struct Case {
    UseHintKind use;
    GridCoord cell;
    const char* expected;  // null: no hint
  } cases[] = {
      {uhItemsThenControl, {3, 2}, "Hint of 3,2"}, {uhItemsThenControl, {4, 2}, "Grid hint"},
      {uhItemsOnly, {4, 2}, nullptr},              {uhItemsOnly, {3, 2}, "Hint of 3,2"},
      {uhControl, {3, 2}, "Grid hint"},            {uhNone, {3, 2}, nullptr},
  };
  for (const Case& k : cases) {
    FGrid->SetUseHint(k.use);
    QTest::mouseMove(VP(), Center(0, 7));  // a cell without a hint of its own first
    QTest::mouseMove(VP(), Center(k.cell.X, k.cell.Y));
    HintText* h = FGrid->MousePosHint();
    if (!k.expected) {
      EXPECT_EQ(h, nullptr) << k.use;
    } else {
      ASSERT_NE(h, nullptr) << k.use;
      EXPECT_EQ(h->Text(), k.expected);
      EXPECT_EQ(HintManager::Instance().FindHint(FGrid.get()), h);
    }
  }
  // A freed cell hint leaves the hint manager at once.
  FGrid->SetUseHint(uhItemsOnly);
  QTest::mouseMove(VP(), Center(0, 7));
  QTest::mouseMove(VP(), Center(3, 2));
  ASSERT_NE(FGrid->MousePosHint(), nullptr);
  // Freeing the hint of the cell under the pointer clears both MousePosHint and the manager's
  // entry, with no further mouse move.
  FGrid->FreeCellHint(3, 2);
  EXPECT_EQ(FGrid->MousePosHint(), nullptr);
  EXPECT_EQ(HintManager::Instance().FindHint(FGrid.get()), nullptr);
}

}  // namespace

}  // namespace kdv

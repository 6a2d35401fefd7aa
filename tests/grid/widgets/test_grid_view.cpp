#include "grid/widgets/GridView.h"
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

// A shown grid of 6 columns and 8 rows, one title row and column, texts "c,r".
class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FGrid = std::make_unique<GridView>();
    FGrid->resize(480, 260);
    GridStore& d = FGrid->Data();
    d.SetSize(6, 8);
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 6; ++c) d.SetCell(c, r, QStringLiteral("%1,%2").arg(c).arg(r));
    FGrid->show();
    FGrid->setFocus();
    QApplication::processEvents();
  }
  GridStore& D() { return FGrid->Data(); }
  QWidget* VP() { return FGrid->viewport(); }
  QPoint Center(int c, int r) { return FGrid->CellRect(c, r).center(); }
  QStringList Column(int c) {
    QStringList l;
    for (int r = D().FixedRows(); r < D().RowCount(); ++r) l << D().RawText(c, r);
    return l;
  }
  std::unique_ptr<GridView> FGrid;
};

TEST_F(GridTest, KeysMoveTheCurrentCellSkippingDisabledCells) {
  struct Case {
    const char* name;
    std::function<void(GridStore&)> setup;
    GridCoord start;
    std::vector<std::pair<int, Qt::KeyboardModifiers>> keys;
    GridCoord expected;
  } cases[] = {
      {"right", nullptr, {1, 1}, {{Qt::Key_Right, {}}}, {2, 1}},
      {"right over a disabled column", [](GridStore& d) { d.SetColEnabled(2, false); }, {1, 1}, {{Qt::Key_Right, {}}}, {3, 1}},
      {"down over two disabled rows",
       [](GridStore& d) {
         d.SetRowEnabled(2, false);
         d.SetRowEnabled(3, false);
       },
       {1, 1},
       {{Qt::Key_Down, {}}},
       {1, 4}},
      {"last column disabled: stays", [](GridStore& d) { d.SetColEnabled(5, false); }, {4, 1}, {{Qt::Key_Right, {}}}, {4, 1}},
      {"every inner column disabled",
       [](GridStore& d) {
         for (int c = 1; c < 6; ++c) d.SetColEnabled(c, false);
       },
       {1, 1},
       {{Qt::Key_Right, {}}, {Qt::Key_Left, {}}, {Qt::Key_Down, {}}, {Qt::Key_Up, {}}, {Qt::Key_End, {}}},
       {1, 1}},
      {"end and home", nullptr, {2, 3}, {{Qt::Key_End, {}}}, {5, 3}},
      {"home", nullptr, {4, 3}, {{Qt::Key_Home, {}}}, {1, 3}},
      {"ctrl end to the last enabled cell",
       [](GridStore& d) {
         d.SetColEnabled(5, false);
         d.SetRowEnabled(7, false);
       },
       {1, 1},
       {{Qt::Key_End, Qt::ControlModifier}},
       {4, 6}},
      {"ctrl home", nullptr, {4, 5}, {{Qt::Key_Home, Qt::ControlModifier}}, {1, 1}},
      {"ctrl page down", [](GridStore& d) { d.SetRowEnabled(7, false); }, {3, 2}, {{Qt::Key_PageDown, Qt::ControlModifier}}, {3, 6}},
      {"page down stops at the last row", nullptr, {2, 1}, {{Qt::Key_PageDown, {}}, {Qt::Key_PageDown, {}}}, {2, 7}},
      {"up from the first inner row", nullptr, {2, 1}, {{Qt::Key_Up, {}}}, {2, 1}},
      {"hidden column skipped", [](GridStore& d) { d.SetColWidth(3, -1); }, {2, 1}, {{Qt::Key_Right, {}}}, {4, 1}},
  };
  for (const Case& k : cases) {
    SetUp();
    if (k.setup) k.setup(D());
    FGrid->FocusCell(k.start.X, k.start.Y, true);
    for (const auto& [key, mods] : k.keys) QTest::keyClick(FGrid.get(), static_cast<Qt::Key>(key), mods);
    EXPECT_EQ(FGrid->Col(), k.expected.X) << k.name;
    EXPECT_EQ(FGrid->Row(), k.expected.Y) << k.name;
  }
}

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

TEST_F(GridTest, ClickOnADisabledCellSelectsNothing) {
  D().SetColEnabled(3, false);
  FGrid->FocusCell(1, 1, true);
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(3, 2));
  EXPECT_EQ(FGrid->Col(), 1);
  QTest::mouseClick(VP(), Qt::LeftButton, {}, Center(4, 2));
  EXPECT_EQ(FGrid->Col(), 4);
  EXPECT_EQ(FGrid->Row(), 2);
}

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
  QAccessibleInterface* title = QAccessible::queryAccessibleInterface(FGrid.get())->tableInterface()->cellAt(0, 2);
  ASSERT_NE(title->actionInterface(), nullptr);
  title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FGrid->SortType(), stNone);
  title->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FGrid->SortType(), stAscending);

  // A shorter sequence, and a custom action that changes the range.
  FGrid->FixedCellsFormat().SetSortTypeSequence({stDescending, stDescending, stNone});
  EXPECT_EQ(FGrid->FixedCellsFormat().SortTypeSequence(), (SortOrderSequence{stDescending}));
  FGrid->FixedCellsFormat().ActionOnPressColTitle = pctCustom;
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

TEST_F(GridTest, DisabledMergedAreasUseTheDisabledFormat) {
  D().SetFixedCols(2);
  D().SetMergeFixedCol(0, 2);
  D().SetMergeFixedCol(1, 3);  // groups 1-3, 4-6, 7: an odd last group
  EXPECT_EQ(FGrid->MergeCellColRow(1, 7), (GridRect{1, 7, 1, 7}));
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

TEST_F(GridTest, AutoScaledWidthsFillTheClientWidth) {
  D().SetSize(10, 4);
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
    EXPECT_EQ(QApplication::clipboard()->text(), D().CopyText(k.head, k.foot, k.visibleOnly, k.transpose, k.excluded));
  }
  FGrid->CopyToClipboard(true, false, {0, 1, 3, 4, 5});
  EXPECT_EQ(QApplication::clipboard()->text(), "");  // only a hidden column left
  FGrid->CopyToClipboard(false, false, {0, 1, 2, 4, 5});
  EXPECT_TRUE(QApplication::clipboard()->text().contains("x3,4\r\n"));
}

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

TEST_F(GridTest, TextEditorRoundTrip) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  std::vector<QString> set;
  FGrid->Events().OnSetEditText = [&](int c, int r, const QString& v) {
    EXPECT_EQ(c, 2);
    EXPECT_EQ(r, 3);
    set.push_back(v);
  };
  FGrid->FocusCell(2, 3, true);
  QTest::keyClicks(FGrid.get(), "ab");  // typing opens the editor
  ASSERT_NE(FGrid->Editor(), nullptr);
  EXPECT_TRUE(FGrid->EditorMode());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);  // closes, keeps the text
  EXPECT_FALSE(FGrid->EditorMode());
  EXPECT_EQ(D().Cell(2, 3), "ab");
  EXPECT_EQ(set, (std::vector<QString>{"ab"}));
  // A typed column writes every change at once.
  D().SetColValueType(4, vtInteger);
  std::vector<int> ints;
  FGrid->Events().OnSetInteger = [&](int, int, int v) { ints.push_back(v); };
  FGrid->FocusCell(4, 2, true);
  QTest::keyClicks(FGrid.get(), "4");
  QTest::keyClicks(QApplication::focusWidget(), "2");
  EXPECT_EQ(ints, (std::vector<int>{4, 42}));
  EXPECT_EQ(D().Cell(4, 2), "42");
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // leaves the editor
  EXPECT_EQ(FGrid->Row(), 3);
}

TEST_F(GridTest, MouseSizesAndMovesColumns) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoColSizing) | XJGridOpt(xjgoColMoving) | XJGridOpt(xjgoRowSizing));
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
  FGrid->FreeCellHint(3, 2);
  EXPECT_EQ(FGrid->MousePosHint(), nullptr);
  EXPECT_EQ(HintManager::Instance().FindHint(FGrid.get()), nullptr);
}

TEST_F(GridTest, ListEditorChoosesAndCommits) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  D().SetColValueType(2, vtStringList);
  D().SetStringList(2, {"Type F", "Type M", "Type S"});
  D().SetColValueType(3, vtExtStringList);
  D().SetExtStringList(3, {{"Plain", ""}, {"Rich", "R^lich"}});
  D().SetCell(2, 1, "Type M");
  D().SetCell(2, 2, "not a choice");
  std::vector<QString> set;
  FGrid->Events().OnSetEditText = [&](int, int, const QString& v) { set.push_back(v); };
  FGrid->Events().OnGetStringList = [](int, int row, QStringList& l) {
    if (row == 2) l << "Extra";
  };
  FGrid->Events().OnGetComboBoxFormat = [](int, int, GridViewEvents::ComboBoxFormat& f) {
    EXPECT_EQ(f.DropDownSelColor, XJSelectionColor());
    f.DropDownColor = XJRGB(255, 255, 0);
  };
  FGrid->FocusCell(2, 1, true);
  QTest::keyClick(FGrid.get(), Qt::Key_F2);
  auto* cb = qobject_cast<QComboBox*>(FGrid->Editor());
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->view()->palette().color(QPalette::Base), QColor(255, 255, 0));
  EXPECT_EQ(cb->currentText(), "Type M");
  EXPECT_EQ(cb->count(), 3);
  cb->hidePopup();
  FGrid->SetEditorMode(false);  // closed without choosing: the text stays, the event comes
  EXPECT_EQ(set, (std::vector<QString>{"Type M"}));
  FGrid->FocusCell(2, 2, true);
  FGrid->SetEditorMode(true);
  EXPECT_EQ(cb->count(), 4);
  EXPECT_EQ(cb->currentIndex(), -1);
  cb->hidePopup();
  FGrid->SetEditorMode(false);  // not among the choices: emptied
  EXPECT_EQ(D().Cell(2, 2), "");
  // An extended item with a caption gives the cell that caption.
  FGrid->FocusCell(3, 1, true);
  FGrid->SetEditorMode(true);
  cb = qobject_cast<QComboBox*>(FGrid->Editor());
  cb->hidePopup();
  cb->setCurrentIndex(1);
  FGrid->SetEditorMode(false);
  EXPECT_EQ(D().Cell(3, 1), "Rich");
  ASSERT_NE(FGrid->GetCellCaption(3, 1), nullptr);
  EXPECT_EQ(FGrid->GetCellCaption(3, 1)->Text(), "R^lich");
  D().SetCell(3, 1, "Plain");  // a new text drops it
  EXPECT_EQ(FGrid->GetCellCaption(3, 1), nullptr);
}

TEST_F(GridTest, TheCellUnderAnOpenEditorIsNotOwnerDrawn) {
  FGrid->SetOptions(FGrid->Options() | XJGridOpt(xjgoEditing));
  std::set<std::pair<int, int>> drawn;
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
  EXPECT_LE(painted, (FGrid->VisibleRowCount() + 1) * 5);
  FGrid->SetTopRow(99990);
  EXPECT_EQ(FGrid->TopRow(), std::min(99990, 100000 - FGrid->VisibleRowCount()));
}

}  // namespace

}  // namespace kdv

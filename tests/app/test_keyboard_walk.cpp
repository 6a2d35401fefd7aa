// Every value of every table in reach of the keyboard and heard by a screen
// reader: a walk with Home, Right and Down through each grid of the main
// window hears, row by row, the value cells the accessible table holds;
// read-only cells are reached but not edited; an edited cell is heard with
// its new text; Shift+F10 opens the table's menu; Ctrl+Tab goes round the
// three pages from any control; cell editors are named by their column.
#include "app/MixturePage.h"
#include "grid/widgets/GridController.h"
#include "support/ViewerPages.h"

#include <QMenu>

namespace kdv {

namespace {

QString Heard(GridView* g) {
  QAccessibleInterface* f = QAccessible::queryAccessibleInterface(g)->focusChild();
  return f ? f->text(QAccessible::Name) : QStringLiteral("<nothing>");
}

// What the keyboard reaches, one line per row: Ctrl+Home, then Right to the
// end of the row, Down and Home for the next.
QStringList Walk(GridView* g) {
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
  QStringList lines;
  for (int rows = 0; rows < 100; ++rows) {
    QTest::keyClick(g, Qt::Key_Home);
    QStringList cells;
    for (int cols = 0; cols < 100; ++cols) {
      cells << Heard(g);
      const int col = g->Col();
      QTest::keyClick(g, Qt::Key_Right);
      if (g->Col() == col) break;
    }
    lines << cells.join('\t');
    const int row = g->Row();
    QTest::keyClick(g, Qt::Key_Down);
    if (g->Row() == row) break;
  }
  return lines;
}

// The value cells of the accessible table (no titles, no row headers), one
// line per row that has any; a merged cell counts in its first row.
QStringList ValueLines(GridView* g) {
  QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(g)->tableInterface();
  QStringList lines;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) {
      QAccessibleInterface* cell = t->cellAt(r, c);
      QAccessibleTableCellInterface* ci = cell ? cell->tableCellInterface() : nullptr;
      if (!ci || ci->rowIndex() != r || ci->columnIndex() != c) continue;
      if (cell->role() == QAccessible::ColumnHeader || cell->role() == QAccessible::RowHeader) continue;
      if (!cell->state().focusable) continue;
      cells << cell->text(QAccessible::Name);
    }
    if (!cells.isEmpty()) lines << cells.join('\t');
  }
  return lines;
}

class KeyboardWalk : public Pages {};

TEST_F(KeyboardWalk, EveryGridHearsEveryValue) {
  MainWindow& form = Start();
  MaterialsPage& materials = *form.DPUIPage;
  MixturePage& mixture = *form.mixturePage;
  mixture.Table().SetIntakeBq(1, 2000);
  const struct {
    const char* Name;
    std::function<void()> Show;
    GridView* Grid;
    int Values;  // value cells in the first row at least
  } cases[] = {
      {"Radionuclides", [&] { form.pcDose->setCurrentWidget(form.tsMixture); }, mixture.sgMixture, 7},
      {"Radionuclides with intakes",
       [&] {
         form.pcDose->setCurrentWidget(form.tsMixture);
         mixture.tbShowDoses->setChecked(true);
       },
       mixture.sgMixture, 9},
      {"Materials",
       [&] {
         form.pcDose->setCurrentWidget(form.tsDPUI);
         materials.ShowEquivalentDoses(false);
       },
       materials.sgDPUI, 1},
      {"Materials with organ doses", [&] { materials.ShowEquivalentDoses(true); }, materials.sgDPUI, 2},
      {"Radon", [&] { form.pcMain->setCurrentWidget(form.tsRadon); }, form.radonPage->sgRadon, 1},
  };
  for (const auto& c : cases) {
    c.Show();
    QApplication::processEvents();
    const QStringList walked = Walk(c.Grid);
    EXPECT_EQ(walked, ValueLines(c.Grid)) << c.Name;
    ASSERT_FALSE(walked.isEmpty()) << c.Name;
    EXPECT_GE(walked[0].split('\t').size(), c.Values) << c.Name << ": " << walked[0].toStdString();
    // Every value is heard: a coefficient reads as a number.
    EXPECT_TRUE(walked.join('\t').contains(QRegularExpression("\\dE-\\d"))) << c.Name;
    EXPECT_FALSE(walked.join('\t').contains("<nothing>")) << c.Name;
  }
}

TEST_F(KeyboardWalk, ReadOnlyCellsAreReachedNotEditedAndEditsAreHeard) {
  MainWindow& form = Start();
  MixturePage& page = *form.mixturePage;
  page.tbShowDoses->setChecked(true);
  GridView* g = page.sgMixture;
  g->setFocus();
  QTest::keyClick(g, Qt::Key_Home, Qt::ControlModifier);
  // End: the committed dose, the last column; to its left the intake, then e.
  QTest::keyClick(g, Qt::Key_End);
  EXPECT_EQ(g->Col(), mcCommittedDose);
  QTest::keyClick(g, Qt::Key_Left);
  EXPECT_EQ(g->Col(), mcIntakeValue);
  QTest::keyClick(g, Qt::Key_Left);
  ASSERT_EQ(g->Col(), mcDose);
  EXPECT_EQ(Heard(g), g->Cells(mcDose, 1));
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(g)->focusChild()->state().readOnly);
  // Typing and F2 leave a read-only value alone.
  const QString e = g->Cells(mcDose, 1);
  QTest::keyClick(g, Qt::Key_5);
  QTest::keyClick(g, Qt::Key_F2);
  EXPECT_FALSE(g->Editor() && g->Editor()->isVisible());
  EXPECT_EQ(g->Cells(mcDose, 1), e);

  // An intake typed in is heard with its new text, and so is the committed intake.
  QTest::keyClick(g, Qt::Key_Right);
  ASSERT_EQ(g->Col(), mcIntakeValue);
  QTest::keyClick(g, Qt::Key_F2);
  ASSERT_TRUE(g->Editor() && g->Editor()->isVisible());
  QTest::keyClicks(g->Editor(), "3000");
  QTest::keyClick(g->Editor(), Qt::Key_Return);
  EXPECT_EQ(Heard(g), g->Cells(mcIntakeValue, 1));
  EXPECT_FALSE(Heard(g).isEmpty());
  QTest::keyClick(g, Qt::Key_Right);
  EXPECT_EQ(Heard(g), g->Cells(mcCommittedDose, 1));
  EXPECT_FALSE(Heard(g).isEmpty());
}

TEST_F(KeyboardWalk, CellEditorsAreNamedByTheirColumn) {
  MainWindow& form = Start();
  GridView* g = form.mixturePage->sgMixture;
  g->setFocus();
  const struct {
    int Col;
    const char* Name;
  } cases[] = {{mcElement, "Element"}, {mcAge, "Age"}, {mcRoute, "Route of Intake"}, {mcMaterial, "Material"}};
  for (const auto& c : cases) {
    g->FocusCell(c.Col, 1, true);
    QTest::keyClick(g, Qt::Key_F2);
    auto* cb = qobject_cast<QComboBox*>(g->Editor());
    ASSERT_TRUE(cb && cb->isVisible()) << c.Name;
    EXPECT_EQ(cb->accessibleName(), c.Name);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(cb->view())->text(QAccessible::Name), c.Name);
    QTest::keyClick(cb->view()->isVisible() ? static_cast<QWidget*>(cb->view()) : cb, Qt::Key_Escape);
    if (g->Editor() && g->Editor()->isVisible()) QTest::keyClick(g->Editor(), Qt::Key_Escape);
  }
}

TEST_F(KeyboardWalk, ShiftF10OpensTheMenuOfTheFocusedControl) {
  MainWindow& form = Start();
  form.pcDose->setCurrentWidget(form.tsDPUI);
  MaterialsPage& page = *form.DPUIPage;
  page.sgDPUI->setFocus();
  QTest::keyClick(page.sgDPUI, Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_TRUE(page.pm_sgDPUI->isVisible());
  // Over the table, at its current cell (the screen's edge may move it up).
  const QRect table(page.sgDPUI->viewport()->mapToGlobal(QPoint(0, 0)), page.sgDPUI->viewport()->size());
  EXPECT_TRUE(table.contains(page.pm_sgDPUI->pos())) << page.pm_sgDPUI->pos().x() << "," << page.pm_sgDPUI->pos().y();
  page.pm_sgDPUI->hide();
}

TEST_F(KeyboardWalk, CtrlTabGoesRoundThePagesFromAnyControl) {
  MainWindow& form = Start();
  auto page = [&] {
    return form.pcMain->currentWidget() == form.tsRadon ? QString("Radon") : form.pcDose->tabText(form.pcDose->currentIndex());
  };
  form.pcDose->setCurrentWidget(form.tsMixture);
  // From a combo box of the Radionuclides page.
  form.mixturePage->ducbMixtureUnit->setFocus();
  QStringList seen{page()};
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    seen << page();
  }
  EXPECT_EQ(seen, QStringList({"Radionuclides", "Materials", "Radon", "Radionuclides"}));
  // Back again, starting in the Materials page's age box.
  form.pcDose->setCurrentWidget(form.tsDPUI);
  form.DPUIPage->cbAge->setFocus();
  seen = QStringList{page()};
  for (int i = 0; i < 3; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
    seen << page();
  }
  EXPECT_EQ(seen, QStringList({"Materials", "Radionuclides", "Radon", "Materials"}));
}

// A screen reader's action on a menu entry or a button that opens a dialog
// replies first: the dialog comes once the action has returned.
TEST_F(KeyboardWalk, AccessibilityActionsReturnBeforeTheirDialogs) {
  MainWindow& form = Start();
  int added = 0;
  MixturePage::RunAddDialog = [&](const AddNuclidesSource&, std::vector<Nuclide*>&, QWidget*) {
    ++added;
    return false;
  };
  const int about = FAboutShown;
  QAccessibleInterface* menu = QAccessible::queryAccessibleInterface(form.pmHelp);
  QAccessibleInterface* entry = nullptr;
  for (int i = 0; i < menu->childCount(); ++i)
    if (menu->child(i)->text(QAccessible::Name) == "About") entry = menu->child(i);
  ASSERT_TRUE(entry);
  entry->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  QAccessible::queryAccessibleInterface(form.mixturePage->tbAddRN)
      ->actionInterface()
      ->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(FAboutShown, about);
  EXPECT_EQ(added, 0);
  QApplication::processEvents();
  EXPECT_EQ(FAboutShown, about + 1);
  EXPECT_EQ(added, 1);
}

}  // namespace

}  // namespace kdv

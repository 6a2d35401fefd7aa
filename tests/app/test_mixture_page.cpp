// The Radionuclides page through keys and mouse, on a small sample data folder.
#include "app/MixturePage.h"
#include "support/GlobalsGuard.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"
#include "controls/UnitComboBox.h"
#include "support/AccessibleTable.h"
#include "dosedata/DoseTables.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace kdv {

namespace {

class MixturePageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    NuclideIndex::StartUp();
    ASSERT_TRUE(FDir.isValid());
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FDir.path(), {"Co-60", "Cs-137", "I-131", "Tc-99", "Tc-99m"}, error));
    auto* p = new Preferences(FDir.filePath("KelvoDataVivudo"));
    p->SetWXNDir(FDir.path());
    ResetProgramPreference(p);
    FGlobals.ResetPreferencesAtEnd();
    FillAvailableLists(p->WXNDir());
    FList.DataDir = FDir.path();
    FList.CreateExample();
    ErrorReporterHook() = [this](QWidget*, const QString& m, const ErrorBox&) { FErrors << m; };
    MixturePage::RunAddDialog = [this](const AddNuclidesSource&, std::vector<Nuclide*>& l, QWidget*) {
      for (const QString& n : FToAdd) l.push_back(NuclideIndex::FindRNX(n));
      return true;
    };
    FPage = std::make_unique<MixturePage>(FList);
    FPage->resize(1000, 400);
    FPage->show();
    FPage->SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FPage.get()));
  }
  void TearDown() override {
    if (!RNXDataBuiltIn()) return;
    FPage.reset();
    AvailableRNList.Clear();
    AvailableElementList.Clear();
  }
  GridView* Grid() const { return FPage->sgMixture; }
  QString Cell(int c, int r) const { return Grid()->Cells(c, r); }
  void ClickCell(int c, int r) {
    const QRect rect = Grid()->CellRect(c, r);
    ASSERT_FALSE(rect.isEmpty()) << c << "," << r;
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Opens the cell's drop-down with F2, moves to the item and takes it with Enter.
  void Choose(int c, int r, const QString& text) {
    ClickCell(c, r);
    // A click on the current cell opens its editor already.
    if (!Grid()->EditorMode()) QTest::keyClick(Grid(), Qt::Key_F2);
    auto* cb = qobject_cast<QComboBox*>(Grid()->Editor());
    ASSERT_TRUE(cb && cb->isVisible()) << "no list editor at " << c << "," << r;
    const int at = cb->findText(text);
    ASSERT_GE(at, 0) << text.toStdString();
    ASSERT_TRUE(cb->view()->isVisible());
    QWidget* view = cb->view();
    QTest::keyClick(view, Qt::Key_Home);
    for (int i = 0; i < at; ++i) QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Return);
    EXPECT_FALSE(Grid()->EditorMode());
  }
  QString E(int row) const {
    const double v = FPage->Table().EValues().at(row - 1);
    return v != v ? QString()
                  : FormatScientific(2, v * DoseConversionFactor(FPage->Table().DoseUnit(), FPage->Table().ActivityUnit()));
  }
  QString FirstMaterial(int row, IntakeRoute path) const {
    QStringList l;
    FList.GetRNDosesData(row - 1)->GetCompoundsList(path, l);
    return l.value(0);
  }

  GlobalsGuard FGlobals;
  QTemporaryDir FDir;
  MixtureList FList;
  std::unique_ptr<MixturePage> FPage;
  QStringList FErrors, FToAdd;
};

TEST_F(MixturePageTest, StartUpRow) {
  ASSERT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(Cell(mcElement, 1), "Co");
  EXPECT_EQ(Cell(mcNuclide, 1), "Co-60");
  EXPECT_EQ(Cell(mcAge, 1), "Adult");
  EXPECT_EQ(Cell(mcRoute, 1), "Inhalation");
  EXPECT_EQ(Cell(mcMaterial, 1), FirstMaterial(1, ipInhalation));
  EXPECT_EQ(Cell(mcSize, 1), "5");
  EXPECT_EQ(Cell(mcDose, 1), E(1));
  EXPECT_FALSE(Cell(mcDose, 1).isEmpty());
  EXPECT_EQ(Cell(mcDose, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), Sv/Bq"));
  EXPECT_EQ(Grid()->Data().ColWidth(mcIntake), -1);
  EXPECT_FALSE(Grid()->Data().ColEnabled(mcDose));
  ASSERT_NE(Grid()->GetCellHint(mcSize, 0), nullptr);
  EXPECT_TRUE(Grid()->GetCellHint(mcSize, 0)->Text().startsWith("Particle size: AMTD below about 0.3"));
  ASSERT_NE(Grid()->GetCellHint(mcSize, 1), nullptr);
  EXPECT_TRUE(Grid()->GetCellHint(mcSize, 1)->IsUsable());
  EXPECT_FALSE(ForceCellUpdate);
}

TEST_F(MixturePageTest, InPlaceEdits) {
  Choose(mcElement, 1, "Tc");
  EXPECT_EQ(Cell(mcNuclide, 1), "Tc-99");
  EXPECT_EQ(Cell(mcMaterial, 1), FirstMaterial(1, ipInhalation));
  EXPECT_EQ(Cell(mcDose, 1), E(1));

  struct RouteCase {
    const char* route;
    const char* size;
    bool sizeEditable;
  };
  for (const RouteCase& c : {RouteCase{"Ingestion", "-", false}, RouteCase{"Inhalation", "5", true},
                             RouteCase{"Injection", "-", false}, RouteCase{"Inhalation", "5", true}}) {
    Choose(mcRoute, 1, c.route);
    EXPECT_EQ(Cell(mcRoute, 1), c.route);
    EXPECT_EQ(Cell(mcSize, 1), c.size) << c.route;
    EXPECT_EQ(FPage->Table().CanEditShow(mcSize, 1), c.sizeEditable) << c.route;
    EXPECT_EQ(Grid()->GetCellHint(mcSize, 1) && Grid()->GetCellHint(mcSize, 1)->IsUsable(), c.sizeEditable);
    EXPECT_EQ(Cell(mcDose, 1), E(1)) << c.route;
  }

  // A size through its list, then the same route again keeps the hand-chosen material.
  Choose(mcSize, 1, "0.1");
  EXPECT_EQ(Cell(mcSize, 1), "0.1");
  const QStringList materials = FPage->Table().PickList(mcMaterial, 1);
  ASSERT_GE(materials.size(), 2);
  Choose(mcMaterial, 1, materials[1]);
  EXPECT_EQ(Cell(mcMaterial, 1), materials[1]);
  const QString e = Cell(mcDose, 1);
  Choose(mcRoute, 1, "Inhalation");
  EXPECT_EQ(Cell(mcMaterial, 1), materials[1]);
  EXPECT_EQ(Cell(mcDose, 1), e);

  // Typing opens the editor too; the e column never does.
  ClickCell(mcAge, 1);
  QTest::keyClick(Grid(), Qt::Key_A);
  EXPECT_TRUE(Grid()->EditorMode());
  QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
  EXPECT_FALSE(FPage->Table().CanEditShow(mcDose, 1));
}

TEST_F(MixturePageTest, RowButtons) {
  FToAdd = {"Cs-137", "I-131"};
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  ASSERT_EQ(Grid()->RowCount(), 4);
  EXPECT_EQ(Cell(mcRoute, 2), "Ingestion");
  EXPECT_EQ(Cell(mcSize, 3), "-");
  EXPECT_FALSE(ForceCellUpdate);

  struct EnableCase {
    int row;
    bool up, down;
  };
  for (const EnableCase& c : {EnableCase{1, false, true}, EnableCase{2, true, true}, EnableCase{3, true, false}}) {
    ClickCell(mcAge, c.row);
    EXPECT_EQ(FPage->tbTop->isEnabled(), c.up) << c.row;
    EXPECT_EQ(FPage->tbUp->isEnabled(), c.up) << c.row;
    EXPECT_EQ(FPage->tbDown->isEnabled(), c.down) << c.row;
    EXPECT_EQ(FPage->tbBottom->isEnabled(), c.down) << c.row;
  }

  // Top on the third row: third, first, second; each row's e still its own.
  ClickCell(mcAge, 3);
  QTest::mouseClick(FPage->tbTop, Qt::LeftButton);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_EQ(QStringList({Cell(mcNuclide, 1), Cell(mcNuclide, 2), Cell(mcNuclide, 3)}),
            QStringList({"I-131", "Co-60", "Cs-137"}));
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(FList.GetRNDosesData(r - 1)->RNuclide().Name(), Cell(mcNuclide, r));
    EXPECT_EQ(Cell(mcDose, r), E(r)) << r;
  }
  EXPECT_TRUE(Grid()->GetCellHint(mcSize, 2) && Grid()->GetCellHint(mcSize, 2)->IsUsable());
  EXPECT_FALSE(FPage->tbUp->isEnabled());

  QTest::mouseClick(FPage->tbDown, Qt::LeftButton);
  EXPECT_EQ(Grid()->Row(), 2);
  EXPECT_EQ(Cell(mcNuclide, 2), "I-131");
  QTest::mouseClick(FPage->tbBottom, Qt::LeftButton);
  EXPECT_EQ(Grid()->Row(), 3);
  EXPECT_EQ(Cell(mcNuclide, 3), "I-131");

  // Remove the last row: the one above becomes current.
  QTest::mouseClick(FPage->tbRemoveSelectedRN, Qt::LeftButton);
  EXPECT_EQ(Grid()->RowCount(), 3);
  EXPECT_EQ(Grid()->Row(), 2);
  EXPECT_EQ(FList.Count(), 2);

  // Clear: an empty list that says how to add to it.
  QTest::mouseClick(FPage->tbClearList, Qt::LeftButton);
  ASSERT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(Cell(mcMaterial, 1), MixtureTable::EmptyListHint());
  EXPECT_FALSE(FPage->tbDown->isEnabled());
  EXPECT_FALSE(FPage->tbUp->isEnabled());
}

// Nothing lost without a word: the only row removed leaves an empty list
// (never a row of some other nuclide); clearing typed intakes asks first.
TEST_F(MixturePageTest, RemovingAndClearingSayWhatHappens) {
  Choose(mcAge, 1, "Infant");
  QTest::mouseClick(FPage->tbRemoveSelectedRN, Qt::LeftButton);
  ASSERT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(Cell(mcNuclide, 1), "");
  EXPECT_EQ(Cell(mcMaterial, 1), MixtureTable::EmptyListHint());
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  EXPECT_TRUE(AccessibleTableLines(grid).join('\n').contains(MixtureTable::EmptyListHint()));
  EXPECT_TRUE(FErrors.isEmpty());

  FToAdd = {"Cs-137", "I-131"};
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  ASSERT_EQ(FList.Count(), 2);
  EXPECT_EQ(Cell(mcNuclide, 1), "Cs-137");
  QTest::mouseClick(FPage->tbShowDoses, Qt::LeftButton);
  FPage->Table().SetIntakeBq(2, 300);
  QStringList asked;
  bool answer = false;
  MixturePage::ConfirmClear = [&](QWidget*, const QString& q) {
    asked << q;
    return answer;
  };
  QTest::mouseClick(FPage->tbClearList, Qt::LeftButton);
  ASSERT_EQ(asked, QStringList{"One row has an intake. Clear the list, intakes and all?"});
  EXPECT_EQ(FList.Count(), 2);  // No: kept
  EXPECT_EQ(FPage->Table().IntakeBq(2), 300);
  answer = true;
  QTest::mouseClick(FPage->tbClearList, Qt::LeftButton);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(FPage->Table().TotalRow(), -1);
  EXPECT_EQ(Grid()->RowCount(), 2);
  // Without intakes nothing is asked.
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  QTest::mouseClick(FPage->tbClearList, Qt::LeftButton);
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(FList.Count(), 0);
}

TEST_F(MixturePageTest, CopyAndUnits) {
  FToAdd = {"Tc-99m"};
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  const std::vector<double> sv = FPage->Table().EValues();

  // Sv to mSv with the keyboard: every value times 1000, the title follows.
  FPage->ducbMixtureUnit->setFocus();
  const int at = FPage->ducbMixtureUnit->findText("mSv");
  ASSERT_GE(at, 0);
  while (FPage->ducbMixtureUnit->currentIndex() > at) QTest::keyClick(FPage->ducbMixtureUnit, Qt::Key_Up);
  while (FPage->ducbMixtureUnit->currentIndex() < at) QTest::keyClick(FPage->ducbMixtureUnit, Qt::Key_Down);
  EXPECT_EQ(ProgramPreference->MixtureDoseUnit(), du_mSv);
  EXPECT_EQ(Cell(mcDose, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), mSv/Bq"));
  for (int r = 1; r <= 2; ++r) EXPECT_EQ(Cell(mcDose, r), FormatScientific(2, sv[r - 1] * 1000)) << r;

  QApplication::clipboard()->clear();
  QTest::mouseClick(FPage->SpeedButton3, Qt::LeftButton);
  QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  // The rows come from a synthetic sample folder: the copy says so at its foot.
  EXPECT_EQ(lines.takeLast(), "Synthetic sample data: not reference values");
  EXPECT_EQ(lines[0].split('\t'), QStringList({"Element", "Radionuclide", "Age", "Route of Intake", "Material",
                                               QString::fromUtf8("AMTD/AMAD, \u00B5m"),
                                               QString::fromUtf8("Dose Coefficient e(\u03C4), mSv/Bq")}));
  for (const QString& l : lines) EXPECT_EQ(l.split('\t').size(), 7) << l.toStdString();
  EXPECT_EQ(lines[2].split('\t').mid(0, 4), QStringList({"Tc", "Tc-99m", "Adult", "Ingestion"}));

  // A screen reader reads the rows and columns the copy holds; the computed
  // e(tau) column and its title are read-only, not disabled.
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  EXPECT_EQ(AccessibleTableLines(grid), CopyTableLines(QApplication::clipboard()->text(), 0, SampleDataNotice));
  QAccessibleTableInterface* t = grid->tableInterface();
  ASSERT_EQ(t->columnCount(), 7);
  for (int r = 0; r < t->rowCount(); ++r) {
    QAccessibleInterface* e = t->cellAt(r, 6);
    EXPECT_EQ(e->role(), r == 0 ? QAccessible::ColumnHeader : QAccessible::Cell) << r;
    EXPECT_FALSE(e->state().disabled) << r;
    EXPECT_TRUE(e->state().readOnly) << r;
  }
  EXPECT_FALSE(t->cellAt(1, 0)->state().readOnly);
}

// Files that fail to load never leave a row that looks like data, nor the page half-updated.
TEST_F(MixturePageTest, FailedLoads) {
  ASSERT_TRUE(QFile::remove(QDir(FDir.path()).filePath("I-131.ulz")));
  QFile damaged(QDir(FDir.path()).filePath("Cs-137.ulz"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.resize(damaged.size() / 2);
  damaged.close();

  FToAdd = {"I-131", "Tc-99", "Cs-137", "Tc-99m"};
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  ASSERT_EQ(FErrors.size(), 1);  // one box for all failures
  EXPECT_TRUE(FErrors[0].contains("I-131")) << FErrors[0].toStdString();
  EXPECT_TRUE(FErrors[0].contains("Cs-137")) << FErrors[0].toStdString();
  ASSERT_EQ(Grid()->RowCount(), 4);
  EXPECT_EQ(FList.Count(), 3);
  EXPECT_EQ(QStringList({Cell(mcNuclide, 2), Cell(mcNuclide, 3)}), QStringList({"Tc-99", "Tc-99m"}));
  for (int r = 1; r < Grid()->RowCount(); ++r) EXPECT_FALSE(Cell(mcDose, r).isEmpty()) << r;
  EXPECT_FALSE(ForceCellUpdate);

  // The damaged file chosen in place: its message, no material, an empty e (also in the copy).
  FErrors.clear();
  Choose(mcElement, 1, "Cs");
  ASSERT_EQ(FErrors.size(), 1);
  EXPECT_TRUE(FErrors[0].startsWith("The structure of the file ")) << FErrors[0].toStdString();
  EXPECT_EQ(Cell(mcNuclide, 1), "Cs-137");
  EXPECT_EQ(Cell(mcMaterial, 1), "");
  EXPECT_EQ(Cell(mcDose, 1), "");
  const QStringList row1 = FPage->CopyText().split("\r\n")[1].split('\t');
  ASSERT_EQ(row1.size(), 7);
  EXPECT_EQ(row1[6], "");
  // The page goes on: another nuclide in the same row loads.
  Choose(mcNuclide, 1, "Cs-137");  // unchanged text: nothing happens
  EXPECT_EQ(FErrors.size(), 1);
  Choose(mcElement, 1, "Co");
  EXPECT_EQ(Cell(mcNuclide, 1), "Co-60");
  EXPECT_FALSE(Cell(mcDose, 1).isEmpty());
}

TEST_F(MixturePageTest, WithoutASelectorTheDialogOffersTheAvailableNuclides) {
  const AddNuclidesSource source = FPage->AddSource();
  QStringList names;
  for (const Nuclide* n : source.Nuclides) names << n->RNXname();
  EXPECT_EQ(names, AvailableRNList.Texts());
  EXPECT_TRUE(source.Elements.Contains(NuclideIndex::GetRNXRecByString("Tc-99").El));
  EXPECT_FALSE(source.Elements.Contains(NuclideIndex::GetRNXRecByString("Sr-90").El));
}

TEST_F(MixturePageTest, HandCursorOverCellsThatOpenAList) {
  struct Case {
    int col, row;
    bool hand;
  };
  const Case inhaled[] = {{mcElement, 1, true}, {mcMaterial, 1, true}, {mcSize, 1, true},
                          {mcDose, 1, false},   {mcAge, 0, false},     {mcMarker, 1, false}};
  for (const Case& c : inhaled) {
    QTest::mouseMove(Grid()->viewport(), Grid()->CellRect(c.col, c.row).center());
    EXPECT_EQ(Grid()->viewport()->cursor().shape() == Qt::PointingHandCursor, c.hand) << c.col << "," << c.row;
  }
  // Ingested: the size cannot be chosen, so no hand there.
  Choose(mcRoute, 1, "Ingestion");
  QTest::mouseMove(Grid()->viewport(), Grid()->CellRect(mcSize, 1).center());
  EXPECT_NE(Grid()->viewport()->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MixturePageTest, PopupHelpOnlyOverTheSizeColumn) {
  struct Case {
    int col;
    QContextMenuEvent::Reason reason;
    bool help;
  };
  const Case cases[] = {{mcSize, QContextMenuEvent::Mouse, true},     {mcMaterial, QContextMenuEvent::Mouse, false},
                        {mcSize, QContextMenuEvent::Keyboard, true},  {mcElement, QContextMenuEvent::Keyboard, false},
                        {mcDose, QContextMenuEvent::Mouse, false}};
  for (const Case& c : cases) {
    // From the keyboard the current cell counts; by mouse the cell under it, whatever is current.
    if (c.reason == QContextMenuEvent::Keyboard) ClickCell(c.col, 1);
    else ClickCell(c.col == mcSize ? mcAge : mcSize, 1);
    if (Grid()->EditorMode()) QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
    const QPoint at = Grid()->CellRect(c.col, 1).center();
    QContextMenuEvent e(c.reason, at, Grid()->viewport()->mapToGlobal(at));
    QApplication::sendEvent(c.reason == QContextMenuEvent::Mouse ? Grid()->viewport() : static_cast<QWidget*>(Grid()),
                            &e);
    EXPECT_TRUE(FPage->pm_sgMixture->isVisible()) << c.col;
    EXPECT_EQ(FPage->aAMADHelpContext->isVisible(), c.help) << c.col << " " << c.reason;
    EXPECT_TRUE(FPage->aCopyToClipboard->isVisible());
    FPage->pm_sgMixture->hide();
  }
}

TEST_F(MixturePageTest, KeyboardAndScreenReaders) {
  QApplication::setActiveWindow(FPage.get());
  // The add button works from the keyboard.
  FToAdd = {"Cs-137"};
  FPage->tbAddRN->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), FPage->tbAddRN);
  QTest::keyClick(FPage->tbAddRN, Qt::Key_Space);
  ASSERT_EQ(Grid()->RowCount(), 3);
  ClickCell(mcAge, 1);
  if (Grid()->EditorMode()) QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);

  // Every stop of the Tab chain has a name; the row buttons by their hints.
  QSet<QString> seen;
  FPage->tbDown->setFocus();
  QWidget* start = QApplication::focusWidget();
  ASSERT_EQ(start, FPage->tbDown) << (start ? start->metaObject()->className() : "none");
  QWidget* w = start;
  for (int i = 0; i < 20; ++i) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className() << " "
                                                      << w->objectName().toStdString();
    // Qt's combo boxes on X11 report their value as name and their label by relation.
    seen << (w->accessibleName().isEmpty() ? a->text(QAccessible::Name) : w->accessibleName());
    QTest::keyClick(w, Qt::Key_Tab);
    w = QApplication::focusWidget();
    if (w == start || !w) break;
  }
  for (const char* n : {"Move current row down", "Move current row to the bottom", "Add radionuclides...",
                        "Remove selected radionuclide from the list", "Clear radionuclides list", "Dose unit",
                        "Activity unit", "Copy to Clipboard", "Radionuclides"})
    EXPECT_TRUE(seen.contains(n)) << n << " in " << QStringList(seen.values()).join("; ").toStdString();
  // The move-up buttons are disabled on the first row, but named all the same.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(FPage->tbTop)->text(QAccessible::Name), "Move current row to the top");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(FPage->tbUp)->text(QAccessible::Name), "Move current row up");

  // Down from the keyboard moves the row.
  FPage->tbDown->setFocus();
  QTest::keyClick(FPage->tbDown, Qt::Key_Space);
  EXPECT_EQ(Cell(mcNuclide, 2), "Co-60");
  EXPECT_EQ(Grid()->Row(), 2);

  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->role(), QAccessible::Table);
  ASSERT_NE(grid->tableInterface(), nullptr);
}

// Intakes and doses: the tool button, the intake cells through keys, the
// copy with the two columns and the total, the mixture file from the menu.
TEST_F(MixturePageTest, IntakesThroughKeysAndMouse) {
  QToolButton* b = FPage->tbShowDoses;
  EXPECT_EQ(b->accessibleName(), "Show intakes and doses");
  EXPECT_EQ(b->toolTip(), "Show intakes and doses");
  EXPECT_FALSE(Grid()->Data().ColWidth(mcIntakeValue) > 0);
  QTest::mouseClick(b, Qt::LeftButton);
  ASSERT_TRUE(b->isChecked());
  EXPECT_GT(Grid()->Data().ColWidth(mcIntakeValue), 0);
  EXPECT_GT(Grid()->Data().ColWidth(mcCommittedDose), 0);
  ASSERT_EQ(Grid()->RowCount(), 3);
  EXPECT_EQ(Cell(mcElement, 2), "Total (1 row without an intake)");
  // The note is longer than its cell: whole in the cell's hint.
  ASSERT_TRUE(Grid()->GetCellHint(mcElement, 2));
  EXPECT_EQ(Grid()->GetCellHint(mcElement, 2)->Text(), "Total (1 row without an intake)");

  // F2 opens the number editor; Enter takes what was typed.
  ClickCell(mcIntakeValue, 1);
  if (!Grid()->EditorMode()) QTest::keyClick(Grid(), Qt::Key_F2);
  QWidget* ed = Grid()->Editor();
  ASSERT_TRUE(ed && ed->isVisible() && ed->inherits("kdv::FloatEdit"));
  EXPECT_EQ(ed->accessibleName(), "Intake");
  QTest::keyClicks(ed, "2000");
  QTest::keyClick(ed, Qt::Key_Return);
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(FPage->Table().IntakeBq(1), 2000);
  const double e = FPage->Table().EValues()[0];
  EXPECT_EQ(Cell(mcIntakeValue, 1), FormatScientific(3, 2000));
  EXPECT_EQ(Cell(mcCommittedDose, 1), FormatScientific(2, e * 2000));
  EXPECT_EQ(Cell(mcCommittedDose, 2), FormatScientific(2, e * 2000));

  // Typing starts the editor; a letter is refused as typed, and the commit
  // says so before it takes what is left.
  QTest::keyClick(Grid(), Qt::Key_5);
  ed = Grid()->Editor();
  ASSERT_TRUE(ed && ed->isVisible());
  QTest::keyClick(ed, Qt::Key_X);
  QTest::keyClick(ed, Qt::Key_0);
  EXPECT_EQ(qobject_cast<QLineEdit*>(ed)->text(), "50");
  EXPECT_TRUE(FErrors.isEmpty());
  QTest::keyClick(ed, Qt::Key_Return);
  ASSERT_EQ(FErrors.size(), 1);
  EXPECT_TRUE(FErrors[0].contains(QString::fromUtf8("\u201Cx\u201D was not taken"))) << FErrors[0].toStdString();
  EXPECT_TRUE(Grid()->EditorMode());
  EXPECT_EQ(FPage->Table().IntakeBq(1), 2000);
  QTest::keyClick(ed, Qt::Key_Return);  // asked again: what is there is meant
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(FPage->Table().IntakeBq(1), 50);
  FErrors.clear();

  // Negative and overflowing intakes: typed freely, refused on Enter with the
  // range, kept for correction; Esc leaves the intake as it was.
  QTest::keyClick(Grid(), Qt::Key_Minus);
  QTest::keyClick(Grid()->Editor(), Qt::Key_3);
  EXPECT_TRUE(FErrors.isEmpty());
  QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
  ASSERT_EQ(FErrors.size(), 1);
  EXPECT_EQ(FErrors[0], "Input value must be in range 0 .. 1e30 !");
  EXPECT_EQ(qobject_cast<QLineEdit*>(Grid()->Editor())->text(), "-3");
  QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
  EXPECT_FALSE(Grid()->EditorMode());
  EXPECT_EQ(FPage->Table().IntakeBq(1), 50);
  QTest::keyClick(Grid(), Qt::Key_1);
  QTest::keyClicks(Grid()->Editor(), "e40");
  QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
  ASSERT_EQ(FErrors.size(), 2);
  EXPECT_EQ(FErrors[1], "Input value must be in range 0 .. 1e30 !");
  QTest::keyClick(Grid()->Editor(), Qt::Key_Backspace);  // 1e4, corrected
  QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
  EXPECT_EQ(FPage->Table().IntakeBq(1), 1e4);
  FErrors.clear();

  // The total row is not a row to stand on.
  QTest::keyClick(Grid(), Qt::Key_Down);
  EXPECT_EQ(Grid()->Row(), 1);
  EXPECT_FALSE(FPage->tbDown->isEnabled());

  // A unit change converts the shown intake; the copy holds both columns and the total.
  FPage->aucbMixtureUnit->setFocus();
  const int at = FPage->aucbMixtureUnit->findText("kBq");
  ASSERT_GE(at, 0);
  while (FPage->aucbMixtureUnit->currentIndex() > at) QTest::keyClick(FPage->aucbMixtureUnit, Qt::Key_Up);
  while (FPage->aucbMixtureUnit->currentIndex() < at) QTest::keyClick(FPage->aucbMixtureUnit, Qt::Key_Down);
  EXPECT_EQ(Cell(mcIntakeValue, 0), "Intake, kBq");
  EXPECT_EQ(Cell(mcIntakeValue, 1), FormatScientific(3, 10));
  QApplication::clipboard()->clear();
  QTest::mouseClick(FPage->SpeedButton3, Qt::LeftButton);
  QStringList lines = QApplication::clipboard()->text().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  EXPECT_EQ(lines[0].split('\t').mid(7), QStringList({"Intake, kBq", "Committed Effective Dose, Sv"}));
  EXPECT_EQ(lines[1].split('\t').mid(7), QStringList({FormatScientific(3, 10), FormatScientific(2, e * 1e4)}));
  EXPECT_EQ(lines[2].split('\t').first(), "Total");
  EXPECT_EQ(lines[2].split('\t').last(), FormatScientific(2, e * 1e4));
  QAccessibleInterface* grid = QAccessible::queryAccessibleInterface(Grid());
  EXPECT_EQ(AccessibleTableLines(grid), CopyTableLines(QApplication::clipboard()->text(), 0, SampleDataNotice));

  // Hidden again: the page as it was, 7 columns and no total.
  QTest::keyClick(b, Qt::Key_Space);
  EXPECT_FALSE(b->isChecked());
  EXPECT_EQ(Grid()->RowCount(), 2);
  EXPECT_EQ(FPage->CopyText().split("\r\n")[0].split('\t').size(), 7);

  // A screen reader's toggle action, which toggles without a click.
  QAccessibleActionInterface* act = QAccessible::queryAccessibleInterface(b)->actionInterface();
  ASSERT_TRUE(act);
  ASSERT_TRUE(act->actionNames().contains(QAccessibleActionInterface::toggleAction()));
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_TRUE(b->isChecked());
  EXPECT_EQ(Grid()->RowCount(), 3);
  act->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(Grid()->RowCount(), 2);
}

// Typed intakes under English and German number conventions: the value each
// gives, or its refusal with the editor's message (the intake then stays).
TEST_F(MixturePageTest, TypedIntakesGiveTheirValueOrARefusal) {
  struct Case {
    const char* locale;
    const char* typed;
    double bq;             // NaN: refused
    const char* message;   // the start of the message when refused
  };
  const double no = std::numeric_limits<double>::quiet_NaN();
  const Case cases[] = {
      {"en_US", "1,5", no, "While typing, \u201C,\u201D was not taken"},
      {"de_DE", "1,5", 1.5, ""},
      {"en_US", "1.5", 1.5, ""},
      {"de_DE", "1.5", 1.5, ""},
      {"en_US", "2.5k", no, "While typing, \u201Ck\u201D was not taken"},
      {"de_DE", "3 kBq", no, "While typing, \u201CkBq\u201D was not taken"},
      {"en_US", "-", no, "\u201C-\u201D is not a number."},
      {"en_US", "1e3", 1000, ""},
      {"de_DE", "1e3", 1000, ""},
      {"en_US", " 7 ", 7, ""},
      {"en_US", "1..5", no, "\u201C1..5\u201D is not a number."},
  };
  QTest::mouseClick(FPage->tbShowDoses, Qt::LeftButton);
  ASSERT_TRUE(FPage->tbShowDoses->isChecked());
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " \"" + c.typed + "\"");
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    FPage->Table().SetIntakeBq(1, 100);
    FErrors.clear();
    Grid()->FocusCell(mcIntakeValue, 1, true);
    Grid()->setFocus();
    // The first key on the grid starts the editor, the others reach it.
    const QString typed = QString::fromUtf8(c.typed);
    QTest::keyClicks(Grid(), typed.left(1));
    if (Grid()->EditorMode() && Grid()->Editor()->isVisible()) {
      QTest::keyClicks(Grid()->Editor(), typed.mid(1));
    } else {
      // A blank on the grid opens nothing: the rest starts the editor.
      QTest::keyClicks(Grid(), typed.mid(1, 1));
      QTest::keyClicks(Grid()->Editor(), typed.mid(2));
    }
    QTest::keyClick(Grid()->Editor(), Qt::Key_Return);
    if (std::isnan(c.bq)) {
      ASSERT_EQ(FErrors.size(), 1);
      EXPECT_TRUE(FErrors[0].startsWith(QString::fromUtf8(c.message))) << FErrors[0].toStdString();
      EXPECT_TRUE(Grid()->EditorMode());
      QTest::keyClick(Grid()->Editor(), Qt::Key_Escape);
      EXPECT_EQ(FPage->Table().IntakeBq(1), 100);
    } else {
      EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('|').toStdString();
      EXPECT_DOUBLE_EQ(FPage->Table().IntakeBq(1), c.bq);
    }
    EXPECT_FALSE(Grid()->EditorMode());
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(MixturePageTest, SaveAndOpenAMixture) {
  QStringList items;
  for (QAction* a : FPage->pm_sgMixture->actions()) items << (a->isSeparator() ? "-" : a->text());
  // The file commands in a group of their own, before the help.
  const qsizetype at = items.indexOf(QString::fromUtf8("Save mixture\u2026"));
  EXPECT_EQ(items.mid(at - 1, 5), QStringList({"-", QString::fromUtf8("Save mixture\u2026"),
                                                QString::fromUtf8("Open mixture\u2026"), "-", FPage->aAMADHelpContext->text()}));

  const QString path = QDir(FDir.path()).filePath("mix.tsv");
  TableExportDialogs::SaveFileName = [&](QWidget*, const QString&, const QString&, const QString&) { return path; };
  MixturePage::GetOpenMixtureName = [&](QWidget*) { return path; };
  FToAdd = {"Cs-137"};
  QTest::mouseClick(FPage->tbAddRN, Qt::LeftButton);
  FPage->Table().SetIntakeBq(2, 400);
  FPage->aSaveMixture->trigger();
  ASSERT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList saved = QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
  f.close();
  ASSERT_EQ(saved.size(), 3);
  EXPECT_TRUE(saved[2].startsWith("Cs-137\tAdult\tIngestion\t"));
  EXPECT_TRUE(saved[2].endsWith("\t\t400\tBq"));

  // A bad file names its line and leaves the page's rows alone.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write((saved[0] + "\n" + saved[1] + "\n" + QString(saved[2]).replace("Adult", "Old") + "\n").toUtf8());
  f.close();
  FPage->aOpenMixture->trigger();
  ASSERT_EQ(FErrors, QStringList({"mix.tsv, line 3: unknown age \"Old\""}));
  EXPECT_EQ(Grid()->RowCount(), 3);
  EXPECT_EQ(FPage->Table().IntakeBq(2), 400);
  FErrors.clear();

  // A good one replaces the rows and shows the intakes it brings.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write((saved[0] + "\n" + saved[2] + "\n").toUtf8());
  f.close();
  FPage->aOpenMixture->trigger();
  EXPECT_TRUE(FErrors.isEmpty());
  EXPECT_TRUE(FPage->tbShowDoses->isChecked());
  ASSERT_EQ(Grid()->RowCount(), 3);
  EXPECT_EQ(Cell(mcNuclide, 1), "Cs-137");
  EXPECT_EQ(FPage->Table().IntakeBq(1), 400);
  EXPECT_EQ(Cell(mcElement, 2), "Total");
  EXPECT_EQ(Grid()->Row(), 1);

  // Saving where nothing can be written says so and keeps the rows.
  TableExportDialogs::SaveFileName = [&](QWidget*, const QString&, const QString&, const QString&) {
    return QDir(FDir.path()).filePath("no/such/folder/mix.tsv");
  };
  FPage->aSaveMixture->trigger();
  ASSERT_EQ(FErrors.size(), 1);
  EXPECT_TRUE(FErrors[0].startsWith("Cannot save ")) << FErrors[0].toStdString();
  EXPECT_EQ(FPage->Table().IntakeBq(1), 400);
}

}  // namespace

}  // namespace kdv

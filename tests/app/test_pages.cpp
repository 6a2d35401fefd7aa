// The Materials and Radon pages inside the main window, driven by keys and
// clicks; what they copy must equal the core's text (`kdv table`/`kdv radon`).
#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/RadonPage.h"

#include "controls/CheckListBox.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/DoseTables.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "controls/UnitComboBox.h"
#include "text/widgets/ColorRadioButton.h"
#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/GroupBox.h"
#include "support/AccessibleTable.h"
#include "support/ViewerFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <clocale>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Drives the Materials and Radon pages of a started main window through real input (keys, mouse
// clicks, a wheel event, accessibility actions and direct setters) and checks that what reaches
// the clipboard equals text built by the core functions from the same choice. SetUp writes the
// sample data files, each test then calls Start for a window, and CoreTable and CoreRadon rebuild
// the expected text from the data folder on fresh objects, apart from the page's own grid.
// Table-driven tests keep a MaterialsChoice in step with the page: each step's Input changes the
// UI, its Expect updates the expected choice, then the copy is compared. Other tests check
// screen-reader names, roles, relations and popups, a damaged or missing data file, and a
// comma-decimal locale.
class Pages : public ViewerFolderTest {
 protected:
  // WriteSamples runs only when the base fixture neither skipped nor failed fatally, so samples
  // are written only into a folder the base SetUp prepared.
  void SetUp() override {
    ViewerFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSamples();
  }
  // The text `kdv table` prints for the same choice.
  QString CoreTable(const QString& nuclide, const MaterialsChoice& ch) {
    // A fresh data object pointed at the fixture's folder, so the expected text shares no loaded
    // state with the page under test.
    NuclideDoseData data;
    data.DataDir = FData;
    data.AssignRNuclide(nuclide);
    GridStore grid;
    // The grid gets the Materials layout before BuildMaterialsTable fills it from the data and
    // choice; the last argument tells MaterialsCopyText whether the loaded file is sample data.
    SetupMaterialsGrid(grid);
    BuildMaterialsTable(data, ch, grid);
    return MaterialsCopyText(grid, nuclide, ch.Age, ch.DoseUnit, ch.ActivityUnit, IsSampleData(data.Reserved()));
  }
  // The text `kdv radon` prints.
  QString CoreRadon(int type, bool organs) {
    // Organ display and table kind are set before FillGrid reads them; type is cast straight to
    // RadonTableKind, so tests pass the same 0 to 3 they use as radio button indexes.
    RadonData radon(FData);
    radon.SetShowOrganDoses(organs);
    radon.SetRadonDataType(static_cast<RadonTableKind>(type));
    GridStore grid;
    radon.FillGrid(grid);
    return radon.CopyText(grid);
  }
  static QString Clipboard() { return QApplication::clipboard()->text(); }
  // What the Materials page's copy button puts on the clipboard.
  static QString CopiedByButton(MaterialsPage& page) {
    // Clearing first means a copy that writes nothing leaves an empty clipboard, so text from an
    // earlier copy cannot make the comparison pass.
    QApplication::clipboard()->clear();
    QTest::mouseClick(page.SpeedButton2, Qt::LeftButton);
    return Clipboard();
  }
  static void ClickCheck(CheckListBox* list, int row) {
    // Clicks at half the row's check-area width and the vertical middle of its item rect, so the
    // click lands on the check box and toggles it rather than only selecting the row.
    const QRect r = list->ItemRect(row);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(r.left() + list->CheckAreaWidth(row) / 2, r.center().y()));
  }

};

TEST_F(Pages, MaterialsCopyEqualsTheCoreTextAfterEveryChange) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  // The window opens on Co-60, the state the default MaterialsChoice stands for; all inhaled
  // materials must start checked to match it.
  EXPECT_EQ(page.rnpDPUI->RNXname(), "Co-60");
  EXPECT_EQ(page.aDPUICopyToClipboard->toolTip(),
            "Copy to Clipboard\r\nUse Excel as a destination for the best result");
  ASSERT_GE(page.clbDPUIInhalCompound->Count(), 2);
  ASSERT_GE(page.clbDPUIIngestCompound->Count(), 1);
  for (int i = 0; i < page.clbDPUIInhalCompound->Count(); ++i) EXPECT_TRUE(page.clbDPUIInhalCompound->GetChecked(i));

  MaterialsChoice expected;  // the start: adult, Sv per Bq, all materials, 1 µm
  // Each step pairs one UI action with the matching change to the expected choice; the "start"
  // step does neither, so the untouched page is compared first.
  struct Step {
    const char* Name;
    std::function<void()> Input;
    std::function<void()> Expect;
  };
  // Steps are cumulative because expected is never reset: by "injection" it holds age 15, mSv,
  // kBq, first ingested and inhaled material off, size 0.3 on and size 1 off.
  const Step steps[] = {
      {"start", [] {}, [] {}},
      {"age", [&] { QTest::keyClick(page.cbAge, Qt::Key_Up); }, [&] { expected.Age = ap15; }},
      {"dose unit",
       [&] { QTest::keyClick(page.ducbDPUIUnit, Qt::Key_Up); },
       [&] {
         // An ASSERT inside the lambda only returns from the lambda, so a wrong unit stops this
         // Expect before expected is changed while the loop goes on.
         ASSERT_EQ(page.ducbDPUIUnit->Value(), du_mSv);
         expected.DoseUnit = du_mSv;
       }},
      {"activity unit",
       [&] { QTest::keyClick(page.aucbDPUIUnit, Qt::Key_Down); },
       [&] {
         ASSERT_EQ(page.aucbDPUIUnit->Value(), au_kBq);
         expected.ActivityUnit = au_kBq;
       }},
      {"ingested material off",
       [&] { ClickCheck(page.clbDPUIIngestCompound, 0); },
       [&] { expected.Ingested = {false}; }},
      {"inhaled aerosol off",
       [&] { ClickCheck(page.clbDPUIInhalCompound, 0); },
       [&] { expected.Inhaled = {false}; }},
      {"size 0.3 on",
       [&] { QTest::keyClick(page.DPUI_AMADArr[5], Qt::Key_Space); },
       [&] { expected.AMAD[5] = true; }},
      {"size 1 off",
       [&] { QTest::keyClick(page.DPUI_AMADArr[6], Qt::Key_Space); },
       [&] { expected.AMAD[6] = false; }},
      {"injection", [&] { QTest::keyClick(page.cbDPUIInject, Qt::Key_Space); }, [&] { expected.Injection = true; }},
      {"organs shown",
       [&] { QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton); },
       [&] {
         EXPECT_TRUE(page.sbPlusDPUI->isHidden());
         EXPECT_FALSE(page.sbMinusDPUI->isHidden());
         expected.ShowOrgans = true;
       }},
      {"organs hidden",
       [&] { QTest::mouseClick(page.sbMinusDPUI, Qt::LeftButton); },
       [&] { expected.ShowOrgans = false; }},
  };
  // Every step's copy is checked, not just the last, so a change that the table misses is caught
  // at the step that made it.
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Input();
    s.Expect();
    // The expected text is rebuilt from the whole accumulated choice each time.
    const QString core = CoreTable("Co-60", expected);
    EXPECT_EQ(CopiedByButton(page), core);
    // The fixture's files are samples, so the copied text ends with the sample notice line.
    EXPECT_TRUE(core.endsWith("Synthetic sample data: not reference values\r\n"));
    // A screen reader reads the rows and columns the copy holds.
    EXPECT_EQ(AccessibleTableLines(QAccessible::queryAccessibleInterface(page.sgDPUI)),
              CopyTableLines(core, 4, QString::fromLatin1(SampleDataNotice)));
  }
  // The saved units follow the selectors.
  EXPECT_EQ(ProgramPreference->DPUIDoseUnit(), du_mSv);
  // Both unit changes made through the boxes are stored in the program preferences.
  EXPECT_EQ(ProgramPreference->DPUIActivityUnit(), au_kBq);
  // Keyboard: Ctrl+C on the table copies the same text.
  QApplication::clipboard()->clear();
  // The grid gets focus before the key, as it would when a user presses Ctrl+C on the table.
  page.sgDPUI->setFocus();
  QTest::keyClick(page.sgDPUI, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(Clipboard(), CoreTable("Co-60", expected));
  // The notice label shows because the loaded data are the sample files.
  EXPECT_FALSE(page.lSampleNotice->isHidden());
}

// Not only clicks: a screen reader's or automation's action, the program and
// the wheel change the controls too, and the table follows every one.
TEST_F(Pages, MaterialsFollowEveryWayOfChangingAControl) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  // Asserts the widget offers the named action, printing the offered names otherwise, so a missing
  // action fails instead of doing nothing.
  auto act = [](QWidget* w, const QString& action) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_TRUE(a && a->actionInterface());
    ASSERT_TRUE(a->actionInterface()->actionNames().contains(action)) << a->actionInterface()->actionNames().join(' ').toStdString();
    a->actionInterface()->doAction(action);
  };
  // Toggles one list row through the list's accessible child, the way a screen reader reaches a
  // check list item.
  auto actOnItem = [](CheckListBox* list, int row) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    ASSERT_TRUE(a && a->child(row) && a->child(row)->actionInterface());
    a->child(row)->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  };
  const QString toggle = QAccessibleActionInterface::toggleAction();
  // Kept in a variable because the last step moves the selector to Cs-137 and CoreTable must
  // follow.
  QString nuclide = "Co-60";
  MaterialsChoice expected;
  struct Step {
    const char* Name;
    std::function<void()> Input;
    std::function<void()> Expect;
  };
  // As in the first test the changes accumulate; "all sizes from the menu" overrides both earlier
  // size steps by setting every AMAD flag true.
  const Step steps[] = {
      {"injection by its action", [&] { act(page.cbDPUIInject, toggle); }, [&] { expected.Injection = true; }},
      {"injection by program", [&] { page.cbDPUIInject->setChecked(false); }, [&] { expected.Injection = false; }},
      {"size 0.3 by its action", [&] { act(page.DPUI_AMADArr[5], toggle); }, [&] { expected.AMAD[5] = true; }},
      {"size 1 by program", [&] { page.DPUI_AMADArr[6]->setChecked(false); }, [&] { expected.AMAD[6] = false; }},
      {"all sizes from the menu", [&] { page.aSelectAllAMAD->trigger(); }, [&] { expected.AMAD.fill(true); }},
      {"ingested material by its action", [&] { actOnItem(page.clbDPUIIngestCompound, 0); },
       [&] { expected.Ingested = {false}; }},
      {"inhaled material by its action", [&] { actOnItem(page.clbDPUIInhalCompound, 0); },
       [&] { expected.Inhaled = {false}; }},
      {"age by program", [&] { page.cbAge->setCurrentIndex(ap10); }, [&] { expected.Age = ap10; }},
      {"dose unit by program",
       [&] { page.ducbDPUIUnit->setCurrentIndex(0); },
       [&] {
         // Index 0 of the dose unit box is du_mkSv; the preference must follow a programmatic
         // change too.
         ASSERT_EQ(page.ducbDPUIUnit->Value(), du_mkSv);
         EXPECT_EQ(ProgramPreference->DPUIDoseUnit(), du_mkSv);
         expected.DoseUnit = du_mkSv;
       }},
      {"activity unit by the wheel",
       [&] {
         // One wheel notch with a vertical angle delta of -120 at a point inside the box; it must
         // move Bq to kBq just as Key_Down did in the first test.
         QWheelEvent e(QPointF(5, 5), page.aucbDPUIUnit->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120),
                       Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
         QApplication::sendEvent(page.aucbDPUIUnit, &e);
       },
       [&] {
         ASSERT_EQ(page.aucbDPUIUnit->Value(), au_kBq);
         EXPECT_EQ(ProgramPreference->DPUIActivityUnit(), au_kBq);
         expected.ActivityUnit = au_kBq;
       }},
      {"organ doses by program",
       [&] { page.aShowEquivalentDoses->setChecked(true); },
       [&] {
         EXPECT_TRUE(page.sbPlusDPUI->isHidden());
         expected.ShowOrgans = true;
       }},
      {"element box by program",
       [&] {
         const auto& items = page.rnpDPUI->Selector().ElementItems();
         // The element's index is found by searching the selector's item list, so the test does
         // not depend on where Cs sits in it.
         const int cs = static_cast<int>(std::find(items.begin(), items.end(), _Cs) - items.begin());
         page.rnpDPUI->cbElement()->setCurrentIndex(cs);
       },
       [&] {
         // Changing only the element box gives Cs-137, so the copy is then compared against
         // Cs-137's table.
         EXPECT_EQ(page.rnpDPUI->RNXname(), "Cs-137");
         nuclide = "Cs-137";
         // Another nuclide: its lists start fully checked again.
         expected.Ingested.clear();
         expected.Inhaled.clear();
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Input();
    s.Expect();
    EXPECT_EQ(CopiedByButton(page), CoreTable(nuclide, expected));
  }
}

// Sets the action's checked state directly, not through a button; both values are run so each
// direction of the toggle must update the minus button and the copy.
TEST_F(Pages, RadonOrganDosesFollowTheActionsState) {
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  form.pcMain->setCurrentWidget(form.tsRadon);
  for (bool organs : {true, false}) {
    SCOPED_TRACE(organs);
    page.aShowRadonEquivalentDoses->setChecked(organs);
    EXPECT_EQ(page.sbMinusRadon->isHidden(), !organs);
    // The page's CopyText is compared with table kind 0, the page's initial kind.
    EXPECT_EQ(page.CopyText(), CoreRadon(0, organs));
  }
}

// With every material unchecked in both lists, the test calls Rebuild itself and then checks the
// grid's layout.
TEST_F(Pages, MaterialsNothingCheckedLeavesTheHeaderAlone) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  page.clbDPUIIngestCompound->CheckAll(false);
  page.clbDPUIInhalCompound->CheckAll(false);
  page.Rebuild();
  // The grid keeps three rows, and rows 1 and 2 keep a height of -1.
  EXPECT_EQ(page.sgDPUI->RowCount(), 3);
  EXPECT_EQ(page.sgDPUI->Data().RowHeight(1), -1);
  EXPECT_EQ(page.sgDPUI->Data().RowHeight(2), -1);
}

// A damaged file: an error box with a single Cancel button, then the
// selector goes back to the nuclide shown before.
TEST_F(Pages, ADamagedFileReturnsToThePreviousNuclide) {
  {
    // 300 bytes of 'x' replace Sr-90's data file so loading it fails; the inner block closes the
    // file before the window starts.
    QFile f(QDir(FData).filePath("Sr-90.ulz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(300, 'x'));
  }
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  // Run from two different nuclides, so returning to the previous one cannot pass merely by
  // landing on a fixed default.
  for (const char* previous : {"Co-60", "Cs-137"}) {
    SCOPED_TRACE(previous);
    page.rnpDPUI->SetRNXname(QString::fromLatin1(previous));
    // The selector must have loaded the previous nuclide before the failing one is tried.
    ASSERT_EQ(page.Data->RNuclide().Name(), previous);
    QString message;
    bool oneCancel = false, errorIcon = false;
    // The error box is modal, so SetRNXname below blocks in its event loop; this zero timer runs
    // inside that loop, records the box's text, icon and buttons, then clicks Cancel. It must be
    // queued before the call.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      message = box->text();
      errorIcon = box->icon() == QMessageBox::Critical;
      oneCancel = box->buttons().size() == 1 && box->standardButtons() == QMessageBox::Cancel;
      QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
    });
    page.rnpDPUI->SetRNXname(QStringLiteral("Sr-90"));
    // After Cancel both the selector and the loaded data are back on the previous nuclide.
    EXPECT_TRUE(message.startsWith("DataFileException: ")) << message.toStdString();
    EXPECT_TRUE(errorIcon);
    EXPECT_TRUE(oneCancel);
    EXPECT_EQ(page.rnpDPUI->RNXname(), previous);
    EXPECT_EQ(page.Data->RNuclide().Name(), previous);
    // The copy still matches the core table for the previous nuclide with whatever choice the page
    // holds.
    QTest::mouseClick(page.SpeedButton2, Qt::LeftButton);
    EXPECT_EQ(Clipboard(), CoreTable(QString::fromLatin1(previous), page.Choice()));
  }
}

TEST_F(Pages, RadonCopyEqualsTheCoreTextForEveryTable) {
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  form.pcMain->setCurrentWidget(form.tsRadon);
  // The radon page opens on item 0 with the sample notice visible.
  EXPECT_EQ(page.rgRadon->ItemIndex(), 0);
  EXPECT_FALSE(page.lSampleNotice->isHidden());
  for (bool organs : {false, true}) {
    // Only the button for the other state is clicked, since the button for the current state is
    // hidden.
    if (organs != page.aShowRadonEquivalentDoses->isChecked())
      QTest::mouseClick(organs ? page.sbPlusRadon : page.sbMinusRadon, Qt::LeftButton);
    // The out-of-order kinds make each click switch to a different table from a different
    // predecessor.
    for (int type : {2, 0, 3, 1}) {
      SCOPED_TRACE(testing::Message() << "type " << type << (organs ? " with organs" : ""));
      QTest::mouseClick(page.rgRadon->Button(type), Qt::LeftButton);
      // Button index and RadonDataType are the same number.
      ASSERT_EQ(page.Data()->RadonDataType(), type);
      EXPECT_EQ(page.lRadonCaption->Caption(), page.Data()->Caption());
      // The first organ column shows, whatever the table before had as title columns.
      EXPECT_EQ(page.sgRadon->LeftCol(), page.sgRadon->FixedCols());
      QApplication::clipboard()->clear();
      QTest::mouseClick(page.SpeedButton4, Qt::LeftButton);
      const QString core = CoreRadon(type, organs);
      EXPECT_EQ(Clipboard(), core);
      EXPECT_TRUE(core.endsWith("\r\nSynthetic sample data: not reference values\r\n"));
    }
  }
  // Keyboard: Ctrl+C in the grid.
  QApplication::clipboard()->clear();
  page.sgRadon->setFocus();
  QTest::keyClick(page.sgRadon, Qt::Key_C, Qt::ControlModifier);
  // The loop ends on kind 1 with organs shown, so Ctrl+C must copy that table.
  EXPECT_EQ(Clipboard(), CoreRadon(1, true));
}

TEST_F(Pages, AMissingRadonFileShowsTheNotice) {
  // Removed before Start, so the page loads with no radon file.
  ASSERT_TRUE(QFile::remove(QDir(FData).filePath("RadonData.txt")));
  MainWindow& form = Start();
  RadonPage& page = *form.radonPage;
  EXPECT_EQ(page.lRadonCaption->Caption(),
            "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>");
  // Sizes are recorded so the click below can be shown to leave the grid unchanged while the kind
  // still follows the click.
  const int rows = page.sgRadon->RowCount(), cols = page.sgRadon->ColCount();
  QTest::mouseClick(page.rgRadon->Button(2), Qt::LeftButton);
  EXPECT_EQ(page.sgRadon->RowCount(), rows);
  EXPECT_EQ(page.sgRadon->ColCount(), cols);
  // Button 2 sets rdtRadonGasAlone even though no data load.
  EXPECT_EQ(page.Data()->RadonDataType(), rdtRadonGasAlone);
  // No sample data loaded, so the notice stays hidden.
  EXPECT_TRUE(page.lSampleNotice->isHidden());
}

// Screen readers: every control of both pages is named by its caption, the
// image-only buttons by the first line of their hint.
TEST_F(Pages, ControlsAreNamed) {
  MainWindow& form = Start();
  const MaterialsPage& m = *form.DPUIPage;
  const RadonPage& r = *form.radonPage;
  // Each control with the name a screen reader must report for it.
  const struct {
    QWidget* Control;
    const char* Name;
  } cases[] = {
      {m.rnpDPUI, "Radionuclide"},
      {m.cbAge, "Age"},
      {m.gbDPUIIngestCompound, "Ingested Material"},
      {m.clbDPUIIngestCompound, "Ingested Material"},
      {m.gbDPUIInhalCompound, "Inhaled Material"},
      {m.cbDPUIInject, "Injection"},
      {m.gbDPUIAMAD, "AMTD/AMAD, \u00B5m"},
      {m.DPUI_AMADArr[0], "0.001"},
      {m.sbPlusDPUI, "Show equivalent doses to organs and tissues"},
      {m.sbMinusDPUI, "Hide equivalent doses to organs and tissues"},
      {m.SpeedButton2, "Copy to Clipboard"},
      {r.rgRadon, "Displayed Data"},
      {r.SpeedButton4, "Copy to Clipboard"},
      {r.sbPlusRadon, "Show equivalent doses to organs and tissues"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Control->objectName().toStdString());
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(c.Control);
    ASSERT_NE(a, nullptr);
    // Qt on Linux gives a combo box's current text as its name and the caption as its accessible name.
    const QString name = qobject_cast<QComboBox*>(c.Control) ? c.Control->accessibleName() : a->text(QAccessible::Name);
    EXPECT_EQ(name, QString::fromUtf8(c.Name));
  }
  // Both grids must be exposed to screen readers as tables.
  for (QWidget* grid : {static_cast<QWidget*>(m.sgDPUI), static_cast<QWidget*>(r.sgRadon)}) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(grid);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::Table);
  }
}

// With organ doses hidden a screen reader finds what the screen shows: a
// title row, a row per material, the material as row header and e(tau) as data.
TEST_F(Pages, MaterialsTableHasTheShownRowsAndColumns) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  QAccessibleTableInterface* t = QAccessible::queryAccessibleInterface(page.sgDPUI)->tableInterface();
  ASSERT_TRUE(t);
  // The grid has a title row plus two rows per material, so 7 grid rows give (7 - 1) / 2 = 3
  // materials.
  const int materials = (page.sgDPUI->RowCount() - 1) / 2;
  ASSERT_GE(materials, 3);
  // With organs hidden the accessible table shows one row per material plus the title, in two
  // columns, and has one child per cell.
  EXPECT_EQ(t->rowCount(), materials + 1);
  EXPECT_EQ(t->columnCount(), 2);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.sgDPUI)->childCount(), 2 * (materials + 1));
  EXPECT_EQ(t->cellAt(0, 1)->role(), QAccessible::ColumnHeader);
  for (int r = 1; r <= materials; ++r) {
    SCOPED_TRACE(r);
    QAccessibleInterface* title = t->cellAt(r, 0);
    QAccessibleInterface* e = t->cellAt(r, 1);
    EXPECT_EQ(title->role(), QAccessible::RowHeader);
    EXPECT_EQ(e->role(), QAccessible::Cell);
    // Accessible row r reads the grid at 2r-1: for r = 2 that is row 3, the first of the second
    // material's two grid rows.
    EXPECT_EQ(e->text(QAccessible::Name), page.sgDPUI->Cells(1, 2 * r - 1));
    EXPECT_FALSE(e->state().disabled);
    EXPECT_TRUE(e->state().readOnly);
    EXPECT_EQ(e->tableCellInterface()->rowExtent(), 1);
    EXPECT_EQ(e->tableCellInterface()->rowHeaderCells(), QList<QAccessibleInterface*>{title});
    EXPECT_EQ(e->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{t->cellAt(0, 1)});
  }
  // Organ doses shown: two rows (male, female) per material, the merged
  // title and e(tau) spanning both.
  QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton);
  // Showing organs gives every grid row and column; the e(tau) cell spans two rows, so row 2
  // column 1 is the same object as row 1.
  EXPECT_EQ(t->rowCount(), 2 * materials + 1);
  EXPECT_EQ(t->columnCount(), page.sgDPUI->ColCount());
  EXPECT_EQ(t->cellAt(1, 1)->tableCellInterface()->rowExtent(), 2);
  EXPECT_EQ(t->cellAt(2, 1), t->cellAt(1, 1));
  EXPECT_EQ(t->cellAt(2, 2)->text(QAccessible::Name), "Female");
  EXPECT_EQ(t->cellAt(2, 2)->role(), QAccessible::RowHeader);
}

// What a screen reader is told of the main window, its tabs, boxes and focus.
TEST_F(Pages, ScreenReaderView) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&form);
  EXPECT_EQ(window->role(), QAccessible::Window);
  // The window's accessible name is its title as given.
  EXPECT_EQ(window->text(QAccessible::Name), "Vezadozera Vuvod / Kelvo Data Vivudo");

  // Tab captions keep their blanks on screen, not in the name.
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form.pcMain->tabBar());
  // The tab names lack the blanks the on-screen captions carry.
  ASSERT_GE(tabs->childCount(), 2);
  EXPECT_EQ(tabs->child(0)->role(), QAccessible::PageTab);
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Dose per Intake");
  EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Radon");

  // Boxes: the current text as value (and name), the visible label by relation.
  form.pcDose->setCurrentWidget(form.tsDPUI);
  struct Box {
    QWidget* Control;
    const char* Label;
    const char* Value;
  };
  // Each box with the label text that must be related to it and its starting current text.
  const Box boxes[] = {{page.rnpDPUI->cbElement(), "Radionuclide", "Co"},
                       {page.cbAge, "Age", "Adult"},
                       {page.ducbDPUIUnit, "Units", "Sv"},
                       {page.aucbDPUIUnit, "Activity unit", "Bq"}};
  for (const Box& b : boxes) {
    SCOPED_TRACE(b.Label);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b.Control);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Value), b.Value);
    QStringList labels;
    // The names of the label relations must be exactly the one visible label.
    for (const auto& rel : a->relations(QAccessible::Label)) labels << rel.first->text(QAccessible::Name);
    EXPECT_EQ(labels, QStringList{b.Label});
    // The closed list has the current item selected, none focused.
    QAccessibleInterface* list = a->child(0);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->role(), QAccessible::List);
    EXPECT_TRUE(list->state().invisible);
    QStringList selected;
    for (int i = 0; i < list->childCount(); ++i) {
      if (list->child(i)->state().selected) selected << list->child(i)->text(QAccessible::Name);
      EXPECT_FALSE(list->child(i)->state().focused);
    }
    EXPECT_EQ(selected, QStringList{b.Value});
  }

  // One object has the focus: the box, then the current page tab.
  auto focused = [&] {
    QStringList l;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* i) {
      if (i->state().focused) l << QString::number(i->role()) + ":" + i->text(QAccessible::Name);
      for (int k = 0; k < i->childCount(); ++k)
        if (QAccessibleInterface* c = i->child(k)) walk(c);
    };
    walk(window);
    return l;
  };
  page.rnpDPUI->cbElement()->setFocus();
  EXPECT_EQ(focused(), QStringList{QString::number(QAccessible::ComboBox) + ":Co"});
  form.pcDose->tabBar()->setFocus();
  // Focusing the tab bar reports its current tab, Materials, as the focused object.
  EXPECT_EQ(focused(), QStringList{QString::number(QAccessible::PageTab) + ":Materials"});

  // A change of the current item, by keys or by the program, is the new
  // value and name (Qt tells screen readers of it with a value-changed event).
  page.cbAge->setFocus();
  QTest::keyClick(page.cbAge, Qt::Key_Up);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.cbAge)->text(QAccessible::Name), "15 years");
  page.aucbDPUIUnit->setFocus();
  QTest::keyClick(page.aucbDPUIUnit, Qt::Key_Down);
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.aucbDPUIUnit)->text(QAccessible::Value), "kBq");
  // A programmatic change of nuclide updates both the element box's name and its value.
  page.rnpDPUI->SetElementAndAMass(_Cs, QStringLiteral("137"));
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.rnpDPUI->cbElement())->text(QAccessible::Name), "Cs");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(page.rnpDPUI->cbElement())->text(QAccessible::Value), "Cs");
}

// Open menus and lists are children of the application while they show,
// with their entries; the current entry is selected and focused.
TEST_F(Pages, OpenPopupsAreReachable) {
  MainWindow& form = Start();
  MaterialsPage& page = *form.DPUIPage;
  form.pcDose->setCurrentWidget(form.tsDPUI);
  QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
  // Collects the application's accessible children that are popup menus.
  auto popups = [&] {
    QList<QAccessibleInterface*> l;
    for (int i = 0; i < app->childCount(); ++i)
      if (QAccessibleInterface* c = app->child(i); c && c->role() == QAccessible::PopupMenu) l << c;
    return l;
  };
  EXPECT_TRUE(popups().isEmpty());

  // The selector's context menu from the keyboard.
  QComboBox* element = page.rnpDPUI->cbElement();
  element->setFocus();
  QStringList seen;
  // Shift+F10 opens a context menu whose loop blocks until it closes, so the checks run from a
  // zero timer inside it; results go into seen, and the popup is closed so the key call returns.
  QTimer::singleShot(0, [&] {
    const QList<QAccessibleInterface*> open = popups();
    if (open.size() != 1) {
      seen << "popups: " + QString::number(open.size());
    } else {
      QAccessibleInterface* menu = open[0];
      // Records "1" when the menu has more than three entries.
      seen << QString::number(menu->childCount() > 3);
      EXPECT_EQ(menu->parent(), app);
      EXPECT_FALSE(menu->state().invisible);
      // Down moves the menu's focus onto an entry, which must also be selected and be the focus
      // child.
      QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Down);
      for (int i = 0; i < menu->childCount(); ++i)
        if (menu->child(i)->state().focused) {
          EXPECT_TRUE(menu->child(i)->state().selected);
          EXPECT_EQ(menu->focusChild(), menu->child(i));
          seen << menu->child(i)->text(QAccessible::Name);
        }
    }
    if (QWidget* p = QApplication::activePopupWidget()) p->close();
  });
  QTest::keyClick(element, Qt::Key_F10, Qt::ShiftModifier);
  // Gives the closed menu time to leave before the checks below.
  QTest::qWait(50);
  // Exactly two records are expected: the entry-count flag and one focused entry's name.
  ASSERT_EQ(seen.size(), 2) << seen.join("; ").toStdString();
  EXPECT_EQ(seen[0], "1");
  EXPECT_FALSE(seen[1].isEmpty());
  // The entry's accessible name carries no '&' mnemonic marker.
  EXPECT_FALSE(seen[1].contains('&'));
  EXPECT_TRUE(popups().isEmpty());

  // The age box's list: shown under its box, the current item selected and focused.
  page.cbAge->setFocus();
  // showPopup returns at once, so the list can be inspected directly while it shows.
  page.cbAge->showPopup();
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(page.cbAge)->child(0);
  ASSERT_TRUE(page.cbAge->view()->isVisible());
  EXPECT_FALSE(list->state().invisible);
  QTest::keyClick(page.cbAge->view(), Qt::Key_Up);
  QStringList focusedItems;
  for (int i = 0; i < list->childCount(); ++i)
    if (list->child(i)->state().focused) {
      EXPECT_TRUE(list->child(i)->state().selected);
      focusedItems << list->child(i)->text(QAccessible::Name);
    }
  EXPECT_EQ(focusedItems, QStringList{"15 years"});
  // While the list has focus, the box itself is not reported focused.
  EXPECT_FALSE(QAccessible::queryAccessibleInterface(page.cbAge)->state().focused);
  // Choosing an item through its action takes it, as a click does.
  list->child(2)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(page.cbAge->view()->isVisible());
  EXPECT_EQ(page.cbAge->currentText(), "5 years");
}

// A running application has the C library and Qt in the user's locale.
TEST_F(Pages, CommaLocale) {
  // Copied into a std::string because the pointer setlocale returns can be overwritten by the next
  // setlocale call.
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  // Skips rather than fails on systems without the German locale.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (Debian: locales-all)";
  const QLocale oldQt;
  // Qt's default locale is set too, so both the C library and Qt use comma decimals.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  {
    MainWindow& form = Start();
    QTest::mouseClick(form.DPUIPage->SpeedButton2, Qt::LeftButton);
    const QString materials = Clipboard();
    EXPECT_EQ(materials, CoreTable("Co-60", MaterialsChoice()));
    // Requires a comma-decimal number in exponent form, such as 1,2E-3, at the end of a line.
    EXPECT_TRUE(materials.contains(QRegularExpression("\t\\d,\\dE-\\d+\r\n"))) << materials.toStdString();
    EXPECT_TRUE(materials.contains(QString::fromUtf8(", 1 \u00B5m\t")));
    QTest::mouseClick(form.radonPage->SpeedButton4, Qt::LeftButton);
    const QString radon = Clipboard();
    EXPECT_EQ(radon, CoreRadon(0, false));
    // Radon values must also use a comma, with two digits after it.
    EXPECT_TRUE(radon.contains(QRegularExpression("\t\\d,\\d\\dE-\\d+")));
    // The window is destroyed inside the block, before either locale is restored.
    FForm.reset();
  }
  // Both locales are restored so later tests run in the original ones.
  QLocale::setDefault(oldQt);
  std::setlocale(LC_NUMERIC, oldC.c_str());
}

}  // namespace

}  // namespace kdv

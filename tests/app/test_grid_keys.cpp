// Every key of a table on every kind of cell of the three pages' grids, on
// the real window: no key goes round between grid and editor, and each cell
// holds what the key meant.
#include "support/ViewerPages.h"

#include "app/MixturePage.h"
#include "controls/NumberEditBase.h"
#include "dosedata/MixtureTable.h"

#include <QAbstractItemView>

namespace kdv {

namespace {

// Counts the key presses a grid is given for one key; a key going round would
// come back without end, so beyond a few it is swallowed and the test fails.
class KeyCounter : public QObject {
 public:
  int Presses = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    return ++Presses > 8;
  }
};

const Qt::Key kKeys[] = {Qt::Key_7,      Qt::Key_A,     Qt::Key_Space,  Qt::Key_Backspace, Qt::Key_Delete,
                         Qt::Key_F2,     Qt::Key_Return, Qt::Key_Escape, Qt::Key_Left,      Qt::Key_Right,
                         Qt::Key_Up,     Qt::Key_Down};

QString KeyName(Qt::Key k) { return QKeySequence(k).toString(); }

class GridKeys : public Pages {
 protected:
  void SetUp() override {
    Pages::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ErrorReporterHook() = [this](QWidget*, const QString& m, const ErrorBox&) { FErrors << m; };
  }
  // Presses the key on the grid's current cell; the presses the grid saw.
  int Press(GridView* g, Qt::Key key) {
    KeyCounter counter;
    g->installEventFilter(&counter);
    QTest::keyClick(g, key);
    g->removeEventFilter(&counter);
    return counter.Presses;
  }
  // Puts the grid on the cell, no editor open, the focus on the grid.
  static void StandOn(GridView* g, int col, int row) {
    if (g->EditorMode()) g->SetEditorMode(false);
    g->setFocus();
    ASSERT_TRUE(g->FocusCell(col, row, true));
    QApplication::processEvents();
  }
  QStringList FErrors;
};

// The Materials and Radon tables are read only: no key changes them or opens an editor.
TEST_F(GridKeys, ReadOnlyTablesStayAsTheyAre) {
  MainWindow& form = Start();
  form.pcMain->setCurrentWidget(form.tsDoses);
  form.pcDose->setCurrentWidget(form.tsDPUI);
  for (GridView* g : {form.DPUIPage->sgDPUI, form.radonPage->sgRadon}) {
    if (g == form.radonPage->sgRadon) form.pcMain->setCurrentWidget(form.tsRadon);
    QApplication::processEvents();
    const GridStore& d = g->Data();
    const QString before = d.GridToStr(false, false, {});
    for (int c = d.FixedCols(); c < d.ColCount(); ++c) {
      if (d.ColWidth(c) <= 0 || !d.ColEnabled(c)) continue;
      for (Qt::Key k : kKeys) {
        SCOPED_TRACE(g->objectName().toStdString() + " col " + std::to_string(c) + " " + KeyName(k).toStdString());
        StandOn(g, c, d.FixedRows());
        EXPECT_LE(Press(g, k), 2);
        EXPECT_FALSE(g->Editor() && g->Editor()->isVisible());
        EXPECT_EQ(d.GridToStr(false, false, {}), before);
      }
    }
  }
  EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
}

// The Radionuclides page, intakes off and on, an empty and a filled intake.
TEST_F(GridKeys, RadionuclidesPageCellsHoldWhatTheKeyMeant) {
  MainWindow& form = Start();
  form.pcMain->setCurrentWidget(form.tsDoses);
  form.pcDose->setCurrentWidget(form.tsMixture);
  MixturePage& page = *form.mixturePage;
  GridView* g = page.sgMixture;
  MixturePage::RunAddDialog = [](const AddNuclidesSource&, std::vector<Nuclide*>& l, QWidget*) {
    l.push_back(NuclideIndex::FindRNX("Cs-137"));
    return true;
  };
  page.tbAddRNClick();
  ASSERT_EQ(page.Table().DataRowCount(), 3);
  MixtureTable& t = page.Table();
  const GridStore& d = g->Data();

  for (bool intakes : {false, true}) {
    page.tbShowDoses->setChecked(intakes);
    QApplication::processEvents();
    for (int c = mcElement; c < MixtureColCount; ++c) {
      if (d.ColWidth(c) <= 0) continue;
      for (int row : {1, 2}) {
        for (Qt::Key k : kKeys) {
          SCOPED_TRACE("col " + std::to_string(c) + " row " + std::to_string(row) + " " + KeyName(k).toStdString() +
                       (intakes ? " intakes on" : " intakes off"));
          // Row 1 has no intake, row 2 holds 500 Bq.
          t.SetIntakeBq(1, std::numeric_limits<double>::quiet_NaN());
          t.SetIntakeBq(2, 500);
          StandOn(g, c, row);
          const QString cells = d.GridToStr(false, false, {});
          const QString intakeBefore = t.IntakeEditText(row);
          FErrors.clear();

          EXPECT_LE(Press(g, k), 2);
          QWidget* ed = g->Editor() && g->Editor()->isVisible() ? g->Editor() : nullptr;
          auto* number = qobject_cast<NumberEditBase*>(ed);
          auto* list = qobject_cast<QComboBox*>(ed);
          const bool opens = k == Qt::Key_7 || k == Qt::Key_A || k == Qt::Key_Backspace || k == Qt::Key_F2 ||
                             k == Qt::Key_Return;
          const bool listCell = c >= mcElement && c <= mcSize && t.CanEditShow(c, row);
          const bool intakeCell = c == mcIntakeValue;

          if (listCell) {
            // Typing on a list cell opens its list; nothing is chosen yet.
            EXPECT_EQ(list != nullptr, opens || k == Qt::Key_Delete);
            if (list) list->hidePopup();
            g->SetEditorMode(false);
            EXPECT_EQ(d.GridToStr(false, false, {}), cells);
          } else if (intakeCell) {
            EXPECT_EQ(number != nullptr, opens);
            QString want = intakeBefore;
            if (k == Qt::Key_7) want = "7";
            if (k == Qt::Key_Backspace || k == Qt::Key_Delete) want.clear();
            if (number) {
              if (k == Qt::Key_A) {
                EXPECT_FALSE(number->LastRefusal().isEmpty());
              }
              QTest::keyClick(number, Qt::Key_Return);
              // Refused letter: told, kept open; Esc leaves the intake as it was.
              if (g->EditorMode() && g->Editor()->isVisible()) QTest::keyClick(g->Editor(), Qt::Key_Escape);
            }
            EXPECT_FALSE(g->EditorMode() && g->Editor() && g->Editor()->isVisible());
            EXPECT_EQ(t.IntakeEditText(row), want);
            EXPECT_EQ(FErrors.isEmpty(), k != Qt::Key_A) << FErrors.join('\n').toStdString();
          } else {
            // No editor for the cell: the key changes nothing.
            EXPECT_EQ(ed, nullptr);
            g->SetEditorMode(false);
            EXPECT_EQ(d.GridToStr(false, false, {}), cells);
          }
        }
      }
    }
  }
}

}  // namespace

}  // namespace kdv

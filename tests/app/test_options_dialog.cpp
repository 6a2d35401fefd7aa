// The Options dialog driven as a user would: its modes, its OK rule and the
// restore button.
#include "app/OptionsDialog.h"
#include "support/GlobalsGuard.h"

#include "controls/PathEdit.h"
#include "controls/UnitComboBox.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Fixture that builds a fresh executable folder for each test, with a "data" folder holding one
// dose data file, an "empty" folder and a separate config folder.
class OptionsDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid() && FConfig.isValid());
    FGlobals.UseConfigFolder(FConfig.path());
    FExe = FDir.filePath("KelvoDataVivudo");
    QDir(FDir.path()).mkpath("data");
    QDir(FDir.path()).mkpath("empty");
    // The file is left empty; a matching *.ulz name is enough for "data" to pass OK, as
    // DataFolderIsConfirmedOnlyWithDoseDataFiles shows.
    QFile f(FDir.filePath("data/Co-60.ulz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // These static indices outlive each dialog (GeneralModeRemembersItsPages relies on that), so
    // they are reset here to keep one test's tab choice from leaking into the next.
    OptionsDialog::LastPageIndex = OptionsDialog::LastUnitsPageIndex = -1;
  }
  // Reads the ini beside FExe; an absent file gives an empty string, which the tests read as
  // "nothing was saved".
  QString Ini() {
    QFile f(FDir.filePath("KelvoDataVivudo.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  GlobalsGuard FGlobals;
  QTemporaryDir FDir, FConfig;
  QString FExe;
};

TEST_F(OptionsDialogTest, ModesShowTheirPages) {
  Preferences p(FExe);
  struct Case {
    OptionsPage Mode;
    bool Folders, Units;
    int UnitsPage;  // the units sub-page shown
  };
  // Each case gives the mode, which of the two tabs is visible and the units sub-page expected;
  // e.g. poDPUIUnits hides the folders tab and opens units on sub-page 2.
  for (const Case c : {Case{poMORVDataDir, true, false, 0}, Case{poMixtureUnits, false, true, 1},
                       Case{poDPUIUnits, false, true, 2}, Case{poGeneral, true, true, 0}}) {
    SCOPED_TRACE(int(c.Mode));
    OptionsDialog dlg(p);
    dlg.Initialize(p, c.Mode);
    EXPECT_EQ(dlg.pcMain->isTabVisible(0), c.Folders);
    EXPECT_EQ(dlg.pcMain->isTabVisible(1), c.Units);
    // General mode opens on the remembered tab rather than one fixed by the mode, so only the
    // other modes have their current tab checked.
    if (c.Mode != poGeneral) {
      EXPECT_EQ(dlg.pcMain->currentWidget(), c.Folders ? dlg.tsDirs : dlg.tsUnits);
    }
    if (c.Units) {
      EXPECT_EQ(dlg.pcUnits->currentIndex(), c.UnitsPage);
    }
  }
}

TEST_F(OptionsDialogTest, DataFolderIsConfirmedOnlyWithDoseDataFiles) {
  Preferences p(FExe);
  struct Case {
    const char* Folder;
    bool Closes;
  };
  // Only "data" holds a .ulz file; "empty" exists but has none, and "missing" is created for
  // browsing and removed before OK.
  for (const Case c : {Case{"missing", false}, Case{"empty", false}, Case{"data", true}}) {
    SCOPED_TRACE(c.Folder);
    OptionsDialog dlg(p);
    dlg.Initialize(p, poMORVDataDir);
    dlg.show();
    // As the browse button leaves it.
    dlg.peWXNDir->SetPath(QDir::toNativeSeparators(FDir.filePath(c.Folder)));
    dlg.peWXNDir->OnExecuteBrowse();
    if (QString(c.Folder) == "missing") {
      // A folder that is gone by the time OK is pressed.
      QDir(FDir.path()).mkpath("missing");
      dlg.peWXNDir->SetPath(QDir::toNativeSeparators(FDir.filePath("missing")));
      dlg.peWXNDir->OnExecuteBrowse();
      QDir(FDir.path()).rmdir("missing");
    }
    QTest::mouseClick(dlg.bbOK, Qt::LeftButton);
    EXPECT_EQ(dlg.isVisible(), !c.Closes);
    EXPECT_EQ(dlg.result() == QDialog::Accepted, c.Closes);
  }
  // Only the accepted "data" case is checked against the ini, whose WXN entry holds the path with
  // forward slashes as filePath gives it.
  EXPECT_TRUE(Ini().contains("WXN=" + FDir.filePath("data")));
}

// The folder field takes a typed or pasted path and OK checks it as it
// checks a browsed one, saying what is wrong.
TEST_F(OptionsDialogTest, DataFolderCanBeTypedOrPasted) {
  Preferences p(FExe);
  p.SetWXNDir(FDir.filePath("empty"));
  struct Case {
    const char* Name;
    QString Path;
    bool Paste;
    const char* Says;  // in the dialog's label while it stays open; empty when it closes
  };
  // A path to a file fails like a missing folder, and "typed" has a trailing slash yet is still
  // accepted, which is why the saved folder is compared through cleanPath.
  const Case cases[] = {
      {"nothing", "", false, "Type or browse for the folder"},
      {"missing", FDir.filePath("missing"), false, "does not exist"},
      {"a file", FDir.filePath("data/Co-60.ulz"), true, "does not exist"},
      {"no data", FDir.filePath("empty"), true, "No dose data files (*.ulz) were found"},
      {"typed", FDir.filePath("data") + "/", false, ""},
      {"pasted", FDir.filePath("data"), true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Removing the ini first lets Ini().isEmpty() below show that this case alone wrote nothing.
    QFile::remove(FDir.filePath("KelvoDataVivudo.ini"));
    OptionsDialog dlg(p);
    dlg.Initialize(p, poGeneral);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    dlg.pcMain->setCurrentWidget(dlg.tsDirs);
    dlg.peWXNDir->setFocus();
    // Select all and delete clear the preset "empty" folder, so the field then holds only the
    // typed or pasted text checked on the next lines.
    QTest::keyClick(dlg.peWXNDir, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(dlg.peWXNDir, Qt::Key_Delete);
    if (c.Paste) {
      QApplication::clipboard()->setText(QDir::toNativeSeparators(c.Path));
      QTest::keyClick(dlg.peWXNDir, Qt::Key_V, Qt::ControlModifier);
    } else {
      QTest::keyClicks(dlg.peWXNDir, QDir::toNativeSeparators(c.Path));
    }
    EXPECT_EQ(dlg.peWXNDir->text(), QDir::toNativeSeparators(c.Path));
    QTest::keyClick(dlg.peWXNDir, Qt::Key_Return);  // the default button
    // An empty expected message stands for a dialog that accepts and closes.
    const bool closes = QString(c.Says).isEmpty();
    EXPECT_EQ(dlg.isVisible(), !closes);
    EXPECT_EQ(dlg.result() == QDialog::Accepted, closes);
    if (closes) {
      EXPECT_EQ(QDir::cleanPath(dlg.Preference().WXNDir()), QDir::cleanPath(FDir.filePath("data")));
      EXPECT_TRUE(Ini().contains("WXN=" + FDir.filePath("data")));
    } else {
      EXPECT_TRUE(dlg.lDirs->text().contains(c.Says)) << dlg.lDirs->text().toStdString();
      // After a refused OK, focus returns to the folder field so the user can correct it.
      EXPECT_EQ(QApplication::focusWidget(), dlg.peWXNDir);
      EXPECT_TRUE(Ini().isEmpty());
    }
  }
  // A screen reader finds an editable field, not a read-only one.
  OptionsDialog dlg(p);
  dlg.Initialize(p, poGeneral);
  const QAccessible::State st = QAccessible::queryAccessibleInterface(dlg.peWXNDir)->state();
  EXPECT_TRUE(st.editable);
  EXPECT_FALSE(st.readOnly);
}

TEST_F(OptionsDialogTest, UnitsAndRestoreDefaults) {
  Preferences p(FExe);
  p.SetWXNDir(FDir.filePath("data"));
  OptionsDialog dlg(p);
  dlg.Initialize(p, poGeneral);
  dlg.show();
  // The test emits Change itself after SetValue, as a pick made by the user would, so that
  // Preference() follows the combo box.
  dlg.ducbDPUIUnit->SetValue(du_mSv);
  emit dlg.ducbDPUIUnit->Change();
  dlg.aucbMixtureUnit->SetValue(au_kBq);
  emit dlg.aucbMixtureUnit->Change();
  QTest::mouseClick(dlg.cbDPUMIntDays, Qt::LeftButton);
  EXPECT_EQ(dlg.Preference().DPUIDoseUnit(), du_mSv);
  EXPECT_EQ(dlg.Preference().MixtureActivityUnit(), au_kBq);
  EXPECT_TRUE(dlg.Preference().DPUMIntDays());

  // Restore puts units back to du_Sv, au_Bq and tuDay and clears the checkbox, but leaves the data
  // folder as it was.
  QTest::mouseClick(dlg.bbRestoreDefaultValues, Qt::LeftButton);
  EXPECT_EQ(dlg.Preference().DPUIDoseUnit(), du_Sv);
  EXPECT_EQ(dlg.ducbDPUIUnit->Value(), du_Sv);
  EXPECT_EQ(dlg.aucbMixtureUnit->Value(), au_Bq);
  EXPECT_EQ(dlg.tucbDPUMUnit->Value(), tuDay);
  EXPECT_FALSE(dlg.cbDPUMIntDays->isChecked());
  EXPECT_EQ(dlg.Preference().WXNDir(), FDir.filePath("data"));  // the folder stays
}

TEST_F(OptionsDialogTest, GeneralModeRemembersItsPages) {
  Preferences p(FExe);
  p.SetWXNDir(FDir.filePath("data"));
  {
    OptionsDialog dlg(p);
    dlg.Initialize(p, poGeneral);
    dlg.pcMain->setCurrentIndex(1);
    dlg.pcUnits->setCurrentIndex(2);
    // The pages are remembered even on reject, so a new general-mode dialog opens on tab 1, units
    // sub-page 2.
    dlg.reject();
  }
  OptionsDialog again(p);
  again.Initialize(p, poGeneral);
  EXPECT_EQ(again.pcMain->currentIndex(), 1);
  EXPECT_EQ(again.pcUnits->currentIndex(), 2);
}

TEST_F(OptionsDialogTest, CancelChangesNothing) {
  Preferences p(FExe);
  p.SetWXNDir(FDir.filePath("data"));
  OptionsDialog dlg(p);
  dlg.Initialize(p, poDPUIUnits);
  dlg.show();
  dlg.ducbDPUIUnit->SetValue(du_mkSv);
  emit dlg.ducbDPUIUnit->Change();
  // The unit is changed to du_mkSv before Cancel; afterwards the caller's p still reports du_Sv
  // and the ini has no DPUIDosesUnit key.
  QTest::mouseClick(dlg.bbCancel, Qt::LeftButton);
  EXPECT_EQ(dlg.result(), QDialog::Rejected);
  EXPECT_EQ(p.DPUIDoseUnit(), du_Sv);
  EXPECT_FALSE(Ini().contains("DPUIDosesUnit"));
}

}  // namespace

}  // namespace kdv

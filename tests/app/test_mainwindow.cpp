#include "app/MainWindow.h"
#include "app/MaterialsPage.h"

#include "app/MaterialsPage.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/Exceptions.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

#include "support/ViewerFolder.h"

#include <QAccessible>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(MainForm, TitleAndPageTabs) {
  MainWindow form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Vezadozera Vuvod / Kelvo Data Vivudo");
  ASSERT_EQ(form.pcMain->count(), 2);
  EXPECT_EQ(form.pcMain->tabText(0), "   Dose per Intake   ");
  EXPECT_EQ(form.pcMain->tabText(1), "   Radon   ");
  ASSERT_EQ(form.pcDose->count(), 2);
  EXPECT_EQ(form.pcDose->tabText(0), "Radionuclides");
  EXPECT_EQ(form.pcDose->tabText(1), "Materials");
  EXPECT_EQ(form.pcMain->currentWidget(), form.tsDoses);
  EXPECT_EQ(form.pcDose->currentWidget(), form.tsMixture);
  // The designed size, or the available screen when that is smaller.
  const QSize frame = form.frameGeometry().size() - form.size();
  EXPECT_EQ(form.size(), QSize(1008, 729).boundedTo(form.screen()->availableGeometry().size() - frame));
  EXPECT_FALSE(form.grab().isNull());
  // A frame for screen readers, its tabs named without the padding.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&form)->role(), QAccessible::Window);
  QAccessibleInterface* tabs = QAccessible::queryAccessibleInterface(form.pcMain->tabBar());
  EXPECT_EQ(tabs->child(0)->text(QAccessible::Name), "Dose per Intake");
  EXPECT_EQ(tabs->child(1)->text(QAccessible::Name), "Radon");
}

// A program folder of its own with a data folder, and the settings read from it.
class StartUp : public ViewerFolderTest {
 protected:
  void SetUp() override {
    ViewerFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSamples();
  }
};

TEST_F(StartUp, FirstRunShowsTheAboutBoxOnceAndRemembersIt) {
  UseDataFolder(FData);
  {
    MainWindow form;
    form.FormCreate();
    EXPECT_FALSE(StartupFailed);
    EXPECT_EQ(AvailableRNList.Texts(), QStringList({"Co-60", "I-131", "Cs-137"}));
    EXPECT_EQ(AvailableElementList.Texts(), QStringList({"Co", "I", "Cs"}));
    EXPECT_EQ(form.MixtureRNList->GetRNDosesData(0)->RNuclide().Name(), "Co-60");
    EXPECT_TRUE(form.FRadonData->DataLoaded());
    form.show();
    form.FormActivate();
    form.FormActivate();  // only the first activation counts
    EXPECT_EQ(FAboutShown, 1);
    EXPECT_TRUE(form.isVisible());
    // Sample data say so on screen.
    EXPECT_FALSE(form.lSampleNotice->isHidden());
  }
  QFile ini(FDir.filePath("KelvoDataVivudo.ini"));
  ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
  EXPECT_TRUE(ini.readAll().contains("Initialized=1"));

  // The second run: no About box.
  ResetProgramPreference(new Preferences(FDir.filePath("KelvoDataVivudo")));
  MainWindow second;
  second.FormCreate();
  second.FormActivate();
  EXPECT_EQ(FAboutShown, 1);
}

// The first-show work does not wait for an activation that may never come
// (no window manager, focus-stealing prevention): here every activation of
// the window is swallowed, and the About box still comes, once.
TEST_F(StartUp, FirstShowWorkRunsWithoutAnyActivation) {
  struct NoActivation : QObject {
    QObject* window;
    explicit NoActivation(QObject* w) : window(w) {}
    bool eventFilter(QObject* o, QEvent* e) override {
      return o == window && (e->type() == QEvent::WindowActivate || e->type() == QEvent::ActivationChange);
    }
  };
  UseDataFolder(FData);
  MainWindow form;
  NoActivation filter(&form);
  qApp->installEventFilter(&filter);
  form.FormCreate();
  ASSERT_FALSE(StartupFailed);
  form.show();
  EXPECT_EQ(FAboutShown, 0);  // queued, not inside show()
  EXPECT_TRUE(QTest::qWaitFor([&] { return FAboutShown > 0; }, 2000));
  EXPECT_TRUE(form.IsFormActivated);
  form.hide();
  form.show();
  QTest::qWait(50);
  EXPECT_EQ(FAboutShown, 1);
  qApp->removeEventFilter(&filter);
}

// One programmatic choice of element and mass loads that nuclide only: a
// damaged file of the element's first mass is never touched on the way.
TEST_F(StartUp, ADamagedFileOfAnotherCobaltDoesNotStopTheStartOnCo60) {
  const QString dir = FDir.filePath("cobalt");
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir, {"Co-57", "Co-58", "Co-60", "Cs-137"}, error)) << error.toStdString();
  {
    QFile f(QDir(dir).filePath("Co-57.ulz"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(300, 'x'));
  }
  UseDataFolder(dir);
  QStringList errors;
  struct Restore {
    std::function<void(QWidget*, const QString&)> saved;
    ~Restore() { MaterialsPage::ShowLoadError = saved; }
  } restore{MaterialsPage::ShowLoadError};
  MaterialsPage::ShowLoadError = [&](QWidget*, const QString& m) { errors << m; };
  {
    MainWindow form;
    int changes = 0;
    const std::function<void()> notice = form.DPUIPage->OnNuclideChanged;
    form.DPUIPage->OnNuclideChanged = [&] {
      ++changes;
      notice();
    };
    form.FormCreate();
    EXPECT_FALSE(StartupFailed);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(' ').toStdString();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(form.DPUIPage->rnpDPUI->RNXname(), "Co-60");
    EXPECT_LE(form.DPUIPage->rnpDPUI->Selector().UndoList().size(), 1u);
    EXPECT_TRUE(form.DPUIPage->CopyText().startsWith("Radionuclide\tCo-60\r\n"));
    // The damaged file is still reported when the user asks for it.
    form.DPUIPage->rnpDPUI->SetRNXname("Co-57");
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(form.DPUIPage->rnpDPUI->RNXname(), "Co-60");
  }
}

TEST_F(StartUp, AFolderWithoutDoseDataAsksForOne) {
  const QString empty = FDir.filePath("empty");
  QDir().mkpath(empty);
  struct Case {
    const char* Name;
    bool Confirm;
    bool Failed;
  };
  for (const Case c : {Case{"cancelled", false, true}, Case{"confirmed", true, false}}) {
    SCOPED_TRACE(c.Name);
    StartupFailed = false;
    UseDataFolder(empty);
    int asked = 0;
    Preferences::EditDialog = [&](Preferences& p, OptionsPage mode) {
      ++asked;
      EXPECT_EQ(mode, poMORVDataDir);
      if (c.Confirm) p.SetWXNDir(FData);
      return c.Confirm;
    };
    MainWindow form;
    EXPECT_NO_THROW(form.FormCreate());  // cancelling is not an error: no message
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(StartupFailed, c.Failed);
    EXPECT_EQ(form.MixtureRNList != nullptr, !c.Failed);
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.isVisible(), !c.Failed);
  }
}

// Co-60 missing or damaged: its message, then the first nuclide of the
// folder (in the selector's order) that loads; the others are tried without
// a message. Only a folder where nothing loads asks for another folder.
TEST_F(StartUp, StartsOnTheFirstNuclideThatLoads) {
  const auto damage = [this](const char* name) {
    QFile f(QDir(FData).filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(100);
    f.write("x");
  };
  const QString corruptCo = "DataFileException: The structure of the file " + QDir(FData).filePath("Co-60.ulz") +
                            " is corrupted";
  const struct {
    const char* What;
    std::function<void()> Spoil;
    QString Message;
    const char* Start;  // nullptr: nothing loads
  } cases[] = {
      {"Co-60 missing", [&] { QFile::remove(QDir(FData).filePath("Co-60.ulz")); },
       "DataFileException: Can not find file for Co-60", "I-131"},
      {"Co-60 and I-131 damaged", [&] { damage("Co-60.ulz"), damage("I-131.ulz"); }, corruptCo, "Cs-137"},
      {"every file damaged", [&] { damage("Co-60.ulz"), damage("I-131.ulz"), damage("Cs-137.ulz"); }, corruptCo,
       nullptr},
  };
  const auto savedShow = MaterialsPage::ShowLoadError;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QDir(FData).removeRecursively();
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FData, {"Co-60", "Cs-137", "I-131"}, error));
    c.Spoil();
    StartupFailed = false;
    UseDataFolder(FData);
    QStringList shown;
    MaterialsPage::ShowLoadError = [&](QWidget*, const QString& m) { shown << m; };
    int asked = 0;
    Preferences::EditDialog = [&](Preferences&, OptionsPage) { return ++asked, false; };
    MainWindow form;
    EXPECT_NO_THROW(form.FormCreate());
    EXPECT_EQ(shown, QStringList{c.Message}) << shown.join(" / ").toStdString();
    EXPECT_EQ(asked, c.Start ? 0 : 1);
    EXPECT_EQ(StartupFailed, !c.Start);
    if (c.Start) {
      EXPECT_EQ(form.MixtureRNList->GetRNDosesData(0)->RNuclide().Name(), c.Start);
      EXPECT_EQ(form.DPUIPage->Data->RNuclide().Name(), c.Start);
    }
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.isVisible(), c.Start != nullptr);
  }
  MaterialsPage::ShowLoadError = savedShow;
}

}  // namespace

}  // namespace kdv

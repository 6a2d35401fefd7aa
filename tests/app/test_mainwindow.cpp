#include "app/MainWindow.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Exceptions.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

TEST(MainForm, TitleAndPageTabs) {
  TMainForm form;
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
}

// A program folder of its own with a data folder, and the settings read from it.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    ASSERT_TRUE(FDir.isValid() && FConfig.isValid());
    FOldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("XDG_CONFIG_HOME", FConfig.path().toLocal8Bit());
    TRNXindex::StartUp();
    FData = FDir.filePath("data");
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FData, {"Co-60", "Cs-137", "I-131"}, error)) << error.toStdString();
    StartupFailed = false;
    FSavedAbout = TMainForm::ShowAbout;
    TMainForm::ShowAbout = [this](QWidget*) { ++FAboutShown; };
  }
  void TearDown() override {
    if (!RNXDataBuiltIn()) return;
    TMainForm::ShowAbout = FSavedAbout;
    ResetProgramPreference();
    StartupFailed = false;
    qputenv("XDG_CONFIG_HOME", FOldConfig);
    TRNXindex::ShutDown();
  }
  void UseDataFolder(const QString& dir) {
    TXJIniFile ini(FDir.filePath("KelvoDataVivudo.ini"));
    ini.WriteString("Directories", "WXN", dir);
    ASSERT_TRUE(ini.Save());
    ResetProgramPreference(new TXJProgramPreference(FDir.filePath("KelvoDataVivudo")));
  }
  QTemporaryDir FDir, FConfig;
  QByteArray FOldConfig;
  QString FData;
  int FAboutShown = 0;
  std::function<void(QWidget*)> FSavedAbout;
};

TEST_F(StartUp, FirstRunShowsTheAboutBoxOnceAndRemembersIt) {
  UseDataFolder(FData);
  {
    TMainForm form;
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
  ResetProgramPreference(new TXJProgramPreference(FDir.filePath("KelvoDataVivudo")));
  TMainForm second;
  second.FormCreate();
  second.FormActivate();
  EXPECT_EQ(FAboutShown, 1);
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
    TXJProgramPreference::EditDialog = [&](TXJProgramPreference& p, TXJProgramOptionsDialogType mode) {
      ++asked;
      EXPECT_EQ(mode, poMORVDataDir);
      if (c.Confirm) p.SetWXNDir(FData);
      return c.Confirm;
    };
    TMainForm form;
    EXPECT_NO_THROW(form.FormCreate());  // cancelling is not an error: no message
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(StartupFailed, c.Failed);
    EXPECT_EQ(form.MixtureRNList != nullptr, !c.Failed);
    form.show();
    form.FormActivate();
    EXPECT_EQ(form.isVisible(), !c.Failed);
  }
}

TEST_F(StartUp, AMissingExampleNuclideIsReportedByName) {
  ASSERT_TRUE(QFile::remove(QDir(FData).filePath("Co-60.ulz")));
  UseDataFolder(FData);
  TMainForm form;
  try {
    form.FormCreate();
    ADD_FAILURE() << "no exception";
  } catch (const EWrongDataFileException& e) {
    EXPECT_EQ(e.Message(), "DataFileException: Can not find file for Co-60");
  }
  EXPECT_TRUE(StartupFailed);
  form.show();
  form.FormActivate();
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(FAboutShown, 0);
}

}  // namespace

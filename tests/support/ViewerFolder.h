// A program folder of its own for tests of the main window: its own settings
// folder, the built-in index, the About box counted instead of shown, and the
// program's globals put back afterwards (by the guard).
#pragma once

#include "app/MainWindow.h"
#include "support/GlobalsGuard.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"

#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace kdv {

class ViewerFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    ASSERT_TRUE(FDir.isValid() && FConfig.isValid());
    FGlobals.UseConfigFolder(FConfig.path());
    FGlobals.ResetPreferencesAtEnd();
    NuclideIndex::StartUp();
    StartupFailed = false;
    MainWindow::ShowAbout = [this](QWidget*) { ++FAboutShown; };
  }
  void TearDown() override {
    FForm.reset();
    StartupFailed = false;
  }
  // Sample files of a few common nuclides in FData.
  void WriteSamples() {
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FData, {"Co-60", "Cs-137", "I-131"}, error)) << error.toStdString();
  }
  // The settings name dir as the data folder and are read afresh.
  void UseDataFolder(const QString& dir) {
    IniFile ini(FDir.filePath("KelvoDataVivudo.ini"));
    ini.WriteString("Directories", "WXN", dir);
    ASSERT_TRUE(ini.Save());
    ResetProgramPreference(new Preferences(FDir.filePath("KelvoDataVivudo")));
  }
  // The main window on FData, shown and activated as at a real start.
  MainWindow& Start() {
    UseDataFolder(FData);
    FForm = std::make_unique<MainWindow>();
    FForm->FormCreate();
    EXPECT_FALSE(StartupFailed);
    FForm->show();
    FForm->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(FForm.get()));
    FForm->FormActivate();
    return *FForm;
  }

  GlobalsGuard FGlobals;
  QTemporaryDir FDir, FConfig;
  QString FData = FDir.filePath("data");
  int FAboutShown = 0;
  std::unique_ptr<MainWindow> FForm;
};

}  // namespace kdv

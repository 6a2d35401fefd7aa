// Saves every static hook and global a test may replace and puts them back
// when it goes, so that tests never depend on the order they run in. A
// fixture holds one as its first member: it is then restored last, after the
// fixture's widgets are gone. The core tests see no widget headers: there it
// keeps the core's globals only.
#pragma once

#if __has_include(<QWidget>)
#define KDV_GUARD_WIDGETS 1
#endif

#include "decaydata/NuclideIndex.h"
#include "dosedata/MixtureList.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"

#ifdef KDV_GUARD_WIDGETS
#include "app/MainWindow.h"
#include "app/MixturePage.h"
#include "app/OptionsDialog.h"
#include "app/TableExport.h"
#include "text/widgets/ReportError.h"
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "text/widgets/HintManager.h"
#endif

#include <QByteArray>
#include <QtGlobal>
#include <functional>

namespace kdv {

class GlobalsGuard {
 public:
  GlobalsGuard()
      : FEditDialog(Preferences::EditDialog),
        FCanWrite(Preferences::CanWrite),
        FForceCellUpdate(ForceCellUpdate),
        FStartupFailed(StartupFailed),
        FHadIndex(NuclideIndex::HasItems()),
        FHadConfig(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")),
        FConfig(qgetenv("XDG_CONFIG_HOME")) {
#ifdef KDV_GUARD_WIDGETS
    FErrorReporter = ErrorReporterHook();
    FAdvFilterShown = AdvFilterDialogShownHook();
    FRunAddDialog = MixturePage::RunAddDialog;
    FSaveFileName = TableExportDialogs::SaveFileName;
    FPrintDialog = TableExportDialogs::Print;
    FOpenMixtureName = MixturePage::GetOpenMixtureName;
    FConfirmClear = MixturePage::ConfirmClear;
    FShowAbout = MainWindow::ShowAbout;
    FIsForeground = HintManager::Instance().IsForeground;
    FCursorPos = HintManager::Instance().CursorPos;
    FHints = ApplicationHints();
    FLastPage = OptionsDialog::LastPageIndex;
    FLastUnitsPage = OptionsDialog::LastUnitsPageIndex;
#endif
  }

  ~GlobalsGuard() {
    // An index the test loaded goes; the settings object it made goes too.
    if (!FHadIndex) NuclideIndex::ShutDown();
    if (FResetPreferences) ResetProgramPreference();
    FHadConfig ? qputenv("XDG_CONFIG_HOME", FConfig) : qunsetenv("XDG_CONFIG_HOME");
    Preferences::EditDialog = FEditDialog;
    Preferences::CanWrite = FCanWrite;
    ForceCellUpdate = FForceCellUpdate;
    StartupFailed = FStartupFailed;
#ifdef KDV_GUARD_WIDGETS
    ErrorReporterHook() = FErrorReporter;
    AdvFilterDialogShownHook() = FAdvFilterShown;
    MixturePage::RunAddDialog = FRunAddDialog;
    TableExportDialogs::SaveFileName = FSaveFileName;
    TableExportDialogs::Print = FPrintDialog;
    MixturePage::GetOpenMixtureName = FOpenMixtureName;
    MixturePage::ConfirmClear = FConfirmClear;
    MainWindow::ShowAbout = FShowAbout;
    HintManager::Instance().IsForeground = FIsForeground;
    HintManager::Instance().CursorPos = FCursorPos;
    ApplicationHints() = FHints;
    OptionsDialog::LastPageIndex = FLastPage;
    OptionsDialog::LastUnitsPageIndex = FLastUnitsPage;
#endif
  }

  GlobalsGuard(const GlobalsGuard&) = delete;
  GlobalsGuard& operator=(const GlobalsGuard&) = delete;

  // The program's settings object is freed at the end (tests that make one).
  void ResetPreferencesAtEnd() { FResetPreferences = true; }
  // A configuration folder of the test's own for the guard's lifetime.
  void UseConfigFolder(const QString& dir) { qputenv("XDG_CONFIG_HOME", dir.toLocal8Bit()); }

 private:
  Preferences::EditDialogHook FEditDialog;
  decltype(Preferences::CanWrite) FCanWrite;
  bool FForceCellUpdate, FStartupFailed;
  bool FHadIndex;
  bool FHadConfig;
  QByteArray FConfig;
  bool FResetPreferences = false;
#ifdef KDV_GUARD_WIDGETS
  std::function<bool(QWidget*, const QString&)> FConfirmClear;
  ErrorReporter FErrorReporter;
  std::function<void(AdvancedFilterDialog&)> FAdvFilterShown;
  decltype(MixturePage::RunAddDialog) FRunAddDialog;
  decltype(TableExportDialogs::SaveFileName) FSaveFileName;
  decltype(TableExportDialogs::Print) FPrintDialog;
  decltype(MixturePage::GetOpenMixtureName) FOpenMixtureName;
  decltype(MainWindow::ShowAbout) FShowAbout;
  std::function<bool()> FIsForeground;
  std::function<QPoint()> FCursorPos;
  HintSettings FHints;
  int FLastPage = -1, FLastUnitsPage = -1;
#endif
};

}  // namespace kdv

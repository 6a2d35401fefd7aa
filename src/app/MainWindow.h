// The main window: the page tabs, the help button, and the program's
// start-up and first activation.
#pragma once

#include "app/AppTitle.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTabWidget;

namespace kdv {

class SplitButton;
class MaterialsPage;
class MixturePage;
class RadonPage;
class NuclideDoseData;
class OptionsDialog;
class Preferences;
class MixtureList;
class RadonData;
enum class DataSource;

class MainWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MainWindow(QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up steps after the controls exist: settings, the data folder
  // (through the Options dialog when it holds no dose data file), the data
  // objects and the pages. A failed load of the example nuclide leaves by
  // its exception with StartupFailed set; a cancelled Options dialog sets
  // StartupFailed without a message.
  void FormCreate();
  // The first-show work (the About box on the very first run, fonts, the
  // Materials page's lists), once. Queued after the window's first show, not
  // left to its activation: without a window manager, or behind another
  // window, activation may never come. Closes the window when start-up failed.
  void FormActivate();

  // Whether some shown data are the synthetic sample set.
  bool ShowsSampleData() const;
  void UpdateSampleNotice();

  QTabWidget* pcMain = nullptr;
  QTabWidget* pcDose = nullptr;
  QWidget* tsDoses = nullptr;
  QWidget* tsMixture = nullptr;
  QWidget* tsDPUI = nullptr;
  QWidget* tsRadon = nullptr;
  QWidget* pbHelpPanel = nullptr;
  SplitButton* KTpbHelp = nullptr;
  QMenu* pmHelp = nullptr;
  QAction *aOptions = nullptr, *aAbout = nullptr, *aKeyTerms = nullptr, *aDMWTaskGrp = nullptr, *aLicence = nullptr;
  QLabel* lSampleNotice = nullptr;
  MaterialsPage* DPUIPage = nullptr;
  MixturePage* mixturePage = nullptr;  // made once the mixture list exists
  RadonPage* radonPage = nullptr;
  bool IsFormActivated = false;  // the first-show work has run

  std::unique_ptr<NuclideDoseData> DPUI_RNData;
  std::unique_ptr<MixtureList> MixtureRNList;
  std::unique_ptr<RadonData> FRadonData;

  // "Options…" (Ctrl+Comma): the Options dialog on the page last shown, not
  // modal to the caller (it returns at once); OK applies the edited settings.
  void ShowOptions();
  QPointer<OptionsDialog> Options;
  // The settings confirmed in the Options dialog: units and digits of the
  // pages, and a new data folder for every page.
  void ApplyOptions(const Preferences& edited);
  // What the folder of the nuclide shown holds (unmarked while none is loaded).
  DataSource OpenDataSource() const;

  // How the About box is shown (tests replace it).
  static std::function<void(QWidget* parent)> ShowAbout;

 protected:
  void showEvent(QShowEvent* e) override;
  // Ctrl+Tab and Ctrl+Shift+Tab from any control of the window.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void CreateHelpPanel();
  // The saved units into the pages' selectors (start-up, confirmed Options dialog).
  void ApplySavedUnits();
  // The pages read a new data folder; false (with a message, the old folder
  // kept) when no file of it loads.
  bool SwitchDataFolder(const QString& dir);
  // First activation: title fonts of the grids and drop-down fonts of the unit selectors.
  void AlignFonts();
  // The data source line gives way to the page tabs.
  void FitSourceLine();
  // The next (previous) of the three pages, by Ctrl+Tab (Ctrl+Shift+Tab).
  void StepPage(bool back);
  bool FFirstShowQueued = false;
};

}  // namespace kdv

// The Options dialog: the data folder and the units of the pages, edited on
// a copy of the settings and written to the ini file on OK.
#pragma once

#include "settings/Preferences.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;
class TXJActivityUnitComboBox;
class TXJDoseUnitComboBox;
class TXJPathEdit;
class TXJTimeUnitComboBox;

class TProgramOptionsForm : public QDialog {
  Q_OBJECT
 public:
  explicit TProgramOptionsForm(const TXJProgramPreference& exeOf, QWidget* parent = nullptr);
  ~TProgramOptionsForm() override;

  void Initialize(const TXJProgramPreference& APreference, TXJProgramOptionsDialogType AOptions);
  TXJProgramPreference& Preference() { return *FPreference; }

  // Shared by every dialog of the process: the pages last shown in general mode.
  static int LastPageIndex, LastUnitsPageIndex;

  QTabWidget* pcMain;
  QWidget *tsDirs, *tsUnits;
  QLabel* lDirs;
  TXJPathEdit* peWXNDir;
  QTabWidget* pcUnits;
  QWidget *tsDPUM, *tsMixture, *tsDPUI;
  TXJDoseUnitComboBox *ducbDPUMUnit, *ducbMixtureUnit, *ducbDPUIUnit;
  TXJActivityUnitComboBox *aucbDPUMContentUnit, *aucbDPUMIntakeUnit, *aucbMixtureUnit, *aucbDPUIUnit;
  TXJTimeUnitComboBox* tucbDPUMUnit;
  QCheckBox* cbDPUMIntDays;
  QPushButton *bbRestoreDefaultValues, *bbOK, *bbCancel;

 public slots:
  void accept() override;
  void done(int r) override;

 private:
  void ShowValues();
  void SetTabVisible(QWidget* page, bool visible);
  std::unique_ptr<TXJProgramPreference> FPreference;
  TXJProgramOptionsDialogType FOptions = poGeneral;
};

// The body of TXJProgramPreference::ExecEditDlg: true when confirmed, and
// then APreference holds the edited settings.
bool ExecOptionsDialog(TXJProgramPreference& APreference, TXJProgramOptionsDialogType AOptions);

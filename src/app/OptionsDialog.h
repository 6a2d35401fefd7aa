// The Options dialog: the data folder and the units of the pages, edited on
// a copy of the settings and written to the ini file on OK.
#pragma once

#include "settings/Preferences.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace kdv {

class ActivityUnitComboBox;
class DoseUnitComboBox;
class PathEdit;
class TimeUnitComboBox;

class OptionsDialog : public QDialog {
  Q_OBJECT
 public:
  explicit OptionsDialog(const Preferences& exeOf, QWidget* parent = nullptr);
  ~OptionsDialog() override;

  void Initialize(const Preferences& APreference, OptionsPage AOptions);
  Preferences& Preference() { return *FPreference; }

  // Shared by every dialog of the process: the pages last shown in general mode.
  static int LastPageIndex, LastUnitsPageIndex;

  QTabWidget* pcMain;
  QWidget *tsDirs, *tsUnits;
  QLabel* lDirs;
  PathEdit* peWXNDir;
  QTabWidget* pcUnits;
  QWidget *tsDPUM, *tsMixture, *tsDPUI;
  DoseUnitComboBox *ducbDPUMUnit, *ducbMixtureUnit, *ducbDPUIUnit;
  ActivityUnitComboBox *aucbDPUMContentUnit, *aucbDPUMIntakeUnit, *aucbMixtureUnit, *aucbDPUIUnit;
  TimeUnitComboBox* tucbDPUMUnit;
  QCheckBox* cbDPUMIntDays;
  QComboBox* cbDigits;  // significant digits of the dose coefficients
  QPushButton *bbRestoreDefaultValues, *bbOK, *bbCancel;

 public slots:
  void accept() override;
  void done(int r) override;

 private:
  void ShowValues();
  void SetTabVisible(QWidget* page, bool visible);
  std::unique_ptr<Preferences> FPreference;
  OptionsPage FOptions = poGeneral;
};

// The body of Preferences::ExecEditDlg: true when confirmed, and
// then APreference holds the edited settings.
bool ExecOptionsDialog(Preferences& APreference, OptionsPage AOptions);

}  // namespace kdv

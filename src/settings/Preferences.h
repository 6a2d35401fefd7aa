// The program's settings and their ini file.
#pragma once

#include "settings/Units.h"

#include <QString>
#include <functional>

namespace kdv {

enum OptionsPage : uint8_t { poGeneral, poMORVDataDir, poMixtureUnits, poDPUIUnits };

class Preferences {
 public:
  using ExecEditDlgEvent = std::function<void(Preferences* Sender)>;
  // The Options dialog lives in the widget layer; it registers itself here.
  using EditDialogHook = std::function<bool(Preferences&, OptionsPage)>;
  static EditDialogHook EditDialog;

  // exePath: the running executable (empty: this process's own).
  explicit Preferences(const QString& exePath = QString());

  void Assign(const Preferences& APreference);
  void RestoreDefaultValues();
  void Read();
  // A failure keeps the old files whole and the settings in memory as they
  // are; error (when given) names the file and the reason.
  bool Write(QString* error = nullptr);
  bool CheckIniExists() const;
  bool ExecEditDlg(OptionsPage AOptions);

  // The ini file beside the executable is read first, then the user's own
  // file (in the configuration folder) on top of it. Settings are written to
  // the file beside the executable when it and its folder can be written
  // (a save never rewrites a file in place), else to the user's file; a user's file that
  // exists is kept up to date as well, since it is read last. An installed
  // program never writes beside its executable, even where it could (as root).
  QString IniFileName() const;  // the file written first
  bool ExeIniWritable() const;
  // Whether a file or folder can be written (replaceable in tests, which may run as root).
  static std::function<bool(const QString&)> CanWrite;
  QString ExeIniFileName() const;
  QString UserIniFileName() const;

  bool AutoSave() const { return FAutoSave; }
  void SetAutoSave(bool v) { FAutoSave = v; }
  const QString& StartUpDir() const { return FStartUpDir; }
  const QString& ExeName() const { return FExeName; }
  const QString& WXNDir() const { return FWXNDir; }
  void SetWXNDir(const QString& Value);
  // KelvoData beside the executable; in an install, its shared data folder.
  const QString& DefaultWXNDir() const { return FDefaultWXNDir; }
  bool Installed() const { return FInstalled; }

  ActivityUnitKind MixtureActivityUnit() const { return FMixtureActivityUnit; }
  ActivityUnitKind DPUMContentActivityUnit() const { return FDPUMContentActivityUnit; }
  ActivityUnitKind DPUMIntakeActivityUnit() const { return FDPUMIntakeActivityUnit; }
  ActivityUnitKind DPUIActivityUnit() const { return FDPUIActivityUnit; }
  DoseUnitKind MixtureDoseUnit() const { return FMixtureDoseUnit; }
  DoseUnitKind DPUMDoseUnit() const { return FDPUMDoseUnit; }
  DoseUnitKind DPUIDoseUnit() const { return FDPUIDoseUnit; }
  DurationUnit DPUMTimeUnit() const { return FDPUMTimeUnit; }
  bool DPUMIntDays() const { return FDPUMIntDays; }
  bool NotFirstRun() const { return FNotFirstRun; }

  // Unit setters ignore values outside the units the program offers.
  void SetMixtureActivityUnit(int v) { SetActivity(FMixtureActivityUnit, v); }
  void SetDPUMContentActivityUnit(int v) { SetActivity(FDPUMContentActivityUnit, v); }
  void SetDPUMIntakeActivityUnit(int v) { SetActivity(FDPUMIntakeActivityUnit, v); }
  void SetDPUIActivityUnit(int v) { SetActivity(FDPUIActivityUnit, v); }
  void SetMixtureDoseUnit(int v) { SetDose(FMixtureDoseUnit, v); }
  void SetDPUMDoseUnit(int v) { SetDose(FDPUMDoseUnit, v); }
  void SetDPUIDoseUnit(int v) { SetDose(FDPUIDoseUnit, v); }
  void SetDPUMTimeUnit(int v);
  void SetDPUMIntDays(bool v) { FDPUMIntDays = v; }
  // Only false -> true is taken, and then the settings are written at once.
  void SetNotFirstRun(bool Value);

  ExecEditDlgEvent OnExecEditDlg;

  static bool IsAllowedActivityUnit(int v);
  static bool IsAllowedDoseUnit(int v);
  static bool IsAllowedTimeUnit(int v);

 private:
  bool WriteTo(const QString& file, QString& error) const;
  static void SetActivity(ActivityUnitKind& field, int v) {
    if (IsAllowedActivityUnit(v)) field = static_cast<ActivityUnitKind>(v);
  }
  static void SetDose(DoseUnitKind& field, int v) {
    if (IsAllowedDoseUnit(v)) field = static_cast<DoseUnitKind>(v);
  }

  bool FAutoSave = false;
  QString FStartUpDir;
  QString FExeName;
  QString FWXNDir;
  QString FDefaultWXNDir;
  bool FInstalled = false;
  ActivityUnitKind FMixtureActivityUnit = au_Bq;
  ActivityUnitKind FDPUMContentActivityUnit = au_Bq;
  ActivityUnitKind FDPUMIntakeActivityUnit = au_Bq;
  ActivityUnitKind FDPUIActivityUnit = au_Bq;
  DoseUnitKind FMixtureDoseUnit = du_Sv;
  DoseUnitKind FDPUMDoseUnit = du_Sv;
  DoseUnitKind FDPUIDoseUnit = du_Sv;
  DurationUnit FDPUMTimeUnit = tuDay;
  bool FDPUMIntDays = false;
  bool FNotFirstRun = false;
};

// The process-wide settings, created by the main window.
extern Preferences* ProgramPreference;
// Frees the process-wide settings and puts `replacement` (may be null) in
// their place; the write check and the dialog hook return to their defaults.
// Start-up, shutdown and test fixtures go through here.
void ResetProgramPreference(Preferences* replacement = nullptr);

}  // namespace kdv

/*
 * Holds the program's preferences: data folder, auto-save, first-run flag and display units. The
 * constructor finds the program's folder and install layout, sets defaults, then Read layers the
 * INI file beside the program under the user's own file. Write saves to whichever of the two
 * applies, keeping the user's file current when it exists. CanWrite and EditDialog are replaceable
 * static hooks, and ResetProgramPreference swaps the global instance and puts both hooks back to
 * their defaults.
 */
#include "settings/Preferences.h"

#include "settings/IniFile.h"
#include "settings/InstallLayout.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace kdv {

// Deleted and replaced by ResetProgramPreference, which owns it.
Preferences* ProgramPreference = nullptr;
Preferences::EditDialogHook Preferences::EditDialog;

namespace {
const QString General = QStringLiteral("General");
const QString Directories = QStringLiteral("Directories");
const QString Units = QStringLiteral("Units");

bool DirExists(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }
}  // namespace

Preferences::Preferences(const QString& exePath) {
  // An empty path uses the running program's own file.
  const QString exe = exePath.isEmpty() ? QCoreApplication::applicationFilePath() : exePath;
  const QFileInfo fi(exe);
  FExeName = fi.fileName();
  FStartUpDir = QDir::cleanPath(fi.absolutePath());
  const InstallLayout layout = InstallLayoutOf(FStartUpDir);
  FInstalled = layout.Installed;
  FDefaultWXNDir = layout.DefaultDataDir;
  FWXNDir = DefaultWXNDir();
  RestoreDefaultValues();
  Read();
  // If the folder Read left does not exist, SetWXNDir falls back to the start-up folder. It
  // changes nothing when that folder is already the current value.
  if (!DirExists(FWXNDir)) SetWXNDir(FStartUpDir);
}

bool Preferences::IsAllowedActivityUnit(int v) {
  return v == au__mBq || v == au_Bq || v == au_kBq || v == au_MBq;
}
bool Preferences::IsAllowedDoseUnit(int v) { return v == du_mkSv || v == du_mSv || v == du_Sv; }
bool Preferences::IsAllowedTimeUnit(int v) { return v == tuYear || v == tuDay || v == tuHour; }

void Preferences::SetDPUMTimeUnit(int v) {
  if (IsAllowedTimeUnit(v)) FDPUMTimeUnit = static_cast<DurationUnit>(v);
}

void Preferences::SetWXNDir(const QString& Value) {
  // The same value returns before the existence check.
  if (Value == FWXNDir) return;
  FWXNDir = Value;
  // The fallbacks run in order: the given folder, then DefaultWXNDir(), then the start-up folder,
  // which is taken without a check.
  if (DirExists(FWXNDir)) return;
  FWXNDir = DefaultWXNDir();
  if (DirExists(FWXNDir)) return;
  FWXNDir = FStartUpDir;
}

void Preferences::SetNotFirstRun(bool Value) {
  // Only a change from false to true is stored and written at once. Passing false is ignored, and
  // once the flag is set it is never written again from here.
  if (FNotFirstRun || !Value) return;
  FNotFirstRun = true;
  Write();
}

void Preferences::Assign(const Preferences& p) {
  SetWXNDir(p.FWXNDir);
  SetAutoSave(p.FAutoSave);
  // Copied directly, so assigning the first-run flag never triggers the write that SetNotFirstRun
  // does.
  FNotFirstRun = p.FNotFirstRun;
  SetMixtureActivityUnit(p.FMixtureActivityUnit);
  SetMixtureDoseUnit(p.FMixtureDoseUnit);
  SetDPUMContentActivityUnit(p.FDPUMContentActivityUnit);
  SetDPUMIntakeActivityUnit(p.FDPUMIntakeActivityUnit);
  SetDPUMDoseUnit(p.FDPUMDoseUnit);
  SetDPUMTimeUnit(p.FDPUMTimeUnit);
  SetDPUIActivityUnit(p.FDPUIActivityUnit);
  SetDPUIDoseUnit(p.FDPUIDoseUnit);
  FDPUMIntDays = p.FDPUMIntDays;
}

void Preferences::RestoreDefaultValues() {
  FMixtureActivityUnit = au_Bq;
  FDPUMContentActivityUnit = au_Bq;
  FDPUMIntakeActivityUnit = au_Bq;
  FDPUIActivityUnit = au_Bq;
  FMixtureDoseUnit = du_Sv;
  FDPUMDoseUnit = du_Sv;
  FDPUIDoseUnit = du_Sv;
  FDPUMTimeUnit = tuDay;
  FDPUMIntDays = false;
}

QString Preferences::ExeIniFileName() const {
  // For "prog.exe" this is "<start-up folder>/prog.ini"; completeBaseName drops only the last
  // suffix, so "a.b.exe" gives "a.b.ini".
  return FStartUpDir + QLatin1Char('/') + QFileInfo(FExeName).completeBaseName() + QStringLiteral(".ini");
}

QString Preferences::UserIniFileName() const {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/KelvoDataVivudo/") +
         QFileInfo(FExeName).completeBaseName() + QStringLiteral(".ini");
}

namespace {
bool DefaultCanWrite(const QString& path);
}  // namespace

// Replaceable for tests; ResetProgramPreference restores this default.
std::function<bool(const QString&)> Preferences::CanWrite = &DefaultCanWrite;

void ResetProgramPreference(Preferences* replacement) {
  delete ProgramPreference;
  ProgramPreference = replacement;
  Preferences::CanWrite = &DefaultCanWrite;
  Preferences::EditDialog = nullptr;
}

namespace {
bool DefaultCanWrite(const QString& path) { return QFileInfo(path).isWritable(); }
}  // namespace

bool Preferences::ExeIniWritable() const {
  // An installed program never writes beside itself, so its settings go to the user's file.
  if (FInstalled) return false;
  const QString exeIni = ExeIniFileName();
  // A save makes a new file beside the old one, so the folder must take one;
  // rewriting in place could leave a truncated file behind.
  if (QFileInfo::exists(exeIni) && !(QFileInfo(exeIni).isFile() && CanWrite(exeIni))) return false;
  return CanWrite(FStartUpDir);
}

QString Preferences::IniFileName() const { return ExeIniWritable() ? ExeIniFileName() : UserIniFileName(); }

bool Preferences::CheckIniExists() const {
  return QFileInfo::exists(ExeIniFileName()) || QFileInfo::exists(UserIniFileName());
}

void Preferences::Read() {
  // The administrator's file beside the program first, then the user's own on top.
  IniFile exeIni(ExeIniFileName()), userIni(UserIniFileName());
  const bool haveExe = exeIni.Load();
  const bool haveUser = userIni.Load();
  // With neither file present, the values already set stay as they are.
  if (!haveExe && !haveUser) return;
  RestoreDefaultValues();
  FAutoSave = false;
  FNotFirstRun = false;
  // Used when neither file names a data folder; it passes through SetWXNDir's fallbacks.
  QString dir = QStringLiteral("KelvoData");
  // Each read takes the value so far as its default, so a key in the user's file overrides the
  // program's file and a missing key keeps the earlier value. Units go through their setters, so
  // SetDPUMTimeUnit drops a time unit that is not year, day or hour.
  for (const IniFile* ini : {&exeIni, &userIni}) {
    FAutoSave = ini->ReadBool(General, QStringLiteral("AutoSave"), FAutoSave);
    FNotFirstRun = ini->ReadBool(General, QStringLiteral("Initialized"), FNotFirstRun);
    dir = ini->ReadString(Directories, QStringLiteral("WXN"), dir);
    SetMixtureActivityUnit(ini->ReadInteger(Units, QStringLiteral("MixtureActivityUnit"), FMixtureActivityUnit));
    SetMixtureDoseUnit(ini->ReadInteger(Units, QStringLiteral("MixtureDoseUnit"), FMixtureDoseUnit));
    SetDPUMContentActivityUnit(
        ini->ReadInteger(Units, QStringLiteral("DPUMContentActivityUnit"), FDPUMContentActivityUnit));
    SetDPUMIntakeActivityUnit(
        ini->ReadInteger(Units, QStringLiteral("DPUMIntakeActivityUnit"), FDPUMIntakeActivityUnit));
    SetDPUMDoseUnit(ini->ReadInteger(Units, QStringLiteral("DPUMDoseUnit"), FDPUMDoseUnit));
    SetDPUMTimeUnit(ini->ReadInteger(Units, QStringLiteral("DPUMTimeUnit"), FDPUMTimeUnit));
    FDPUMIntDays = ini->ReadBool(Units, QStringLiteral("DPUMIntDaysOnly"), FDPUMIntDays);
    SetDPUIActivityUnit(ini->ReadInteger(Units, QStringLiteral("DPUIActivityUnit"), FDPUIActivityUnit));
    SetDPUIDoseUnit(ini->ReadInteger(Units, QStringLiteral("DPUIDosesUnit"), FDPUIDoseUnit));
  }
  SetWXNDir(dir);
}

bool Preferences::WriteTo(const QString& file, QString& error) const {
  // Creates the folder first, since the user's config folder may not exist yet.
  QDir().mkpath(QFileInfo(file).absolutePath());
  IniFile ini(file);
  ini.Load();  // keeps whatever else the file holds
  ini.WriteBool(General, QStringLiteral("AutoSave"), FAutoSave);
  ini.WriteBool(General, QStringLiteral("Initialized"), FNotFirstRun);
  ini.WriteString(Directories, QStringLiteral("WXN"), FWXNDir);
  ini.WriteInteger(Units, QStringLiteral("MixtureActivityUnit"), FMixtureActivityUnit);
  ini.WriteInteger(Units, QStringLiteral("MixtureDoseUnit"), FMixtureDoseUnit);
  ini.WriteInteger(Units, QStringLiteral("DPUMContentActivityUnit"), FDPUMContentActivityUnit);
  ini.WriteInteger(Units, QStringLiteral("DPUMIntakeActivityUnit"), FDPUMIntakeActivityUnit);
  ini.WriteInteger(Units, QStringLiteral("DPUMDoseUnit"), FDPUMDoseUnit);
  ini.WriteInteger(Units, QStringLiteral("DPUMTimeUnit"), FDPUMTimeUnit);
  ini.WriteBool(Units, QStringLiteral("DPUMIntDaysOnly"), FDPUMIntDays);
  ini.WriteInteger(Units, QStringLiteral("DPUIActivityUnit"), FDPUIActivityUnit);
  ini.WriteInteger(Units, QStringLiteral("DPUIDosesUnit"), FDPUIDoseUnit);
  return ini.Save(&error);
}

bool Preferences::Write(QString* error) {
  QString why;
  const bool exe = ExeIniWritable();
  // When the program's file is not writable, this step is skipped and counts as success.
  bool ok = !exe || WriteTo(ExeIniFileName(), why);
  // The user's file is read on top of the other one: it must not keep older values.
  if (!exe || QFileInfo::exists(UserIniFileName())) ok = WriteTo(UserIniFileName(), why) && ok;
  // When both saves fail, only the user's file's error is reported.
  if (error) *error = why;
  return ok;
}

bool Preferences::ExecEditDlg(OptionsPage AOptions) {
  // False when no dialog hook is set or the dialog is declined; OnExecEditDlg is notified only
  // after the dialog is accepted.
  if (!EditDialog || !EditDialog(*this, AOptions)) return false;
  if (OnExecEditDlg) OnExecEditDlg(this);
  return true;
}

}  // namespace kdv

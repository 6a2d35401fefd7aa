#include "settings/Preferences.h"

#include "settings/IniFile.h"
#include "settings/WholeFile.h"
#include "support/GlobalsGuard.h"
#include "support/SmallDisk.h"
#include "support/TestIndex.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

class PreferenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Each test has a configuration folder of its own (tests may run in parallel).
    ASSERT_TRUE(FDir.isValid() && FConfig.isValid());
    FGlobals.UseConfigFolder(FConfig.path());
    FGlobals.ResetPreferencesAtEnd();  // seams a test replaced go back as well
    FExe = FDir.filePath("KelvoDataVivudo");
  }
  void WriteIni(const QString& text) {
    QFile f(FDir.filePath("KelvoDataVivudo.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.toUtf8());
  }
  QString ReadIni() {
    QFile f(FDir.filePath("KelvoDataVivudo.ini"));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  GlobalsGuard FGlobals;
  QTemporaryDir FDir, FConfig;
  QString FExe;
};

TEST_F(PreferenceTest, DefaultsWithoutIniFile) {
  Preferences p(FExe);
  EXPECT_FALSE(p.CheckIniExists());
  EXPECT_EQ(p.ExeName(), "KelvoDataVivudo");
  EXPECT_EQ(p.StartUpDir(), QDir::cleanPath(FDir.path()));
  EXPECT_EQ(p.WXNDir(), p.StartUpDir());  // no KelvoData folder beside the program
  EXPECT_FALSE(p.AutoSave());
  EXPECT_FALSE(p.NotFirstRun());
  EXPECT_EQ(p.MixtureActivityUnit(), au_Bq);
  EXPECT_EQ(p.DPUIDoseUnit(), du_Sv);
  EXPECT_EQ(p.DPUMTimeUnit(), tuDay);
  EXPECT_EQ(p.IniFileName(), FDir.filePath("KelvoDataVivudo.ini"));

  QDir(FDir.path()).mkdir("KelvoData");
  Preferences q(FExe);
  EXPECT_EQ(q.WXNDir(), FDir.filePath("KelvoData"));
}

TEST_F(PreferenceTest, UnitValuesOutsideTheOfferedSetsAreIgnored) {
  WriteIni("[Units]\nMixtureDoseUnit=0\nDPUIActivityUnit=5\nMixtureActivityUnit=11\nDPUMTimeUnit=3\n"
           "DPUMDoseUnit=4\nDPUIDosesUnit=abc\nDPUMContentActivityUnit=10\nDPUMIntDaysOnly=2\n[General]\nAutoSave=7\n");
  Preferences p(FExe);
  EXPECT_EQ(p.MixtureDoseUnit(), du_Sv);
  EXPECT_EQ(p.DPUIActivityUnit(), au__mBq);
  EXPECT_EQ(p.MixtureActivityUnit(), au_Bq);
  EXPECT_EQ(p.DPUMTimeUnit(), tuDay);
  EXPECT_EQ(p.DPUMDoseUnit(), du_mkSv);
  EXPECT_EQ(p.DPUIDoseUnit(), du_Sv);
  EXPECT_EQ(p.DPUMContentActivityUnit(), au_MBq);
  EXPECT_TRUE(p.DPUMIntDays());
  EXPECT_TRUE(p.AutoSave());
}

TEST_F(PreferenceTest, DataFolderFallBacks) {
  const QString other = FDir.filePath("elsewhere");
  QDir().mkpath(other);
  WriteIni("[Directories]\nWXN=" + other + "\n");
  EXPECT_EQ(Preferences(FExe).WXNDir(), other);

  WriteIni("[Directories]\nWXN=" + FDir.filePath("missing") + "\n");
  EXPECT_EQ(Preferences(FExe).WXNDir(), QDir::cleanPath(FDir.path()));
  QDir(FDir.path()).mkdir("KelvoData");
  EXPECT_EQ(Preferences(FExe).WXNDir(), FDir.filePath("KelvoData"));

  Preferences p(FExe);
  p.SetWXNDir(other);
  EXPECT_EQ(p.WXNDir(), other);
  p.SetWXNDir(FDir.filePath("gone"));
  EXPECT_EQ(p.WXNDir(), FDir.filePath("KelvoData"));
}

TEST_F(PreferenceTest, WriteKeepsTheKeyOrderAndReadsBack) {
  Preferences p(FExe);
  p.SetDPUIActivityUnit(au_kBq);
  p.SetDPUIDoseUnit(du_mSv);
  p.SetMixtureDoseUnit(du_mkSv);
  p.SetDPUMTimeUnit(tuHour);
  p.SetDPUMIntDays(true);
  p.SetAutoSave(true);
  const QString data = FDir.filePath(QString::fromUtf8("Dätä"));
  QDir().mkpath(data);
  p.SetWXNDir(data);
  p.Write();
  EXPECT_EQ(ReadIni(), "[General]\nAutoSave=1\nInitialized=0\n\n[Directories]\nWXN=" + data +
                           "\n\n[Units]\nMixtureActivityUnit=8\nMixtureDoseUnit=4\nDPUMContentActivityUnit=8\n"
                           "DPUMIntakeActivityUnit=8\nDPUMDoseUnit=8\nDPUMTimeUnit=2\nDPUMIntDaysOnly=1\n"
                           "DPUIActivityUnit=9\nDPUIDosesUnit=5\n");
  Preferences q(FExe);
  EXPECT_EQ(q.WXNDir(), data);
  EXPECT_EQ(q.DPUIActivityUnit(), au_kBq);
  EXPECT_EQ(q.DPUIDoseUnit(), du_mSv);
  EXPECT_EQ(q.MixtureDoseUnit(), du_mkSv);
  EXPECT_EQ(q.DPUMTimeUnit(), tuHour);
  EXPECT_TRUE(q.DPUMIntDays());
  EXPECT_TRUE(q.AutoSave());
  EXPECT_EQ(QDir(FDir.path()).entryList(QDir::Files), QStringList{"KelvoDataVivudo.ini"});
}

TEST_F(PreferenceTest, NotFirstRunIsWrittenAtOnceAndOnlyOnce) {
  WriteIni("[General]\nAutoSave=0\nInitialized=0\n[Units]\nDPUIDosesUnit=5\n");
  Preferences p(FExe);
  p.SetDPUIDoseUnit(du_mkSv);  // a change in the program...
  p.SetNotFirstRun(false);
  EXPECT_FALSE(p.NotFirstRun());
  p.SetNotFirstRun(true);
  EXPECT_TRUE(ReadIni().contains("Initialized=1"));
  EXPECT_TRUE(ReadIni().contains("DPUIDosesUnit=4"));  // ...goes with it, as the write is whole
  WriteIni("[General]\nInitialized=1\n");
  p.SetNotFirstRun(true);  // already set: nothing is written
  EXPECT_EQ(ReadIni(), "[General]\nInitialized=1\n");
}

TEST_F(PreferenceTest, AssignAndRestoreDefaults) {
  Preferences a(FExe), b(FExe);
  a.SetDPUIActivityUnit(au_MBq);
  a.SetMixtureDoseUnit(du_mSv);
  a.SetDPUMIntDays(true);
  a.SetAutoSave(true);
  b.Assign(a);
  EXPECT_EQ(b.DPUIActivityUnit(), au_MBq);
  EXPECT_EQ(b.MixtureDoseUnit(), du_mSv);
  EXPECT_TRUE(b.DPUMIntDays());
  EXPECT_TRUE(b.AutoSave());
  b.RestoreDefaultValues();
  EXPECT_EQ(b.DPUIActivityUnit(), au_Bq);
  EXPECT_EQ(b.MixtureDoseUnit(), du_Sv);
  EXPECT_FALSE(b.DPUMIntDays());
  EXPECT_TRUE(b.AutoSave());  // flags stay
}

TEST_F(PreferenceTest, UserConfigFolderWhenTheProgramFolderCannotBeWritten) {
  const QString exe = FDir.filePath("no-such-folder/KelvoDataVivudo");
  Preferences p(exe);
  EXPECT_EQ(p.IniFileName(), p.UserIniFileName());
  p.SetDPUIDoseUnit(du_mSv);
  p.Write();
  ASSERT_TRUE(QFile::exists(p.UserIniFileName()));
  EXPECT_TRUE(p.UserIniFileName().startsWith(FConfig.path()));
  EXPECT_EQ(Preferences(exe).DPUIDoseUnit(), du_mSv);

  // Once there, the user's file is read first, also for a writable program folder.
  IniFile user(Preferences(FExe).UserIniFileName());
  user.WriteInteger("Units", "DPUIDosesUnit", du_mkSv);
  ASSERT_TRUE(user.Save());
  WriteIni("[Units]\nDPUIDosesUnit=5\n");
  EXPECT_EQ(Preferences(FExe).DPUIDoseUnit(), du_mkSv);
}

// A system-wide install: the administrator's ini beside the program, which
// the user cannot write. It is read, and the user's own settings go on top.
TEST_F(PreferenceTest, ReadOnlyInstallKeepsTheAdministratorsSettings) {
  const QString data = FDir.filePath("site-data");
  QDir().mkpath(data);
  WriteIni("[General]\nAutoSave=1\n[Directories]\nWXN=" + data + "\n[Units]\nDPUIDosesUnit=5\nMixtureDoseUnit=4\n");
  const QString exeIni = FDir.filePath("KelvoDataVivudo.ini");

  // Neither the folder nor the file can be written.
  Preferences::CanWrite = [](const QString&) { return false; };
  Preferences p(FExe);
  EXPECT_TRUE(p.CheckIniExists());
  EXPECT_EQ(p.WXNDir(), data);
  EXPECT_TRUE(p.AutoSave());
  EXPECT_EQ(p.DPUIDoseUnit(), du_mSv);
  EXPECT_EQ(p.IniFileName(), p.UserIniFileName());
  p.SetDPUIDoseUnit(du_mkSv);
  p.Write();
  EXPECT_TRUE(ReadIni().contains("DPUIDosesUnit=5"));  // the administrator's file is untouched
  ASSERT_TRUE(QFile::exists(p.UserIniFileName()));
  Preferences q(FExe);
  EXPECT_EQ(q.DPUIDoseUnit(), du_mkSv);
  EXPECT_EQ(q.MixtureDoseUnit(), du_mkSv);
  EXPECT_EQ(q.WXNDir(), data);

  // A user's file with one key only: the rest comes from beside the program.
  IniFile user(p.UserIniFileName());
  user.WriteInteger("Units", "MixtureDoseUnit", du_Sv);
  ASSERT_TRUE(user.Save());
  Preferences r(FExe);
  EXPECT_EQ(r.MixtureDoseUnit(), du_Sv);
  EXPECT_EQ(r.DPUIDoseUnit(), du_mSv);
  EXPECT_EQ(r.WXNDir(), data);
  EXPECT_TRUE(r.AutoSave());

  // The file can be written but its folder cannot: never rewritten in place
  // (a full disk would leave it cut short), so the user's file takes the settings.
  Preferences::CanWrite = [exeIni](const QString& path) { return path == exeIni; };
  Preferences w(FExe);
  EXPECT_EQ(w.IniFileName(), w.UserIniFileName());
  const QString before = ReadIni();
  w.SetMixtureDoseUnit(du_mSv);
  EXPECT_TRUE(w.Write());
  EXPECT_EQ(ReadIni(), before);
  EXPECT_EQ(Preferences(FExe).MixtureDoseUnit(), du_mSv);
}

// The settings written at exit onto a full disk: the old file stays whole and
// the failure names the file and the system's reason.
TEST_F(PreferenceTest, AFullDiskKeepsTheSettingsFile) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  Preferences p(disk.FilePath("KelvoDataVivudo"));
  p.SetDPUIDoseUnit(du_mSv);
  QString error;
  ASSERT_TRUE(p.Write(&error)) << error.toStdString();
  const QByteArray before = ReadWholeFile(disk.FilePath("KelvoDataVivudo.ini"), 1 << 20).bytes;
  ASSERT_TRUE(before.contains("DPUIDosesUnit=5"));
  disk.Fill();
  p.SetDPUIDoseUnit(du_Sv);
  EXPECT_FALSE(p.Write(&error));
  EXPECT_EQ(error, "Cannot save \"" + disk.FilePath("KelvoDataVivudo.ini") + "\": No space left on device.");
  EXPECT_EQ(ReadWholeFile(disk.FilePath("KelvoDataVivudo.ini"), 1 << 20).bytes, before);
}

// An install (bin/ beside share/kelvo-data-vivudo): the shared data folder by
// default, an administrator's ini beside the program is read, and the settings
// go to the user's file even where the program's folder can be written (root).
TEST_F(PreferenceTest, InstalledProgramWritesTheUsersFileOnly) {
  QDir root(FDir.path());
  ASSERT_TRUE(root.mkpath("usr/bin") && root.mkpath("usr/share/kelvo-data-vivudo/SampleData"));
  const QString exe = root.filePath("usr/bin/KelvoDataVivudo");
  const QString exeIni = root.filePath("usr/bin/KelvoDataVivudo.ini");
  Preferences p(exe);
  EXPECT_TRUE(p.Installed());
  EXPECT_EQ(p.WXNDir(), root.filePath("usr/share/kelvo-data-vivudo/SampleData"));
  EXPECT_EQ(p.IniFileName(), p.UserIniFileName());
  p.SetDPUIDoseUnit(du_mSv);
  p.Write();
  EXPECT_FALSE(QFile::exists(exeIni));
  EXPECT_TRUE(p.UserIniFileName().startsWith(FConfig.path()));
  EXPECT_EQ(Preferences(exe).DPUIDoseUnit(), du_mSv);

  // The public data folder wins once it is installed.
  ASSERT_TRUE(root.mkpath("usr/share/kelvo-data-vivudo/PublicData"));
  QFile::remove(p.UserIniFileName());
  EXPECT_EQ(Preferences(exe).WXNDir(), root.filePath("usr/share/kelvo-data-vivudo/PublicData"));

  // The administrator's file is read and left as it is, even when writable.
  {
    QFile admin(exeIni);
    ASSERT_TRUE(admin.open(QIODevice::WriteOnly));
    admin.write("[Units]\nDPUIDosesUnit=5\nMixtureDoseUnit=5\n");
  }
  Preferences q(exe);
  EXPECT_EQ(q.DPUIDoseUnit(), du_mSv);
  q.SetMixtureDoseUnit(du_mkSv);
  q.Write();
  QFile admin(exeIni);
  ASSERT_TRUE(admin.open(QIODevice::ReadOnly));
  EXPECT_EQ(admin.readAll(), "[Units]\nDPUIDosesUnit=5\nMixtureDoseUnit=5\n");
  EXPECT_EQ(Preferences(exe).MixtureDoseUnit(), du_mkSv);
}

TEST_F(PreferenceTest, WriteFailureIsSilent) {
  QDir(FDir.path()).mkdir("KelvoDataVivudo.ini");  // a folder in the way
  Preferences p(FExe);
  p.SetDPUIDoseUnit(du_mSv);
  p.Write();
  EXPECT_EQ(p.DPUIDoseUnit(), du_mSv);
}

}  // namespace

TEST_F(PreferenceTest, ResetFreesTheGlobalAndRestoresTheSeams) {
  ResetProgramPreference(new Preferences(FExe));
  ASSERT_NE(ProgramPreference, nullptr);
  Preferences::CanWrite = [](const QString&) { return false; };
  Preferences::EditDialog = [](Preferences&, OptionsPage) { return true; };
  EXPECT_EQ(ProgramPreference->IniFileName(), ProgramPreference->UserIniFileName());

  ResetProgramPreference();
  EXPECT_EQ(ProgramPreference, nullptr);
  EXPECT_FALSE(Preferences::EditDialog);
  // The real check again: this test's own folder can be written.
  EXPECT_EQ(Preferences(FExe).IniFileName(), FDir.filePath("KelvoDataVivudo.ini"));
}

}  // namespace kdv

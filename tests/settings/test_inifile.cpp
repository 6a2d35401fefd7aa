/*
 * Exercises IniFile from parsed text through to files on disk. Reads find sections and keys
 * whatever their case and spacing. Writes change a value where it stands and add new keys and
 * sections at the ends, keeping comments and order. Save and Load carry awkward values through a
 * real file in a temporary folder. The last two tests make Save fail and check that the file or
 * folder already there is left as it was.
 */
#include "settings/IniFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

namespace kdv {

namespace {

TEST(IniFile, ReadsValuesWhateverTheCaseAndSpacing) {
  IniFile ini("unused.ini");
  ini.Parse("; comment\r\n[General]\r\n AutoSave = 1 \r\nName=\"  padded \"\r\n[units]\r\nDose=-3\r\nBad=12abc\r\n"
            "Empty=\r\nFlag=7\r\n");
  // Quotes are dropped but the spaces inside them are kept. A value that is not a whole integer,
  // or is empty, makes ReadInteger return its default, and 7 counts as true.
  EXPECT_EQ(ini.ReadInteger("general", "autosave", 0), 1);
  EXPECT_EQ(ini.ReadString("General", "Name", "x"), "  padded ");
  EXPECT_EQ(ini.ReadInteger("Units", "Dose", 0), -3);
  EXPECT_EQ(ini.ReadInteger("Units", "Bad", 42), 42);
  EXPECT_EQ(ini.ReadInteger("Units", "Empty", 42), 42);
  EXPECT_EQ(ini.ReadString("Units", "Empty", "x"), "");
  EXPECT_TRUE(ini.ReadBool("Units", "Flag", false));
  EXPECT_FALSE(ini.ReadBool("Units", "Missing", false));
  EXPECT_EQ(ini.ReadString("Missing", "Dose", "def"), "def");
}

TEST(IniFile, WritesInPlaceKeepsOrderAndOtherText) {
  IniFile ini("unused.ini");
  ini.Parse("[General]\n; keep me\nB=2\nA=1\n\n[Other]\nX=y\n");
  ini.WriteString("General", "A", "10");
  // C goes after the last key of General, before the blank line, and the new section is added
  // after a blank line at the end.
  ini.WriteString("General", "C", "3");
  ini.WriteString("New", "K", "v");
  EXPECT_EQ(ini.Text(), "[General]\n; keep me\nB=2\nA=10\nC=3\n\n[Other]\nX=y\n\n[New]\nK=v\n");
}

TEST(IniFile, RoundTripOfAwkwardValues) {
  QTemporaryDir dir;
  const QString path = dir.filePath("t.ini");
  const QString values[] = {QString::fromUtf8("/home/пользователь/Kelvo Data"), " lead and trail ", "\"quoted\"",
                            "a=b;c", ""};
  {
    IniFile ini(path);
    for (int i = 0; i < 5; ++i) ini.WriteString("Directories", QString("K%1").arg(i), values[i]);
    // A value with a line break is refused, and the load below confirms it was never stored.
    EXPECT_FALSE(ini.WriteString("Directories", "Bad", "two\nlines"));
    ASSERT_TRUE(ini.Save());
  }
  IniFile back(path);
  ASSERT_TRUE(back.Load());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(back.ReadString("Directories", QString("K%1").arg(i), "?"), values[i]) << i;
  EXPECT_FALSE(back.HasKey("Directories", "Bad"));
  // Nothing but the file itself is left in the folder.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"t.ini"});
}

// An ini file the user may write, in a folder where no new file can be made:
// never rewritten in place, where a full disk would leave it cut short.
TEST(IniFile, SaveInAReadOnlyFolderKeepsTheFile) {
  if (geteuid() == 0) GTEST_SKIP() << "running as root: folder permissions do not apply";
  QTemporaryDir dir;
  const QString path = dir.filePath("t.ini");
  IniFile ini(path);
  ini.WriteString("General", "A", "1");
  ASSERT_TRUE(ini.Save());
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  ini.WriteString("General", "A", "2");
  QString error;
  const bool saved = ini.Save(&error);
  // Write permission comes back before any expectation, so the temporary folder can still be
  // removed.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(error.endsWith("the folder is read-only.")) << error.toStdString();
  IniFile back(path);
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.ReadString("General", "A", ""), "1");
}

TEST(IniFile, SaveFailsCleanlyWhereNoFileCanBe) {
  QTemporaryDir dir;
  const QString path = dir.filePath("sub");
  QDir().mkpath(path);  // a folder where the file should be
  IniFile ini(path);
  ini.WriteString("General", "A", "1");
  EXPECT_FALSE(ini.Save());
  EXPECT_TRUE(QFileInfo(path).isDir());
}

}  // namespace

}  // namespace kdv

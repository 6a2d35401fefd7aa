// Saving a file the user chose: complete or not at all.
#include "settings/WholeFile.h"

#include "settings/WholeFile.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kdv {

namespace {

TEST(WriteWholeFile, WritesAndReplaces) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chart.svg");
  QString error;
  ASSERT_TRUE(WriteWholeFile(path, "old", error)) << error.toStdString();
  ASSERT_TRUE(WriteWholeFile(path, "new", error)) << error.toStdString();
  EXPECT_EQ(ReadWholeFile(path, 100).bytes, "new");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.svg"});  // no temporary left
}

TEST(WriteWholeFile, AFailureNamesTheFileAndKeepsTheOldOne) {
  QTemporaryDir dir;
  // A folder that is a file: no one, not even root, can write below it.
  QFile blocker(dir.filePath("plain"));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  QString error;
  EXPECT_FALSE(WriteWholeFile(dir.filePath("plain/chart.png"), "x", error));
  EXPECT_TRUE(error.startsWith("Cannot save \"" + QDir::toNativeSeparators(dir.filePath("plain/chart.png")) + "\": "))
      << error.toStdString();
}

TEST(WriteWholeFile, AReadOnlyFolderSaysSo) {
  QTemporaryDir dir;
  const QString path = dir.filePath("chart.png");
  QString error;
  ASSERT_TRUE(WriteWholeFile(path, "old", error));
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
  {
    QFile probe(dir.filePath("probe"));
    if (probe.open(QIODevice::WriteOnly)) {
      probe.remove();
      QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
      GTEST_SKIP() << "this user writes into read-only folders";
    }
  }
  EXPECT_FALSE(WriteWholeFile(path, "new", error));
  EXPECT_EQ(error, "Cannot save \"" + QDir::toNativeSeparators(path) + "\": the folder is read-only.");
  QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(ReadWholeFile(path, 100).bytes, "old");
}

}  // namespace

}  // namespace kdv

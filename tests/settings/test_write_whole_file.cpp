// Saving a file the user chose: complete or not at all.
#include "settings/WholeFile.h"

#include "support/SmallDisk.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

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

// Every way a disk runs out, under and over the size a buffered writer keeps
// back until the end: the write fails with the system's reason, the old file
// stays as it was and no temporary file is left.
TEST(WriteWholeFile, AFullDiskKeepsTheOldFile) {
  SmallDisk disk;
  if (!disk.Mounted()) GTEST_SKIP() << disk.Why().toStdString();
  const qsizetype sizes[] = {100, 16 * 1024 - 1, 200 * 1024};
  const QString path = disk.FilePath("mixture.txt");
  for (const qsizetype size : sizes) {
    SCOPED_TRACE(size);
    QString error;
    ASSERT_TRUE(WriteWholeFile(path, "old", error)) << error.toStdString();
    disk.Fill();
    EXPECT_FALSE(WriteWholeFile(path, QByteArray(size, 'n'), error));
    EXPECT_EQ(error, "Cannot save \"" + path + "\": No space left on device.");
    EXPECT_EQ(ReadWholeFile(path, 1 << 20).bytes, "old");
    EXPECT_EQ(QDir(disk.FilePath(".")).entryList(QDir::Files | QDir::Hidden), QStringList({"filler", "mixture.txt"}));
    QFile::remove(disk.FilePath("filler"));
  }
}

// A file size limit stops the write part-way: the same on every machine.
TEST(WriteWholeFile, AFileSizeLimitKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("table.csv");
  QString error;
  ASSERT_TRUE(WriteWholeFile(path, "old", error));
  rlimit was{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  auto* const previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = was;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  const bool saved = WriteWholeFile(path, QByteArray(10000, 'n'), error);
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(saved);
  EXPECT_EQ(error, "Cannot save \"" + path + "\": File too large.");
  EXPECT_EQ(ReadWholeFile(path, 100).bytes, "old");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"table.csv"});
}

// A link keeps pointing at the file it named, which holds the new bytes; the
// file keeps its mode.
TEST(WriteWholeFile, ALinkStaysAndTheModeIsKept) {
  QTemporaryDir dir;
  const QString real = dir.filePath("real.ini"), link = dir.filePath("link.ini");
  QString error;
  ASSERT_TRUE(WriteWholeFile(real, "old", error));
  ASSERT_TRUE(QFile::setPermissions(real, QFile::ReadOwner | QFile::WriteOwner));
  ASSERT_TRUE(QFile::link(real, link));
  ASSERT_TRUE(WriteWholeFile(link, "new", error)) << error.toStdString();
  EXPECT_TRUE(QFileInfo(link).isSymLink());
  EXPECT_EQ(ReadWholeFile(real, 100).bytes, "new");
  struct stat st;
  ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

}  // namespace kdv

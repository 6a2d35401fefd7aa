// The runtime folder on a machine without a login session: ours, private, and
// Qt asks for it without a warning.
#include "settings/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace kdv {

namespace {

// XDG_RUNTIME_DIR unset and the temporary folder moved to a fresh one while alive.
class NoSession : public ::testing::Test {
 protected:
  // Both variables are saved along with whether they were set at all. This lets TearDown restore
  // an unset variable as unset rather than as empty.
  void SetUp() override {
    ASSERT_TRUE(FTmp.isValid());
    FOldRuntime = qgetenv("XDG_RUNTIME_DIR");
    FOldTmp = qgetenv("TMPDIR");
    FHadRuntime = qEnvironmentVariableIsSet("XDG_RUNTIME_DIR");
    FHadTmp = qEnvironmentVariableIsSet("TMPDIR");
    qunsetenv("XDG_RUNTIME_DIR");
    qputenv("TMPDIR", QFile::encodeName(FTmp.path()));
    // Every Qt message is captured, so the tests can check that setting up the folder made Qt
    // print no warning.
    FOldHandler = qInstallMessageHandler(&NoSession::Collect);
    Messages().clear();
  }
  void TearDown() override {
    qInstallMessageHandler(FOldHandler);
    FHadRuntime ? qputenv("XDG_RUNTIME_DIR", FOldRuntime) : qunsetenv("XDG_RUNTIME_DIR");
    FHadTmp ? qputenv("TMPDIR", FOldTmp) : qunsetenv("TMPDIR");
  }
  // This is a function-local static because a message handler is a plain function pointer and
  // cannot reach the fixture object.
  static QStringList& Messages() {
    static QStringList m;
    return m;
  }
  static void Collect(QtMsgType, const QMessageLogContext&, const QString& m) { Messages() << m; }
  // lstat is used rather than stat, so a symlink reports its own mode and not its target's. A
  // missing path gives 0.
  static unsigned Mode(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
  }

  QTemporaryDir FTmp;
  QByteArray FOldRuntime, FOldTmp;
  bool FHadRuntime = false, FHadTmp = false;
  QtMessageHandler FOldHandler = nullptr;
};

TEST_F(NoSession, OurOwnPrivateFolderStandsIn) {
  // The private folder sits under TMPDIR and carries the user id in its name, so each user gets a
  // separate one.
  const QString expected = QDir(FTmp.path()).filePath(QStringLiteral("kdv-runtime-%1").arg(::getuid()));
  EXPECT_EQ(PrivateRuntimeFolderPath(), expected);
  EXPECT_EQ(EnsureRuntimeFolder(), expected);
  EXPECT_EQ(Mode(expected), 0700u);
  // EnsureRuntimeFolder also exports XDG_RUNTIME_DIR, which is why QStandardPaths then returns the
  // same path.
  EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), QFile::encodeName(expected));
  EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), expected);
  // A second start takes the same folder back.
  qunsetenv("XDG_RUNTIME_DIR");
  EXPECT_EQ(EnsureRuntimeFolder(), expected);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// A folder that already exists but is readable by others is reused, after its mode is set back to
// 0700.
TEST_F(NoSession, AWidenedFolderIsMadePrivateAgain) {
  const QString path = PrivateRuntimeFolderPath();
  ASSERT_TRUE(QDir().mkpath(path));
  ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0755), 0);
  EXPECT_EQ(EnsureRuntimeFolder(), path);
  EXPECT_EQ(Mode(path), 0700u);
  EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation), path);
  EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// A symlink or a plain file at the expected path is neither used nor followed. A new folder named
// with a hyphen suffix is made instead, and the link's target keeps its 0755 mode.
TEST_F(NoSession, ALinkOrFileInTheWayIsNeverUsed) {
  QTemporaryDir elsewhere;
  ASSERT_TRUE(elsewhere.isValid());
  ASSERT_EQ(::chmod(QFile::encodeName(elsewhere.path()).constData(), 0755), 0);
  for (bool link : {true, false}) {
    qunsetenv("XDG_RUNTIME_DIR");
    const QString path = PrivateRuntimeFolderPath();
    QFile::remove(path);
    if (link) {
      ASSERT_TRUE(QFile::link(elsewhere.path(), path));
    } else {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QString got = EnsureRuntimeFolder();
    EXPECT_TRUE(got.startsWith(path + QStringLiteral("-"))) << got.toStdString();
    EXPECT_EQ(Mode(got), 0700u);
    EXPECT_TRUE(QFileInfo(got).isDir() && !QFileInfo(got).isSymLink());
    EXPECT_EQ(Mode(elsewhere.path()), 0755u) << "the link's target was left alone";
  }
}

// An XDG_RUNTIME_DIR that is already set is returned unchanged, and no private folder is created.
TEST_F(NoSession, ASetVariableIsKept) {
  qputenv("XDG_RUNTIME_DIR", "/run/user/4242");
  EXPECT_EQ(EnsureRuntimeFolder(), "/run/user/4242");
  EXPECT_FALSE(QFileInfo::exists(PrivateRuntimeFolderPath()));
}

}  // namespace

}  // namespace kdv

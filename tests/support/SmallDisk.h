// A full disk on demand: a 64 KiB tmpfs mounted for one test. Mounting needs
// root (or a user namespace); where it is refused the test is skipped, saying
// why.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace kdv {

class SmallDisk {
 public:
  SmallDisk() {
    QByteArray dir = QFile::encodeName(QDir::tempPath()) + "/kdv-small-disk-XXXXXX";
    if (!::mkdtemp(dir.data())) {
      FWhy = QStringLiteral("no temporary folder: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
      return;
    }
    FPath = QFile::decodeName(dir);
    if (::mount("tmpfs", dir.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k,mode=0777") != 0)
      FWhy = QStringLiteral("cannot mount a small tmpfs here (%1); needs root").arg(QString::fromLocal8Bit(std::strerror(errno)));
    else
      FMounted = true;
  }
  ~SmallDisk() {
    if (FMounted) ::umount2(QFile::encodeName(FPath).constData(), MNT_DETACH);
    if (!FPath.isEmpty()) ::rmdir(QFile::encodeName(FPath).constData());
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return FMounted; }
  const QString& Why() const { return FWhy; }
  QString FilePath(const QString& name) const { return QDir(FPath).filePath(name); }
  // Takes every free block with a file of its own.
  void Fill() const {
    const int fd = ::open(QFile::encodeName(FilePath(QStringLiteral("filler"))).constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    static const char block[4096] = {};
    while (::write(fd, block, sizeof block) > 0) {
    }
    while (::write(fd, block, 1) > 0) {
    }
    ::close(fd);
  }

 private:
  QString FPath, FWhy;
  bool FMounted = false;
};

}  // namespace kdv

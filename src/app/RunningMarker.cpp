/*
 * Holds a shared flock on one marker file for the object's life and releases it on close.
 * AnyHolder probes the same file with a non-blocking exclusive lock, which fails while any shared
 * holder remains. The folder is the one given, else the runtime folder, else the temp folder.
 */
#include "app/RunningMarker.h"

#include "settings/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kdv {

QString RunningMarker::MarkerFile(const QString& folder) {
  QString dir = folder;
  if (dir.isEmpty()) dir = EnsureRuntimeFolder();
  if (dir.isEmpty()) dir = QDir::tempPath();
  return QDir(dir).filePath(QString::fromLatin1(Name));
}

RunningMarker::RunningMarker(const QString& folder) : FFileName(MarkerFile(folder)) {
  // Never fatal: without a marker the viewer runs as well, only unseen.
  const QByteArray path = QFile::encodeName(FFileName);
  // O_NOFOLLOW refuses a symbolic link at the path; a new file is readable by its owner only.
  FFd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (FFd < 0) return;
  // Non-blocking: if an exclusive probe holds the file at this moment, the lock fails, the file is
  // closed and Held() is false.
  if (::flock(FFd, LOCK_SH | LOCK_NB) != 0) {
    ::close(FFd);
    FFd = -1;
  }
}

RunningMarker::~RunningMarker() {
  if (FFd >= 0) ::close(FFd);  // closing drops the lock
}

bool RunningMarker::AnyHolder(const QString& folder) {
  const QByteArray path = QFile::encodeName(MarkerFile(folder));
  const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  // The exclusive lock succeeds only with no holder left, and closing drops it again; a missing
  // file also means no holder.
  const bool free = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
  ::close(fd);
  return !free;
}

}  // namespace kdv

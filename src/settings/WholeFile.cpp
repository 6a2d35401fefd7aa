#include "settings/WholeFile.h"

#include <QFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

WholeFile Failed(WholeFile::Status status, const QString& error) {
  WholeFile r;
  r.status = status;
  r.error = error;
  return r;
}

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

QString TooLargeError(const QString& name, qint64 maxSize) {
  return QStringLiteral("%1 is larger than %2 MiB").arg(name).arg(maxSize / (1024 * 1024));
}

// Reads to the end, expecting about sizeHint bytes: one byte more than that
// shows a file that grew since it was measured, which is then read on up to
// the cap.
WholeFile ReadAll(int fd, qint64 sizeHint, qint64 maxSize, const QString& name) {
  WholeFile r;
  qint64 capacity = std::min(sizeHint, maxSize) + 1;
  r.bytes.resize(capacity);
  qint64 have = 0;
  for (;;) {
    if (have == capacity) {
      if (have > maxSize) return Failed(WholeFile::TooLarge, TooLargeError(name, maxSize));
      capacity = std::min(std::max<qint64>(capacity * 2, 65536), maxSize + 1);
      r.bytes.resize(capacity);
    }
    const ssize_t n = ::read(fd, r.bytes.data() + have, static_cast<size_t>(capacity - have));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Failed(WholeFile::ReadError, QStringLiteral("Cannot read %1: %2").arg(name, SystemError(errno)));
    }
    if (n == 0) break;
    have += n;
  }
  if (have > maxSize) return Failed(WholeFile::TooLarge, TooLargeError(name, maxSize));
  r.bytes.truncate(have);
  return r;
}

}  // namespace

WholeFile ReadWholeFile(const QString& path, qint64 maxSize) {
  const QByteArray native = QFile::encodeName(path);
  // A look before opening: opening a device can have effects of its own.
  struct stat st;
  if (native.isEmpty() || ::stat(native.constData(), &st) != 0) {
    const int err = native.isEmpty() ? ENOENT : errno;
    const WholeFile::Status status = err == ENOENT || err == ENOTDIR ? WholeFile::Missing
                                     : err == ELOOP                   ? WholeFile::NotRegularFile
                                                                      : WholeFile::ReadError;
    return Failed(status, QStringLiteral("Cannot open %1: %2").arg(path, SystemError(err)));
  }
  if (!S_ISREG(st.st_mode))
    return Failed(WholeFile::NotRegularFile, QStringLiteral("%1 is not a regular file").arg(path));
  if (st.st_size > maxSize) return Failed(WholeFile::TooLarge, TooLargeError(path, maxSize));
  // Non-blocking, in case the name was swapped for a pipe since the look.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) return Failed(WholeFile::ReadError, QStringLiteral("Cannot open %1: %2").arg(path, SystemError(errno)));
  WholeFile r;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    r = Failed(WholeFile::NotRegularFile, QStringLiteral("%1 is not a regular file").arg(path));
  else
    r = ReadAll(fd, st.st_size, maxSize, path);
  ::close(fd);
  return r;
}

WholeFile ReadStandardInput(qint64 maxSize) {
  struct stat st;
  const qint64 hint = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 65536;
  return ReadAll(STDIN_FILENO, hint, maxSize, QStringLiteral("standard input"));
}

#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdv {

namespace {

using Status = WholeFile::Status;

QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

Status Fail(Status status, const QString& message, QByteArray& buffer, QString& error) {
  buffer.clear();
  error = message;
  return status;
}

Status TooLarge(const QString& name, qint64 maxSize, QByteArray& buffer, QString& error) {
  return Fail(WholeFile::TooLarge, QStringLiteral("%1 is larger than %2 MiB").arg(name).arg(maxSize / (1024 * 1024)),
              buffer, error);
}

// Reads to the end, expecting about sizeHint bytes: one byte more than that
// shows a file that grew since it was measured, which is then read on up to
// the cap.
Status ReadAll(int fd, qint64 sizeHint, qint64 maxSize, const QString& name, QByteArray& buffer, QString& error) {
  qint64 capacity = std::min(sizeHint, maxSize) + 1;
  buffer.resize(capacity);
  qint64 have = 0;
  for (;;) {
    if (have == capacity) {
      if (have > maxSize) return TooLarge(name, maxSize, buffer, error);
      capacity = std::min(std::max<qint64>(capacity * 2, 65536), maxSize + 1);
      buffer.resize(capacity);
    }
    const ssize_t n = ::read(fd, buffer.data() + have, static_cast<size_t>(capacity - have));
    if (n < 0) {
      if (errno == EINTR) continue;
      return Fail(WholeFile::ReadError, QStringLiteral("Cannot read %1: %2").arg(name, SystemError(errno)), buffer,
                  error);
    }
    if (n == 0) break;
    have += n;
  }
  if (have > maxSize) return TooLarge(name, maxSize, buffer, error);
  buffer.resize(have);
  return WholeFile::Ok;
}

WholeFile Result(Status status, QByteArray&& bytes, QString&& error) {
  WholeFile r;
  r.status = status;
  r.bytes = std::move(bytes);
  r.error = std::move(error);
  return r;
}

}  // namespace

Status ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& buffer, QString& error) {
  error.clear();
  const QByteArray native = QFile::encodeName(path);
  // A look before opening: opening a device can have effects of its own.
  struct stat st;
  if (native.isEmpty() || ::stat(native.constData(), &st) != 0) {
    const int err = native.isEmpty() ? ENOENT : errno;
    const Status status = err == ENOENT || err == ENOTDIR ? WholeFile::Missing
                          : err == ELOOP                   ? WholeFile::NotRegularFile
                                                           : WholeFile::ReadError;
    return Fail(status, QStringLiteral("Cannot open %1: %2").arg(path, SystemError(err)), buffer, error);
  }
  const QString notRegular = QStringLiteral("%1 is not a regular file");
  if (!S_ISREG(st.st_mode)) return Fail(WholeFile::NotRegularFile, notRegular.arg(path), buffer, error);
  if (st.st_size > maxSize) return TooLarge(path, maxSize, buffer, error);
  // Non-blocking, in case the name was swapped for a pipe since the look.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return Fail(WholeFile::ReadError, QStringLiteral("Cannot open %1: %2").arg(path, SystemError(errno)), buffer, error);
  const Status status = ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)
                            ? Fail(WholeFile::NotRegularFile, notRegular.arg(path), buffer, error)
                            : ReadAll(fd, st.st_size, maxSize, path, buffer, error);
  ::close(fd);
  return status;
}

WholeFile ReadWholeFile(const QString& path, qint64 maxSize) {
  QByteArray bytes;
  QString error;
  const Status status = ReadWholeFile(path, maxSize, bytes, error);
  return Result(status, std::move(bytes), std::move(error));
}

WholeFile ReadStandardInput(qint64 maxSize) {
  struct stat st;
  const qint64 hint = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 65536;
  QByteArray bytes;
  QString error;
  const Status status = ReadAll(STDIN_FILENO, hint, maxSize, QStringLiteral("standard input"), bytes, error);
  return Result(status, std::move(bytes), std::move(error));
}

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile f(path);
  auto fail = [&](const QString& why) {
    error = QStringLiteral("Cannot save \"%1\": %2.").arg(QDir::toNativeSeparators(path), why);
    return false;
  };
  if (!f.open(QIODevice::WriteOnly)) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (folder.isDir() && !folder.isWritable()) return fail(QStringLiteral("the folder is read-only"));
    return fail(f.errorString());
  }
  if (f.write(bytes) != bytes.size()) {
    const QString why = f.errorString();
    f.cancelWriting();
    return fail(why);
  }
  if (!f.commit()) return fail(f.errorString());
  return true;
}

}  // namespace kdv

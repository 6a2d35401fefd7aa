/*
 * Reads and writes whole files through plain POSIX calls, with Qt strings for names and messages.
 * A read first stats the path and refuses anything but a regular file within the cap, then opens
 * it non-blocking, checks the opened descriptor again and reads into a buffer that grows only to
 * the cap plus one byte. The buffer-taking ReadWholeFile is the core, and the WholeFile-returning
 * forms wrap it through Result. A save goes to a hidden temporary file in the target's folder: it
 * gets the old file's mode and is written, synced, closed and renamed over the target, then the
 * folder is synced. WriteNewFile and SyncFolder split that pattern for many files: each file is
 * created exclusively without a sync, then one file-system sync covers them all.
 */
#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kdv {

namespace {

using Status = WholeFile::Status;

// strerror gives text in the system's locale, hence fromLocal8Bit.
QString SystemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

// Each failure path comes through here, so the caller's buffer is emptied and the message set
// together.
Status Fail(Status status, const QString& message, QByteArray& buffer, QString& error) {
  buffer.clear();
  error = message;
  return status;
}

// The limit is shown in whole MiB by integer division: 4 * 1024 * 1024 shows as "4 MiB".
Status TooLarge(const QString& name, qint64 maxSize, QByteArray& buffer, QString& error) {
  return Fail(WholeFile::TooLarge, QStringLiteral("%1 is larger than %2 MiB").arg(name).arg(maxSize / (1024 * 1024)),
              buffer, error);
}

// Reads to the end, expecting about sizeHint bytes: one byte more than that
// shows a file that grew since it was measured, which is then read on up to
// the cap.
Status ReadAll(int fd, qint64 sizeHint, qint64 maxSize, const QString& name, QByteArray& buffer, QString& error) {
  // One byte over the expected size lets a read notice growth. Example: sizeHint 100 with a 4 MiB
  // cap gives capacity 101; an unchanged file fills 100 bytes, the next read returns 0 and the
  // buffer is cut to 100.
  qint64 capacity = std::min(sizeHint, maxSize) + 1;
  buffer.resize(capacity);
  qint64 have = 0;
  for (;;) {
    // A full buffer that already holds more than maxSize is over the cap; otherwise it doubles, to
    // at least 64 KiB and at most maxSize + 1. In the example, a file grown past 100 bytes fills
    // all 101, and capacity becomes min(max(202, 65536), 4 MiB + 1) = 65536.
    if (have == capacity) {
      if (have > maxSize) return TooLarge(name, maxSize, buffer, error);
      capacity = std::min(std::max<qint64>(capacity * 2, 65536), maxSize + 1);
      buffer.resize(capacity);
    }
    const ssize_t n = ::read(fd, buffer.data() + have, static_cast<size_t>(capacity - have));
    if (n < 0) {
      // A signal that interrupts the read restarts it; any other error, EAGAIN included, ends the
      // read.
      if (errno == EINTR) continue;
      return Fail(WholeFile::ReadError, QStringLiteral("Cannot read %1: %2").arg(name, SystemError(errno)), buffer,
                  error);
    }
    if (n == 0) break;
    have += n;
  }
  if (have > maxSize) return TooLarge(name, maxSize, buffer, error);
  // Drops the unused capacity, so the buffer holds exactly the bytes read.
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

// stat follows links, so a link to a regular file passes. ENOENT or ENOTDIR count as Missing, a
// link loop (ELOOP) as not a regular file, and a name that encodes to nothing as Missing without
// any system call.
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
  // Folders, pipes, sockets and devices are refused here, before anything is opened.
  if (!S_ISREG(st.st_mode)) return Fail(WholeFile::NotRegularFile, notRegular.arg(path), buffer, error);
  if (st.st_size > maxSize) return TooLarge(path, maxSize, buffer, error);
  // Non-blocking, in case the name was swapped for a pipe since the look.
  const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0)
    return Fail(WholeFile::ReadError, QStringLiteral("Cannot open %1: %2").arg(path, SystemError(errno)), buffer, error);
  // fstat on the descriptor checks what was actually opened, which may differ from what the name
  // showed at the stat. The descriptor is closed on every path past the open.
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

// Only a redirected regular file gives a size hint; for a pipe or terminal the first guess is 64
// KiB. The descriptor is read in whatever blocking mode it has and is left open.
WholeFile ReadStandardInput(qint64 maxSize) {
  struct stat st;
  const qint64 hint = ::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode) ? st.st_size : 65536;
  QByteArray bytes;
  QString error;
  const Status status = ReadAll(STDIN_FILENO, hint, maxSize, QStringLiteral("standard input"), bytes, error);
  return Result(status, std::move(bytes), std::move(error));
}

namespace {

// Loops over partial writes, asking for at most 1 << 30 bytes per call. A write that returns 0 is
// reported as ENOSPC, so the caller always has an error number.
bool WriteAll(int fd, const char* data, qint64 size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, static_cast<size_t>(std::min<qint64>(size, 1 << 30)));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = ENOSPC;
      return false;
    }
    data += n;
    size -= n;
  }
  return true;
}

// Writes, syncs (when asked) and closes fd, checking each step: a full disk
// shows at the write, at the sync or only at the close. Answers 0 or the
// error number.
int WriteSyncClose(int fd, const QByteArray& bytes, bool sync = true) {
  // errno is taken right after the failing write or fsync, before close can change it.
  int err = WriteAll(fd, bytes.constData(), bytes.size()) && (!sync || ::fsync(fd) == 0) ? 0 : errno;
  // fd is closed in every case, and a close error counts only when nothing failed before.
  if (::close(fd) != 0 && err == 0) err = errno;
  return err;
}

// File systems that cannot sync a folder say EINVAL, which is no failure.
// withFiles: the whole file system first, in one step for every file just
// written into the folder (far cheaper than a sync per file).
int SyncFolderFd(const QByteArray& folder, bool withFiles = false) {
  const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return errno;
  // syncfs flushes the whole file system that holds the folder.
  int err = withFiles && ::syncfs(fd) != 0 ? errno : 0;
  // EROFS is passed over just like EINVAL.
  if (err == 0 && ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS) err = errno;
  ::close(fd);
  return err;
}

QString SaveError(const QString& path, const QString& why) {
  return QStringLiteral("Cannot save \"%1\": %2.").arg(QDir::toNativeSeparators(path), why);
}

}  // namespace

bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
  auto fail = [&](const QString& why) {
    error = SaveError(path, why);
    return false;
  };
  // A link is followed: the file it names is replaced, the link stays.
  QString target = path;
  const QFileInfo info(path);
  // canonicalFilePath resolves every link in the chain to the final file.
  if (info.isSymLink() && info.exists()) target = info.canonicalFilePath();
  const QByteArray native = QFile::encodeName(target);
  const QByteArray folder = QFile::encodeName(QFileInfo(target).absolutePath());
  struct stat st;
  mode_t mode = 0;
  if (::stat(native.constData(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return fail(QStringLiteral("it is not a regular file"));
    // An existing file keeps all its permission bits, setuid, setgid and sticky included.
    mode = st.st_mode & 07777;
  } else {
    // The umask can only be read by setting it, so it is set to 0 and put back at once. With the
    // common 022, a new file gets 0666 & ~022 = 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  // Placing the temporary file in the same folder keeps the rename within one file system. For
  // "Settings.ini" the template is ".Settings.ini.XXXXXX", and mkostemp replaces the six X.
  QByteArray temp = folder + '/' + '.' + QFile::encodeName(QFileInfo(target).fileName()) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == EACCES || err == EPERM || err == EROFS) {
      const QFileInfo dir(QString::fromLocal8Bit(folder));
      if (dir.isDir() && (err == EROFS || !dir.isWritable())) return fail(QStringLiteral("the folder is read-only"));
    }
    return fail(SystemError(err));
  }
  // mkostemp creates the file with mode 0600, so the chosen mode is set first. If fchmod fails, fd
  // is closed here because WriteSyncClose will not run.
  int err = ::fchmod(fd, mode) == 0 ? 0 : errno;
  if (err != 0) ::close(fd);
  else err = WriteSyncClose(fd, bytes);
  // The temporary file is removed, so nothing partial stays beside the untouched target.
  if (err != 0) {
    ::unlink(temp.constData());
    return fail(SystemError(err));
  }
  // rename replaces the target in one step: a reader sees either the old content or the new.
  if (::rename(temp.constData(), native.constData()) != 0) {
    err = errno;
    ::unlink(temp.constData());
    return fail(SystemError(err));
  }
  // Syncing the folder makes the rename itself reach the disk.
  if ((err = SyncFolderFd(folder)) != 0) return fail(SystemError(err));
  return true;
}

bool WriteNewFile(const QString& path, const QByteArray& bytes, QString& error) {
  // O_EXCL refuses an existing name, and the requested 0666 is reduced by the umask. There is no
  // fsync here; SyncFolder covers every file later.
  const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  const int err = fd < 0 ? errno : WriteSyncClose(fd, bytes, false);
  if (err == 0) return true;
  error = SaveError(path, SystemError(err));
  return false;
}

bool SyncFolder(const QString& folder, QString& error) {
  const int err = SyncFolderFd(QFile::encodeName(folder), true);
  if (err == 0) return true;
  error = SaveError(folder, SystemError(err));
  return false;
}

}  // namespace kdv

// Reading a whole file without trusting it: every reader of the programs goes
// through here, so a named pipe, a device, a folder or a huge file is refused
// with a message instead of blocking or eating the memory.
#pragma once

#include <QByteArray>
#include <QString>

namespace kdv {

// The largest file each reader accepts.
constexpr qint64 MaxDoseDataFileSize = 16 * 1024 * 1024;
constexpr qint64 MaxRadonDataFileSize = 4 * 1024 * 1024;
constexpr qint64 MaxIniFileSize = 4 * 1024 * 1024;
constexpr qint64 MaxListFileSize = 4 * 1024 * 1024;
constexpr qint64 MaxTextFormFileSize = 64 * 1024 * 1024;
constexpr qint64 MaxDecayDataFileSize = 64 * 1024 * 1024;  // Index.rnx, Spectra.rnx and the like

struct WholeFile {
  enum Status { Ok, Missing, NotRegularFile, TooLarge, ReadError };
  Status status = Ok;
  QByteArray bytes;  // the file's content when status is Ok
  QString error;     // otherwise one sentence that names the file
  bool ok() const { return status == Ok; }
};

// Follows links; accepts only a regular file of at most maxSize bytes. Never
// blocks on a pipe or device.
WholeFile ReadWholeFile(const QString& path, qint64 maxSize);
// The same into a buffer of the caller's, whose memory is used again (a
// reader called often keeps one); on failure buffer is empty.
WholeFile::Status ReadWholeFile(const QString& path, qint64 maxSize, QByteArray& buffer, QString& error);
// Standard input (a pipe, a terminal or a file), up to maxSize bytes.
WholeFile ReadStandardInput(qint64 maxSize);

// The one writer of every save. Writes the file whole or not at all: the bytes
// go to a temporary file beside it (every write checked, then synced and
// closed) that is renamed over the old one only when complete, and the folder
// is synced. On failure the old file is untouched and error is one sentence
// naming the file and the system's reason ("No space left on device"; a
// read-only folder says so). A link is followed, never replaced.
bool WriteWholeFile(const QString& path, const QByteArray& bytes, QString& error);
// A new file in a folder that is itself the temporary one (an import being
// built): refuses a name that exists, checks every write and the close; the
// files reach the disk together by SyncFolder once all are written.
bool WriteNewFile(const QString& path, const QByteArray& bytes, QString& error);
// Flushes what was written into the folder (its whole file system, in one
// step) and the folder itself.
bool SyncFolder(const QString& folder, QString& error);

}  // namespace kdv

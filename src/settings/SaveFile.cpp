/*
 * Writes bytes through QSaveFile, so an existing file is replaced only on commit, and turns every
 * failure into one sentence in error that names the file with native separators.
 */
#include "settings/SaveFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace kdv {

bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString& error) {
  QSaveFile f(path);
  auto fail = [&](const QString& why) {
    error = QStringLiteral("Cannot save \"%1\": %2.").arg(QDir::toNativeSeparators(path), why);
    return false;
  };
  if (!f.open(QIODevice::WriteOnly)) {
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // A read-only folder gets its own plain reason; any other open failure passes on QSaveFile's
    // message.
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

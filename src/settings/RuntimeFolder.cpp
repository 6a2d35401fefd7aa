#include "settings/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace kdv {

namespace {

// Ours and private: a real folder (not a link), owned by us, mode 0700 (set
// again if someone widened it).
bool TakeFolder(const QByteArray& path) {
  if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  if (::lstat(path.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid()) return false;
  if ((st.st_mode & 07777) != 0700 && ::chmod(path.constData(), 0700) != 0) return false;
  return true;
}

}  // namespace

QString PrivateRuntimeFolderPath() {
  return QDir(QDir::tempPath()).filePath(QStringLiteral("kdv-runtime-%1").arg(::getuid()));
}

QString EnsureRuntimeFolder() {
  const QByteArray set = qgetenv("XDG_RUNTIME_DIR");
  if (!set.isEmpty()) return QFile::decodeName(set);
  QByteArray path = QFile::encodeName(PrivateRuntimeFolderPath());
  if (!TakeFolder(path)) {
    QByteArray unique = path + "-XXXXXX";
    if (!::mkdtemp(unique.data())) return QString();  // mkdtemp makes it 0700
    path = unique;
  }
  qputenv("XDG_RUNTIME_DIR", path);
  return QFile::decodeName(path);
}

}  // namespace kdv

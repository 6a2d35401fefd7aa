// The one writer of every save on any bytes: what it writes reads back the
// same, a second save replaces the first whole, and no temporary file stays.
#include "settings/WholeFile.h"

#include <QDir>
#include <QTemporaryDir>
#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  if (!dir.isValid()) return 0;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString path = dir.filePath(QStringLiteral("saved.txt"));
  QString error;
  // The input, then its first half over it.
  for (const QByteArray& content : {bytes, bytes.left(bytes.size() / 2)}) {
    if (!WriteWholeFile(path, content, error) || !error.isEmpty()) __builtin_trap();
    const WholeFile back = ReadWholeFile(path, 1 << 24);
    if (!back.ok() || back.bytes != content) __builtin_trap();
  }
  if (QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) != QStringList{"saved.txt"})
    __builtin_trap();
  return 0;
}

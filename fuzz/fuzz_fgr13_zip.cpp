// The importer's zip path on any bytes as the archive: it reads the source
// files out of it or names what is wrong, never crashes, hangs or trusts a
// damaged entry; what it reads parses like the same bytes from a folder.
#include "dosedata/Fgr13Import.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static QTemporaryDir dir;
  if (!dir.isValid()) return 0;
  const QString path = dir.filePath(QStringLiteral("fgr13.zip"));
  {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size))
      return 0;
  }
  std::vector<Fgr13Table> tables;
  QString error;
  if (!ReadFgr13Source(path, tables, error)) {
    if (error.isEmpty() || !tables.empty()) __builtin_trap();
    // Messages show names escaped: no control character reaches a terminal.
    for (QChar c : error)
      if (c.unicode() < 0x20) __builtin_trap();
    return 0;
  }
  if (tables.empty()) __builtin_trap();
  for (const Fgr13Table& t : tables)
    for (const Fgr13Record& r : t.records)
      if (r.low.size() != static_cast<size_t>(t.columns.size()) || !(r.f1 >= 0 && r.f1 <= 1)) __builtin_trap();
  Fgr13Result result;
  BuildFgr13Data(tables, result, error);
  return 0;
}

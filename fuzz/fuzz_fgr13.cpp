// The public data files' parser on any bytes (the first byte picks the kind of
// file): it accepts or names a line, and what it accepts holds only finite,
// non-negative values, one per column.
#include "dosedata/Fgr13Import.h"

#include <cmath>
#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const auto kind = static_cast<Fgr13Kind>(data[0] % 4);
  const QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  Fgr13Table table;
  QString error;
  if (!ParseFgr13File(bytes, QStringLiteral("FUZZ.DAT"), kind, table, error)) {
    if (error.isEmpty()) __builtin_trap();
    return 0;
  }
  for (const Fgr13Record& r : table.records) {
    if (r.low.size() != static_cast<size_t>(table.columns.size())) __builtin_trap();
    if (!r.high.empty() && r.high.size() != r.low.size()) __builtin_trap();
    for (const std::vector<double>* part : {&r.low, &r.high})
      for (double v : *part)
        if (!std::isfinite(v) || v < 0) __builtin_trap();
    for (float v : Fgr13Organs(table, r))
      if (v < 0) __builtin_trap();
  }
  // Without the built-in index every name is skipped; the mapping must still hold.
  Fgr13Result result;
  std::vector<Fgr13Table> tables;
  tables.push_back(std::move(table));
  BuildFgr13Data(tables, result, error);
  return 0;
}

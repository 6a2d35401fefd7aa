// "RadonData.txt" reader on any bytes: loads completely or not at all, and a
// loaded file fills every table without trouble.
#include "dosedata/RadonData.h"

#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  RadonData r(QStringLiteral("/nonexistent-folder"));
  const bool loaded = r.LoadFromBytes(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
  if (loaded != r.DataLoaded()) __builtin_trap();
  if (loaded) {
    GridStore grid;
    r.BindGrid(&grid);
    for (int t = 0; t < 4; ++t) {
      r.SetShowOrganDoses(t % 2 == 0);
      r.SetRadonDataType(static_cast<RadonTableKind>(t));
      r.CopyText(grid);
    }
  }
  return 0;
}

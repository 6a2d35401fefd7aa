// The list files on any bytes: nuclide and element lists for a filter, and
// the item lists of the list controls (text, value, hint per line).
#include "nuclidepick/NuclideFilter.h"
#include "settings/ItemListFile.h"

#include <cstdint>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QStringList lines = ListFileLines(bytes);
  for (const QString& l : lines)
    if (l.isEmpty() || l.contains(' ') || l.contains('\t')) __builtin_trap();
  NuclideFilter filter;
  filter.SetRNXList(lines);
  filter.SetUseRNXFilter(true);
  filter.FullRNXList();

  const std::vector<ItemListEntry> items = ItemListFromText(QString::fromUtf8(bytes));
  ItemListToText(items, QStringLiteral("\t"));
  return 0;
}

#include "dosedata/DataFolderScan.h"

#include "decaydata/NuclideIndex.h"

#include <QDir>

namespace kdv {

namespace {
// Entries of a folder matching "*.ulz", files and folders alike (letter case
// of the pattern ignored, as the platforms that first had these files do).
QStringList DataEntries(const QString& dir) {
  if (dir.isEmpty()) return {};
  QDir d(dir);
  return d.entryList({QStringLiteral("*.ulz")},
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}
}  // namespace

bool DataFolderScan::HasDataFiles(const QString& dir) { return !DataEntries(dir).isEmpty(); }

void DataFolderScan::ListNuclides(const QString& dir, NuclideList& list) {
  list.Clear();
  for (const QString& entry : DataEntries(dir)) {
    const int at = entry.indexOf(QLatin1String(".ulz"), 0, Qt::CaseSensitive);
    if (at < 0) continue;
    const QString name = entry.left(at);
    Nuclide* r = NuclideIndex::FindRNX(name);
    if (!r) continue;
    // On a case-sensitive file system co-60.ulz and Co-60.ulz may both exist:
    // list the nuclide once.
    bool seen = false;
    for (int i = 0; i < list.Count() && !seen; ++i) seen = list.Objects(i) == r;
    if (!seen) list.Add(name, r);
  }
  if (list.Count() > 1)
    NuclideIndex::SortRNXStrings(list, 0, list.Count() - 1, [](const NuclideList& l, int a, int b) {
      return NuclideIndex::CompareRNXPeriodic(*l.Objects(a), *l.Objects(b));
    });
}

}  // namespace kdv

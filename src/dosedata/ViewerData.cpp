/*
 * Fills the shared lists of available nuclides and their elements from a data folder, and picks
 * the nuclide the viewer starts on by trying to load dose files.
 */
#include "dosedata/ViewerData.h"

#include "dosedata/NuclideDoseData.h"
#include "dosedata/DataFolderScan.h"

namespace kdv {

bool ForceCellUpdate = true;
NuclideList AvailableRNList;
NuclideList AvailableElementList;

void FillAvailableLists(const QString& dataDir) {
  DataFolderScan::ListNuclides(dataDir, AvailableRNList);
  // Derived from the nuclide list, so it runs after the folder scan.
  RebuildAvailableElementList();
}

// The element is the text before the first '-': "Co-60" gives "Co"; names without a dash and
// repeated elements are skipped.
void RebuildAvailableElementList() {
  AvailableElementList.Clear();
  for (int i = 0; i < AvailableRNList.Count(); ++i) {
    const QString& name = AvailableRNList.Strings(i);
    const int dash = name.indexOf(QLatin1Char('-'));
    if (dash < 0) continue;
    const QString element = name.left(dash);
    if (AvailableElementList.IndexOf(element) < 0) AvailableElementList.Add(element);
  }
}

namespace {
// Loads into a throwaway object only to learn whether the file reads; only Exception is caught.
bool Loads(const QString& dataDir, const NuclideKey& rec, QString* error) {
  NuclideDoseData d;
  d.DataDir = dataDir;
  try {
    d.SetRNuclide(rec);
    return true;
  } catch (const Exception& e) {
    if (error) *error = e.Message();
    return false;
  }
}
}  // namespace

bool FindStartNuclide(const QString& dataDir, const NuclideKey& preferred, NuclideKey& start, QString& preferredError) {
  preferredError.clear();
  if (Loads(dataDir, preferred, &preferredError)) {
    start = preferred;
    return true;
  }
  for (int i = 0; i < AvailableRNList.Count(); ++i) {
    const Nuclide* r = AvailableRNList.Objects(i);
    if (!r) continue;
    const NuclideKey rec{r->Element, r->AMass};
    // The preferred nuclide already failed, so it is not tried twice; errors of the others are
    // dropped.
    if (rec.El == preferred.El && rec.AMass == preferred.AMass) continue;
    if (Loads(dataDir, rec, nullptr)) {
      start = rec;
      return true;
    }
  }
  return false;
}

}  // namespace kdv

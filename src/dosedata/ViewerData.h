// The lists the viewer's pages share: the radionuclides that have a dose
// data file and the elements among them.
#pragma once

#include "decaydata/NuclideIndex.h"
#include "decaydata/NuclideList.h"

namespace kdv {

// True while the program itself fills the rows of the Radionuclides page.
extern bool ForceCellUpdate;
// Names such as Co-60 with their index records, in periodic-table order.
extern NuclideList AvailableRNList;
// The element symbols of AvailableRNList, first seen first.
extern NuclideList AvailableElementList;

// Fills both lists from a data folder.
void FillAvailableLists(const QString& dataDir);
// Rebuilds AvailableElementList from AvailableRNList.
void RebuildAvailableElementList();

// The nuclide the viewer starts on: preferred when its file in dataDir loads,
// else the first of AvailableRNList (the selector's order) that loads, the
// others tried without a word. False when no file loads. preferredError gets
// the preferred nuclide's failure (empty when it loaded).
bool FindStartNuclide(const QString& dataDir, const NuclideKey& preferred, NuclideKey& start, QString& preferredError);

}  // namespace kdv

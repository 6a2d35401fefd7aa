// The lists the viewer's pages share: the radionuclides that have a dose
// data file and the elements among them.
#pragma once

#include "settings/StringList.h"

class TXJProgramPreference;

// True while the program itself fills the rows of the Radionuclides page.
extern bool ForceCellUpdate;
// Names such as Co-60 with their index records, in periodic-table order.
extern TStringList AvailableRNList;
// The element symbols of AvailableRNList, first seen first.
extern TStringList AvailableElementList;

// Fills both lists from the settings' data folder.
void FillAvailableLists(const TXJProgramPreference& preference);
// Rebuilds AvailableElementList from AvailableRNList.
void RebuildAvailableElementList();

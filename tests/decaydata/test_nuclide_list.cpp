// Sorted nuclide name lists.
#include "decaydata/NuclideList.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// A sorted list orders by plain text, so Ag-117 comes before Ag-99. A case-only duplicate such as
// ag-99 is not added, and IndexOf ignores case.
TEST(Sorting, SortedListIgnoresDuplicatesAndCase) {
  NuclideList l;
  l.Sorted = true;
  for (const char* n : {"Tc-99m", "Ag-99", "Ag-117", "ag-99", "In-111", "I-131", "C-14", "Ca-41"}) l.Add(n);
  EXPECT_EQ(l.Texts(), (QStringList{"Ag-117", "Ag-99", "C-14", "Ca-41", "I-131", "In-111", "Tc-99m"}));
  EXPECT_EQ(l.IndexOf("TC-99M"), 6);
  EXPECT_EQ(l.IndexOf("Tc-99"), -1);
}

}  // namespace

}  // namespace kdv

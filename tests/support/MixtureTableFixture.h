// The Radionuclides page's table over a small synthetic data folder: one
// row, Co-60, as the page starts.
#pragma once

#include "dosedata/MixtureTable.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"
#include "support/GlobalsGuard.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

// Each test gets its own temporary folder holding sample files for five nuclides, an example
// mixture list read from that folder, and a table built over both. The process-wide nuclide lists
// are filled from the folder before the table is made.
class MixtureTableFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // TearDown tests the same condition, so it clears only the lists that SetUp could have filled.
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    NuclideIndex::StartUp();
    ASSERT_TRUE(FDir.isValid());
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FDir.path(), {"Co-60", "Cs-137", "I-131", "Tc-99", "Tc-99m"}, error));
    Preferences p(FDir.filePath("KelvoDataVivudo"));
    p.SetWXNDir(FDir.path());
    FillAvailableLists(p.WXNDir());
    FList.DataDir = FDir.path();
    FList.CreateExample();
    // The global ForceCellUpdate is true only while the grid is set up and filled. It is false
    // again before StoreLast and before the test body runs.
    ForceCellUpdate = true;
    FTable.SetupGrid();
    FTable.FillRows();
    ForceCellUpdate = false;
    FTable.StoreLast(1);
  }
  void TearDown() override {
    if (!RNXDataBuiltIn()) return;
    AvailableRNList.Clear();
    AvailableElementList.Clear();
  }
  // Declared first, so it is built before the other members and destroyed after all of them.
  GlobalsGuard FGlobals;
  QTemporaryDir FDir;
  GridStore FGrid;
  MixtureList FList;
  // Declared after FGrid and FList, so both exist when its initializer takes them.
  MixtureTable FTable{FGrid, FList};
};

}  // namespace kdv

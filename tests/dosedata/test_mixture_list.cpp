// The entries behind the Radionuclides page.
#include "dosedata/MixtureList.h"
#include "dosedata/SampleData.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(MixtureList, NeverEmptyAndReorders) {
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131"}, error));
  MixtureList list;
  list.DataDir = dir.path();
  // A new list already holds one entry that has not loaded any file yet, and an index outside 0 to
  // Count-1 gives null rather than throwing.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.GetRNDosesData(0)->IsLoaded());
  EXPECT_EQ(list.GetRNDosesData(-1), nullptr);
  EXPECT_EQ(list.GetRNDosesData(1), nullptr);

  auto node = [](const char* n) {
    NuclideId b;
    const NuclideKey r = NuclideIndex::GetRNXRecByString(n);
    b.Element = r.El;
    b.AMass = r.AMass;
    return b;
  };
  list.Add(node("Cs-137"));
  list.Add(node("I-131"));
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _Cs);
  // Exchange swaps two positions, so I-131 moves from 2 to 1; with an index past the end, as at
  // 36, the order is left as it was.
  list.Exchange(1, 2);
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _I);
  list.Exchange(0, 5);
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _I);
  // A nuclide without a file stays in the list, without materials.
  EXPECT_THROW(list.Add(node("Sr-90")), EWrongDataFileException);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.GetRNDosesData(3)->IngestDataCount(), 0);
  // An index past the end removes nothing, so the count stays at four.
  list.Remove(9);
  EXPECT_EQ(list.Count(), 4);
  // CreateExample replaces all four entries with one loaded Co-60 entry.
  list.CreateExample();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetRNDosesData(0)->RNuclide().El, _Co);
  EXPECT_GT(list.GetRNDosesData(0)->IngestDataCount(), 0);
  list.Remove(0);
  EXPECT_EQ(list.Count(), 0);

  // StartupFailed is a shared flag: it is cleared before the failing call and again after it, so
  // no other test sees it set.
  StartupFailed = false;
  MixtureList missing;
  QTemporaryDir empty;
  missing.DataDir = empty.path();
  EXPECT_THROW(missing.CreateExample(), EWrongDataFileException);
  EXPECT_TRUE(StartupFailed);
  StartupFailed = false;
}

}  // namespace

}  // namespace kdv

/*
 * Checks the scan of a data folder. HasDataFiles tells whether a folder holds any entry named like
 * a data file. ListNuclides fills a NuclideList with the index's nuclides whose names match such
 * files, each string paired with its index record, sorted by element number and then by name.
 */
#include "dosedata/DataFolderScan.h"

#include "support/TestIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {
namespace {

TEST(DataFolderScan, DataFilesAndTheirNuclides) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  LoadTestIndex({"Co-60", "In-113m", "In-114", "Tc-99", "Tc-99m"});
  const QString data = dir.filePath("KelvoData");
  QDir().mkpath(data);
  // An empty folder and an empty path both report no data files.
  EXPECT_FALSE(DataFolderScan::HasDataFiles(data));
  EXPECT_FALSE(DataFolderScan::HasDataFiles(QString()));
  // readme and Xx-1 name no nuclide in the index. The upper-case duplicate of Tc-99m and the .txt
  // file add no second or extra entry.
  for (const char* f : {"Tc-99m.ulz", "Tc-99.ulz", "Co-60.ulz", "readme.ulz", "In-114.ulz", "In-113m.ulz",
                        "Xx-1.ulz", "Tc-99m.ULZ", "Co-60.txt"}) {
    QFile file(QDir(data).filePath(f));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(DataFolderScan::HasDataFiles(data));
  NuclideList list;
  // The stale entry must be gone afterwards, so ListNuclides clears the list before filling it.
  list.Add("stale");
  DataFolderScan::ListNuclides(data, list);
  // Periodic-table order: Co (27), Tc (43), In (49).
  EXPECT_EQ(list.Texts(), (QStringList{"Co-60", "Tc-99", "Tc-99m", "In-113m", "In-114"}));
  for (int i = 0; i < list.Count(); ++i) EXPECT_EQ(list.Objects(i), NuclideIndex::FindRNX(list.Strings(i)));
  // An empty path leaves the list cleared and empty.
  DataFolderScan::ListNuclides(QString(), list);
  EXPECT_EQ(list.Count(), 0);
  NuclideIndex::ShutDown();

  // A folder named like a data file counts as one.
  const QString other = dir.filePath("other");
  QDir().mkpath(other + "/x.ulz");
  EXPECT_TRUE(DataFolderScan::HasDataFiles(other));
}

}  // namespace
}  // namespace kdv

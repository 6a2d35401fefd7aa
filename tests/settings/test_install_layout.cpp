/*
 * Checks how InstallLayoutOf judges an executable's folder. Each case builds folders and empty
 * files under a fresh temporary root, passes the executable folder, and compares Installed, the
 * default data folder and the shared folder. Going by the cases, only a folder named bin with a
 * share/kelvo-data-vivudo folder beside it counts as installed. There PublicData is preferred over
 * SampleData; otherwise the data folder is KelvoData beside the executable.
 */
#include "settings/InstallLayout.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

struct LayoutCase {
  const char* name;
  const char* exeDir;               // relative to a fresh temporary root
  std::vector<const char*> dirs;    // folders made under the root
  std::vector<const char*> files;   // files made under the root
  bool installed;
  const char* dataDir;              // expected default data folder, relative to the root
};

class InstallLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(InstallLayoutTest, InstalledOnlyWithTheSharedFolderBesideBin) {
  const LayoutCase& c = GetParam();
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir r(root.path());
  for (const char* d : c.dirs) ASSERT_TRUE(r.mkpath(QString::fromLatin1(d)));
  for (const char* f : c.files) {
    QFile file(r.filePath(QString::fromLatin1(f)));
    // Opening for writing is enough to create the empty file, which closes when file leaves scope.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  const InstallLayout layout = InstallLayoutOf(r.filePath(QString::fromLatin1(c.exeDir)));
  EXPECT_EQ(layout.Installed, c.installed);
  // The expected path is cleaned, so the UncleanPath case wants usr/./bin/ resolved to the same
  // SampleData folder.
  EXPECT_EQ(layout.DefaultDataDir, QDir::cleanPath(r.filePath(QString::fromLatin1(c.dataDir))));
  EXPECT_EQ(layout.ShareDir, c.installed ? r.filePath("usr/share/kelvo-data-vivudo") : QString());
}

// Each case's name becomes its test's name. In BuildTree a PublicData folder beside the executable
// is ignored, and outside an installed layout the default stays KelvoData.
INSTANTIATE_TEST_SUITE_P(
    Layouts, InstallLayoutTest,
    ::testing::Values(
        LayoutCase{"BuildTree", "build/bin", {"build/bin/KelvoData", "build/bin/PublicData"}, {}, false,
                   "build/bin/KelvoData"},
        LayoutCase{"InstalledWithPublicData", "usr/bin",
                   {"usr/bin", "usr/share/kelvo-data-vivudo/PublicData", "usr/share/kelvo-data-vivudo/SampleData"},
                   {}, true, "usr/share/kelvo-data-vivudo/PublicData"},
        LayoutCase{"InstalledSampleOnly", "usr/bin", {"usr/bin", "usr/share/kelvo-data-vivudo/SampleData"}, {}, true,
                   "usr/share/kelvo-data-vivudo/SampleData"},
        // A trailing slash or a dot in the path is the same folder.
        LayoutCase{"UncleanPath", "usr/./bin/", {"usr/bin", "usr/share/kelvo-data-vivudo/SampleData"}, {}, true,
                   "usr/share/kelvo-data-vivudo/SampleData"},
        // A PublicData file (not a folder) is not a data folder.
        LayoutCase{"PublicDataNotAFolder", "usr/bin", {"usr/bin", "usr/share/kelvo-data-vivudo/SampleData"},
                   {"usr/share/kelvo-data-vivudo/PublicData"}, true, "usr/share/kelvo-data-vivudo/SampleData"},
        LayoutCase{"ShareWithoutOurFolder", "usr/bin", {"usr/bin", "usr/share/other"}, {}, false,
                   "usr/bin/KelvoData"},
        LayoutCase{"SharedFolderIsAFile", "usr/bin", {"usr/bin", "usr/share"}, {"usr/share/kelvo-data-vivudo"},
                   false, "usr/bin/KelvoData"},
        LayoutCase{"NotNamedBin", "usr/libexec", {"usr/libexec", "usr/share/kelvo-data-vivudo/SampleData"}, {},
                   false, "usr/libexec/KelvoData"}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace kdv

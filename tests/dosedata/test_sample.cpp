/*
 * Tests the synthetic sample data. WriteSampleFolder writes one .ulz file per sample nuclide plus
 * RadonData.txt and README.txt; writing twice and comparing the bytes shows the output is
 * deterministic, and each file is read back through AssignRNuclide. MakeSampleData builds a
 * nuclide's data in memory in the shapes real files have, and SampleRadonText gives the radon
 * table's text.
 */
#include "dosedata/SampleData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kdv {

namespace {

TEST(SampleData, DeterministicFilesThatLoadAndSaySynthetic) {
  QTemporaryDir a, b;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(a.path(), SampleNuclides(), error)) << error.toStdString();
  ASSERT_TRUE(WriteSampleFolder(b.path(), SampleNuclides(), error));
  const QStringList files = QDir(a.path()).entryList({"*.ulz"}, QDir::Files);
  EXPECT_EQ(files.size(), SampleNuclides().size());
  EXPECT_GE(files.size(), 40);
  for (const QString& f : files) {
    QFile x(QDir(a.path()).filePath(f)), y(QDir(b.path()).filePath(f));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
    const QByteArray bytes = x.readAll();
    // The same file from both folders must match byte for byte.
    EXPECT_EQ(bytes, y.readAll()) << f.toStdString();
    NuclideDoseData d;
    d.DataDir = a.path();
    // The name without its four-character ".ulz" ending.
    ASSERT_NO_THROW(d.AssignRNuclide(f.left(f.size() - 4))) << f.toStdString();
    EXPECT_TRUE(IsSampleData(d.Reserved()));
    EXPECT_EQ(d.InjectDataCount(), 1);
    EXPECT_GE(d.IngestDataCount(), 1);
    EXPECT_LE(d.IngestDataCount(), 3);
    EXPECT_GE(d.AerosolDataCount(), 1);
    for (const auto& ae : d.AerosolData())
      for (const auto& size : ae->FAerosolDataArr)
        for (int age = 0; age < MORVAgeCount; ++age) EXPECT_GT(size->FEffDose[age], 0);
  }
  for (const char* extra : {"RadonData.txt", "README.txt"}) EXPECT_TRUE(QFile::exists(QDir(a.path()).filePath(extra)));
  QFile readme(QDir(a.path()).filePath("README.txt"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  EXPECT_TRUE(readme.readAll().contains("NOT REFERENCE VALUES"));
}

TEST(SampleData, ShapesOfRealFiles) {
  auto make = [](const char* name) {
    auto d = std::make_unique<NuclideDoseData>();
    MakeSampleData(NuclideIndex::GetRNXRecByString(name), *d);
    return d;
  };
  auto h3 = make("H-3");
  ASSERT_EQ(h3->GasDataCount(), 2);
  EXPECT_GT(h3->GasData()[0]->FF1[apAdult], 0);
  EXPECT_EQ(h3->GasData()[1]->FF1[apAdult], 0);  // "Type V"
  auto i131 = make("I-131");
  EXPECT_EQ(i131->GasData()[0]->FName, "Elemental iodine (I2)");
  auto pu = make("Pu-239");
  QStringList names;
  for (const auto& ae : pu->AerosolData()) names << ae->FAerosolName;
  EXPECT_EQ(names, (QStringList{"(F)", "(M)", "(S) oxides", "All compounds (default)"}));
  EXPECT_EQ(make("Co-60")->GasDataCount(), 0);
  // Infants get larger coefficients than adults, and a male has no ovary dose.
  const auto& m = *pu->IngestData()[0];
  EXPECT_GT(m.FEffDose[apInfant], m.FEffDose[apAdult]);
  EXPECT_EQ(m.FDose[apAdult][toOvaries], 0);
  // Female organs follow the male ones at offset MORVOrganCount.
  EXPECT_EQ(m.FDose[apAdult][MORVOrganCount + toTestes], 0);
}

TEST(SampleData, RadonTextLayout) {
  const QStringList lines = SampleRadonText().split('\n', Qt::SkipEmptyParts);
  // 4 section labels; radon gas 6 x 5 lines, progeny 6 x 7, thoron gas 6 x 3, progeny 6 x 7.
  EXPECT_EQ(lines.size(), 4 + 30 + 42 + 18 + 42);
  EXPECT_TRUE(lines[0].contains("SYNTHETIC"));
  const QStringList male = lines[2].split(';');
  // 32 fields: a label, e, the "Male" label and 29 organ values.
  EXPECT_EQ(male.size(), 32);
  EXPECT_EQ(male[2], "Male");
  // No comma anywhere, so no field can be read as a comma decimal.
  EXPECT_FALSE(SampleRadonText().contains(','));
}

}  // namespace

}  // namespace kdv

// The Radionuclides page's table on a small synthetic data folder.
#include "dosedata/MixtureTable.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"
#include "support/GlobalsGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

class MixtureTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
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
  QStringList Row(int r) const {
    QStringList out;
    for (int c = 0; c < MixtureColCount; ++c) out << FGrid.Cell(c, r);
    return out;
  }
  QString E(int row, DoseUnitKind du = du_Sv, ActivityUnitKind au = au_Bq) const {
    return FTable.EValues().at(row - 1) != FTable.EValues().at(row - 1)
               ? QString()
               : FormatScientific(2, FTable.EValues().at(row - 1) * DoseConversionFactor(du, au));
  }
  QString FirstMaterial(int row, IntakeRoute path) const {
    QStringList l;
    FList.GetRNDosesData(row - 1)->GetCompoundsList(path, l);
    return l.value(0);
  }
  void Edit(int col, int row, const QString& v) {
    FTable.StoreLast(row);
    FTable.SetEditText(col, row, v);
  }
  GlobalsGuard FGlobals;
  QTemporaryDir FDir;
  GridStore FGrid;
  MixtureList FList;
  MixtureTable FTable{FGrid, FList};
};

TEST_F(MixtureTableTest, StartUpRowAndItsValue) {
  ASSERT_EQ(FGrid.RowCount(), 2);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "Co-60");
  EXPECT_EQ(FGrid.Cell(mcElement, 1), "Co");
  EXPECT_EQ(FGrid.Cell(mcAge, 1), "Adult");
  EXPECT_EQ(FGrid.Cell(mcRoute, 1), "Inhalation");
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), FirstMaterial(1, ipInhalation));
  EXPECT_EQ(FGrid.Cell(mcSize, 1), "5");
  float e = 0;
  ASSERT_TRUE(FList.GetRNDosesData(0)->GetEffDose(ipInhalation, 0, 8, apAdult, e));
  EXPECT_EQ(FGrid.Cell(mcDose, 1), FormatScientific(2, e));
  EXPECT_EQ(FGrid.Cell(mcDose, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), Sv/Bq"));
  EXPECT_TRUE(FTable.SizeHintEnabled(1));
}

TEST_F(MixtureTableTest, EditsFollowTheirRules) {
  // An element brings its first available nuclide and the route's first material.
  Edit(mcElement, 1, "Tc");
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "Tc-99");
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), FirstMaterial(1, ipInhalation));
  EXPECT_EQ(FGrid.Cell(mcDose, 1), E(1));

  // Route to ingestion: no particle size; back to inhalation: 5 again.
  Edit(mcRoute, 1, "Ingestion");
  EXPECT_EQ(FGrid.Cell(mcSize, 1), "-");
  EXPECT_FALSE(FTable.SizeHintEnabled(1));
  EXPECT_FALSE(FTable.CanEditShow(mcSize, 1));
  Edit(mcRoute, 1, "Inhalation");
  EXPECT_EQ(FGrid.Cell(mcSize, 1), "5");
  EXPECT_TRUE(FTable.CanEditShow(mcSize, 1));

  // Re-choosing the same route keeps a material chosen by hand.
  const QStringList materials = FTable.PickList(mcMaterial, 1);
  ASSERT_GE(materials.size(), 2);
  Edit(mcMaterial, 1, materials[1]);
  Edit(mcRoute, 1, "Inhalation");
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), materials[1]);

  // A size not in the list: nothing found, so no value rather than zero.
  Edit(mcSize, 1, "7");
  EXPECT_EQ(FGrid.Cell(mcDose, 1), "");
  Edit(mcSize, 1, "0.1");
  EXPECT_NE(FGrid.Cell(mcDose, 1), "");
  EXPECT_EQ(FGrid.Cell(mcDose, 1), E(1));

  EXPECT_EQ(FTable.PickList(mcNuclide, 1), QStringList({"Tc-99", "Tc-99m"}));
  EXPECT_FALSE(FTable.CanEditShow(mcDose, 1));
}

TEST_F(MixtureTableTest, MovesKeepListAndRowsTogether) {
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Cs-137"), NuclideIndex::GetRNXRecByString("I-131")})
                  .isEmpty());
  ASSERT_EQ(FGrid.RowCount(), 4);
  EXPECT_EQ(Row(2).mid(1, 4), QStringList({"Cs", "Cs-137", "Adult", "Ingestion"}));
  EXPECT_EQ(FGrid.Cell(mcSize, 2), "-");
  const QStringList third = Row(3);
  EXPECT_EQ(FTable.MoveTop(3), 1);
  EXPECT_EQ(Row(1), third);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 2), "Co-60");
  EXPECT_EQ(FGrid.Cell(mcNuclide, 3), "Cs-137");
  FTable.Recompute();
  for (int r = 1; r <= 3; ++r) {
    EXPECT_EQ(FList.GetRNDosesData(r - 1)->RNuclide().Name(), FGrid.Cell(mcNuclide, r));
    EXPECT_EQ(FGrid.Cell(mcDose, r), E(r)) << r;
  }
  EXPECT_EQ(FTable.MoveDown(1), 2);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 2), "I-131");
  EXPECT_EQ(FTable.MoveBottom(2), 3);
  EXPECT_EQ(FTable.MoveUp(3), 2);
  EXPECT_FALSE(FTable.CanMoveUp(1));
  EXPECT_FALSE(FTable.CanMoveDown(3));

  // Remove the middle row, then clear: one row, reset to the first available nuclide.
  EXPECT_EQ(FTable.Remove(2), 2);
  EXPECT_EQ(FGrid.RowCount(), 3);
  EXPECT_EQ(FTable.Clear(), 1);
  ASSERT_EQ(FGrid.RowCount(), 2);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), AvailableRNList.Strings(0));
  EXPECT_EQ(FGrid.Cell(mcRoute, 1), "Ingestion");
  EXPECT_EQ(FGrid.Cell(mcSize, 1), "-");
  EXPECT_EQ(FTable.Remove(1), 1);  // the only row is reset, never removed
  EXPECT_EQ(FList.Count(), 1);
}

TEST_F(MixtureTableTest, UnitsAndCopy) {
  const double sv = FTable.EValues()[0];
  FTable.SetUnits(du_mSv, au_Bq);
  EXPECT_EQ(FGrid.Cell(mcDose, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), mSv/Bq"));
  EXPECT_EQ(FGrid.Cell(mcDose, 1), FormatScientific(2, sv * 1000));

  const QStringList lines = FTable.CopyText().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0].split('\t'), QStringList({"Element", "Radionuclide", "Age", "Route of Intake", "Material",
                                               QString::fromUtf8("AMTD/AMAD, \u00B5m"),
                                               QString::fromUtf8("Dose Coefficient e(\u03C4), mSv/Bq")}));
  EXPECT_EQ(lines[1].split('\t').size(), 7);
}

// A file that fails to load never leaves a row that looks like data.
TEST_F(MixtureTableTest, FailedLoads) {
  ASSERT_TRUE(QFile::remove(QDir(FDir.path()).filePath("I-131.ulz")));
  QFile damaged(QDir(FDir.path()).filePath("Cs-137.ulz"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.resize(damaged.size() / 2);
  damaged.close();

  const QStringList failures = FTable.AddNuclides({NuclideIndex::GetRNXRecByString("I-131"),
                                                   NuclideIndex::GetRNXRecByString("Tc-99"),
                                                   NuclideIndex::GetRNXRecByString("I-131")});
  EXPECT_EQ(failures, QStringList({"DataFileException: Can not find file for I-131"}));
  ASSERT_EQ(FList.Count(), 2);
  ASSERT_EQ(FGrid.RowCount(), 3);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 2), "Tc-99");
  EXPECT_NE(FGrid.Cell(mcDose, 2), "");

  // A nuclide edited in place whose file is damaged: message, and no stale e.
  EXPECT_THROW(Edit(mcNuclide, 1, "Cs-137"), EWrongDataFileException);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "Cs-137");
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), "");
  EXPECT_EQ(FGrid.Cell(mcDose, 1), "");
  EXPECT_NE(FTable.CopyText().split("\r\n")[1].section('\t', 6), "0.0E+0");
}

}  // namespace

}  // namespace kdv

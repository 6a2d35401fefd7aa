// The Materials page's table and its copy text, on small files.
#include "dosedata/DoseTables.h"

#include <QLocale>
#include <limits>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Builds Co-60 data in memory, writes it to file bytes and loads them back, so the table reads
// values as it would from a file.
class MaterialsTable : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    // Written with the writer and read back, as a file would be.
    NuclideDoseData src;
    Fill(src);
    FData.LoadFromBytes(NuclideKey{_Co, "60"}, src.ToFileBytes(), "Co-60.ulz");
    // The grid is set up once here. Each test then rebuilds the table into it.
    SetupMaterialsGrid(FGrid);
  }
  // Fill gives one injection, one ingested material "Oxides", two aerosols "(F)" and "(S)", and
  // one gas. Its parameter shadows the member of the same name.
  static void Fill(NuclideDoseData& FData) {
    FData.SetContent(NuclideKey{_Co, "60"}, QByteArray());
    auto& inj = FData.AddMaterial(ipInjection, imAerosol);
    inj.FEffDose.fill(1e-8f);
    auto& ing = FData.AddMaterial(ipIngestion, imAerosol);
    ing.FName = "Oxides";
    ing.FF1.fill(0.1f);
    ing.FEffDose.fill(1e-8f);
    // Organ 0 of the first block (2e-9) appears in the Male row and organ 0 of the second block
    // (3e-9) in the Female row.
    ing.FDose[apAdult][0] = 2e-9f;
    ing.FDose[apAdult][MORVOrganCount] = 3e-9f;
    for (const char* name : {"(F)", "(S)"}) {
      auto& a = FData.AddAerosol();
      a.FAerosolName = name;
      a.FF1.fill(0.5f);
      // The effective dose at AMAD index s is (s+1)e-9: index 5 gives 6e-9 and index 6 gives 7e-9.
      for (int s = 0; s < AMADCount; ++s) a.FAerosolDataArr[s]->FEffDose.fill((s + 1) * 1e-9f);
    }
    auto& gas = FData.AddMaterial(ipInhalation, imGas);
    gas.FName = "Vapour";
    gas.FF1.fill(1);
    gas.FEffDose.fill(4e-9f);
  }
  // Each material takes two rows from row 1 on, so the odd rows hold the material names.
  QStringList Column0() const {
    QStringList l;
    for (int r = 1; r < FGrid.RowCount(); r += 2) l << FGrid.Cell(0, r);
    return l;
  }
  NuclideDoseData FData;
  GridStore FGrid;
  MaterialsChoice FChoice;
};

TEST_F(MaterialsTable, NothingCheckedShowsOnlyTheHeader) {
  FChoice.Ingested = {false};
  FChoice.Inhaled = {false, false, false};
  BuildMaterialsTable(FData, FChoice, FGrid);
  // Three rows remain: the header plus one pair, hidden with height -1. The copy text then ends
  // after the title line.
  EXPECT_EQ(FGrid.RowCount(), 3);
  EXPECT_EQ(FGrid.RowHeight(1), -1);
  EXPECT_EQ(FGrid.RowHeight(2), -1);
  EXPECT_EQ(MaterialsCopyText(FGrid, "Co-60", apAdult, du_Sv, au_Bq),
            QString::fromUtf8("Radionuclide\tCo-60\r\nAge group\tAdult\r\nUnits\tSv per Bq\r\n\r\nMaterial\tDose "
                              "Coefficient e(\u03C4), Sv/Bq\r\n"));
}

// Only AMAD indices 5 (0.3 µm) and 6 (1 µm) are checked.
TEST_F(MaterialsTable, PairsInPageOrder) {
  FChoice.Injection = true;
  FChoice.AMAD.fill(false);
  FChoice.AMAD[5] = FChoice.AMAD[6] = true;
  BuildMaterialsTable(FData, FChoice, FGrid);
  EXPECT_EQ(Column0(), (QStringList{"Injection", "Ingestion, Oxides, fA=0.1",
                                    QString::fromUtf8("Inhalation, Aerosols Type F, fA=0.5, 0.3 \u00B5m"),
                                    QString::fromUtf8("Inhalation, Aerosols Type F, fA=0.5, 1 \u00B5m"),
                                    QString::fromUtf8("Inhalation, Aerosols Type S, fA=0.5, 0.3 \u00B5m"),
                                    QString::fromUtf8("Inhalation, Aerosols Type S, fA=0.5, 1 \u00B5m"),
                                    "Inhalation, Gas or vapour Type F, Vapour"}));
  // Seven materials of two rows each plus the header give 15 rows. Row 5 is Type F at 0.3 µm
  // (6.0E-9) and row 7 is Type F at 1 µm (7.0E-9).
  EXPECT_EQ(FGrid.RowCount(), 15);
  EXPECT_EQ(FGrid.Cell(1, 5), "6.0E-9");
  EXPECT_EQ(FGrid.Cell(1, 7), "7.0E-9");
  EXPECT_EQ(FGrid.Cell(2, 1), "Male");
  EXPECT_EQ(FGrid.Cell(2, 2), "Female");
  // 14 merges is two per material for the seven materials.
  EXPECT_EQ(FGrid.Merges().size(), 14u);

  // No size checked: the aerosols go, the gas stays.
  FChoice.AMAD.fill(false);
  BuildMaterialsTable(FData, FChoice, FGrid);
  EXPECT_EQ(Column0(), (QStringList{"Injection", "Ingestion, Oxides, fA=0.1", "Inhalation, Gas or vapour Type F, Vapour"}));
}

// Converting to mSv per kBq multiplies by 1000 twice: 1e-8 Sv/Bq becomes 1.0E-2, and the organ
// values 2e-9 and 3e-9 become 2.0E-3 and 3.0E-3.
TEST_F(MaterialsTable, UnitsAndCopy) {
  FChoice.Inhaled = {false, false, false};
  FChoice.DoseUnit = du_mSv;
  FChoice.ActivityUnit = au_kBq;
  BuildMaterialsTable(FData, FChoice, FGrid);
  EXPECT_EQ(FGrid.Cell(1, 1), "1.0E-2");
  EXPECT_EQ(FGrid.Cell(3, 1), "2.0E-3");
  EXPECT_EQ(FGrid.Cell(3, 2), "3.0E-3");
  const QString head = "Radionuclide\tCo-60\r\nAge group\tAdult\r\nUnits\tmSv per kBq\r\n\r\n";
  EXPECT_EQ(MaterialsCopyText(FGrid, "Co-60", apAdult, du_mSv, au_kBq),
            head + QString::fromUtf8("Material\tDose Coefficient e(\u03C4), mSv/kBq\r\nIngestion, Oxides, fA=0.1\t1.0E-2\r\n"));

  FChoice.ShowOrgans = true;
  BuildMaterialsTable(FData, FChoice, FGrid);
  const QStringList lines = MaterialsCopyText(FGrid, "Co-60", apAdult, du_mSv, au_kBq).split("\r\n");
  // The lines are three header lines, a blank, the title, the Male and Female rows, and an empty
  // string after the final CRLF.
  ASSERT_EQ(lines.size(), 4 + 3 + 1);
  EXPECT_TRUE(lines[4].startsWith(QString::fromUtf8("Material\tDose Coefficient e(\u03C4), mSv/kBq\tDose Coefficients hT(\u03C4), mSv/kBq\tBone marrow\tColon")));
  EXPECT_EQ(lines[4].count('\t'), 31);
  EXPECT_TRUE(lines[5].startsWith("Ingestion, Oxides, fA=0.1\t1.0E-2\tMale\t2.0E-3\t0.0E+0"));
  // The Female line leaves the name and effective-dose cells empty. They appear on the Male line
  // only.
  EXPECT_TRUE(lines[6].startsWith("\t\tFemale\t3.0E-3\t"));
  EXPECT_EQ(lines[7], "");
}

// 2, 3 or 4 significant digits of a value the file holds in full.
TEST_F(MaterialsTable, DigitsOnRequest) {
  // A new file with 1.356e-8 Sv/Bq shows the rounding to 2, 3 and 4 digits.
  NuclideDoseData src;
  Fill(src);
  src.IngestData()[0]->FEffDose[apAdult] = 1.356e-8f;
  FData.LoadFromBytes(NuclideKey{_Co, "60"}, src.ToFileBytes(), "Co-60.ulz");
  FChoice.Inhaled = {false, false, false};
  const struct {
    int digits;
    DoseUnitKind du;
    ActivityUnitKind au;
    const char* cell;
  } cases[] = {{2, du_Sv, au_Bq, "1.4E-8"},        {3, du_Sv, au_Bq, "1.36E-8"},   {4, du_Sv, au_Bq, "1.356E-8"},
               {4, du_mRem, au_mkCi, "5.017E+1"}, {3, du_Rem, au_Ci, "5.02E+4"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    FChoice.Digits = c.digits;
    FChoice.DoseUnit = c.du;
    FChoice.ActivityUnit = c.au;
    BuildMaterialsTable(FData, FChoice, FGrid);
    EXPECT_EQ(FGrid.Cell(1, 1), c.cell);
    // The header cell follows the chosen dose and activity units.
    EXPECT_EQ(FGrid.Cell(1, 0), QString::fromUtf8("Dose Coefficient e(\u03C4), ") + DoseUnitName(c.du) + "/" +
                                    ActivityUnitName(c.au));
  }
}

// The data has no injection material. The pair still shows its name and the Male/Female labels,
// but the value cells stay empty.
TEST_F(MaterialsTable, FailedLookUpKeepsItsTexts) {
  NuclideDoseData noInjection;
  noInjection.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  FChoice.Injection = true;
  BuildMaterialsTable(noInjection, FChoice, FGrid);
  ASSERT_EQ(FGrid.RowCount(), 3);
  EXPECT_EQ(FGrid.Cell(0, 1), "Injection");
  EXPECT_EQ(FGrid.Cell(2, 2), "Female");
  EXPECT_EQ(FGrid.Cell(1, 1), "");
  EXPECT_EQ(FGrid.Cell(3, 2), "");
}

TEST_F(MaterialsTable, CommaLocale) {
  // A German locale puts a decimal comma both in the value and in the fA text. The locale is reset
  // at the end so later tests see the C locale.
  QLocale::setDefault(QLocale(QLocale::German));
  FChoice.Inhaled = {false, false, false};
  BuildMaterialsTable(FData, FChoice, FGrid);
  EXPECT_EQ(FGrid.Cell(1, 1), "1,0E-8");
  EXPECT_EQ(FGrid.Cell(0, 1), "Ingestion, Oxides, fA=0,1");
  QLocale::setDefault(QLocale::c());
}

}  // namespace

namespace {

// A NaN is a value the file does not have: an empty cell, on screen and copied,
// and a NaN fA leaves out "fA=".
TEST_F(MaterialsTable, NaNIsAnEmptyCell) {
  NuclideDoseData src;
  Fill(src);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto& ing = *src.IngestData()[0];
  ing.FEffDose[apAdult] = nan;
  ing.FDose[apAdult][0] = nan;
  ing.FF1[apAdult] = nan;
  // The NaN values go through the writer and loader before the table reads them.
  NuclideDoseData data;
  data.LoadFromBytes(NuclideKey{_Co, "60"}, src.ToFileBytes(), "Co-60.ulz");
  FChoice.Inhaled = {false, false, false};
  FChoice.ShowOrgans = true;
  BuildMaterialsTable(data, FChoice, FGrid);
  EXPECT_EQ(FGrid.Cell(0, 1), "Ingestion, Oxides");
  EXPECT_EQ(FGrid.Cell(1, 1), "");
  EXPECT_EQ(FGrid.Cell(3, 1), "");
  // The second block's organ value is untouched, so the Female cell still shows 3.0E-9.
  EXPECT_EQ(FGrid.Cell(3, 2), "3.0E-9");
  const QStringList lines = MaterialsCopyText(FGrid, "Co-60", apAdult, du_Sv, au_Bq).split("\r\n");
  ASSERT_GE(lines.size(), 6);
  // On the copied Male line, the effective-dose and organ-0 cells are empty, while organ 1, never
  // set, prints as 0.0E+0.
  EXPECT_TRUE(lines[5].startsWith("Ingestion, Oxides\t\tMale\t\t0.0E+0")) << lines[5].toStdString();
}

}  // namespace

}  // namespace kdv

// The Radionuclides page's table on a small synthetic data folder.
#include "dosedata/MixtureTable.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"
#include "support/MixtureTableFixture.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kdv {

namespace {

class MixtureTableTest : public MixtureTableFixture {
 protected:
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

  // Remove the middle row, then clear: an empty list, one row that says how
  // to add radionuclides, out of reach; a copy of the titles only.
  EXPECT_EQ(FTable.Remove(2), 2);
  EXPECT_EQ(FGrid.RowCount(), 3);
  EXPECT_EQ(FTable.Clear(), 1);
  EXPECT_EQ(FList.Count(), 0);
  ASSERT_EQ(FGrid.RowCount(), 2);
  EXPECT_EQ(Row(1).mid(mcElement, mcIntake - mcElement), QStringList({"", "", "", "", MixtureTable::EmptyListHint(), ""}));
  EXPECT_FALSE(FGrid.RowEnabled(1));
  EXPECT_FALSE(FTable.CanEditShow(mcElement, 1));
  EXPECT_EQ(FTable.CopyText().count("\r\n"), 1);
  EXPECT_TRUE(FTable.Rows().empty());
  EXPECT_EQ(FTable.Remove(1), 1);  // nothing left to remove
  // Added to: the row is an entry again.
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Tc-99")}).isEmpty());
  EXPECT_EQ(FGrid.RowCount(), 2);
  EXPECT_TRUE(FGrid.RowEnabled(1));
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "Tc-99");
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), FirstMaterial(1, ipIngestion));
  EXPECT_EQ(FGrid.Cell(mcDose, 1), E(1));
  // The last row removed: empty again, not some other nuclide.
  EXPECT_EQ(FTable.Remove(1), 1);
  EXPECT_EQ(FList.Count(), 0);
  EXPECT_EQ(FGrid.Cell(mcMaterial, 1), MixtureTable::EmptyListHint());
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
  EXPECT_EQ(failures, QStringList({"no dose coefficients for I-131 in " + FDir.path()}));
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

// Intakes and committed doses: the two columns after e and the total row.
class MixtureDosesTest : public MixtureTableTest {
 protected:
  void SetUp() override {
    MixtureTableTest::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Cs-137"), NuclideIndex::GetRNXRecByString("I-131")})
                    .isEmpty());
    FTable.SetDosesShown(true);
  }
  void TearDown() override {
    QLocale::setDefault(QLocale::c());
    MixtureTableTest::TearDown();
  }
  double e(int row) const { return FTable.EValues().at(row - 1); }
};

TEST_F(MixtureDosesTest, DosesAndTotalInUnitPairs) {
  struct Case {
    DoseUnitKind du;
    ActivityUnitKind au;
    const char* locale;
    const char* intake1;  // typed in the activity unit
    const char* intake3;
    double bq1, bq3;      // the same in Bq
    double perSv;         // one Sv in the dose unit
  };
  const Case cases[] = {
      {du_Sv, au_Bq, "C", "1000", "250", 1000, 250, 1},
      {du_mSv, au_kBq, "C", "2.5", "0.04", 2500, 40, 1e3},
      {du_mkSv, au_MBq, "C", "1e-3", "3", 1000, 3e6, 1e6},
      {du_mSv, au__mBq, "de_DE", "1,5e6", "2000", 1500, 2, 1e3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.locale) + " " + c.intake1);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
    const QString sep = LocaleDecimalSeparator();
    FTable.SetUnits(c.du, c.au);
    Edit(mcIntakeValue, 1, QString::fromLatin1(c.intake1));
    Edit(mcIntakeValue, 2, QString());
    Edit(mcIntakeValue, 3, QString::fromLatin1(c.intake3));
    EXPECT_DOUBLE_EQ(FTable.IntakeBq(1), c.bq1);
    EXPECT_DOUBLE_EQ(FTable.IntakeBq(3), c.bq3);
    EXPECT_EQ(FGrid.Cell(mcIntakeValue, 1), FormatScientific(3, c.bq1 / ActivityFactor[c.au], sep));
    EXPECT_EQ(FGrid.Cell(mcIntakeValue, 2), "");
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 1), FormatScientific(2, e(1) * c.bq1 * c.perSv, sep));
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 2), "");
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 3), FormatScientific(2, e(3) * c.bq3 * c.perSv, sep));
    ASSERT_EQ(FTable.TotalRow(), 4);
    EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without an intake)");
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 4), FormatScientific(2, (e(1) * c.bq1 + e(3) * c.bq3) * c.perSv, sep));
    EXPECT_EQ(FGrid.Cell(mcIntakeValue, 0), "Intake, " + ActivityUnitName(c.au));
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 0), "Committed Effective Dose, " + DoseUnitName(c.du));
  }
}

// The digits option reaches e, each committed dose and the total; the
// intakes keep their own three digits.
TEST_F(MixtureDosesTest, Digits) {
  Edit(mcIntakeValue, 1, "1234");
  Edit(mcIntakeValue, 2, "5");
  for (int digits : {2, 3, 4}) {
    SCOPED_TRACE(digits);
    FTable.SetDigits(digits);
    EXPECT_EQ(FGrid.Cell(mcDose, 1), FormatScientific(digits, e(1), "."));
    EXPECT_EQ(FGrid.Cell(mcIntakeValue, 1), "1.23E+3");
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, 1), FormatScientific(digits, e(1) * 1234, "."));
    EXPECT_EQ(FGrid.Cell(mcCommittedDose, FTable.TotalRow()), FormatScientific(digits, e(1) * 1234 + e(2) * 5, "."));
    EXPECT_TRUE(FTable.CopyText().contains("\t" + FGrid.Cell(mcCommittedDose, 1))) << FTable.CopyText().toStdString();
  }
}

TEST_F(MixtureDosesTest, BadIntakesKeepTheOldOne) {
  Edit(mcIntakeValue, 1, "100");
  for (const char* bad : {"-5", "abc", "1e400", "-", "1,,2"}) {
    Edit(mcIntakeValue, 1, QString::fromLatin1(bad));
    EXPECT_EQ(FTable.IntakeBq(1), 100) << bad;
  }
  EXPECT_EQ(FTable.IntakeEditText(1), "100");
  EXPECT_FALSE(FTable.CanEditShow(mcIntakeValue, 4));  // the total row
  EXPECT_FALSE(FTable.CanEditShow(mcCommittedDose, 1));
}

TEST_F(MixtureDosesTest, IntakesStayWithTheirRows) {
  Edit(mcIntakeValue, 1, "1000");
  Edit(mcIntakeValue, 3, "3");
  // Units change what is shown, never the activity.
  FTable.SetUnits(du_mSv, au_kBq);
  EXPECT_EQ(FGrid.Cell(mcIntakeValue, 1), FormatScientific(3, 1));
  EXPECT_EQ(FTable.IntakeEditText(3), "0.003");
  FTable.SetUnits(du_Sv, au_Bq);
  EXPECT_EQ(FTable.IntakeBq(1), 1000);

  // Moves take the intake along; the total row stays last and out of reach.
  EXPECT_EQ(FTable.MoveTop(3), 1);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "I-131");
  EXPECT_EQ(FTable.IntakeBq(1), 3);
  EXPECT_EQ(FTable.IntakeBq(2), 1000);
  EXPECT_FALSE(FTable.CanMoveDown(3));
  EXPECT_EQ(FTable.MoveBottom(1), 3);
  EXPECT_EQ(FTable.IntakeBq(3), 3);
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without an intake)");
  EXPECT_FALSE(FGrid.RowEnabled(4));

  // An edit of another column recomputes the dose with the same intake.
  Edit(mcAge, 3, "1 year");
  EXPECT_EQ(FTable.IntakeBq(3), 3);
  EXPECT_EQ(FGrid.Cell(mcCommittedDose, 3), FormatScientific(2, e(3) * 3));

  // Adding and removing keep the rest in step.
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Tc-99")}).isEmpty());
  EXPECT_EQ(FGrid.RowCount(), 6);
  EXPECT_TRUE(std::isnan(FTable.IntakeBq(4)));
  EXPECT_EQ(FGrid.Cell(mcElement, 5), "Total (2 rows without an intake)");
  EXPECT_TRUE(FGrid.RowEnabled(4));
  EXPECT_EQ(FTable.Remove(2), 2);
  EXPECT_EQ(FTable.IntakeBq(1), 1000);
  EXPECT_EQ(FTable.IntakeBq(2), 3);
  EXPECT_TRUE(std::isnan(FTable.IntakeBq(3)));
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without an intake)");
  EXPECT_EQ(FGrid.RowCount(), 5);
}

TEST_F(MixtureDosesTest, TotalCountsRowsWithoutIntakeOrCoefficient) {
  Edit(mcIntakeValue, 1, "10");
  Edit(mcIntakeValue, 2, "10");
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without an intake)");
  Edit(mcIntakeValue, 3, "10");
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total");
  EXPECT_EQ(FGrid.Cell(mcCommittedDose, 4), FormatScientific(2, e(1) * 10 + e(2) * 10 + e(3) * 10));
  Edit(mcMaterial, 2, "no such material");
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without a coefficient)");
  EXPECT_EQ(FGrid.Cell(mcCommittedDose, 2), "");
  EXPECT_EQ(FGrid.Cell(mcCommittedDose, 4), FormatScientific(2, e(1) * 10 + e(3) * 10));
  Edit(mcIntakeValue, 1, "");
  Edit(mcMaterial, 3, "no such material");
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (1 row without an intake, 2 without a coefficient)");
  EXPECT_EQ(FTable.RowsWithoutCoefficient(), 2);
  EXPECT_EQ(FTable.RowsWithoutIntake(), 1);
  EXPECT_EQ(FGrid.Cell(mcCommittedDose, 4), "");
  Edit(mcIntakeValue, 2, "");
  EXPECT_EQ(FGrid.Cell(mcElement, 4), "Total (2 rows without an intake, 2 without a coefficient)");
}

// The total row is written whole from the rows there are, whatever the rows
// were before: the store keeps the texts of rows it dropped.
TEST_F(MixtureTableTest, TotalRowHoldsOnlyTotalsOfTheCurrentRows) {
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Cs-137")}).isEmpty());
  auto totalLine = [&] { return FTable.CopyText().split("\r\n", Qt::SkipEmptyParts).last(); };
  auto emptyBut = [](const QString& label, const QString& dose) {
    return QStringList({label, "", "", "", "", "", "", "", dose}).join('\t');
  };

  // Remove the first of two rows with the intakes hidden, then show them.
  FTable.SetIntakeBq(1, 1000);
  FTable.SetIntakeBq(2, 2000);
  EXPECT_EQ(FTable.Remove(1), 1);
  FTable.SetDosesShown(true);
  ASSERT_EQ(FTable.TotalRow(), 2);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 1), "Cs-137");
  const double e1 = FTable.EValues().at(0);
  EXPECT_EQ(totalLine(), emptyBut("Total", FormatScientific(2, e1 * 2000)));

  // A unit change: the total in the new unit, nothing else in the row.
  FTable.SetUnits(du_mSv, au_kBq);
  EXPECT_EQ(totalLine(), emptyBut("Total", FormatScientific(2, e1 * 2000 * 1e3)));
  FTable.SetUnits(du_Sv, au_Bq);

  // Rows added and moved, the one with the intake last: the same total.
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("I-131")}).isEmpty());
  EXPECT_EQ(FTable.MoveBottom(1), 2);
  EXPECT_EQ(FGrid.Cell(mcNuclide, 2), "Cs-137");
  EXPECT_EQ(totalLine(), emptyBut("Total (1 row without an intake)", FormatScientific(2, e1 * 2000)));

  // Cleared: no rows, so no total; added to again, a total of the new row only.
  EXPECT_EQ(FTable.Clear(), 1);
  EXPECT_EQ(FTable.TotalRow(), -1);
  EXPECT_EQ(FGrid.RowCount(), 2);
  ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Tc-99")}).isEmpty());
  ASSERT_EQ(FTable.TotalRow(), 2);
  EXPECT_EQ(totalLine(), emptyBut("Total (1 row without an intake)", ""));
}

TEST_F(MixtureDosesTest, CopyTextFollowsTheColumns) {
  Edit(mcIntakeValue, 2, "100");
  QStringList lines = FTable.CopyText().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 5);
  EXPECT_EQ(lines[0].split('\t').mid(6), QStringList({QString::fromUtf8("Dose Coefficient e(\u03C4), Sv/Bq"), "Intake, Bq",
                                                      "Committed Effective Dose, Sv"}));
  EXPECT_EQ(lines[2].split('\t').mid(7), QStringList({FGrid.Cell(mcIntakeValue, 2), FGrid.Cell(mcCommittedDose, 2)}));
  EXPECT_TRUE(lines[4].startsWith("Total (2 rows without an intake)\t"));
  EXPECT_TRUE(lines[4].endsWith("\t" + FGrid.Cell(mcCommittedDose, 2)));

  // Hidden again: the page's own table, intakes kept for later.
  FTable.SetDosesShown(false);
  EXPECT_EQ(FGrid.RowCount(), 4);
  EXPECT_EQ(FTable.TotalRow(), -1);
  lines = FTable.CopyText().split("\r\n", Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 4);
  for (const QString& l : lines) EXPECT_EQ(l.split('\t').size(), 7);
  EXPECT_TRUE(FTable.CanMoveDown(2));
  EXPECT_FALSE(FTable.CanMoveDown(3));
  EXPECT_FALSE(FTable.CanEditShow(mcIntakeValue, 2));
  FTable.SetDosesShown(true);
  EXPECT_EQ(FTable.IntakeBq(2), 100);
}

}  // namespace

}  // namespace kdv

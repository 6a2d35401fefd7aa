// The organ dose chart's data: the numbers of one pair of Materials table rows.
#include "dosedata/OrganChartData.h"

#include "dosedata/DataSource.h"
#include "dosedata/SampleData.h"

#include <gtest/gtest.h>
#include <QLocale>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

// Every test starts from the C locale and synthetic Co-60 data with organs shown, injection chosen
// and AMAD[5] set, on a grid laid out for the Materials table; TearDown sets the C locale again
// because the first test changes the process-wide default.
class OrganChart : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    MakeSampleData(NuclideKey{_Co, "60"}, FData);
    FChoice.ShowOrgans = true;
    FChoice.Injection = true;
    FChoice.AMAD[5] = true;
    SetupMaterialsGrid(FGrid);
  }
  void TearDown() override { QLocale::setDefault(QLocale::c()); }
  NuclideDoseData FData;
  MaterialsChoice FChoice;
  GridStore FGrid;
};

TEST_F(OrganChart, EveryPairEqualsItsTableRows) {
  struct Case {
    const char* Locale;
    DoseUnitKind Dose;
    ActivityUnitKind Activity;
    int Age;
    const char* Unit;
  };
  const Case cases[] = {
      {"C", du_Sv, au_Bq, apAdult, "Sv/Bq"},
      {"de_DE", du_mSv, au_kBq, ap05, "mSv/kBq"},
      {"C", du_mkSv, au_MBq, apInfant, "\u00B5Sv/MBq"},
  };
  // Each case rebuilds the table in its locale, unit and age, then checks every data row's chart
  // against the grid cells the table wrote, so chart and table agree.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Locale + std::string(" ") + c.Unit);
    QLocale::setDefault(QLocale(QString::fromLatin1(c.Locale)));
    FChoice.DoseUnit = c.Dose;
    FChoice.ActivityUnit = c.Activity;
    FChoice.Age = c.Age;
    BuildMaterialsTable(FData, FChoice, FGrid);
    // Row 0 holds the organ names, so seven rows give at least three male and female pairs.
    ASSERT_GE(FGrid.RowCount(), 7);
    for (int row = 1; row < FGrid.RowCount(); ++row) {
      SCOPED_TRACE(row);
      OrganChartData chart;
      ASSERT_TRUE(MaterialsOrganChart(FData, FChoice, row, "Co-60", chart));
      // Odd rows are male and the next even row female: rows 1 and 2 both give 1, rows 3 and 4
      // both give 3, so either row of a pair yields the same chart.
      const int male = row - (row - 1) % 2;
      EXPECT_EQ(chart.Title, "Co-60, " + QString::fromLatin1(AgeGroupNames[c.Age]) + ", " + FGrid.Cell(0, male));
      EXPECT_EQ(chart.Unit, QString::fromUtf8(c.Unit));
      // A copied picture of synthetic numbers must say they are not reference values.
      EXPECT_EQ(chart.Source, QString::fromLatin1(SampleDataNotice));
      EXPECT_EQ(chart.EffectiveText, FGrid.Cell(1, male));
      // Organ columns start at column 3, so the chart holds one organ for each column after the
      // first three.
      ASSERT_EQ(chart.Count(), MaterialsColCount - 3);
      for (int o = 0; o < chart.Count(); ++o) {
        EXPECT_EQ(chart.Organs[o], FGrid.Cell(3 + o, 0));
        EXPECT_EQ(chart.MaleText[o], FGrid.Cell(3 + o, male));
        // The female value sits in the row below the male one, in the same column.
        EXPECT_EQ(chart.FemaleText[o], FGrid.Cell(3 + o, male + 1));
        // The drawn number is the one the text shows.
        EXPECT_EQ(DoseCellText(2, chart.Male[o], LocaleDecimalSeparator()), chart.MaleText[o]);
      }
    }
  }
}

TEST_F(OrganChart, RowsOutsideThePairsHaveNoChart) {
  BuildMaterialsTable(FData, FChoice, FGrid);
  OrganChartData chart;
  // The header row, negative rows and rows at or past the end must all give no chart.
  for (int row : {0, -1, FGrid.RowCount(), FGrid.RowCount() + 1}) {
    SCOPED_TRACE(row);
    EXPECT_FALSE(MaterialsOrganChart(FData, FChoice, row, "Co-60", chart));
  }
  // Empty data give no chart even for row 1, the first pair's male row.
  EXPECT_FALSE(MaterialsOrganChart(NuclideDoseData(), MaterialsChoice(), 1, "", chart));
}

// Hand-built data: one ingested aerosol whose adult organ values are all NaN except male colon
// 2e-9 and female colon 0; female organs follow the male ones at offset MORVOrganCount.
TEST_F(OrganChart, MissingValuesAreNaNAndEmpty) {
  NuclideDoseData d;
  d.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  auto& ing = d.AddMaterial(ipIngestion, imAerosol);
  ing.FName = "Oxides";
  ing.FF1.fill(0.1f);
  ing.FEffDose.fill(1e-8f);
  ing.FDose[apAdult].fill(std::numeric_limits<float>::quiet_NaN());
  ing.FDose[apAdult][toColon] = 2e-9f;
  ing.FDose[apAdult][MORVOrganCount + toColon] = 0;
  MaterialsChoice ch;
  OrganChartData chart;
  // Row 2, the female row of the first pair, still gives that pair's chart.
  ASSERT_TRUE(MaterialsOrganChart(d, ch, 2, "Co-60", chart));
  EXPECT_TRUE(std::isnan(chart.Male[toLungs]));
  EXPECT_EQ(chart.MaleText[toLungs], "");
  EXPECT_DOUBLE_EQ(chart.Male[toColon], double(2e-9f));
  EXPECT_EQ(chart.FemaleText[toColon], DoseCellText(2, 0, "."));
  // Only positive finite values go on the log axis: zero still shows as formatted text but is not
  // on it, and NaN is neither shown nor on it.
  EXPECT_FALSE(OnLogAxis(chart.Female[toColon]));
  EXPECT_FALSE(OnLogAxis(chart.Male[toLungs]));
  EXPECT_TRUE(OnLogAxis(chart.Male[toColon]));
}

// The axis runs from the power of ten at or below the smallest drawable value to the next power
// above the largest: 2e-9 to 3e-7 gives 1e-9 to 1e-6, and 1e-8 alone gives 1e-8 to 1e-7; with
// nothing to draw the range is 1 to 10.
TEST_F(OrganChart, LogAxisSpansWholeDecadesOfDrawableValues) {
  const double nan = std::nan(""), inf = HUGE_VAL;
  struct Case {
    const char* Name;
    std::vector<double> Male, Female;
    double Effective, Lo, Hi;
  };
  const Case cases[] = {
      {"spread", {2e-9, 3e-7}, {5e-8, nan}, 1e-8, 1e-9, 1e-6},
      {"a power of ten", {1e-8}, {1e-8}, nan, 1e-8, 1e-7},
      {"zero, negative and infinite left out", {0, -1, inf}, {4e-5}, nan, 1e-5, 1e-4},
      {"nothing to draw", {nan, 0}, {nan}, nan, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    OrganChartData chart;
    chart.Male = c.Male;
    chart.Female = c.Female;
    chart.Effective = c.Effective;
    // Both start at zero, so the compared values must come from LogAxisRange.
    double lo = 0, hi = 0;
    LogAxisRange(chart, lo, hi);
    EXPECT_DOUBLE_EQ(lo, c.Lo);
    EXPECT_DOUBLE_EQ(hi, c.Hi);
  }
}

}  // namespace

}  // namespace kdv

// The editable text form: packing, unpacking and the errors a maintainer sees.
#include "dosedata/DoseDataText.h"

#include "dosedata/SampleData.h"
#include "support/DoseCompare.h"

#include <QRegularExpression>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Builds one tab-separated row: nuclide, route, material, model, amad, age, fA fixed at 0.1,
// aerosol fA and e, then MORVDoseCount organ cells. Cell k holds (k+1)e-9, so cell 59 reads 60e-9.
QString Row(const QString& route, const QString& material, const QString& amad, const QString& age,
            const QString& aerosolFA = QString(), const QString& e = "1.5e-8", const QString& nuclide = "Co-60") {
  QStringList r{nuclide, route, material, "model", amad, age, "0.1", aerosolFA, e};
  for (int k = 0; k < MORVDoseCount; ++k) r << QString::number(k + 1) + "e-9";
  return r.join('\t');
}

// One row per age group for a single material, which is the complete set that the parser asks of a
// material.
QString IngestionRows(const QString& material = "Oxides", const QString& nuclide = "Co-60") {
  QString t;
  for (const char* age : AgeGroupNames) t += Row("ingestion", material, "", age, "", "1.5e-8", nuclide) + "\n";
  return t;
}

TEST(DoseText, PackedNumbersLoadBitForBit) {
  // Every shape of the sample data goes through text and back unchanged.
  for (const char* name : {"I-131", "H-3", "Pu-239", "Co-60"}) {
    NuclideDoseData original;
    MakeSampleData(NuclideIndex::GetRNXRecByString(name), original);
    std::vector<std::unique_ptr<NuclideDoseData>> parsed;
    QString error;
    ASSERT_TRUE(ParseDoseDataText("# comment\n" + DoseDataToText(original), parsed, error)) << error.toStdString();
    ASSERT_EQ(parsed.size(), 1u);
    ExpectSameDoseData(original, *parsed[0]);
    // Through the file format as well: pack, load, compare.
    NuclideDoseData loaded;
    loaded.LoadFromBytes(parsed[0]->RNuclide(), parsed[0]->ToFileBytes(), "mem");
    ExpectSameDoseData(original, loaded);
  }
}

TEST(DoseText, SeveralNuclidesCrLfAndOddCells) {
  QString text = DoseDataTextHeader() + "\r\n" + IngestionRows("A") + IngestionRows("B", "tc-99M") +
                 IngestionRows("C");
  // Every \n becomes \r\n, so the header's own \r\n turns into \r\r\n; the parse must accept both
  // endings.
  text.replace("\n", "\r\n");
  std::vector<std::unique_ptr<NuclideDoseData>> out;
  QString error;
  ASSERT_TRUE(ParseDoseDataText(text, out, error)) << error.toStdString();
  // Materials A and C are both Co-60 and merge into one nuclide with two ingestion materials.
  // "tc-99M" is read, case and all, as Tc-99m, so two nuclides result.
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0]->IngestDataCount(), 2);
  EXPECT_EQ(out[1]->RNuclide().El, _Tc);
  EXPECT_EQ(out[1]->RNuclide().AMass, "99m");
  // Organ cell 59 of the adult row holds 60e-9, as Row writes it.
  EXPECT_FLOAT_EQ(out[0]->IngestData()[0]->FDose[apAdult][59], 60e-9f);
}

TEST(DoseText, ErrorsNameTheLine) {
  const QString header = DoseDataTextHeader() + "\n";
  QString aerosol;
  for (int s = 0; s < AMADCount; ++s)
    for (const char* age : AgeGroupNames)
      aerosol += Row("aerosol", "(F)", FloatText(AMADValues[s]), age, "0.5") + "\n";
  QString missingSize = aerosol;
  // Removes every whole row that has a cell reading exactly 20.
  missingSize.remove(QRegularExpression("[^\n]*\t20\t[^\n]*\n"));
  QStringList rows = aerosol.split('\n');
  rows[20].replace("\t0.1\t0.5\t", "\t0.1\t0.25\t");  // one row of the same aerosol and age as others
  const QString otherGroupFA = rows.join('\n');

  const struct {
    const char* what;
    QString text;
    const char* error;
  } cases[] = {
      {"no header", IngestionRows(), "line 1: the first row must be the header row"},
      {"empty", "", "no header row"},
      {"short row", header + "Co-60\tingestion\n", "line 2: 2 cells, 69 expected"},
      {"comma decimals", header + IngestionRows().replace("1.5e-8", "1,5e-8"),
       "line 2: column \"e\": \"1,5e-8\" is not a number (write numbers with a \".\")"},
      {"unknown route", header + Row("smoking", "x", "", "Adult"), "line 2: route \"smoking\""},
      {"unknown age", header + Row("ingestion", "x", "", "Teen"), "line 2: age \"Teen\""},
      {"not a nuclide", header + Row("ingestion", "x", "", "Adult", "", "1", "Xx-1"), "line 2: \"Xx-1\" is not a nuclide"},
      {"age twice", header + IngestionRows() + Row("ingestion", "Oxides", "", "adult"),
       "line 8: Co-60 ingestion \"Oxides\", Adult: given twice"},
      {"age missing", header + IngestionRows().section('\n', 1), "line 2: Co-60 ingestion \"Oxides\" lacks the age group Infant"},
      {"size missing", header + missingSize, "line 2: Co-60 aerosol \"(F)\" AMAD 20 lacks the age group Infant"},
      {"size not in the list", header + Row("aerosol", "(F)", "2", "Adult", "0.5"), "line 2: AMAD \"2\""},
      {"aerosol fA differs", header + otherGroupFA, "aerosol fA differs"},
      {"amad on an ingestion row", header + Row("ingestion", "x", "1", "Adult"), "line 2: amad and aerosol fA"},
      {"unnamed aerosol", header + Row("aerosol", "", "1", "Adult", "1"), "line 2: an aerosol needs a name"},
      {"model changes", header + IngestionRows().replace(QRegularExpression("model(?=\t\tAdult)"), "other"),
       "line 7: model \"other\" differs from \"model\" on line 2"},
      // Impossible numbers: NaN is "no value", the others are refused.
      {"infinite e", header + Row("ingestion", "x", "", "Adult", "", "inf"),
       "line 2: column \"e\": \"inf\": infinite dose coefficient"},
      {"minus infinite e", header + IngestionRows().replace("\t1.5e-8\t", "\t-inf\t"),
       "line 2: column \"e\": \"-inf\": infinite dose coefficient"},
      {"negative organ dose", header + IngestionRows().replace("\t3e-9\t", "\t-2.5e-9\t"),
       "line 2: column \"M:Lung\": \"-2.5e-9\": negative dose coefficient"},
      {"negative fA", header + Row("ingestion", "x", "", "Adult").replace("\t0.1\t", "\t-0.1\t"),
       "line 2: column \"fA\": \"-0.1\": fA outside 0 to 1"},
      {"aerosol fA above 1", header + Row("aerosol", "(F)", "1", "Adult", "1.5"),
       "line 2: column \"aerosol fA\": \"1.5\": fA outside 0 to 1"},
  };
  // Each case must fail, must give an error containing its fragment, and must leave out empty, so
  // a refused text never hands back some of its nuclides.
  for (const auto& c : cases) {
    std::vector<std::unique_ptr<NuclideDoseData>> out;
    QString error;
    EXPECT_FALSE(ParseDoseDataText(c.text, out, error)) << c.what;
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error))) << c.what << ": " << error.toStdString();
    EXPECT_TRUE(out.empty()) << c.what;
  }
}

TEST(DoseText, NaNIsNoValue) {
  // "nan" and "NaN" are both accepted in the fA and e columns. They are stored as NaN, while
  // infinities are refused.
  QString rows = IngestionRows().replace("\t0.1\t", "\tnan\t").replace("\t1.5e-8\t", "\tNaN\t");
  std::vector<std::unique_ptr<NuclideDoseData>> out;
  QString error;
  ASSERT_TRUE(ParseDoseDataText(DoseDataTextHeader() + "\n" + rows, out, error)) << error.toStdString();
  ASSERT_EQ(out.size(), 1u);
  EXPECT_TRUE(std::isnan(out[0]->IngestData()[0]->FF1[apAdult]));
  EXPECT_TRUE(std::isnan(out[0]->IngestData()[0]->FEffDose[apAdult]));
}

}  // namespace

}  // namespace kdv

// Material descriptions, dose look-ups and the mixture list.
#include "dosedata/SampleData.h"
#include "dosedata/MixtureList.h"

#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace kdv {

namespace {

// Builds one I-131 data set in memory, with one injection material, three ingested materials, six
// aerosols and three gases. The descriptions test shows that inhalation indices count the aerosols
// first (0 to 5) and then the gases (6 to 8), so 9 inhalation entries in all.
class LookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The C locale keeps a dot in numbers such as "fA=0.1". A comma locale would change every
    // expected text below.
    QLocale::setDefault(QLocale::c());
    // Sets the I-131 key with empty content. Every material is then added by hand below.
    FData.SetContent(NuclideKey{_I, "131"}, QByteArray());
    FData.AddMaterial(ipInjection, imAerosol).FName = "Injection";
    // The three fractions check the fA texts. 0.1 prints as "0.1" and 5e-4 as "5E-4". Zero keeps
    // ", fA=" in the long text but gives an empty fA value.
    Ingest("Iodide (soluble)", 0.1f);
    Ingest("Tiny", 5e-4f);
    Ingest("None", 0);
    // The names cover the parenthesis handling. "(F)" becomes "Type F" and "(S) oxides" becomes
    // "Type S, oxides" (long) or "Type S oxides" (short). "(default)" is dropped. An unknown
    // letter "(X)", reversed parentheses and a tab before "(M)" are each checked against their
    // expected text.
    for (const char* name : {"(F)", "(S) oxides", "All compounds (default)", "(X) odd", "no parenthesis)(", "a\t(M)"}) {
      auto& a = FData.AddAerosol();
      a.FAerosolName = name;
      a.FF1.fill(0.01f);
      // The effective dose at AMAD index s is (s+1)e-9. For example, index 10 gives 11e-9, which
      // the Doses test reads back.
      for (int s = 0; s < AMADCount; ++s) a.FAerosolDataArr[s]->FEffDose.fill(float(s + 1) * 1e-9f);
    }
    // Gas fractions 1, 0 and NaN give "Type F", "Type V" and "Type F" with no fA part, as the
    // expected descriptions show.
    Gas("Elemental iodine (I2)", 1);
    Gas("Elemental tritium", 0);
    Gas("Odd", std::numeric_limits<float>::quiet_NaN());
  }
  void Ingest(const char* name, float adultFA) {
    auto& m = FData.AddMaterial(ipIngestion, imAerosol);
    m.FName = name;
    m.FF1.fill(adultFA);
    m.FEffDose.fill(2e-8f);
    // Thyroid gets a different value in the first block of MORVOrganCount organs and in the second
    // block, so a look-up that mixed the blocks would fail.
    m.FDose[apAdult][toThyroid] = 4e-7f;
    m.FDose[apAdult][MORVOrganCount + toThyroid] = 5e-7f;
  }
  void Gas(const char* name, float adultFA) {
    auto& m = FData.AddMaterial(ipInhalation, imGas);
    m.FName = name;
    m.FF1.fill(adultFA);
    m.FEffDose.fill(3e-9f);
  }
  NuclideDoseData FData;
};

// For each route and index, the long text, the short text and the fA text are compared with the
// expected strings.
TEST_F(LookUp, Descriptions) {
  const struct {
    IntakeRoute path;
    int index;
    const char* longText;
    const char* shortText;
    const char* fA;
  } cases[] = {
      {ipInjection, 0, "Injection", "Injection", ""},
      {ipIngestion, 0, "Iodide , fA=0.1", "Iodide ", "0.1"},
      {ipIngestion, 1, "Tiny, fA=5E-4", "Tiny", "5E-4"},
      {ipIngestion, 2, "None, fA=", "None", ""},
      {ipInhalation, 0, "Aerosols Type F, fA=1E-2", "Aerosols Type F", "1E-2"},
      {ipInhalation, 1, "Aerosols Type S, oxides, fA=1E-2", "Aerosols Type S oxides", "1E-2"},
      {ipInhalation, 2, "Aerosols All compounds, fA=1E-2", "Aerosols All compounds", "1E-2"},
      {ipInhalation, 3, "Aerosols (X) odd, fA=1E-2", "Aerosols (X) odd", "1E-2"},
      {ipInhalation, 4, "Aerosols no parenthesis)(, fA=1E-2", "Aerosols no parenthesis)(", "1E-2"},
      {ipInhalation, 5, "Aerosols a Type M, fA=1E-2", "Aerosols a Type M", "1E-2"},
      {ipInhalation, 6, "Gas or vapour Type F, Elemental iodine , fA=1", "Gas or vapour Type F, Elemental iodine ", "1"},
      {ipInhalation, 7, "Gas or vapour Type V, Elemental tritium", "Gas or vapour Type V, Elemental tritium", ""},
      // NaN is no value: no "fA=" at all.
      {ipInhalation, 8, "Gas or vapour Type F, Odd", "Gas or vapour Type F, Odd", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FData.GetCompoundDescription(c.path, c.index, apAdult).toStdString(), c.longText);
    QString d, fA;
    // An assert stops the test at the first short look-up that fails, naming the case by its long
    // text.
    ASSERT_TRUE(FData.GetShortCompoundDescription(c.path, c.index, apAdult, d, fA)) << c.longText;
    EXPECT_EQ(d.toStdString(), c.shortText);
    EXPECT_EQ(fA.toStdString(), c.fA) << c.longText;
  }
  // One past the end of the ingested list, one past the gases, and a negative index all give an
  // empty description.
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 3, apAdult), "");
  EXPECT_EQ(FData.GetCompoundDescription(ipInhalation, 9, apAdult), "");
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, -1, apAdult), "");
  QStringList inhaled;
  // The list holds the short texts, aerosols first, so entry 6 is the first gas.
  EXPECT_TRUE(FData.GetCompoundsList(ipInhalation, inhaled));
  EXPECT_EQ(inhaled.size(), 9);
  EXPECT_EQ(inhaled[0], "Aerosols Type F");
  EXPECT_EQ(inhaled[6], "Gas or vapour Type F, Elemental iodine ");
  EXPECT_EQ(FData.InhalationDataCount(), 9);
  // IsAerosol takes an inhalation index: 5 is the last aerosol and 6 the first gas.
  EXPECT_TRUE(FData.IsAerosol(5));
  EXPECT_FALSE(FData.IsAerosol(6));
}

TEST_F(LookUp, NaNFractionLeavesOutTheFAPart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // IngestData()[0] is "Iodide (soluble)" and AerosolData()[0] is "(F)". Only the adult fraction
  // becomes NaN.
  FData.IngestData()[0]->FF1[apAdult] = nan;
  FData.AerosolData()[0]->FF1[apAdult] = nan;
  // With NaN, the whole ", fA=" part is left out. The trailing blank left where the parenthesis
  // was removed stays.
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 0, apAdult), "Iodide ");
  EXPECT_EQ(FData.GetCompoundDescription(ipInhalation, 0, apAdult), "Aerosols Type F");
  QString d, fA;
  ASSERT_TRUE(FData.GetShortCompoundDescription(ipInhalation, 0, apAdult, d, fA));
  EXPECT_EQ(fA, "");
  // Other ages keep theirs.
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 0, apInfant), "Iodide , fA=0.1");
}

TEST_F(LookUp, Doses) {
  DoseArray dose;
  float e = -1;
  // The size argument 7 is ignored for ingestion, and the adult thyroid values of both blocks come
  // back.
  ASSERT_TRUE(FData.GetDoses(ipIngestion, 0, 7, apAdult, dose, e));  // size ignored for ingestion
  EXPECT_FLOAT_EQ(e, 2e-8f);
  EXPECT_FLOAT_EQ(dose[toThyroid], 4e-7f);
  EXPECT_FLOAT_EQ(dose[MORVOrganCount + toThyroid], 5e-7f);
  // Inhalation index 1 is "(S) oxides". At size 10 its effective dose is (10+1)e-9 = 11e-9.
  ASSERT_TRUE(FData.GetDoses(ipInhalation, 1, 10, apAdult, dose, e));
  EXPECT_FLOAT_EQ(e, 11e-9f);
  EXPECT_TRUE(FData.GetDoses(ipInhalation, 6, 0, apAdult, dose, e));  // a gas answers to size 0 only
  float only;
  // FEffDose was filled for every age, so ap05 gets the same 3e-9 as the adult.
  EXPECT_TRUE(FData.GetEffDose(ipInhalation, 6, 0, ap05, only));
  EXPECT_FLOAT_EQ(only, 3e-9f);

  // Each failure must return false and zero every output.
  const struct {
    IntakeRoute path;
    int index, size;
    const char* what;
  } failures[] = {
      {ipInhalation, 6, 6, "gas with size 6"},  {ipInhalation, 0, 11, "aerosol with size 11"},
      {ipInhalation, 0, -1, "negative size"},   {ipInhalation, 9, 0, "past the gases"},
      {ipIngestion, 3, 0, "past the list"},     {ipInjection, 1, 0, "second injection"},
      {ipIngestion, -1, 0, "negative index"},
  };
  for (const auto& f : failures) {
    // Outputs are set to 1 first, so the checks prove that the failing call cleared them.
    dose.fill(1);
    e = 1;
    EXPECT_FALSE(FData.GetDoses(f.path, f.index, f.size, apAdult, dose, e)) << f.what;
    EXPECT_EQ(e, 0) << f.what;
    for (float v : dose) ASSERT_EQ(v, 0) << f.what;
    EXPECT_FALSE(FData.GetEffDose(f.path, f.index, f.size, apAdult, e)) << f.what;
  }
}

// With nothing loaded, every route answers false. The list, which starts with one entry, comes
// back empty.
TEST(LookUpEmpty, NothingLoadedAnswersNothing) {
  NuclideDoseData d;
  QStringList l{"x"};
  for (auto p : {ipIngestion, ipInhalation, ipInjection}) {
    EXPECT_FALSE(d.GetCompoundsList(p, l));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(d.GetCompoundDescription(p, 0, apAdult), "");
    DoseArray dose;
    float e;
    EXPECT_FALSE(d.GetDoses(p, 0, 0, apAdult, dose, e));
  }
}

TEST(Names, AgePathAndSize) {
  EXPECT_EQ(AgeByName("adult"), apAdult);
  // Age names are matched without regard to letter case. Path names are case-sensitive:
  // "inhalation" gives ipIngestion rather than ipInhalation.
  EXPECT_EQ(AgeByName("1 YEAR"), ap01);
  EXPECT_THROW(AgeByName("teen"), Exception);
  // The throwing call is repeated here to check the exception's message text.
  try {
    AgeByName("teen");
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message(), "AgeByName: Wrong age name: teen");
  }
  EXPECT_EQ(PathByName("Inhalation"), ipInhalation);
  EXPECT_EQ(PathByName("Injection"), ipInjection);
  EXPECT_EQ(PathByName("inhalation"), ipIngestion);  // case matters
  QLocale::setDefault(QLocale::c());
  // The AMAD strings follow the locale set before InitAMADStrings. There are 11 of them, so "0.3"
  // is index 5.
  InitAMADStrings();
  EXPECT_EQ(AMADStrings(), (QStringList{"0.001", "0.003", "0.01", "0.03", "0.1", "0.3", "1", "3", "5", "10", "20"}));
  int i;
  EXPECT_TRUE(AMADIndexByName("0.3", i));
  EXPECT_EQ(i, 5);
  // Under the C locale "0,3" is not a size, and a failed look-up sets the index to -1.
  EXPECT_FALSE(AMADIndexByName("0,3", i));
  EXPECT_EQ(i, -1);
  QLocale::setDefault(QLocale(QLocale::German));
  InitAMADStrings();
  EXPECT_EQ(AMADStrings()[0], "0,001");
  // The strings are rebuilt in the C locale so later tests see dot-separated sizes.
  QLocale::setDefault(QLocale::c());
  InitAMADStrings();
}

TEST(MixtureList, NeverEmptyAndReorders) {
  QTemporaryDir dir;
  QString error;
  // Writes the data files of three nuclides into a temporary folder, which the lists below read.
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131"}, error));
  MixtureList list;
  list.DataDir = dir.path();
  // A new list already holds one entry, not yet loaded. Indices -1 and 1 give nullptr.
  ASSERT_EQ(list.Count(), 1);
  EXPECT_FALSE(list.GetRNDosesData(0)->IsLoaded());
  EXPECT_EQ(list.GetRNDosesData(-1), nullptr);
  EXPECT_EQ(list.GetRNDosesData(1), nullptr);

  // Builds a NuclideId from a name such as "Cs-137" through the nuclide index.
  auto node = [](const char* n) {
    NuclideId b;
    const NuclideKey r = NuclideIndex::GetRNXRecByString(n);
    b.Element = r.El;
    b.AMass = r.AMass;
    return b;
  };
  // Added entries follow the initial one, so Cs-137 is index 1 and I-131 index 2.
  list.Add(node("Cs-137"));
  list.Add(node("I-131"));
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _Cs);
  list.Exchange(1, 2);
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _I);
  // Swapping with index 5, which is out of range, leaves the order unchanged.
  list.Exchange(0, 5);
  EXPECT_EQ(list.GetRNDosesData(1)->RNuclide().El, _I);
  // A nuclide without a file stays in the list, without materials.
  EXPECT_THROW(list.Add(node("Sr-90")), EWrongDataFileException);
  EXPECT_EQ(list.Count(), 4);
  EXPECT_EQ(list.GetRNDosesData(3)->IngestDataCount(), 0);
  // Removing an index out of range changes nothing.
  list.Remove(9);
  EXPECT_EQ(list.Count(), 4);
  // CreateExample replaces everything with one Co-60 entry whose materials are loaded.
  list.CreateExample();
  ASSERT_EQ(list.Count(), 1);
  EXPECT_EQ(list.GetRNDosesData(0)->RNuclide().El, _Co);
  EXPECT_GT(list.GetRNDosesData(0)->IngestDataCount(), 0);
  list.Remove(0);
  EXPECT_EQ(list.Count(), 0);

  // StartupFailed is shared state. It is cleared before and after, so only CreateExample in a
  // folder without files can set it here.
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

// The import of the public data files: the mapping rules on real records, the
// three verifications of the values, and bad input on fixtures cut from the
// real files at run time.
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/DataSource.h"
#include "dosedata/Fgr13Import.h"
#include "settings/WholeFile.h"
#include "settings/CoefficientText.h"
#include "support/Fgr13Files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <cmath>
#include <functional>
#include <map>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace kdv {

namespace {

// Exit code and decoded standard output and error of one run of the kdv program.
struct KdvResult {
  int code;
  QString out;
  QString err;
};

// Runs KDV_BINARY with LC_ALL=C so its messages and number formats do not depend on the host. It
// waits up to 60 seconds and reads both streams only after the wait.
KdvResult Kdv(const QStringList& args) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("LC_ALL", "C");
  p.setProcessEnvironment(env);
  p.start(QStringLiteral(KDV_BINARY), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Relative comparison against the larger magnitude. Worked: Near(1.0, 1.009, 0.01) gives 0.009 <=
// 0.01 * 1.009, which is true. Two zeros pass, and a NaN on either side fails.
bool Near(double a, double b, double rel) { return std::fabs(a - b) <= rel * std::max(std::fabs(a), std::fabs(b)); }

// The parsed real files and their import, shared by the tests of this file.
class Fgr13 : public ::testing::Test {
 protected:
  // Runs once for the suite. Without the built-in data or the public files it returns at once and
  // lets SetUp skip each test. Otherwise it parses the three files into the static tables and
  // imports the whole folder into one temporary "public" folder that every test reads. A failed
  // ASSERT here returns from this function only.
  static void SetUpTestSuite() {
    if (!RNXDataBuiltIn() || !HaveFgr13Files()) return;
    NuclideIndex::StartUp();
    QString error;
    ASSERT_TRUE(ParseFgr13File(Fgr13File("FGR13ING.GDB"), "FGR13ING.GDB", Fgr13Kind::IngestionGdb, Gdb, error))
        << error.toStdString();
    ASSERT_TRUE(ParseFgr13File(Fgr13File("FGR13ING.DAT"), "FGR13ING.DAT", Fgr13Kind::IngestionDat, IngDat, error))
        << error.toStdString();
    ASSERT_TRUE(ParseFgr13File(Fgr13File("FGR13INH.DAT"), "FGR13INH.DAT", Fgr13Kind::InhalationDat, InhDat, error))
        << error.toStdString();
    // Folder keeps the import's output alive until TearDownTestSuite, so PublicDir stays valid for
    // every test.
    Folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(ImportFgr13(Fgr13Dir(), Folder->filePath("public"), Result, error)) << error.toStdString();
  }
  // Drops the temporary folder and the imported data once the suite ends.
  static void TearDownTestSuite() {
    Folder.reset();
    Result = Fgr13Result{};
  }
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    KDV_SKIP_WITHOUT_FGR13();
  }
  // The first record of a nuclide at an age (adult: 7300 or 9125 days), of an alternative and class.
  static const Fgr13Record* Find(const Fgr13Table& t, const QString& nuclide, int ageDays, int alternative = -1,
                                 char absorption = 0) {
    for (const Fgr13Record& r : t.records)
      if (r.nuclide == nuclide && Fgr13AgeGroup(r.ageDays) == Fgr13AgeGroup(ageDays) &&
          (alternative < 0 || r.alternative == alternative) &&
          (!absorption || r.absorption == absorption))
        return &r;
    return nullptr;
  }
  // Looks a nuclide up by its index name among the imported data; nullptr means the import skipped
  // it or the file lacks it.
  static const NuclideDoseData* Imported(const QString& name) {
    for (const auto& d : Result.data)
      if (d->RNuclide().Name() == name) return d.get();
    return nullptr;
  }
  static QString PublicDir() { return Folder->filePath("public"); }

  // Static inline members, so the single parse and import serve all the tests.
  static inline Fgr13Table Gdb, IngDat, InhDat;
  static inline Fgr13Result Result;
  static inline std::unique_ptr<QTemporaryDir> Folder;
};

TEST_F(Fgr13, AgesMapToTheViewersGroups) {
  const std::pair<int, int> cases[] = {{100, apInfant}, {365, ap01},    {1825, ap05}, {3650, ap10},
                                       {5475, ap15},    {7300, apAdult}, {9125, apAdult}, {200, -1}, {0, -1}};
  // 200 days and 0 days fall in no group and map to -1.
  for (const auto& [days, group] : cases) EXPECT_EQ(Fgr13AgeGroup(days), group) << days;
  // Np-236 gives its adult at 9125 days, Cs-137 at 7300.
  for (const auto& [name, file, days] : {std::tuple{"Np-236", "Np-236a", 9125}, std::tuple{"Cs-137", "Cs-137", 7300}}) {
    const NuclideDoseData* d = Imported(name);
    const Fgr13Record* r = Find(Gdb, file, days);
    ASSERT_TRUE(d && r) << name;
    EXPECT_EQ(r->ageDays, days);
    // The imported value is the file's e_50 as a float, compared exactly.
    EXPECT_EQ(d->IngestData()[0]->FEffDose[apAdult], static_cast<float>(Gdb.Value(*r, "e_50"))) << name;
  }
}

TEST_F(Fgr13, OrganRulesOnRealRecords) {
  struct Case {
    const char* what;
    const char* nuclide;
    int alternative;
  };
  // Without a high-LET part, with one on a continuation line, and with one alone.
  for (const Case c : {Case{"no high-LET part", "Cs-137", 1}, Case{"L and H lines", "Pu-239", 2},
                       Case{"H line alone", "Sm-146", 1}}) {
    SCOPED_TRACE(c.what);
    const Fgr13Record* r = Find(Gdb, c.nuclide, 7300, c.alternative);
    ASSERT_TRUE(r);
    const auto o = Fgr13Organs(Gdb, *r);
    const int st = Gdb.Column("St_Wall");
    // A record with no H line has an empty high part, which counts as 0.
    const double low = r->low[st], high = r->high.empty() ? 0 : r->high[st];
    EXPECT_FLOAT_EQ(o[toSt_wall], static_cast<float>(low + 20 * high));
    EXPECT_FLOAT_EQ(o[toColon], static_cast<float>(0.57 * Gdb.Value(*r, "ULI_Wall") + 0.43 * Gdb.Value(*r, "LLI_Wall")));
    EXPECT_FLOAT_EQ(o[toOesophagus], static_cast<float>(Gdb.Value(*r, "Thymus")));
    EXPECT_FLOAT_EQ(o[toLungs], static_cast<float>(Gdb.Value(*r, "Lung_66")));
    EXPECT_FLOAT_EQ(o[toRemainder], static_cast<float>(Gdb.Value(*r, "h_Rem")));
    EXPECT_FLOAT_EQ(o[toEndost_BS], static_cast<float>(Gdb.Value(*r, "Bone_Sur")));
    for (TargetOrgan none : {toS_glands, toO_mucosa, toProstate, toLN_Total, toGB_wall, toHt_wall})
      EXPECT_TRUE(std::isnan(o[none])) << TargetOrganNames[none];
  }
  const Fgr13Record* pu = Find(Gdb, "Pu-239", 7300);
  ASSERT_TRUE(pu && !pu->high.empty());
  EXPECT_GT(pu->high[Gdb.Column("Bone_Sur")], 0);
  // The DAT has the gall bladder and heart walls.
  const Fgr13Record* cs = Find(IngDat, "Cs-137", 7300);
  ASSERT_TRUE(cs);
  const auto o = Fgr13Organs(IngDat, *cs);
  // The ingestion DAT carries gall bladder and heart wall columns, so these organs get values
  // there while the GDB leaves them NaN.
  EXPECT_FALSE(std::isnan(o[toGB_wall]));
  EXPECT_FALSE(std::isnan(o[toHt_wall]));
  // Sex-averaged: the female row repeats the male one.
  const NuclideDoseData* d = Imported("Cs-137");
  ASSERT_TRUE(d);
  // An adult dose row holds MORVOrganCount values for one sex, then the same count for the other.
  // NaN never equals NaN, so two NaNs are accepted explicitly.
  for (int k = 0; k < MORVOrganCount; ++k) {
    const float m = d->IngestData()[0]->FDose[apAdult][k], f = d->IngestData()[0]->FDose[apAdult][MORVOrganCount + k];
    EXPECT_TRUE(m == f || (std::isnan(m) && std::isnan(f))) << TargetOrganNames[k];
  }
}

TEST_F(Fgr13, IngestionHasOneMaterialPerAlternative) {
  for (const char* name : {"Pu-239", "Cs-137", "Sr-90", "H-3", "Hg-203"}) {
    SCOPED_TRACE(name);
    // The file's records of the nuclide, six ages a material, in the file's order.
    std::vector<const Fgr13Record*> records;
    for (const Fgr13Record& r : Gdb.records)
      if (r.nuclide == name) records.push_back(&r);
    const NuclideDoseData* d = Imported(name);
    ASSERT_TRUE(d);
    // Each material takes six records, one per age, so the count must be six times the number of
    // materials.
    ASSERT_EQ(records.size(), 6u * d->IngestDataCount());
    for (size_t i = 0; i < records.size(); ++i) {
      const Fgr13Record& r = *records[i];
      // i / 6 selects the material. Worked: the record at i = 7 belongs to material 1, at the age
      // its ageDays gives.
      const MaterialDoses& m = *d->IngestData()[i / 6];
      EXPECT_EQ(m.FF1[Fgr13AgeGroup(r.ageDays)], r.f1) << r.line;
      EXPECT_EQ(m.FEffDose[Fgr13AgeGroup(r.ageDays)], static_cast<float>(Gdb.Value(r, "e_50"))) << r.line;
    }
    // The data set's name for the fraction, never the viewer's usual one.
    const QString text = d->GetCompoundDescription(ipIngestion, 0, apAdult);
    EXPECT_TRUE(text.contains("f1=")) << text.toStdString();
    EXPECT_FALSE(text.contains("fA"));
    EXPECT_EQ(d->InjectDataCount(), 0);
    EXPECT_EQ(DataSourceOf(*d), DataSource::Fgr13);
  }
  // One alternative number, two forms: tritiated water and organically bound tritium.
  EXPECT_EQ(Imported("H-3")->IngestDataCount(), 2);
  EXPECT_EQ(Imported("Hg-203")->IngestDataCount(), 3);
}

TEST_F(Fgr13, InhalationTypesAtOneMicronAndNamedGases) {
  const NuclideDoseData* co = Imported("Co-60");
  ASSERT_TRUE(co);
  QStringList aerosols;
  co->GetCompoundsList(ipInhalation, aerosols);
  EXPECT_EQ(aerosols, QStringList({"Aerosols Type F", "Aerosols Type M", "Aerosols Type S"}));
  // Only AMAD index 6 holds values. In the AMAD list that index is "1", one micron.
  for (int z = 0; z < AMADCount; ++z) EXPECT_EQ(HasAerosolSize(*co, z), z == 6) << z;
  float e = 0;
  // AMAD index 5 exists but was never filled, and it reads as NaN.
  ASSERT_TRUE(co->GetEffDose(ipInhalation, 0, 5, apAdult, e));
  EXPECT_TRUE(std::isnan(e));  // no value, never 0
  // Alternative 1, class M, is the second inhalation material, "Aerosols Type M", read at index 1
  // below.
  const Fgr13Record* m = Find(InhDat, "Co-60", 7300, 1, 'M');
  ASSERT_TRUE(m);
  ASSERT_TRUE(co->GetEffDose(ipInhalation, 1, 6, apAdult, e));
  EXPECT_EQ(e, static_cast<float>(InhDat.Value(*m, "e_50")));
  EXPECT_EQ(co->GetCompoundDescription(ipInhalation, 1, apAdult), "Aerosols Type M, f1=0.1");

  struct Gas {
    const char* nuclide;
    char letter;
    const char* name;
    // adultE is compared only when positive.
    double adultE;  // 0: not checked
  };
  const Gas gases[] = {{"H-3", 'V', "Tritiated water (vapour)", 1.8e-11},
                       {"H-3", 'G', "Tritiated methane (gas)", 1.8e-13},
                       {"C-14", 'M', "Carbon monoxide", 8.0e-13},
                       {"C-14", 'D', "Carbon dioxide", 6.2e-12},
                       {"I-131", 'V', "Elemental iodine (vapour)", 2.0e-8},
                       {"I-131", 'V', "Methyl iodide (vapour)", 1.5e-8},
                       {"Te-132", 'V', "Elemental tellurium (vapour)", 0}};
  // Finds the material by its exact name in GasData and checks it is listed for inhalation. Both
  // values are formatted to two significant digits before comparing. Worked: 1.8e-11 gives
  // "1.8E-11".
  for (const Gas& g : gases) {
    SCOPED_TRACE(std::string(g.nuclide) + " " + g.letter);
    const NuclideDoseData* d = Imported(g.nuclide);
    ASSERT_TRUE(d);
    const MaterialDoses* found = nullptr;
    for (const auto& gas : d->GasData())
      if (gas->FName == g.name) found = gas.get();
    ASSERT_TRUE(found);
    QStringList names;
    d->GetCompoundsList(ipInhalation, names);
    EXPECT_TRUE(names.contains(g.name));
    if (g.adultE > 0) {
      EXPECT_EQ(QString::number(found->FEffDose[apAdult], 'E', 1), QString::number(g.adultE, 'E', 1));
    }
  }
}

TEST_F(Fgr13, NamesAsTheIndexWritesThem) {
  const std::pair<const char*, const char*> cases[] = {
      {"Tc-99m", "Tc-99m"},   {"Cs-137", "Cs-137"},   {"Np-236a", "Np-236"},  {"Np-236b", "Np-236m"},
      {"Eu-150a", "Eu-150m"}, {"Eu-150b", "Eu-150"},  {"In-110a", "In-110m"}, {"In-110b", "In-110"},
      {"Ir-186a", "Ir-186"},  {"Ir-186b", "Ir-186m"}, {"Nb-89a", "Nb-89m"},   {"Nb-89b", "Nb-89"},
      {"Re-182a", "Re-182m"}, {"Re-182b", "Re-182"},  {"Sb-120a", "Sb-120"},  {"Sb-120b", "Sb-120m"},
      {"Sb-128a", "Sb-128m"}, {"Sb-128b", "Sb-128"},  {"Ta-178b", "Ta-178m"}, {"Xx-99", nullptr},
      {"Cs-137c", nullptr}};
  // The a/b suffix maps per nuclide, not by one rule: for Eu-150 a is the metastable state, for
  // Ir-186 it is the ground state. Unknown names, and an unknown suffix such as c, give
  // _NoRNXElement.
  for (const auto& [file, index] : cases) {
    const NuclideKey rec = Fgr13Nuclide(file);
    if (index) EXPECT_EQ(rec.Name(), index) << file;
    else EXPECT_EQ(rec.El, _NoRNXElement) << file;
  }
  // The half-lives behind the a/b table agree with the data: of two states,
  // the shorter-lived one decays before the lower large intestine, whose wall
  // then gets less dose relative to the stomach wall.
  // (Np-236 is left out: for its states the absorbed activity, not the gut, sets the ratio.)
  const std::pair<const char*, const char*> pairs[] = {{"Eu-150a", "Eu-150b"}, {"In-110a", "In-110b"},
                                                       {"Ir-186a", "Ir-186b"}, {"Nb-89a", "Nb-89b"},
                                                       {"Re-182a", "Re-182b"},
                                                       {"Sb-120a", "Sb-120b"}, {"Sb-128a", "Sb-128b"}};
  // The ratio is the file's adult LLI wall dose over its stomach wall dose. The half-life is ln 2
  // / Lr. Worked: Lr = 0.693 gives a half-life of about 1. The state with the shorter half-life
  // must also have the smaller ratio.
  for (const auto& [a, b] : pairs) {
    auto ratio = [&](const char* n) {
      const Fgr13Record* r = Find(Gdb, n, QString(n).startsWith("Np") ? 9125 : 7300);
      return r ? Gdb.Value(*r, "LLI_Wall") / Gdb.Value(*r, "St_Wall") : NAN;
    };
    auto halfLife = [](const char* n) { return std::log(2.0) / NuclideIndex::FindRNX(Fgr13Nuclide(n).Name())->Lr; };
    EXPECT_EQ(ratio(a) < ratio(b), halfLife(a) < halfLife(b)) << a << " " << b;
  }
  // Names the index lacks are reported and skipped.
  EXPECT_TRUE(Result.skipped.filter("Nb-98: not in the nuclide index").size() == 1) << Result.skipped.join('\n').toStdString();
  EXPECT_EQ(Imported("Nb-98"), nullptr);
  // Output files take the index's names, so the file's Tc-99m is written as Tc-99m.ulz.
  EXPECT_TRUE(QFile::exists(QDir(PublicDir()).filePath("Tc-99m.ulz")));
}

// (a) e(τ) rebuilt from the organ values with that generation's weights.
TEST_F(Fgr13, EffectiveDoseRebuiltFromOrganValues) {
  // Every record that misses by more than 1 %, with the ratio rebuilt/e_50.
  struct Miss {
    const char* nuclide;
    int ageDays;
    int alternative;
    double ratio;
    const char* reason;
  };
  // Reasons are kept with each listed miss so that a failure explains what is expected of that
  // record.
  const char* const NoHigh = "no high-LET part; the file's e_50 is above the weighted sum of its own columns";
  const char* const Actinide = "high-LET part, young ages: the file's e_50 is above the weighted sum of its columns";
  const Miss misses[] = {
      {"Se-73", 365, 1, 0.986, NoHigh},     {"Se-73", 1825, 1, 0.986, NoHigh},     {"Se-73", 3650, 1, 0.988, NoHigh},
      {"Se-73m", 365, 1, 0.988, NoHigh},    {"Se-73m", 1825, 1, 0.988, NoHigh},    {"Se-73m", 3650, 1, 0.988, NoHigh},
      {"Th-230", 365, 2, 0.990, Actinide},  {"Pa-230", 5475, 2, 0.981, Actinide},  {"Pa-231", 365, 2, 0.989, Actinide},
      {"Np-236a", 100, 2, 0.970, Actinide}, {"Np-236a", 365, 2, 0.973, Actinide},  {"Np-237", 100, 2, 0.989, Actinide},
      {"Np-237", 365, 2, 0.987, Actinide},  {"Np-237", 5475, 2, 0.989, Actinide},  {"Pu-241", 100, 2, 0.989, Actinide},
      {"Pu-241", 365, 2, 0.988, Actinide},  {"Am-241", 100, 2, 0.988, Actinide},   {"Am-241", 365, 2, 0.987, Actinide},
      {"Am-242m", 100, 2, 0.985, Actinide}, {"Am-242m", 365, 2, 0.983, Actinide},  {"Am-242m", 1825, 2, 0.990, Actinide},
      {"Am-243", 100, 2, 0.987, Actinide},  {"Am-243", 365, 2, 0.986, Actinide},   {"Cm-243", 1825, 2, 0.989, Actinide},
      {"Cm-243", 3650, 2, 0.987, Actinide}, {"Cm-243", 5475, 2, 0.988, Actinide},  {"Cm-244", 1825, 2, 0.989, Actinide},
      {"Cm-244", 3650, 2, 0.986, Actinide}, {"Cm-244", 5475, 2, 0.987, Actinide},  {"Cm-245", 100, 2, 0.987, Actinide},
      {"Cm-245", 365, 2, 0.986, Actinide},  {"Cm-246", 100, 2, 0.987, Actinide},   {"Cm-246", 365, 2, 0.986, Actinide},
      {"Cm-247", 100, 2, 0.987, Actinide},  {"Cm-247", 365, 2, 0.985, Actinide},   {"Bk-250", 100, 2, 0.985, Actinide},
      {"Es-250", 100, 2, 0.938, Actinide},  {"Es-250", 365, 2, 0.986, Actinide},   {"Es-250", 1825, 2, 0.982, Actinide},
      {"Es-250", 3650, 2, 0.989, Actinide}, {"Fm-253", 365, 2, 0.988, Actinide},   {"Fm-253", 1825, 2, 0.988, Actinide},
      {"Fm-253", 3650, 2, 0.988, Actinide}, {"Md-257", 365, 2, 0.983, Actinide},   {"Md-257", 1825, 2, 0.979, Actinide},
      {"Md-257", 3650, 2, 0.977, Actinide}};
  // Keyed by nuclide, age and alternative. Each listed miss is erased when met, so any key left
  // over names a record the file lacks.
  std::map<std::tuple<QString, int, int>, const Miss*> expected;
  for (const Miss& m : misses) expected[{m.nuclide, m.ageDays, m.alternative}] = &m;
  int within = 0;
  for (const Fgr13Record& r : Gdb.records) {
    const auto o = Fgr13Organs(Gdb, r);
    // The weights sum to 1: 0.20 + 4 × 0.12 + 5 × 0.05 + 2 × 0.01 + 0.05 = 1.00. The gonads take
    // the larger of testes and ovaries. A NaN organ makes the sum NaN, and Near then fails.
    const double rebuilt = 0.20 * std::max(o[toTestes], o[toOvaries]) +
                           0.12 * (o[toR_marrow] + o[toColon] + o[toLungs] + o[toSt_wall]) +
                           0.05 * (o[toUB_wall] + o[toBreast] + o[toLiver] + o[toOesophagus] + o[toThyroid]) +
                           0.01 * (o[toSkin] + o[toEndost_BS]) + 0.05 * o[toRemainder];
    const double e = Gdb.Value(r, "e_50");
    const bool ok = Near(rebuilt, e, 0.01);
    within += ok;
    const auto it = expected.find({r.nuclide, r.ageDays, r.alternative});
    if (it == expected.end()) {
      // Any record not listed must land within 1 % of e_50.
      EXPECT_TRUE(ok) << r.nuclide.toStdString() << " " << r.ageDays << " alt " << r.alternative << ": " << rebuilt / e;
    } else {
      // A listed record must still miss, with a ratio within 0.002 of the listed one, so a change
      // in the files or in the mapping shows up.
      EXPECT_FALSE(ok) << it->second->nuclide << " " << r.ageDays << " no longer misses";
      EXPECT_NEAR(rebuilt / e, it->second->ratio, 0.002) << it->second->nuclide << " " << r.ageDays;
      expected.erase(it);
    }
  }
  EXPECT_TRUE(expected.empty()) << "records of the table not in the file";
  // At least 97 % of all GDB records must lie within 1 %.
  EXPECT_GE(within, 0.97 * Gdb.records.size());
}

// (b) The two ingestion files agree on the nuclides they share, but for those
// the files themselves give different values for.
TEST_F(Fgr13, IngestionDatAgreesWithTheGdb) {
  // Largest difference of an organ value or e over the six ages, as the files have it.
  const std::map<QString, const char*> differ = {
      {"Nb-95", "organs up to 68 %, e 1 %"},     {"Ac-228", "organs up to 56 %, e up to 23 %"},
      {"Pa-231", "organs up to 52 %, e up to 79 %"}, {"Pa-233", "organs up to 6 %, e the same"},
      {"Mo-99", "organs up to 1.8 %"},            {"Tc-95", "infant organs 0.4 %"},
      {"Te-127", "infant organs 0.3 %"},          {"I-133", "infant organs 0.3 %"},
      {"Pb-212", "infant organs 0.2 %"},          {"Bi-212", "organs 0.3 %"}};
  std::map<QString, bool> agrees;
  // The k-th record of a nuclide and age in the DAT is its k-th alternative in the GDB.
  int compared = 0;
  // Counts the DAT records met so far per nuclide and age. k-- == 0 skips that many earlier GDB
  // matches. Worked: the second DAT record of a nuclide at an age has k = 1 and pairs with the
  // second GDB record for it.
  std::map<std::pair<QString, int>, int> seen;
  for (const Fgr13Record& d : IngDat.records) {
    const Fgr13Record* g = nullptr;
    int k = seen[{d.nuclide, d.ageDays}]++;
    for (const Fgr13Record& r : Gdb.records)
      if (r.nuclide == d.nuclide && r.ageDays == d.ageDays && k-- == 0) {
        g = &r;
        break;
      }
    ASSERT_TRUE(g) << d.nuclide.toStdString() << " " << d.ageDays;
    EXPECT_EQ(g->f1, d.f1) << d.nuclide.toStdString() << " " << d.ageDays;
    const auto a = Fgr13Organs(IngDat, d), b = Fgr13Organs(Gdb, *g);
    // Values agree within 0.2 %. Values differing by less than 1e-30 in absolute terms also count
    // as equal, so two near-zero values cannot fail the relative test.
    bool same = Near(IngDat.Value(d, "e_50"), Gdb.Value(*g, "e_50"), 0.002);
    for (int k = 0; k < MORVOrganCount; ++k)
      if (!std::isnan(a[k]) && !std::isnan(b[k]))  // GB and heart walls: DAT only
        same = same && (Near(a[k], b[k], 0.002) || std::fabs(a[k] - b[k]) < 1e-30);
    // A nuclide agrees only if every one of its records agrees; the first record creates the entry
    // as true.
    auto it = agrees.emplace(d.nuclide, true).first;
    it->second = it->second && same;
    ++compared;
  }
  EXPECT_GE(compared, 600);
  EXPECT_EQ(agrees.size(), 100u);
  // The nuclides listed in differ must disagree somewhere, and every other nuclide must agree
  // everywhere.
  for (const auto& [nuclide, same] : agrees)
    EXPECT_EQ(same, !differ.count(nuclide)) << nuclide.toStdString();
}

// (c) Printed values for members of the public, through `kdv table`.
TEST_F(Fgr13, PrintedValuesThroughKdvTable) {
  // Runs `kdv table` for each printed value. The output must use \r\n line ends and end with a
  // blank line and then the source line. The cell is the second tab field of the first line
  // starting with the row's name.
  for (const PrintedValue& c : PrintedValues) {
    SCOPED_TRACE(std::string(c.nuclide) + " " + c.age + " " + c.row);
    const KdvResult r = Kdv({"table", "--data", PublicDir(), c.nuclide, "--age", c.age});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.endsWith("\r\n\r\n" + QString::fromLatin1(Fgr13SourceLine) + "\r\n"));
    QString cell;
    for (const QString& line : r.out.split("\r\n"))
      if (line.startsWith(c.row)) {
        cell = line.section('\t', 1, 1);
        break;
      }
    ASSERT_FALSE(cell.isEmpty()) << r.out.toStdString();
    EXPECT_TRUE(AgreesWithPrinted(cell, c.value)) << cell.toStdString();
  }
  // 1.356E-8 in the file, 1.3E-8 in print: the viewer rounds the file's value.
  const KdvResult cs = Kdv({"table", "--data", PublicDir(), "Cs-137"});
  EXPECT_TRUE(cs.out.contains("Ingestion, f1=1\t1.4E-8\r\n")) << cs.out.toStdString();
  // Every file loads as the viewer loads it and says where it comes from.
  const KdvResult check = Kdv({"check", "--data", PublicDir()});
  EXPECT_EQ(check.code, 0);
  // The check output uses plain \n line ends; one OK line per imported nuclide must name FGR 13.
  EXPECT_EQ(check.out.count("\tOK\tFGR 13\n"), static_cast<int>(Result.data.size()));
  QFile readme(QDir(PublicDir()).filePath("README.txt"));
  ASSERT_TRUE(readme.open(QIODevice::ReadOnly));
  const QByteArray text = readme.readAll();
  // The README opens with the same source line the table prints, followed by \n.
  EXPECT_TRUE(text.startsWith(QByteArray(Fgr13SourceLine) + "\n"));
  EXPECT_TRUE(text.contains("freely distributed and used for non-commercial, scientific and"));
}

// ---------------------------------------------------------------- bad input

// The two header lines and every line of the named nuclides' records.
QByteArray Cut(const QByteArray& file, const QStringList& nuclides) {
  // Always keeps the two header lines. A line with a non-blank 7-character name field decides
  // whether the lines after it are kept. A continuation line with a blank name follows the record
  // above it. Worked: Pu-239's H line is kept along with its L line.
  const QList<QByteArray> lines = file.split('\n');
  QByteArray out = lines[0] + '\n' + lines[1] + '\n';
  bool keep = false;
  for (int i = 2; i < lines.size(); ++i) {
    const QString name = QString::fromLatin1(lines[i].left(7)).trimmed();
    if (!name.isEmpty()) keep = nuclides.contains(name);
    if (keep) out += lines[i] + '\n';
  }
  return out;
}

// Creates the parent folders first; returns true only when every byte was written.
bool WriteBytes(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Builds a zip whose entries each use the given compression method. keep holds the bytes, because
// a buffer source made with freep 0 is read from that memory later, when zip_close writes the
// archive.
bool WriteZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& entries,
              zip_int32_t method = ZIP_CM_DEFAULT) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (!z) return false;
  std::vector<QByteArray> keep;
  for (const auto& [name, bytes] : entries) {
    keep.push_back(bytes);
    zip_source_t* s = zip_source_buffer(z, keep.back().constData(), keep.back().size(), 0);
    // ZIP_FL_OVERWRITE lets a later entry of the same name replace an earlier one rather than
    // fail.
    const zip_int64_t at = s ? zip_file_add(z, name.toUtf8().constData(), s, ZIP_FL_OVERWRITE) : -1;
    if (at < 0 || zip_set_file_compression(z, static_cast<zip_uint64_t>(at), method, 0) != 0) return false;
  }
  return zip_close(z) == 0;
}

// Replaces the field of 10 columns that starts at 0-based column `at` on line `line` (1-based).
QByteArray SetField(QByteArray file, int line, int at, const QByteArray& text) {
  QList<QByteArray> lines = file.split('\n');
  lines[line - 1].replace(at, text.size(), text);
  return lines.join('\n');
}

// Removes one 1-based line; splitting and joining on \n leaves every other line unchanged.
QByteArray DropLine(const QByteArray& file, int line) {
  QList<QByteArray> lines = file.split('\n');
  lines.removeAt(line - 1);
  return lines.join('\n');
}

TEST_F(Fgr13, BadInputIsRefusedWithFileAndLineAndWritesNothing) {
  const QByteArray gdb = Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137", "Pu-239"});
  const QByteArray inh = Cut(Fgr13File("FGR13INH.DAT"), {"Co-60"});
  // Line 3 is Cs-137's infant record; Pu-239's records follow Cs-137's six with their H lines.
  int puLine = 0;
  // puLine is the 1-based number of Pu-239's first record, which is the 0-based index of the line
  // after it.
  const QList<QByteArray> lines = gdb.split('\n');
  for (int i = 0; i < lines.size() && !puLine; ++i)
    if (lines[i].startsWith("Pu-239")) puLine = i + 1;
  ASSERT_GT(puLine, 3);
  // Column 23 of that next line must read H, so dropping line puLine + 1 removes the record's
  // continuation.
  ASSERT_EQ(lines[puLine][23], 'H');  // the continuation of Pu-239's first record

  struct Case {
    const char* what;
    std::function<void(const QString& src)> make;  // writes SOURCE (a folder, or a zip file)
    std::string message;
  };
  // Each case writes a source under src and gives a fragment its stderr must contain. Every case
  // must end with exit code 1 and nothing written.
  const Case cases[] = {
      {"truncated file", [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", gdb.left(gdb.indexOf('\n', 2000) - 50)); },
       "FGR13ING.GDB, line 6: the line is cut short"},
      {"wrong header", [&](const QString& s) { WriteBytes(s + "/fgr13ing.gdb", inh); },
       "fgr13ing.gdb, line 1: not the header of the file"},
      {"non-numeric field", [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 4, 44, " 1.2X-08  ")); },
       "FGR13ING.GDB, line 4: column Bone_Sur: \"1.2X-08\" is not a number"},
      {"negative field", [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 5, 24, "-6.283E-11")); },
       "FGR13ING.GDB, line 5: column Adrenals: -6.283E-11 is negative"},
      {"record without its continuation", [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", DropLine(gdb, puLine + 1)); },
       "FGR13ING.GDB, line " + std::to_string(puLine) + ": Pu-239: a record without its continuation line"},
      {"unknown age", [&](const QString& s) { WriteBytes(s + "/FGR13INH.DAT", SetField(inh, 3, 7, "  200")); },
       "FGR13INH.DAT, line 3: age 200 days"},
      {"zip without the files",
       [&](const QString& s) { WriteZip(s + "/package.zip", {{"package/README.TXT", "nothing here\n"}}); },
       "holds none of FGR13ING.GDB"},
      {"not a zip", [&](const QString& s) { WriteBytes(s + "/package.zip", "PK but not really"); }, "not a zip archive"},
      // Never blocks on a pipe, never reads a device for ever.
      {"pipe named like a data file", [&](const QString& s) { ::mkfifo(QFile::encodeName(s + "/FGR13ING.GDB").constData(), 0600); },
       "FGR13ING.GDB is not a regular file"},
      {"link to a device", [&](const QString& s) { QFile::link("/dev/zero", s + "/FGR13INH.DAT"); },
       "FGR13INH.DAT is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir tmp;
    const QString src = tmp.filePath("src");
    QDir().mkpath(src);
    c.make(src);
    // A case that wrote package.zip imports from the archive; the others import from the folder.
    const QString source = QFile::exists(src + "/package.zip") ? src + "/package.zip" : src;
    const QString out = tmp.filePath("out/data");
    const KdvResult r = Kdv({"import-fgr13", source, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.contains(QString::fromStdString(c.message))) << r.err.toStdString();
    // A refused import creates neither OUT_DIR nor anything else under out.
    EXPECT_FALSE(QFileInfo::exists(out));
    EXPECT_TRUE(QDir(tmp.filePath("out")).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
  }

  // An OUT_DIR that cannot be written: under a plain file; a folder of other
  // files is never replaced.
  QTemporaryDir tmp;
  WriteBytes(tmp.filePath("src/FGR13ING.GDB"), gdb);
  WriteBytes(tmp.filePath("file"), "x");
  // The parent "file" is a plain file, so the folder cannot be created there.
  KdvResult r = Kdv({"import-fgr13", tmp.filePath("src"), tmp.filePath("file/data")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("cannot create the folder " + tmp.filePath("file"))) << r.err.toStdString();
  WriteBytes(tmp.filePath("mine/notes.txt"), "mine");
  // "mine" holds only the user's notes.txt, so it is neither empty nor an earlier import. It is
  // refused, and notes.txt stays.
  r = Kdv({"import-fgr13", tmp.filePath("src"), tmp.filePath("mine")});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.err.contains("is neither empty nor an earlier import")) << r.err.toStdString();
  EXPECT_EQ(QDir(tmp.filePath("mine")).entryList(QDir::Files), QStringList{"notes.txt"});
  // A missing OUT_DIR argument exits with 2, apart from the 1 that refused input gives.
  EXPECT_EQ(Kdv({"import-fgr13", tmp.filePath("src")}).code, 2);
}

// A folder import and a zip import of the same files, with the zip holding them deeper and in
// another letter case, must give identical files.
TEST_F(Fgr13, ZipArchiveGivesTheFolderImport) {
  const QByteArray gdb = Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137", "Pu-239", "Np-236a", "Np-236b"});
  const QByteArray inh = Cut(Fgr13File("FGR13INH.DAT"), {"Co-60", "H-3"});
  QTemporaryDir tmp;
  ASSERT_TRUE(WriteBytes(tmp.filePath("src/FGR13ING.GDB"), gdb) && WriteBytes(tmp.filePath("src/FGR13INH.DAT"), inh));
  // As the agency's package has them: deeper inside, another letter case.
  ASSERT_TRUE(WriteZip(tmp.filePath("fgr13.zip"), {{"FGR13/readme.txt", "x"},
                                                   {"FGR13/DATA/fgr13ing.gdb", gdb},
                                                   {"FGR13/DATA/Fgr13Inh.Dat", inh}}));
  KdvResult a = Kdv({"import-fgr13", tmp.filePath("src"), tmp.filePath("a")});
  KdvResult b = Kdv({"import-fgr13", tmp.filePath("fgr13.zip"), tmp.filePath("b")});
  ASSERT_EQ(a.code, 0) << a.err.toStdString();
  ASSERT_EQ(b.code, 0) << b.err.toStdString();
  const QStringList files = QDir(tmp.filePath("a")).entryList({"*.ulz"}, QDir::Files);
  // The a/b names of Np-236 become Np-236 and Np-236m, and the H-3 and Co-60 files appear only
  // because the inhalation DAT is present.
  EXPECT_EQ(files, QStringList({"Co-60.ulz", "Cs-137.ulz", "H-3.ulz", "Np-236.ulz", "Np-236m.ulz", "Pu-239.ulz"}));
  for (const QString& f : files) {
    QFile x(tmp.filePath("a/" + f)), y(tmp.filePath("b/" + f));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), y.readAll()) << f.toStdString();
  }
  // An earlier import is replaced as a whole: no file of it stays behind.
  ASSERT_TRUE(WriteBytes(tmp.filePath("src/FGR13ING.GDB"), Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137"})));
  QFile::remove(tmp.filePath("src/FGR13INH.DAT"));
  // Reimporting into "a" from a smaller source must leave exactly the new files: the old Co-60,
  // H-3, Np and Pu files all go.
  a = Kdv({"import-fgr13", tmp.filePath("src"), tmp.filePath("a")});
  ASSERT_EQ(a.code, 0) << a.err.toStdString();
  EXPECT_EQ(QDir(tmp.filePath("a")).entryList(QDir::Files), QStringList({"Cs-137.ulz", "README.txt"}));
  // Nothing is left beside the output folders, such as a temporary or set-aside folder.
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList({"a", "b", "fgr13.zip", "src"}));
}

// A two-byte field of every local and central header of an archive written
// by WriteZip (flags: 6 and 8, compression method: 8 and 10).
QByteArray PatchZipHeaders(QByteArray zip, int localAt, int centralAt, quint16 value) {
  for (const auto& [signature, at] : {std::pair<QByteArray, int>{QByteArray("PK\x03\x04"), localAt},
                                      std::pair<QByteArray, int>{QByteArray("PK\x01\x02"), centralAt}})
    for (qsizetype i = zip.indexOf(signature); i >= 0; i = zip.indexOf(signature, i + 4)) {
      zip[i + at] = static_cast<char>(value & 0xFF);
      zip[i + at + 1] = static_cast<char>(value >> 8);
    }
  return zip;
}

// All entries, hidden and system ones included, sorted by name so lists compare stably.
QStringList Entries(const QString& dir) {
  return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QByteArray Bytes(const QString& path) { return ReadWholeFile(path, 1 << 24).bytes; }

// What would not load, or might not be what the archive holds, is refused
// before anything is written, naming the line, column or entry; the earlier
// import stays as it was and nothing is left beside it.
TEST_F(Fgr13, RefusedInputNamesItsFaultAndKeepsTheEarlierImport) {
  const QByteArray gdb = Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137"});
  const QList<QByteArray> gdbLines = gdb.split('\n');
  const QByteArray header = gdbLines[1];
  const qsizetype thymus = header.indexOf("Thymus");
  ASSERT_GT(thymus, 0);
  QByteArray unique;  // a value written once in the file
  for (int at = 24; at + 10 <= gdbLines[3].size() && unique.isEmpty(); at += 10)
    if (gdb.count(gdbLines[3].mid(at, 10).trimmed()) == 1) unique = gdbLines[3].mid(at, 10).trimmed();
  ASSERT_FALSE(unique.isEmpty());
  // ZIP_CM_STORE keeps the file's bytes verbatim in the archive, so indexOf can find a value in
  // it.
  auto stored = [&](const QString& path) { return WriteZip(path, {{"FGR13/fgr13ing.gdb", gdb}}, ZIP_CM_STORE); };

  struct Case {
    const char* what;
    std::function<void(const QString& src)> make;  // SOURCE: the folder src, or src/package.zip
    std::string message;
  };
  const Case cases[] = {
      {"coefficient infinite in single precision",
       [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 4, 44, " 1.0E+300 ")); },
       "FGR13ING.GDB, line 4: Cs-137: column Bone_Sur: infinite dose coefficient"},
      {"f1 above 1", [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 3, 12, "5.0E+00 ")); },
       "FGR13ING.GDB, line 3: Cs-137: f1 5 is outside 0 to 1"},
      {"one digit changed inside the archive",
       [&](const QString& s) {
         stored(s + "/package.zip");
         QByteArray zip = Bytes(s + "/package.zip");
         const qsizetype at = zip.indexOf(unique);
         // Flips one digit to 9, or 9 to 1, so the entry's content no longer matches its stored
         // checksum.
         zip[at] = zip[at] == '9' ? '1' : '9';
         WriteBytes(s + "/package.zip", zip);
       },
       "FGR13/fgr13ing.gdb: checksum mismatch, the archive is damaged"},
      {"unsupported compression method",
       [&](const QString& s) {
         stored(s + "/package.zip");
         // Offsets 8 and 10 are the compression method fields, per PatchZipHeaders, set here to
         // 98.
         WriteBytes(s + "/package.zip", PatchZipHeaders(Bytes(s + "/package.zip"), 8, 10, 98));
       },
       "FGR13/fgr13ing.gdb uses compression method 98 (PPMd), which this program cannot read"},
      {"encrypted entry",
       [&](const QString& s) {
         stored(s + "/package.zip");
         // Offsets 6 and 8 are the flags; the value 1 sets bit 0, which marks an entry as
         // encrypted.
         WriteBytes(s + "/package.zip", PatchZipHeaders(Bytes(s + "/package.zip"), 6, 8, 1));
       },
       "FGR13/fgr13ing.gdb is encrypted"},
      {"two candidates in an archive",
       [&](const QString& s) { WriteZip(s + "/package.zip", {{"A/FGR13ING.GDB", gdb}, {"b/fgr13ing.gdb", gdb}}); },
       "holds two FGR13ING.GDB files, \"A/FGR13ING.GDB\" and \"b/fgr13ing.gdb\": remove one"},
      {"two candidates in a folder",
       [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", gdb), WriteBytes(s + "/fgr13ing.gdb", gdb); },
       "holds two FGR13ING.GDB files, \"FGR13ING.GDB\" and \"fgr13ing.gdb\": remove one"},
      {"misspelt organ column",
       [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 2, thymus, "Thymos")); },
       "FGR13ING.GDB, line 2: unknown column \"Thymos\""},
      {"huge column name, cut",
       [&](const QString& s) {
         QByteArray g = gdb;
         // Puts a 1 MiB run of x where Thymus stood. The message cuts it to 79 characters followed
         // by the UTF-8 ellipsis, E2 80 A6.
         g.replace(header, header.left(thymus) + QByteArray(1 << 20, 'x') + header.mid(thymus + 6));
         WriteBytes(s + "/FGR13ING.GDB", g);
       },
       "FGR13ING.GDB, line 2: unknown column \"" + std::string(79, 'x') + "\xE2\x80\xA6\"\n"},
      {"escape sequence in an entry name",
       [&](const QString& s) { WriteZip(s + "/package.zip", {{"FGR13ING.GDB", gdb}, {"x\x1B[2J/FGR13ING.GDB", gdb}}); },
       "\"FGR13ING.GDB\" and \"x\\x1B[2J/FGR13ING.GDB\""},
      {"control character in a nuclide name",
       [&](const QString& s) { WriteBytes(s + "/FGR13ING.GDB", SetField(gdb, 3, 0, "C\x1B-137")); },
       "FGR13ING.GDB, line 3: nuclide \"C\\x1B-137\": a control character in the name"},
  };
  QTemporaryDir tmp;
  // A good import is made first. Each refused case must leave its two files byte for byte, and
  // must leave nothing but data under out.
  const QString out = tmp.filePath("out/data");
  ASSERT_TRUE(WriteBytes(tmp.filePath("good/FGR13ING.GDB"), gdb));
  KdvResult r = Kdv({"import-fgr13", tmp.filePath("good"), out});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QByteArray cs137 = Bytes(out + "/Cs-137.ulz"), readme = Bytes(out + "/README.txt");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir src;
    c.make(src.path());
    const QString source = QFile::exists(src.filePath("package.zip")) ? src.filePath("package.zip") : src.path();
    r = Kdv({"import-fgr13", source, out});
    EXPECT_EQ(r.code, 1);
    EXPECT_TRUE(r.err.toStdString().find(c.message) != std::string::npos) << r.err.toStdString();
    // No raw escape byte reaches stderr; names with control characters appear escaped, as \x1B.
    EXPECT_FALSE(r.err.contains(QChar(0x1B)));
    // Stderr stays under 1000 characters, even for the 1 MiB column name.
    EXPECT_LT(r.err.size(), 1000);
    EXPECT_EQ(Entries(out), QStringList({"Cs-137.ulz", "README.txt"}));
    EXPECT_EQ(Bytes(out + "/Cs-137.ulz"), cs137);
    EXPECT_EQ(Bytes(out + "/README.txt"), readme);
    EXPECT_EQ(Entries(tmp.filePath("out")), QStringList{"data"});
  }
}

// The import replaces OUT_DIR and nothing else: a link is followed to its
// folder and stays a link; files an import did not write are never deleted;
// the debris of killed runs goes; and a kill between the two renames of the
// swap of systems without an atomic exchange leaves the earlier import whole,
// put back by the next run.
TEST_F(Fgr13, ReimportTouchesOutDirAndNothingElse) {
  QTemporaryDir tmp;
  const QString older = tmp.filePath("older"), newer = tmp.filePath("newer");
  ASSERT_TRUE(WriteBytes(older + "/FGR13ING.GDB", Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137"})));
  ASSERT_TRUE(WriteBytes(newer + "/FGR13ING.GDB", Cut(Fgr13File("FGR13ING.GDB"), {"Cs-137", "Pu-239"})));
  const QStringList olderFiles{"Cs-137.ulz", "README.txt"}, newerFiles{"Cs-137.ulz", "Pu-239.ulz", "README.txt"};
  // Returns an empty string on success and the error text otherwise, so an expected refusal can be
  // checked as a substring.
  auto import = [&](const QString& source, const QString& out) {
    Fgr13Result result;
    QString error;
    const bool ok = ImportFgr13(source, out, result, error);
    return ok ? QString() : error;
  };

  struct Case {
    const char* what;
    // before builds base/. outDir is the entry under base that is imported into, and refusal is a
    // fragment of the expected error.
    std::function<void(const QString& base)> before;  // sets up base/ (OUT_DIR is base/out or base/link)
    const char* outDir;
    std::string refusal;       // empty: imported
    QStringList outFiles;      // the folder's entries after the run
    QStringList baseEntries;   // base/'s entries after the run
  };
  const Case cases[] = {
      {"link to an earlier import", [&](const QString& b) { import(older, b + "/real"), QFile::link(b + "/real", b + "/link"); },
       "link", "", newerFiles, {"link", "real"}},
      {"link to an empty folder", [&](const QString& b) { QDir().mkpath(b + "/real"), QFile::link(b + "/real", b + "/link"); },
       "link", "", newerFiles, {"link", "real"}},
      {"link to an earlier import with a user's notes",
       [&](const QString& b) {
         import(older, b + "/real");
         WriteBytes(b + "/real/NOTES.txt", "mine");
         QFile::link(b + "/real", b + "/link");
       },
       "link", "also holds what no import wrote: NOTES.txt; move it elsewhere, nothing written",
       {"Cs-137.ulz", "NOTES.txt", "README.txt"}, {"link", "real"}},
      {"earlier import with a user's own files",
       [&](const QString& b) {
         import(older, b + "/out");
         WriteBytes(b + "/out/NOTES.txt", "mine");
         WriteBytes(b + "/out/Co-60.ulz", "not an import's");
         QDir().mkpath(b + "/out/drafts");
       },
       "out", "also holds what no import wrote: Co-60.ulz, NOTES.txt, drafts; move them elsewhere",
       {"Co-60.ulz", "Cs-137.ulz", "NOTES.txt", "README.txt", "drafts"}, {"out"}},
      {"link to nothing", [&](const QString& b) { QFile::link(b + "/gone", b + "/link"); }, "link", "is a link to nothing",
       {}, {"link"}},
      {"debris of killed runs",
       [&](const QString& b) {
         import(older, b + "/out");
         WriteBytes(b + "/.out-import-Ab12Cd/Cs-137.ulz", "half");
         WriteBytes(b + "/.out-old-Ef34Gh/README.txt", "old");
         WriteBytes(b + "/.other-import-Ij56Kl/x", "not ours");
       },
       "out", "", newerFiles, {".other-import-Ij56Kl", "out"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QTemporaryDir base;
    c.before(base.path());
    const QString out = base.filePath(c.outDir);
    const QString error = import(newer, out);
    if (c.refusal.empty()) EXPECT_EQ(error, "");
    else EXPECT_TRUE(error.toStdString().find(c.refusal) != std::string::npos) << error.toStdString();
    // When a link is used, it must still be a link pointing at "real" after the run.
    if (c.baseEntries.contains("real")) EXPECT_EQ(QFileInfo(out).symLinkTarget(), base.filePath("real"));
    EXPECT_EQ(Entries(out), c.outFiles);
    EXPECT_EQ(Entries(base.path()), c.baseEntries);
  }

  // The two-step swap, killed between its steps.
  QTemporaryDir base;
  const QString out = base.filePath("out");
  ASSERT_EQ(import(older, out), "");
  const QByteArray readme = Bytes(out + "/README.txt"), cs137 = Bytes(out + "/Cs-137.ulz");
  // The child switches the exchange off and kills itself between the two renames. The parent then
  // sees the folder just as a kill at that step leaves it.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Fgr13ImportTesting::UseExchange = false;
    Fgr13ImportTesting::BetweenSwapSteps = [] { ::raise(SIGKILL); };
    import(newer, out);
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Only a child killed by SIGKILL at the hook counts; a normal exit would mean the hook never
  // ran.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  const QStringList left = Entries(base.path());
  ASSERT_EQ(left.size(), 2) << left.join(' ').toStdString();  // the earlier import set aside, the new one written
  EXPECT_FALSE(QFileInfo::exists(out));
  // The earlier import is the entry named .out-old- followed by six characters. It must hold the
  // old README and Cs-137 files unchanged.
  const QString aside = base.filePath(left.filter(QRegularExpression("^\\.out-old-......$")).value(0));
  EXPECT_EQ(Bytes(aside + "/README.txt"), readme);
  EXPECT_EQ(Bytes(aside + "/Cs-137.ulz"), cs137);
  // The next run puts it back first, even when its own source is refused.
  EXPECT_NE(import(tmp.filePath("nothing-here"), out), "");
  EXPECT_EQ(Entries(base.path()), QStringList{"out"});
  EXPECT_EQ(Bytes(out + "/README.txt"), readme);
  // Without a kill the two steps replace it like the exchange does.
  Fgr13ImportTesting::UseExchange = false;
  const QString error = import(newer, out);
  Fgr13ImportTesting::UseExchange = true;
  EXPECT_EQ(error, "");
  EXPECT_EQ(Entries(out), newerFiles);
  EXPECT_EQ(Entries(base.path()), QStringList{"out"});
}

// The agency's package: its full inhalation file (here its true excerpt) is
// used, the inhalation DAT beside it is the cross-check, and every material
// is named by what it is, in a folder or a zip with the files in a subfolder.
TEST_F(Fgr13, ThePackageWithItsFullInhalationFile) {
  // Skips when the excerpt is absent, since the full inhalation file is what this test imports.
  const QByteArray hdb = Fgr13File("FGR13INH-excerpt.HDB");
  if (hdb.isEmpty()) GTEST_SKIP() << "FGR13INH-excerpt.HDB is not in " << KDV_FGR13_DIR;
  const QByteArray gdb = Cut(Fgr13File("FGR13ING.GDB"), {"H-3", "C-14", "Cs-137", "Co-60", "Hg-203", "S-35"});
  const QByteArray inh = Cut(Fgr13File("FGR13INH.DAT"), {"H-3", "C-14"});
  QTemporaryDir tmp;
  ASSERT_TRUE(WriteBytes(tmp.filePath("src/FGR13ING.GDB"), gdb) && WriteBytes(tmp.filePath("src/FGR13INH.DAT"), inh) &&
              WriteBytes(tmp.filePath("src/FGR13INH.HDB"), hdb));
  ASSERT_TRUE(WriteZip(tmp.filePath("fgr13pak.zip"), {{"fgr13pak/FGR13ING.GDB", gdb},
                                                      {"fgr13pak/FGR13INH.DAT", inh},
                                                      {"fgr13pak/FGR13INH.HDB", hdb}}));
  Fgr13Result folder, zip;
  QString error;
  // The same three files are imported from a folder and from a zip with a subfolder; the outputs
  // must match byte for byte.
  ASSERT_TRUE(ImportFgr13(tmp.filePath("src"), tmp.filePath("a"), folder, error)) << error.toStdString();
  ASSERT_TRUE(ImportFgr13(tmp.filePath("fgr13pak.zip"), tmp.filePath("b"), zip, error)) << error.toStdString();
  const QStringList files = QDir(tmp.filePath("a")).entryList({"*.ulz"}, QDir::Files);
  EXPECT_EQ(files, QStringList({"C-14.ulz", "Cm-247.ulz", "Co-60.ulz", "Cs-137.ulz", "H-3.ulz", "Hg-203.ulz", "S-35.ulz"}));
  for (const QString& f : files) {
    QFile x(tmp.filePath("a/" + f)), y(tmp.filePath("b/" + f));
    ASSERT_TRUE(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), y.readAll()) << f.toStdString();
  }
  // The DAT agrees with the HDB; its tritiated methane, which the HDB lacks, is kept.
  EXPECT_EQ(folder.differences, QStringList({"H-3: Tritiated methane (gas): only in FGR13INH.DAT, taken from it"}));

  // Name against value: the adult e of each material, as the files write it to two digits.
  const struct {
    const char* nuclide;
    IntakeRoute route;
    const char* name;
    const char* adultE;
  } cases[] = {
      {"H-3", ipIngestion, "Tritiated water", "1.9E-11"},
      {"H-3", ipIngestion, "Organically bound tritium", "4.2E-11"},
      {"H-3", ipInhalation, "Tritiated water (vapour)", "1.8E-11"},
      {"H-3", ipInhalation, "Elemental tritium (gas)", "1.8E-15"},
      {"H-3", ipInhalation, "Organically bound tritium", "4.1E-11"},
      {"H-3", ipInhalation, "Tritiated methane (gas)", "1.8E-13"},
      {"C-14", ipIngestion, "f1=1", "5.8E-10"},
      {"C-14", ipInhalation, "Carbon monoxide", "8.0E-13"},
      {"C-14", ipInhalation, "Carbon dioxide", "6.2E-12"},
      {"Cs-137", ipIngestion, "f1=1", "1.4E-8"},
      {"Co-60", ipIngestion, "f1=0.1 (adult)", "3.4E-9"},
      {"Hg-203", ipIngestion, "f1=2E-2 (adult)", "5.4E-10"},
      {"Hg-203", ipIngestion, "f1=1", "1.9E-9"},
      {"Hg-203", ipIngestion, "f1=0.4 (adult)", "1.1E-9"},
      {"S-35", ipIngestion, "Form 1 (not named by the file)", "1.3E-10"},
      {"S-35", ipIngestion, "Form 2 (not named by the file)", "7.8E-10"},
  };
  // Lists each nuclide's material names per route for the failure message. Every name must already
  // be trimmed.
  std::map<QString, QStringList> names;
  for (const auto& d : folder.data)
    for (IntakeRoute route : {ipIngestion, ipInhalation}) {
      QStringList l;
      d->GetCompoundsList(route, l);
      names[d->RNuclide().Name() + (route == ipIngestion ? " ingested" : " inhaled")] = l;
      for (const QString& n : l) EXPECT_EQ(n, n.trimmed());
    }
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.nuclide) + ": " + c.name);
    const NuclideDoseData* d = nullptr;
    for (const auto& x : folder.data)
      if (x->RNuclide().Name() == c.nuclide) d = x.get();
    ASSERT_TRUE(d);
    // Ingestion names are searched in IngestData, and inhalation names only in GasData.
    const auto& list = c.route == ipIngestion ? d->IngestData() : d->GasData();
    const MaterialDoses* m = nullptr;
    for (const auto& x : list)
      if (x->FName == c.name) m = x.get();
    ASSERT_TRUE(m) << names[QString(c.nuclide) + (c.route == ipIngestion ? " ingested" : " inhaled")].join(" | ").toStdString();
    // Two significant digits with a "." separator, as the files' values are written.
    EXPECT_EQ(FormatCoefficient(2, m->FEffDose[apAdult], 1, "."), c.adultE);
  }
  // Named by its f1 alone, the row shows the f1 of the age.
  for (const auto& x : folder.data)
    if (x->RNuclide().Name() == "Co-60") {
      // A material named only by its f1 shows the f1 of the age asked for: 0.6 for infants, 0.1
      // for adults.
      EXPECT_EQ(x->GetCompoundDescription(ipIngestion, 0, apInfant), "f1=0.6");
      EXPECT_EQ(x->GetCompoundDescription(ipIngestion, 0, apAdult), "f1=0.1");
    }
}

}  // namespace

}  // namespace kdv

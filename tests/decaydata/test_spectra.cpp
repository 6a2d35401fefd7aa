// Spectrum blocks and the per-nuclide summary against the built-in data.
#include "decaydata/RNXData.h"
#include "decaydata/NuclideIndex.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>

namespace kdv {

namespace {

// Fixture for the Spectra tests. It skips when no decay data was built in. Otherwise it starts the
// nuclide index before each test and shuts it down after, so each test begins with a freshly
// loaded built-in index.
class Spectra : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in spectra";
    NuclideIndex::StartUp();
  }
  void TearDown() override {
    NuclideIndex::ShutDown();
  }
  // Dereferences FindRNX's result without a check, so it may only be given names the loaded index
  // holds.
  static const Nuclide& Get(const char* n) { return *NuclideIndex::FindRNX(n); }
  // Builds the summary table on first use, and only when it is still empty, then picks the
  // nuclide's entry by its Index; at() throws when that Index is past the table's end.
  static const SpectrumData& Summary(const char* n) {
    if (NuclideIndex::SpectraData().empty()) NuclideIndex::CreateRNXSpectraData();
    return NuclideIndex::SpectraData().at(Get(n).Index);
  }
};

TEST_F(Spectra, CobaltLinesAndSummary) {
  NuclideSpectrum s;
  ASSERT_TRUE(NuclideIndex::ReadSpectrum(Get("Co-60"), s));
  ASSERT_EQ(s.size(), 64u);
  int xLow = 0, gamma = 0;
  const SpectrumRecord* main = nullptr;
  for (const auto& l : s) {
    // A bool adds as 0 or 1, so each line raises xLow or gamma only when its type, and for xLow
    // its energy, match.
    xLow += l.RType == 2 && l.E < 0.010f;
    gamma += l.RType == 1;
    // main is the type-1 line whose energy lies within 1e-5 of 1.17323; a float compare with ==
    // could miss it.
    if (l.RType == 1 && std::fabs(l.E - 1.17323f) < 1e-5f) main = &l;
  }
  EXPECT_EQ(xLow, 25);
  EXPECT_EQ(gamma, 6);
  ASSERT_NE(main, nullptr);
  EXPECT_NEAR(main->Yield, 1.17147, 1e-4);
  // Worked: 1.17147 / 1.17323 ≈ 0.9985, the ratio of the stored Yield to the line energy.
  EXPECT_NEAR(main->Yield / main->E, 0.9985, 1e-4);

  const SpectrumData& d = Summary("Co-60");
  EXPECT_NEAR(d.GammaTotal, 2.5038, 1e-3);
  EXPECT_NEAR(d.BetaTotal, 0.09686, 1e-4);
  // The total is the sum of the two parts: 2.5038 + 0.09686 ≈ 2.6007.
  EXPECT_NEAR(d.Total, 2.6007, 1e-3);
  EXPECT_FLOAT_EQ(d.Total, d.DoseConst);
  // The fraction is gamma over total: 2.5038 / 2.6007 ≈ 0.963.
  EXPECT_NEAR(d.GammaFrac, 0.9628, 1e-4);
  EXPECT_EQ(d.FFNTotal, 0);
}

TEST_F(Spectra, TellingSummaries) {
  NuclideSpectrum h3;
  // Reads by element and mass text rather than through a Nuclide. H-3 has a single type-5 line
  // whose Yield equals its energy.
  ASSERT_TRUE(NuclideIndex::ReadSpectrum(_H, "3", h3));
  ASSERT_EQ(h3.size(), 1u);
  EXPECT_EQ(h3[0].RType, 5);
  EXPECT_NEAR(h3[0].E, 0.00568, 1e-5);
  EXPECT_FLOAT_EQ(h3[0].E, h3[0].Yield);
  EXPECT_NEAR(Summary("H-3").BetaAverageEnergy, 0.00568, 1e-5);
  EXPECT_FLOAT_EQ(Summary("H-3").BetaFrac, 1);

  NuclideSpectrum f18;
  ASSERT_TRUE(NuclideIndex::ReadSpectrum(Get("F-18"), f18));
  bool annihilation = false;
  for (const auto& l : f18)
    if (l.RType == 3) {
      annihilation = true;
      EXPECT_NEAR(l.Yield, 0.98858, 1e-4);
      // Worked: 0.98858 / 0.511 ≈ 1.935, inside 0.01 of 1.93.
      EXPECT_NEAR(l.Yield / l.E, 1.93, 0.01);
    }
  EXPECT_TRUE(annihilation);
  EXPECT_NEAR(Summary("F-18").GammaAverageEnergy, 0.511, 1e-4);

  const SpectrumData& am = Summary("Am-241");
  EXPECT_NEAR(am.RadTotal[8], 5.4787, 1e-3);
  EXPECT_NEAR(am.DoseConst, 109.64, 0.01);
  EXPECT_NEAR(am.AlphaFrac, 0.9994, 1e-4);
  // By this point the Summary calls above have built the whole table, and it holds 1252 entries.
  EXPECT_EQ(NuclideIndex::SpectraData().size(), 1252u);
}

TEST_F(Spectra, OtherBlocksAndBadPositions) {
  // s starts out non-empty, so the check that follows shows a failed read clears it.
  NuclideSpectrum s{{1, 1, 1}};
  // Positions run from 0 to ItemCount() - 1, so a read at -1 or at ItemCount() fails. So does a
  // read of a mass the index does not know for that element.
  EXPECT_FALSE(NuclideIndex::ReadSpectrum(-1, s));
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(NuclideIndex::ReadSpectrum(NuclideIndex::ItemCount(), s));
  EXPECT_FALSE(NuclideIndex::ReadSpectrum(_Co, "99", s));
  EXPECT_TRUE(NuclideIndex::ReadSpectrum(0, s));
  EXPECT_EQ(s.size(), 480u);

  NuclideBetaSpectrum beta;
  ASSERT_TRUE(NuclideIndex::ReadBetaSpectrum(Get("Co-60"), beta));
  EXPECT_EQ(beta.size(), 115u);
  // The Auger and neutron blocks are not built: their readers give nothing, quietly.
  NuclideAugerSpectrum auger{{1, 1}};
  EXPECT_FALSE(NuclideIndex::ReadAugerSpectrum(Get("Tc-99m"), auger));
  EXPECT_TRUE(auger.empty());
  // Also starts non-empty, so the clearing shows. The last call below then reads into this emptied
  // vector.
  NuclideNeutronSpectrum neutrons{1};
  EXPECT_FALSE(NuclideIndex::ReadNeutronSpectrum(_Cf, "252", neutrons));
  EXPECT_TRUE(neutrons.empty());
  // A nuclide without such lines has an empty, readable block.
  EXPECT_TRUE(NuclideIndex::ReadNeutronSpectrum(Get("Co-60"), neutrons));
}

// Copies the built-in Index and Spectra blocks into a temporary folder as .rnx files, with the
// Spectra copy shortened. The index is then loaded from those files, to see how reads and
// summaries behave on a truncated block.
TEST_F(Spectra, FilesBesideAnIndexFile) {
  QTemporaryDir dir;
  for (const char* name : {"Index", "Spectra"}) {
    QFile in(NuclideIndex::ResourcePath(name));
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    QByteArray bytes = in.readAll();
    if (QByteArray(name) == "Spectra") bytes.chop(9 * 10);  // the last nuclide's lines are cut short
    QFile out(QDir(dir.path()).filePath(QString(name) + ".rnx"));
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(bytes);
  }
  // Shut down first so that LoadFromFile replaces the built-in index. FromResource being false
  // then shows that the files are in use.
  NuclideIndex::ShutDown();
  NuclideIndex::LoadFromFile(QDir(dir.path()).filePath("Index.rnx"));
  ASSERT_FALSE(NuclideIndex::FromResource);
  NuclideSpectrum s;
  EXPECT_TRUE(NuclideIndex::ReadSpectrum(Get("Co-60"), s));
  EXPECT_EQ(s.size(), 64u);
  EXPECT_FALSE(NuclideIndex::ReadSpectrum(Get("Zr-97"), s));  // short read: no message
  EXPECT_TRUE(s.empty());
  NuclideBetaSpectrum beta;
  EXPECT_FALSE(NuclideIndex::ReadBetaSpectrum(Get("Co-60"), beta));  // no Beta.rnx
  // The summary build goes on past the shortened nuclide. Co-60 matches the built-in value, and
  // the cut nuclide gets a total of 0 instead of stopping the build.
  NuclideIndex::CreateRNXSpectraData();
  ASSERT_EQ(NuclideIndex::SpectraData().size(), 1252u);
  EXPECT_NEAR(Summary("Co-60").GammaTotal, 2.5038, 1e-3);
  EXPECT_EQ(Summary("Zr-97").Total, 0);

  // A position before the start of the block is a read error: thrown, with
  // the caption and message a box shows, and nothing read.
  Nuclide bad;
  bad.Assign(Get("Co-60"));
  bad.SLinePos = -5;
  // s is filled with three records beforehand, so the check after the catch shows that even a
  // throwing read leaves it empty.
  s.assign(3, SpectrumRecord{});
  try {
    NuclideIndex::ReadSpectrum(bad, s);
    ADD_FAILURE() << "a read error must throw";
  } catch (const EDecayDataReadError& e) {
    EXPECT_EQ(e.Caption(), "Error");
    EXPECT_EQ(e.Message(), "Error reading spectra file!");
  }
  EXPECT_TRUE(s.empty());
}

// Runs without the fixture. With the index shut down, building the summaries yields an empty table
// and no error.
TEST(SpectraEmptyIndex, NothingToBuild) {
  NuclideIndex::ShutDown();
  NuclideIndex::CreateRNXSpectraData();
  EXPECT_TRUE(NuclideIndex::SpectraData().empty());
}

}  // namespace

}  // namespace kdv

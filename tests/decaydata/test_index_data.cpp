// The index built from the decay source data: counts and telling records.
#include "decaydata/RNXData.h"
#include "decaydata/NuclideIndex.h"
#include "settings/PlainText.h"
#include "support/GlobalsGuard.h"

#include <QFile>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Loads the built-in index before each test. Every test is skipped when the build found no decay
// source data.
class BuiltInIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    NuclideIndex::StartUp();
    ASSERT_TRUE(NuclideIndex::FromResource);
  }
  GlobalsGuard FGlobals;
  // Looks a record up by name and throws instead of returning null, so a missing record fails the
  // test at once rather than being dereferenced.
  static Nuclide& Get(const char* name) {
    Nuclide* r = NuclideIndex::FindRNX(name);
    if (!r) throw std::runtime_error(std::string("not in index: ") + name);
    return *r;
  }
};

// The stream files have fixed sizes tied to the line totals: 9 bytes per spectrum line and 4 per
// beta line. So the sums of NLines and BetaLines over all records must come to 454373 and 110370.
TEST_F(BuiltInIndex, StreamSizesAndCounts) {
  QFile index(NuclideIndex::ResourcePath("Index")), spectra(NuclideIndex::ResourcePath("Spectra")),
      beta(NuclideIndex::ResourcePath("Beta"));
  EXPECT_EQ(index.size(), 117604);
  EXPECT_EQ(spectra.size(), 454373 * 9);
  EXPECT_EQ(beta.size(), 110370 * 4);
  EXPECT_EQ(NuclideIndex::ItemCount(), 1252);
  EXPECT_EQ(NuclideIndex::GetElementsInIndex().Count(), 97);
  for (ChemicalElement e : {_B, _He, _Li, _Md, _No, _Lr, _Rf, _Db})
    EXPECT_FALSE(NuclideIndex::GetElementsInIndex().Contains(e)) << ElementSymbols[e];
  EXPECT_FALSE(QFile::exists(NuclideIndex::ResourcePath("AugerCK")));
  EXPECT_FALSE(QFile::exists(NuclideIndex::ResourcePath("Neutrons")));

  // Each record's line position must equal the running total of lines of all earlier records, so
  // the lines lie back to back in index order. A position is checked only when the record has
  // lines of that kind.
  long lines = 0, betas = 0, augers = 0, neutrons = 0;
  int sf = 0;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    const Nuclide& r = *NuclideIndex::GetItem(i);
    EXPECT_EQ(r.Index, i);
    EXPECT_EQ(r.SLinePos, lines) << r.RNXname().toStdString();
    lines += r.NLines;
    if (r.BetaLines) {
      EXPECT_EQ(r.BetaLinePos, betas);
    }
    betas += r.BetaLines;
    if (r.AugerLines) {
      EXPECT_EQ(r.AugerLinePos, augers);
    }
    augers += r.AugerLines;
    if (r.NeutronLines) {
      EXPECT_EQ(r.NeutronLinePos, neutrons);
    }
    neutrons += r.NeutronLines;
    sf += r.HasRType(rtx_SF);
    EXPECT_LE(r.DaughtersCount, 3);
    EXPECT_LE(r.AncestorsIndex().size(), 4u);
    // Names must strictly increase under CompareText, which also rules out duplicate names.
    if (i > 0) {
      EXPECT_LT(CompareText(NuclideIndex::GetItem(i - 1)->RNXname(), r.RNXname()), 0);
    }
  }
  EXPECT_EQ(lines, 454373);
  EXPECT_EQ(betas, 110370);
  EXPECT_EQ(augers, 131435);
  EXPECT_EQ(neutrons, 1456);
  EXPECT_EQ(sf, 28);
}

// Spot checks of single records: the first and last by name, a stable daughter with position -1, a
// fission branch with an empty daughter name, and half-life text for very long and very short
// values.
TEST_F(BuiltInIndex, TellingRecords) {
  const Nuclide& first = *NuclideIndex::GetItem(0);
  EXPECT_EQ(first.RNXname(), "Ac-223");
  EXPECT_FLOAT_EQ(first.HalfLife, 2.1f);
  EXPECT_EQ(first.TimeUnit, tuMin);
  EXPECT_EQ(first.RTypeSet, RadTypeBit(rtx_Alpha));
  ASSERT_EQ(first.DaughtersCount, 1);
  EXPECT_EQ(first.DaughterArray()[0].RNXname, "Fr-219");
  EXPECT_FLOAT_EQ(first.DaughterArray()[0].Yield, 0.99f);
  EXPECT_EQ(first.DaughterArray()[0].DaughterPos, 356);
  EXPECT_EQ(first.NLines, 480);
  EXPECT_EQ(first.SLinePos, 0);
  EXPECT_EQ(NuclideIndex::GetItem(NuclideIndex::ItemCount() - 1)->RNXname(), "Zr-97");

  const Nuclide& co = Get("Co-60");
  EXPECT_FLOAT_EQ(co.HalfLife, 5.2713f);
  EXPECT_EQ(co.TimeUnit, tuYear);
  EXPECT_EQ(co.RTypeSet, RadTypeBit(rtx_BetaMinus));
  // DaughtersCount covers only daughters that point into the index. Co-60's one daughter is
  // stable, so the count is 0 while StableCount is 1 and the array still holds one entry.
  EXPECT_EQ(co.DaughtersCount, 0);
  EXPECT_EQ(co.StableCount, 1);
  ASSERT_EQ(co.DaughterArray().size(), 1u);
  EXPECT_EQ(co.DaughterArray()[0].RNXname, "Ni-0");
  EXPECT_EQ(co.DaughterArray()[0].Yield, 1.0f);
  EXPECT_EQ(co.DaughterArray()[0].DaughterPos, -1);
  EXPECT_EQ(co.NLines, 64);
  EXPECT_EQ(co.GetHalfLifeAndUnits(l_English), "5.271 y");

  const Nuclide& cf = Get("Cf-252");
  EXPECT_EQ(cf.RTypeSet, RadTypeBit(rtx_Alpha) | RadTypeBit(rtx_SF));
  ASSERT_EQ(cf.DaughterArray().size(), 2u);
  EXPECT_EQ(cf.DaughterArray()[0].RNXname, "Cm-248");
  EXPECT_NEAR(cf.DaughterArray()[0].Yield, 0.96908, 1e-6);
  EXPECT_EQ(cf.DaughterArray()[1].RNXname, "");
  EXPECT_EQ(cf.DaughterArray()[1].DaughterPos, -1);
  EXPECT_NEAR(cf.DaughterArray()[1].Yield, 0.03092, 1e-6);
  EXPECT_EQ(cf.StableCount, 0);

  const Nuclide& hf = Get("Hf-180m");
  ASSERT_EQ(hf.DaughterArray().size(), 2u);
  EXPECT_EQ(hf.DaughterArray()[1].RNXname, "Ta-0m");

  const Nuclide& u = Get("U-238");
  EXPECT_EQ(NuclideIndex::GetItem(u.Index), &u);
  EXPECT_EQ(NuclideIndex::FindRNX("U-999"), nullptr);
  EXPECT_EQ(u.GetHalfLifeAndUnits(l_English), "4.468 b. y");

  // Extremes: Po-212 is the shortest half-life, V-50 the longest.
  EXPECT_EQ(NuclideIndex::GetShortestHalfLife().TimeUnit, tuSec);
  EXPECT_FLOAT_EQ(NuclideIndex::GetShortestHalfLife().HalfLife, 2.99e-7f);
  EXPECT_FLOAT_EQ(NuclideIndex::GetLongestHalfLife().HalfLife, 1.5e17f);
  EXPECT_EQ(Get("Po-212").GetHalfLifeAndUnits(l_English), "2.99e-7 s");
  EXPECT_EQ(Get("V-50").GetHalfLifeAndUnits(l_English), "1.5e17 y");
}

// GetRNXElementIndex with 1 gives the first position of an element's records, and with 2 their
// count. Ac records start at 0, and the counts over all elements add up to the whole index.
TEST_F(BuiltInIndex, ElementRangesAndAncestors) {
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ac, 1), 0);
  int ac = 0;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) ac += NuclideIndex::GetItem(i)->Element == _Ac;
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ac, 2), ac);
  int total = 0;
  for (int e = 0; e < _NoRNXElement; ++e) total += NuclideIndex::GetRNXElementIndex(static_cast<ChemicalElement>(e), 2);
  EXPECT_EQ(total, 1252);

  // Every radioactive daughter lists its parent among its ancestors, in order.
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    const Nuclide& r = *NuclideIndex::GetItem(i);
    // Only the first DaughtersCount entries are followed, because their DaughterPos is an index
    // position. Stable daughters after them carry position -1.
    for (int d = 0; d < r.DaughtersCount; ++d) {
      const Nuclide& dn = *NuclideIndex::GetItem(r.DaughterArray()[d].DaughterPos);
      EXPECT_EQ(dn.RNXname(), r.DaughterArray()[d].RNXname);
      const auto& a = dn.AncestorsIndex();
      EXPECT_NE(std::find(a.begin(), a.end(), i), a.end());
      EXPECT_TRUE(std::is_sorted(a.begin(), a.end()));
    }
  }
  EXPECT_EQ(Get("Co-60").AncestorsIndex(), std::vector<int32_t>{Get("Co-60m").Index});
}

// For every decay filter, Cf-252 must appear in exactly the alpha and SF lists, Co-60 in
// beta-minus and beta-minus-only, and Tc-99m in beta-minus and IT.
TEST_F(BuiltInIndex, ReadyMadeLists) {
  using I = NuclideIndex;
  auto in = [](const NuclideList& l, const char* n) { return l.IndexOf(n) >= 0; };
  for (int df = 0; df < I::DecayFilterCount; ++df) {
    const bool expectCf = df == I::dfxAlpha || df == I::dfxSF;
    EXPECT_EQ(in(I::GetRNXDecayFilterList(I::DecayFilter(df)), "Cf-252"), expectCf) << df;
    const bool expectCo = df == I::dfxBetaMinus || df == I::dfxBetaMinusOnly;
    EXPECT_EQ(in(I::GetRNXDecayFilterList(I::DecayFilter(df)), "Co-60"), expectCo) << df;
    const bool expectTc = df == I::dfxBetaMinus || df == I::dfxIT;
    EXPECT_EQ(in(I::GetRNXDecayFilterList(I::DecayFilter(df)), "Tc-99m"), expectTc) << df;
  }
  EXPECT_TRUE(in(I::GetRNXDecayFilterList(I::dfxBetaPlusOnly), "Co-58"));
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxSF).Count(), 28);
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaMinusOnly).Count(), 387);

  int daughters = 0, ancestors = 0;
  // The daughter and ancestor lists are selected by count, from 0 to CountListsSize - 1. A record
  // with two radioactive daughters is therefore in daughter list 2, and the list sizes must sum to
  // 1252.
  for (int i = 0; i < I::CountListsSize; ++i) {
    daughters += I::GetRNXDaughtersFilterList(i).Count();
    ancestors += I::GetRNXAncestorsFilterList(i).Count();
  }
  EXPECT_EQ(daughters, 1252);  // the names are unique, so each record is in exactly one list
  EXPECT_EQ(ancestors, 1252);
  for (int i = 0; i < I::ItemCount(); ++i) {
    const Nuclide& r = *I::GetItem(i);
    const int at = I::GetRNXDaughtersFilterList(r.DaughtersCount).IndexOf(r.RNXname());
    ASSERT_GE(at, 0);
    EXPECT_EQ(I::GetRNXDaughtersFilterList(r.DaughtersCount).Objects(at), &r);
  }
}

// Saving every record in index order must reproduce the Index resource byte for byte, so
// SaveToStream stays in step with the format the loader reads.
TEST_F(BuiltInIndex, StreamRoundTrip) {
  QFile f(NuclideIndex::ResourcePath("Index"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray original = f.readAll();
  QByteArray again;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) NuclideIndex::GetItem(i)->SaveToStream(again);
  EXPECT_EQ(again, original);
}

// After ShutDown, LoadFromFile reads a copy of the Index resource from a temporary file. It must
// give the same record count and set RNXDirectory.
TEST_F(BuiltInIndex, FallsBackToIndexFile) {
  QFile f(NuclideIndex::ResourcePath("Index"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  const QString path = QString::fromLocal8Bit(::testing::TempDir().c_str()) + "/Index.rnx";
  QFile out(path);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  NuclideIndex::ShutDown();
  NuclideIndex::LoadFromFile(path);
  EXPECT_EQ(NuclideIndex::ItemCount(), 1252);
  EXPECT_FALSE(NuclideIndex::RNXDirectory.isEmpty());
  QFile::remove(path);
}

}  // namespace

}  // namespace kdv

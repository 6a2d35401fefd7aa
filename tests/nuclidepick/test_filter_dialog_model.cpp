// What the filter dialogs show, without widgets: count texts, the decay-mode
// include lists, the spectrum grid's percent rows, the lines scan, its limit
// and sort orders, and the lines-selection rule.
#include "decaydata/RNXData.h"
#include "nuclidepick/FilterDialogModel.h"
#include "support/GlobalsGuard.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Zero and negative counts give the empty-list text. English switches to the plural for any count
// other than 1. Russian and Ukrainian use a "selected - n" form for every count, 1 included.
TEST(FilterDialogModel, CountTexts) {
  struct Case {
    LanguageId lang;
    CountKind kind;
    int n;
    const char* text;
  } cases[] = {
      {l_English, ckRadionuclides, 0, "List is empty!"},
      {l_English, ckRadionuclides, -3, "List is empty!"},
      {l_English, ckRadionuclides, 1, "1 radionuclide"},
      {l_English, ckRadionuclides, 12, "12 radionuclides"},
      {l_English, ckElements, 1, "1 element"},
      {l_English, ckElements, 2, "2 elements"},
      {l_English, ckSpectrumLines, 1, "1 spectrum line"},
      {l_English, ckSpectrumLines, 9999, "9999 spectrum lines"},
      {l_Russian, ckRadionuclides, 0, "Список пуст!"},
      {l_Russian, ckRadionuclides, 1, "Выбрано радионуклидов - 1"},
      {l_Russian, ckElements, 12, "Выбрано элементов - 12"},
      {l_Russian, ckSpectrumLines, 5, "Выбрано линий спектра - 5"},
      {l_Ukrainian, ckElements, 0, "Список пустий!"},
      {l_Ukrainian, ckRadionuclides, 1, "Вибрано радiонуклiдiв - 1"},
      {l_Ukrainian, ckElements, 7, "Вибрано елементiв - 7"},
      {l_Ukrainian, ckSpectrumLines, 3, "Вибрано лiнiй спектру - 3"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterCountText(c.lang, c.kind, c.n), QString::fromUtf8(c.text)) << c.lang << ' ' << c.n;
  SpectrumLines tooLong;
  tooLong.TooLong = true;
  // A too-long result gets its own message, without a count.
  EXPECT_EQ(SpectrumLinesCountText(l_English, tooLong), "List is too long !");
  EXPECT_EQ(SpectrumLinesCountText(l_Russian, tooLong), QString::fromUtf8("Список слишком большой !"));
  EXPECT_EQ(SpectrumLinesCountText(l_Ukrainian, tooLong), QString::fromUtf8("Список занадто великиий !"));
}

TEST(FilterDialogModel, RadiationTypeNames) {
  EXPECT_EQ(RadiationTypeName(1, l_English), "Gamma rays");
  EXPECT_EQ(RadiationTypeName(14, l_English), "Delayed beta particles");
  EXPECT_EQ(RadiationTypeName(7, l_Russian), QString::fromUtf8("Электроны Оже"));
  EXPECT_EQ(RadiationTypeName(13, l_Ukrainian), QString::fromUtf8("Запiзнювальне гамма-випромiнювання"));
  // Only types 1 to 14 have names, so 0 and 15 give empty text.
  EXPECT_TRUE(RadiationTypeName(0, l_English).isEmpty());
  EXPECT_TRUE(RadiationTypeName(15, l_English).isEmpty());
  EXPECT_EQ(LinesSelectionTypes(true), (std::vector<int>{4, 5, 6, 7, 14}));
  // The false list holds the same types that the scan below treats as gamma lines.
  EXPECT_EQ(LinesSelectionTypes(false), (std::vector<int>{1, 2, 3, 12, 13}));
}

TEST(FilterDialogModel, DecayIncludeListFollowsTheOperation) {
  DecayFilter f(nullptr);
  f.SetOrSet(0);
  // The include toggles write into whichever set belongs to the current operation, here OrSet.
  ToggleDecayInclude(f, 0, true);  // "Or": into OrSet
  ToggleDecayOnly(f, 2, true);     // "Beta +  only" = category 7
  EXPECT_EQ(f.OrSet(), (1u << 0) | (1u << 7));
  EXPECT_EQ(f.AndSet(), 0);
  DecayChecks c = DecayChecksOf(f);
  EXPECT_TRUE(c.Include[0]);
  EXPECT_TRUE(c.Only[2]);
  EXPECT_TRUE(c.OnlyVisible);

  // Switching the operation moves no bits. The include checks now read AndSet, which is empty, and
  // the "only" checks are hidden.
  f.SetOperation(foAnd);
  c = DecayChecksOf(f);  // the include list now shows AndSet
  EXPECT_FALSE(c.Include[0]);
  EXPECT_FALSE(c.OnlyVisible);
  ToggleDecayInclude(f, 0, true);
  ToggleDecayInclude(f, 4, true);
  EXPECT_EQ(f.AndSet(), (1u << 0) | (1u << 4));
  EXPECT_EQ(f.OrSet(), (1u << 0) | (1u << 7));  // untouched

  f.SetOperation(foOr);
  c = DecayChecksOf(f);
  EXPECT_TRUE(c.Include[0]);
  EXPECT_FALSE(c.Include[4]);
  // Clearing category 0 under "Or" leaves only the "only" bit 7.
  ToggleDecayInclude(f, 0, false);
  EXPECT_EQ(f.OrSet(), 1u << 7);
}

TEST(FilterDialogModel, SpectrumCellsShowFractionsAsPercent) {
  SpectrumFilter f(nullptr);
  // Rows 5 to 8 hold fractions shown as percent: 50 is stored as 0.5 and read back as 50. The bool
  // picks the maximum (true) or the minimum (false). Other rows, like gamma energy, are stored as
  // typed.
  SetSpectrumCellValue(f, soAlphaFrac, false, 50);
  EXPECT_FLOAT_EQ(f.Min(soAlphaFrac), 0.5f);
  EXPECT_DOUBLE_EQ(SpectrumCellValue(f, soAlphaFrac, false), 50);
  SetSpectrumCellValue(f, soGammaEnergy, true, 0.7);
  EXPECT_FLOAT_EQ(f.Max(soGammaEnergy), 0.7f);
  for (int r = 0; r < SpectrumOptionCount; ++r) EXPECT_EQ(SpectrumRowIsPercent(r), r >= 5 && r <= 8) << r;
  ToggleSpectrumOption(f, soGammaYield, true);
  EXPECT_EQ(f.Options(), 1u << soGammaYield);
  EXPECT_EQ(SpectrumRowPlainCaption(3), QString::fromUtf8("Δγ"));
  EXPECT_EQ(SpectrumRowPlainCaption(5), QString::fromUtf8("χα, %"));
  EXPECT_EQ(SpectrumRowPlainCaption(11), QString::fromUtf8("Eγ,i"));
  // The plain caption drops the subscript markup that the markup caption carries.
  EXPECT_EQ(SpectrumRowMarkupCaption(11), QString::fromUtf8("E<sub>γ,i</sub>"));
}

TEST(FilterDialogModel, LinesSelectionNeedsACheckInEachList) {
  struct Case {
    std::vector<bool> beta, gamma;
    bool ok;
    std::vector<bool> betaAfter, gammaAfter;
  } cases[] = {
      {{1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, true, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
      {{0, 0, 0, 0, 0}, {0, 1, 0, 0, 0}, false, {1, 1, 1, 1, 1}, {0, 1, 0, 0, 0}},
      {{1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, {1, 0, 0, 0, 0}, {1, 1, 1, 1, 1}},
      {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false, {1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}},
  };
  // A list with no check is refilled with all checks and the call returns false. A list that has a
  // check is left as it was. Acceptance needs a check in both lists.
  for (Case& c : cases) {
    EXPECT_EQ(LinesSelectionAccept(c.beta, c.gamma), c.ok);
    EXPECT_EQ(c.beta, c.betaAfter);
    EXPECT_EQ(c.gamma, c.gammaAfter);
  }
  // Checked positions 1 and 4 map to types 5 and 14 in the given list.
  EXPECT_EQ(LinesSelectionSet({4, 5, 6, 7, 14}, {false, true, false, false, true}), (1u << 5) | (1u << 14));
}

TEST(FilterDialogModel, SortOrdersKeepTiesInNaturalOrder) {
  auto line = [](const char* n, float e, float y, float lr, int order) {
    SpectrumLine l;
    l.Name = n;
    l.E = e;
    l.Yield = y;
    l.Lr = lr;
    l.Order = order;
    return l;
  };
  const std::vector<SpectrumLine> natural = {line("Cs-137", 0.662f, 0.56f, 6.3e-5f, 0),
                                                line("Co-60", 1.17f, 1.17f, 3.6e-4f, 1),
                                                line("Co-60", 1.33f, 1.33f, 3.6e-4f, 2),
                                                line("I-131", 0.364f, 0.30f, 0.086f, 3)};
  struct Case {
    int col;
    std::vector<int> orders;
  } cases[] = {{lsEnergy, {3, 0, 1, 2}}, {lsEnergyYield, {3, 0, 1, 2}}, {lsHalfLife, {3, 1, 2, 0}},
               {lsNatural, {0, 1, 2, 3}}};
  for (const Case& c : cases) {
    std::vector<SpectrumLine> l = natural;
    // The input is reversed so that a sort that merely kept input order would fail.
    std::reverse(l.begin(), l.end());
    SortSpectrumLines(l, c.col);
    std::vector<int> got;
    for (const auto& x : l) got.push_back(x.Order);
    // Energy order is ascending E: 0.364, 0.662, 1.17, 1.33. The half-life order here puts the
    // largest Lr first, so I-131 comes first and Cs-137 last. The tied Co-60 pair comes back as
    // Order 1 before 2 despite the reversal, so ties fall back to Order.
    EXPECT_EQ(got, c.orders) << c.col;
  }
}

// ---- the scan on the built-in index

class LinesScan : public ::testing::Test {
 protected:
  void SetUp() override {
    // Without the built-in index, the scan tests are skipped before StartUp runs.
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "no built-in index";
    NuclideIndex::StartUp();
    for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
      Nuclide* n = NuclideIndex::GetItem(i);
      All.Add(n->RNXname(), n);
    }
  }
  GlobalsGuard FGlobals;
  // An independent count: gamma-class lines within [lo, hi] MeV.
  std::vector<std::pair<QString, float>> Expected(float lo, float hi) const {
    std::vector<std::pair<QString, float>> out;
    NuclideSpectrum s;
    for (int i = 0; i < All.Count(); ++i) {
      if (!NuclideIndex::ReadSpectrum(*All.Objects(i), s)) continue;
      for (const auto& l : s) {
        const bool gamma = l.RType == 1 || l.RType == 2 || l.RType == 3 || l.RType == 12 || l.RType == 13;
        const float e = l.E;  // the record is packed: copy before binding a reference
        if (gamma && e >= lo && e <= hi) out.emplace_back(All.Strings(i), e);
      }
    }
    return out;
  }
  NuclideList All;
};

TEST_F(LinesScan, NarrowGammaWindowAgainstAnIndependentScan) {
  SpectrumFilter f(nullptr);
  f.SetMax(soGammaEnergy, 0.7f);
  f.SetMin(soGammaEnergy, 0.6f);
  f.SetOptions(1u << soGammaEnergy);
  SpectrumLinesScan scan;
  scan.Kind = lkGamma;
  const SpectrumLines got = ScanSpectrumLines(All, scan, f);
  const auto want = Expected(0.6f, 0.7f);
  // A non-empty window keeps the comparison from passing vacuously.
  ASSERT_FALSE(want.empty());
  ASSERT_EQ(got.Lines.size(), want.size());
  EXPECT_FALSE(got.TooLong);
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got.Lines[i].Name, want[i].first) << i;
    EXPECT_EQ(got.Lines[i].E, want[i].second) << i;
    // Order numbers the lines by their position in the scan result.
    EXPECT_EQ(got.Lines[i].Order, int(i));
  }
  // The same through the spectrum cache, twice.
  SpectrumCache cache;
  // The second round reads what the first round cached, and must give the same lines.
  for (int round = 0; round < 2; ++round) {
    const SpectrumLines cached = ScanSpectrumLines(All, scan, f, &cache);
    ASSERT_EQ(cached.Lines.size(), want.size());
    EXPECT_EQ(cached.Lines.back().E, want.back().second);
  }
  // Neither gamma option set: no line at all; alpha lines ignore the gamma window.
  f.SetOptions(1u << soAlphaEnergy);
  EXPECT_TRUE(ScanSpectrumLines(All, scan, f).Lines.empty());
}

TEST_F(LinesScan, StopsAtTheLimit) {
  SpectrumFilter f(nullptr);
  f.SetMax(soGammaEnergy, 10);
  f.SetOptions(1u << soGammaEnergy);
  SpectrumLinesScan scan;
  scan.Kind = lkGamma;
  const size_t total = Expected(0, 10).size();
  // The limits below only mean something when there are more than five lines.
  ASSERT_GT(total, 5u);
  scan.Limit = 5;
  SpectrumLines got = ScanSpectrumLines(All, scan, f);
  EXPECT_EQ(got.Lines.size(), 5u);
  // Past the limit, the result is cut to Limit lines and flagged as too long.
  EXPECT_TRUE(got.TooLong);
  scan.Limit = int(total);
  got = ScanSpectrumLines(All, scan, f);
  EXPECT_EQ(got.Lines.size(), total);
  EXPECT_FALSE(got.TooLong);  // exactly the limit is not too long
  scan.Limit = MaxSpectrumLines;
  got = ScanSpectrumLines(All, scan, f);
  EXPECT_EQ(got.TooLong, total > size_t(MaxSpectrumLines));
  EXPECT_EQ(got.Lines.size(), std::min(total, size_t(MaxSpectrumLines)));
}

}  // namespace

}  // namespace kdv

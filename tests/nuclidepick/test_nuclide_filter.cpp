// Nuclide filters on the built-in index.
#include "decaydata/RNXData.h"
#include "nuclidepick/NuclideFilter.h"
#include "settings/PlainText.h"
#include "support/GlobalsGuard.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace kdv {

namespace {

// Owner stub that counts each RNXFilterListsChanged call and answers Ukrainian for the filter
// language. The notification test checks the call count against the filter's own OnChange count,
// and checks that captions follow the owner's language.
struct CountingOwner : FilterOwner {
  int calls = 0;
  void RNXFilterListsChanged(NuclideFilter*) override { ++calls; }
  LanguageId FilterLanguage() const override { return l_Ukrainian; }
};

// Each test runs against the built-in nuclide index, which SetUp starts. FGlobals puts the shared
// settings back afterwards, and list files go to a temporary directory that is removed along with
// the fixture.
class Filter : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip comes before StartUp, so the index is never started when no built-in data exists.
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    NuclideIndex::StartUp();
  }
  GlobalsGuard FGlobals;
  // A name is present when IndexOf gives a non-negative position.
  static bool Has(const NuclideList& l, const char* n) { return l.IndexOf(n) >= 0; }
  // Writes the bytes unchanged, so line ends, tabs and blank lines reach the loaders exactly as
  // given. The counter gives each call a new name (list1.txt, list2.txt, ...), so a later file
  // never overwrites one a test is still using.
  QString WriteFile(const QByteArray& text) {
    QFile f(FDir.filePath(QString("list%1.txt").arg(++FFiles)));
    // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions that
    // return void.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    return f.fileName();
  }
  QTemporaryDir FDir;
  int FFiles = 0;
};

// With no criterion set, the filter passes the whole index. The counts are those of the built-in
// data for nuclides and elements.
TEST_F(Filter, DefaultsPassTheWholeIndex) {
  NuclideFilter f;
  EXPECT_EQ(f.FullRNXList().Count(), 1252);
  EXPECT_EQ(f.FullElementSet().Count(), 97);
  EXPECT_EQ(f.RNXList().Count(), 1252);
  EXPECT_TRUE(f.Advanced().Ignored());
  f.Advanced().SetEnabled(true);  // no criterion active: nothing changes
  EXPECT_TRUE(f.Advanced().Ignored());
  EXPECT_EQ(f.FullRNXList().Count(), 1252);
  EXPECT_EQ(f.FullElementSet().Count(), 97);
}

// Names are matched case-insensitively ("co-60" comes back as "Co-60") and unknown names such as
// "Xx-1" are dropped. MixSet holds exactly the elements of the listed nuclides.
TEST_F(Filter, NameListAndElementFilter) {
  NuclideFilter f;
  f.SetRNXList(QStringList{"co-60", "Xx-1", "Cs-137"});
  f.SetUseRNXFilter(true);
  EXPECT_EQ(f.RNXList().Texts(), (QStringList{"Co-60", "Cs-137"}));
  ElementMask expected;
  expected.Include(_Co);
  expected.Include(_Cs);
  EXPECT_EQ(f.MixSet(), expected);
  EXPECT_EQ(f.FullRNXList().Texts(), (QStringList{"Co-60", "Cs-137"}));
  ElementMask cobalt;
  cobalt.Include(_Co);
  cobalt.Include(_U);
  // The set also holds uranium, which no listed nuclide has. Once the element filter is on, only
  // Co-60 survives, and MixSet shrinks to that one element.
  f.SetElementSet(cobalt);
  EXPECT_EQ(f.FullRNXList().Texts(), (QStringList{"Co-60", "Cs-137"}));  // element filter not in use yet
  f.SetUseElementFilter(true);
  EXPECT_EQ(f.FullRNXList().Texts(), QStringList{"Co-60"});
  EXPECT_EQ(f.MixSet().Count(), 1);
}

// Decay modes are chosen as bit masks indexed by the dfx constants. With foAnd a nuclide must show
// every chosen mode; with foOr it needs any one of them.
TEST_F(Filter, DecayCriterion) {
  NuclideFilter f;
  DecayFilter& d = f.Advanced().Decay();
  d.SetOperation(foAnd);
  // Alpha together with spontaneous fission leaves 28 nuclides of the built-in index, among them
  // the four named here. Am-241 is not among them.
  d.SetAndSet((1u << NuclideIndex::dfxAlpha) | (1u << NuclideIndex::dfxSF));
  d.SetEnabled(true);
  f.Advanced().SetEnabled(true);
  EXPECT_EQ(f.FullRNXList().Count(), 28);
  for (const char* n : {"Cf-252", "Cm-244", "Pu-238", "U-238"}) EXPECT_TRUE(Has(f.FullRNXList(), n)) << n;
  EXPECT_FALSE(Has(f.FullRNXList(), "Am-241"));
  // A third mode can only narrow the result. The loop checks that every remaining nuclide has all
  // three types, and the count check after it stops the loop from passing on an empty list.
  d.SetAndSet((1u << NuclideIndex::dfxAlpha) | (1u << NuclideIndex::dfxSF) | (1u << NuclideIndex::dfxBetaMinus));
  for (int i = 0; i < f.FullRNXList().Count(); ++i) {
    const Nuclide* r = f.FullRNXList().Objects(i);
    EXPECT_TRUE(r->HasRType(rtx_Alpha) && r->HasRType(rtx_SF) && r->HasRType(rtx_BetaMinus));
  }
  EXPECT_GT(f.FullRNXList().Count(), 0);

  // Switching the operation to OR makes the OR set apply. The AND set chosen above is kept but no
  // longer used.
  d.SetOperation(foOr);
  d.SetOrSet(1u << NuclideIndex::dfxBetaMinusOnly);
  EXPECT_EQ(f.FullRNXList().Count(), 387);
  EXPECT_TRUE(Has(f.FullRNXList(), "Co-60"));
  d.SetOrSet(0);  // nothing chosen: the criterion is not active
  EXPECT_TRUE(f.Advanced().Ignored());
  EXPECT_EQ(f.FullRNXList().Count(), 1252);
  // SetOrSet drops modes that OR does not offer. Here that leaves an empty set, which reads back
  // as 0.
  d.SetOrSet(1u << NuclideIndex::dfxSFOnly);  // not offered for OR
  EXPECT_EQ(d.OrSet(), 0);
}

// Covers the mass-number window, its clamping to the index's range, and the daughter and ancestor
// count sets.
TEST_F(Filter, MassAndCounts) {
  NuclideFilter f;
  MassNumberFilter& m = f.Advanced().AMass();
  // A minimum of 100 with a maximum of 99 gives an empty window. The criterion's own list is
  // empty, yet the advanced filter treats it as inactive, not as a filter that drops everything.
  m.SetMinValue(100);
  m.SetMaxValue(99);
  m.SetMinEnabled(true);
  m.SetMaxEnabled(true);
  f.Advanced().SetEnabled(true);
  EXPECT_EQ(m.RNXList().Count(), 0);
  EXPECT_TRUE(f.Advanced().Ignored());  // an inverted window restricts nothing
  EXPECT_EQ(f.FullRNXList().Count(), 1252);
  // With minimum and maximum both 100, only mass-100 nuclides remain, and the index has more than
  // one.
  m.SetMaxValue(100);
  for (int i = 0; i < f.FullRNXList().Count(); ++i) EXPECT_EQ(f.FullRNXList().Objects(i)->AMassInt, 100);
  EXPECT_GT(f.FullRNXList().Count(), 1);
  // Bounds clamp to the mass range of the index: 1 becomes 3 and 1000 becomes 257. The window then
  // covers every nuclide again, so the full count returns.
  m.SetMinValue(1);
  EXPECT_EQ(m.MinValue(), 3);
  m.SetMaxValue(1000);
  EXPECT_EQ(m.MaxValue(), 257);
  EXPECT_EQ(f.FullRNXList().Count(), 1252);

  DaughtersFilter& d = f.Advanced().Daughters();
  // Bit n of the count set chooses a count of n. 1u << 2 keeps the nuclides with exactly two
  // daughters.
  d.SetCountSet(1u << 2);
  d.SetEnabled(true);
  for (int i = 0; i < f.FullRNXList().Count(); ++i) EXPECT_EQ(f.FullRNXList().Objects(i)->DaughtersCount, 2);
  AncestorsFilter& a = f.Advanced().Ancestors();
  a.SetCountSet(0);
  a.SetEnabled(true);  // empty set: not active
  // The empty ancestor set is inactive, so the result equals the index's own list of two-daughter
  // nuclides.
  EXPECT_EQ(f.FullRNXList().Count(), NuclideIndex::GetRNXDaughtersFilterList(2).Count());
  // Bit 0 chooses nuclides with no ancestors, which shows as an empty AncestorsIndex.
  a.SetCountSet(1u << 0);
  for (int i = 0; i < f.FullRNXList().Count(); ++i) EXPECT_TRUE(f.FullRNXList().Objects(i)->AncestorsIndex().empty());
}

TEST_F(Filter, HalfLifeWindow) {
  NuclideFilter f;
  HalfLifeFilter& h = f.Advanced().HalfLifeTime();
  // Default window: minimum 2.99e-7 seconds, maximum 1.5e17 in the default units.
  EXPECT_FLOAT_EQ(h.MinValue(), 2.99e-7f);
  EXPECT_EQ(h.MinUnits(), tuSec);
  EXPECT_FLOAT_EQ(h.MaxValue(), 1.5e17f);
  h.SetMinUnits(tuDay);
  h.SetMinValue(1);
  h.SetMaxUnits(tuYear);
  h.SetMaxValue(1);
  h.SetMinEnabled(true);
  h.SetMaxEnabled(true);
  f.Advanced().SetEnabled(true);
  const QStringList days = f.FullRNXList().Texts();
  int expected = 0;
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    const Nuclide* r = NuclideIndex::GetItem(i);
    // This test takes Lr per day, so ln 2 / Lr is the half-life in days. Each bound is widened by
    // a relative 1e-6, so nuclides lying exactly on 1 day or 365.25 days count as inside; the
    // filter must give the same count.
    const double d = std::log(2.0) / r->Lr;
    expected += d >= 1 - 1e-6 && d <= 365.25 * (1 + 1e-6);
  }
  EXPECT_EQ(days.size(), expected);
  EXPECT_TRUE(days.contains("I-131"));
  EXPECT_FALSE(days.contains("Co-60"));
  EXPECT_FALSE(days.contains("Tc-99m"));
  // Changing the units converts the stored value, so 1 day reads back as 24 hours and the list
  // does not change.
  h.SetMinUnits(tuHour);
  EXPECT_FLOAT_EQ(h.MinValue(), 24);
  EXPECT_EQ(f.FullRNXList().Texts(), days);

  h.SetMaxUnits(tuDay);
  // A 0.5-day maximum lies below the 24-hour minimum, and an inverted window is inactive, as with
  // the mass window.
  h.SetMaxValue(0.5f);  // maximum shorter than the minimum: inactive
  EXPECT_TRUE(f.Advanced().Ignored());
}

// ValueOfLambda turns a decay constant into a value and the unit it picks. From the cases: 2 days
// stays in days, 400 days becomes 400/365.25 years, 0.5 day becomes 12 hours, and 3/86400 day
// becomes 3 seconds. Times below a second go to microseconds, even 1e-9 s, which becomes 1e-3 µs.
TEST_F(Filter, DecayConstantPicksUnits) {
  const double ln2 = std::log(2.0);
  const struct { double days; DurationUnit unit; double value; } cases[] = {
      {2, tuDay, 2}, {400, tuYear, 400 / 365.25}, {0.5, tuHour, 12}, {1.0 / 1440 * 5, tuMin, 5},
      {3.0 / 86400, tuSec, 3}, {5e-6 / 86400, tuMkSec, 5}, {1e-9 / 86400, tuMkSec, 1e-3},
  };
  for (const auto& c : cases) {
    float v;
    DurationUnit u;
    // The decay constant per day is ln 2 divided by the half-life in days.
    HalfLifeFilter::ValueOfLambda(static_cast<float>(ln2 / c.days), v, u);
    EXPECT_EQ(u, c.unit) << c.days;
    // The tolerance is relative (1e-5 of the expected value), so it fits both 400/365.25 and 1e-3.
    EXPECT_NEAR(v, c.value, c.value * 1e-5) << c.days;
  }
  NuclideFilter f;
  HalfLifeFilter& h = f.Advanced().HalfLifeTime();
  // Setting the maximum by decay constant picks units as well: ln 2 / 30 per day reads back as 30
  // days.
  h.SetMaxLambda(static_cast<float>(ln2 / 30));
  EXPECT_EQ(h.MaxUnits(), tuDay);
  EXPECT_NEAR(h.MaxValue(), 30, 1e-4);
}

TEST_F(Filter, SpectrumWindowsAgreeWithTheLines) {
  NuclideFilter f;
  SpectrumFilter& s = f.Advanced().Spectrum();
  // Max is set first, so the 1.17 minimum never lies above the maximum when it is set. The
  // coupling shown in BoundSettersClampAndCouple therefore cannot move either bound.
  s.SetMax(soGammaEnergy, 1.18f);
  s.SetMin(soGammaEnergy, 1.17f);
  // Options is a bit mask of which spectrum windows apply. Only the gamma energy window is on
  // here.
  s.SetOptions(1u << soGammaEnergy);
  s.SetEnabled(true);
  f.Advanced().SetEnabled(true);
  std::set<QString> expected;
  // Builds the expected set independently: a nuclide qualifies when at least one line of a type in
  // RNXGammaRadiationSet has energy in [1.17, 1.18], bounds included. One matching line is enough,
  // hence the break.
  for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
    NuclideSpectrum lines;
    NuclideIndex::ReadSpectrum(i, lines);
    for (const auto& l : lines)
      if ((RNXGammaRadiationSet & (1u << l.RType)) && l.E >= 1.17f && l.E <= 1.18f) {
        expected.insert(NuclideIndex::GetItem(i)->RNXname());
        break;
      }
  }
  const QStringList got = f.FullRNXList().Texts();
  EXPECT_EQ(std::set<QString>(got.begin(), got.end()), expected);
  EXPECT_TRUE(expected.count("Co-60"));

  // Two line conditions may be met by different lines; here with the alpha energy too.
  s.SetMax(soAlphaEnergy, 6.2f);
  s.SetMin(soAlphaEnergy, 6.0f);
  s.SetOptions((1u << soGammaEnergy) | (1u << soAlphaEnergy));
  // Only the alpha condition is checked per nuclide. The gamma window was already met, possibly by
  // another line of the same nuclide.
  for (int i = 0; i < f.FullRNXList().Count(); ++i) {
    NuclideSpectrum lines;
    NuclideIndex::ReadSpectrum(*f.FullRNXList().Objects(i), lines);
    bool alpha = false;
    for (const auto& l : lines) alpha |= l.RType == 8 && l.E >= 6.0f && l.E <= 6.2f;
    EXPECT_TRUE(alpha) << f.FullRNXList().Strings(i).toStdString();
  }

  // Summary quantities: photon fraction of at least 0.99.
  s.SetOptions(1u << soGammaFrac);
  s.SetMin(soGammaFrac, 0.99f);
  s.SetMax(soGammaFrac, 1);
  int n = 0;
  // Written as two negations, so a NaN fraction would count as inside the window. The filter's
  // count must equal this one.
  for (const SpectrumData& d : NuclideIndex::SpectraData()) n += !(d.GammaFrac < 0.99f) && !(d.GammaFrac > 1);
  EXPECT_EQ(f.FullRNXList().Count(), n);
}

// Bounds clamp to their valid range and keep minimum ≤ maximum by moving the other bound.
TEST_F(Filter, BoundSettersClampAndCouple) {
  NuclideFilter f;
  SpectrumFilter& s = f.Advanced().Spectrum();
  // A negative count minimum is raised to 0.
  s.SetMin(soTotal, -5);
  EXPECT_EQ(s.Min(soTotal), 0);
  s.SetMin(soTotal, 3);
  EXPECT_EQ(s.Max(soTotal), 3);  // the maximum follows a larger minimum
  s.SetMax(soTotal, 1);
  EXPECT_EQ(s.Min(soTotal), 1);  // and the minimum a smaller maximum
  // Fractions are capped at 1, and a NaN minimum is stored as 0.
  s.SetMax(soBetaFrac, 7);
  EXPECT_EQ(s.Max(soBetaFrac), 1);
  s.SetMin(soBetaFrac, std::nanf(""));
  EXPECT_EQ(s.Min(soBetaFrac), 0);
}

// Notifications fire only when a change can alter the result. Silent cases are edits to a bound
// that is not enabled, edits while the advanced filter is off, repeating the current value, and
// setting UseStable to the value it already has.
TEST_F(Filter, NotificationChainAndNoChangeRule) {
  CountingOwner owner;
  NuclideFilter f(&owner);
  EXPECT_EQ(owner.calls, 0);
  int changes = 0;
  // OnChange and the owner's RNXFilterListsChanged count the same events here, so the two counters
  // stay equal.
  f.OnChange = [&](SimpleFilter*) { ++changes; };
  MassNumberFilter& m = f.Advanced().AMass();
  m.SetMinValue(50);  // bound not enabled, advanced not enabled: no one hears
  m.SetMinEnabled(true);
  EXPECT_EQ(changes, 0);
  // Turning the advanced filter on with a live minimum of 50 is the first real change.
  f.Advanced().SetEnabled(true);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(owner.calls, 1);
  m.SetMinValue(60);
  EXPECT_EQ(changes, 2);
  m.SetMinValue(60);  // the same value does nothing
  f.Advanced().SetEnabled(true);
  // No change is counted, so UseStable starts out false.
  f.SetUseStable(false);
  EXPECT_EQ(changes, 2);
  f.SetUseStable(true);
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(owner.calls, 3);
  // The caption comes in the owner's language, Ukrainian from CountingOwner.
  EXPECT_EQ(f.LoadElementListTitle(), QString::fromUtf8("Завантажити список елементiв з файла"));
}

// Covers loading element and nuclide lists from files, with their trimming, matching, flags and
// error reporting.
TEST_F(Filter, ListFiles) {
  NuclideFilter f;
  QString error;
  // Lines are trimmed of spaces and tabs, symbols match case-insensitively, and unknown or empty
  // lines are skipped. A load that finds symbols also turns the element filter on.
  ASSERT_TRUE(f.LoadElementListFile(WriteFile("Co\r\n  cs \t\nXx\n\n"), error));
  ElementMask expected;
  expected.Include(_Co);
  expected.Include(_Cs);
  EXPECT_EQ(f.ElementSet(), expected);
  EXPECT_TRUE(f.UseElementFilter());

  NuclideFilter g;
  const ElementMask before = g.ElementSet();
  // A file with no known symbol still loads without error, but the set and the flag stay as they
  // were.
  ASSERT_TRUE(g.LoadElementListFile(WriteFile("Xx\nQq\n"), error));
  EXPECT_EQ(g.ElementSet(), before);
  EXPECT_FALSE(g.UseElementFilter());
  // A missing file fails, and the error text names the file.
  EXPECT_FALSE(g.LoadElementListFile(FDir.filePath("missing.txt"), error));
  EXPECT_TRUE(error.contains("missing.txt"));
  EXPECT_FALSE(g.UseElementFilter());

  // Loading a nuclide list turns the name filter on even when nothing in the file matches. The
  // full list and its element set are then empty.
  ASSERT_TRUE(g.LoadRNXListFile(WriteFile("Co-60\n tc-99M\nXx-1\n"), error));
  EXPECT_TRUE(g.UseRNXFilter());
  EXPECT_EQ(g.FullRNXList().Texts(), (QStringList{"Co-60", "Tc-99m"}));
  ASSERT_TRUE(g.LoadRNXListFile(WriteFile("Xx-1\n"), error));
  EXPECT_TRUE(g.UseRNXFilter());
  EXPECT_EQ(g.FullRNXList().Count(), 0);
  EXPECT_EQ(g.FullElementSet().Count(), 0);
}

// CR LF, LF and a bare CR (older Mac editors) all end a line.
TEST_F(Filter, ListFilesWithAnyLineEnds) {
  // Each kind of line end is tried on both loaders. The last nuclide line has no line end, so an
  // unterminated last line must still be read.
  for (const char* end : {"\r\n", "\n", "\r"}) {
    const QByteArray e(end);
    QString error;
    NuclideFilter f;
    ASSERT_TRUE(f.LoadRNXListFile(WriteFile(QByteArray("Co-60") + e + "Cs-137" + e + "I-131"), error)) << error.toStdString();
    EXPECT_EQ(f.FullRNXList().Texts(), (QStringList{"Co-60", "Cs-137", "I-131"})) << end;
    NuclideFilter g;
    ASSERT_TRUE(g.LoadElementListFile(WriteFile(QByteArray("Co") + e + "Cs" + e), error));
    EXPECT_EQ(g.ElementSet().Count(), 2) << end;
  }
  // Every CR, LF or CRLF ends one line, so "\r\r" gives an empty line between a and b. A final
  // line end adds no empty string, and empty input gives an empty list.
  EXPECT_EQ(SplitLines("a\r\rb\r\n\nc\n"), (QStringList{"a", "", "b", "", "c"}));
  EXPECT_EQ(SplitLines(""), QStringList{});
}

// Sets a state in every part of the filter, saves it as text, loads the text into a new filter and
// compares.
TEST_F(Filter, StoredFormRoundTrip) {
  NuclideFilter f;
  f.SetRNXList(QStringList{"Co-60", "Cs-137", "I-131", "Pu-239"});
  f.SetUseRNXFilter(true);
  ElementMask set;
  set.Include(_Co);
  set.Include(_Cs);
  set.Include(_Pu);
  f.SetElementSet(set);
  f.SetUseElementFilter(true);
  f.SetUseStable(true);
  f.SaveElementSet = svAlways;
  AdvancedFilter& a = f.Advanced();
  a.AMass().SetMaxValue(200);
  a.AMass().SetMaxEnabled(true);
  a.Daughters().SetCountSet(0x3);
  a.Decay().SetOperation(foAnd);
  a.Decay().SetAndSet(1u << NuclideIndex::dfxBetaMinus);
  a.Decay().SetEnabled(true);
  a.HalfLifeTime().SetMinUnits(tuHour);
  a.HalfLifeTime().SetMinValue(2.5f);
  a.HalfLifeTime().SetMinEnabled(true);
  a.Spectrum().SetMax(soGammaTotal, 3);
  a.Spectrum().SetMin(soGammaTotal, 0.5f);
  a.Spectrum().SetOptions(1u << soGammaTotal);
  a.FFormLastPage = 3;
  a.SetEnabled(true);
  // The text holds key=value lines, with the name list comma-separated on one line.
  const QString text = f.SaveToText();
  EXPECT_TRUE(text.contains("\nRNXList=Co-60,Cs-137,I-131,Pu-239\n"));

  NuclideFilter g;
  QString error;
  ASSERT_TRUE(g.LoadFromText(text, error)) << error.toStdString();
  // Saving what was just loaded gives back the same text, so every saved key is also restored.
  EXPECT_EQ(g.SaveToText(), text);
  EXPECT_EQ(g.FullRNXList().Texts(), f.FullRNXList().Texts());
  // With the advanced filter on, the list is not tested against the elements:
  // I-131 stays although iodine is not in the element set; Pu-239 fails the mass.
  EXPECT_EQ(g.FullRNXList().Texts(), (QStringList{"Co-60", "Cs-137", "I-131"}));
  EXPECT_EQ(g.FullElementSet(), f.FullElementSet());

  const QString before = g.SaveToText();
  EXPECT_FALSE(g.LoadFromText("UseStable=maybe\n", error));
  EXPECT_TRUE(error.contains("UseStable"));
  EXPECT_FALSE(g.LoadFromText("Advanced.Decay.AndSet=dfxNothing\n", error));
  EXPECT_FALSE(g.LoadFromText("no equals sign\n", error));
  EXPECT_EQ(g.SaveToText(), before);  // unchanged after every failure
}

// The element set is written as a fixed number of comma-separated integers. Three numbers, or a
// non-number, are rejected. An element beyond the stored range, such as Db, is left out of the
// text.
TEST_F(Filter, ElementSetText) {
  ElementMask set;
  ASSERT_TRUE(NuclideFilter::ElementSetFromText("-23,-1,-1,15", set));
  EXPECT_EQ(set.Count(), 97);
  for (ChemicalElement e : {_He, _Li, _B, _Md}) EXPECT_FALSE(set.Contains(e));
  EXPECT_TRUE(set.Contains(_H));
  EXPECT_TRUE(set.Contains(_Fm));
  EXPECT_EQ(NuclideFilter::ElementSetToText(set), "-23,-1,-1,15");
  set.Include(_Db);  // beyond the stored range
  EXPECT_EQ(NuclideFilter::ElementSetToText(set), "-23,-1,-1,15");
  EXPECT_FALSE(NuclideFilter::ElementSetFromText("1,2,3", set));
  EXPECT_FALSE(NuclideFilter::ElementSetFromText("1,2,x,4", set));
}

}  // namespace

}  // namespace kdv

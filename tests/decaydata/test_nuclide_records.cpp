// Records, parsers and the index on small hand-made streams (no decay data needed).
#include "decaydata/NuclideIndex.h"
#include "support/TestIndex.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace kdv {

namespace {

// The state letter must be a lowercase m or n after the digits. Outer whitespace is ignored, while
// uppercase M, another letter, or empty or blank text gives mcxNone.
TEST(MassText, GetAMassChar) {
  const struct { const char* text; MassNumberChar expected; } cases[] = {
      {"99m", mcx_m}, {"152n", mcx_n}, {"60", mcxNone}, {"", mcxNone}, {" 99m \t", mcx_m},
      {"99M", mcxNone}, {"99x", mcxNone}, {"   ", mcxNone},
  };
  for (const auto& c : cases) EXPECT_EQ(NuclideId::GetAMassChar(c.text), c.expected) << c.text;
}

TEST(MassText, GetAMassInt) {
  // The number is read past the state letter and outer whitespace; the text stbl maps to 65535.
  const struct { const char* text; int expected; } cases[] = {
      {"99m", 99}, {"60", 60}, {"stbl", 65535}, {" 7 ", 7}, {"152n", 152}, {"0m", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NuclideId::GetAMassInt(c.text), c.expected) << c.text;
  // Empty, letter-only and negative texts throw EConvertError, and so does 99999.
  for (const char* bad : {"", "m", "abc", "99999", "-5"})
    EXPECT_THROW(NuclideId::GetAMassInt(bad), EConvertError) << bad;
}

// The whole symbol must match, ignoring case: Coo, Xx, empty text and the no-element symbol __ all
// give _NoRNXElement.
TEST(Names, RNXElementByName) {
  const struct { const char* text; ChemicalElement expected; } cases[] = {
      {"Co", _Co}, {"co", _Co}, {"CO", _Co}, {"Coo", _NoRNXElement}, {"", _NoRNXElement}, {"Xx", _NoRNXElement},
      {"H", _H}, {"h", _H}, {"Db", _Db}, {"Ac", _Ac}, {"Zr", _Zr}, {"U", _U}, {"__", _NoRNXElement},
  };
  // After the table, a loop round-trips every ElementSymbols entry below _NoRNXElement, which
  // relies on that enumerator coming after every real element.
  for (const auto& c : cases) EXPECT_EQ(NuclideIndex::RNXElementByName(c.text), c.expected) << c.text;
  // Every real symbol is found through the sorted table.
  for (int e = 0; e < _NoRNXElement; ++e)
    EXPECT_EQ(NuclideIndex::RNXElementByName(ElementSymbols[e]), e) << ElementSymbols[e];
}

// The expectations match NuclideKey::FromName case for case: only the exact Symbol-Mass form is
// accepted, Co- keeps cobalt with empty mass, and the state letter is lowercased.
TEST(Names, GetRNXRecByString) {
  const struct { const char* text; ChemicalElement el; const char* mass; } cases[] = {
      {"Tc-99m", _Tc, "99m"}, {"Co-60", _Co, "60"}, {"Co60", _NoRNXElement, ""},
      {"Co-12345", _NoRNXElement, ""}, {"Co-", _Co, ""}, {"TC-99M", _Tc, "99m"},
      {" Co-60", _NoRNXElement, ""}, {"Xx-1", _NoRNXElement, ""}, {"-60", _NoRNXElement, ""},
      {"Eu-152n", _Eu, "152n"}, {"U-238", _U, "238"},
  };
  for (const auto& c : cases) {
    const NuclideKey r = NuclideIndex::GetRNXRecByString(c.text);
    EXPECT_EQ(r.El, c.el) << c.text;
    EXPECT_EQ(r.AMass, QString::fromLatin1(c.mass)) << c.text;
  }
}

// English is the default language. _NoRNXElement has its own entries (__, NE and a blank Russian
// name), and the sorted symbol table runs alphabetically from Ac to Zr.
TEST(Names, ElementTables) {
  EXPECT_EQ(ElementSymbol(_Co), "Co");
  EXPECT_EQ(ElementSymbol(_NoRNXElement), "__");
  EXPECT_EQ(ElementName(_H), "Hydrogen");
  EXPECT_EQ(ElementName(_H, l_Russian), QString::fromUtf8("Водород"));
  EXPECT_EQ(ElementName(_H, l_Ukrainian), QString::fromUtf8("Водень"));
  EXPECT_EQ(ElementName(_Co, l_Russian), QString::fromUtf8("Кобальт"));
  EXPECT_EQ(ElementName(_Co, l_Ukrainian), QString::fromUtf8("Кобальт"));
  EXPECT_EQ(ElementName(_NoRNXElement), "NE");
  EXPECT_EQ(ElementName(_NoRNXElement, l_Russian), " ");
  EXPECT_EQ(ElementName(_Db), "Dubnium");
  EXPECT_STREQ(SortedElementSymbols[0].Symbol, "Ac");
  EXPECT_STREQ(SortedElementSymbols[1].Symbol, "Ag");
  EXPECT_STREQ(SortedElementSymbols[SortedElementSymbolCount - 1].Symbol, "Zr");
}

// Every record in these tests is built through this wrapper, including Cobalt() and the fixture
// stream.
std::unique_ptr<Nuclide> Node(const char* name, float halfLife, DurationUnit unit, DecayModes modes) {
  return MakeNode(name, halfLife, unit, modes);
}

TEST(HalfLifeText, Patterns) {
  // Fixing the default locale to C keeps number formatting independent of the machine that runs
  // the test.
  QLocale::setDefault(QLocale::c());
  // Worked cases: 5.2713 y prints as 5.271 y, 1000 and 24110 years get a space before the last
  // three digits, 2.1e6 y prints as 2.1 m. y, 4.468e9 y as 4.468 b. y, and 1.5e17 y and 2.99e-7 s
  // stay in exponent form.
  const struct { float h; DurationUnit u; const char* expected; } cases[] = {
      {2.99e-7f, tuSec, "2.99e-7 s"}, {0.1f, tuHour, "0.1 h"},   {999.9f, tuYear, "999.9 y"},
      {1000, tuYear, "1 000 y"},      {1.5e17f, tuYear, "1.5e17 y"}, {5.2713f, tuYear, "5.271 y"},
      {4.468e9f, tuYear, "4.468 b. y"}, {24110, tuYear, "24 110 y"}, {2.1e6f, tuYear, "2.1 m. y"},
      {0.05f, tuMSec, "5e-2 ms"},      {2.1f, tuMin, "2.1 m"},
  };
  for (const auto& c : cases) {
    auto n = Node("Co-60", c.h, c.u, 0);
    EXPECT_EQ(n->GetHalfLifeAndUnits(l_English).toStdString(), c.expected);
  }
  auto n = Node("U-238", 4.468e9f, tuYear, 0);
  QString v, u;
  // The split overload returns value and unit separately; the scale word goes into the value text
  // and only the year abbreviation into the unit.
  n->GetHalfLifeAndUnits(l_Russian, v, u);
  EXPECT_EQ(v, QString::fromUtf8("4.468 млрд"));
  EXPECT_EQ(u, QString::fromUtf8("л"));
}

TEST(Record, DecayModesAndSteps) {
  auto n = Node("Co-58", 70.86f, tuDay, RadTypeBit(rtx_BetaMinus) | RadTypeBit(rtx_EC));
  // Mode letters come out in a fixed order, not bit order: B- then EC here, and IT, B+, A, EC
  // below.
  EXPECT_EQ(n->GetRTypeStr(), "B-EC");
  ChargeSteps a;
  // The return value is the number of distinct charge steps, and the array counts modes per step:
  // B- falls on -1, EC on 1 and nothing on 2.
  EXPECT_EQ(n->GetRTypeArray(a), 2);
  EXPECT_EQ(a[-1], 1);
  EXPECT_EQ(a[1], 1);
  EXPECT_EQ(a[2], 0);
  n->RTypeSet = RadTypeBit(rtx_BetaPlus) | RadTypeBit(rtx_EC) | RadTypeBit(rtx_Alpha) | RadTypeBit(rtx_IT);
  EXPECT_EQ(n->GetRTypeStr(), "ITB+AEC");
  // IT on step 0, B+ and EC both on step 1, and A on step 2 give three distinct steps.
  EXPECT_EQ(n->GetRTypeArray(a), 3);

  auto u = Node("U-238", 4.468e9f, tuYear, RadTypeBit(rtx_Alpha));
  ChemicalElement el;
  uint16_t mass;
  // A step is the drop in atomic number. Step 2 also lowers the mass by 4, taking U-238 to Th-234,
  // and step -1 takes it to Np-238 at the same mass.
  u->GetRNXByDecay(el, mass, 2);
  EXPECT_EQ(el, _Th);
  EXPECT_EQ(mass, 234);
  u->GetRNXByDecay(el, mass, -1);
  EXPECT_EQ(el, _Np);
  EXPECT_EQ(mass, 238);
  // rt starts at 99 so each check shows the call actually wrote a value.
  ChargeStep rt = 99;
  // The inverse recovers the step from the daughter's element and mass: Th-234 gives 2, Pa-238
  // gives 1 and U-238 itself 0. Th-238 fails on mass, and Ra-230 is rejected.
  EXPECT_TRUE(u->GetDecayByRNX(_Th, 234, rt));
  EXPECT_EQ(rt, 2);
  EXPECT_TRUE(u->GetDecayByRNX(_Pa, 238, rt));
  EXPECT_EQ(rt, 1);
  EXPECT_TRUE(u->GetDecayByRNX(_U, 238, rt));
  EXPECT_EQ(rt, 0);
  EXPECT_FALSE(u->GetDecayByRNX(_Th, 238, rt));
  EXPECT_FALSE(u->GetDecayByRNX(_Ra, 230, rt));
}

TEST(Record, DecayConstantInPerDay) {
  // The constant is ln 2 divided by the half-life in days: one hour gives 24 ln 2 and one year ln
  // 2 / 365.25.
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuDay), 0.69314718, 1e-6);
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuHour), 0.69314718 * 24, 1e-4);
  EXPECT_NEAR(Nuclide::DecayConstant(1, tuYear), 0.69314718 / 365.25, 1e-9);
}

// Co-60-like record: one optional position and one stable daughter.
std::unique_ptr<Nuclide> Cobalt() {
  // Setting line counts, positions and energies makes the size and round-trip checks cover
  // non-default values. The same record is the fourth one in the fixture stream.
  auto n = Node("Co-60", 5.2713f, tuYear, RadTypeBit(rtx_BetaMinus));
  n->NLines = 64;
  n->SLinePos = 89260;
  n->BetaLines = 115;
  n->BetaLinePos = 21000;
  n->E_electron = 0.09686;
  n->E_photon = 2.50384;
  n->AMassReal = 59.933817;
  n->AirKermaRateConstant = 8.528e-17;
  n->AirKermaCoefficient = 8.528e-17;
  n->StableCount = 1;
  // Position -1 marks the daughter as stable, in line with StableCount 1.
  n->AddDaughter({"Ni-0", -1, 1.0f});
  return n;
}

// Every stored field is compared, but Index and AncestorsIndex are not.
void ExpectSameRecord(const Nuclide& a, const Nuclide& b) {
  EXPECT_EQ(a.RNXname(), b.RNXname());
  EXPECT_EQ(a.AMassInt, b.AMassInt);
  EXPECT_EQ(a.HalfLife, b.HalfLife);
  EXPECT_EQ(a.TimeUnit, b.TimeUnit);
  EXPECT_EQ(a.Lr, b.Lr);
  EXPECT_EQ(a.RTypeSet, b.RTypeSet);
  EXPECT_EQ(a.DaughterArray(), b.DaughterArray());
  EXPECT_EQ(a.DaughtersCount, b.DaughtersCount);
  EXPECT_EQ(a.StableCount, b.StableCount);
  EXPECT_EQ(a.SLinePos, b.SLinePos);
  EXPECT_EQ(a.NLines, b.NLines);
  EXPECT_EQ(a.BetaLinePos, b.BetaLinePos);
  EXPECT_EQ(a.BetaLines, b.BetaLines);
  EXPECT_EQ(a.AugerLinePos, b.AugerLinePos);
  EXPECT_EQ(a.AugerLines, b.AugerLines);
  EXPECT_EQ(a.NeutronLinePos, b.NeutronLinePos);
  EXPECT_EQ(a.NeutronLines, b.NeutronLines);
  EXPECT_EQ(a.E_alpha, b.E_alpha);
  EXPECT_EQ(a.E_electron, b.E_electron);
  EXPECT_EQ(a.E_photon, b.E_photon);
  EXPECT_EQ(a.Ph_low, b.Ph_low);
  EXPECT_EQ(a.Ph_high, b.Ph_high);
  EXPECT_EQ(a.BetaTrans, b.BetaTrans);
  EXPECT_EQ(a.MonoElectr, b.MonoElectr);
  EXPECT_EQ(a.AlphaTrans, b.AlphaTrans);
  EXPECT_EQ(a.AMassReal, b.AMassReal);
  EXPECT_EQ(a.AirKermaRateConstant, b.AirKermaRateConstant);
  EXPECT_EQ(a.AirKermaCoefficient, b.AirKermaCoefficient);
}

TEST(IndexStream, RecordSizes) {
  QByteArray bare;
  Node("H-3", 12.32f, tuYear, RadTypeBit(rtx_BetaMinus))->SaveToStream(bare);
  // A record with no daughters or optional positions takes 77 bytes. Cobalt's extra 12 bytes are
  // its 8-byte stable daughter, the size used by the fixture's offset comment, plus the optional
  // position.
  EXPECT_EQ(bare.size(), 77);
  QByteArray co;
  Cobalt()->SaveToStream(co);
  EXPECT_EQ(co.size(), 89);
}

TEST(IndexStream, RoundTrip) {
  // Cf-252 carries a radioactive daughter at position 230, an unnamed branch at position -1, and
  // Auger and neutron line data.
  auto cf = Node("Cf-252", 2.645f, tuYear, RadTypeBit(rtx_Alpha) | RadTypeBit(rtx_SF));
  cf->DaughtersCount = 1;
  cf->AddDaughter({"Cm-248", 230, 0.96908f});
  cf->AddDaughter({"", -1, 0.03092f});
  cf->AugerLines = 12;
  cf->AugerLinePos = 4000;
  cf->NeutronLines = 52;
  cf->NeutronLinePos = 208;
  cf->E_alpha = 6.0177;
  auto hf = Node("Hf-180m", 5.5f, tuHour, RadTypeBit(rtx_IT) | RadTypeBit(rtx_BetaMinus));
  // With two stable daughters, the stream must hold more than one stable entry for this record.
  hf->StableCount = 2;
  hf->AddDaughter({"Hf-0", -1, 0.997f});
  hf->AddDaughter({"Ta-0m", -1, 0.003f});

  const std::unique_ptr<Nuclide> originals[] = {Cobalt(), std::move(cf), std::move(hf)};
  QByteArray stream;
  for (const auto& n : originals) n->SaveToStream(stream);
  // All three records are read back from one buffer in the order they were written.
  IndexReader reader(stream.constData(), stream.size());
  for (const auto& n : originals) {
    std::unique_ptr<Nuclide> back(Nuclide::CreateFromStream(reader));
    ASSERT_TRUE(back);
    ExpectSameRecord(*n, *back);
    // Writing what was read gives the same bytes.
    QByteArray again, orig;
    back->SaveToStream(again);
    n->SaveToStream(orig);
    // Re-saving the record read back gives identical bytes, so no field is lost or reformatted.
    EXPECT_EQ(again, orig);
  }
  // The reader stops exactly at the end, and a further read returns null rather than throwing.
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(Nuclide::CreateFromStream(reader), nullptr);

  Nuclide copy;
  // Assign copies every field ExpectSameRecord checks, the daughter array included.
  copy.Assign(*originals[1]);
  ExpectSameRecord(copy, *originals[1]);
}

// The fixture stores the same five records as the other index tests. TearDown shuts the index
// down, so tests that follow start from an empty index.
class IndexFixture : public ::testing::Test {
 protected:
  // A small index: Co-58, Co-60m -> Co-60, Cs-137 -> Ba-137m, Ba-137m.
  static QByteArray Stream() {
    QByteArray s;
    auto ba = Node("Ba-137m", 2.552f, tuMin, RadTypeBit(rtx_IT));
    ba->StableCount = 1;
    ba->AddDaughter({"Ba-0", -1, 1});
    auto co58 = Node("Co-58", 70.86f, tuDay, RadTypeBit(rtx_BetaPlus) | RadTypeBit(rtx_EC));
    auto co60m = Node("Co-60m", 10.467f, tuMin, RadTypeBit(rtx_IT) | RadTypeBit(rtx_BetaMinus));
    co60m->DaughtersCount = 1;
    // Position 3 must match where Co-60 is written, which is the fourth SaveToStream call.
    co60m->AddDaughter({"Co-60", 3, 0.9975f});
    auto cs = Node("Cs-137", 30.1671f, tuYear, RadTypeBit(rtx_BetaMinus));
    cs->DaughtersCount = 1;
    cs->AddDaughter({"Ba-137m", 0, 0.944f});
    ba->SaveToStream(s);
    co58->SaveToStream(s);
    co60m->SaveToStream(s);
    Cobalt()->SaveToStream(s);
    cs->SaveToStream(s);
    return s;
  }
  void SetUp() override {
    NuclideIndex::ShutDown();
    const QByteArray s = Stream();
    NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  }
  void TearDown() override { NuclideIndex::ShutDown(); }
};

TEST_F(IndexFixture, RangesLookupsAndAncestors) {
  ASSERT_EQ(NuclideIndex::ItemCount(), 5);
  // The selector-1 results are the first items of each element's run and the selector-2 results
  // its length: Ba 0 and 1, Co 1 and 3, Cs 4 and 1, U length 0.
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ba, 1), 0);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ba, 2), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Co, 1), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Co, 2), 3);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Cs, 1), 4);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Cs, 2), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_U, 2), 0);
  EXPECT_EQ(NuclideIndex::GetElementsInIndex().Count(), 3);

  // All three spellings reach item 3, whatever their case.
  for (const char* name : {"co-60", "Co-60", "CO-60"}) {
    Nuclide* r = NuclideIndex::FindRNX(name);
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->Index, 3);
  }
  // A trailing space, a mass that is not loaded and an element that is not loaded all miss.
  EXPECT_EQ(NuclideIndex::FindRNX("Co-60 "), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("Co-61"), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("U-238"), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("BA-137M")->Index, 0);
  EXPECT_EQ(NuclideIndex::FindRNXindex(_NoRNXElement, "60"), -1);
  // Positions 5 and -1 sit just outside the five items, so both bounds are exercised.
  EXPECT_THROW(NuclideIndex::GetItem(5), std::out_of_range);
  EXPECT_THROW(NuclideIndex::GetItem(-1), std::out_of_range);

  // Ancestors are derived from the daughter positions stored in other records: 2 points at 3 and 4
  // points at 0.
  EXPECT_EQ(NuclideIndex::GetItem(3)->AncestorsIndex(), std::vector<int32_t>{2});
  EXPECT_EQ(NuclideIndex::GetItem(0)->AncestorsIndex(), std::vector<int32_t>{4});
  EXPECT_TRUE(NuclideIndex::GetItem(4)->AncestorsIndex().empty());

  NuclideList chain;
  // The chain holds only Co-60; its stable Ni-0 is not followed.
  NuclideIndex::GetDaughtersList(*NuclideIndex::FindRNX("Co-60m"), chain);
  ASSERT_EQ(chain.Count(), 1);
  EXPECT_EQ(chain.Strings(0), "Co-60");
  EXPECT_EQ(chain.Objects(0), NuclideIndex::GetItem(3));
}

TEST_F(IndexFixture, DecayListsAndExtremes) {
  using I = NuclideIndex;
  // Results are text-sorted, so Co-60 comes before Co-60m even though Co-60's item comes later.
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaPlusOnly).Texts(), QStringList{"Co-58"});
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaMinus).Texts(), (QStringList{"Co-60", "Co-60m", "Cs-137"}));
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaMinusOnly).Texts(), (QStringList{"Co-60", "Cs-137"}));
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxITOnly).Texts(), QStringList{"Ba-137m"});
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxIT).Texts(), (QStringList{"Ba-137m", "Co-60m"}));
  EXPECT_EQ(I::GetRNXDecayFilterSet(I::dfxIT).Count(), 2);
  // One radioactive daughter selects Co-60m and Cs-137; one ancestor selects Ba-137m and Co-60.
  EXPECT_EQ(I::GetRNXDaughtersFilterList(1).Texts(), (QStringList{"Co-60m", "Cs-137"}));
  EXPECT_EQ(I::GetRNXAncestorsFilterList(1).Texts(), (QStringList{"Ba-137m", "Co-60"}));
  // Units take part in the comparison: Co-58's 70.86 days is shorter than Cs-137's 30.1671 years.
  EXPECT_EQ(I::GetShortestHalfLife().TimeUnit, tuMin);
  EXPECT_FLOAT_EQ(I::GetShortestHalfLife().HalfLife, 2.552f);
  EXPECT_FLOAT_EQ(I::GetLongestHalfLife().HalfLife, 30.1671f);
}

TEST_F(IndexFixture, AssociateObjects) {
  NuclideList l;
  for (const char* n : {"co-60", "Xx-1", "Cs-137", "Co60"}) l.Add(n);
  // Unknown or malformed names (Xx-1, Co60) are removed, and co-60 takes the index spelling along
  // with its record pointer.
  NuclideIndex::AssociateObjects(l);
  EXPECT_EQ(l.Texts(), (QStringList{"Co-60", "Cs-137"}));
  EXPECT_EQ(l.Objects(0), NuclideIndex::FindRNX("Co-60"));
  EXPECT_EQ(l.Objects(1), NuclideIndex::FindRNX("Cs-137"));
}

TEST_F(IndexFixture, ControlRegistry) {
  int updating = 0, update = 0, other = 0;
  QObject key, key2;
  NuclideIndex::AddRNXControl(&key, [&] { ++updating; }, [&] { ++update; });
  // A second registration under an existing key is ignored, so other never reaches 100.
  NuclideIndex::AddRNXControl(&key, [&] { other += 100; }, [&] { other += 100; });  // ignored
  NuclideIndex::AddRNXControl(&key2, [&] { ++other; }, nullptr);
  const QByteArray s = Stream();
  // Each registered callback runs once per load.
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(updating, 1);
  EXPECT_EQ(update, 1);
  EXPECT_EQ(other, 1);
  // After removal, key no longer receives calls, while key2 stays registered.
  NuclideIndex::RemoveRNXControl(&key);
  EXPECT_FALSE(NuclideIndex::IsRNXControlRegistered(&key));
  EXPECT_TRUE(NuclideIndex::IsRNXControlRegistered(&key2));
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(updating, 1);
  NuclideIndex::RemoveRNXControl(&key);  // unknown now: ignored

  // A control destroyed without unregistering is dropped, not called.
  int gone = 0;
  {
    QObject shortLived;
    NuclideIndex::AddRNXControl(&shortLived, [&] { ++gone; }, [&] { ++gone; });
  }
  // This load is the one that would reach the destroyed key's lambdas, so gone staying 0 shows the
  // entry was skipped.
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(gone, 0);
  NuclideIndex::ClearRNXControls();
  EXPECT_FALSE(NuclideIndex::IsRNXControlRegistered(&key2));
}

TEST_F(IndexFixture, DamagedStreamKeepsCompleteRecords) {
  const QByteArray s = Stream();
  // Every cut keeps exactly the records that end before it.
  std::vector<int> ends;
  {
    // A first pass reads records until null and records where each one ends.
    IndexReader r(s.constData(), s.size());
    while (std::unique_ptr<Nuclide>(Nuclide::CreateFromStream(r))) ends.push_back(static_cast<int>(r.Position()));
  }
  ASSERT_EQ(ends.size(), 5u);
  for (int cut = 0; cut <= s.size(); ++cut) {
    NuclideIndex::LoadFromBuffer(s.constData(), cut);
    // A record ending exactly at the cut counts as complete, because the test is e <= cut.
    const int complete = static_cast<int>(std::count_if(ends.begin(), ends.end(), [&](int e) { return e <= cut; }));
    // Each load replaces what was there; a partly cut record is not kept, so cut 0 leaves no
    // items.
    ASSERT_EQ(NuclideIndex::ItemCount(), complete) << "cut at " << cut;
  }
}

TEST_F(IndexFixture, OutOfRangeBytesEndTheStream) {
  const QByteArray s = Stream();
  const int second = 77 + 8;  // Ba-137m: 77 bytes plus one stable daughter
  // Bytes from 85 onward belong to Co-58, so every damaged byte falls in the second record.
  const struct { int offset; uint8_t value; } damage[] = {
      {second + 0, 105},  // element byte: no element
      {second + 0, 200},
      {second + 3, 3},    // state byte past the three letters
      {second + 8, 7},    // time unit past microseconds
      {second + 10, 5},   // more radioactive daughters than the lists hold
  };
  for (const auto& d : damage) {
    QByteArray bad = s;
    bad[d.offset] = static_cast<char>(d.value);
    NuclideIndex::LoadFromBuffer(bad.constData(), bad.size());
    // A bad record ends the load, so the intact records after it are dropped and only Ba-137m
    // remains.
    EXPECT_EQ(NuclideIndex::ItemCount(), 1) << "offset " << d.offset;
    EXPECT_EQ(NuclideIndex::GetItem(0)->RNXname(), "Ba-137m");
  }
  // A daughter position past the end of the index is not followed.
  QByteArray bad = s;
  // Co-60m begins at 162 (85 + 77). Writing at offset 84 within it overwrites its first daughter's
  // position, as the DaughterPos check shows.
  const int co60m = 77 + 8 + 77;
  const int32_t far = 1000;
  std::memcpy(bad.data() + co60m + 77 - 1 + 8, &far, 4);
  NuclideIndex::LoadFromBuffer(bad.constData(), bad.size());
  // All five records still load and 1000 is kept as it was, but no ancestor link or chain is built
  // from it.
  ASSERT_EQ(NuclideIndex::ItemCount(), 5);
  EXPECT_EQ(NuclideIndex::GetItem(2)->DaughterArray()[0].DaughterPos, 1000);
  EXPECT_TRUE(NuclideIndex::GetItem(3)->AncestorsIndex().empty());
  NuclideList chain;
  NuclideIndex::GetDaughtersList(*NuclideIndex::GetItem(2), chain);
  EXPECT_EQ(chain.Count(), 0);
}

TEST(LoadFromFile, MissingFileLeavesIndexAndRaises) {
  NuclideIndex::ShutDown();
  // A missing file throws std::runtime_error and leaves the shut-down index empty.
  EXPECT_THROW(NuclideIndex::LoadFromFile("/nonexistent/Index.rnx"), std::runtime_error);
  EXPECT_FALSE(NuclideIndex::HasItems());
}

TEST(Sorting, CompareFunctionsAndSortRNXStrings) {
  auto mk = [](const char* n) { return Node(n, 1, tuDay, 0); };
  const char* names[] = {"Co-60", "co-58m", "Co-56", "Tc-99m", "Co-58", "Ag-99", "Ag-117", "Tc-99", "H-3", "Co-57"};
  std::vector<std::unique_ptr<Nuclide>> nodes;
  NuclideList l;
  for (const char* n : names) {
    nodes.push_back(mk(n));
    l.Add(nodes.back()->RNXname(), nodes.back().get());
  }
  auto sortBy = [&](NuclideCompare cmp) {
    // The range is inclusive, the comparator works on list positions, and each sort starts from
    // the order the previous one left.
    NuclideIndex::SortRNXStrings(l, 0, l.Count() - 1,
                              [cmp](const NuclideList& s, int a, int b) { return cmp(*s.Objects(a), *s.Objects(b)); });
    return l.Texts();
  };
  // Mass is compared numerically within an element, which puts Ag-99 before Ag-117.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXByName),
            (QStringList{"Ag-99", "Ag-117", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "H-3", "Tc-99", "Tc-99m"}));
  // Atomic number order (H, Co, Tc, Ag) comes first, then mass, with the ground state before the m
  // state.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXPeriodic),
            (QStringList{"H-3", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "Tc-99", "Tc-99m", "Ag-99", "Ag-117"}));
  // Mass order yields the same list here; for the three mass-99 names, Tc comes before Ag and
  // Tc-99 before Tc-99m.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXByMass),
            (QStringList{"H-3", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "Tc-99", "Tc-99m", "Ag-99", "Ag-117"}));
  // Element names: Cobalt, Hydrogen, Silver, Technetium.
  NuclideIndex::SortRNXStrings(l, 0, l.Count() - 1, [](const NuclideList& s, int a, int b) {
    // English names group Cobalt at positions 0 to 4, Hydrogen at 5, Silver at 6 and 7 and
    // Technetium at 8 and 9.
    return NuclideIndex::CompareRNXByElementName(*s.Objects(a), *s.Objects(b), l_English);
  });
  EXPECT_EQ(l.Strings(0), "Co-56");
  EXPECT_EQ(l.Strings(5), "H-3");
  EXPECT_EQ(l.Strings(6), "Ag-99");
  EXPECT_EQ(l.Strings(9), "Tc-99m");
  // nodes[4] is Co-58 and nodes[1] is co-58m: with equal mass, the ground state comes first.
  EXPECT_LT(NuclideIndex::CompareRNXMassWithNode(*nodes[4], *nodes[1]), 0);  // 58 before 58m
  EXPECT_EQ(NuclideIndex::CompareRNXMassWithNode(*nodes[0], *nodes[0]), 0);
}

TEST(Sorting, SortedListIgnoresDuplicatesAndCase) {
  NuclideList l;
  l.Sorted = true;
  // Sorting is by plain text, so Ag-117 precedes Ag-99, and ag-99 is not added beside Ag-99
  // because the lists ignore case.
  for (const char* n : {"Tc-99m", "Ag-99", "Ag-117", "ag-99", "In-111", "I-131", "C-14", "Ca-41"}) l.Add(n);
  EXPECT_EQ(l.Texts(), (QStringList{"Ag-117", "Ag-99", "C-14", "Ca-41", "I-131", "In-111", "Tc-99m"}));
  EXPECT_EQ(l.IndexOf("TC-99M"), 6);
  EXPECT_EQ(l.IndexOf("Tc-99"), -1);
}

}  // namespace

}  // namespace kdv

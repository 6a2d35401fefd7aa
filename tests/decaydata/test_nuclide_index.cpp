// The index on small hand-made streams (no decay data needed).
#include "decaydata/NuclideIndex.h"
#include "decaydata/SampleRecords.h"
#include "support/GlobalsGuard.h"
#include "support/TestIndex.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kdv {

namespace {

// Before each test the index is cleared and refilled from five records that keep stream order:
// Ba-137m is item 0, Co-58 item 1, Co-60m item 2, Co-60 item 3 and Cs-137 item 4.
class IndexFixture : public ::testing::Test {
 protected:
  // A small index: Co-58, Co-60m -> Co-60, Cs-137 -> Ba-137m, Ba-137m.
  static QByteArray Stream() {
    QByteArray s;
    auto ba = Node("Ba-137m", 2.552f, tuMin, RadTypeBit(rtx_IT));
    ba->StableCount = 1;
    // A stable daughter carries position -1. A radioactive daughter carries the item position of
    // its record, and the ancestor and chain checks below are built from those positions.
    ba->AddDaughter({"Ba-0", -1, 1});
    auto co58 = Node("Co-58", 70.86f, tuDay, RadTypeBit(rtx_BetaPlus) | RadTypeBit(rtx_EC));
    auto co60m = Node("Co-60m", 10.467f, tuMin, RadTypeBit(rtx_IT) | RadTypeBit(rtx_BetaMinus));
    co60m->DaughtersCount = 1;
    // Position 3 is where Co-60 lands, as the fourth record written below, so the write order and
    // this number must change together.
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
    // Clearing first means no records from an earlier test survive into this load.
    NuclideIndex::ShutDown();
    const QByteArray s = Stream();
    NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  }
  GlobalsGuard FGlobals;
};

TEST_F(IndexFixture, RangesLookupsAndAncestors) {
  ASSERT_EQ(NuclideIndex::ItemCount(), 5);
  // The expected values fit selector 1 returning the first item of an element's run and 2 the
  // run's length: Ba is 0 and 1, Co starts at 1 and spans Co-58, Co-60m and Co-60, and U, which is
  // absent, has length 0.
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ba, 1), 0);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Ba, 2), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Co, 1), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Co, 2), 3);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Cs, 1), 4);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_Cs, 2), 1);
  EXPECT_EQ(NuclideIndex::GetRNXElementIndex(_U, 2), 0);
  EXPECT_EQ(NuclideIndex::GetElementsInIndex().Count(), 3);

  // Case is ignored, and the record found carries an Index equal to its item position.
  for (const char* name : {"co-60", "Co-60", "CO-60"}) {
    Nuclide* r = NuclideIndex::FindRNX(name);
    ASSERT_TRUE(r) << name;
    EXPECT_EQ(r->Index, 3);
  }
  // Matching is exact apart from case, so a trailing space, a mass that is not loaded or an
  // element that is not loaded all give nullptr.
  EXPECT_EQ(NuclideIndex::FindRNX("Co-60 "), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("Co-61"), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("U-238"), nullptr);
  EXPECT_EQ(NuclideIndex::FindRNX("BA-137M")->Index, 0);
  EXPECT_EQ(NuclideIndex::FindRNXindex(_NoRNXElement, "60"), -1);
  // Both bounds are checked, and a bad position throws std::out_of_range rather than returning
  // null.
  EXPECT_THROW(NuclideIndex::GetItem(5), std::out_of_range);
  EXPECT_THROW(NuclideIndex::GetItem(-1), std::out_of_range);

  // Ancestors reverse the daughter positions: Co-60m (item 2) points at 3 and Cs-137 (item 4)
  // points at 0, while nothing points at Cs-137.
  EXPECT_EQ(NuclideIndex::GetItem(3)->AncestorsIndex(), std::vector<int32_t>{2});
  EXPECT_EQ(NuclideIndex::GetItem(0)->AncestorsIndex(), std::vector<int32_t>{4});
  EXPECT_TRUE(NuclideIndex::GetItem(4)->AncestorsIndex().empty());

  NuclideList chain;
  // Only the radioactive daughter is listed, because Co-60's stable Ni-0 at position -1 does not
  // extend the chain.
  NuclideIndex::GetDaughtersList(*NuclideIndex::FindRNX("Co-60m"), chain);
  ASSERT_EQ(chain.Count(), 1);
  EXPECT_EQ(chain.Strings(0), "Co-60");
  EXPECT_EQ(chain.Objects(0), NuclideIndex::GetItem(3));
}

TEST_F(IndexFixture, DecayListsAndExtremes) {
  using I = NuclideIndex;
  // The lists come back sorted by text, not by item order. An Only filter drops records that have
  // other modes, so Co-60m's IT keeps it out of dfxBetaMinusOnly, yet Co-58 with BetaPlus and EC
  // still passes dfxBetaPlusOnly.
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaPlusOnly).Texts(), QStringList{"Co-58"});
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaMinus).Texts(), (QStringList{"Co-60", "Co-60m", "Cs-137"}));
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxBetaMinusOnly).Texts(), (QStringList{"Co-60", "Cs-137"}));
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxITOnly).Texts(), QStringList{"Ba-137m"});
  EXPECT_EQ(I::GetRNXDecayFilterList(I::dfxIT).Texts(), (QStringList{"Ba-137m", "Co-60m"}));
  EXPECT_EQ(I::GetRNXDecayFilterSet(I::dfxIT).Count(), 2);
  // Filtering on one radioactive daughter picks Co-60m and Cs-137; filtering on one ancestor picks
  // Ba-137m and Co-60.
  EXPECT_EQ(I::GetRNXDaughtersFilterList(1).Texts(), (QStringList{"Co-60m", "Cs-137"}));
  EXPECT_EQ(I::GetRNXAncestorsFilterList(1).Texts(), (QStringList{"Ba-137m", "Co-60"}));
  // Half-lives are compared across units. Co-58's raw 70.86 is larger than Cs-137's 30.1671, but
  // it is in days, so Cs-137 is the longest. Ba-137m at 2.552 minutes beats Co-60m at 10.467.
  EXPECT_EQ(I::GetShortestHalfLife().TimeUnit, tuMin);
  EXPECT_FLOAT_EQ(I::GetShortestHalfLife().HalfLife, 2.552f);
  EXPECT_FLOAT_EQ(I::GetLongestHalfLife().HalfLife, 30.1671f);
}

TEST_F(IndexFixture, AssociateObjects) {
  NuclideList l;
  for (const char* n : {"co-60", "Xx-1", "Cs-137", "Co60"}) l.Add(n);
  // Names that are unknown or cannot be parsed (Xx-1, Co60) are removed, co-60 is rewritten to the
  // index spelling, and each remaining entry gets its record pointer.
  NuclideIndex::AssociateObjects(l);
  EXPECT_EQ(l.Texts(), (QStringList{"Co-60", "Cs-137"}));
  EXPECT_EQ(l.Objects(0), NuclideIndex::FindRNX("Co-60"));
  EXPECT_EQ(l.Objects(1), NuclideIndex::FindRNX("Cs-137"));
}

TEST_F(IndexFixture, ControlRegistry) {
  int updating = 0, update = 0, other = 0;
  QObject key, key2;
  // The first registration for a key wins and the second is ignored. A null update callback is
  // accepted.
  NuclideIndex::AddRNXControl(&key, [&] { ++updating; }, [&] { ++update; });
  NuclideIndex::AddRNXControl(&key, [&] { other += 100; }, [&] { other += 100; });  // ignored
  NuclideIndex::AddRNXControl(&key2, [&] { ++other; }, nullptr);
  const QByteArray s = Stream();
  // Each load runs every registered callback exactly once.
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(updating, 1);
  EXPECT_EQ(update, 1);
  EXPECT_EQ(other, 1);
  NuclideIndex::RemoveRNXControl(&key);
  EXPECT_FALSE(NuclideIndex::IsRNXControlRegistered(&key));
  EXPECT_TRUE(NuclideIndex::IsRNXControlRegistered(&key2));
  // Once key is removed its callbacks stay silent; removing it again has no effect.
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(updating, 1);
  NuclideIndex::RemoveRNXControl(&key);  // unknown now: ignored

  // A control destroyed without unregistering is dropped, not called.
  int gone = 0;
  {
    QObject shortLived;
    NuclideIndex::AddRNXControl(&shortLived, [&] { ++gone; }, [&] { ++gone; });
  }
  // Loading is the step that would fire the destroyed key's lambdas, so gone staying 0 shows that
  // entry was skipped.
  NuclideIndex::LoadFromBuffer(s.constData(), s.size());
  EXPECT_EQ(gone, 0);
  // Clearing removes every remaining registration, key2 included.
  NuclideIndex::ClearRNXControls();
  EXPECT_FALSE(NuclideIndex::IsRNXControlRegistered(&key2));
}

TEST_F(IndexFixture, DamagedStreamKeepsCompleteRecords) {
  const QByteArray s = Stream();
  // Every cut keeps exactly the records that end before it.
  std::vector<int> ends;
  {
    // A first pass reads records until CreateFromStream returns null and notes the offset where
    // each one ends.
    IndexReader r(s.constData(), s.size());
    while (std::unique_ptr<Nuclide>(Nuclide::CreateFromStream(r))) ends.push_back(static_cast<int>(r.Position()));
  }
  ASSERT_EQ(ends.size(), 5u);
  for (int cut = 0; cut <= s.size(); ++cut) {
    // Each load replaces the earlier contents, otherwise the counts would pile up across cuts. A
    // record that is cut short is dropped whole, so cut 0 gives an empty index.
    NuclideIndex::LoadFromBuffer(s.constData(), cut);
    // The test is e <= cut, so a record ending exactly at the cut counts as complete.
    const int complete = static_cast<int>(std::count_if(ends.begin(), ends.end(), [&](int e) { return e <= cut; }));
    ASSERT_EQ(NuclideIndex::ItemCount(), complete) << "cut at " << cut;
  }
}

TEST_F(IndexFixture, OutOfRangeBytesEndTheStream) {
  const QByteArray s = Stream();
  const int second = 77 + 8;  // Ba-137m: 77 bytes plus one stable daughter
  // Ba-137m occupies bytes 0 to 84, so every damaged byte lies inside the Co-58 record.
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
    // One bad record ends the load: only Ba-137m remains, and the three intact records after Co-58
    // are lost as well.
    EXPECT_EQ(NuclideIndex::ItemCount(), 1) << "offset " << d.offset;
    EXPECT_EQ(NuclideIndex::GetItem(0)->RNXname(), "Ba-137m");
  }
  // A daughter position past the end of the index is not followed.
  QByteArray bad = s;
  // Co-60m starts at 162, after Ba-137m's 85 bytes and Co-58's 77. Writing at offset 84 within it
  // replaces its first daughter's position, as the DaughterPos check confirms.
  const int co60m = 77 + 8 + 77;
  const int32_t far = 1000;
  std::memcpy(bad.data() + co60m + 77 - 1 + 8, &far, 4);
  NuclideIndex::LoadFromBuffer(bad.constData(), bad.size());
  // The far position does not reject the record: all five load and 1000 is kept as it was, but
  // Co-60 gets no ancestor and no chain is built.
  ASSERT_EQ(NuclideIndex::ItemCount(), 5);
  EXPECT_EQ(NuclideIndex::GetItem(2)->DaughterArray()[0].DaughterPos, 1000);
  EXPECT_TRUE(NuclideIndex::GetItem(3)->AncestorsIndex().empty());
  NuclideList chain;
  NuclideIndex::GetDaughtersList(*NuclideIndex::GetItem(2), chain);
  EXPECT_EQ(chain.Count(), 0);
}

TEST(LoadFromFile, MissingFileLeavesIndexAndRaises) {
  NuclideIndex::ShutDown();
  // A missing file throws std::runtime_error, and the index that was shut down above stays empty.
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
    // The list stores the record's own spelling, which is why co-58m appears as Co-58m in every
    // expected list.
    l.Add(nodes.back()->RNXname(), nodes.back().get());
  }
  auto sortBy = [&](NuclideCompare cmp) {
    // The range is inclusive (0 to Count-1), and the comparator receives list positions. Each
    // sortBy starts from the order the previous sort left.
    NuclideIndex::SortRNXStrings(l, 0, l.Count() - 1,
                              [cmp](const NuclideList& s, int a, int b) { return cmp(*s.Objects(a), *s.Objects(b)); });
    return l.Texts();
  };
  // Masses are compared as numbers within an element, so Ag-99 comes before Ag-117, unlike plain
  // text order.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXByName),
            (QStringList{"Ag-99", "Ag-117", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "H-3", "Tc-99", "Tc-99m"}));
  // Periodic order follows atomic number (H, Co, Tc, Ag), then mass, with the ground state before
  // m.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXPeriodic),
            (QStringList{"H-3", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "Tc-99", "Tc-99m", "Ag-99", "Ag-117"}));
  // The mass order is the same list here. Among the three mass-99 names, Tc comes before Ag and
  // Tc-99 before Tc-99m.
  EXPECT_EQ(sortBy(NuclideIndex::CompareRNXByMass),
            (QStringList{"H-3", "Co-56", "Co-57", "Co-58", "Co-58m", "Co-60", "Tc-99", "Tc-99m", "Ag-99", "Ag-117"}));
  // Element names: Cobalt, Hydrogen, Silver, Technetium.
  NuclideIndex::SortRNXStrings(l, 0, l.Count() - 1, [](const NuclideList& s, int a, int b) {
    // English names give Cobalt at positions 0 to 4, Hydrogen at 5, Silver at 6 and 7 and
    // Technetium at 8 and 9, with mass order inside each element.
    return NuclideIndex::CompareRNXByElementName(*s.Objects(a), *s.Objects(b), l_English);
  });
  EXPECT_EQ(l.Strings(0), "Co-56");
  EXPECT_EQ(l.Strings(5), "H-3");
  EXPECT_EQ(l.Strings(6), "Ag-99");
  EXPECT_EQ(l.Strings(9), "Tc-99m");
  // nodes[4] is Co-58 and nodes[1] is co-58m: the mass is equal and the ground state sorts first.
  EXPECT_LT(NuclideIndex::CompareRNXMassWithNode(*nodes[4], *nodes[1]), 0);  // 58 before 58m
  EXPECT_EQ(NuclideIndex::CompareRNXMassWithNode(*nodes[0], *nodes[0]), 0);
}

}  // namespace

}  // namespace kdv

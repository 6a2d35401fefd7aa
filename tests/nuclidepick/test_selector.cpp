// The selector's choice rules, history and menu rules on small hand-made indexes.
#include "nuclidepick/NuclideSelector.h"
#include "support/TestIndex.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Small index with several masses per element and metastable pairs (Co-60/Co-60m, Tc-95/Tc-95m,
// Tc-99/Tc-99m). Molybdenum has 93, 99 and 101, which gives the mass-following rules something to
// choose from.
const QStringList SmallIndex = {"H-3",    "Be-7",  "C-11",   "C-14",   "Co-56", "Co-57",  "Co-58", "Co-60",
                                "Co-60m", "Mo-93", "Mo-99",  "Mo-101", "Tc-95", "Tc-95m", "Tc-99", "Tc-99m",
                                "I-125",  "I-131", "Cs-134", "Cs-137", "U-235", "U-238"};

// Loads SmallIndex, creates the selector and records the name of each OnRNXChanged event. The
// Refresh events are cleared, so every test starts at the first choice with an empty log.
class Selector : public ::testing::Test {
 protected:
  void SetUp() override {
    LoadTestIndex(SmallIndex);
    s = std::make_unique<NuclideSelector>();
    s->OnRNXChanged = [this](NuclideId* r) { events << r->RNXname(); };
    s->Refresh();
    events.clear();
  }
  // The selector is destroyed before the index shuts down.
  void TearDown() override {
    s.reset();
    NuclideIndex::ShutDown();
  }
  // Position of an element in the element box; it equals the box size when the element is absent,
  // as std::find returns end.
  int ElementPos(ChemicalElement el) const {
    const auto& items = s->ElementItems();
    return static_cast<int>(std::find(items.begin(), items.end(), el) - items.begin());
  }
  // These helpers act as a user would, by box index. indexOf and IndexOfRNX give a negative index
  // for an absent entry.
  void ChooseElement(ChemicalElement el) { s->ElementChosen(ElementPos(el)); }
  void ChooseMass(const QString& m) { s->AMassChosen(s->MassItems().indexOf(m)); }
  void ChooseName(const QString& n) { s->RNXChosen(s->IndexOfRNX(n)); }
  // Entry names in list order, which for the undo list is newest first.
  QStringList Names(const std::deque<HistoryEntry>& l) const {
    QStringList r;
    for (const auto& e : l) r << e.Name;
    return r;
  }
  std::unique_ptr<NuclideSelector> s;
  QStringList events;
};

// The first choice is H-3. SetElementAndAMass with a name filter leaves cobalt one mass, 60. The
// whole move raises a single event and adds a single history entry.
TEST_F(Selector, StartsOnTheFirstElementAndTakesTheMainWindowsChoice) {
  EXPECT_EQ(s->RNXname(), "H-3");
  s->Filter().SetRNXList(QStringList{"Co-60", "Cs-137", "H-3", "Tc-99m"});
  s->Filter().SetUseRNXFilter(true);
  events.clear();
  s->SetElementAndAMass(_Co, "60");
  EXPECT_EQ(s->Element(), _Co);
  EXPECT_EQ(s->AMass(), "60");
  EXPECT_EQ(s->MassItems(), QStringList{"60"});
  EXPECT_EQ(events, QStringList{"Co-60"});
  // Four elements and four nuclides remain with the name filter on.
  EXPECT_EQ(s->ElCount(), 4);
  EXPECT_EQ(s->RNXCount(), 4);
  EXPECT_EQ(Names(s->UndoList()), QStringList{"H-3"});  // one entry for the whole move
}

// Mass selection when the element changes: keep, drop the letter, add one, else the first.
TEST_F(Selector, MassFollowsTheElement) {
  struct Case {
    const char* from;
    ChemicalElement to;
    const char* mass;
    const char* expected;
  };
  const Case cases[] = {
      {"Co-60", _Tc, "60", "Tc-95"},    // no 60 for Tc: first mass
      {"Tc-99m", _Mo, "99m", "Mo-99"},  // no 99m: 99
      {"Mo-99", _Tc, "99", "Tc-99"},    // kept
      {"Co-60m", _Mo, "60m", "Mo-93"},  // neither 60m nor 60: first
      {"Tc-95", _Co, "95", "Co-56"},
  };
  // Each case starts from its own nuclide, set programmatically, then chooses the element as a
  // user would. Exactly one event must name the result.
  for (const Case& c : cases) {
    s->SetRNXname(c.from);
    ASSERT_EQ(s->RNXname(), c.from);
    events.clear();
    ChooseElement(c.to);
    EXPECT_EQ(s->RNXname(), c.expected) << c.from;
    EXPECT_EQ(events, QStringList{c.expected}) << c.from;
  }
  // Only a letter more: Mo-99 then Tc offers 99 itself; with 99 gone, 99m is taken.
  s->Filter().SetRNXList(QStringList{"Mo-99", "Tc-95", "Tc-99m"});
  s->Filter().SetUseRNXFilter(true);
  s->SetRNXname("Mo-99");
  ChooseElement(_Tc);
  EXPECT_EQ(s->RNXname(), "Tc-99m");
}

// Events fire only when the nuclide really changes. Re-choosing the current mass or name is
// silent, and so adds no history entry.
TEST_F(Selector, OneEventPerUserChoice) {
  // Caesium has 134 and 137 but no 3, so the first mass, 134, is taken.
  ChooseElement(_Cs);  // Cs-134: no mass 3
  ChooseMass("134");   // where it is already: nothing
  ChooseName("I-131");
  ChooseName("I-131");
  ChooseMass("125");
  EXPECT_EQ(events, (QStringList{"Cs-134", "I-131", "I-125"}));
  EXPECT_EQ(Names(s->UndoList()), (QStringList{"I-131", "Cs-134", "H-3"}));
}

// After 31 choices there are 32 entries counting H-3. The undo list keeps the 30 newest previous
// choices; chosen[0] is the current nuclide, hence mid(1, 30). Lowering the limit to 5 drops all
// but the five newest.
TEST_F(Selector, UndoListKeepsTheNewestUpToTheLimit) {
  const QStringList cycle = {"Co-56", "Co-57", "Co-58", "Co-60", "Co-60m", "I-125", "I-131", "Cs-134"};
  QStringList chosen{"H-3"};
  for (int i = 0; i < 31; ++i) {
    const QString n = cycle[i % cycle.size()];
    ChooseName(n);
    chosen.prepend(n);
  }
  EXPECT_EQ(events.size(), 31);
  ASSERT_EQ(s->UndoList().size(), 30u);
  EXPECT_EQ(Names(s->UndoList()), chosen.mid(1, 30));  // previous choices, newest first
  s->SetMaxUndoListCount(5);
  EXPECT_EQ(Names(s->UndoList()), chosen.mid(1, 5));
}

// Undo(n) jumps to entry n of the newest-first undo list. Entry 0 is I-131, 1 is Co-60 and 2 is
// C-14.
TEST_F(Selector, UndoToAnEntryThenRedo) {
  for (const char* n : {"C-11", "C-14", "Co-60", "I-131", "Cs-137"}) ChooseName(n);
  // Previous choices, newest first: I-131 Co-60 C-14 C-11 H-3.
  events.clear();
  // The entries passed over and the old current one go to the redo list, nearest first (Co-60,
  // I-131, Cs-137), with one event for C-14.
  ASSERT_TRUE(s->Undo(2));
  EXPECT_EQ(s->RNXname(), "C-14");
  EXPECT_EQ(events, QStringList{"C-14"});
  EXPECT_EQ(Names(s->UndoList()), (QStringList{"C-11", "H-3"}));
  EXPECT_EQ(Names(s->RedoList()), (QStringList{"Co-60", "I-131", "Cs-137"}));
  ASSERT_TRUE(s->Redo());
  EXPECT_EQ(s->RNXname(), "Co-60");  // the second-newest previous choice
  EXPECT_EQ(Names(s->RedoList()), (QStringList{"I-131", "Cs-137"}));
  EXPECT_EQ(Names(s->UndoList()), (QStringList{"C-14", "C-11", "H-3"}));
  // Standard hints are fixed texts. After SetStandartUndoRedoHint(false), the hint is the name the
  // next step would bring.
  EXPECT_EQ(s->UndoHint(), "History: Undo the radionuclide choice");
  EXPECT_EQ(s->RedoHint(), "History: Redo the radionuclide choice");
  s->SetStandartUndoRedoHint(false);
  EXPECT_EQ(s->RedoHint(), "I-131");
  // A new choice empties the redo side.
  ChooseName("U-238");
  EXPECT_TRUE(s->RedoList().empty());
  EXPECT_EQ(s->RedoHint(), "");
  EXPECT_EQ(Names(s->UndoList()).first(), "Co-60");
  // Undo the whole way and back: every choice comes back in order.
  while (s->Undo()) {}
  EXPECT_EQ(s->RNXname(), "H-3");
  QStringList back;
  while (s->Redo()) back << s->RNXname();
  EXPECT_EQ(back, (QStringList{"C-11", "C-14", "Co-60", "U-238"}));
}

// Choices made in code that the filter refuses, repeat the current one, or name no index entry are
// ignored. They raise no event and add no history entry.
TEST_F(Selector, ProgrammaticChoiceTheFilterRefusesChangesNothing) {
  s->Filter().SetRNXList(QStringList{"Co-60", "Cs-137"});
  s->Filter().SetUseRNXFilter(true);
  s->SetElementAndAMass(_Co, "60");
  events.clear();
  const size_t undo = s->UndoList().size();
  s->SetElementAndAMass(_Co, "58");   // not in the list
  s->SetElementAndAMass(_Tc, "99m");  // element not allowed
  s->SetElementAndAMass(_Co, "60");   // already chosen
  // Neither "Xx-60" nor "Cobalt-60" names an index entry. A known name in lower case is accepted.
  s->SetRNXname("Xx-60");
  s->SetRNXname("Cobalt-60");
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(s->RNXname(), "Co-60");
  EXPECT_EQ(s->UndoList().size(), undo);
  s->SetRNXname("cs-137");
  EXPECT_EQ(s->RNXname(), "Cs-137");
  EXPECT_EQ(events.last(), "Cs-137");
}

// A programmatic choice of element and mass (start-up, the way back after a
// failed load, the "Set radionuclide" dialog) raises one change, for the final
// nuclide only: never the element's first mass on the way.
TEST_F(Selector, ProgrammaticChoiceRaisesOneChangeForTheFinalNuclide) {
  struct Case {
    const char* from;
    ChemicalElement el;
    const char* mass;
    const char* expected;
  };
  const Case cases[] = {
      {"H-3", _Co, "60", "Co-60"},     // another element whose first mass is 56
      {"Co-56", _Co, "60m", "Co-60m"},  // the same element
      {"Tc-99m", _Mo, "99", "Mo-99"},  // a mass the element box would have kept anyway
      {"Mo-99", _Tc, "99M", "Tc-99m"},  // the state letter in either case
      {"I-131", _Cs, "137", "Cs-137"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    s->SetRNXname(c.from);
    ASSERT_EQ(s->RNXname(), c.from);
    const size_t undo = s->UndoList().size();
    events.clear();
    s->SetElementAndAMass(c.el, c.mass);
    EXPECT_EQ(events, QStringList{c.expected});
    EXPECT_EQ(s->RNXname(), c.expected);
    EXPECT_EQ(s->UndoList().size(), undo + 1);
    EXPECT_EQ(s->UndoList().front().Name, c.from);
    // The mass box index and element box index must agree with the new choice. A stale index would
    // make the boxes show another nuclide than the one chosen.
    EXPECT_EQ(s->MassItems().value(s->MassIndex()), s->AMass());
    EXPECT_EQ(s->ElementItems()[s->ElementIndex()], c.el);
  }
}

// Changing only the mass still records the previous nuclide as one history entry and enables the
// undo list.
TEST_F(Selector, SameElementOtherMassStillLeavesOneHistoryEntry) {
  s->SetElementAndAMass(_Co, "58");
  const size_t before = s->UndoList().size();
  s->SetElementAndAMass(_Co, "60");
  EXPECT_EQ(s->UndoList().size(), before + 1);
  EXPECT_EQ(s->UndoList().front().Name, "Co-58");
  EXPECT_TRUE(s->UndoListEnabled());
}

// The element filter {Co, I} no longer allows Tc-99m. The choice moves to Co-56, the first allowed
// nuclide, with one event. Tc-99m stays in history but is marked disabled, so Undo refuses to go
// back to it.
TEST_F(Selector, FilterRefreshMovesTheChoiceAndRemembersIt) {
  s->SetRNXname("Tc-99m");
  events.clear();
  int filterChanged = 0;
  s->OnFilterChanged = [&] { ++filterChanged; };
  ElementMask set;
  set.Include(_Co);
  set.Include(_I);
  s->Filter().SetElementSet(set);
  s->Filter().SetUseElementFilter(true);
  EXPECT_EQ(s->RNXname(), "Co-56");
  EXPECT_EQ(events, QStringList{"Co-56"});
  EXPECT_EQ(s->UndoList().front().Name, "Tc-99m");
  EXPECT_FALSE(s->UndoList().front().Enabled);  // not offered now
  EXPECT_FALSE(s->Undo());
  EXPECT_EQ(filterChanged, 2);
  // Nothing allowed: empty boxes, a blank name, no event.
  events.clear();
  // With the element filter still on and an empty set, nothing is allowed. The boxes empty, the
  // names become a single space, there is no current nuclide and no event.
  s->Filter().SetElementSet(ElementMask());
  EXPECT_EQ(s->Element(), _NoRNXElement);
  EXPECT_EQ(s->AMass(), " ");
  EXPECT_EQ(s->RNXname(), " ");
  EXPECT_EQ(s->BasicRNX(), nullptr);
  EXPECT_EQ(s->ElCount(), 0);
  EXPECT_TRUE(events.isEmpty());
}

// With UseStable on, an element that has a stable pseudo entry gets a "-stbl" name as the last
// mass in its box. Technetium gets none.
TEST_F(Selector, StablePseudoEntries) {
  s->Filter().SetUseStable(true);
  EXPECT_GE(s->IndexOfRNX("Co-stbl"), 0);
  EXPECT_LT(s->IndexOfRNX("Tc-stbl"), 0);  // no stable isotope
  s->SetRNXname("Co-60");
  EXPECT_EQ(s->MassItems().last(), "stbl");
  events.clear();
  ChooseMass("stbl");
  EXPECT_EQ(events, QStringList{"Co-stbl"});
  // The test expects the stable pseudo entry to carry mass value 65535.
  EXPECT_EQ(s->BasicRNX()->AMassInt, 65535);
  s->SetRNXname("Co-60");
  s->SetRNXname("Co-stbl");
  EXPECT_EQ(s->RNXname(), "Co-stbl");
}

// Only the first entries of each order are compared, plus two inner runs below.
TEST_F(Selector, SortOrders) {
  struct Case {
    NuclideSortType sort;
    QStringList firsts;
  };
  const Case cases[] = {
      {stxPeriodicTable, {"H-3", "Be-7", "C-11"}},
      {stxABC, {"Be-7", "C-11", "C-14"}},
      {stxABCElement, {"Be-7", "Cs-134", "Cs-137"}},  // Beryllium, Caesium, Carbon
      {stxAMass, {"H-3", "Be-7", "C-11"}},
  };
  for (const Case& c : cases) {
    s->SetRNXSortType(c.sort);
    EXPECT_EQ(s->RNXList().Texts().mid(0, 3), c.firsts) << int(c.sort);
  }
  s->SetRNXSortType(stxABCElement);
  // Entries 3 and 4 are the carbon nuclides, after caesium's two.
  EXPECT_EQ(s->RNXList().Texts().mid(3, 2), (QStringList{"C-11", "C-14"}));
  s->SetRNXSortType(stxAMass);
  // In mass order, positions 5 to 7 are the cobalt masses after H-3, Be-7, C-11, C-14 and Co-56.
  EXPECT_EQ(s->RNXList().Texts().mid(5, 3), (QStringList{"Co-57", "Co-58", "Co-60"}));
  s->SetElementsSortType(stxABC);
  EXPECT_EQ(ElementSymbol(s->ElementItems().front()), "Be");
  s->SetElementsSortType(stxABCElement);
  EXPECT_EQ(ElementSymbol(s->ElementItems()[1]), "Cs");  // Caesium before Carbon
  // Re-sorting the elements keeps ElementIndex on the chosen element.
  EXPECT_EQ(s->ElementItems()[s->ElementIndex()], s->Element());
}

// Unloading empties the boxes. After the same index loads again, the choice is found by name, and
// because the nuclide is unchanged, no event fires.
TEST_F(Selector, IndexReloadKeepsTheChoice) {
  s->SetRNXname("I-131");
  s->IndexUnloading();
  EXPECT_EQ(s->RNXCount(), 0);
  LoadTestIndex(SmallIndex);
  events.clear();
  s->IndexLoaded();
  EXPECT_EQ(s->RNXname(), "I-131");
  EXPECT_TRUE(events.isEmpty());
  EXPECT_EQ(s->RNXCount(), SmallIndex.size());
}

// Changes made between BeginUpdate and EndUpdate are applied at EndUpdate without raising an
// event.
TEST_F(Selector, UpdatesWaitForTheLastEndUpdate) {
  s->BeginUpdate();
  s->SetElement(_Cs);
  s->SetAMass("137");
  EXPECT_TRUE(events.isEmpty());
  s->EndUpdate();
  EXPECT_EQ(s->RNXname(), "Cs-137");
  EXPECT_TRUE(events.isEmpty());  // the owner's own set-up is not news to it
  EXPECT_EQ(s->MassItems(), (QStringList{"134", "137"}));
}

// shown lists the entries visible for an option mask and choice type, with separators as "-" and
// captions trimmed of the leading spaces that indent sort sub-entries. The atomic-mass sort
// appears only for the full list, so that type shows one entry more: 7 against 6, and 15 against
// 14 with all options.
TEST(PanelMenu, EntriesShownPerOptionsAndChoice) {
  auto shown = [](PanelMenuOptions o, NuclideChoiceType c) {
    QStringList r;
    for (int i = 0; i < PanelMenuEntryCount; ++i)
      if (PanelMenuEntryVisible(i, o, c))
        r << (PanelMenuEntryIsSeparator(i) ? "-" : PanelMenuCaption(i, l_English).trimmed());
    return r;
  };
  const auto cs = PopupMenuBit(pmoChoice) | PopupMenuBit(pmoSort);
  EXPECT_EQ(shown(cs, ctIndependent),
            (QStringList{"&Independent choice of element and atomic mass", "&Radionuclides list", "-",
                         "Sort by: element &symbol", "element &name", "periodic &table"}));
  EXPECT_EQ(shown(cs, ctFullList).size(), 7);
  EXPECT_EQ(shown(cs, ctFullList).last(), "atomic &mass");
  EXPECT_EQ(shown(AllPopupMenuOptions, ctFullList).size(), 15);
  EXPECT_EQ(shown(AllPopupMenuOptions, ctIndependent).size(), 14);
  EXPECT_EQ(shown(PopupMenuBit(pmoLoadElList), ctIndependent), QStringList{"Load element list from file..."});
  EXPECT_EQ(shown(PopupMenuBit(pmoFilter) | PopupMenuBit(pmoLoadRNXList), ctIndependent),
            (QStringList{"Filter...", "Element filter...", "Radionuclide filter...", "-",
                         "Load radionuclide list from file..."}));
  EXPECT_TRUE(shown(0, ctFullList).isEmpty());
  EXPECT_EQ(PanelMenuCaption(pmeSortName, l_Russian), QString("              названиям &элементов"));
  EXPECT_EQ(PanelMenuCaption(pmeAdvancedFilter, l_Ukrainian), QString("Розширений фiльтр..."));
}

}  // namespace

}  // namespace kdv

// The logic behind the "Add radionuclides" dialog on a small hand-made index:
// what it offers, the three sort orders, adding, removing and moving in the
// chosen list, and the rules for OK, the move buttons and the label.
#include "nuclidepick/AddNuclidesModel.h"
#include "nuclidepick/NuclideFilter.h"
#include "support/TestIndex.h"
#include "support/GlobalsGuard.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Index order on purpose not sorted in any of the dialog's orders.
const QStringList kIndex = {"H-3",    "Co-60",  "Co-57", "Co-58m", "Co-58", "Zn-65",
                            "Sr-90",  "Tc-99m", "Tc-99", "I-131",  "Cs-137", "Ba-133"};

// The fixture loads the shuffled kIndex before each test. Every name passed to N or Of must
// therefore be in kIndex.
class AddModel : public ::testing::Test {
 protected:
  void SetUp() override { LoadTestIndex(kIndex); }
  GlobalsGuard FGlobals;
  static Nuclide* N(const char* name) { return NuclideIndex::FindRNX(QString::fromLatin1(name)); }
  // Of fills both the nuclide list and the element mask. The tree is built from the mask, so an
  // element can appear in it without nuclides.
  static AddNuclidesSource Of(std::initializer_list<const char*> names) {
    AddNuclidesSource s;
    for (const char* n : names) {
      s.Nuclides.push_back(N(n));
      s.Elements.Include(N(n)->Element);
    }
    return s;
  }
  // A list of the given names with the given ones selected and current.
  static AddNuclidesList ListOf(const QStringList& names, const QList<int>& selected, int current) {
    // Append takes the index record and its display name. The selected indexes and Current are
    // then set directly.
    AddNuclidesList l;
    for (const QString& n : names) l.Append(NuclideIndex::FindRNX(n), n);
    for (int i : selected) l.Items[i].Selected = true;
    l.Current = current;
    return l;
  }
  // The selected indexes come back in ascending order.
  static QList<int> SelectedOf(const AddNuclidesList& l) {
    QList<int> r;
    for (int i = 0; i < l.Count(); ++i)
      if (l.Items[i].Selected) r << i;
    return r;
  }
};

TEST_F(AddModel, OpensOnThePeriodicOrderWithTheFirstItemSelected) {
  AddNuclidesModel m(AddNuclidesSource::FromIndex());
  EXPECT_EQ(m.Sort(), arsPeriodicTable);
  EXPECT_EQ(m.RNListSortType(), stxPeriodicTable);
  // The periodic order sorts by atomic number (H, Co, Zn, Sr, Tc, I, Cs, Ba) and then by mass. A
  // metastable state follows its ground state, as in Co-58 before Co-58m and Tc-99 before Tc-99m.
  EXPECT_EQ(m.AllList.Names(), (QStringList{"H-3", "Co-57", "Co-58", "Co-58m", "Co-60", "Zn-65", "Sr-90", "Tc-99",
                                            "Tc-99m", "I-131", "Cs-137", "Ba-133"}));
  EXPECT_EQ(SelectedOf(m.AllList), QList<int>{0});
  EXPECT_EQ(m.AllList.Current, 0);
  EXPECT_EQ(m.Chosen.Count(), 0);
  // OK needs at least one chosen item. The move buttons also stay off while the chosen list is
  // empty.
  EXPECT_FALSE(m.OKEnabled());
  EXPECT_FALSE(m.MoveEnabled());
}

TEST_F(AddModel, ThreeSortOrdersApplyToBothListsAndKeepTheCurrentItem) {
  struct Case {
    AddNuclidesSort sort;
    NuclideSortType type;
    QStringList expected;
  };
  const Case cases[] = {
      {arsABC, stxABC, {"Ba-133", "Co-57", "Co-58", "Co-58m", "Co-60", "Cs-137", "H-3", "I-131", "Sr-90", "Tc-99",
                        "Tc-99m", "Zn-65"}},
      {arsAtomicMass, stxAMass, {"H-3", "Co-57", "Co-58", "Co-58m", "Co-60", "Zn-65", "Sr-90", "Tc-99", "Tc-99m",
                                 "I-131", "Ba-133", "Cs-137"}},
      {arsPeriodicTable, stxPeriodicTable, {"H-3", "Co-57", "Co-58", "Co-58m", "Co-60", "Zn-65", "Sr-90", "Tc-99",
                                            "Tc-99m", "I-131", "Cs-137", "Ba-133"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    AddNuclidesModel m(AddNuclidesSource::FromIndex());
    // AddAll adds every offered item regardless of this selection. It is set only so the test can
    // check that the current item survives the re-sort.
    m.AllList.SelectOnly(m.AllList.Names().indexOf("Cs-137"));
    m.AddAll();
    m.Chosen.SelectOnly(m.Chosen.Names().indexOf("Zn-65"));
    m.SetSort(c.sort);
    EXPECT_EQ(m.RNListSortType(), c.type);
    EXPECT_EQ(m.AllList.Names(), c.expected);
    EXPECT_EQ(m.Chosen.Names(), c.expected);
    EXPECT_EQ(m.AllList.Items[m.AllList.Current].Name, "Cs-137");
    EXPECT_TRUE(m.AllList.Items[m.AllList.Current].Selected);
    EXPECT_EQ(m.Chosen.Items[m.Chosen.Current].Name, "Zn-65");
    EXPECT_TRUE(m.Chosen.Items[m.Chosen.Current].Selected);
  }
}

// Sort keeps the very item that was current, not just an equal one. The second Co-60 was at index
// 2 and is still at index 2 after sorting, and it becomes the only selected item.
TEST_F(AddModel, SortKeepsTheCurrentOneOfTwinsAndLeavesShortListsAlone) {
  AddNuclidesList twins = ListOf({"Co-60", "H-3", "Co-60"}, {}, 2);
  twins.Sort(&NuclideIndex::CompareRNXPeriodic);
  EXPECT_EQ(twins.Names(), (QStringList{"H-3", "Co-60", "Co-60"}));
  EXPECT_EQ(twins.Current, 2);  // the second twin stays the current one
  EXPECT_EQ(SelectedOf(twins), QList<int>{2});

  AddNuclidesList one = ListOf({"Co-60"}, {}, 0);
  one.Sort(&NuclideIndex::CompareRNXPeriodic);
  // With one item, Sort does nothing, so the unselected current item stays unselected.
  EXPECT_EQ(SelectedOf(one), QList<int>{});  // one item: left as it is

  AddNuclidesList none;
  none.Sort(&NuclideIndex::CompareRNXPeriodic);
  EXPECT_EQ(none.Current, -1);
}

// The tree lists elements in periodic order, including Fe, which has no allowed nuclides. Each
// node text is the symbol padded to four characters, then the name.
TEST_F(AddModel, TreeHoldsTheAllowedElementsWithTheirNuclidesInMassOrder) {
  AddNuclidesSource s = Of({"Co-60", "Co-58m", "Co-57", "Co-58", "H-3", "Tc-99m"});
  s.Elements.Include(_Fe);  // an allowed element without allowed nuclides
  AddNuclidesModel m(s);
  ASSERT_EQ(m.Tree().size(), 4u);
  const QStringList texts = {m.Tree()[0].Text, m.Tree()[1].Text, m.Tree()[2].Text, m.Tree()[3].Text};
  EXPECT_EQ(texts, (QStringList{"H   Hydrogen", "Fe  Iron", "Co  Cobalt", "Tc  Technetium"}));
  EXPECT_TRUE(m.Tree()[1].Nuclides.empty());
  QStringList cobalt;
  for (Nuclide* r : m.Tree()[2].Nuclides) cobalt << r->AMass;
  // Nuclides under an element follow mass order, with the metastable 58m after 58, whatever order
  // they were given in.
  EXPECT_EQ(cobalt, (QStringList{"57", "58", "58m", "60"}));
}

TEST_F(AddModel, AddingFromTreeAndListSortsIntoTheChosenListWithoutDuplicateCheck) {
  AddNuclidesModel m(Of({"Co-60", "Co-57", "Co-58", "H-3", "Cs-137", "I-131"}));
  const int co = 1;  // H, then Co
  ASSERT_EQ(m.Tree()[co].El, _Co);

  // Cobalt's nuclides in mass order are 57, 58 and 60, so nuclide index 2 is Co-60. A single
  // chosen item enables OK but not moving.
  m.AddFromTree(co, 2);  // Co-60
  EXPECT_EQ(m.Chosen.Names(), QStringList{"Co-60"});
  EXPECT_TRUE(m.OKEnabled());
  EXPECT_FALSE(m.MoveEnabled());

  m.AddFromTree(co, -1);  // the element node: every cobalt nuclide
  // The element node adds all three cobalt nuclides. Co-60 now appears twice, and the chosen list
  // stays in periodic order.
  EXPECT_EQ(m.Chosen.Names(), (QStringList{"Co-57", "Co-58", "Co-60", "Co-60"}));
  EXPECT_TRUE(m.MoveEnabled());

  for (auto& it : m.AllList.Items) it.Selected = it.Name == "I-131" || it.Name == "H-3";
  m.AddFromList();
  EXPECT_EQ(m.Chosen.Names(), (QStringList{"H-3", "Co-57", "Co-58", "Co-60", "Co-60", "I-131"}));

  for (auto& it : m.AllList.Items) it.Selected = false;
  m.AddFromList();  // nothing selected: nothing added
  // The tree has four nodes (H, Co, I, Cs), so node 7 is ignored, as is nuclide 9 of cobalt's
  // three.
  m.AddFromTree(7, -1);
  m.AddFromTree(co, 9);
  EXPECT_EQ(m.Chosen.Count(), 6);
}

TEST_F(AddModel, AddAllAddsEveryOfferedNuclideOnceMore) {
  AddNuclidesModel m(Of({"Co-60", "Cs-137", "H-3"}));
  m.AddAll();
  m.AddAll();
  EXPECT_EQ(m.Chosen.Names(), (QStringList{"H-3", "H-3", "Co-60", "Co-60", "Cs-137", "Cs-137"}));
  const std::vector<Nuclide*> recs = m.Chosen.Records();
  // Both copies point at the same index record.
  EXPECT_EQ(recs[2], N("Co-60"));
  EXPECT_EQ(recs[3], N("Co-60"));
}

TEST_F(AddModel, RemoveDeletesTheSelectionOrTheCurrentItem) {
  struct Case {
    const char* what;
    QList<int> selected;
    int current;
    QStringList names;
    int newCurrent;
  };
  const QStringList five = {"H-3", "Co-60", "Sr-90", "I-131", "Cs-137"};
  // All cases fit one rule: the new current is the first removed position, clamped to the new last
  // index. For example, {0,2,4} removes positions 0, 2 and 4, leaving two items, and current
  // becomes 0. Removing the last of five gives 3.
  const Case cases[] = {
      {"three selected", {0, 2, 4}, 2, {"Co-60", "I-131"}, 0},
      {"all selected", {0, 1, 2, 3, 4}, 0, {}, -1},
      {"one in the middle", {1}, 1, {"H-3", "Sr-90", "I-131", "Cs-137"}, 1},
      {"the last one", {4}, 4, {"H-3", "Co-60", "Sr-90", "I-131"}, 3},
      {"current without selection", {}, 3, {"H-3", "Co-60", "Sr-90", "Cs-137"}, 3},
      {"selected without current", {2}, -1, {"H-3", "Co-60", "I-131", "Cs-137"}, 2},
      {"nothing", {}, -1, five, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddNuclidesList l = ListOf(five, c.selected, c.current);
    l.RemoveSelected();
    EXPECT_EQ(l.Names(), c.names);
    EXPECT_EQ(l.Current, c.newCurrent);
    // After removal, exactly the new current item is selected, or nothing when the list is empty.
    EXPECT_EQ(SelectedOf(l), c.newCurrent < 0 ? QList<int>{} : QList<int>{c.newCurrent});
  }
}

TEST_F(AddModel, MoveSwapsWithTheNeighbourOrShiftsTheWholeSelection) {
  struct Case {
    const char* what;
    bool up;
    QList<int> selected;
    int current;
    bool moved;
    QStringList names;
    QList<int> selectedAfter;
    int currentAfter;
  };
  const QStringList l5 = {"A", "B", "C", "D", "E"};
  // A single item swaps with its neighbour and current follows it. An unselected current counts as
  // the selection. Several selected items each shift one step, with the items they pass moving the
  // other way. If any selected item is already at the edge, nothing moves.
  const Case cases[] = {
      {"one up", true, {2}, 2, true, {"A", "C", "B", "D", "E"}, {1}, 1},
      {"one down", false, {2}, 2, true, {"A", "B", "D", "C", "E"}, {3}, 3},
      {"first up", true, {0}, 0, false, l5, {0}, 0},
      {"last down", false, {4}, 4, false, l5, {4}, 4},
      {"current unselected up", true, {}, 3, true, {"A", "B", "D", "C", "E"}, {2}, 2},
      {"several up", true, {1, 2, 4}, 4, true, {"B", "C", "A", "E", "D"}, {0, 1, 3}, 3},
      {"several down", false, {0, 2, 3}, 0, true, {"B", "A", "E", "C", "D"}, {1, 3, 4}, 1},
      {"several up touching the top", true, {0, 3}, 3, false, l5, {0, 3}, 3},
      {"several down touching the bottom", false, {1, 4}, 1, false, l5, {1, 4}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddNuclidesList l;
    // Null records show that moving works on the names alone.
    for (const QString& n : l5) l.Append(nullptr, n);
    for (int i : c.selected) l.Items[i].Selected = true;
    l.Current = c.current;
    EXPECT_EQ(c.up ? l.MoveUp() : l.MoveDown(), c.moved);
    EXPECT_EQ(l.Names(), c.names);
    EXPECT_EQ(SelectedOf(l), c.selectedAfter);
    EXPECT_EQ(l.Current, c.currentAfter);
  }
}

TEST_F(AddModel, SelectionLabelNamesTwoOrMore) {
  const std::pair<int, QString> cases[] = {
      {0, ""}, {1, ""}, {2, "Selected radionuclides - 2"}, {900, "Selected radionuclides - 900"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(AddNuclidesModel::SelectionLabelFor(n), text) << n;
}

TEST_F(AddModel, SourceFromFilterOffersItsFinalLists) {
  NuclideFilter f;
  // The lower-case "co-60" still matches Co-60 and the unknown "Xx-1" is dropped. Cs-137 is then
  // excluded by the element set, which holds only Co and Tc.
  f.SetRNXList(QStringList{"co-60", "Xx-1", "Cs-137", "Tc-99m"});
  f.SetUseRNXFilter(true);
  ElementMask els;
  els.Include(_Co);
  els.Include(_Tc);
  f.SetElementSet(els);
  f.SetUseElementFilter(true);
  const AddNuclidesSource s = AddNuclidesSource::FromFilter(f);
  AddNuclidesModel m(s);
  EXPECT_EQ(m.AllList.Names(), (QStringList{"Co-60", "Tc-99m"}));
  ASSERT_EQ(m.Tree().size(), 2u);
  EXPECT_EQ(m.Tree()[0].El, _Co);
  EXPECT_EQ(m.Tree()[1].El, _Tc);

  // A filter that allows nothing: empty lists and tree, OK never enabled.
  f.SetRNXList(QStringList{"Xx-1"});
  // With only an unknown name in the list, nothing is offered. AddAll and AddFromList then add
  // nothing, so OK stays off.
  AddNuclidesModel empty(AddNuclidesSource::FromFilter(f));
  EXPECT_EQ(empty.AllList.Count(), 0);
  EXPECT_EQ(empty.AllList.Current, -1);
  EXPECT_TRUE(empty.Tree().empty());
  empty.AddAll();
  empty.AddFromList();
  EXPECT_FALSE(empty.OKEnabled());
}

TEST_F(AddModel, ElementGroupColours) {
  const std::pair<ChemicalElement, AddNuclidesColor> cases[] = {
      {_Cs, 10079487}, {_Sr, 13434828}, {_Po, 8421631},  {_At, 13434879}, {_H, 13434879},
      {_Rn, 13408767}, {_La, 16777164}, {_Lu, 16777164}, {_Ac, 16764057}, {_Lr, 16764057},
      {_Co, 52377},    {_Rf, 52377},
  };
  // The cases pair elements that share a colour, such as La with Lu, Ac with Lr, Co with Rf, and
  // At with H.
  for (const auto& [el, color] : cases) EXPECT_EQ(AddNuclidesSource::DefaultElementColor(el), color) << el;
  AddNuclidesSource s;
  s.ElementColor = [](ChemicalElement) { return AddNuclidesColor(0x123456); };
  // ColorOf uses the source's ElementColor function instead of the default when it is set.
  EXPECT_EQ(s.ColorOf(_Co), 0x123456u);
}

}  // namespace

namespace {

// The search takes names as people type them, and says why it found nothing.
TEST_F(AddModel, FindTyped) {
  // The search accepts the name with no hyphen, with the mass before the symbol, reversed with a
  // hyphen, or padded with spaces. Tc-99 exists in the index but is not in this source, so it gets
  // a different message than an unknown name.
  AddNuclidesModel m(Of({"Co-60", "Tc-99m", "Cs-137", "I-131"}));
  const struct {
    const char* typed;
    const char* found;    // "" for none
    const char* message;  // start of the message when none
  } cases[] = {
      {"cs137", "Cs-137", ""},
      {"99mTc", "Tc-99m", ""},
      {"131-I", "I-131", ""},
      {" Co-60 ", "Co-60", ""},
      {"Tc-99", "", "Tc-99 is not offered here"},
      {"Cs-13", "", "unknown radionuclide Cs-13\ndid you mean: Cs-137"},
      {"", "", "unknown radionuclide "},
  };
  for (const auto& c : cases) {
    QString message;
    const int pos = m.FindTyped(QString::fromLatin1(c.typed), &message);
    EXPECT_EQ(pos >= 0 ? m.AllList.Items[pos].Name : QString(), QString::fromLatin1(c.found)) << c.typed;
    // A message is produced exactly when nothing is found. Only its start is compared.
    EXPECT_EQ(pos < 0, !message.isEmpty()) << c.typed;
    EXPECT_TRUE(pos >= 0 || message.startsWith(QString::fromLatin1(c.message))) << c.typed << ": " << message.toStdString();
  }
  // Two other items are pre-selected so that the model's SelectOnly can be seen to clear them.
  // FindTyped is called here without a message pointer.
  m.AllList.Items[0].Selected = m.AllList.Items[1].Selected = true;
  const int pos = m.FindTyped("i131");
  m.SelectOnly(pos);
  EXPECT_EQ(SelectedOf(m.AllList), QList<int>{pos});
  EXPECT_EQ(m.AllList.Current, pos);
}

}  // namespace

}  // namespace kdv

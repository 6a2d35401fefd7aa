// Typed nuclide names on a small hand-made index (no decay data needed).
#include "decaydata/NuclideNames.h"
#include "support/TestIndex.h"
#include "support/GlobalsGuard.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

class TypedNames : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nineteen names are loaded. Cs-133 and Cs-140 are absent, and the suggestion cases below
    // depend on exactly which Cs masses exist.
    LoadTestIndex({"Co-57", "Co-58", "Co-58m", "Co-60", "Cs-131", "Cs-132", "Cs-134", "Cs-134m", "Cs-135",
                   "Cs-136", "Cs-137", "Cs-138", "Cs-139", "H-3", "Nb-93m", "Nb-95", "Tc-99", "Tc-99m", "U-238"});
  }
  GlobalsGuard FGlobals;
};

TEST_F(TypedNames, Spellings) {
  const struct {
    const char* typed;
    const char* found;  // "" when the text is no name of the index
  } cases[] = {
      {"Cs-137", "Cs-137"}, {"cs137", "Cs-137"},   {"Cs137", "Cs-137"},   {"137Cs", "Cs-137"},
      {"137-Cs", "Cs-137"}, {"cs-137", "Cs-137"},  {"CS-137", "Cs-137"},  {" Cs-137\t", "Cs-137"},
      {"137cs", "Cs-137"},  {"Tc-99m", "Tc-99m"},  {"tc99m", "Tc-99m"},   {"Tc99m", "Tc-99m"},
      {"99mTc", "Tc-99m"},  {"99m-Tc", "Tc-99m"},  {"TC-99M", "Tc-99m"},  {"Tc-99", "Tc-99"},
      {"99Tc", "Tc-99"},    {"h3", "H-3"},         {"3H", "H-3"},         {"93mNb", "Nb-93m"},
      {"95Nb", "Nb-95"},    {"Co-058m", "Co-58m"}, {"u238", "U-238"},
      // a state letter and a symbol that reads as one: the symbol wins
      {"95nb", "Nb-95"},
      // not names, or names the index lacks
      {"", ""}, {"   ", ""}, {"Cs-", ""}, {"-137", ""}, {"137", ""}, {"Xx-1", ""}, {"Cs 137", ""},
      {"Cs - 137", ""}, {"137 Cs", ""}, {"Cs--137", ""}, {"Cs-137x", ""}, {"Cs-137mm", ""}, {"Cs-1370", ""},
      {"Tc-99m-", ""}, {"99m", ""}, {"m99Tc", ""}, {"Cs-140", ""}, {"Csx-137", ""}, {"Cs-13 7", ""},
      {"Сs-137", ""},  // a Cyrillic letter that looks Latin
  };
  for (const auto& c : cases) {
    // A name is found with the symbol or the mass first, in any case, with outer whitespace, with
    // no hyphen or with a leading zero. Inner spaces, a doubled hyphen, extra characters, a
    // Cyrillic look-alike and names the index lacks all give null.
    const Nuclide* r = FindTypedNuclide(QString::fromUtf8(c.typed));
    EXPECT_EQ(r ? r->RNXname() : QString(), QString::fromUtf8(c.found)) << '"' << c.typed << '"';
  }
}

TEST_F(TypedNames, ParseNeedsNoIndexRecord) {
  // Parsing does not consult the index, so 140cs parses although Cs-140 is absent. The state
  // letter is lowercased, and unlike NuclideKey::FromName, Cs- with no mass gives no element.
  const NuclideKey r = ParseNuclideName(QStringLiteral("140cs"));
  EXPECT_EQ(r.El, _Cs);
  EXPECT_EQ(r.AMass, "140");
  EXPECT_EQ(ParseNuclideName(QStringLiteral("Pa-234N")).AMass, "234n");
  EXPECT_EQ(ParseNuclideName(QStringLiteral("Cs-")).El, _NoRNXElement);
}

TEST_F(TypedNames, Suggestions) {
  const struct {
    const char* typed;
    const char* near;
  } cases[] = {
      {"Cs-133", "Cs-131, Cs-132, Cs-134, Cs-134m, Cs-135"},
      {"Cs-140", "Cs-135, Cs-136, Cs-137, Cs-138, Cs-139"},
      {"Cs 137", "Cs-135, Cs-136, Cs-137, Cs-138, Cs-139"},
      {"Cs-", "Cs-131, Cs-132, Cs-134, Cs-135, Cs-136"},  // ground states first
      {"Co-58n", "Co-57, Co-58, Co-58m, Co-60"},
      {"Cz-137", "Cs-137"},
      {"Xx-1", ""},
      {"", ""},
      {"-137", ""},
  };
  // In these cases suggestions are at most five names in mass order. For Cs-133 they are masses
  // 131 to 135 with 134m; a bare symbol lists ground states first; Cz maps to Cs; text with no
  // usable symbol gives none.
  for (const auto& c : cases)
    EXPECT_EQ(NearestNuclideNames(QString::fromUtf8(c.typed)).join(", ").toStdString(), c.near) << c.typed;
}

TEST_F(TypedNames, Message) {
  // The typed text is echoed unchanged, and the second line appears only when there are
  // suggestions.
  EXPECT_EQ(UnknownNuclideMessage("cs-133"),
            "unknown radionuclide cs-133\ndid you mean: Cs-131, Cs-132, Cs-134, Cs-134m, Cs-135");
  EXPECT_EQ(UnknownNuclideMessage("Xx-1"), "unknown radionuclide Xx-1");
}

TEST(TypedNamesWithoutIndex, NothingFoundNothingSuggested) {
  // With no index loaded, lookups return null and suggestions come back empty instead of throwing.
  NuclideIndex::ShutDown();
  EXPECT_EQ(FindTypedNuclide("Cs-137"), nullptr);
  EXPECT_TRUE(NearestNuclideNames("Cs-137").isEmpty());
}

}  // namespace

}  // namespace kdv

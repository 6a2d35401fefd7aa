// Element symbols and names.
#include "decaydata/ChemicalElement.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Symbol lookup ignores letter case. It returns _NoRNXElement for anything that is not exactly a
// known symbol, including the empty string, a three-letter text and the placeholder "__".
TEST(ChemicalElement, BySymbol) {
  const struct { const char* text; ChemicalElement expected; } cases[] = {
      {"Co", _Co}, {"co", _Co}, {"CO", _Co}, {"Coo", _NoRNXElement}, {"", _NoRNXElement}, {"Xx", _NoRNXElement},
      {"H", _H}, {"h", _H}, {"Db", _Db}, {"Ac", _Ac}, {"Zr", _Zr}, {"U", _U}, {"__", _NoRNXElement},
  };
  for (const auto& c : cases) EXPECT_EQ(ElementBySymbol(c.text), c.expected) << c.text;
  // Every real symbol is found through the sorted table.
  for (int e = 0; e < _NoRNXElement; ++e)
    EXPECT_EQ(ElementBySymbol(ElementSymbols[e]), e) << ElementSymbols[e];
}

// The past-the-end element _NoRNXElement has placeholder entries in every table: symbol "__",
// English name "NE", and a single space as its Russian name. The sorted symbol table runs
// alphabetically from "Ac" to "Zr", which the lookup relies on.
TEST(ChemicalElement, SymbolAndNameTables) {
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

}  // namespace

}  // namespace kdv

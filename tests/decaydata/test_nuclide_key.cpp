// Nuclide names split into element and mass text.
#include "decaydata/NuclideKey.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Only the exact Symbol-Mass form parses. A missing hyphen, a leading space or an unknown symbol
// gives _NoRNXElement, Co- keeps the element with empty mass, and TC-99M becomes 99m.
TEST(NuclideKey, FromName) {
  const struct { const char* text; ChemicalElement el; const char* mass; } cases[] = {
      {"Tc-99m", _Tc, "99m"}, {"Co-60", _Co, "60"}, {"Co60", _NoRNXElement, ""},
      {"Co-12345", _NoRNXElement, ""}, {"Co-", _Co, ""}, {"TC-99M", _Tc, "99m"},
      {" Co-60", _NoRNXElement, ""}, {"Xx-1", _NoRNXElement, ""}, {"-60", _NoRNXElement, ""},
      {"Eu-152n", _Eu, "152n"}, {"U-238", _U, "238"},
  };
  for (const auto& c : cases) {
    const NuclideKey r = NuclideKey::FromName(c.text);
    EXPECT_EQ(r.El, c.el) << c.text;
    EXPECT_EQ(r.AMass, QString::fromLatin1(c.mass)) << c.text;
  }
}

}  // namespace

}  // namespace kdv

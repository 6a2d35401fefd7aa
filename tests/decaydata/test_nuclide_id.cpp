// Mass texts of nuclide identities.
#include "decaydata/NuclideId.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Only a lowercase m or n right after the digits counts as a state; whitespace around it is
// skipped, while uppercase M, other letters and blank text give mcxNone.
TEST(MassText, GetAMassChar) {
  const struct { const char* text; MassNumberChar expected; } cases[] = {
      {"99m", mcx_m}, {"152n", mcx_n}, {"60", mcxNone}, {"", mcxNone}, {" 99m \t", mcx_m},
      {"99M", mcxNone}, {"99x", mcxNone}, {"   ", mcxNone},
  };
  for (const auto& c : cases) EXPECT_EQ(NuclideId::GetAMassChar(c.text), c.expected) << c.text;
}

TEST(MassText, GetAMassInt) {
  const struct { const char* text; int expected; } cases[] = {
      {"99m", 99}, {"60", 60}, {"stbl", 65535}, {" 7 ", 7}, {"152n", 152}, {"0m", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(NuclideId::GetAMassInt(c.text), c.expected) << c.text;
  // The state letter and outer whitespace are skipped when reading the number, but empty,
  // letter-only, negative and 99999 texts must throw EConvertError.
  for (const char* bad : {"", "m", "abc", "99999", "-5"})
    EXPECT_THROW(NuclideId::GetAMassInt(bad), EConvertError) << bad;
}

}  // namespace

}  // namespace kdv

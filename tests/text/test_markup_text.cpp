// Markup stripped to the plain text it shows.
#include "text/MarkupText.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(MarkupStrip, RadonCaptions) {
  EXPECT_EQ(StripMarkupTags(QString::fromUtf8("<p align=\"center\">Dose coefficients for radon gas Rn-222 (radon). "
                                              "Committed effective e(\u03C4) doses per intake (Sv per Bq)</p>")),
            QString::fromUtf8("Dose coefficients for radon gas Rn-222 (radon). Committed effective e(\u03C4) doses per "
                              "intake (Sv per Bq)"));
}

}  // namespace

}  // namespace kdv

// Reading typed numbers and the input-error texts both editors share.
#include "settings/NumberInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kdv {

namespace {
// The expected messages for a lower and an upper bound. The bound goes into the text just as the
// string passed in.
const QString kLesser = QStringLiteral("Input value must not be less than 3 !");
const QString kGreater = QStringLiteral("Input value must not be greater than 257 !");
}  // namespace

TEST(NumberInputMessages, TextsAndCaption) {
  EXPECT_EQ(InputErrorCaption(), "Input error");
  EXPECT_EQ(InputErrorText(imLesser, "3"), kLesser);
  EXPECT_EQ(InputErrorText(imGreater, "257"), kGreater);
  EXPECT_EQ(InputErrorText(imRange, "0.5", "2"), "Input value must be in range 0.5 .. 2 !");
}

// ReadInteger accepts a whole number in 32-bit range, with spaces around it; 2147483648 is one
// past the maximum and fails. ReadFloat accepts the given separator or a full stop, and exponents
// too, but not hexadecimal, a bare sign or an exponent without digits.
TEST(NumberInputReading, IntegersAndFloats) {
  struct Case {
    const char* text;
    bool intOk;
    int32_t i;
    bool floatOk;
    double f;
  } cases[] = {
      {"12", true, 12, true, 12},
      {" -7 ", true, -7, true, -7},
      {"2147483648", false, 0, true, 2147483648.0},
      {"", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"1,5", false, 0, true, 1.5},  // the given separator
      {"1.5", false, 0, true, 1.5},  // the full stop always reads
      {"1.25E3", false, 0, true, 1250},
      {"2e-3", false, 0, true, 0.002},
      {"1e", false, 0, false, 0},
      {"0x10", false, 0, false, 0},
  };
  for (const Case& c : cases) {
    int32_t i = 0;
    double f = 0;
    EXPECT_EQ(ReadInteger(c.text, i), c.intOk) << c.text;
    if (c.intOk) {
      EXPECT_EQ(i, c.i) << c.text;
    }
    EXPECT_EQ(ReadFloat(c.text, QStringLiteral(","), f), c.floatOk) << c.text;
    if (c.floatOk) {
      EXPECT_DOUBLE_EQ(f, c.f) << c.text;
    }
  }
  // ReadIntegerFactor accepts a value that is nearly whole, so " 3.00000001 " gives 3. It rejects
  // 2.5 and non-numbers.
  int64_t factor = 0;
  EXPECT_TRUE(ReadIntegerFactor(" 3.00000001 ", factor));
  EXPECT_EQ(factor, 3);
  EXPECT_FALSE(ReadIntegerFactor("2.5", factor));
  EXPECT_FALSE(ReadIntegerFactor("ten", factor));
}

}  // namespace kdv

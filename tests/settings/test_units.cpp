/*
 * Checks number formatting and the unit tables: FormatScientific, FormatSignificant,
 * FormatFloatPattern and FormatCoefficient under pinned Qt and C locales, the scoped
 * DecimalPointOverride, ties and carries in rounding, and the dose, activity and time factors with
 * their names. LocaleGuard and the CommaLocale fixture change process-wide locale state and put it
 * back in a destructor or in TearDown, so any test that depends on the separator holds one of
 * them. FormatScientific is compared with FormatFloatPattern over values drawn with a fixed seed,
 * so a failure repeats from run to run.
 */
#include "settings/Units.h"
#include "settings/CoefficientText.h"

#include "decaydata/Nuclide.h"
#include "dosedata/DoseTypes.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace kdv {

namespace {

// Pins the default locale for one test and restores it afterwards.
class LocaleGuard {
 public:
  // The current default is saved before it is replaced, and the destructor restores it even when
  // an assertion ends the test early.
  explicit LocaleGuard(const QLocale& l) : FOld(QLocale()) { QLocale::setDefault(l); }
  ~LocaleGuard() { QLocale::setDefault(FOld); }
 private:
  QLocale FOld;
};

struct FmtCase {
  int digits;
  double x;
  const char* expected;
};

TEST(FormatScientific, Patterns) {
  LocaleGuard g(QLocale::c());
  // digits counts significant figures. 9.96 with 2 digits rounds to 10 and carries into the
  // exponent, giving 1.0E+1. The single-precision product still prints 2.0E-3.
  const FmtCase cases[] = {
      {2, 3.4e-9, "3.4E-9"}, {2, 0, "0.0E+0"},      {1, 3.4e-9, "3E-9"},     {3, 1.23456e5, "1.23E+5"},
      {2, -2.5e-3, "-2.5E-3"}, {2, 9.96, "1.0E+1"}, {2, 1e-20, "1.0E-20"},  {4, 1.0, "1.000E+0"},
      {0, 7.7, "8E+0"},      {2, 2.0e-9f * (1.0f / 1e-6f), "2.0E-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatScientific(c.digits, c.x).toStdString(), c.expected) << c.x;
}

TEST(FormatSignificant, Patterns) {
  LocaleGuard g(QLocale::c());
  // As these cases show, 0.1, 0.25 and 12.5 stay in plain form, while 0.05, 0.0005, 1234 and 12
  // with one digit switch to an exponent with no plus sign. 5e-11 prints as 0.
  const FmtCase cases[] = {
      {3, 0.1, "0.1"},     {3, 0.25, "0.25"},   {3, 1, "1"},          {3, 0.0005, "5E-4"},  {3, 12.5, "12.5"},
      {3, 1234, "1.23E3"}, {3, 0, "0"},         {3, 5e-11, "0"},      {3, 123.4, "123"},    {3, 999.4, "999"},
      {1, 0.5, "0.5"},     {1, 7.2, "7"},       {1, 12, "1E1"},       {2, 0.123, "0.12"},   {2, 45.6, "46"},
      {2, 150, "1.5E2"},   {5, 12.3456, "12.346"}, {5, 0.123456, "0.12346"}, {9, 123.45678, "123.45678"},
      {0, 3.3, "3"},       {3, -0.25, "-0.25"}, {3, 0.05, "5E-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSignificant(c.digits, c.x).toStdString(), c.expected) << c.x;
  // NaN prints as 0, the same as a value too small to show.
  EXPECT_EQ(FormatSignificant(3, std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(NumberFormats, UseTheLocaleDecimalSeparator) {
  // With a German default locale every formatter writes a comma, even for a pattern written with a
  // point.
  LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatScientific(2, 3.4e-9), "3,4E-9");
  EXPECT_EQ(FormatSignificant(3, 0.25), "0,25");
  EXPECT_EQ(FormatSignificant(3, 1234), "1,23E3");
  EXPECT_EQ(FormatFloatPattern(5.2713, "0.###"), "5,271");
}

// Saved tables write points in any locale; the override nests and ends with its scope.
TEST(NumberFormats, DecimalPointOverride) {
  // Constructing the override with false keeps the locale's comma. The default construction forces
  // a point and can nest, and the comma returns only once the outermost override ends.
  LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
  ASSERT_EQ(LocaleDecimalSeparator(), ",");
  {
    const DecimalPointOverride off(false);
    EXPECT_EQ(FormatScientific(2, 3.4e-9), "3,4E-9");
  }
  {
    const DecimalPointOverride point;
    EXPECT_EQ(FormatScientific(2, 3.4e-9), "3.4E-9");
    {
      const DecimalPointOverride inner;
      EXPECT_EQ(LocaleDecimalSeparator(), ".");
    }
    EXPECT_EQ(LocaleDecimalSeparator(), ".");
  }
  EXPECT_EQ(FormatScientific(2, 3.4e-9), "3,4E-9");
}

// A running application has the C library in the user's locale: decimal
// comma for de_DE, ru_RU and uk_UA. Numbers must still be built right.
class CommaLocale : public ::testing::TestWithParam<const char*> {
 protected:
  // The C library's LC_NUMERIC and the Qt default are switched together; for the Qt locale the
  // parameter is cut at the dot, so "de_DE.UTF-8" gives "de_DE". InitAMADStrings is run again so
  // the AMAD texts pick up the new separator, and TearDown runs it once more after restoring.
  void SetUp() override {
    FOldC = std::setlocale(LC_NUMERIC, nullptr);
    // A locale that is not installed on the system skips the test rather than failing it.
    if (!std::setlocale(LC_NUMERIC, GetParam()))
      GTEST_SKIP() << GetParam() << " is not installed (Debian: locales-all)";
    FOldQt = QLocale();
    QLocale::setDefault(QLocale(QString::fromLatin1(GetParam()).section('.', 0, 0)));
    InitAMADStrings();
  }
  void TearDown() override {
    std::setlocale(LC_NUMERIC, FOldC.c_str());
    QLocale::setDefault(FOldQt);
    InitAMADStrings();
  }
  std::string FOldC;
  QLocale FOldQt;
};

TEST_P(CommaLocale, NumberFormatsAndHalfLives) {
  ASSERT_EQ(LocaleDecimalSeparator(), ",");
  const struct { QString text; const char* expected; } cases[] = {
      {FormatFloatPattern(0.1, "0.###"), "0,1"},
      {FormatFloatPattern(28.79, "0.###"), "28,79"},
      {FormatFloatPattern(0.6, "0.###"), "0,6"},
      {FormatFloatPattern(10, "0.###"), "10"},
      {FormatFloatPattern(2.99e-7, "0.###e-0"), "2,99e-7"},
      {FormatFloatPattern(24110, "# ##0"), "24 110"},
      {FormatFloatPattern(0.001f, "0.###"), "0,001"},
      {FormatSignificant(3, 0.1), "0,1"},
      {FormatSignificant(3, 1234), "1,23E3"},
      {FormatScientific(2, 3.4e-9), "3,4E-9"},
      {AMADStrings()[0], "0,001"},
      {AMADStrings()[6], "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.toStdString(), c.expected);
  // AMADIndexByName looks up the displayed text, so under these locales "0,3" finds index 5.
  int at = -1;
  EXPECT_TRUE(AMADIndexByName("1", at));
  EXPECT_EQ(at, 6);
  EXPECT_TRUE(AMADIndexByName("0,3", at));
  EXPECT_EQ(at, 5);
}

TEST_P(CommaLocale, HalfLifeTexts) {
  // 4.468e9 years is shown in billions of years. A half-life as small as 2.99e-7 s keeps its
  // exponent.
  const struct { float halfLife; DurationUnit unit; const char* expected; } cases[] = {
      {28.79f, tuYear, "28,79 y"}, {0.6f, tuSec, "0,6 s"}, {10, tuDay, "10 d"},
      {2.99e-7f, tuSec, "2,99e-7 s"}, {4.468e9f, tuYear, "4,468 b. y"},
  };
  for (const auto& c : cases) {
    Nuclide n;
    n.HalfLife = c.halfLife;
    n.TimeUnit = c.unit;
    EXPECT_EQ(n.GetHalfLifeAndUnits(l_English).toStdString(), c.expected);
  }
}

// Each CommaLocale test runs once for each of three locales that use a decimal comma.
INSTANTIATE_TEST_SUITE_P(Locales, CommaLocale, ::testing::Values("de_DE.UTF-8", "ru_RU.UTF-8", "uk_UA.UTF-8"));

// Rounding happens once, on the binary value, and exact ties go away from zero.
TEST(NumberFormats, RoundingOfTies) {
  // 0.5625 and 0.125 are exact ties in binary and round away from zero. 0.15 is stored slightly
  // below, so it rounds down to 0.1, and 9.995 likewise gives 9.99E+0 while 9.9951 carries to
  // 1.00E+1. The smallest subnormal shows as 4.9E-324, and 20 digits expose the binary value of
  // 0.1.
  const struct { QString text; const char* expected; } cases[] = {
      {FormatFloatPattern(0.5625, "0.###", "."), "0.563"},    // exact tie
      {FormatFloatPattern(-0.5625, "0.###", "."), "-0.563"},
      {FormatFloatPattern(2.5, "0", "."), "3"},
      {FormatFloatPattern(0.15, "0.#", "."), "0.1"},          // 0.1499999... in binary
      {FormatFloatPattern(0.45, "0.#", "."), "0.5"},          // 0.4500000... in binary
      {FormatFloatPattern(0.96, "0.#", "."), "1"},
      {FormatFloatPattern(999.9996, "0.###", "."), "1000"},
      {FormatFloatPattern(0.0005, "0.###", "."), "0.001"},
      {FormatFloatPattern(0.00049, "0.###", "."), "0"},
      {FormatFloatPattern(1.5e17, "0.###e-0", "."), "1.5e17"},
      {FormatFloatPattern(9.9996e-5, "0.###e-0", "."), "1e-4"},
      {FormatScientific(2, 0.125, "."), "1.3E-1"},             // exact tie
      {FormatScientific(2, -0.125, "."), "-1.3E-1"},
      {FormatScientific(3, 9.995, "."), "9.99E+0"},            // 9.99499... in binary
      {FormatScientific(3, 9.9951, "."), "1.00E+1"},
      {FormatScientific(2, 0.375, "."), "3.8E-1"},            // exact tie
      {FormatScientific(1, 2.5e-300, "."), "2E-300"},          // 2.4999... in binary
      {FormatScientific(2, 5e-324, "."), "4.9E-324"},
      {FormatScientific(2, 1.7976931348623157e308, "."), "1.8E+308"},
      {FormatScientific(20, 0.1, "."), "1.0000000000000000555E-1"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.text.toStdString(), c.expected);
}

// The table formatter takes a quicker way than the general picture form for
// most values: both must give the same text, ties and carries included.
TEST(NumberFormats, ScientificAgreesWithThePictureForm) {
  // The fixed seed keeps the 3000 draws the same on every run. Mantissas between 1 and 10 are
  // scaled by powers of ten from -40 to 40, then added again as single-precision values and as
  // three-decimal mantissas, where ties are common.
  std::mt19937_64 rng(20);
  std::vector<double> values = {0.125, 0.375, 9.995, 9.9951, 99.95, 0.95, 1.25, 2.5, 1e-300, 5e-324, 1e308, 7.0, 1.0};
  for (int i = 0; i < 3000; ++i) {
    const double mantissa = std::uniform_real_distribution<double>(1.0, 10.0)(rng);
    const double x = mantissa * std::pow(10.0, std::uniform_int_distribution<int>(-40, 40)(rng));
    values.push_back(x);
    values.push_back(static_cast<float>(x));     // single-precision coefficients, as stored
    values.push_back(std::round(mantissa * 1000) / 1000);  // short decimals, where ties live
  }
  for (int digits = 1; digits <= 6; ++digits) {
    // The picture has digits-1 zeros after the point, so 3 digits gives "0.00E+0". One digit has
    // no point at all.
    const QString picture = digits == 1 ? QStringLiteral("0E+0") : "0." + QString(digits - 1, '0') + "E+0";
    // Each value is checked with both signs, so rounding away from zero is tested for negatives
    // too.
    for (double x : values)
      for (double v : {x, -x})
        ASSERT_EQ(FormatScientific(digits, v, ",").toStdString(), FormatFloatPattern(v, picture, ",").toStdString())
            << digits << " digits of " << v;
  }
}

// A stored single-precision coefficient times the unit factor, in double.
TEST(NumberFormats, ShownValuesAreRoundedOnce) {
  // The float is multiplied by the factor in double. The expected digits are those of the decimal
  // coefficient, not of single-precision error in the product.
  const struct { float stored; DoseUnitKind du; ActivityUnitKind au; const char* expected; } cases[] = {
      {3.45e-9f, du_Sv, au_MBq, "3.5E-3"},   // single precision gives 3.4499998E-3
      {3.45e-9f, du_mSv, au_Bq, "3.5E-6"},   // 1/0.001f is 999.99994 in single precision
      {3.45e-9f, du_mkSv, au_kBq, "3.5E+0"},
      {1.0e-8f, du_mSv, au_kBq, "1.0E-2"},
      {2.0e-9f, du_mkSv, au_Bq, "2.0E-3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatScientific(2, c.stored * DoseConversionFactor(c.du, c.au), ".").toStdString(), c.expected)
        << DoseUnitName(c.du).toStdString() << " per " << ActivityUnitName(c.au).toStdString();
}

// A stored coefficient is its file's decimal text: a tie of that text rounds
// up whichever side of it the float lies (4.65E-6 is 4.6499999E-6 as a float).
TEST(NumberFormats, CoefficientsRoundTheirDecimalTextHalfUp) {
  // The third field multiplies the stored value before rounding; 2.5e-9 × 0.3 is 7.5e-10, a tie
  // that gives 8E-10 with one digit, and 1.5e-9 × 0.3 gives 5E-10. A zero value or a zero factor
  // prints 0.0E+0, while infinity and NaN print as INF and NAN.
  const struct { int digits; float stored; double factor; const char* expected; } cases[] = {
      {2, 4.65e-6f, 1, "4.7E-6"},
      {2, 1.25e-10f, 1, "1.3E-10"},
      {2, -2.45e-7f, 1, "-2.5E-7"},
      {2, 9.95e-9f, 1, "1.0E-8"},                                   // carry into the exponent
      {2, 4.64e-6f, 1, "4.6E-6"},
      {3, 4.65e-6f, 1, "4.65E-6"},
      {4, 4.65e-6f, 1, "4.650E-6"},
      {1, 2.5e-9f, 1, "3E-9"},
      {2, 4.65e-6f, DoseConversionFactor(du_mSv, au_Bq), "4.7E-3"},
      {2, 4.65e-6f, DoseConversionFactor(du_mkSv, au_kBq), "4.7E+3"},
      {2, 4.65e-6f, DoseConversionFactor(du_Sv, au_Ci), "1.7E+5"},  // 172050 exactly
      {2, 3.45e-9f, DoseConversionFactor(du_mkSv, au_kBq), "3.5E+0"},
      {1, 2.5e-9f, 0.3 * DoseConversionFactor(du_Sv, au_Bq), "8E-10"},  // an intake of 0.3 Bq
      {1, 1.5e-9f, 0.3, "5E-10"},
      {2, 0.0f, 1, "0.0E+0"},
      {2, 4.65e-6f, 0, "0.0E+0"},
      {2, std::numeric_limits<float>::infinity(), 1, "INF"},
      {2, std::numeric_limits<float>::quiet_NaN(), 1, "NAN"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FormatCoefficient(c.digits, c.stored, c.factor, ".").toStdString(), c.expected)
        << c.stored << " x " << c.factor;
  // The separator argument also applies to coefficients.
  EXPECT_EQ(FormatCoefficient(2, 4.65e-6f, 1, ","), "4,7E-6");
}

TEST(FormatFloatPattern, GroupsAndExponents) {
  // "# ##0" groups thousands with a space and drops the fraction, so 999999.4 gives "999 999".
  // "0.###e-0" writes the exponent with no plus sign or padding. -0.0001 rounds to 0 with no minus
  // sign.
  const struct { double x; const char* pattern; const char* expected; } cases[] = {
      {24110, "# ##0", "24 110"}, {1000, "# ##0", "1 000"}, {999999.4, "# ##0", "999 999"},
      {2.99e-7, "0.###e-0", "2.99e-7"}, {1.5e17, "0.###e-0", "1.5e17"}, {0.1, "0.###", "0.1"},
      {-0.0001, "0.###", "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloatPattern(c.x, c.pattern, ".").toStdString(), c.expected);
}

TEST(Units, ConversionFactor) {
  LocaleGuard g(QLocale::c());
  // 1.0E-8 Sv/Bq in mSv per kBq.
  EXPECT_NEAR(1.0e-8f * DoseConversionFactor(du_mSv, au_kBq), 1.0e-2, 1e-9);
  EXPECT_EQ(FormatScientific(2, 2.0e-9f * DoseConversionFactor(du_mkSv, au_Bq)), "2.0E-3");
  // Sv to rem is ×100 and per Bq to per Ci is ×3.7e10, giving 3.7e12.
  EXPECT_DOUBLE_EQ(DoseConversionFactor(du_Rem, au_Ci), 3.7e12);
}

TEST(Units, NameTables) {
  // With no language given, the Latin names are returned; the other languages have their own
  // tables.
  EXPECT_EQ(DoseUnitName(du_mkSv), QString::fromUtf8("\u00B5Sv"));
  EXPECT_EQ(ActivityUnitName(au_mkCi), QString::fromUtf8("\u00B5Ci"));
  EXPECT_EQ(DoseUnitName(du_ESv, l_Ukrainian), QString::fromUtf8("ЕЗв"));
  EXPECT_EQ(DoseUnitName(du_ESv, l_Russian), QString::fromUtf8("ЭЗв"));
  EXPECT_EQ(ActivityUnitName(au_Ci, l_Ukrainian), QString::fromUtf8("К") + QLatin1Char('i'));
  EXPECT_EQ(DoseUnitName(du_ERem), "Erem");
  EXPECT_EQ(DoseUnitName(du_ERem, l_Ukrainian), QString::fromUtf8("Эбер"));
  EXPECT_EQ(ActivityUnitName(au__pBq), "pBq");
  EXPECT_EQ(TimeUnitShortName(tuMkSec), QString::fromUtf8("\u00B5s"));
  EXPECT_EQ(TimeUnitShortName(tuHour, l_Ukrainian), QString::fromUtf8("год"));
  EXPECT_EQ(TimeUnitLongName(tuMSec, l_Ukrainian), QString::fromUtf8("м") + "i" + QString::fromUtf8("л") + "i" +
                                                     QString::fromUtf8("секунда"));
  // Sizes: SI prefixes of Sv and Bq, 1 rem = 0.01 Sv, 1 Ci = 3.7e10 Bq.
  const int exponents[15] = {-18, -15, -12, -9, -6, -3, -2, -1, 0, 3, 6, 9, 12, 15, 18};
  // The first 15 dose factors are the listed powers of ten. The next 15 are the rem units at 0.01
  // of each, and activity uses the same first half with curie multiples in its second half.
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(DoseFactor[i], static_cast<float>(std::pow(10.0, exponents[i]))) << i;
  for (int i = 0; i < 15; ++i) {
    EXPECT_FLOAT_EQ(DoseFactor[15 + i], DoseFactor[i] * 0.01f) << i;
    EXPECT_FLOAT_EQ(ActivityFactor[15 + i], ActivityFactor[i] * 3.7e10f) << i;
    EXPECT_FLOAT_EQ(ActivityFactor[i], DoseFactor[i]) << i;
  }
  // TimeFactor gives units per day: 1/365.25 for a year and 86400e6 microseconds per day.
  EXPECT_DOUBLE_EQ(TimeFactor[tuYear] * 365.25, 1.0);
  EXPECT_DOUBLE_EQ(TimeFactor[tuMkSec], 86400e6);
}

}  // namespace

}  // namespace kdv

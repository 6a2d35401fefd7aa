#include "settings/Units.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Pins the default locale for one test and restores it afterwards.
class LocaleGuard {
 public:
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
  const FmtCase cases[] = {
      {2, 3.4e-9, "3.4E-9"}, {2, 0, "0.0E+0"},      {1, 3.4e-9, "3E-9"},     {3, 1.23456e5, "1.23E+5"},
      {2, -2.5e-3, "-2.5E-3"}, {2, 9.96, "1.0E+1"}, {2, 1e-20, "1.0E-20"},  {4, 1.0, "1.000E+0"},
      {0, 7.7, "8E+0"},      {2, 2.0e-9f * (1.0f / 1e-6f), "2.0E-3"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatScientific(c.digits, c.x).toStdString(), c.expected) << c.x;
}

TEST(FormatSignificant, Patterns) {
  LocaleGuard g(QLocale::c());
  const FmtCase cases[] = {
      {3, 0.1, "0.1"},     {3, 0.25, "0.25"},   {3, 1, "1"},          {3, 0.0005, "5E-4"},  {3, 12.5, "12.5"},
      {3, 1234, "1.23E3"}, {3, 0, "0"},         {3, 5e-11, "0"},      {3, 123.4, "123"},    {3, 999.4, "999"},
      {1, 0.5, "0.5"},     {1, 7.2, "7"},       {1, 12, "1E1"},       {2, 0.123, "0.12"},   {2, 45.6, "46"},
      {2, 150, "1.5E2"},   {5, 12.3456, "12.346"}, {5, 0.123456, "0.12346"}, {9, 123.45678, "123.45678"},
      {0, 3.3, "3"},       {3, -0.25, "-0.25"}, {3, 0.05, "5E-2"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSignificant(c.digits, c.x).toStdString(), c.expected) << c.x;
  EXPECT_EQ(FormatSignificant(3, std::numeric_limits<double>::quiet_NaN()), "0");
}

TEST(NumberFormats, UseTheLocaleDecimalSeparator) {
  LocaleGuard g(QLocale(QLocale::German, QLocale::Germany));
  EXPECT_EQ(FormatScientific(2, 3.4e-9), "3,4E-9");
  EXPECT_EQ(FormatSignificant(3, 0.25), "0,25");
  EXPECT_EQ(FormatSignificant(3, 1234), "1,23E3");
  EXPECT_EQ(FormatFloatPattern(5.2713, "0.###"), "5,271");
}

TEST(FormatFloatPattern, GroupsAndExponents) {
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
  EXPECT_FLOAT_EQ(DoseConversionFactor(du_Rem, au_Ci), 3.7e10f / 0.01f);
}

TEST(Units, NameTables) {
  EXPECT_EQ(DoseUnitName(du_mkSv), QString::fromUtf8("\u00B5Sv"));
  EXPECT_EQ(ActivityUnitName(au_mkCi), QString::fromUtf8("\u00B5Ci"));
  EXPECT_EQ(DoseUnitName(du_ESv, l_Ukrainian), QString::fromUtf8("ЕЗв"));
  EXPECT_EQ(DoseUnitName(du_ESv, l_Russian), QString::fromUtf8("ЭЗв"));
  EXPECT_EQ(ActivityUnitName(au_Ci, l_Ukrainian), QString::fromUtf8("К") + QLatin1Char('i'));
  EXPECT_EQ(DoseUnitName(du_ERem), "Erem");
  EXPECT_EQ(ActivityUnitName(au__pBq), "pBq");
  EXPECT_EQ(TimeUnitShortName(tuMkSec), QString::fromUtf8("\u00B5s"));
  EXPECT_EQ(TimeUnitShortName(tuHour, l_Ukrainian), QString::fromUtf8("год"));
  EXPECT_EQ(TimeUnitLongName(tuMSec, l_Ukrainian), QString::fromUtf8("м") + "i" + QString::fromUtf8("л") + "i" +
                                                     QString::fromUtf8("секунда"));
  // Sizes: SI prefixes of Sv and Bq, 1 rem = 0.01 Sv, 1 Ci = 3.7e10 Bq.
  const int exponents[15] = {-18, -15, -12, -9, -6, -3, -2, -1, 0, 3, 6, 9, 12, 15, 18};
  for (int i = 0; i < 15; ++i) EXPECT_FLOAT_EQ(DoseFactor[i], static_cast<float>(std::pow(10.0, exponents[i]))) << i;
  for (int i = 0; i < 15; ++i) {
    EXPECT_FLOAT_EQ(DoseFactor[15 + i], DoseFactor[i] * 0.01f) << i;
    EXPECT_FLOAT_EQ(ActivityFactor[15 + i], ActivityFactor[i] * 3.7e10f) << i;
    EXPECT_FLOAT_EQ(ActivityFactor[i], DoseFactor[i]) << i;
  }
  EXPECT_DOUBLE_EQ(TimeFactor[tuYear] * 365.25, 1.0);
  EXPECT_DOUBLE_EQ(TimeFactor[tuMkSec], 86400e6);
}

}  // namespace

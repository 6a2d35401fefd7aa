// Units of measure, languages and number formats shared by every page.
#pragma once

#include <QString>
#include <cstdint>

namespace kdv {

enum LanguageId : uint8_t { l_English, l_Russian, l_Ukrainian };
constexpr int XJLanguageCount = 3;

enum DoseUnitKind : uint8_t {
  du_aSv, du_fSv, du_pSv, du_nSv, du_mkSv, du_mSv, du_cSv, du_dSv, du_Sv, du_kSv,
  du__MSv, du_GSv, du_TSv, du__PSv, du_ESv,
  du_aRem, du_fRem, du_pRem, du_nRem, du_mkRem, du_mRem, du_cRem, du_dRem, du_Rem, du_kRem,
  du__MRem, du_GRem, du_TRem, du__PRem, du_ERem
};

enum ActivityUnitKind : uint8_t {
  au_aBq, au_fBq, au__pBq, au_nBq, au_mkBq, au__mBq, au_cBq, au_dBq, au_Bq, au_kBq,
  au_MBq, au_GBq, au_TBq, au_PBq, au_EBq,
  au_aCi, au_fCi, au_pCi, au_nCi, au_mkCi, au_mCi, au_cCi, au_dCi, au_Ci, au_kCi,
  au__MCi, au_GCi, au_TCi, au__PCi, au_ECi
};

enum DurationUnit : uint8_t { tuYear, tuDay, tuHour, tuMin, tuSec, tuMSec, tuMkSec };

constexpr int XJDoseUnitCount = 30;
constexpr int XJActivityUnitCount = 30;
constexpr int XJTimeUnitCount = 7;

// Bit n stands for the unit of ordinal n.
using DoseUnitSet = uint32_t;
using ActivityUnitSet = uint32_t;
using DurationUnitSet = uint8_t;

// Indexed by language * 30 + ordinal (time units: language * 7 + ordinal).
extern const char* const DoseUnitNames[XJLanguageCount * XJDoseUnitCount];
extern const char* const ActivityUnitNames[XJLanguageCount * XJActivityUnitCount];
extern const char* const TimeUnitShortNames[XJLanguageCount * XJTimeUnitCount];
extern const char* const TimeUnitLongNames[XJLanguageCount * XJTimeUnitCount];

extern const double DoseFactor[XJDoseUnitCount];        // one unit in Sv
extern const double ActivityFactor[XJActivityUnitCount]; // one unit in Bq
extern const double TimeFactor[XJTimeUnitCount];       // units in one day

QString DoseUnitName(DoseUnitKind u, LanguageId l = l_English);
QString ActivityUnitName(ActivityUnitKind u, LanguageId l = l_English);
QString TimeUnitShortName(DurationUnit u, LanguageId l = l_English);
QString TimeUnitLongName(DurationUnit u, LanguageId l = l_English);

// Factor r for showing a coefficient stored in Sv/Bq as du per au: value * r,
// both in double precision, so that the shown value is rounded only once.
double DoseConversionFactor(DoseUnitKind du, ActivityUnitKind au);

constexpr double ZeroThreshold = 1e-10;

QString FormatScientific(int digits, double x);
QString FormatScientific(int digits, double x, const QString& decimalSep);
QString FormatSignificant(int digits, double x);

// Float formatting with a picture such as "0.###", "0.00E+0", "0.###e-0" or
// "# ##0": '0' a digit, '#' an optional digit, '.' the decimal point, E+/E-/e+/e-
// an exponent (sign always / only when negative), a blank in the integer part a
// group gap of three digits. decimalSep empty means the user's locale. Digits
// never come from the C library, whose locale a running application changes;
// exact ties round half away from zero.
QString FormatFloatPattern(double x, const QString& pattern, const QString& decimalSep = QString());

// Shortest text that reads back to the same float, "." as decimal separator.
QString FloatText(float v);

// The user's decimal separator, or "." while a DecimalPointOverride lives on
// this thread.
QString LocaleDecimalSeparator();

// Tables built while one lives write their numbers with a point whatever the
// user's locale: saved files have to read the same everywhere. Nests; one
// made with on false changes nothing.
class DecimalPointOverride {
 public:
  explicit DecimalPointOverride(bool on = true);
  ~DecimalPointOverride();
  DecimalPointOverride(const DecimalPointOverride&) = delete;
  DecimalPointOverride& operator=(const DecimalPointOverride&) = delete;

 private:
  bool FOn;
};

}  // namespace kdv

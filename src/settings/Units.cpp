#include "settings/Units.h"

#include "settings/CoefficientText.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace kdv {

const char* const DoseUnitNames[XJLanguageCount * XJDoseUnitCount] = {
  // English
  "aSv", "fSv", "pSv", "nSv", "\u00B5Sv", "mSv", "cSv", "dSv", "Sv", "kSv",
  "MSv", "GSv", "TSv", "PSv", "ESv",
  "arem", "frem", "prem", "nrem", "\u00B5rem", "mrem", "crem", "drem", "rem", "krem",
  "Mrem", "Grem", "Trem", "Prem", "Erem",
  // Russian
  "аЗв", "фЗв", "пЗв", "нЗв", "мкЗв", "мЗв", "сЗв", "дЗв", "Зв", "кЗв",
  "МЗв", "ГЗв", "ТЗв", "ПЗв", "ЭЗв",
  "абэр", "фбэр", "пбэр", "нбэр", "мкбэр", "мбэр", "сбэр", "дбэр", "бэр", "кбэр",
  "Мбэр", "Гбэр", "Тбэр", "Пбэр", "Эбэр",
  // Ukrainian
  "аЗв", "фЗв", "пЗв", "нЗв", "мкЗв", "мЗв", "сЗв", "дЗв", "Зв", "кЗв",
  "МЗв", "ГЗв", "ТЗв", "ПЗв", "ЕЗв",
  "абер", "фбер", "пбер", "нбер", "мкбер", "мбер", "сбер", "дбер", "бер", "кбер",
  "Мбер", "Гбер", "Тбер", "Пбер", "Эбер",
};

const char* const ActivityUnitNames[XJLanguageCount * XJActivityUnitCount] = {
  // English
  "aBq", "fBq", "pBq", "nBq", "\u00B5Bq", "mBq", "cBq", "dBq", "Bq", "kBq",
  "MBq", "GBq", "TBq", "PBq", "EBq",
  "aCi", "fCi", "pCi", "nCi", "\u00B5Ci", "mCi", "cCi", "dCi", "Ci", "kCi",
  "MCi", "GCi", "TCi", "PCi", "ECi",
  // Russian
  "аБк", "фБк", "пБк", "нБк", "мкБк", "мБк", "сБк", "дБк", "Бк", "кБк",
  "МБк", "ГБк", "ТБк", "ПБк", "ЭБк",
  "аКи", "фКи", "пКи", "нКи", "мкКи", "мКи", "сКи", "дКи", "Ки", "кКи",
  "МКи", "ГКи", "ТКи", "ПКи", "ЭКи",
  // Ukrainian (the "i" is the Latin letter)
  "аБк", "фБк", "пБк", "нБк", "мкБк", "мБк", "сБк", "дБк", "Бк", "кБк",
  "МБк", "ГБк", "ТБк", "ПБк", "ЕБк",
  "аКi", "фКi", "пКi", "нКi", "мкКi", "мКi", "сКi", "дКi", "Кi", "кКi",
  "МКi", "ГКi", "ТКi", "ПКi", "ЕКi",
};

const char* const TimeUnitShortNames[XJLanguageCount * XJTimeUnitCount] = {
  "y", "d", "h", "m", "s", "ms", "\u00B5s",
  "л", "д", "ч", "мин", "с", "мс", "мкс",
  "р", "д", "год", "хв", "с", "мс", "мкс",
};

const char* const TimeUnitLongNames[XJLanguageCount * XJTimeUnitCount] = {
  "year", "day", "hour", "minute", "second", "millisecond", "microsecond",
  "год", "день", "час", "минута", "секунда", "миллисекунда", "микросекунда",
  "рiк", "день", "година", "хвилина", "секунда", "мiлiсекунда", "мiкросекунда",
};

// Double precision: in single precision 1/0.001f is 999.99994, which turns a
// stored 3.45E-9 Sv/Bq into 3.4E-6 mSv/Bq.
const double DoseFactor[XJDoseUnitCount] = {
  1e-18, 1e-15, 1e-12, 1e-09, 1e-06, 1e-3, 1e-2, 1e-1, 1.0, 1e3,
  1e6, 1e9, 1e12, 1e15, 1e18,
  1e-20, 1e-17, 1e-14, 1e-11, 1e-08, 1e-05, 1e-4, 1e-3, 1e-2, 10.0,
  1e4, 1e7, 1e10, 1e13, 1e16,
};

const double ActivityFactor[XJActivityUnitCount] = {
  1e-18, 1e-15, 1e-12, 1e-09, 1e-06, 1e-3, 1e-2, 1e-1, 1.0, 1e3,
  1e6, 1e9, 1e12, 1e15, 1e18,
  3.7e-08, 3.7e-05, 3.7e-2, 37.0, 3.7e4, 3.7e7, 3.7e8, 3.7e9, 3.7e10, 3.7e13,
  3.7e16, 3.7e19, 3.7e22, 3.7e25, 3.7e28,
};

const double TimeFactor[XJTimeUnitCount] = {
  1.0 / 365.25, 1.0, 24.0, 1440.0, 86400.0, 86400000.0, 86400000000.0,
};

QString DoseUnitName(DoseUnitKind u, LanguageId l) {
  return QString::fromUtf8(DoseUnitNames[l * XJDoseUnitCount + u]);
}
QString ActivityUnitName(ActivityUnitKind u, LanguageId l) {
  return QString::fromUtf8(ActivityUnitNames[l * XJActivityUnitCount + u]);
}
QString TimeUnitShortName(DurationUnit u, LanguageId l) {
  return QString::fromUtf8(TimeUnitShortNames[l * XJTimeUnitCount + u]);
}
QString TimeUnitLongName(DurationUnit u, LanguageId l) {
  return QString::fromUtf8(TimeUnitLongNames[l * XJTimeUnitCount + u]);
}

double DoseConversionFactor(DoseUnitKind du, ActivityUnitKind au) {
  return ActivityFactor[au] / DoseFactor[du];
}

namespace {
thread_local int PointOverrides = 0;
}

DecimalPointOverride::DecimalPointOverride(bool on) : FOn(on) {
  if (FOn) ++PointOverrides;
}
DecimalPointOverride::~DecimalPointOverride() {
  if (FOn) --PointOverrides;
}

QString LocaleDecimalSeparator() {
  if (PointOverrides > 0) return QStringLiteral(".");
  // Asked for every number a table formats or reads: the text of the last
  // locale seen is kept, per thread, instead of being built anew each time.
  thread_local QLocale seen;
  thread_local QString separator = seen.decimalPoint();
  const QLocale now;
  if (now != seen) {
    seen = now;
    separator = now.decimalPoint();
  }
  return separator;
}

QString FloatText(float v) {
  if (std::isnan(v)) return QStringLiteral("nan");
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

namespace {

// The decimal digits of a non-negative finite value: value = 0.d1d2d3... x 10^Point.
struct DecimalDigits {
  std::string Digits;  // no leading zeros; empty for zero
  int Point = 0;
};

// Parses to_chars' scientific output "d.ddde-05" of a non-negative value.
DecimalDigits ParseScientific(const char* begin, const char* end) {
  DecimalDigits d;
  const char* e = std::find(begin, end, 'e');
  for (const char* p = begin; p < e; ++p)
    if (*p != '.') d.Digits += *p;
  int exponent = 0;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), end, exponent);
  d.Point = exponent + 1;
  const size_t first = d.Digits.find_first_not_of('0');
  if (first == std::string::npos) return DecimalDigits{};
  d.Digits.erase(0, first);
  d.Point -= static_cast<int>(first);
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  return d;
}

DecimalDigits ShortestDigits(double a) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  return ParseScientific(buf, r.ptr);
}

// Every digit of the binary value: a double has at most 767 significant ones.
DecimalDigits ExactDigits(double a) {
  char buf[800];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 770);
  return ParseScientific(buf, r.ptr);
}

// Cuts the digits to the first `keep`, rounding half up on the digits as
// they stand.
void RoundHalfUp(DecimalDigits& d, int keep) {
  if (keep >= static_cast<int>(d.Digits.size())) return;
  if (keep < 0) {
    d = DecimalDigits{};
    return;
  }
  const bool up = d.Digits[keep] >= '5';
  d.Digits.resize(keep);
  if (up) {
    int i = keep - 1;
    while (i >= 0 && d.Digits[i] == '9') d.Digits[i--] = '0';
    if (i >= 0) {
      ++d.Digits[i];
    } else {
      // 9.99 up to 10.0: one more place.
      d.Digits = "1";
      ++d.Point;
    }
  }
  while (!d.Digits.empty() && d.Digits.back() == '0') d.Digits.pop_back();
  if (d.Digits.empty()) d = DecimalDigits{};
}

// Keeps the first `keep` digits of |a|, rounding half away from zero on the
// exact binary value. The shortest round-trip digits decide unless they end
// in a 5 just past the cut: a tie boundary shorter than them would itself be
// the shortest text, so only then can the binary value lie on the other side
// of (or on) the boundary, and the exact digits are read.
DecimalDigits RoundDigits(double a, int keep, bool byFraction, int fraction) {
  DecimalDigits d = ShortestDigits(a);
  if (d.Digits.empty()) return d;
  if (byFraction) keep = d.Point + fraction;
  // Beyond 15 digits, or with the few bits of a subnormal, the shortest text
  // is no longer the value rounded: read the exact digits.
  if (keep > 15 || a < std::numeric_limits<double>::min()) {
    d = ExactDigits(a);
    if (byFraction) keep = d.Point + fraction;
  }
  const int n = static_cast<int>(d.Digits.size());
  if (keep >= n) return d;
  if (keep + 1 == n && d.Digits.back() == '5') {
    d = ExactDigits(a);
    if (byFraction) keep = d.Point + fraction;
  }
  RoundHalfUp(d, keep);
  return d;
}

// |a| rounded to `decimals` fraction digits: integer digits ("0" for none) and
// the fraction digits, at most `decimals` of them.
void FixedParts(double a, int decimals, std::string& intPart, std::string& fracPart) {
  // The common case straight from to_chars, which rounds the exact value to
  // nearest: the same as half away from zero unless the value lies exactly
  // halfway, and then the digit after the last shows as a plain 5.
  if (decimals >= 0 && decimals <= 17 && a < 1e15) {
    char probe[64], buf[64];
    const auto p = std::to_chars(probe, probe + sizeof probe, a, std::chars_format::fixed, decimals + 1);
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, decimals);
    if (p.ec == std::errc() && p.ptr[-1] != '5' && r.ec == std::errc()) {
      const char* end = r.ptr;
      const char* dot = std::find(static_cast<const char*>(buf), end, '.');
      intPart.assign(static_cast<const char*>(buf), dot);
      fracPart.assign(dot < end ? dot + 1 : end, end);
      while (!fracPart.empty() && fracPart.back() == '0') fracPart.pop_back();
      return;
    }
  }
  const DecimalDigits d = RoundDigits(a, 0, true, decimals);
  const int n = static_cast<int>(d.Digits.size());
  intPart.clear();
  for (int i = 0; i < d.Point; ++i) intPart += i < n ? d.Digits[i] : '0';
  if (intPart.empty()) intPart = "0";
  if (d.Point < 0) fracPart = std::string(static_cast<size_t>(-d.Point), '0') + d.Digits;
  else fracPart = d.Point < n ? d.Digits.substr(static_cast<size_t>(d.Point)) : std::string();
}

// |a| rounded to `significant` digits: the mantissa digits (first one before
// the point) and the decimal exponent. Zero gives "0" and 0.
void ScientificParts(double a, int significant, std::string& mantissa, int& exponent) {
  const DecimalDigits d = RoundDigits(a, significant, false, 0);
  if (d.Digits.empty()) {
    mantissa = "0";
    exponent = 0;
    return;
  }
  mantissa = d.Digits;
  exponent = d.Point - 1;
}

struct Picture {
  int intZeros = 0;      // '0' before the point
  bool grouped = false;  // a blank among the integer placeholders
  int fracZeros = 0;     // '0' after the point
  int fracMax = 0;       // '0' and '#' after the point
  bool hasExp = false;
  QChar expLetter = 'E';
  bool expPlus = false;  // E+: sign always
  int expDigits = 1;
};

Picture ParsePicture(const QString& p) {
  Picture pic;
  int i = 0;
  const int n = p.size();
  for (; i < n && p[i] != '.' && p[i] != 'e' && p[i] != 'E'; ++i) {
    if (p[i] == '0') ++pic.intZeros;
    else if (p[i] == ' ') pic.grouped = true;
  }
  if (i < n && p[i] == '.') {
    for (++i; i < n && p[i] != 'e' && p[i] != 'E'; ++i) {
      if (p[i] == '0') { ++pic.fracZeros; ++pic.fracMax; }
      else if (p[i] == '#') ++pic.fracMax;
    }
  }
  if (i + 1 < n && (p[i] == 'e' || p[i] == 'E') && (p[i + 1] == '+' || p[i + 1] == '-')) {
    pic.hasExp = true;
    pic.expLetter = p[i];
    pic.expPlus = p[i + 1] == '+';
    pic.expDigits = 0;
    for (i += 2; i < n && p[i] == '0'; ++i) ++pic.expDigits;
    if (pic.expDigits == 0) pic.expDigits = 1;
  }
  return pic;
}

QString ExponentText(int exponent, bool plus, int minDigits) {
  QString digits = QString::number(std::abs(exponent));
  while (digits.size() < minDigits) digits.prepend('0');
  return (exponent < 0 ? QStringLiteral("-") : plus ? QStringLiteral("+") : QString()) + digits;
}

}  // namespace

QString FormatFloatPattern(double x, const QString& pattern, const QString& decimalSep) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  const QString sep = decimalSep.isEmpty() ? LocaleDecimalSeparator() : decimalSep;
  // Tables format column after column with one picture: read it once.
  thread_local QString lastPattern;
  thread_local Picture lastPicture;
  if (pattern != lastPattern || lastPattern.isNull()) {
    lastPicture = ParsePicture(pattern);
    lastPattern = pattern;
  }
  const Picture pic = lastPicture;
  const double a = std::fabs(x);
  std::string intDigits, fracDigits;
  QString expText;
  if (pic.hasExp) {
    int exponent = 0;
    ScientificParts(a, pic.fracMax + 1, intDigits, exponent);
    fracDigits = intDigits.substr(1);
    intDigits.resize(1);
    expText = QString(pic.expLetter) + ExponentText(exponent, pic.expPlus, pic.expDigits);
  } else {
    FixedParts(a, pic.fracMax, intDigits, fracDigits);
  }
  if (static_cast<int>(fracDigits.size()) < pic.fracZeros) fracDigits.append(pic.fracZeros - fracDigits.size(), '0');
  const bool zero = intDigits.find_first_not_of('0') == std::string::npos &&
                    fracDigits.find_first_not_of('0') == std::string::npos;
  if (!pic.hasExp) {
    // Leading zeros only as many as the picture asks for.
    if (intDigits == "0" && pic.intZeros == 0) intDigits.clear();
    if (static_cast<int>(intDigits.size()) < pic.intZeros) intDigits.insert(0, pic.intZeros - intDigits.size(), '0');
    if (pic.grouped)
      for (int pos = static_cast<int>(intDigits.size()) - 3; pos > 0; pos -= 3) intDigits.insert(pos, 1, ' ');
  }
  // One string built once: tables format thousands of cells.
  QString out;
  out.reserve(static_cast<qsizetype>(intDigits.size() + fracDigits.size()) + sep.size() + expText.size() + 1);
  if (std::signbit(x) && !zero) out += QLatin1Char('-');
  out += QLatin1String(intDigits.data(), static_cast<qsizetype>(intDigits.size()));
  if (!fracDigits.empty()) {
    out += sep;
    out += QLatin1String(fracDigits.data(), static_cast<qsizetype>(fracDigits.size()));
  }
  out += expText;
  return out;
}

QString FormatScientific(int digits, double x) { return FormatScientific(digits, x, LocaleDecimalSeparator()); }

namespace {

// ScientificParts without allocating, for the usual case: a normal value cut
// to at most 15 digits whose shortest digits do not end in a 5 just past the
// cut (that tie needs the exact digits). False leaves it to ScientificParts.
bool QuickScientificParts(double a, int significant, char* mantissa, int& exponent) {
  if (significant > 15 || !(a >= std::numeric_limits<double>::min())) return false;
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  const char* e = std::find(buf, r.ptr, 'e');
  char digits[24];
  int n = 0;
  for (const char* p = buf; p < e && n < 24; ++p)
    if (*p != '.') digits[n++] = *p;
  std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
  while (n > 1 && digits[n - 1] == '0') --n;
  if (significant < n) {
    if (significant + 1 == n && digits[n - 1] == '5') return false;
    const bool up = digits[significant] >= '5';
    n = significant;
    if (up) {
      int i = n - 1;
      while (i >= 0 && digits[i] == '9') digits[i--] = '0';
      if (i >= 0) {
        ++digits[i];
      } else {  // 9.99 up to 10.0
        digits[0] = '1';
        for (int k = 1; k < n; ++k) digits[k] = '0';
        ++exponent;
      }
    }
  }
  for (int k = 0; k < significant; ++k) mantissa[k] = k < n ? digits[k] : '0';
  return true;
}

}  // namespace

namespace {

// The picture "0.00E+0" written out directly: tables format thousands of cells.
QString ScientificText(bool minus, const char* mantissa, int significant, int exponent, const QString& decimalSep) {
  char exp[8];
  char* expEnd = std::to_chars(exp, exp + sizeof exp, std::abs(exponent)).ptr;
  const qsizetype sepSize = significant > 1 ? decimalSep.size() + significant - 1 : 0;
  QString out(minus + 1 + sepSize + 2 + (expEnd - exp), Qt::Uninitialized);
  QChar* p = out.data();
  if (minus) *p++ = QLatin1Char('-');
  *p++ = QLatin1Char(mantissa[0]);
  if (significant > 1) {
    for (QChar c : decimalSep) *p++ = c;
    for (int k = 1; k < significant; ++k) *p++ = QLatin1Char(mantissa[k]);
  }
  *p++ = QLatin1Char('E');
  *p++ = QLatin1Char(exponent < 0 ? '-' : '+');
  for (const char* c = exp; c < expEnd; ++c) *p++ = QLatin1Char(*c);
  return out;
}

int SignificantDigits(int digits) { return digits < 2 ? 1 : std::min(digits, 41); }

// The exact product of two decimals.
DecimalDigits Multiply(const DecimalDigits& a, const DecimalDigits& b) {
  if (a.Digits.empty() || b.Digits.empty()) return DecimalDigits{};
  const size_t na = a.Digits.size(), nb = b.Digits.size();
  std::vector<int> sum(na + nb, 0);
  for (size_t i = 0; i < na; ++i)
    for (size_t j = 0; j < nb; ++j) sum[i + j + 1] += (a.Digits[i] - '0') * (b.Digits[j] - '0');
  for (size_t k = sum.size() - 1; k > 0; --k) {
    sum[k - 1] += sum[k] / 10;
    sum[k] %= 10;
  }
  DecimalDigits p;
  p.Point = a.Point + b.Point;
  for (int v : sum) p.Digits += static_cast<char>('0' + v);
  const size_t first = p.Digits.find_first_not_of('0');
  p.Digits.erase(0, first);
  p.Point -= static_cast<int>(first);
  while (!p.Digits.empty() && p.Digits.back() == '0') p.Digits.pop_back();
  return p;
}

}  // namespace

QString FormatScientific(int digits, double x, const QString& decimalSep) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  const int significant = SignificantDigits(digits);
  char quick[16];
  std::string slow;
  const char* mantissa = quick;
  int exponent = 0;
  if (!QuickScientificParts(std::fabs(x), significant, quick, exponent)) {
    ScientificParts(std::fabs(x), significant, slow, exponent);
    slow.resize(significant, '0');
    mantissa = slow.data();
  }
  const bool minus = std::signbit(x) && std::any_of(mantissa, mantissa + significant, [](char c) { return c != '0'; });
  return ScientificText(minus, mantissa, significant, exponent, decimalSep);
}

QString FormatCoefficient(int digits, float stored, double factor, const QString& decimalSep) {
  const double shown = stored * factor;
  if (!std::isfinite(shown)) return FormatScientific(digits, shown, decimalSep);
  const int significant = SignificantDigits(digits);
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(stored), std::chars_format::scientific);
  const DecimalDigits value = ParseScientific(buf, r.ptr);
  // Unit factors are short decimals (1E+3, 3.7E+10) whose quotients in
  // binary are not: fifteen digits give them back.
  r = std::to_chars(buf, buf + sizeof buf, std::fabs(factor), std::chars_format::scientific, 14);
  DecimalDigits d = Multiply(value, ParseScientific(buf, r.ptr));
  RoundHalfUp(d, significant);
  std::string mantissa = d.Digits.empty() ? std::string("0") : d.Digits;
  mantissa.resize(significant, '0');
  const int exponent = d.Digits.empty() ? 0 : d.Point - 1;
  return ScientificText(!d.Digits.empty() && std::signbit(stored) != std::signbit(factor), mantissa.data(), significant,
                        exponent, decimalSep);
}

QString CoefficientCellText(int digits, float stored, double factor, const QString& decimalSep) {
  return std::isnan(stored) || std::isnan(factor) ? QString() : FormatCoefficient(digits, stored, factor, decimalSep);
}

QString FormatSignificant(int digits, double x) {
  if (digits < 1) digits = 1;
  if (digits > 8) digits = 8;
  const double d = std::fabs(x);
  if (std::isnan(x) || d < ZeroThreshold) return QStringLiteral("0");
  const double upper = digits == 1 ? 10 : digits == 2 ? 100 : 1000;
  const QString k(digits > 4 ? digits - 4 : 0, '#');
  QString pattern;
  if (d < 0.1 || d >= upper) {
    static const char* const exp[] = {"0E-0", "0.#E-0", "0.##E-0"};
    pattern = digits <= 3 ? QString::fromLatin1(exp[digits - 1]) : QStringLiteral("0.###") + k + QStringLiteral("E-0");
  } else if (d < 1) {
    static const char* const p[] = {"0.0", "0.##", "0.###"};
    pattern = digits <= 3 ? QString::fromLatin1(p[digits - 1]) : QStringLiteral("0.####") + k;
  } else if (d < 10) {
    static const char* const p[] = {"0", "0.#", "0.##"};
    pattern = digits <= 3 ? QString::fromLatin1(p[digits - 1]) : QStringLiteral("0.###") + k;
  } else if (d < 100) {
    pattern = digits == 2 ? QStringLiteral("00") : digits == 3 ? QStringLiteral("00.#") : QStringLiteral("00.##") + k;
  } else {
    pattern = digits == 3 ? QStringLiteral("000") : QStringLiteral("000.#") + k;
  }
  return FormatFloatPattern(x, pattern);
}

}  // namespace kdv

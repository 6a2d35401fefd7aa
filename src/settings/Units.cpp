#include "settings/Units.h"

#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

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
  "Мбер", "Гбер", "Тбер", "Пбер", "Ебер",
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

const float DoseFactor[XJDoseUnitCount] = {
  1e-18f, 1e-15f, 1e-12f, 1e-09f, 1e-06f, 0.001f, 0.01f, 0.1f, 1.0f, 1000.0f,
  1e6f, 1e9f, 1e12f, 1e15f, 1e18f,
  1e-20f, 1e-17f, 1e-14f, 1e-11f, 1e-08f, 1e-05f, 0.0001f, 0.001f, 0.01f, 10.0f,
  1e4f, 1e7f, 1e10f, 1e13f, 1e16f,
};

const float ActivityFactor[XJActivityUnitCount] = {
  1e-18f, 1e-15f, 1e-12f, 1e-09f, 1e-06f, 0.001f, 0.01f, 0.1f, 1.0f, 1000.0f,
  1e6f, 1e9f, 1e12f, 1e15f, 1e18f,
  3.7e-08f, 3.7e-05f, 0.037f, 37.0f, 37000.0f, 3.7e7f, 3.7e8f, 3.7e9f, 3.7e10f, 3.7e13f,
  3.7e16f, 3.7e19f, 3.7e22f, 3.7e25f, 3.7e28f,
};

const double TimeFactor[XJTimeUnitCount] = {
  1.0 / 365.25, 1.0, 24.0, 1440.0, 86400.0, 86400000.0, 86400000000.0,
};

QString DoseUnitName(TXJDoseUnit u, TXJLanguage l) {
  return QString::fromUtf8(DoseUnitNames[l * XJDoseUnitCount + u]);
}
QString ActivityUnitName(TXJActivityUnit u, TXJLanguage l) {
  return QString::fromUtf8(ActivityUnitNames[l * XJActivityUnitCount + u]);
}
QString TimeUnitShortName(TXJTimeUnit u, TXJLanguage l) {
  return QString::fromUtf8(TimeUnitShortNames[l * XJTimeUnitCount + u]);
}
QString TimeUnitLongName(TXJTimeUnit u, TXJLanguage l) {
  return QString::fromUtf8(TimeUnitLongNames[l * XJTimeUnitCount + u]);
}

float DoseConversionFactor(TXJDoseUnit du, TXJActivityUnit au) {
  return ActivityFactor[au] / DoseFactor[du];
}

QString LocaleDecimalSeparator() { return QLocale().decimalPoint(); }

QString FloatText(float v) {
  if (std::isnan(v)) return QStringLiteral("nan");
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return QString::fromLatin1(buf, static_cast<int>(r.ptr - buf));
}

namespace {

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

// Drops optional trailing fraction digits and returns int and fraction text.
void SplitDigits(const char* s, QString& intPart, QString& fracPart, int fracZeros) {
  QString t = QString::fromLatin1(s);
  const int dot = t.indexOf('.');
  intPart = dot < 0 ? t : t.left(dot);
  fracPart = dot < 0 ? QString() : t.mid(dot + 1);
  while (fracPart.size() > fracZeros && fracPart.endsWith('0')) fracPart.chop(1);
}

bool AllZeroDigits(const QString& a, const QString& b) {
  for (QChar c : a) if (c != '0') return false;
  for (QChar c : b) if (c != '0') return false;
  return true;
}

}  // namespace

QString FormatFloatPattern(double x, const QString& pattern, const QString& decimalSep) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  const QString sep = decimalSep.isEmpty() ? LocaleDecimalSeparator() : decimalSep;
  const Picture pic = ParsePicture(pattern);
  const bool negative = std::signbit(x);
  const double a = std::fabs(x);
  char buf[512];
  QString intPart, fracPart, expText;
  if (pic.hasExp) {
    std::snprintf(buf, sizeof buf, "%.*e", pic.fracMax, a);
    char* e = std::strchr(buf, 'e');
    int exponent = std::atoi(e + 1);
    *e = '\0';
    SplitDigits(buf, intPart, fracPart, pic.fracZeros);
    if (a == 0) exponent = 0;
    QString digits = QString::number(std::abs(exponent));
    while (digits.size() < pic.expDigits) digits.prepend('0');
    QString sign = exponent < 0 ? QStringLiteral("-") : (pic.expPlus ? QStringLiteral("+") : QString());
    expText = QString(pic.expLetter) + sign + digits;
  } else {
    std::snprintf(buf, sizeof buf, "%.*f", pic.fracMax, a);
    SplitDigits(buf, intPart, fracPart, pic.fracZeros);
    // Leading zeros only as many as the picture asks for.
    while (intPart.size() > 1 && intPart.startsWith('0')) intPart.remove(0, 1);
    if (intPart == "0" && pic.intZeros == 0) intPart.clear();
    while (intPart.size() < pic.intZeros) intPart.prepend('0');
    if (pic.grouped) {
      for (int pos = intPart.size() - 3; pos > 0; pos -= 3) intPart.insert(pos, ' ');
    }
  }
  QString out;
  if (negative && !AllZeroDigits(intPart, fracPart)) out += '-';
  out += intPart;
  if (!fracPart.isEmpty()) out += sep + fracPart;
  out += expText;
  return out;
}

QString FormatScientific(int digits, double x) { return FormatScientific(digits, x, LocaleDecimalSeparator()); }

// The picture "0.00E+0" written out directly: tables format thousands of cells.
QString FormatScientific(int digits, double x, const QString& decimalSep) {
  if (std::isnan(x)) return QStringLiteral("NAN");
  if (std::isinf(x)) return x > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
  const int decimals = digits < 2 ? 0 : std::min(digits - 1, 40);
  char buf[96];
  const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific, decimals);
  const char* end = r.ptr;
  const char* e = std::find(static_cast<const char*>(buf), end, 'e');
  const char* m = buf;
  bool negative = false;
  if (*m == '-') {
    negative = true;
    ++m;
  }
  bool zero = true;
  for (const char* p = m; p < e; ++p) zero &= *p == '0' || *p == '.';
  QString out;
  out.reserve(static_cast<int>(end - buf) + decimalSep.size());
  if (negative && !zero) out += QLatin1Char('-');
  for (const char* p = m; p < e; ++p) {
    if (*p == '.') out += decimalSep;
    else out += QLatin1Char(*p);
  }
  out += QLatin1Char('E');
  const char* exp = e + 1;
  out += QLatin1Char(*exp == '-' ? '-' : '+');
  if (*exp == '-' || *exp == '+') ++exp;
  while (exp + 1 < end && *exp == '0') ++exp;
  out += QLatin1String(exp, static_cast<int>(end - exp));
  return out;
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

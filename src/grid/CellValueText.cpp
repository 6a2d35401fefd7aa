/*
 * Turns cell text into int, double, date and time values, stripping spaces first, and formats
 * dates and times in the locale's short form. Doubles try a fast path on a local char buffer
 * before the QString route, and a non-finite result counts as failure.
 */
#include "grid/CellValueText.h"

#include "settings/Units.h"

#include <QLocale>
#include <charconv>
#include <cmath>

namespace kdv {

namespace {

QString NoSpaces(QString s) { return s.remove(QLatin1Char(' ')); }

// Plain ASCII numbers ([+-]digits[.digits][e[+-]digits], blanks and the
// decimal separator allowed) are read without building strings: sorting a long
// float column reads every cell twice. Anything else takes the general way.
enum class FastParse { Done, Failed, Other };
FastParse ParseFloatFast(const QString& text, const QString& sep, double& v) {
  // Text over 48 characters goes the general way, so the 48-byte buffer cannot overflow: each kept
  // character adds one byte.
  if (sep.size() != 1 || text.size() > 48) return FastParse::Other;
  const QChar point = sep[0];
  char buf[48];
  int n = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char(' ')) continue;
    const char16_t u = c.unicode();
    // A literal '.' is kept as well, so with separator ',' the text "1.5" still reads as 1.5.
    if (c == point) buf[n++] = '.';
    else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E') buf[n++] = char(u);
    else return FastParse::Other;
  }
  // The strict shape, or the general way decides.
  int i = 0;
  if (i < n && (buf[i] == '+' || buf[i] == '-')) ++i;
  // std::from_chars refuses a leading '+', so parsing starts past it.
  const int start = n > 0 && buf[0] == '+' ? 1 : 0;
  int digits = 0;
  while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++digits;
  if (i < n && buf[i] == '.') {
    ++i;
    while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++digits;
  }
  // At least one digit is needed before the exponent: "e5" and "." go the general way.
  if (digits == 0) return FastParse::Other;
  if (i < n && (buf[i] == 'e' || buf[i] == 'E')) {
    ++i;
    if (i < n && (buf[i] == '+' || buf[i] == '-')) ++i;
    int exp = 0;
    while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++exp;
    if (exp == 0) return FastParse::Other;
  }
  if (i != n) return FastParse::Other;
  const auto r = std::from_chars(buf + start, buf + n, v);
  // A value out of double's range makes from_chars fail, and the general way then decides.
  if (r.ec != std::errc() || r.ptr != buf + n) return FastParse::Other;
  return std::isfinite(v) ? FastParse::Done : FastParse::Failed;
}

}  // namespace

bool CellValueText::ParseInt(const QString& text, int& v) {
  bool ok = false;
  v = NoSpaces(text).toInt(&ok);
  return ok;
}

bool CellValueText::ParseFloat(const QString& text, double& v, QString sep) {
  if (sep.isEmpty()) sep = LocaleDecimalSeparator();
  // "1 234,5" with separator "," becomes "1234.5" in the buffer and gives Done; only Other falls
  // through.
  if (const FastParse f = ParseFloatFast(text, sep, v); f != FastParse::Other) return f == FastParse::Done;
  QString s = NoSpaces(text);
  if (sep != QLatin1String(".")) s.replace(sep, QStringLiteral("."));
  bool ok = false;
  v = s.toDouble(&ok);
  return ok && std::isfinite(v);
}

bool CellValueText::ParseDate(const QString& text, QDate& d) {
  const QString s = NoSpaces(text);
  // Tries the locale's short format without spaces, then the trimmed original for formats that
  // contain spaces, then ISO.
  d = QLocale().toDate(s, QLocale::ShortFormat);
  if (!d.isValid()) d = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
  if (!d.isValid()) d = QDate::fromString(s, Qt::ISODate);
  return d.isValid();
}

bool CellValueText::ParseTime(const QString& text, QTime& t) {
  const QString s = NoSpaces(text);
  // Fixed formats come first, so "7:05" matches "h:mm" before the locale's short format is tried.
  for (const char* f : {"h:mm:ss.zzz", "h:mm:ss", "h:mm", "h"}) {
    t = QTime::fromString(s, QLatin1String(f));
    if (t.isValid()) return true;
  }
  t = QLocale().toTime(text.trimmed(), QLocale::ShortFormat);
  return t.isValid();
}

QString CellValueText::ShortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
QString CellValueText::ShortTime(const QTime& t) { return QLocale().toString(t, QLocale::ShortFormat); }

}  // namespace kdv

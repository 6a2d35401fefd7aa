/*
 * Orders names and splits or escapes text for display. CompareText gives a fixed,
 * machine-independent order for plain ASCII and hands any other text to a case-insensitive
 * collator. SplitLines accepts every common line end. ShownText escapes control characters and
 * cuts the result so that it never exceeds maxLength.
 */
#include "settings/PlainText.h"

#include <QCollator>
#include <algorithm>

namespace kdv {

namespace {

int AsciiWeight(char16_t c) {
  if (c >= 'a' && c <= 'z') return 0x200 + (c - 'a');
  if (c >= 'A' && c <= 'Z') return 0x200 + (c - 'A');
  if (c >= '0' && c <= '9') return 0x100 + (c - '0');
  // Every other ASCII code is below 0x100, so blanks, punctuation and symbols weigh less than
  // digits, and digits less than letters. For example, "a-" sorts before "a1".
  return c;  // blanks, punctuation and symbols come first
}

bool IsAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

}  // namespace

int CompareText(const QString& a, const QString& b) {
  if (IsAscii(a) && IsAscii(b)) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
      const int d = AsciiWeight(a[i].unicode()) - AsciiWeight(b[i].unicode());
      if (d != 0) return d < 0 ? -1 : 1;
    }
    // Upper and lower case get equal weights, so "AB" and "ab" compare equal, and a prefix sorts
    // before the longer text.
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  // Made once per thread with the default locale, so no collator is shared between threads.
  static thread_local QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const int r = collator.compare(a, b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines << text.mid(start, i - start);
    // A CR followed by LF ends one line, not two. "a\r\nb\rc\n" gives "a", "b" and "c", while
    // "a\n\nb" keeps the empty middle line.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  // After a final line end, start equals the text size, so no empty last line is added; an empty
  // text gives an empty list.
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

QString ShownText(const QString& text, int maxLength) {
  QString out;
  // Updated only while there is still room for the ellipsis, and never right after a high
  // surrogate, so a cut cannot split a surrogate pair.
  qsizetype fits = 0;  // the length at the last piece that leaves room for the ellipsis
  for (qsizetype i = 0; i < text.size(); ++i) {
    const char16_t c = text[i].unicode();
    if (c == '\n') out += QLatin1String("\\n");
    else if (c == '\r') out += QLatin1String("\\r");
    else if (c == '\t') out += QLatin1String("\\t");
    else if (c < 0x20 || c == 0x7F || (c >= 0x80 && c < 0xA0)) out += QString::asprintf("\\x%02X", unsigned(c));
    else out += text[i];
    // With maxLength 5, "abcdef" gives "abcd…". An escape such as \x1B adds four characters at
    // once and can cross the limit in one step.
    if (out.size() > maxLength) {
      out.truncate(fits);
      return out + QChar(0x2026);
    }
    if (out.size() < maxLength && !text[i].isHighSurrogate()) fits = out.size();
  }
  return out;
}

// Each byte becomes one character, so bytes that are not valid text still appear, escaped.
QString ShownText(const QByteArray& latin1, int maxLength) { return ShownText(QString::fromLatin1(latin1), maxLength); }

}  // namespace kdv

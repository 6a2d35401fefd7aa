/*
 * Builds the shared input-error texts and parses typed numbers without the C library's locale. The
 * message builders pick a language from fixed tables; NotANumberText, RefusedCharText and
 * RangeText add the wording for the editors' verdicts. ReadInteger and ReadFloat check the whole
 * text character by character before converting it. ReadIntegerFactor accepts the integer-valued
 * floats a clipboard may hold. EditText::SetCaret keeps the caret inside the text.
 */
#include "settings/NumberInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- messages

namespace kdv {

namespace {

// Each table is indexed by language id, with the English entry at index 0.
const char* const kCaption[XJLanguageCount] = {"Input error", "Ошибка ввода", "Помилка введення"};
const char* const kLesser[XJLanguageCount] = {"Input value must not be less than",
                                               "Введённое значение не должно быть меньше",
                                               "Введене значення не повинно бути меншим за"};
const char* const kGreater[XJLanguageCount] = {"Input value must not be greater than",
                                                "Введённое значение не должно быть больше",
                                                "Введене значення не повинно бути більшим за"};
const char* const kRange[XJLanguageCount] = {"Input value must be in range",
                                              "Введённое значение должно быть в диапазоне",
                                              "Введене значення повинно бути в діапазоні"};

// An id at or beyond XJLanguageCount falls back to index 0, so a table is never read past its end.
int Lang(LanguageId l) { return l < XJLanguageCount ? l : 0; }

}  // namespace

QString InputErrorCaption(LanguageId l) { return QString::fromUtf8(kCaption[Lang(l)]); }

QString InputErrorText(InputMessage kind, const QString& limit, const QString& upper, LanguageId l) {
  switch (kind) {
    case imLesser:
      return QString::fromUtf8(kLesser[Lang(l)]) + ' ' + limit + QStringLiteral(" !");
    case imGreater:
      return QString::fromUtf8(kGreater[Lang(l)]) + ' ' + limit + QStringLiteral(" !");
    case imRange:
      // For limit "1" and upper "10" this gives the range sentence followed by " 1 .. 10 !".
      return QString::fromUtf8(kRange[Lang(l)]) + ' ' + limit + QStringLiteral(" .. ") + upper + QStringLiteral(" !");
  }
  // Reached only for a kind outside the enum; the caller then gets an empty text.
  return QString();
}

namespace {

// How a number is typed, for the messages: the decimal separators the editor takes.
QString SeparatorWords(const QString& sep) {
  const QString q = QString::fromUtf8("\u201C%1\u201D");
  // An empty separator or "." names only “.”; with "," the text reads “,” or “.”, matching the two
  // separators ReadFloat accepts.
  if (sep.isEmpty() || sep == QLatin1String(".")) return q.arg(QLatin1Char('.'));
  return q.arg(sep) + QStringLiteral(" or ") + q.arg(QLatin1Char('.'));
}

QString Quoted(const QString& s) { return QString::fromUtf8("\u201C") + s + QString::fromUtf8("\u201D"); }

}  // namespace

QString NotANumberText(const QString& text, bool whole, const QString& decimalSep) {
  // Text made only of blanks counts as empty, so the message asks for a number instead of quoting
  // blanks.
  if (text.trimmed().isEmpty()) return whole ? QStringLiteral("The field is empty: type a whole number.")
                                             : QStringLiteral("The field is empty: type a number.");
  if (whole) return Quoted(text) + QStringLiteral(" is not a whole number. Type digits only, with a minus sign for a value below zero.");
  return Quoted(text) + QStringLiteral(" is not a number. Type digits, with ") + SeparatorWords(decimalSep) +
         QStringLiteral(" as the decimal separator and e for a power of ten (1.5e3).");
}

QString RefusedCharText(const QString& chars, bool whole, const QString& decimalSep) {
  if (whole) return Quoted(chars) + QStringLiteral(" is not taken: a whole number has digits only.");
  return Quoted(chars) + QStringLiteral(" is not taken: a number has digits, ") + SeparatorWords(decimalSep) +
         QStringLiteral(" as the decimal separator and e for a power of ten.");
}

QString RefusedBeforeCommitText(const QString& chars, const QString& text) {
  return QStringLiteral("While typing, ") + Quoted(chars) + QStringLiteral(" was not taken, so the text reads ") +
         Quoted(text) + QStringLiteral(". Correct it, or press Enter again to keep it.");
}

QString RangeText(bool minOn, bool maxOn, const QString& lower, const QString& upper, LanguageId l) {
  if (minOn && maxOn) return InputErrorText(imRange, lower, upper, l);
  // With neither limit enabled, this falls through to the lower-limit message.
  return maxOn ? InputErrorText(imGreater, upper, QString(), l) : InputErrorText(imLesser, lower, QString(), l);
}

// ---------------------------------------------------------------- reading

bool ReadInteger(const QString& text, int32_t& value) {
  const QString t = text.trimmed();
  int i = 0;
  // A lone sign with nothing after it is refused by the length check that follows.
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return false;
  for (int j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  // toLongLong fails on a digit string too long for 64 bits; a value that fits but is outside
  // int32, such as "2147483648", is refused by the range check.
  if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadFloat(const QString& text, const QString& decimalSep, double& value) {
  const QString t = text.trimmed();
  QString norm;
  int i = 0, digits = 0;
  // Copies a run of ASCII digits into norm and advances i, returning how many it took.
  auto digitsHere = [&] {
    int n = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      norm += t[i++];
      ++n;
    }
    return n;
  };
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) norm += t[i++];
  digits += digitsHere();
  if (i < t.size()) {
    // The editor's separator is tried before ".". With separator ",", the text " -1,5e3 " becomes
    // "-1.5e3", which reads as -1500.
    if (!decimalSep.isEmpty() && t.mid(i, decimalSep.size()) == decimalSep) {
      i += static_cast<int>(decimalSep.size());
      norm += '.';
      digits += digitsHere();
    } else if (t[i] == '.') {
      ++i;
      norm += '.';
      digits += digitsHere();
    }
  }
  // Counts digits on both sides of the point, so ".5" and "5." are accepted but ".", "-" and "e3"
  // are not.
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) norm += t[i++];
    // An exponent marker needs at least one digit after its optional sign.
    if (digitsHere() == 0) return false;
  }
  // Any character left over, such as a second separator, refuses the whole text.
  if (i != t.size()) return false;
  bool ok = false;
  const double v = norm.toDouble(&ok);  // C locale, whatever setlocale says
  // An exponent too large for a double, such as "1e999", is refused.
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadIntegerFactor(const QString& text, int64_t& value) {
  const QString t = text.trimmed();
  bool ok = false;
  // Plain integers are taken first, exactly and across the full 64-bit range.
  const qlonglong i = t.toLongLong(&ok);
  if (ok) {
    value = i;
    return true;
  }
  double d = 0;
  if (!ReadFloat(t, LocaleDecimalSeparator(), d)) return false;
  const double r = std::round(d);
  // Allows only rounding noise: "2.0000000001" gives 2, "2.5" is refused, and "3e2" gives 300. The
  // 9e18 bound keeps the cast below the int64 limit.
  if (std::fabs(d - r) > 1e-7 || std::fabs(r) > 9.0e18) return false;
  value = static_cast<int64_t>(r);
  return true;
}

void EditText::SetCaret(int pos) {
  // Any position is clamped to 0..Text.size(), and the selection is cleared.
  SelStart = std::clamp(pos, 0, static_cast<int>(Text.size()));
  SelLength = 0;
}

}  // namespace kdv

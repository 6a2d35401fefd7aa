// What both number editors' input logic shares, free of widgets: reading typed
// numbers, the input-error texts, and the text and selection the editors hand
// in before an action and take back after it.
#pragma once

#include "settings/Units.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

// ---------------------------------------------------------------- messages

namespace kdv {

enum InputMessage : uint8_t { imLesser, imGreater, imRange };

QString InputErrorCaption(LanguageId l = l_English);
// The message for a limit; upper is used by imRange only (lower then first).
QString InputErrorText(InputMessage kind, const QString& limit, const QString& upper = QString(),
                       LanguageId l = l_English);

// ---------------------------------------------------------------- reading

// A 32-bit integer: blanks around, an optional sign, decimal digits.
bool ReadInteger(const QString& text, int32_t& value);
// A float: blanks around, optional sign, digits with decimalSep or "." as
// the decimal point, optional exponent. Never through the C library's locale.
bool ReadFloat(const QString& text, const QString& decimalSep, double& value);
// A clipboard factor for the integer editor: an integer, or a float whose
// fractional part is at most 1e-7 (rounded).
bool ReadIntegerFactor(const QString& text, int64_t& value);

// The text and selection of an editor while an action runs.
struct EditText {
  QString Text;
  int SelStart = 0;   // also the caret when nothing is selected
  int SelLength = 0;
  bool AllSelected() const { return !Text.isEmpty() && SelStart == 0 && SelLength >= Text.size(); }
  void SetCaret(int pos);
};

// What a typed character does in a number editor. caDrop: refused (the
// editor says so; it is never dropped without a word).
enum CharActionKind : uint8_t { caDrop, caInsert, caPlatform };

// What a number editor's text is worth when it is committed.
enum InputVerdict : uint8_t { ivNumber, ivEmpty, ivNotANumber, ivOutOfRange };

// The message when a typed text is not a number; whole: an integer editor.
QString NotANumberText(const QString& text, bool whole, const QString& decimalSep);
// The notice when a typed character is refused.
QString RefusedCharText(const QString& chars, bool whole, const QString& decimalSep);
// The message when a text is committed after characters were refused on the way.
QString RefusedBeforeCommitText(const QString& chars, const QString& text);
// The range message for the enabled limits (both, only the lower, only the upper).
QString RangeText(bool minOn, bool maxOn, const QString& lower, const QString& upper, LanguageId l = l_English);

}  // namespace kdv

/*
 * Models a float edit box without widgets: Edit holds the text and selection, FValue the exact
 * value, and the two enabled limits clamp it. With LimitsOnCommit the text is typed freely and
 * Commit or VerdictText judge it; otherwise CharAction, InsertText and TextChanged check each
 * keystroke, and CheckValue pulls the value back to a limit. FInTextChanged marks text written by
 * the code itself, so SetText then skips TextChanged and OnChange fires once per outside change.
 * Display text comes from FloatFormatList through DisplayText.
 */
#include "settings/FloatInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kdv {

QString FloatInput::Separator() const { return DecimalSeparator.isEmpty() ? LocaleDecimalSeparator() : DecimalSeparator; }

QString FloatInput::DisplayText(double v) const {
  // Zero always shows as "0", whatever format the value would choose.
  if (v == 0) return QStringLiteral("0");
  return FormatFloatPattern(v, FloatFormatList.GetFormat(v), Separator());
}

bool FloatInput::SetMinValue(double v) {
  if (v == FMinValue) return true;
  // Refused only when both limits are enabled and the new minimum would pass the maximum; SetValue
  // then re-clamps the value and refreshes the text.
  if (FMinValueEnabled && FMaxValueEnabled && v > FMaxValue) return false;
  FMinValue = v;
  SetValue(FValue);
  return true;
}

bool FloatInput::SetMaxValue(double v) {
  if (v == FMaxValue) return true;
  if (FMinValueEnabled && FMaxValueEnabled && v < FMinValue) return false;
  FMaxValue = v;
  SetValue(FValue);
  return true;
}

void FloatInput::SetMinValueEnabled(bool v) {
  if (v == FMinValueEnabled) return;
  FMinValueEnabled = v;
  // Enabling a minimum that lies above an enabled maximum drags it down to the maximum, so the
  // range never inverts.
  if (v && FMaxValueEnabled && FMaxValue < FMinValue) FMinValue = FMaxValue;
  SetValue(FValue);
}

void FloatInput::SetMaxValueEnabled(bool v) {
  if (v == FMaxValueEnabled) return;
  FMaxValueEnabled = v;
  if (v && FMinValueEnabled && FMaxValue < FMinValue) FMaxValue = FMinValue;
  SetValue(FValue);
}

void FloatInput::SetMulDivValue(int v) { FMulDivValue = static_cast<uint8_t>(std::clamp(v, 2, int(MaxMulDivValue))); }

void FloatInput::SetValue(double v) {
  // Infinities and NaN are ignored, leaving value and text unchanged.
  if (!std::isfinite(v)) return;
  double c = v;
  if (FMinValueEnabled && c < FMinValue) c = FMinValue;
  if (FMaxValueEnabled && c > FMaxValue) c = FMaxValue;
  double shown = 0;
  // A typed text that is not the value yet is replaced as well.
  const bool textIsValue = !LimitsOnCommit || Edit.Text == DisplayText(FValue) ||
                           (ReadFloat(Edit.Text, Separator(), shown) && shown == FValue);
  // Returns early only when the clamped value equals the stored one and a non-empty text already
  // shows it; in keystroke mode an unchanged value always counts as shown.
  if (c == FValue && !Edit.Text.isEmpty() && textIsValue) return;
  FValue = c;
  // The value stays exact; the text shows it in the display format and is
  // not read back.
  const bool was = FInTextChanged;
  // The guard keeps SetText from calling TextChanged; restoring the saved flag rather than
  // clearing it keeps an outer TextChanged or CheckValue guarded, and OnChange fires only when
  // SetValue was not called from inside one.
  FInTextChanged = true;
  SetText(DisplayText(FValue));
  FInTextChanged = was;
  if (!was && OnChange) OnChange();
}

void FloatInput::SetText(const QString& t) {
  if (t == Edit.Text) return;
  const int caret = Edit.SelStart;
  Edit.Text = t;
  Edit.SetCaret(caret);
  // Text written under the guard stays out of TextChanged, so it is neither parsed nor checked
  // against the limits.
  if (!FInTextChanged) TextChanged();
}

void FloatInput::Message(InputMessage kind) {
  const QString lo = DisplayText(EffectiveMin()), hi = DisplayText(EffectiveMax());
  // The first text is the upper limit for imGreater and the lower one otherwise; the upper limit
  // also goes as the second text.
  if (OnMessage) OnMessage(InputErrorText(kind, kind == imGreater ? hi : lo, hi, Language));
}

CharActionKind FloatInput::CharAction(QChar ch) const {
  if (ReadOnly) return caDrop;
  const QString& t = Edit.Text;
  const int caret = Edit.SelStart;
  const QString sep = Separator();
  // Carriage return is dropped; other control characters get caPlatform.
  if (ch.unicode() < 32) return ch == '\r' ? caDrop : caPlatform;
  if (ch.isDigit() && ch.unicode() < 128) return caInsert;
  if (LimitsOnCommit) {
    // Whatever can be part of a number goes in; the commit judges the whole.
    const bool numeric = ch == '-' || ch == '+' || ch == 'e' || ch == 'E' || ch == ' ' || ch == '.' || QString(ch) == sep;
    return numeric ? caInsert : caDrop;
  }
  // What stays of the text when the character replaces the selection.
  const QString rest = t.left(caret) + t.mid(caret + Edit.SelLength);
  if (ch == '-') {
    const bool afterE = caret > 0 && (t[caret - 1] == 'e' || t[caret - 1] == 'E');
    // A minus goes in when there is none yet, at the start, or right after an exponent letter.
    return (!rest.contains('-') || caret == 0 || afterE) ? caInsert : caDrop;
  }
  const int expAt = std::max(rest.indexOf('e'), rest.indexOf('E'));
  if (ch == 'e' || ch == 'E') {
    const int sepAt = rest.indexOf(sep);
    const bool beforeSep = sepAt >= 0 && caret <= sepAt;
    // An exponent letter needs a digit before it, no exponent yet, and a place after any
    // separator: in "1,5" with separator "," it is taken at caret 3 but not at caret 1.
    return expAt < 0 && caret > 0 && !beforeSep ? caPlatform : caDrop;
  }
  if (QString(ch) == sep) {
    const bool afterIsMinus = caret < rest.size() && rest[caret] == '-';
    // A separator is taken once, only in the mantissa, and never directly before a minus.
    return !rest.contains(sep) && (expAt < 0 || caret <= expAt) && !afterIsMinus ? caPlatform : caDrop;
  }
  return caDrop;
}

void FloatInput::InsertText(const QString& s) {
  if (ReadOnly) return;
  QString cand = Edit.Text;
  cand.replace(Edit.SelStart, Edit.SelLength, s);
  const int caret = Edit.SelStart + static_cast<int>(s.size());
  double v = 0;
  // Only a candidate that reads as a number can break a limit; partial texts such as "-" or "1e"
  // fall through to SetText, and TextChanged keeps the last value for them.
  if (!LimitsOnCommit && ReadFloat(cand, Separator(), v) && (v < EffectiveMin() || v > EffectiveMax())) {
    // Beyond a limit the typed text is refused, or replaced by the limit.
    const bool below = v < EffectiveMin();
    // Without ReachLimit the keystroke is simply lost and the text stays as it was.
    if (ReachLimit) {
      SetValue(below ? EffectiveMin() : EffectiveMax());
      Edit.SetCaret(caret);
    }
    if (ShowMessages) Message(below ? imLesser : imGreater);
    return;
  }
  SetText(cand);
  Edit.SetCaret(caret);
}

void FloatInput::TextChanged() {
  double v = 0;
  if (LimitsOnCommit) {
    // The value follows a text that is already a good one; others wait for the commit.
    if (FollowText && ReadFloat(Edit.Text, Separator(), v) && v >= EffectiveMin() && v <= EffectiveMax()) FValue = v;
    if (!FInTextChanged && OnChange) OnChange();
    return;
  }
  // An empty text counts as zero; an unreadable one keeps the previous value.
  if (Edit.Text.trimmed().isEmpty()) FValue = 0;
  else if (ReadFloat(Edit.Text, Separator(), v)) FValue = v;
  if (FInTextChanged) return;
  FInTextChanged = true;
  CheckValue();
  FInTextChanged = false;
  if (OnChange) OnChange();
}

InputVerdict FloatInput::Judge(double& value) const {
  if (Edit.Text.trimmed().isEmpty()) return EmptyAllowed ? ivEmpty : ivNotANumber;
  if (!ReadFloat(Edit.Text, Separator(), value)) return ivNotANumber;
  return value < EffectiveMin() || value > EffectiveMax() ? ivOutOfRange : ivNumber;
}

InputVerdict FloatInput::Commit() {
  double v = 0;
  const InputVerdict verdict = Judge(v);
  if (verdict == ivNumber) {
    const bool changed = v != FValue;
    FValue = v;
    const QString t = Edit.Text.trimmed();
    // Trimming writes Edit.Text directly, so TextChanged does not run again; the typed form is
    // kept, not replaced by the display format.
    if (t != Edit.Text) {
      Edit.Text = t;
      Edit.SetCaret(Edit.SelStart);
    }
    // OnChange only fires when the committed number differs from the stored value.
    if (changed && OnChange) OnChange();
  }
  return verdict;
}

QString FloatInput::VerdictText(InputVerdict v) const {
  if (v == ivNotANumber) return NotANumberText(Edit.Text.trimmed(), false, Separator());
  if (v == ivOutOfRange)
    return RangeText(FMinValueEnabled, FMaxValueEnabled, DisplayText(EffectiveMin()), DisplayText(EffectiveMax()), Language);
  return QString();
}

bool FloatInput::CheckValue() {
  const bool below = FMinValueEnabled && FValue < FMinValue;
  const bool above = FMaxValueEnabled && FValue > FMaxValue;
  if (below || above) {
    // The value goes to whichever enabled limit it broke, and the text is rewritten under the
    // guard so the clamp does not trigger TextChanged.
    FValue = below ? FMinValue : FMaxValue;
    const bool was = FInTextChanged;
    FInTextChanged = true;
    SetText(DisplayText(FValue));
    FInTextChanged = was;
    // imRange when both limits are enabled, else the message for the one that is enabled.
    if (FMinValueEnabled && FMaxValueEnabled) Message(imRange);
    else Message(FMaxValueEnabled ? imGreater : imLesser);
    return false;
  }
  const QString t = Edit.Text.trimmed();
  if (t != Edit.Text) {
    Edit.Text = t;
    Edit.SetCaret(Edit.SelStart);
  }
  return true;
}

bool FloatInput::Leave() {
  double v = 0;
  // A readable text becomes the value and is clamped by CheckValue, which may show a limit
  // message.
  if (ReadFloat(Edit.Text, Separator(), v)) {
    FValue = v;
    CheckValue();
    return true;
  }
  // An unreadable text, empty included, is replaced by the last value's display text without
  // firing OnChange.
  const bool was = FInTextChanged;
  FInTextChanged = true;
  SetText(DisplayText(FValue));
  FInTextChanged = was;
  return false;
}

double FloatInput::LastDigitStep() const {
  const QString t = Edit.Text.trimmed();
  int expAt = t.indexOf('e');
  if (expAt < 0) expAt = t.indexOf('E');
  const QString mantissa = expAt < 0 ? t : t.left(expAt);
  int e = 0;
  if (expAt >= 0) {
    int32_t ev = 0;
    if (ReadInteger(t.mid(expAt + 1), ev)) e = ev;
  }
  int sepAt = mantissa.indexOf(Separator());
  int sepLen = static_cast<int>(Separator().size());
  if (sepAt < 0) {
    sepAt = mantissa.indexOf('.');
    sepLen = 1;
  }
  // k is the count of characters after the separator, or after a point when the separator is
  // absent: "1,25E-3" gives e = -3 and k = 2, so the step is 1e-5; a text without either gives
  // 10^e.
  const int k = sepAt < 0 ? 0 : static_cast<int>(mantissa.size()) - sepAt - sepLen;
  return std::pow(10.0, e - k);
}

template <typename F> void FloatInput::KeepingSelection(F action) {
  const int start = Edit.SelStart, len = Edit.SelLength;
  const int oldSize = static_cast<int>(Edit.Text.size());
  action();
  const int size = static_cast<int>(Edit.Text.size());
  // The selection keeps its distance from the end of the text: with "5" selected in "12,5" (start
  // 3), a new text "112,5" moves the start to 4, still over the "5".
  Edit.SelStart = std::clamp(start + size - oldSize, 0, size);
  Edit.SelLength = std::clamp(len, 0, size - Edit.SelStart);
}

void FloatInput::UpClick() {
  if (ReadOnly) return;
  // In last-digit mode the step follows the precision of the text as typed; SetValue clamps the
  // result.
  KeepingSelection([this] { SetValue(FValue + (IncrementType == itStable ? Increment : LastDigitStep())); });
}

void FloatInput::DownClick() {
  if (ReadOnly) return;
  KeepingSelection([this] {
    // Last-digit steps down only happen for values above 1e-20, so zero and negative values are
    // not stepped down that way.
    if (IncrementType == itStable) SetValue(FValue - Increment);
    else if (FValue > 1e-20) SetValue(FValue - LastDigitStep());
  });
}

void FloatInput::Apply(double r) {
  // An infinite or NaN result is mapped to ten times DefaultLimit, with the sign of a negative
  // result kept, which lies beyond either effective limit and so takes the limit branch.
  if (!std::isfinite(r)) r = r < 0 ? -DefaultLimit * 10 : DefaultLimit * 10;
  // A result beyond a limit moves the value to that limit only with ReachLimit; otherwise nothing
  // changes.
  if (r < EffectiveMin()) {
    if (ReachLimit) SetValue(EffectiveMin());
  } else if (r > EffectiveMax()) {
    if (ReachLimit) SetValue(EffectiveMax());
  } else {
    SetValue(r);
  }
}

void FloatInput::MulValue(double f) {
  if (ReadOnly || FValue == 0) return;
  if (f == 0) {
    // A factor of zero writes "0" through SetText, so the value follows through TextChanged rather
    // than through SetValue.
    SetText(QStringLiteral("0"));
    return;
  }
  KeepingSelection([&] { Apply(FValue * f); });
}

void FloatInput::DivValue(double f) {
  if (ReadOnly || FValue == 0 || f == 0) return;
  KeepingSelection([&] { Apply(FValue / f); });
}

void FloatInput::MulByText(const QString& clip) {
  double f = 0;
  // Factors whose magnitude is below 1e-250, zero included, are ignored.
  if (ReadFloat(clip, Separator(), f) && std::fabs(f) >= 1e-250) MulValue(f);
}

void FloatInput::DivByText(const QString& clip) {
  double f = 0;
  if (ReadFloat(clip, Separator(), f) && std::fabs(f) >= 1e-250) DivValue(f);
}

bool FloatInput::PasteNumber(const QString& clip) {
  double v = 0;
  // A read-only editor reports the paste as handled; a number goes through InsertText so the
  // keystroke limit checks apply to it.
  if (ReadOnly) return true;
  if (!ReadFloat(clip, Separator(), v)) return false;
  InsertText(clip.trimmed());
  return true;
}

}  // namespace kdv

/*
 * Models an integer edit box without widgets: Edit holds text and selection, FValue an int32 value
 * clamped by the enabled limits. As in the float editor, LimitsOnCommit leaves judgement to
 * Commit, while keystroke mode checks each InsertText and clamps in CheckValue. Arithmetic runs in
 * 64 bits, and steps, products and quotients that cross a limit first go to the host's events
 * (OnIncReachMaxValue and the others), then to clamping or cycling. SetText always runs
 * TextChanged, which fires OnChange unless FInTextChanged is set.
 */
#include "settings/IntegerInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

int64_t Pow10(int n) {
  int64_t r = 1;
  // Exponents above 12 give 10^12, so a step from a long selection stays far inside 64 bits.
  for (int i = 0; i < std::min(n, 12); ++i) r *= 10;
  return r;
}

// Leading zeros after an optional '-' go while the text is longer than
// maxLen; the caret moves with the text.
void StripLeadingZeros(QString& s, int& caret, int maxLen) {
  const int first = s.startsWith('-') ? 1 : 0;
  // Keeps at least one digit after the sign: "-007" with maxLen 2 becomes "-07", then "-7".
  while (s.size() > maxLen && s.size() > first + 1 && s[first] == '0') {
    s.remove(first, 1);
    if (caret > first) --caret;
  }
}

}  // namespace

IntegerInput::IntegerInput() { Edit.Text = QStringLiteral("0"); }

int32_t IntegerInput::EffectiveMin() const {
  // A disabled limit is the end of the int32 range.
  return FMinValueEnabled ? FMinValue : std::numeric_limits<int32_t>::min();
}
int32_t IntegerInput::EffectiveMax() const {
  return FMaxValueEnabled ? FMaxValue : std::numeric_limits<int32_t>::max();
}

bool IntegerInput::SetMinValue(int32_t v) {
  if (v == FMinValue) return true;
  if (FMinValueEnabled && FMaxValueEnabled && v > FMaxValue) return false;
  FMinValue = v;
  SetValue(FValue, true);
  return true;
}

bool IntegerInput::SetMaxValue(int32_t v) {
  if (v == FMaxValue) return true;
  if (FMinValueEnabled && FMaxValueEnabled && v < FMinValue) return false;
  FMaxValue = v;
  SetValue(FValue, true);
  return true;
}

void IntegerInput::SetMinValueEnabled(bool v) {
  if (v == FMinValueEnabled) return;
  FMinValueEnabled = v;
  if (v && FMaxValueEnabled && FMaxValue < FMinValue) FMinValue = FMaxValue;
  SetValue(FValue, true);
}

void IntegerInput::SetMaxValueEnabled(bool v) {
  if (v == FMaxValueEnabled) return;
  FMaxValueEnabled = v;
  if (v && FMinValueEnabled && FMaxValue < FMinValue) FMaxValue = FMinValue;
  SetValue(FValue, true);
}

void IntegerInput::SetMulDivValue(int v) { FMulDivValue = static_cast<uint8_t>(std::clamp(v, 2, int(MaxMulDivValue))); }

QString IntegerInput::ValueText(int32_t v) const {
  QString s = QString::number(v);
  // Pads only the digits and keeps the sign in front: -5 with three places shows "-005".
  if (ZeroFilling && ZeroFillingCharsCount > 0) {
    const bool neg = v < 0;
    QString digits = neg ? s.mid(1) : s;
    while (digits.size() < ZeroFillingCharsCount) digits.prepend('0');
    s = neg ? QStringLiteral("-") + digits : digits;
  }
  return s;
}

void IntegerInput::SetValue(int32_t v, bool force) {
  int32_t shown = 0;
  // A typed text that is not the value yet is replaced as well.
  const bool textIsValue = !LimitsOnCommit || (ReadInteger(Edit.Text, shown) && shown == FValue);
  // force rewrites the text even when value and text already agree, as the limit setters need.
  if (v == FValue && !force && textIsValue) return;
  FValue = v;
  if (FMinValueEnabled && FValue < FMinValue) FValue = FMinValue;
  if (FMaxValueEnabled && FValue > FMaxValue) FValue = FMaxValue;
  // OnChange reaches listeners only through TextChanged, so a value whose text stays the same
  // fires nothing.
  SetText(ValueText(FValue));
}

void IntegerInput::SetText(const QString& t) {
  if (t == Edit.Text) return;
  const int caret = Edit.SelStart;
  Edit.Text = t;
  Edit.SetCaret(caret);
  TextChanged();
}

void IntegerInput::Message(InputMessage kind) {
  // Only one limit is named: the minimum for imLesser, the maximum otherwise.
  const QString limit = QString::number(kind == imLesser ? EffectiveMin() : EffectiveMax());
  if (OnMessage) OnMessage(InputErrorText(kind, limit, QString(), Language));
}

CharActionKind IntegerInput::CharAction(QChar ch) const {
  if (ReadOnly) return caDrop;
  if (ch.isDigit() && ch.unicode() < 128) return caInsert;
  if (ch.unicode() < 32 && ch != '\r') return caPlatform;
  // Signs and blanks go in; the commit judges the whole.
  if (LimitsOnCommit) return ch == '-' || ch == '+' || ch == ' ' ? caInsert : caDrop;
  // In keystroke mode a minus goes in only where negative values are allowed, the text has none
  // yet, the caret is at the start and the whole text is not selected.
  if (ch == '-' && EffectiveMin() < 0 && !Edit.Text.contains('-') && Edit.SelStart == 0 && !Edit.AllSelected())
    return caInsert;
  return caDrop;
}

void IntegerInput::InsertText(const QString& s) {
  if (ReadOnly) return;
  QString cand = Edit.Text;
  cand.replace(Edit.SelStart, Edit.SelLength, s);
  int32_t v = 0;
  int caret = Edit.SelStart + static_cast<int>(s.size());
  if (!ReadInteger(cand, v)) {
    // A sign on its way to a number, or a text the commit will refuse.
    if (LimitsOnCommit) {
      SetText(cand);
      Edit.SetCaret(caret);
    }
    return;
  }
  if (v == FValue) {
    // When the typed digit leaves the value as it was (a leading zero), zeros may stay up to the
    // width of the larger limit: with limits 0 and 100, typing 0 before "5" keeps "05".
    const int64_t m = std::max(std::llabs(int64_t(EffectiveMin())), std::llabs(int64_t(EffectiveMax())));
    if (m != 0) {
      const int maxLen = static_cast<int>(QString::number(m).size()) + (cand.startsWith('-') ? 1 : 0);
      StripLeadingZeros(cand, caret, maxLen);
    } else {
      // With both limits at zero only "0" can be shown.
      cand = QStringLiteral("0");
      caret = 1;
    }
  } else {
    // A changed value loses all leading zeros: "05" over a value of 0 becomes "5", and the caret
    // moves back with it.
    StripLeadingZeros(cand, caret, 1);
  }
  if (!LimitsOnCommit && (v < EffectiveMin() || v > EffectiveMax())) {
    const bool below = v < EffectiveMin();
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

void IntegerInput::TypeDigitOverAll(int digit) {
  if (ReadOnly) return;
  // The first digit of a longer number may lie below the limit: only the commit checks.
  if (LimitsOnCommit) SetText(QString::number(digit));
  else SetValue(digit);
  Edit.SetCaret(static_cast<int>(Edit.Text.size()));
}

void IntegerInput::TextChanged() {
  int32_t v = 0;
  if (LimitsOnCommit) {
    // The value follows a text that is already a good one; others wait for the commit.
    if (FollowText && ReadInteger(Edit.Text, v) && v >= EffectiveMin() && v <= EffectiveMax()) FValue = v;
    if (!FInTextChanged && OnChange) OnChange();
    return;
  }
  if (Edit.Text.trimmed().isEmpty()) FValue = 0;
  else if (ReadInteger(Edit.Text, v)) FValue = v;
  if (FInTextChanged) return;
  FInTextChanged = true;
  CheckValue();
  FInTextChanged = false;
  if (OnChange) OnChange();
}

InputVerdict IntegerInput::Judge(int32_t& value) const {
  if (Edit.Text.trimmed().isEmpty()) return EmptyAllowed ? ivEmpty : ivNotANumber;
  if (!ReadInteger(Edit.Text, value)) {
    // Digits beyond 32 bits are a number, only out of every range.
    const QString t = Edit.Text.trimmed();
    bool digits = !t.isEmpty();
    // An unreadable text made only of digits, with an optional sign, has overflowed 32 bits:
    // "99999999999" is out of range, while a lone "+" or "-" is not a number.
    for (int i = (t.startsWith('-') || t.startsWith('+')) ? 1 : 0; i < t.size(); ++i) digits &= t[i] >= '0' && t[i] <= '9';
    return digits && t.size() > 1 ? ivOutOfRange : ivNotANumber;
  }
  return value < EffectiveMin() || value > EffectiveMax() ? ivOutOfRange : ivNumber;
}

InputVerdict IntegerInput::Commit() {
  int32_t v = 0;
  const InputVerdict verdict = Judge(v);
  if (verdict == ivNumber) {
    const bool changed = v != FValue;
    FValue = v;
    // The text is rewritten to its canonical form (no extra zeros, zero filling applied) under the
    // guard, so only the OnChange below fires, and only when the value changed.
    FInTextChanged = true;
    SetText(ValueText(v));
    FInTextChanged = false;
    if (changed && OnChange) OnChange();
  }
  return verdict;
}

QString IntegerInput::VerdictText(InputVerdict v) const {
  if (v == ivNotANumber) return NotANumberText(Edit.Text.trimmed(), true, QString());
  if (v == ivOutOfRange)
    return RangeText(FMinValueEnabled, FMaxValueEnabled, QString::number(EffectiveMin()), QString::number(EffectiveMax()),
                     Language);
  return QString();
}

bool IntegerInput::CheckValue() {
  int32_t v = FValue;
  // The text's value is checked when readable, otherwise the stored value.
  ReadInteger(Edit.Text, v);
  if (FMinValueEnabled && v < FMinValue) {
    // FValue takes the offending value first, so SetValue with force rewrites the text to the
    // limit.
    FValue = v;
    SetValue(FMinValue, true);
    Message(imLesser);
    return false;
  }
  if (FMaxValueEnabled && v > FMaxValue) {
    FValue = v;
    SetValue(FMaxValue, true);
    Message(imGreater);
    return false;
  }
  const QString t = Edit.Text.trimmed();
  // Called from TextChanged under the guard, this SetText does not re-run the checks.
  if (t != Edit.Text) SetText(t);
  return true;
}

void IntegerInput::Leave() {
  // Without zero filling the text stays as typed.
  if (ZeroFilling) SetText(ValueText(FValue));
}

int64_t IntegerInput::Step(bool& fromSelection) const {
  fromSelection = Edit.SelLength > 0 && !Edit.AllSelected();
  if (!fromSelection) return Increment;
  // A partial selection steps the digit at its right end: selecting "2" in "1234" leaves 2 digits
  // after it, so the step is 100.
  const int after = static_cast<int>(Edit.Text.size()) - (Edit.SelStart + Edit.SelLength);
  return Pow10(std::max(0, after));
}

template <typename F> void IntegerInput::KeepingSelection(F action) {
  const int start = Edit.SelStart, len = Edit.SelLength;
  const int oldSize = static_cast<int>(Edit.Text.size());
  action();
  const int size = static_cast<int>(Edit.Text.size());
  Edit.SelStart = std::clamp(start + size - oldSize, 0, size);
  Edit.SelLength = std::clamp(len, 0, size - Edit.SelStart);
}

void IntegerInput::UpClick() {
  if (ReadOnly) return;
  KeepingSelection([this] {
    bool fromSel = false;
    const int64_t s = Step(fromSel), v = FValue, max = EffectiveMax();
    // 64-bit sums cannot overflow, even at the int32 edges.
    if (v + s <= max) {
      SetValue(static_cast<int32_t>(v + s));
      return;
    }
    bool handled = false;
    // A value still below the maximum, or a step taken from a selection, asks the host first; when
    // the step would overshoot from below, an unhandled event leaves the value where it is, so
    // with maximum 10 and step 5 a value of 8 stays 8.
    if ((v < max || fromSel) && OnIncReachMaxValue) OnIncReachMaxValue(s, handled);
    if (handled || v < max) return;
    // Only a value already at the maximum wraps to the minimum with Cycling, or calls OnMaxCycle
    // instead.
    if (Cycling) SetValue(EffectiveMin());
    else if (OnMaxCycle) OnMaxCycle();
  });
}

void IntegerInput::DownClick() {
  if (ReadOnly) return;
  KeepingSelection([this] {
    bool fromSel = false;
    const int64_t s = Step(fromSel), v = FValue, min = EffectiveMin();
    if (v - s >= min) {
      SetValue(static_cast<int32_t>(v - s));
      return;
    }
    bool handled = false;
    if ((v > min || fromSel) && OnDecReachMinValue) OnDecReachMinValue(s, handled);
    if (handled || v > min) return;
    if (Cycling) SetValue(EffectiveMax());
    else if (OnMinCycle) OnMinCycle();
  });
}

void IntegerInput::ApplyResult(int64_t r, const std::function<void(int64_t, bool&)>& belowEvent,
                                  const std::function<void(int64_t, bool&)>& aboveEvent, int64_t factor) {
  const bool below = r < EffectiveMin(), above = r > EffectiveMax();
  if (!below && !above) {
    SetValue(static_cast<int32_t>(r));
    return;
  }
  // Without ReachLimit an out-of-range result is dropped; with it the host event may take over,
  // else the value goes to the broken limit.
  if (!ReachLimit) return;
  bool handled = false;
  const auto& ev = below ? belowEvent : aboveEvent;
  if (ev) ev(factor, handled);
  if (!handled) SetValue(below ? EffectiveMin() : EffectiveMax());
}

namespace {
// Products beyond 64 bits only need to compare as beyond every limit.
int64_t SaturatedProduct(int64_t a, int64_t b) {
  int64_t r = 0;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  // An overflowing product saturates to the 64-bit extreme with the result's sign, which lies
  // beyond either 32-bit limit.
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
}  // namespace

void IntegerInput::MulValue(int64_t f) {
  if (ReadOnly || FValue == 0) return;
  // A factor of zero writes "0" through SetText, so TextChanged decides whether the value follows.
  if (f == 0) {
    SetText(QStringLiteral("0"));
    return;
  }
  KeepingSelection([&] { ApplyResult(SaturatedProduct(FValue, f), OnMulReachMinValue, OnMulReachMaxValue, f); });
}

void IntegerInput::DivValue(int64_t f) {
  if (ReadOnly || FValue == 0 || f == 0) return;
  // Division truncates toward zero (-7 / 2 gives -3); int32 minimum divided by -1 still fits in 64
  // bits and lands above the maximum.
  KeepingSelection([&] { ApplyResult(int64_t(FValue) / f, OnDivReachMinValue, OnDivReachMaxValue, f); });
}

void IntegerInput::MulByText(const QString& clip) {
  int64_t f = 0;
  if (ReadIntegerFactor(clip, f) && f != 0) MulValue(f);
}

void IntegerInput::DivByText(const QString& clip) {
  int64_t f = 0;
  if (ReadIntegerFactor(clip, f) && f != 0) DivValue(f);
}

bool IntegerInput::PasteNumber(const QString& clip) {
  int32_t v = 0;
  // A read-only editor reports the paste as handled; a number goes through InsertText so typing
  // rules apply.
  if (ReadOnly) return true;
  if (!ReadInteger(clip, v)) return false;
  InsertText(clip.trimmed());
  return true;
}

}  // namespace kdv

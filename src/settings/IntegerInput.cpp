#include "settings/IntegerInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

int64_t Pow10(int n) {
  int64_t r = 1;
  for (int i = 0; i < std::min(n, 12); ++i) r *= 10;
  return r;
}

// Leading zeros after an optional '-' go while the text is longer than
// maxLen; the caret moves with the text.
void StripLeadingZeros(QString& s, int& caret, int maxLen) {
  const int first = s.startsWith('-') ? 1 : 0;
  while (s.size() > maxLen && s.size() > first + 1 && s[first] == '0') {
    s.remove(first, 1);
    if (caret > first) --caret;
  }
}

}  // namespace

IntegerInput::IntegerInput() { Edit.Text = QStringLiteral("0"); }

int32_t IntegerInput::EffectiveMin() const {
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
  if (ZeroFilling && ZeroFillingCharsCount > 0) {
    const bool neg = v < 0;
    QString digits = neg ? s.mid(1) : s;
    while (digits.size() < ZeroFillingCharsCount) digits.prepend('0');
    s = neg ? QStringLiteral("-") + digits : digits;
  }
  return s;
}

void IntegerInput::SetValue(int32_t v, bool force) {
  if (v == FValue && !force) return;
  FValue = v;
  if (FMinValueEnabled && FValue < FMinValue) FValue = FMinValue;
  if (FMaxValueEnabled && FValue > FMaxValue) FValue = FMaxValue;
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
  const QString limit = QString::number(kind == imLesser ? EffectiveMin() : EffectiveMax());
  if (OnMessage) OnMessage(InputErrorText(kind, limit, QString(), Language));
}

CharActionKind IntegerInput::CharAction(QChar ch) const {
  if (ReadOnly) return caDrop;
  if (ch.isDigit() && ch.unicode() < 128) return caInsert;
  if (ch.unicode() < 32 && ch != '\r') return caPlatform;
  if (ch == '-' && EffectiveMin() < 0 && !Edit.Text.contains('-') && Edit.SelStart == 0 && !Edit.AllSelected())
    return caInsert;
  return caDrop;
}

void IntegerInput::InsertText(const QString& s) {
  if (ReadOnly) return;
  QString cand = Edit.Text;
  cand.replace(Edit.SelStart, Edit.SelLength, s);
  int32_t v = 0;
  if (!ReadInteger(cand, v)) return;
  int caret = Edit.SelStart + static_cast<int>(s.size());
  if (v == FValue) {
    const int64_t m = std::max(std::llabs(int64_t(EffectiveMin())), std::llabs(int64_t(EffectiveMax())));
    if (m != 0) {
      const int maxLen = static_cast<int>(QString::number(m).size()) + (cand.startsWith('-') ? 1 : 0);
      StripLeadingZeros(cand, caret, maxLen);
    } else {
      cand = QStringLiteral("0");
      caret = 1;
    }
  } else {
    StripLeadingZeros(cand, caret, 1);
  }
  if (v < EffectiveMin() || v > EffectiveMax()) {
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
  SetValue(digit);
  Edit.SetCaret(static_cast<int>(Edit.Text.size()));
}

void IntegerInput::TextChanged() {
  int32_t v = 0;
  if (Edit.Text.trimmed().isEmpty()) FValue = 0;
  else if (ReadInteger(Edit.Text, v)) FValue = v;
  if (FInTextChanged) return;
  FInTextChanged = true;
  CheckValue();
  FInTextChanged = false;
  if (OnChange) OnChange();
}

bool IntegerInput::CheckValue() {
  int32_t v = FValue;
  ReadInteger(Edit.Text, v);
  if (FMinValueEnabled && v < FMinValue) {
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
  if (t != Edit.Text) SetText(t);
  return true;
}

void IntegerInput::Leave() {
  if (ZeroFilling) SetText(ValueText(FValue));
}

int64_t IntegerInput::Step(bool& fromSelection) const {
  fromSelection = Edit.SelLength > 0 && !Edit.AllSelected();
  if (!fromSelection) return Increment;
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
    if (v + s <= max) {
      SetValue(static_cast<int32_t>(v + s));
      return;
    }
    bool handled = false;
    if ((v < max || fromSel) && OnIncReachMaxValue) OnIncReachMaxValue(s, handled);
    if (handled || v < max) return;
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
  return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}
}  // namespace

void IntegerInput::MulValue(int64_t f) {
  if (ReadOnly || FValue == 0) return;
  if (f == 0) {
    SetText(QStringLiteral("0"));
    return;
  }
  KeepingSelection([&] { ApplyResult(SaturatedProduct(FValue, f), OnMulReachMinValue, OnMulReachMaxValue, f); });
}

void IntegerInput::DivValue(int64_t f) {
  if (ReadOnly || FValue == 0 || f == 0) return;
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

void IntegerInput::PasteNumber(const QString& clip) {
  int32_t v = 0;
  if (!ReadOnly && ReadInteger(clip, v)) InsertText(clip.trimmed());
}

}  // namespace kdv

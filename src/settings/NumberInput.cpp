#include "settings/NumberInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

// ---------------------------------------------------------------- messages

namespace kdv {

namespace {

const char* const kCaption[XJLanguageCount] = {"Input error", "Ошибка ввода", "Помилка введення"};
const char* const kLesser[XJLanguageCount] = {"Input value must not be lesser than",
                                               "Введённое значение не должно быть меньше",
                                               "Введене значення не повинно бути меншим за"};
const char* const kGreater[XJLanguageCount] = {"Input value must not be greater than",
                                                "Введённое значение не должно быть больше",
                                                "Введене значення не повинно бути більшим за"};
const char* const kRange[XJLanguageCount] = {"Input value must be in range",
                                              "Введённое значение должно быть в диапазоне",
                                              "Введене значення повинно бути в діапазоні"};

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
      return QString::fromUtf8(kRange[Lang(l)]) + ' ' + limit + QStringLiteral(" .. ") + upper + QStringLiteral(" !");
  }
  return QString();
}

// ---------------------------------------------------------------- reading

bool ReadInteger(const QString& text, int32_t& value) {
  const QString t = text.trimmed();
  int i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  if (i == t.size()) return false;
  for (int j = i; j < t.size(); ++j)
    if (t[j] < '0' || t[j] > '9') return false;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  if (!ok || v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
  value = static_cast<int32_t>(v);
  return true;
}

bool ReadFloat(const QString& text, const QString& decimalSep, double& value) {
  const QString t = text.trimmed();
  QString norm;
  int i = 0, digits = 0;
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
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    norm += 'e';
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) norm += t[i++];
    if (digitsHere() == 0) return false;
  }
  if (i != t.size()) return false;
  bool ok = false;
  const double v = norm.toDouble(&ok);  // C locale, whatever setlocale says
  if (!ok || !std::isfinite(v)) return false;
  value = v;
  return true;
}

bool ReadIntegerFactor(const QString& text, int64_t& value) {
  const QString t = text.trimmed();
  bool ok = false;
  const qlonglong i = t.toLongLong(&ok);
  if (ok) {
    value = i;
    return true;
  }
  double d = 0;
  if (!ReadFloat(t, LocaleDecimalSeparator(), d)) return false;
  const double r = std::round(d);
  if (std::fabs(d - r) > 1e-7 || std::fabs(r) > 9.0e18) return false;
  value = static_cast<int64_t>(r);
  return true;
}

void EditText::SetCaret(int pos) {
  SelStart = std::clamp(pos, 0, static_cast<int>(Text.size()));
  SelLength = 0;
}

// ---------------------------------------------------------------- integer input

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

// ---------------------------------------------------------------- float formats

void FloatFormats::SetDefaultFormat(const QString& f) {
  if (f == FDefaultFormat) return;
  FDefaultFormat = f;
  Changed();
}

int FloatFormats::Search(double v) const {
  int lo = 0, hi = FormatCount() - 1;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (v > FList[mid].Value) lo = mid;
    else if (v == FList[mid].Value) {
      lo = mid;
      hi = mid + 1;
    } else hi = mid;
  }
  return lo;
}

// A record's format serves from just above the previous record's value up to
// and including the next one's, and the last beyond its own value; below
// the first, the default.
QString FloatFormats::GetFormat(double v) const {
  if (FList.empty() || v < FList.front().Value) return FDefaultFormat;
  if (v > FList.back().Value) return FList.back().Format;
  int i = 0;
  while (i + 1 < FormatCount() && FList[i + 1].Value < v) ++i;
  return FList[i].Format;
}

int FloatFormats::IndexOf(double v) const {
  if (FList.empty()) return -1;
  const int i = Search(v);
  for (int j : {i, i + 1, i - 1})
    if (j >= 0 && j < FormatCount() && FList[j].Value == v) return j;
  return -1;
}

void FloatFormats::SetFormat(const QString& format, double v) {
  const int i = IndexOf(v);
  if (i < 0 || FList[i].Format == format) return;
  FList[i].Format = format;
  Changed();
}

int FloatFormats::AddValue(const QString& format, double v) {
  if (FormatCount() >= MaxFormats || IndexOf(v) >= 0 || !std::isfinite(v)) return -1;
  const auto at = std::find_if(FList.begin(), FList.end(), [v](const auto& d) { return d.Value > v; });
  const int index = static_cast<int>(at - FList.begin());
  FList.insert(at, FloatFormatEntry{v, format});
  Changed();
  return index;
}

int FloatFormats::AddValue(double v) {
  const auto at = std::find_if(FList.begin(), FList.end(), [v](const auto& d) { return d.Value > v; });
  const int index = static_cast<int>(at - FList.begin());
  return AddValue(index == 0 ? FDefaultFormat : FList[index - 1].Format, v);
}

void FloatFormats::DeleteValue(int index) {
  if (index < 0 || index >= FormatCount()) return;
  FList.erase(FList.begin() + index);
  Changed();
}

void FloatFormats::DeleteValueOf(double v) { DeleteValue(IndexOf(v)); }

void FloatFormats::ClearFormats() {
  if (FList.empty()) return;
  FList.clear();
  Changed();
}

QString FloatFormats::FormatValue(int index) const {
  return index >= 0 && index < FormatCount() ? FList[index].Format : QString();
}

void FloatFormats::SetFormatValue(int index, const QString& format) {
  if (index < 0 || index >= FormatCount() || FList[index].Format == format) return;
  FList[index].Format = format;
  Changed();
}

void FloatFormats::Assign(const FloatFormats& o) {
  FDefaultFormat = o.FDefaultFormat;
  FList = o.FList;
  Changed();
}

// ---------------------------------------------------------------- float input

QString FloatInput::Separator() const { return DecimalSeparator.isEmpty() ? LocaleDecimalSeparator() : DecimalSeparator; }

QString FloatInput::DisplayText(double v) const {
  if (v == 0) return QStringLiteral("0");
  return FormatFloatPattern(v, FloatFormatList.GetFormat(v), Separator());
}

bool FloatInput::SetMinValue(double v) {
  if (v == FMinValue) return true;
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
  if (!std::isfinite(v)) return;
  double c = v;
  if (FMinValueEnabled && c < FMinValue) c = FMinValue;
  if (FMaxValueEnabled && c > FMaxValue) c = FMaxValue;
  if (c == FValue && !Edit.Text.isEmpty()) return;
  FValue = c;
  // The value stays exact; the text shows it in the display format and is
  // not read back.
  const bool was = FInTextChanged;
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
  if (!FInTextChanged) TextChanged();
}

void FloatInput::Message(InputMessage kind) {
  const QString lo = DisplayText(EffectiveMin()), hi = DisplayText(EffectiveMax());
  if (OnMessage) OnMessage(InputErrorText(kind, kind == imGreater ? hi : lo, hi, Language));
}

CharActionKind FloatInput::CharAction(QChar ch) const {
  if (ReadOnly) return caDrop;
  const QString& t = Edit.Text;
  const int caret = Edit.SelStart;
  const QString sep = Separator();
  // What stays of the text when the character replaces the selection.
  const QString rest = t.left(caret) + t.mid(caret + Edit.SelLength);
  if (ch.unicode() < 32) return ch == '\r' ? caDrop : caPlatform;
  if (ch.isDigit() && ch.unicode() < 128) return caInsert;
  if (ch == '-') {
    const bool afterE = caret > 0 && (t[caret - 1] == 'e' || t[caret - 1] == 'E');
    return (!rest.contains('-') || caret == 0 || afterE) ? caInsert : caDrop;
  }
  const int expAt = std::max(rest.indexOf('e'), rest.indexOf('E'));
  if (ch == 'e' || ch == 'E') {
    const int sepAt = rest.indexOf(sep);
    const bool beforeSep = sepAt >= 0 && caret <= sepAt;
    return expAt < 0 && caret > 0 && !beforeSep ? caPlatform : caDrop;
  }
  if (QString(ch) == sep) {
    const bool afterIsMinus = caret < rest.size() && rest[caret] == '-';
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
  if (ReadFloat(cand, Separator(), v) && (v < EffectiveMin() || v > EffectiveMax())) {
    // Beyond a limit the typed text is refused, or replaced by the limit.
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

void FloatInput::TextChanged() {
  double v = 0;
  if (Edit.Text.trimmed().isEmpty()) FValue = 0;
  else if (ReadFloat(Edit.Text, Separator(), v)) FValue = v;
  if (FInTextChanged) return;
  FInTextChanged = true;
  CheckValue();
  FInTextChanged = false;
  if (OnChange) OnChange();
}

bool FloatInput::CheckValue() {
  const bool below = FMinValueEnabled && FValue < FMinValue;
  const bool above = FMaxValueEnabled && FValue > FMaxValue;
  if (below || above) {
    FValue = below ? FMinValue : FMaxValue;
    const bool was = FInTextChanged;
    FInTextChanged = true;
    SetText(DisplayText(FValue));
    FInTextChanged = was;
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
  if (ReadFloat(Edit.Text, Separator(), v)) {
    FValue = v;
    CheckValue();
    return true;
  }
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
  const int k = sepAt < 0 ? 0 : static_cast<int>(mantissa.size()) - sepAt - sepLen;
  return std::pow(10.0, e - k);
}

template <typename F> void FloatInput::KeepingSelection(F action) {
  const int start = Edit.SelStart, len = Edit.SelLength;
  const int oldSize = static_cast<int>(Edit.Text.size());
  action();
  const int size = static_cast<int>(Edit.Text.size());
  Edit.SelStart = std::clamp(start + size - oldSize, 0, size);
  Edit.SelLength = std::clamp(len, 0, size - Edit.SelStart);
}

void FloatInput::UpClick() {
  if (ReadOnly) return;
  KeepingSelection([this] { SetValue(FValue + (IncrementType == itStable ? Increment : LastDigitStep())); });
}

void FloatInput::DownClick() {
  if (ReadOnly) return;
  KeepingSelection([this] {
    if (IncrementType == itStable) SetValue(FValue - Increment);
    else if (FValue > 1e-20) SetValue(FValue - LastDigitStep());
  });
}

void FloatInput::Apply(double r) {
  if (!std::isfinite(r)) r = r < 0 ? -DefaultLimit * 10 : DefaultLimit * 10;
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
  if (ReadFloat(clip, Separator(), f) && std::fabs(f) >= 1e-250) MulValue(f);
}

void FloatInput::DivByText(const QString& clip) {
  double f = 0;
  if (ReadFloat(clip, Separator(), f) && std::fabs(f) >= 1e-250) DivValue(f);
}

void FloatInput::PasteNumber(const QString& clip) {
  double v = 0;
  if (!ReadOnly && ReadFloat(clip, Separator(), v)) InsertText(clip.trimmed());
}

}  // namespace kdv

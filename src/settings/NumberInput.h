// What the number editors do with their text, free of widgets: reading and
// checking typed input against the limits, stepping, multiplying and dividing,
// the input-error texts and the float display formats chosen by value. The
// editors hand in their text and selection before an action and take both
// back after it.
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

// What a typed character does in a number editor.
enum CharActionKind : uint8_t { caDrop, caInsert, caPlatform };

// ---------------------------------------------------------------- integer input

class IntegerInput {
 public:
  IntegerInput();

  EditText Edit;
  int32_t Increment = 1;
  bool Cycling = false;
  bool ReachLimit = false;
  bool ShowMessages = true;
  bool ReadOnly = false;
  bool ZeroFilling = false;
  uint8_t ZeroFillingCharsCount = 0;
  LanguageId Language = l_English;

  int32_t MinValue() const { return FMinValue; }
  int32_t MaxValue() const { return FMaxValue; }
  bool MinValueEnabled() const { return FMinValueEnabled; }
  bool MaxValueEnabled() const { return FMaxValueEnabled; }
  // Refused (false) when both limits apply and the new one would cross the other.
  bool SetMinValue(int32_t v);
  bool SetMaxValue(int32_t v);
  void SetMinValueEnabled(bool v);
  void SetMaxValueEnabled(bool v);
  int32_t EffectiveMin() const;
  int32_t EffectiveMax() const;

  uint8_t MulDivValue() const { return FMulDivValue; }
  void SetMulDivValue(int v);
  uint8_t MaxMulDivValue = 10;

  int32_t Value() const { return FValue; }
  // Clamps silently to the enabled limits; the text follows.
  void SetValue(int32_t v, bool force = false);
  QString ValueText(int32_t v) const;

  CharActionKind CharAction(QChar ch) const;
  // The typing path: the selection replaced by s, checked against the limits.
  void InsertText(const QString& s);
  // A digit typed over the whole text.
  void TypeDigitOverAll(int digit);
  // After any change of the text: value from the text, CheckValue, OnChange.
  void TextChanged();
  // Corrects a value beyond an enabled limit with a message; false then.
  bool CheckValue();
  // Leaving the editor: zero filling is applied again.
  void Leave();

  void UpClick();
  void DownClick();
  void MulValue(int64_t f);
  void DivValue(int64_t f);
  // The clipboard's text as factor; unreadable text or 0 does nothing.
  void MulByText(const QString& clip);
  void DivByText(const QString& clip);
  // The clipboard's number inserted as if typed.
  void PasteNumber(const QString& clip);

  std::function<void()> OnChange, OnMinCycle, OnMaxCycle;
  // (step or factor, handled)
  std::function<void(int64_t, bool&)> OnDecReachMinValue, OnIncReachMaxValue, OnDivReachMinValue,
      OnDivReachMaxValue, OnMulReachMaxValue, OnMulReachMinValue;
  // An input-error message for the user.
  std::function<void(const QString&)> OnMessage;

 private:
  void Message(InputMessage kind);
  void SetText(const QString& t);
  int64_t Step(bool& fromSelection) const;
  // Runs an action and puts the selection back over the same digits.
  template <typename F> void KeepingSelection(F action);
  void ApplyResult(int64_t r, const std::function<void(int64_t, bool&)>& belowEvent,
                   const std::function<void(int64_t, bool&)>& aboveEvent, int64_t factor);

  int32_t FMinValue = 0, FMaxValue = 100, FValue = 0;
  bool FMinValueEnabled = false, FMaxValueEnabled = false;
  uint8_t FMulDivValue = 10;
  bool FInTextChanged = false;
};

// ---------------------------------------------------------------- float formats

struct FloatFormatEntry {
  double Value = 0;
  QString Format;
};

// Display formats chosen by value: at most 10 records strictly ascending by
// value, and a default below the first.
class FloatFormats {
 public:
  static constexpr int MaxFormats = 10;

  QString DefaultFormat() const { return FDefaultFormat; }
  void SetDefaultFormat(const QString& f);
  QString GetFormat(double v) const;
  void SetFormat(const QString& format, double v);
  int AddValue(const QString& format, double v);
  int AddValue(double v);
  void DeleteValue(int index);
  void DeleteValueOf(double v);
  void ClearFormats();
  int FormatCount() const { return static_cast<int>(FList.size()); }
  const FloatFormatEntry& FloatFormatData(int index) const { return FList.at(index); }
  QString FormatValue(int index) const;
  void SetFormatValue(int index, const QString& format);
  void Assign(const FloatFormats& o);

  std::function<void()> OnChange;

 private:
  int Search(double v) const;
  int IndexOf(double v) const;
  void Changed() {
    if (OnChange) OnChange();
  }
  QString FDefaultFormat = QStringLiteral("0.###");
  std::vector<FloatFormatEntry> FList;
};

// ---------------------------------------------------------------- float input

enum IncrementKind : uint8_t { itStable, itLastDigit };

class FloatInput {
 public:
  static constexpr double DefaultLimit = 1e250;
  FloatInput() { Edit.Text = QStringLiteral("0"); }

  EditText Edit;
  double Increment = 1;
  IncrementKind IncrementType = itStable;
  bool ReachLimit = false;
  bool ShowMessages = true;
  bool ReadOnly = false;
  LanguageId Language = l_English;
  FloatFormats FloatFormatList;
  // Empty: the user's locale.
  QString DecimalSeparator;

  double MinValue() const { return FMinValue; }
  double MaxValue() const { return FMaxValue; }
  bool MinValueEnabled() const { return FMinValueEnabled; }
  bool MaxValueEnabled() const { return FMaxValueEnabled; }
  bool SetMinValue(double v);
  bool SetMaxValue(double v);
  void SetMinValueEnabled(bool v);
  void SetMaxValueEnabled(bool v);
  double EffectiveMin() const { return FMinValueEnabled ? FMinValue : -DefaultLimit; }
  double EffectiveMax() const { return FMaxValueEnabled ? FMaxValue : DefaultLimit; }

  uint8_t MulDivValue() const { return FMulDivValue; }
  void SetMulDivValue(int v);
  uint8_t MaxMulDivValue = 100;

  double Value() const { return FValue; }
  void SetValue(double v);
  QString DisplayText(double v) const;
  QString Separator() const;

  CharActionKind CharAction(QChar ch) const;
  void InsertText(const QString& s);
  void TextChanged();
  bool CheckValue();
  // Leaving the editor: false when the text is unreadable (it then shows the
  // last valid value and the editor keeps the focus).
  bool Leave();

  void UpClick();
  void DownClick();
  void MulValue(double f);
  void DivValue(double f);
  void MulByText(const QString& clip);
  void DivByText(const QString& clip);
  void PasteNumber(const QString& clip);
  // The place value of the text's last mantissa digit.
  double LastDigitStep() const;

  std::function<void()> OnChange;
  std::function<void(const QString&)> OnMessage;

 private:
  void Message(InputMessage kind);
  void SetText(const QString& t);
  void Apply(double r);
  template <typename F> void KeepingSelection(F action);

  double FMinValue = 0, FMaxValue = 100, FValue = 0;
  bool FMinValueEnabled = false, FMaxValueEnabled = false;
  uint8_t FMulDivValue = 10;
  bool FInTextChanged = false;
};

}  // namespace kdv

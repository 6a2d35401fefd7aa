// The float editor's input logic, free of widgets: typing against the limits,
// stepping, multiplying and dividing, display by the formats chosen by value.
#pragma once

#include "settings/FloatFormats.h"
#include "settings/NumberInput.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kdv {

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
  // Empty: the user's locale. The point is taken as well.
  QString DecimalSeparator;
  // Limits are checked when the text is committed (Commit), never while it
  // is typed; off: every keystroke is checked as the sections of a series
  // editor need.
  bool LimitsOnCommit = true;
  // An empty text commits as "no value" instead of being refused.
  bool EmptyAllowed = false;
  // Off while characters refused on the way are not yet settled: the value
  // then waits for the commit.
  bool FollowText = true;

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
  // What the text is worth, and its value when it is a number.
  InputVerdict Judge(double& value) const;
  // Takes a number within the limits as the value (blanks around trimmed);
  // anything else leaves text and value as they are for correction.
  InputVerdict Commit();
  // The message for a verdict that refuses the text.
  QString VerdictText(InputVerdict v) const;

  void UpClick();
  void DownClick();
  void MulValue(double f);
  void DivValue(double f);
  void MulByText(const QString& clip);
  void DivByText(const QString& clip);
  // False when the clipboard holds no number.
  bool PasteNumber(const QString& clip);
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

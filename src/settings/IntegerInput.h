// The integer editor's input logic, free of widgets: typing against the limits,
// stepping, multiplying and dividing.
#pragma once

#include "settings/NumberInput.h"

#include <QString>
#include <cstdint>
#include <functional>

namespace kdv {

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
  // Limits are checked when the text is committed (Commit), never while it
  // is typed; off: every keystroke is checked as the sections of a series
  // editor need.
  bool LimitsOnCommit = true;
  // An empty text commits as "no value" instead of being refused.
  bool EmptyAllowed = false;
  // Off while characters refused on the way are not yet settled: the value
  // then waits for the commit.
  bool FollowText = true;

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
  // What the text is worth, and its value when it is a number.
  InputVerdict Judge(int32_t& value) const;
  // Takes a number within the limits as the value; anything else leaves text
  // and value as they are for correction.
  InputVerdict Commit();
  // The message for a verdict that refuses the text.
  QString VerdictText(InputVerdict v) const;

  void UpClick();
  void DownClick();
  void MulValue(int64_t f);
  void DivValue(int64_t f);
  // The clipboard's text as factor; unreadable text or 0 does nothing.
  void MulByText(const QString& clip);
  void DivByText(const QString& clip);
  // The clipboard's number inserted as if typed; false when it is no number.
  bool PasteNumber(const QString& clip);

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

}  // namespace kdv

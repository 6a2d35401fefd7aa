/*
 * Binds NumberEditBase's virtual core hooks to a number logic object FInput, so the base handles
 * keys, focus and messages while the logic keeps text, limits and value. Calls that can change the
 * text or value go through the base's Run; plain flags such as Increment or ShowMessages are set
 * directly on the logic. The logic's change and message reports are routed back to the base from
 * the constructor.
 */
#pragma once

#include "controls/NumberEditBase.h"

#include <cstdint>
#include <type_traits>

namespace kdv {

// A number editor over its number logic: IntegerInput or FloatInput. The
// integer and float editors differ only in what they add on top.
template <typename Logic> class NumberEdit : public NumberEditBase {
 public:
  using Number = std::remove_cvref_t<decltype(std::declval<const Logic&>().Value())>;

  explicit NumberEdit(QWidget* parent = nullptr) : NumberEditBase(parent) {
    // The logic's reports are routed to the base's CoreChanged and CoreMessage for as long as this
    // widget lives.
    FInput.OnChange = [this] { CoreChanged(); };
    FInput.OnMessage = [this](const QString& m) { CoreMessage(m); };
  }

  Number Value() const { return FInput.Value(); }
  void SetValue(Number v) {
    Run([&] { FInput.SetValue(v); });
    // After a value set in code, any held refusal and the memory of a told text are dropped, so
    // later typing errors are reported afresh.
    ResetTyping();
  }
  bool LimitsOnCommit() const override { return FInput.LimitsOnCommit; }
  void SetLimitsOnCommit(bool v) override { FInput.LimitsOnCommit = v; }
  bool EmptyAllowed() const override { return FInput.EmptyAllowed; }
  void SetEmptyAllowed(bool v) override { FInput.EmptyAllowed = v; }
  Number MinValue() const { return FInput.MinValue(); }
  void SetMinValue(Number v) {
    Run([&] { FInput.SetMinValue(v); });
  }
  Number MaxValue() const { return FInput.MaxValue(); }
  void SetMaxValue(Number v) {
    Run([&] { FInput.SetMaxValue(v); });
  }
  bool MinValueEnabled() const { return FInput.MinValueEnabled(); }
  void SetMinValueEnabled(bool v) {
    Run([&] { FInput.SetMinValueEnabled(v); });
  }
  bool MaxValueEnabled() const { return FInput.MaxValueEnabled(); }
  void SetMaxValueEnabled(bool v) {
    Run([&] { FInput.SetMaxValueEnabled(v); });
  }
  Number Increment() const { return FInput.Increment; }
  // Set directly without Run, so the text does not change until the next step.
  void SetIncrement(Number v) { FInput.Increment = v; }
  bool ReachLimit() const { return FInput.ReachLimit; }
  void SetReachLimit(bool v) { FInput.ReachLimit = v; }
  bool ShowMessages() const { return FInput.ShowMessages; }
  void SetShowMessages(bool v) { FInput.ShowMessages = v; }
  LanguageId Language() const override { return FInput.Language; }
  void SetLanguage(LanguageId l) override { FInput.Language = l; }
  uint8_t MulDivValue() const override { return FInput.MulDivValue(); }
  void SetMulDivValue(int v) override { FInput.SetMulDivValue(v); }

  void UpClick() override {
    Run([&] { FInput.UpClick(); });
  }
  void DownClick() override {
    Run([&] { FInput.DownClick(); });
  }
  // The integer logic takes whole factors.
  void MulValue(double factor) override {
    // For integer logic the factor is truncated toward zero by Factor: 2.9 becomes 2 and 0.5
    // becomes 0.
    Run([&] { FInput.MulValue(Factor(factor)); });
  }
  void DivValue(double factor) override {
    Run([&] { FInput.DivValue(Factor(factor)); });
  }

  Logic& Input() { return FInput; }

 protected:
  EditText& State() override { return FInput.Edit; }
  CharActionKind CoreCharAction(QChar ch) override { return FInput.CharAction(ch); }
  void CoreInsert(const QString& s) override { FInput.InsertText(s); }
  void CoreTextChanged() override { FInput.TextChanged(); }
  bool CoreCheckValue() override { return FInput.CheckValue(); }
  void CoreMulByText(const QString& s) override { FInput.MulByText(s); }
  void CoreDivByText(const QString& s) override { FInput.DivByText(s); }
  bool CorePaste(const QString& s) override { return FInput.PasteNumber(s); }
  InputVerdict CoreJudge() const override {
    // Judge fills v, but only the verdict is used here.
    Number v{};
    return FInput.Judge(v);
  }
  InputVerdict CoreCommit() override { return FInput.Commit(); }
  QString CoreVerdictText(InputVerdict v) const override { return FInput.VerdictText(v); }
  QString CoreRefusalText(const QString& chars) const override {
    // Integer refusals name no separator; float refusals name the logic's own separator.
    if constexpr (std::is_integral_v<Number>) return RefusedCharText(chars, true, QString());
    else return RefusedCharText(chars, false, FInput.Separator());
  }
  void CoreSetReadOnly(bool v) override { FInput.ReadOnly = v; }
  // While held, the logic stops following the text; SettleRefusal releases it.
  void CoreHold(bool v) override { FInput.FollowText = !v; }

  Logic FInput;

 private:
  static auto Factor(double f) {
    // static_cast truncates toward zero; float logic takes the factor unchanged.
    if constexpr (std::is_integral_v<Number>) return static_cast<int64_t>(f);
    else return f;
  }
};

}  // namespace kdv

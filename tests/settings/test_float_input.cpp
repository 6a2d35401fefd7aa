// The float editor's input logic: steps, limits, typing and factors.
#include "settings/FloatInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kdv {

namespace {
struct FloatFixture {
  FloatInput in;
  QStringList messages;
  FloatFixture() {
    in.DecimalSeparator = ".";
    in.OnMessage = [this](const QString& m) { messages << m; };
  }
};
}  // namespace

TEST(FloatInput, LastDigitStepping) {
  struct Case {
    const char* text;
    bool up;
    double want;
  } cases[] = {
      {"12.345", true, 12.346}, {"1.25E3", true, 1260}, {"7", true, 8}, {"0.5", false, 0.4}, {"2e-3", true, 0.003},
  };
  for (const Case& c : cases) {
    FloatFixture f;
    f.in.IncrementType = itLastDigit;
    f.in.SetMaxValueEnabled(false);
    f.in.Edit.Text = c.text;
    f.in.TextChanged();
    c.up ? f.in.UpClick() : f.in.DownClick();
    EXPECT_NEAR(f.in.Value(), c.want, 1e-9) << c.text;
  }
}

TEST(FloatInput, OutOfRangeMessagesByEnabledLimits) {
  struct Case {
    bool minOn, maxOn;
    const char* text;
    double wantValue;
    const char* wantMessage;
  } cases[] = {
      {true, true, "5", 2, "Input value must be in range 0.5 .. 2 !"},
      {false, true, "5", 2, "Input value must not be greater than 2 !"},
      {true, false, "0.1", 0.5, "Input value must not be lesser than 0.5 !"},
  };
  for (const Case& c : cases) {
    FloatFixture f;
    f.in.SetValue(1);
    f.in.SetMaxValue(2);
    f.in.SetMinValue(0.5);
    f.in.SetMinValueEnabled(c.minOn);
    f.in.SetMaxValueEnabled(c.maxOn);
    f.in.Edit.Text = c.text;  // as the platform edit changed it
    f.in.TextChanged();
    EXPECT_DOUBLE_EQ(f.in.Value(), c.wantValue) << c.text;
    EXPECT_EQ(f.messages.join('|'), c.wantMessage);
  }
}

TEST(FloatInput, TypingValueAndLeaving) {
  FloatFixture f;
  f.in.SetMaxValueEnabled(true);  // 0 .. 100
  f.in.Edit.SelStart = 0;
  f.in.Edit.SelLength = 1;
  f.in.InsertText("5");
  EXPECT_DOUBLE_EQ(f.in.Value(), 5);
  f.in.Edit.SetCaret(1);
  f.in.InsertText("00");  // 500: refused with the message
  EXPECT_EQ(f.in.Edit.Text, "5");
  EXPECT_EQ(f.messages, QStringList{"Input value must not be greater than 100 !"});
  EXPECT_EQ(f.in.CharAction('.'), caPlatform);
  EXPECT_EQ(f.in.CharAction('e'), caPlatform);
  f.in.Edit.SetCaret(0);
  EXPECT_EQ(f.in.CharAction('e'), caDrop);
  f.in.Edit.Text = "2.5";  // a separator inside the selection does not count
  f.in.Edit.SelStart = 0;
  f.in.Edit.SelLength = 3;
  EXPECT_EQ(f.in.CharAction('.'), caPlatform);
  f.in.Edit.SetCaret(3);
  EXPECT_EQ(f.in.CharAction('.'), caDrop);
  f.in.Edit.Text = "5";
  f.in.Edit.Text = "5e";  // unreadable on leaving: the last valid value comes back
  f.in.TextChanged();
  EXPECT_FALSE(f.in.Leave());
  EXPECT_EQ(f.in.Edit.Text, "5");
  // The value set by the program stays exact while the text rounds it.
  f.in.SetValue(1.23456);
  EXPECT_EQ(f.in.Edit.Text, "1.235");
  EXPECT_DOUBLE_EQ(f.in.Value(), 1.23456);
}

TEST(FloatInput, MultiplyDivideAndClipboard) {
  FloatFixture f;
  f.in.SetMaxValueEnabled(true);
  f.in.SetValue(30);
  f.in.MulValue(10);
  EXPECT_DOUBLE_EQ(f.in.Value(), 30);
  f.in.ReachLimit = true;
  f.in.MulValue(10);
  EXPECT_DOUBLE_EQ(f.in.Value(), 100);
  f.in.DivByText("4");
  EXPECT_DOUBLE_EQ(f.in.Value(), 25);
  f.in.DivByText("1e-300");  // unusable factor
  EXPECT_DOUBLE_EQ(f.in.Value(), 25);
  f.in.ReadOnly = true;
  f.in.UpClick();
  EXPECT_DOUBLE_EQ(f.in.Value(), 25);
}

}  // namespace kdv

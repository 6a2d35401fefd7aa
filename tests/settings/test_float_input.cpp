// The float editor's input logic: steps, limits, typing and factors.
#include "settings/FloatInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kdv {

namespace {
// Messages go into a list instead of being shown, so a case can compare the joined list with the
// text it expects. Each case builds its own fixture, so nothing carries over between cases.
struct FloatFixture {
  FloatInput in;
  QStringList messages;
  // Checked keystroke by keystroke, unless limitsOnCommit.
  explicit FloatFixture(bool limitsOnCommit = false) {
    in.LimitsOnCommit = limitsOnCommit;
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
    // The maximum is switched off because 1260 lies beyond the default range of 0 to 100 that the
    // typing test below works in.
    f.in.SetMaxValueEnabled(false);
    f.in.Edit.Text = c.text;
    f.in.TextChanged();
    c.up ? f.in.UpClick() : f.in.DownClick();
    EXPECT_NEAR(f.in.Value(), c.want, 1e-9) << c.text;
  }
}

// Out-of-range text takes the nearest enabled limit as its value, and the message names only the
// limits that are switched on.
TEST(FloatInput, OutOfRangeMessagesByEnabledLimits) {
  struct Case {
    bool minOn, maxOn;
    const char* text;
    double wantValue;
    const char* wantMessage;
  } cases[] = {
      {true, true, "5", 2, "Input value must be in range 0.5 .. 2 !"},
      {false, true, "5", 2, "Input value must not be greater than 2 !"},
      {true, false, "0.1", 0.5, "Input value must not be less than 0.5 !"},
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
  // The caret sits after the 5, so this would make 500. That is past the maximum of 100, so the
  // text goes back to 5 and one message is raised.
  f.in.InsertText("00");  // 500: refused with the message
  EXPECT_EQ(f.in.Edit.Text, "5");
  EXPECT_EQ(f.messages, QStringList{"Input value must not be greater than 100 !"});
  EXPECT_EQ(f.in.CharAction('.'), caPlatform);
  EXPECT_EQ(f.in.CharAction('e'), caPlatform);
  f.in.Edit.SetCaret(0);
  // The same key that passed after the 5 is dropped at the start of the text, where no digit comes
  // before it.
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
  // 300 passes the maximum of 100, so without ReachLimit the product is refused and 30 stays; with
  // ReachLimit the value stops at the limit.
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

// Texts judged on commit: both separators, blanks around, exponents; the
// value follows a good text as it is typed and nothing else.
TEST(FloatInput, TextsJudgedOnCommit) {
  struct Case {
    const char* sep;
    const char* text;
    InputVerdict verdict;
    double value;  // after the commit (1 when kept)
  } cases[] = {
      {",", "1,5", ivNumber, 1.5},      {".", "1.5", ivNumber, 1.5},   {",", "1.5", ivNumber, 1.5},
      {".", "1,5", ivNotANumber, 1},    {".", "1e3", ivNumber, 1000},  {".", " 7 ", ivNumber, 7},
      {".", "-", ivNotANumber, 1},      {".", "1..5", ivNotANumber, 1}, {".", "-2", ivOutOfRange, 1},
      {".", "1e40", ivOutOfRange, 1},   {".", "", ivNotANumber, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sep) + " " + c.text);
    FloatFixture f(true);
    f.in.DecimalSeparator = c.sep;
    // The maximum rises to 1e30 so that 1e40 is judged out of range, and the enabled minimum puts
    // -2 out of range too.
    f.in.SetMaxValue(1e30);
    f.in.SetMinValueEnabled(true);
    f.in.SetMaxValueEnabled(true);
    f.in.SetValue(1);
    f.in.Edit.Text = c.text;
    f.in.TextChanged();
    // While checks wait for the commit, the value follows only a text judged a number; every other
    // text leaves the value at 1.
    EXPECT_DOUBLE_EQ(f.in.Value(), c.verdict == ivNumber ? c.value : 1);
    EXPECT_EQ(f.in.Commit(), c.verdict);
    EXPECT_DOUBLE_EQ(f.in.Value(), c.value);
    EXPECT_TRUE(f.messages.isEmpty());
  }
  FloatFixture f(true);
  for (QChar ch : QStringLiteral("0123456789.eE+- ")) EXPECT_EQ(f.in.CharAction(ch), caInsert) << ch.toLatin1();
  for (QChar ch : QStringLiteral(",kx/")) EXPECT_EQ(f.in.CharAction(ch), caDrop) << ch.toLatin1();
  f.in.DecimalSeparator = ",";
  // With a comma separator both the comma and the point are let in, which matches the case where
  // 1.5 commits as 1.5.
  EXPECT_EQ(f.in.CharAction(','), caInsert);
  EXPECT_EQ(f.in.CharAction('.'), caInsert);
  f.in.Edit.Text = "";
  f.in.EmptyAllowed = true;
  // Empty text gives ivEmpty only once EmptyAllowed is set; without it, the case table gives
  // ivNotANumber for empty text.
  EXPECT_EQ(f.in.Commit(), ivEmpty);
}

}  // namespace kdv

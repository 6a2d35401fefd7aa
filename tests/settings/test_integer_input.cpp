// The integer editor's input logic against its limits, steps and factors.
#include "settings/IntegerInput.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// An integer input with the limits 3 .. 257 that records its messages; it
// checks every keystroke, as the sections of a series editor do.
struct IntFixture {
  IntegerInput in;
  QStringList messages;
  int changes = 0;
  explicit IntFixture(int value = 10, bool limitsOnCommit = false) {
    in.LimitsOnCommit = limitsOnCommit;
    in.SetMinValue(3);
    in.SetMaxValue(257);
    in.SetMinValueEnabled(true);
    in.SetMaxValueEnabled(true);
    in.SetValue(value);
    in.OnMessage = [this](const QString& m) { messages << m; };
    in.OnChange = [this] { ++changes; };
  }
  void Select(int start, int len) {
    in.Edit.SelStart = start;
    in.Edit.SelLength = len;
  }
};

const QString kLesser = QStringLiteral("Input value must not be less than 3 !");
const QString kGreater = QStringLiteral("Input value must not be greater than 257 !");

}  // namespace

TEST(IntegerInput, TypingAgainstLimits) {
  struct Case {
    const char* text;
    int selStart, selLen;
    const char* typed;
    bool reachLimit;
    const char* wantText;
    int wantValue;
    int wantCaret;
    QString wantMessage;
  } cases[] = {
      // a digit at the end that passes the upper limit: refused, or replaced by the limit
      {"129", 3, 0, "9", false, "129", 129, 3, kGreater},
      {"129", 3, 0, "9", true, "257", 257, 3, kGreater},
      {"12", 2, 0, "5", false, "125", 125, 3, ""},
      // below the lower limit
      {"12", 0, 2, "2", false, "12", 12, 0, kLesser},
      {"12", 0, 2, "2", true, "3", 3, 1, kLesser},
      // leading zeros go when the value changes, and beyond the limit's width
      {"12", 0, 0, "0", false, "012", 12, 1, ""},
      {"012", 0, 0, "0", false, "012", 12, 0, ""},
      {"5", 0, 0, "0", false, "05", 5, 1, ""},
      {"05", 2, 0, "1", false, "51", 51, 2, ""},
      // not a number: nothing
      {"12", 1, 0, "-", false, "12", 12, 1, ""},
  };
  for (const Case& c : cases) {
    IntFixture f(QString(c.text).toInt());
    f.in.Edit.Text = c.text;
    f.in.ReachLimit = c.reachLimit;
    f.Select(c.selStart, c.selLen);
    f.in.InsertText(c.typed);
    SCOPED_TRACE(std::string(c.text) + " + " + c.typed);
    EXPECT_EQ(f.in.Edit.Text, c.wantText);
    EXPECT_EQ(f.in.Value(), c.wantValue);
    EXPECT_EQ(f.in.Edit.SelStart, c.wantCaret);
    EXPECT_EQ(f.messages.join('|'), c.wantMessage);
  }
}

TEST(IntegerInput, DigitOverWholeTextClampsSilently) {
  IntFixture f(100);
  f.Select(0, 3);
  f.in.TypeDigitOverAll(5);
  EXPECT_EQ(f.in.Edit.Text, "5");
  f.Select(0, 1);
  f.in.TypeDigitOverAll(1);
  EXPECT_EQ(f.in.Edit.Text, "3");
  EXPECT_EQ(f.in.Edit.SelStart, 1);
  EXPECT_TRUE(f.messages.isEmpty());
}

TEST(IntegerInput, CharactersThatPass) {
  IntegerInput in;
  in.LimitsOnCommit = false;
  in.Edit.Text = "12";
  in.Edit.SetCaret(0);
  EXPECT_EQ(in.CharAction('-'), caInsert);  // effective lower limit is the smallest integer
  in.SetMinValue(0);
  in.SetMinValueEnabled(true);
  EXPECT_EQ(in.CharAction('-'), caDrop);
  EXPECT_EQ(in.CharAction('7'), caInsert);
  EXPECT_EQ(in.CharAction('\b'), caPlatform);
  EXPECT_EQ(in.CharAction('\r'), caDrop);
  EXPECT_EQ(in.CharAction('a'), caDrop);
  in.ReadOnly = true;
  EXPECT_EQ(in.CharAction('7'), caDrop);
}

TEST(IntegerInput, ChangedTextIsCheckedWhateverShowMessages) {
  IntFixture f(12);
  f.in.ShowMessages = false;
  f.in.Edit.Text = "1";  // Backspace left one digit
  f.in.TextChanged();
  EXPECT_EQ(f.in.Value(), 3);
  EXPECT_EQ(f.in.Edit.Text, "3");
  EXPECT_EQ(f.messages, QStringList{kLesser});
  EXPECT_EQ(f.changes, 1);
  f.in.Edit.Text = "abc";  // unreadable keeps the value
  f.in.TextChanged();
  EXPECT_EQ(f.in.Value(), 3);
}

TEST(IntegerInput, SteppingAtAndBelowTheLimits) {
  struct Case {
    int value, increment;
    bool cycling, up;
    int wantValue;
    int wantReachEvents, wantCycleEvents;
  } cases[] = {
      {250, 10, false, true, 250, 1, 0},  // below the limit: reach event, no change
      {257, 10, false, true, 257, 0, 1},  // at the limit: cycle event
      {257, 10, true, true, 3, 0, 0},     // cycling to the lower limit
      {240, 10, false, true, 250, 0, 0},
      {3, 1, true, false, 257, 0, 0},
      {3, 1, false, false, 3, 0, 1},
      {5, 10, false, false, 5, 1, 0},
  };
  for (const Case& c : cases) {
    IntFixture f(c.value);
    f.in.Increment = c.increment;
    f.in.Cycling = c.cycling;
    int reach = 0, cycle = 0;
    f.in.OnIncReachMaxValue = f.in.OnDecReachMinValue = [&](int64_t, bool&) { ++reach; };
    f.in.OnMaxCycle = f.in.OnMinCycle = [&] { ++cycle; };
    c.up ? f.in.UpClick() : f.in.DownClick();
    SCOPED_TRACE(testing::Message() << c.value << (c.up ? " up" : " down"));
    EXPECT_EQ(f.in.Value(), c.wantValue);
    EXPECT_EQ(reach, c.wantReachEvents);
    EXPECT_EQ(cycle, c.wantCycleEvents);
  }
}

TEST(IntegerInput, SelectedDigitSetsTheStepAndStaysSelected) {
  IntegerInput in;
  in.SetMaxValue(100000);
  in.SetValue(1234);
  in.Edit.SelStart = 2;  // the 3
  in.Edit.SelLength = 1;
  in.UpClick();
  EXPECT_EQ(in.Value(), 1244);
  in.SetValue(9990);
  in.Edit.SelStart = 2;
  in.Edit.SelLength = 1;
  in.UpClick();  // 10000: one digit longer, the selection moves with the tens
  EXPECT_EQ(in.Edit.Text, "10000");
  EXPECT_EQ(in.Edit.SelStart, 3);
  EXPECT_EQ(in.Edit.SelLength, 1);
}

TEST(IntegerInput, MultiplyAndDivide) {
  struct Case {
    int value;
    bool reachLimit, mul;
    int64_t factor;
    int wantValue;
    const char* wantText;
  } cases[] = {
      {30, false, true, 10, 30, "30"},
      {30, true, true, 10, 257, "257"},
      {20, false, true, 10, 200, "200"},
      {20, false, false, 10, 20, "20"},  // 2 is below the lower limit
      {20, true, false, 10, 3, "3"},
      {200, false, false, 10, 20, "20"},
      {20, false, true, 0, 0, "0"},  // the text becomes "0" (and the check then corrects it)
  };
  for (const Case& c : cases) {
    IntFixture f(c.value);
    f.in.ReachLimit = c.reachLimit;
    c.mul ? f.in.MulValue(c.factor) : f.in.DivValue(c.factor);
    SCOPED_TRACE(testing::Message() << c.value << (c.mul ? " * " : " / ") << c.factor);
    if (c.factor == 0) {
      EXPECT_EQ(f.in.Value(), 3);  // corrected to the lower limit
      continue;
    }
    EXPECT_EQ(f.in.Value(), c.wantValue);
    EXPECT_EQ(f.in.Edit.Text, c.wantText);
  }
}

TEST(IntegerInput, NegativeProductsCompareWithTheRightLimit) {
  IntegerInput in;
  in.SetMinValue(-100);
  in.SetMaxValue(100);
  in.SetMinValueEnabled(true);
  in.SetMaxValueEnabled(true);
  in.SetValue(-5);
  in.MulValue(-10);  // both negative: 50 is inside the limits
  EXPECT_EQ(in.Value(), 50);
  in.MulValue(-10);  // -500 is beyond the lower limit, refused
  EXPECT_EQ(in.Value(), 50);
  in.ReachLimit = true;
  int64_t seen = 0;
  in.OnMulReachMinValue = [&](int64_t f, bool& handled) {
    seen = f;
    handled = true;
  };
  in.MulValue(-10);
  EXPECT_EQ(seen, -10);
  EXPECT_EQ(in.Value(), 50);  // handled: left alone
}

TEST(IntegerInput, ClipboardFactorsAndPaste) {
  IntFixture f(20);
  f.in.MulByText(" 3 ");
  EXPECT_EQ(f.in.Value(), 60);
  f.in.DivByText("2.00000001");
  EXPECT_EQ(f.in.Value(), 30);
  f.in.MulByText("x");
  f.in.MulByText("0");
  EXPECT_EQ(f.in.Value(), 30);
  f.in.Edit.SelStart = 0;
  f.in.Edit.SelLength = 2;
  f.in.PasteNumber(" 42 ");
  EXPECT_EQ(f.in.Edit.Text, "42");
  f.in.PasteNumber("forty");
  EXPECT_EQ(f.in.Edit.Text, "42");
}

TEST(IntegerInput, LimitSwitches) {
  IntegerInput in;
  in.SetMinValueEnabled(true);
  in.SetMaxValueEnabled(true);
  EXPECT_FALSE(in.SetMaxValue(-1));  // would cross the lower limit
  EXPECT_EQ(in.MaxValue(), 100);
  in.SetValue(50);
  in.SetMaxValue(40);
  EXPECT_EQ(in.Value(), 40);
  in.SetMulDivValue(1);
  EXPECT_EQ(in.MulDivValue(), 2);
  in.SetMulDivValue(50);
  EXPECT_EQ(in.MulDivValue(), 10);
  in.ZeroFilling = true;
  in.ZeroFillingCharsCount = 3;
  EXPECT_EQ(in.ValueText(7), "007");
}

// Typed sequences with the limits checked on commit only: nothing is judged
// on the way, the commit takes a good text or names the range and keeps it.
TEST(IntegerInput, TypedSequencesAreJudgedOnCommit) {
  const QString range = QStringLiteral("Input value must be in range 3 .. 257 !");
  struct Case {
    const char* typed;  // over the whole text, key by key
    int valueBefore;     // what the value is just before the commit
    InputVerdict verdict;
    int value;           // after the commit
    const char* text;    // after the commit
  } cases[] = {
      {"130", 130, ivNumber, 130, "130"},      // 1 and 13 on the way: no message
      {"1", 10, ivOutOfRange, 10, "1"},        // kept for correction
      {"300", 30, ivOutOfRange, 30, "300"},
      {"-5", 10, ivOutOfRange, 10, "-5"},
      {"-", 10, ivNotANumber, 10, "-"},
      {" 7 ", 7, ivNumber, 7, "7"},
      {"99999999999", 99, ivOutOfRange, 99, "99999999999"},  // 9 and 99 on the way
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    IntFixture f(10, true);
    f.Select(0, 2);
    const QString typed = QString::fromLatin1(c.typed);
    for (int i = 0; i < typed.size(); ++i) {
      if (i == 0 && typed[0].isDigit()) f.in.TypeDigitOverAll(typed[0].digitValue());
      else {
        EXPECT_NE(f.in.CharAction(typed[i]), caDrop);
        f.in.InsertText(typed.mid(i, 1));
      }
    }
    EXPECT_EQ(f.in.Value(), c.valueBefore);
    EXPECT_TRUE(f.messages.isEmpty());
    EXPECT_EQ(f.in.Commit(), c.verdict);
    EXPECT_EQ(f.in.Value(), c.value);
    EXPECT_EQ(f.in.Edit.Text, c.text);
    if (c.verdict == ivOutOfRange) EXPECT_EQ(f.in.VerdictText(c.verdict), range);
  }
  IntFixture f(10, true);
  EXPECT_EQ(f.in.CharAction('a'), caDrop);
  EXPECT_EQ(f.in.CharAction('-'), caInsert);  // judged with the whole text
  f.in.SetMinValueEnabled(false);
  f.in.Edit.Text = "1000";
  EXPECT_EQ(f.in.Commit(), ivOutOfRange);
  EXPECT_EQ(f.in.VerdictText(ivOutOfRange), "Input value must not be greater than 257 !");
  f.in.Edit.Text = "";
  EXPECT_EQ(f.in.Commit(), ivNotANumber);
  f.in.EmptyAllowed = true;
  EXPECT_EQ(f.in.Commit(), ivEmpty);
}

}  // namespace kdv

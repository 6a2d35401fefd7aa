#include "settings/NumberInput.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace kdv {

namespace {

// An integer input with the limits 3 .. 257 that records its messages.
struct IntFixture {
  IntegerInput in;
  QStringList messages;
  int changes = 0;
  explicit IntFixture(int value = 10) {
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

const QString kLesser = QStringLiteral("Input value must not be lesser than 3 !");
const QString kGreater = QStringLiteral("Input value must not be greater than 257 !");

}  // namespace

TEST(NumberInputMessages, TextsAndCaption) {
  EXPECT_EQ(InputErrorCaption(), "Input error");
  EXPECT_EQ(InputErrorText(imLesser, "3"), kLesser);
  EXPECT_EQ(InputErrorText(imGreater, "257"), kGreater);
  EXPECT_EQ(InputErrorText(imRange, "0.5", "2"), "Input value must be in range 0.5 .. 2 !");
}

TEST(NumberInputReading, IntegersAndFloats) {
  struct Case {
    const char* text;
    bool intOk;
    int32_t i;
    bool floatOk;
    double f;
  } cases[] = {
      {"12", true, 12, true, 12},
      {" -7 ", true, -7, true, -7},
      {"2147483648", false, 0, true, 2147483648.0},
      {"", false, 0, false, 0},
      {"-", false, 0, false, 0},
      {"1,5", false, 0, true, 1.5},  // the given separator
      {"1.5", false, 0, true, 1.5},  // the full stop always reads
      {"1.25E3", false, 0, true, 1250},
      {"2e-3", false, 0, true, 0.002},
      {"1e", false, 0, false, 0},
      {"0x10", false, 0, false, 0},
  };
  for (const Case& c : cases) {
    int32_t i = 0;
    double f = 0;
    EXPECT_EQ(ReadInteger(c.text, i), c.intOk) << c.text;
    if (c.intOk) {
      EXPECT_EQ(i, c.i) << c.text;
    }
    EXPECT_EQ(ReadFloat(c.text, QStringLiteral(","), f), c.floatOk) << c.text;
    if (c.floatOk) {
      EXPECT_DOUBLE_EQ(f, c.f) << c.text;
    }
  }
  int64_t factor = 0;
  EXPECT_TRUE(ReadIntegerFactor(" 3.00000001 ", factor));
  EXPECT_EQ(factor, 3);
  EXPECT_FALSE(ReadIntegerFactor("2.5", factor));
  EXPECT_FALSE(ReadIntegerFactor("ten", factor));
}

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

TEST(FloatFormatList, ChoiceByValue) {
  FloatFormats list;
  list.SetDefaultFormat("0.###e-0");
  EXPECT_EQ(list.AddValue("0.###", 1), 0);
  EXPECT_EQ(list.AddValue("0.###e-0", 1000), 1);
  struct Case {
    double v;
    const char* shown;
  } cases[] = {{0.5, "5e-1"}, {1, "1"}, {12.3456, "12.346"}, {1000, "1000"}, {1500, "1.5e3"}};
  for (const Case& c : cases)
    EXPECT_EQ(FormatFloatPattern(c.v, list.GetFormat(c.v), "."), c.shown) << c.v;
}

TEST(FloatFormatList, RecordsServeUpToTheNextValue) {
  FloatFormats list;
  list.AddValue("a", 1);
  list.AddValue("c", 100);
  EXPECT_EQ(list.AddValue("b", 10), 1);
  struct Case {
    double v;
    const char* f;
  } cases[] = {{0.5, "0.###"}, {1, "a"}, {5, "a"}, {10, "a"}, {50, "b"}, {100, "b"}, {150, "c"}};
  for (const Case& c : cases) EXPECT_EQ(list.GetFormat(c.v), c.f) << c.v;
}

TEST(FloatFormatList, AddDeleteAndLimits) {
  FloatFormats list;
  int changes = 0;
  list.OnChange = [&] { ++changes; };
  for (int i = 0; i < 10; ++i) EXPECT_EQ(list.AddValue("0.0", i * 10), i);
  EXPECT_EQ(list.AddValue("0.0", 5), -1);  // an eleventh
  EXPECT_EQ(list.FormatCount(), 10);
  list.DeleteValue(20);
  list.DeleteValueOf(30);
  EXPECT_EQ(list.FormatCount(), 9);
  EXPECT_EQ(list.AddValue("x", 40), -1);  // exists
  EXPECT_EQ(list.AddValue(35), 3);        // takes the format before it
  EXPECT_EQ(list.FormatValue(3), "0.0");
  list.SetFormat("y", 40);
  EXPECT_EQ(list.FormatValue(4), "y");
  list.ClearFormats();
  EXPECT_EQ(list.AddValue(7), 0);
  EXPECT_EQ(list.FormatValue(0), "0.###");  // the default for the first place
  EXPECT_EQ(changes, 15);
}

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

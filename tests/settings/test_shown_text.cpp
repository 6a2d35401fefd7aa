// Names and fields of inputs as messages show them: escaped and cut.
#include "settings/PlainText.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// Control characters, including C1 codes such as 0x9B, become backslash escapes. Text longer than
// max is cut to max-1 characters plus an ellipsis, and an escape that would not fit is dropped
// whole.
TEST(ShownText, EscapesControlCharactersAndCutsLongFields) {
  const QString ellipsis(QChar(0x2026));
  const struct {
    QString in;
    int max;
    QString out;
  } cases[] = {
      {"Co-60", 80, "Co-60"},
      {QString::fromUtf8("AMAD, \u00B5m"), 80, QString::fromUtf8("AMAD, \u00B5m")},
      {"a\x1B[31mred", 80, "a\\x1B[31mred"},
      {"Co-58\n.ulz", 80, "Co-58\\n.ulz"},
      {"tab\there\r", 80, "tab\\there\\r"},
      {QString("nul") + QChar(0) + "cut", 80, "nul\\x00cut"},
      {QString("del") + QChar(0x7F) + QChar(0x9B), 80, "del\\x7F\\x9B"},
      {QString(80, 'x'), 80, QString(80, 'x')},
      {QString(81, 'x'), 80, QString(79, 'x') + ellipsis},
      {QString(1 << 20, 'x'), 80, QString(79, 'x') + ellipsis},
      // An escape is never cut in half.
      {QString(77, 'x') + "\x1B" + "yy", 80, QString(77, 'x') + ellipsis},
      {QString(80, 'x') + "\n", 80, QString(79, 'x') + ellipsis},
  };
  // The length check holds for every case, including the input of a million characters.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.in.left(20).toStdString());
    EXPECT_EQ(ShownText(c.in, c.max), c.out);
    EXPECT_LE(ShownText(c.in, c.max).size(), c.max);
  }
  // The QByteArray overload still turns a byte that is not valid UTF-8 into one shown character
  // rather than dropping it.
  EXPECT_EQ(ShownText(QByteArray("\xB5", 1)), QString::fromUtf8("\u00B5"));
  // ShownPath escapes the same way but keeps this 206-character path whole.
  EXPECT_EQ(ShownPath("/tmp/" + QString(200, 'd') + "\n"), "/tmp/" + QString(200, 'd') + "\\n");
}

}  // namespace

}  // namespace kdv

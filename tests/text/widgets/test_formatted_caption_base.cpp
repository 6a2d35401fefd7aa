// Formatted captions: measuring, laying out and painting per-character
// formats, editing the text, the stored formats and the caption editor.
#include "text/widgets/FormattedCaption.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A white 300x100 RGB32 image used as the paint device, both for measuring and for the paint
// calls.
QImage Canvas() {
  QImage img(300, 100, QImage::Format_RGB32);
  img.fill(Qt::white);
  return img;
}

// With no per-character formats, the caption measures like its font on the same device. The width
// is the text's horizontal advance and the height is ascent plus descent.
TEST(Caption, PlainTextMeasuresLikeItsFont) {
  QImage img = Canvas();
  FormattedCaption c;
  const QFont f(QStringLiteral("Arial"), 9);
  c.SetFont(f);
  c.SetText("T1/2");
  const QSize s = c.Size(&img, 200);
  const QFontMetrics m(f, &img);
  EXPECT_EQ(s.width(), m.horizontalAdvance("T1/2"));
  EXPECT_EQ(s.height(), m.ascent() + m.descent());
}

TEST(Caption, LaidOutForItsOwnWidthItStaysOnOneLine) {
  // Kerning makes a run narrower than its letters one by one; the wrap must
  // measure what is drawn.
  QImage img = Canvas();
  FormattedCaption c;
  c.SetFont(QFont(QStringLiteral("Arial"), 10));
  for (const char* text : {"Min 1 d  Max 30 y", "AVATAR Ty. Wa. LT", "Integrated air concentration"}) {
    c.SetText(QString::fromLatin1(text));
    // A width of 0 gives the natural, unwrapped size. The test then uses that width as the limit.
    const QSize natural = c.Size(&img, 0);
    EXPECT_EQ(c.Size(&img, natural.width()), natural) << text;
    // At exactly the natural width nothing wraps. One pixel less must wrap and give a taller
    // caption, which fails if the layout adds up letter widths instead of the kerned run.
    EXPECT_GT(c.Size(&img, natural.width() - 1).height(), natural.height()) << text;
  }
}

TEST(Caption, SubscriptsTakeTwoThirdsAndHangBelow) {
  QImage img = Canvas();
  FormattedCaption c;
  const QFont f(QStringLiteral("Arial"), 9);
  c.SetFont(f);
  c.SetText("T1/2");
  // Positions look 1-based and inclusive: 2 to 4 covers "1/2", while position 1, 'T', stays
  // normal.
  c.SetFontName("Arial", 2, 4);
  c.SetFontSize(9, 2, 4);
  c.SetVertPlace(vpSubscript, 2, 4);
  EXPECT_EQ(c.GetVertPlace(1), vpNormal);
  EXPECT_EQ(c.GetVertPlace(3), vpSubscript);
  // Each formatted character gets one line of tab-separated fields, starting with its position and
  // the character itself.
  EXPECT_EQ(c.FormatToText(), "2\t1\t28\tArial\t9\t2\n3\t/\t28\tArial\t9\t2\n4\t2\t28\tArial\t9\t2");
  const QSize s = c.Size(&img, 200);
  QFont small = f;
  // The subscript is drawn at two thirds of 9 points, which is 6 points.
  small.setPointSizeF(6);
  const QFontMetrics big(f, &img), sm(small, &img);
  // The subscript hangs below the baseline by the small font's height minus half of it. For
  // example, a small font 9 pixels tall gives 9 - 4 = 5.
  const int subDescent = sm.height() - sm.height() / 2;
  EXPECT_EQ(s.height(), big.ascent() + std::max(big.descent(), subDescent));
  EXPECT_EQ(s.width(), big.horizontalAdvance("T") + sm.horizontalAdvance("1/2"));
  QPainter p(&img);
  // Paint is called only to run the subscript layout. No pixels are checked.
  c.Paint(p, 0, 0, img.rect());
}

TEST(Caption, EditsKeepFormatsWithTheirCharacters) {
  FormattedCaption c;
  c.SetText("abc");
  c.SetVertPlace(vpSuperscript, 3, 3);
  // Inserting at position 1 puts "XY" before the first character, so the superscript 'c' moves
  // from position 3 to position 5.
  c.Insert("XY", 1);
  EXPECT_EQ(c.Text(), "XYabc");
  EXPECT_EQ(c.GetVertPlace(5), vpSuperscript);
  EXPECT_EQ(c.GetVertPlace(1), vpNormal);
  // Removes positions 1 to 3, "XYa", which leaves "bc" with the superscript 'c' now at position 2.
  c.Delete(1, 3);
  EXPECT_EQ(c.Text(), "bc");
  EXPECT_EQ(c.GetVertPlace(2), vpSuperscript);
  c.Add("d", false);  // takes its neighbour's format
  EXPECT_EQ(c.GetVertPlace(3), vpSuperscript);
  // The text is "bcd", so an end of 99 is cut back to 3. Making every character normal leaves no
  // stored formats.
  c.SetVertPlace(vpNormal, 1, 99);  // clamped
  EXPECT_TRUE(c.Formats().empty());  // all default again
  // A start after the end selects nothing, so no format is stored.
  c.SetVertPlace(vpSubscript, 5, 2);  // empty range: nothing
  EXPECT_TRUE(c.Formats().empty());
}

TEST(Caption, CodesAndLines) {
  QImage img = Canvas();
  FormattedCaption c;
  c.SetFont(QFont(QStringLiteral("Arial"), 10));
  // "^l" breaks the line. "^^" stands for one literal caret, so the text stays on a single line as
  // wide as "a^b".
  c.SetText("a^lb");
  const int two = c.Size(&img, 200).height();
  c.SetText("a^^b");
  const QSize one = c.Size(&img, 200);
  EXPECT_EQ(two, 2 * one.height());
  EXPECT_EQ(one.width(), QFontMetrics(QFont(QStringLiteral("Arial"), 10), &img).horizontalAdvance("a^b"));
  c.ParaInterval = 1.5f;
  c.SetText("a^pb");
  // "^p" with ParaInterval 1.5 adds half a line height, rounded, to each of the two lines. For
  // example, a 16 pixel line gives 2 * (16 + 8) = 48.
  EXPECT_EQ(c.Size(&img, 200).height(), 2 * (one.height() + static_cast<int>(std::lround(one.height() * 0.5))));
  // Word wrap at blanks for a narrow width.
  c.ParaInterval = 0;
  c.SetText("word word word");
  // At 40 pixels each "word" lands on its own line.
  EXPECT_EQ(c.Size(&img, 40).height(), 3 * one.height());
  c.WordWrap = false;
  // The WordWrap change takes effect in Size only after Update.
  c.Update();
  EXPECT_EQ(c.Size(&img, 40).height(), one.height());
}

TEST(Caption, StoredFormatSkipsWhatNoLongerMatches) {
  FormattedCaption c;
  c.SetText("T1/2");
  // Three entries: position 2 matches '1' and is applied. Position 3 names 'x' where the text has
  // '/'. Position 9 lies past the end of the text.
  c.FormatFromText("2\t1\t16\t2\n3\tx\t16\t2\n9\t2\t16\t2");
  EXPECT_EQ(c.GetVertPlace(2), vpSubscript);
  EXPECT_EQ(c.GetVertPlace(3), vpNormal);  // the character differs
  c.FormatFromText("3\tx\t16\t2");
  EXPECT_TRUE(c.Formats().empty());
  // An entry with too few fields drops every format.
  c.FormatFromText("2\t1\t16");  // a value is missing: all formats go
  EXPECT_TRUE(c.Formats().empty());
}

TEST(Caption, OutlineAndShadowMakeRoom) {
  QImage img = Canvas();
  FormattedCaption c;
  c.SetText("Ab");
  const QSize plain = c.Size(&img, 200);
  c.Outline.Style = osOutline;
  c.Outline.Width = 2;
  c.Shadow.Visible = true;
  c.Shadow.HorzShift = 3;
  c.Shadow.VertShift = -1;
  c.Update();
  const QSize fancy = c.Size(&img, 200);
  // An outline of width 2 adds 2 pixels on each side. The shadow shifts add their absolute size, 3
  // to the width and 1 to the height, even though the vertical shift is negative.
  EXPECT_EQ(fancy.width(), plain.width() + 4 + 3);
  EXPECT_EQ(fancy.height(), plain.height() + 4 + 1);
  QPainter p(&img);
  c.Paint(p, 0, 0, img.rect());
}

TEST(CaptionEditor, OkKeepsFormatsOfUnchangedCharactersAndCancelChangesNothing) {
  FormattedCaption c;
  c.SetText(QStringLiteral("T1/2"));
  c.SetVertPlace(vpSubscript, 2, 4);
  // Dialog blocks in its own event loop, so the typing is queued on a zero timer before the call.
  // The timer finds the modal dialog and its "CaptionText" child, types at the end, then presses
  // Return or Escape.
  auto typeAndClose = [](const char* typed, bool ok) {
    QTimer::singleShot(0, [typed, ok] {
      QWidget* dlg = QApplication::activeModalWidget();
      ASSERT_NE(dlg, nullptr);
      QWidget* edit = dlg->findChild<QWidget*>(QStringLiteral("CaptionText"));
      ASSERT_NE(edit, nullptr);
      QTest::keyClick(edit, Qt::Key_End, Qt::ControlModifier);
      QTest::keyClicks(edit, QString::fromLatin1(typed));
      if (ok) QTest::keyClick(dlg, Qt::Key_Return);
      else QTest::keyClick(dlg, Qt::Key_Escape);
    });
  };
  typeAndClose(" x", false);
  // Escape makes Dialog return false and leaves the text as it was.
  EXPECT_FALSE(c.Dialog());
  EXPECT_EQ(c.Text(), QStringLiteral("T1/2"));
  // Inserting outside the dialog moves the subscript from positions 2 to 4 to positions 3 to 5.
  c.Insert(QStringLiteral("h"), 1);  // "hT1/2"
  typeAndClose("!", true);
  EXPECT_TRUE(c.Dialog());
  EXPECT_EQ(c.Text(), QStringLiteral("hT1/2!"));
  // After OK, characters that were not changed keep their formats, while the typed '!' gets the
  // default format.
  EXPECT_EQ(c.GetVertPlace(1), vpNormal);
  EXPECT_EQ(c.GetVertPlace(3), vpSubscript);
  EXPECT_EQ(c.GetVertPlace(5), vpSubscript);
}

}  // namespace

}  // namespace kdv

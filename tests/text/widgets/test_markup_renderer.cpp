// The mini-HTML renderer, measured and drawn on an offscreen image.
#include "text/widgets/MarkupRenderer.h"

#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "text/MarkupText.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Draws on a 600x200 white image in black 10-point Arial. Measure sets MeasureOnly, while Draw
// uses default parameters. Metrics builds metrics on the image's device for the painter font
// shifted by a point delta, and Gh is one normal line height. Piece returns the first piece whose
// text matches exactly, or null.
class Markup : public ::testing::Test {
 protected:
  Markup() : FImage(600, 200, QImage::Format_RGB32), FPainter(&FImage) {
    FImage.fill(Qt::white);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(10);
    FPainter.setFont(f);
    FPainter.setPen(Qt::black);
  }
  MarkupResult Measure(const QString& text, QRect r = QRect(0, 0, 400, 100)) {
    MarkupParams p;
    p.MeasureOnly = true;
    return DrawMarkupText(FPainter, text, r, p);
  }
  MarkupResult Draw(const QString& text, QRect r = QRect(0, 0, 400, 100)) { return DrawMarkupText(FPainter, text, r); }
  QFontMetrics Metrics(int pointDelta = 0) {
    QFont f = FPainter.font();
    f.setPointSizeF(f.pointSizeF() + pointDelta);
    return QFontMetrics(f, &FImage);
  }
  int Gh() { return Metrics().height(); }
  const MarkupPiece* Piece(const MarkupResult& r, const QString& text) {
    for (const auto& p : r.Pieces)
      if (p.Text == text) return &p;
    return nullptr;
  }
  QImage FImage;
  QPainter FPainter;
};

TEST_F(Markup, EmptyText) {
  // Empty text is still one line tall and zero pixels wide.
  const MarkupResult r = Measure("");
  EXPECT_EQ(r.Height, Gh());
  EXPECT_EQ(r.Width, 0);
}

TEST_F(Markup, SubscriptLowersItsBottom) {
  // Script text is 2 points smaller (8 instead of 10) and drops by a quarter of that smaller
  // font's height. For example, a 16-pixel 8-point line drops 4 pixels and adds 4 to the total
  // height.
  const int drop = Metrics(-2).height() / 4;
  const MarkupResult m = Measure("h<sub>T</sub>");
  EXPECT_EQ(m.Height, Gh() + drop);
  EXPECT_EQ(m.Width, Metrics().horizontalAdvance("h") + Metrics(-2).horizontalAdvance("T"));
  const MarkupResult d = Draw("h<sub>T</sub>");
  ASSERT_NE(Piece(d, "h"), nullptr);
  ASSERT_NE(Piece(d, "T"), nullptr);
  EXPECT_EQ(Piece(d, "T")->PointSize, 8);
  // The subscript's bottom sits exactly drop pixels below the base text's bottom. Measuring and
  // drawing give the same height.
  EXPECT_EQ(Piece(d, "T")->Rect.bottom(), Piece(d, "h")->Rect.bottom() + drop);
  EXPECT_EQ(d.Height, m.Height);
}

TEST_F(Markup, SuperscriptRaisesIt) {
  // A superscript rises by the same quarter height and adds it to the line height as well, since
  // the raised part sticks out above the line.
  const int rise = Metrics(-2).height() / 4;
  const MarkupResult m = Measure("m<sup>-3</sup>");
  EXPECT_EQ(m.Height, Gh() + rise);
  EXPECT_EQ(m.Width, Metrics().horizontalAdvance("m") + Metrics(-2).horizontalAdvance("-3"));
  const MarkupResult d = Draw("m<sup>-3</sup>");
  EXPECT_EQ(Piece(d, "-3")->Rect.bottom(), Piece(d, "m")->Rect.bottom() - rise);
}

TEST_F(Markup, LineBreakAndWordWrap) {
  const QString text = QString::fromUtf8("Effective dose per exposure,<br>mSv per mJ\u00B7h\u00B7m-3");
  // The rectangle is wide enough for the whole text, so only the <br> makes it two lines.
  EXPECT_EQ(Measure(text).Height, 2 * Gh());
  // A word wider than the rectangle gets a line of its own; the next word follows on a new line.
  const QString longWord = "Supercalifragilistic";
  // A rectangle half the width of the long word cannot hold it. The expected lines are "a ", then
  // the word with its trailing space, then "b", and each piece keeps its trailing space.
  const int narrow = Metrics().horizontalAdvance(longWord) / 2;
  const MarkupResult r = Draw("a " + longWord + " b", QRect(0, 0, narrow, 100));
  ASSERT_NE(Piece(r, longWord + " "), nullptr);
  EXPECT_EQ(r.Height, 3 * Gh());
  EXPECT_LT(Piece(r, "a ")->Rect.top(), Piece(r, longWord + " ")->Rect.top());
  EXPECT_LT(Piece(r, longWord + " ")->Rect.top(), Piece(r, "b")->Rect.top());
}

TEST_F(Markup, CentredParagraphsStayCentred) {
  // The centring formula counts from x = 1. For example, if "ab" is 14 pixels wide, its left edge
  // is 1 + (401 - 1 - 14) / 2 = 194.
  const QRect box(0, 0, 401, 100);
  const MarkupResult r = Draw("<p align=\"center\">ab</p>cd<p align=center>ef", box);
  const int ab = Metrics().horizontalAdvance("ab");
  EXPECT_EQ(Piece(r, "ab")->Rect.left(), 1 + (401 - 1 - ab) / 2);
  // Still centred after the end of the paragraph, and an unquoted value changes
  // nothing; the paragraph tag itself does not break the line "cdef".
  EXPECT_EQ(Piece(r, "cd")->Rect.left(), 1 + (401 - 1 - Metrics().horizontalAdvance("cdef")) / 2);
  // "ef" continues right after "cd" on the same line.
  EXPECT_EQ(Piece(r, "ef")->Rect.left(), Piece(r, "cd")->Rect.left() + Metrics().horizontalAdvance("cd"));
  // A trailing space does not count when centring.
  const MarkupResult t = Draw("<p align=\"center\">ab </p>", box);
  // Centring uses the width without the trailing space, so "ab " lands where "ab" does.
  EXPECT_EQ(t.Pieces.front().Rect.left(), 1 + (401 - 1 - ab) / 2);
  const MarkupResult right = Draw("<p align=\"right\">ab</p>", box);
  // Right alignment puts the text's left at 401 minus its width, for example 387 for a 14-pixel
  // "ab".
  EXPECT_EQ(right.Pieces.front().Rect.left(), 401 - ab);
}

TEST_F(Markup, ScriptMovesWithItsWord) {
  // The rectangle ends inside "m<sup>-3</sup>": the word and its superscript go on together.
  const int before = Metrics().horizontalAdvance("aaaa bbbb m");
  const MarkupResult r = Draw("aaaa bbbb m<sup>-3</sup>", QRect(0, 0, before + 2, 100));
  ASSERT_NE(Piece(r, "m"), nullptr);
  EXPECT_EQ(Piece(r, "m")->Rect.left(), 1 + Metrics().horizontalAdvance(" "));  // the space moves along
  EXPECT_GT(Piece(r, "m")->Rect.top(), Piece(r, "aaaa ")->Rect.top());
  // No space before the script: still ends, one line.
  EXPECT_GE(Measure("h<sub>T</sub>", QRect(0, 0, 3, 60)).Height, Gh());
}

TEST_F(Markup, EntitiesAndColours) {
  const int wide = Metrics().horizontalAdvance("aaa");
  // A rectangle barely wider than "aaa". &nbsp; keeps "aaa bbb " as one piece, and the escaped
  // brackets come out as the literal text "<b> " instead of starting bold.
  const MarkupResult r = Draw("aaa&nbsp;bbb &lt;b&gt; x", QRect(0, 0, wide + 5, 100));
  EXPECT_NE(Piece(r, QString::fromUtf8("aaa\u00A0bbb ")), nullptr);
  EXPECT_NE(Piece(r, "<b> "), nullptr);
  EXPECT_EQ(Piece(r, "x")->Color, QColor(Qt::black));

  // Only upper-case hex and the known name give red. Lower-case hex and the unknown "clNothing" do
  // not, and text after each font tag goes back to black.
  const MarkupResult c = Draw("<font color=\"#FF0000\">a</font><font color=\"clRed\">b</font>"
                               "<font color=\"#ff0000\">c</font><font color=\"clNothing\">d</font>e");
  EXPECT_EQ(Piece(c, "a")->Color, QColor(Qt::red));
  EXPECT_EQ(Piece(c, "b")->Color, QColor(Qt::red));
  EXPECT_NE(Piece(c, "c")->Color, QColor(Qt::red));
  EXPECT_EQ(Piece(c, "d")->Color, QColor(Qt::black));
  EXPECT_EQ(Piece(c, "e")->Color, QColor(Qt::black));
  // The colour holds for every piece inside a centred paragraph.
  const MarkupResult notice = Draw("<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>");
  for (const auto& p : notice.Pieces) EXPECT_EQ(p.Color, QColor(Qt::red));
}

TEST_F(Markup, ColourParsers) {
  // Names are matched regardless of letter case, and unknown or empty names give 0. Hex values
  // with lower-case digits or too few digits give 0, while "#FFFF" gives yellow. "#123456" is
  // expected as 0x563412, its byte pairs in reverse order.
  const struct { const char* name; ColorCode color; } named[] = {
      {"clRed", XJRGB(255, 0, 0)}, {"CLGREEN", XJRGB(0, 128, 0)}, {"clnavy", XJRGB(0, 0, 128)},
      {"clBtnFace", 0x8000000F},   {"clInfoBk", 0x80000018},      {"nothing", 0}, {"", 0},
  };
  for (const auto& n : named) EXPECT_EQ(MarkupNamedColor(n.name), n.color) << n.name;
  const struct { const char* text; ColorCode color; } hex[] = {
      {"#FF0000", XJRGB(255, 0, 0)}, {"#00FF00", XJRGB(0, 255, 0)}, {"#0000FF", XJRGB(0, 0, 255)},
      {"#123456", 0x563412},         {"#ff0000", 0},                {"#F", 0}, {"#FFFF", XJRGB(255, 255, 0)},
  };
  for (const auto& h : hex) EXPECT_EQ(MarkupHexColor(h.text), h.color) << h.text;
}

TEST_F(Markup, MalformedMarkupIsSafe) {
  // Unclosed tags, deep nesting, a 5000-character word followed by 3000 '<', nested entities and
  // unknown tags. The test requires only a non-negative height and that Draw returns.
  const QString nasty[] = {"<", "<<<<", "a<b", "<p align=", "</", "</x", "<font color=\"", "<sub><sub><sub>x",
                           QString(5000, 'w') + " " + QString(3000, '<'), "&amp;amp;amp;", "<#<#>>", "\r\n\r\n",
                           "<a href=\"x\">link</a> <c type=\"EDIT\" width=\"40\" value=\"v\"> <li><li>", "<z>hidden</z>"};
  for (const QString& t : nasty) {
    const MarkupResult m = Measure(t, QRect(0, 0, 50, 50));
    EXPECT_GE(m.Height, 0);
    Draw(t, QRect(0, 0, 50, 50));
  }
  // The painter's 10-point font must be back after all the calls above.
  EXPECT_EQ(FPainter.font().pointSize(), 10);  // the canvas font is put back
}

TEST_F(Markup, MeasureAndDrawAgree) {
  for (const QString& t : {QString("h<sub>T</sub>"), QString("a<br>b<br>c"), QString("<b>bold</b> and <i>it</i>")}) {
    // Scripts, line breaks and bold or italic text must give the same size whether measured or
    // drawn.
    EXPECT_EQ(Measure(t).Height, Draw(t).Height) << t.toStdString();
    EXPECT_EQ(Measure(t).Width, Draw(t).Width) << t.toStdString();
  }
}

// Every caption of the radon page, drawn at the page's width in its bold
// font: each piece ends inside the rectangle (a long line wraps its last
// word instead of losing it past the edge).
TEST(MarkupWrap, RadonCaptionsStayInside) {
  QImage img(760, 120, QImage::Format_RGB32);
  QPainter p(&img);
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  f.setBold(true);
  p.setFont(f);
  // The path names no real file; the table is loaded from SampleRadonText through LoadFromBytes.
  RadonData radon(QStringLiteral("/nonexistent"));
  radon.LoadFromBytes(SampleRadonText().toUtf8());
  // All four table kinds, with and without organ doses, at three widths: 24 drawings. Each
  // rectangle is inset by 1 pixel at both sides.
  for (int t = 0; t < 4; ++t)
    for (bool organs : {false, true}) {
      radon.SetShowOrganDoses(organs);
      radon.SetRadonDataType(static_cast<RadonTableKind>(t));
      for (int width : {760, 500, 300}) {
        const QRect r(1, 0, width - 2, 119);
        const MarkupResult res = DrawMarkupText(p, radon.Caption(), r);
        QString drawn;
        const QFontMetrics fm(f, &img);
        for (const MarkupPiece& piece : res.Pieces) {
          // A word's trailing blank may hang over the edge; its letters may not.
          const int inkRight = piece.Rect.left() + fm.horizontalAdvance(piece.Text.trimmed()) - 1;
          EXPECT_LE(inkRight, r.right()) << piece.Text.toStdString() << " at " << width;
          drawn += piece.Text;
        }
        // The pieces joined and whitespace-normalised must equal the caption with its tags
        // stripped, so wrapping neither loses nor repeats a word.
        EXPECT_EQ(drawn.simplified(), StripMarkupTags(radon.Caption()).simplified()) << t << organs << width;
      }
    }
}

}  // namespace

}  // namespace kdv

/*
 * Draws a small HTML-like markup onto a QPainter and reports what it did. Colour codes are either
 * RGB values or system-colour indices. Renderer::Run walks the text line by line. A measuring pass
 * in LineRoutine decides how much text fits on each line, then a drawing pass runs over exactly
 * that text. Each pass keeps its own ChainState, so tags carry their effects across lines in the
 * same order in both passes. Run restores the painter's font, pen and brush at the end. It returns
 * the size, the link count, hit-test results and every drawn piece.
 */
#include "text/widgets/MarkupRenderer.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <algorithm>

// ---------------------------------------------------------------- colours

namespace kdv {

namespace {

// Names are stored in lower case and compared with the lower-cased input.
struct NamedColor {
  const char* name;
  ColorCode color;
};
// The first sixteen entries are fixed RGB values and the rest are system colours by index. The
// lookup scans linearly and takes the first match.
const NamedColor NamedColors[] = {
    {"clred", XJRGB(255, 0, 0)},        {"clblack", XJRGB(0, 0, 0)},       {"clblue", XJRGB(0, 0, 255)},
    {"clgreen", XJRGB(0, 128, 0)},      {"claqua", XJRGB(0, 255, 255)},    {"clyellow", XJRGB(255, 255, 0)},
    {"clfuchsia", XJRGB(255, 0, 255)},  {"clwhite", XJRGB(255, 255, 255)}, {"cllime", XJRGB(0, 255, 0)},
    {"clsilver", XJRGB(192, 192, 192)}, {"clgray", XJRGB(128, 128, 128)},  {"clolive", XJRGB(128, 128, 0)},
    {"clnavy", XJRGB(0, 0, 128)},       {"clpurple", XJRGB(128, 0, 128)},  {"clteal", XJRGB(0, 128, 128)},
    {"clmaroon", XJRGB(128, 0, 0)},
    {"clbackground", XJSystemColor(1)},  {"clactivecaption", XJSystemColor(2)}, {"clinactivecaption", XJSystemColor(3)},
    {"clmenu", XJSystemColor(4)},        {"clwindow", XJSystemColor(5)},        {"clwindowframe", XJSystemColor(6)},
    {"clmenutext", XJSystemColor(7)},    {"clwindowtext", XJSystemColor(8)},    {"clcaptiontext", XJSystemColor(9)},
    {"clactiveborder", XJSystemColor(10)}, {"clinactiveborder", XJSystemColor(11)},
    {"clappworkspace", XJSystemColor(12)}, {"clhighlight", XJSystemColor(13)},  {"clhighlighttext", XJSystemColor(14)},
    {"clbtnface", XJSystemColor(15)},    {"clbtnshadow", XJSystemColor(16)},    {"clgraytext", XJSystemColor(17)},
    {"clbtntext", XJSystemColor(18)},    {"clinactivecaptiontext", XJSystemColor(19)},
    {"clbtnhighlight", XJSystemColor(20)}, {"cl3ddkshadow", XJSystemColor(21)}, {"cl3dlight", XJSystemColor(22)},
    {"clinfotext", XJSystemColor(23)},   {"clinfobk", XJSystemColor(24)},
};

// Only digits and upper-case A-F are accepted. A lower-case letter returns -1, which HexGroup
// turns into 0 for the whole group.
int HexDigit(QChar c) {
  if (c >= '0' && c <= '9') return c.unicode() - '0';
  if (c >= 'A' && c <= 'F') return c.unicode() - 'A' + 10;
  return -1;
}

// Two hexadecimal digits; a short or broken group counts 0.
int HexGroup(const QString& s, int from) {
  // Both digits must exist. For "#FF" a group starting at index 3 has no digits and gives 0.
  if (from + 1 >= s.size()) return 0;
  const int a = HexDigit(s[from]), b = HexDigit(s[from + 1]);
  return a < 0 || b < 0 ? 0 : a * 16 + b;
}

}  // namespace

// An unknown name returns 0.
ColorCode MarkupNamedColor(const QString& name) {
  const QString n = name.toLower();
  for (const NamedColor& c : NamedColors)
    if (n == QLatin1String(c.name)) return c.color;
  return 0;
}

// Expects "#RRGGBB", with groups at indices 1, 3 and 5. "#FF8000" gives XJRGB(255, 128, 0), while
// "#ff8000" gives XJRGB(0, 128, 0), because the lower-case groups count 0.
ColorCode MarkupHexColor(const QString& text) {
  return XJRGB(HexGroup(text, 1), HexGroup(text, 3), HexGroup(text, 5));
}

// clNone becomes transparent. A code with the top bit set is a system colour chosen by its low
// byte. Any other code holds red in the lowest byte, then green, then blue: 0x0080FF gives
// QColor(255, 128, 0).
QColor XJColorToQColor(ColorCode c) {
  if (c == clNone) return QColor(Qt::transparent);
  if (c & 0x80000000u) {
    const QPalette pal = QGuiApplication::palette();
    // Most indices read the application palette and some are fixed RGB values. Index 0 and any
    // index above 24 give black.
    switch (c & 0xFF) {
      case 1: return QColor(0, 128, 128);
      case 2: return pal.color(QPalette::Highlight);
      case 3: return QColor(191, 205, 219);
      case 4: case 5: return pal.color(QPalette::Base);
      case 6: return QColor(100, 100, 100);
      case 7: case 8: case 18: return pal.color(QPalette::Text);
      case 9: case 14: return pal.color(QPalette::HighlightedText);
      case 10: case 11: return QColor(180, 180, 180);
      case 12: return QColor(171, 171, 171);
      case 13: return pal.color(QPalette::Highlight);
      case 15: return pal.color(QPalette::Button);
      case 16: return pal.color(QPalette::Dark);
      case 17: return pal.color(QPalette::Disabled, QPalette::Text);
      case 19: return QColor(67, 78, 84);
      case 20: return pal.color(QPalette::Light);
      case 21: return pal.color(QPalette::Shadow);
      case 22: return pal.color(QPalette::Midlight);
      case 23: return pal.color(QPalette::ToolTipText);
      case 24: return pal.color(QPalette::ToolTipBase);
      default: return QColor(Qt::black);
    }
  }
  return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// ---------------------------------------------------------------- renderer

namespace {

// Set by <P ALIGN=...>. It lives in the Renderer, not in ChainState, so it applies to every line
// after the tag in both passes.
enum Align { alLeft, alRight, alCenter };

// What a line carries to the next one, in the measuring and the drawing chain.
struct ChainState {
  QFont font;
  QColor color;
  // Background colour filled behind each drawn piece; clNone means no fill.
  ColorCode brush = clNone;
  bool sup = false, sub = false, shadow = false, errMark = false, hidden = false, inLink = false, paraBg = false;
  // Nesting depth raised by any "<U" tag not followed by '>', and lowered by the matching closing
  // tag.
  int listLevel = 0;
  // Counts the links opened so far in this chain. After the increment in Tag it is compared with
  // HoveredLink; before it, with FocusedLink.
  int linkCounter = 0;
  QString linkValue;
  // Where the current link began. Tag uses it for LinkRect and for the focus rectangle.
  int linkStartX = 0;
  bool linkStartOnLine = false;
};

// Converts a pixel-sized font at the device's DPI, or 96 without a device. For example, 16 px at
// 96 dpi is 12 pt.
double PointSizeOf(const QFont& f, const QPaintDevice* d) {
  if (f.pointSizeF() > 0) return f.pointSizeF();
  return f.pixelSize() * 72.0 / std::max(1, d ? d->logicalDpiY() : 96);
}

// The value between the first two double quotes after the attribute's name.
QString Attribute(const QString& upper, const QString& original, const QString& name, int from = 0) {
  // Searches the upper-case copy but returns text from the original, so the value keeps its case.
  // This needs both strings to be the same length. An empty name matches at from, which yields the
  // first quoted value in the tag.
  const int at = upper.indexOf(name, from);
  if (at < 0) return QString();
  const int q1 = upper.indexOf('"', at + name.size());
  if (q1 < 0) return QString();
  const int q2 = upper.indexOf('"', q1 + 1);
  if (q2 < 0) return QString();
  return original.mid(q1 + 1, q2 - q1 - 1);
}

// Reads ASCII digits until the first other character. Growth stops once the value reaches
// 100000000, so a long run of digits cannot overflow. "12px" gives 12 and "x" gives 0.
int LeadingInt(const QString& s) {
  int v = 0, i = 0;
  bool any = false;
  while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128 && v < 100000000) {
    v = v * 10 + (s[i].unicode() - '0');
    ++i;
    any = true;
  }
  return any ? v : 0;
}

// Hexadecimal digits count in upper case only, as written.
ColorCode ParseColorValue(const QString& value) {
  if (value.startsWith('#')) return MarkupHexColor(value);
  return MarkupNamedColor(value.toLower());
}

// Upper case letter by letter, so that positions match the original text.
QString Upper(const QString& s) {
  // QString::toUpper can change the length of some strings, which would break the index mapping
  // that Attribute relies on.
  QString u = s;
  for (QChar& c : u) c = c.toUpper();
  return u;
}

// Applied to each piece just before it is measured or drawn, so &lt; and &gt; never look like tag
// starts while the text is scanned.
QString DecodePieceEntities(QString s) {
  s.replace(QStringLiteral("&nbsp;"), QString(QChar(0x00A0)), Qt::CaseInsensitive);
  s.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
  s.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
  return s;
}

// Replaces entities case-insensitively, one occurrence of each per round. &amp; becomes "&&",
// which the TextShowMnemonic flag draws as a single '&'. It then strips the '<' and the next '>'
// of the first "<#" so that tag shows as text, turns each '\r' into a <BR> break and drops '\n'.
// For example, "a\r\nb" becomes "a<BR>b".
QString PrepareText(QString s) {
  static const std::pair<const char*, const char*> entities[] = {
      {"&amp;", "&&"},         {"&quot;", "\""},        {"&sect;", "\u00A7"},
      {"&permil;", "\u2030"},  {"&reg;", "\u00AE"},     {"&copy;", "\u00A9"},
      {"&para;", "\u00B6"},    {"&trade;", "\u2122"},   {"&euro;", "\u20AC"}};
  // Each replacement shortens the text, so this ends.
  while (s.contains('&')) {
    bool replaced = false;
    for (const auto& [from, to] : entities) {
      const QString f = QString::fromUtf8(from);
      const int at = s.indexOf(f, 0, Qt::CaseInsensitive);
      if (at >= 0) {
        s.replace(at, f.size(), QString::fromUtf8(to));
        replaced = true;
      }
    }
    // The loop stops when a round matches nothing, such as a bare '&' or the "&&" made from &amp;.
    if (!replaced) break;
  }
  const int hash = s.indexOf(QStringLiteral("<#"));
  if (hash >= 0) {
    s.remove(hash, 1);
    const int gt = s.indexOf('>', hash);
    if (gt >= 0) s.remove(gt, 1);
  }
  s.replace('\r', QStringLiteral("<BR>"));
  s.remove('\n');
  return s;
}

class Renderer {
 public:
  // Right and bottom are made exclusive: QRect(0, 0, 100, 50) gives BR = 100 and BB = 50.
  Renderer(QPainter& p, const QRect& bounds, const MarkupParams& prm) : P(p), Prm(prm) {
    BL = bounds.left();
    BT = bounds.top();
    BR = bounds.right() + 1;
    BB = bounds.bottom() + 1;
  }

  MarkupResult Run(const QString& text);

 private:
  // Returns the line's width; consumes text; appends what it consumed to line.
  int LineRoutine(QString& src, QString& line, int l, int t, int r, int b, bool drawing, int& h, int& rise,
                  int& drop, ChainState& st);
  // Processes the tag at the front of src. Returns 0 go on, 1 ends the line, 2 stops the line.
  int Tag(const QString& src, bool drawing, ChainState& st, int& lineWidth, int& x, int lineLeft, int lineTop,
          int textBottom, int lineRight, int& h, bool& listItemSeen);
  void SetFont(const ChainState& st) { P.setFont(st.font); }
  QFontMetrics Metrics(const QFont& f) const { return QFontMetrics(f, P.device()); }
  // Line height of the font as measured on the painter's device.
  int GhHeight(const QFont& f) const { return Metrics(f).height(); }
  // Edges are exclusive, and an empty or inverted rectangle draws nothing.
  void FillRect(int l, int t, int r, int b, const QColor& c) {
    if (r > l && b > t) P.fillRect(QRect(l, t, r - l, b - t), c);
  }
  // Sizes are clamped to at least 1 pt, so a <SUB> on a 2 pt font gives 1 pt, not 0.
  void SetPointSize(QFont& f, double pt) { f.setPointSizeF(std::max(1.0, pt)); }
  double BaseSize() const { return PointSizeOf(BaseFont, P.device()); }

  QPainter& P;
  const MarkupParams& Prm;
  int BL, BT, BR, BB;  // bounds, right and bottom exclusive
  QFont BaseFont;
  QColor BaseColor;
  // The painter's brush colour on entry. A <BL...> tag uses it for text during the blink-off
  // phase.
  ColorCode EntryBrush = clNone;
  Align Alignment = alLeft;
  int Indent = 0;
  // Values saved for closing tags to restore. Each slot holds only one value, so a nested tag of
  // the same kind overwrites the outer one.
  ColorCode FontBgSaved = clNone, ParaBgSaved = clNone, HoverBrushSaved = clNone;
  QColor HiTextSaved, HoverTextSaved;
  ColorCode HiBrushSaved = clNone;
  bool HiSaved = false, HoverSaved = false;
  // Widest measured line, returned as the result width.
  int MaxWidth = 0;
  // Width of the trailing blank of the last placed piece. LineRoutine subtracts it, so a line
  // ending in a space measures only its visible text.
  int TrailingSpace = 0;
  MarkupResult Res;
};

MarkupResult Renderer::Run(const QString& text) {
  BaseFont = P.font();
  // Tags set sizes in points and <SUB>/<SUP> subtract 2 pt, so a pixel-sized base font is
  // converted to points first.
  if (BaseFont.pointSizeF() <= 0) SetPointSize(BaseFont, PointSizeOf(BaseFont, P.device()));
  BaseColor = P.pen().color();
  const QBrush entryBrush = P.brush();
  // Stores the brush colour with red in the low byte, matching the ColorCode layout.
  EntryBrush = entryBrush.style() == Qt::NoBrush
                   ? clNone
                   : XJRGB(entryBrush.color().red(), entryBrush.color().green(), entryBrush.color().blue());
  const QPen entryPen = P.pen();
  const QFont entryFont = P.font();
  // drawText must not fill behind the text. Backgrounds come only from explicit fills, and the
  // brush is restored at the end.
  P.setBrush(Qt::NoBrush);
  P.setBackgroundMode(Qt::TransparentMode);

  QString rest = PrepareText(text);
  // measureChain sees all the text first. drawChain sees only what each line consumed, so both
  // chains apply the same tags in the same order.
  ChainState measureChain, drawChain;
  measureChain.font = drawChain.font = BaseFont;
  measureChain.color = drawChain.color = BaseColor;

  int top = BT + 0, height = 0;
  const int left = BL + 1;
  while (!rest.isEmpty()) {
    int h = GhHeight(measureChain.font);
    int rise = 0, drop = 0;
    // Cleared so that after LineRoutine the flags show whether this line left a script open.
    measureChain.sup = measureChain.sub = false;
    // A snapshot so the line can be measured again from the same state if it has to be shortened.
    const ChainState lineStart = measureChain;
    QString line;
    {
      // The link's open state and value are put back after measuring, so they match the start of
      // the line again.
      const bool inLink = measureChain.inLink;
      const QString linkValue = measureChain.linkValue;
      const int before = rest.size();
      int w = LineRoutine(rest, line, left, top, BR, BB, false, h, rise, drop, measureChain);
      // Guarantees progress: if nothing fits, one character is forced onto the line.
      if (rest.size() == before && !rest.isEmpty()) {
        // Nothing could be placed: take one character so that the text moves on.
        line += rest.left(1);
        rest.remove(0, 1);
      }
      measureChain.inLink = inLink;
      measureChain.linkValue = linkValue;
      // A line ending inside SUP or SUB is cut at the last space before the last script tag, and
      // the tail goes back onto rest. "abc def<SUP>2" becomes the line "abc", and " def<SUP>2"
      // starts the next line.
      if (measureChain.sup || measureChain.sub) {
        const QString upper = Upper(line);
        int at = line.size();
        // lastIndexOf returns -1 when the tag is missing, which makes at -1 and leaves the line
        // uncut.
        if (measureChain.sup) at = std::min<int>(at, upper.lastIndexOf(QStringLiteral("<SUP>")));
        if (measureChain.sub) at = std::min<int>(at, upper.lastIndexOf(QStringLiteral("<SUB>")));
        const int space = at >= 0 ? line.lastIndexOf(' ', at) : -1;
        // No space before the script: keep the line as it is, so that the text moves on.
        if (space > 0) {
          rest = line.mid(space) + rest;
          QString shortened = line.left(space);
          measureChain = lineStart;
          measureChain.sup = measureChain.sub = false;
          rise = drop = 0;
          line.clear();
          // Measures the shortened text again from lineStart, so width, height and chain state
          // match the shorter line.
          w = LineRoutine(shortened, line, left, top, BR, BB, false, h, rise, drop, measureChain);
          measureChain.inLink = inLink;
          measureChain.linkValue = linkValue;
        }
      }
      MaxWidth = std::max(MaxWidth, w);
      // Extra spacing is added after measuring and counts in the line's advance.
      h += Prm.ExtraLineSpace;
      int lineLeft = left;
      const int lineBottom = top + h + drop + rise;
      // Alignment uses the measured width. With left 1, BR 200 and w 50, right alignment gives 150
      // and centring gives 1 + (199 - 50) / 2 = 75. The indent is added afterwards.
      if (Alignment == alRight && BR - w > lineLeft) lineLeft = BR - w;
      else if (Alignment == alCenter && BR - lineLeft - w > 0) lineLeft += (BR - lineLeft - w) / 2;
      lineLeft += Indent;
      if (!Prm.MeasureOnly) {
        QString drawText = line, drawn;
        int dh = h, dr = rise, dd = drop;
        // Draws a copy of the measured line. With HitTestOnly it walks the line again without
        // painting, using the measuring branch's hit test.
        LineRoutine(drawText, drawn, lineLeft, top, BR, lineBottom, !Prm.HitTestOnly, dh, dr, dd, drawChain);
      }
    }
    top += h + drop + rise;
    height += h + drop + rise;
    // Only drawing stops below the bounds. Measuring continues so the full height is reported.
    if (!Prm.MeasureOnly && top > BB) break;
  }
  // Empty text still reports one line of the base font's height.
  if (height == 0) height = GhHeight(BaseFont);
  Res.Width = MaxWidth;
  Res.Height = height;
  // Drawing can stop at the bottom edge before reaching later links, so the larger of the two
  // counts is taken.
  Res.LinkCount = std::max(measureChain.linkCounter, drawChain.linkCounter);
  P.setFont(entryFont);
  P.setPen(entryPen);
  P.setBrush(entryBrush);
  return Res;
}

// Repeats three steps: take a piece (a word with its trailing space when wrapping, otherwise the
// run up to the next '<'), measure or draw it, then handle a tag at the front. Breaks are decided
// only when measuring; drawing accepts every piece, because its src is exactly one measured line.
int Renderer::LineRoutine(QString& src, QString& line, int l, int t, int r, int b, bool drawing, int& h, int& rise,
                          int& drop, ChainState& st) {
  int lineWidth = 0;
  // Bottom of the text band, with room below it for subscript drop.
  const int textBottom = b - drop;
  int x = l;
  bool ended = false;
  bool listItemSeen = false;
  TrailingSpace = 0;
  // Inside a <P BGCOLOR> paragraph, the background is filled again at the start of each new line.
  if (st.paraBg && drawing && st.brush != clNone) FillRect(BL, t, BR, t + h, XJColorToQColor(st.brush));
  const bool wrap = Prm.WordWrap;
  while (!src.isEmpty() && !ended) {
    // 1. The next piece of text.
    const int lt = src.indexOf('<');
    const int sp = src.indexOf(' ');
    QString piece;
    // With wrapping, "one two<B>" gives the piece "one " (space at 3, '<' at 7). Without wrapping
    // and no '<' left, the whole rest is one piece.
    if (lt < 0 || (wrap && sp >= 0 && sp < lt)) piece = (!wrap || sp < 0) ? src : src.left(sp + 1);
    else piece = src.left(lt);
    if (!piece.isEmpty()) {
      const QString decoded = DecodePieceEntities(piece);
      const QFontMetrics fm = Metrics(st.font);
      const int th = fm.height();
      // Scripts push the line down or up by a quarter of the text height: 4 px for a 16 px font.
      if (st.sub) drop = std::max(drop, th / 4);
      if (st.sup) rise = std::max(rise, th / 4);
      h = std::max(h, th);
      int cx = 0;
      if (!st.hidden) {
        if (!drawing) {
          cx = fm.horizontalAdvance(decoded);
          lineWidth += cx;
          // The measuring hit test works relative to the unaligned left edge and only needs HitY
          // to be below the line top.
          if (st.inLink && Prm.HitX - l >= lineWidth - cx && Prm.HitX - l < lineWidth && Prm.HitY > t) {
            Res.LinkValueAtPoint = st.linkValue;
            Res.Hit = true;
          }
        } else {
          // Superscript is drawn rise px higher, and subscript drop px lower.
          const int bottom = textBottom - (st.sup ? rise : 0) + (st.sub ? drop : 0);
          const QRect rect(QPoint(x, t), QPoint(std::max(x, r - 1), std::max(t, bottom - 1)));
          int flags = Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine | Qt::TextExpandTabs | Qt::TextShowMnemonic;
          QString shown = decoded;
          // Without wrapping, a piece too wide for the rest of the line is shortened with an
          // ellipsis at the right.
          if (!wrap && fm.horizontalAdvance(shown) > rect.width())
            shown = fm.elidedText(shown, Qt::ElideRight, rect.width(), Qt::TextShowMnemonic);
          SetFont(st);
          const QRect br = P.boundingRect(rect, flags, shown);
          if (st.brush != clNone) P.fillRect(br, XJColorToQColor(st.brush));
          if (st.shadow) {
            P.setPen(XJColorToQColor(Prm.ShadowTextColor));
            P.drawText(rect.translated(Prm.ShadowShift, Prm.ShadowShift), flags, shown);
          }
          P.setPen(st.color);
          P.drawText(rect, flags, shown);
          // Records the decoded text, its bounding rectangle, its point size rounded to an
          // integer, and its colour.
          Res.Pieces.push_back({decoded, br, static_cast<int>(std::lround(PointSizeOf(st.font, P.device()))), st.color});
          if (st.errMark) {
            P.setPen(QColor(Qt::red));
            // Red zigzag under the piece. It starts at an even x and steps 2 px at a time,
            // alternating 1 px below and 1 px above textBottom, with the phase chosen by x % 4.
            int zx = br.left() & ~1;
            int y = (zx % 4 == 0) ? textBottom + 1 : textBottom - 1;
            while (zx < br.right()) {
              const int ny = y == textBottom + 1 ? textBottom - 1 : textBottom + 1;
              P.drawLine(zx, y, zx + 2, ny);
              zx += 2;
              y = ny;
            }
          }
          // The link value is taken for any hit within the line, but Hit is set only within the
          // lowest text-height band of the line.
          if (st.inLink && Prm.HitX >= br.left() && Prm.HitX <= br.right() && Prm.HitY > t && Prm.HitY < b) {
            Res.LinkValueAtPoint = st.linkValue;
            if (Prm.HitY > b - GhHeight(st.font)) Res.Hit = true;
          }
          // Advance as the measuring pass did: bounding rectangles are rounded
          // up piece by piece, and over a long line that pushed the last word
          // past the right edge.
          x += fm.horizontalAdvance(shown);
        }
      }
      // 3. Does it fit? A word wider than the line goes alone on a line of its own.
      const int width = r - l;
      // Drawing always fits. Measuring fits while the total stays under the width, or when one
      // word wider than the line stands alone. With width 100, "aaa " at 40 plus a 70 px word
      // makes 110, so the line ends at 40.
      const bool fits = drawing || lineWidth < width || (wrap && cx >= width && lineWidth == cx);
      if (fits || !wrap) {
        line += piece;
        src.remove(0, piece.size());
        TrailingSpace = decoded.endsWith(' ') || decoded.endsWith(QChar(0x00A0)) ? Metrics(st.font).horizontalAdvance(' ') : 0;
        // A line that does not wrap keeps its overflowing piece and drops all remaining text.
        if (!drawing && !wrap && !fits) src.clear();
      } else {
        ended = true;
        lineWidth -= cx;
        break;
      }
    }
    // 4. A tag.
    if (src.startsWith('<') && src.size() <= 2) {
      src.clear();
      break;
    }
    if (!ended && src.startsWith('<')) {
      // Result 2 leaves the tag in src so the next line starts with it. Result 1 consumes the tag
      // and then ends the line.
      const int result = Tag(src, drawing, st, lineWidth, x, l, t, textBottom, r, h, listItemSeen);
      if (result == 2) break;
      const int gt = src.indexOf('>');
      // An unclosed tag discards all remaining text.
      if (gt < 0) {
        src.clear();
        break;
      }
      line += src.left(gt + 1);
      src.remove(0, gt + 1);
      if (result == 1) ended = true;
    }
  }
  lineWidth -= TrailingSpace;
  return lineWidth;
}

// Closing tags are matched by the one or two letters after "</", and opening tags by the letters
// after '<'. Anything else in the tag name is ignored.
int Renderer::Tag(const QString& src, bool drawing, ChainState& st, int& lineWidth, int& x, int lineLeft, int lineTop,
                  int textBottom, int lineRight, int& h, bool& listItemSeen) {
  const int gt = src.indexOf('>');
  const QString tag = gt < 0 ? src : src.left(gt + 1);
  const QString upper = Upper(tag);
  auto at = [&upper](int i) { return i < upper.size() ? upper[i] : QChar(); };
  // Needs more than three characters, so "</>" is not treated as closing.
  const bool closing = upper.startsWith(QStringLiteral("</")) && upper.size() > 3;
  if (closing) {
    const QChar c = at(2), d = at(3);
    if (c == 'A') {
      st.font.setUnderline(false);
      if (drawing && HoverSaved && (!Prm.HoverOnlyUnderMouse || Prm.HoveredLink == st.linkCounter)) {
        st.brush = HoverBrushSaved;
        HoverSaved = false;
      }
      if (!Prm.SelectedLook) st.color = BaseColor;
      // Only the first link whose value equals the hit value becomes LinkUnderPoint. Its rectangle
      // starts at the link's start x and ends at the current line width.
      if (Res.LinkValueAtPoint == st.linkValue && st.inLink && Res.LinkUnderPoint < 0 && Res.Hit) {
        Res.LinkUnderPoint = st.linkCounter;
        Res.LinkRect = QRect(QPoint(st.linkStartOnLine ? st.linkStartX : lineLeft, lineTop), QPoint(lineLeft + lineWidth, textBottom));
      }
      // linkCounter has already been incremented for this link, so subtracting 1 compares it with
      // the 0-based FocusedLink.
      if (drawing && st.linkCounter - 1 == Prm.FocusedLink) {
        P.setPen(QColor(Qt::gray));
        P.setBrush(Qt::NoBrush);
        P.drawRect(QRect(QPoint(st.linkStartX - 1, textBottom - GhHeight(st.font)), QPoint(x, textBottom)));
      }
      st.inLink = false;
    } else if (c == 'B') {
      // "</B>" turns bold off. Any other "</B..." restores the base colour.
      if (d == '>') st.font.setBold(false);
      else st.color = BaseColor;
    } else if (c == 'E') {
      if (drawing) st.errMark = false;
    } else if (c == 'F') {
      st.font.setFamily(BaseFont.family());
      SetPointSize(st.font, BaseSize());
      if (drawing && !Prm.SelectedLook) {
        st.color = BaseColor;
        st.brush = FontBgSaved;
      }
    } else if (c == 'H') {
      if (drawing && HiSaved) {
        st.color = HiTextSaved;
        st.brush = HiBrushSaved;
        HiSaved = false;
      }
    } else if (c == 'I') {
      st.font.setItalic(false);
    } else if (c == 'P') {
      if (drawing) {
        st.brush = ParaBgSaved;
        st.paraBg = false;
      }
      // A closing paragraph always ends the line.
      return 1;
    } else if (c == 'S') {
      // "</SU..." ends both scripts and resets the size to the base size, not to the size before
      // the script.
      if (d == 'U') {
        st.sup = st.sub = false;
        SetPointSize(st.font, BaseSize());
      } else if (d == 'H') {
        st.shadow = false;
      } else {
        st.font.setStrikeOut(false);
      }
    } else if (c == 'U') {
      // "</U>" turns underline off. Other "</U..." tags leave one list level, or turn underline
      // off when no level is open.
      if (d == '>' || st.listLevel == 0) st.font.setUnderline(false);
      else --st.listLevel;
    } else if (c == 'Z') {
      st.hidden = false;
    }
    return 0;
  }

  const QChar c = at(1), d = at(2);
  if (upper == QLatin1String("<SUB>") || upper == QLatin1String("<SUP>")) {
    (upper == QLatin1String("<SUB>") ? st.sub : st.sup) = true;
    // Each script tag shrinks the current size by 2 pt, so 10 pt becomes 8 pt.
    SetPointSize(st.font, PointSizeOf(st.font, P.device()) - 2);
    return 0;
  }
  if (c == 'B') {
    if (d == '>') st.font.setBold(true);
    else if (d == 'R') return 1;
    else if (d == 'L') {
      // In the blink-off phase, text is drawn in the colour of the brush the painter had on entry.
      if (drawing && !Prm.BlinkPhaseOn) st.color = XJColorToQColor(EntryBrush);
    } else if (d == 'O') {
      if (drawing) {
        const QString v = Attribute(upper, tag, QStringLiteral("BGCOLOR"));
        ColorCode col = clNone;
        // A value containing "CL" is a colour name and one containing '#' is hex. The fill covers
        // the whole bounds, painting over anything drawn before this tag.
        if (v.toUpper().contains(QStringLiteral("CL"))) col = MarkupNamedColor(v.toLower());
        else if (v.contains('#')) col = MarkupHexColor(v.toUpper());
        if (col != clNone) {
          st.brush = col;
          FontBgSaved = col;
          FillRect(BL, BT, BR, BB, XJColorToQColor(col));
        }
      }
    }
  } else if (c == 'E') {
    if (drawing) st.errMark = true;
  } else if (c == 'F') {
    // Attributes are read after "<F", in both the upper-case and the original text.
    const QString attrs = upper.mid(2);
    const QString original = tag.mid(2);
    const QString face = Attribute(attrs, original, QStringLiteral("FACE"));
    if (!face.isEmpty()) st.font.setFamily(face.toUpper());
    // "COLOR" itself, not the end of "BGCOLOR".
    int from = 0, colorAt = -1;
    while ((from = attrs.indexOf(QStringLiteral("COLOR"), from)) >= 0) {
      // Skips any "COLOR" preceded by "BG", so BGCOLOR is never taken as the text colour.
      if (from < 2 || attrs.mid(from - 2, 2) != QLatin1String("BG")) {
        colorAt = from;
        break;
      }
      from += 5;
    }
    if (colorAt >= 0 && !Prm.SelectedLook) {
      const QString v = Attribute(attrs, original, QStringLiteral("COLOR"), colorAt);
      if (!v.isEmpty()) st.color = XJColorToQColor(ParseColorValue(v));
    }
    const QString bg = Attribute(attrs, original, QStringLiteral("BGCOLOR"));
    if (attrs.contains(QStringLiteral("BGCOLOR")) && drawing && !Prm.SelectedLook) {
      FontBgSaved = st.brush;
      st.brush = ParseColorValue(bg);
    }
    // Reads digits after the first quote that follows '='. Values 1 to 5 map to the table, and
    // anything else is used as points: "3" gives 12 pt, "20" gives 20 pt, "0" is clamped to 1 pt.
    const int sizeAt = attrs.indexOf(QStringLiteral("SIZE"));
    if (sizeAt >= 0) {
      const int eq = attrs.indexOf('=', sizeAt);
      const int q = eq < 0 ? -1 : attrs.indexOf('"', eq);
      if (q >= 0) {
        const int n = LeadingInt(attrs.mid(q + 1));
        static const int sizes[] = {0, 8, 10, 12, 14, 16};
        SetPointSize(st.font, n >= 1 && n <= 5 ? sizes[n] : n);
      }
    }
  } else if (c == 'H') {
    if (d == 'I') {
      if (drawing) {
        HiTextSaved = st.color;
        HiBrushSaved = st.brush;
        HiSaved = true;
        // Highlighting swaps in the system highlight colours. The previous colours are saved for
        // the closing tag.
        st.brush = XJSystemColor(13);
        st.color = XJColorToQColor(XJSystemColor(14));
      }
    } else if (d == 'R') {
      if (drawing) {
        P.setPen(QColor(Qt::black));
        // Draws a rule just below the text, then ends the line.
        P.drawLine(lineLeft, textBottom + 1, lineRight, textBottom + 1);
      }
      return 1;
    }
  } else if (c == 'I') {
    if (d == '>') st.font.setItalic(true);
    else if (d == 'N') {
      bool ok = false;
      // Moves to x = n from the bounds' left edge, but only forward. With X="80" and a line width
      // of 30, both become 80.
      const int n = Attribute(upper, tag, QStringLiteral("X")).toInt(&ok);
      if (ok && lineWidth < n) {
        lineWidth = n;
        x = BL + n;
      }
    }
  } else if (c == 'L') {
    // A second list item on the same line stops the line before it, so each item starts its own
    // line.
    if (listItemSeen) return 2;
    listItemSeen = true;
    // Indents 12 px per level. The bullet goes at (level - 1) * 12 and the text follows 12 px
    // later: level 2 adds 24 to the width.
    lineWidth += st.listLevel * 12;
    x += (st.listLevel - 1) * 12;
    if (drawing) {
      QFont symbol(QStringLiteral("Symbol"));
      symbol.setPointSizeF(PointSizeOf(st.font, P.device()));
      P.setFont(symbol);
      P.setPen(st.color);
      // Odd levels draw a middle dot in the Symbol font; even levels draw "o".
      P.drawText(QPoint(x, textBottom - Metrics(symbol).descent()),
                 st.listLevel % 2 ? QString(QChar(0x00B7)) : QStringLiteral("o"));
    }
    x += 12;
  } else if (c == 'P') {
    const QString attrs = upper.mid(2);
    const QString original = tag.mid(2);
    if (attrs.contains(QStringLiteral("ALIGN"))) {
      // The value is taken from the upper-case text. If several words are given, the later checks
      // win: CENTER beats LEFT, which beats RIGHT.
      const QString v = Attribute(attrs, attrs, QStringLiteral("ALIGN"));
      if (v.contains(QStringLiteral("RIGHT"))) Alignment = alRight;
      if (v.contains(QStringLiteral("LEFT"))) Alignment = alLeft;
      if (v.contains(QStringLiteral("CENTER"))) Alignment = alCenter;
    }
    // The indent stays in force for every following line until another INDENT changes it.
    if (attrs.contains(QStringLiteral("INDENT"))) Indent = LeadingInt(Attribute(attrs, original, QStringLiteral("INDENT")));
    const int bgAt = attrs.indexOf(QStringLiteral("BGCOLOR"));
    if (bgAt >= 0 && drawing) {
      const QString v = Attribute(attrs, original, QStringLiteral("BGCOLOR"));
      const ColorCode c1 = v.isEmpty() ? clNone : ParseColorValue(v);
      // A solid background is saved for the closing paragraph to restore. BGCOLORTO instead paints
      // a 64-band gradient and sets no brush.
      if (!attrs.contains(QStringLiteral("BGCOLORTO"))) {
        st.paraBg = true;
        ParaBgSaved = st.brush;
        st.brush = c1;
        if (c1 != clNone) FillRect(BL, lineTop, BR, lineTop + h, XJColorToQColor(c1));
      } else {
        const QColor a = XJColorToQColor(c1);
        const QColor z = XJColorToQColor(ParseColorValue(Attribute(attrs, original, QStringLiteral("BGCOLORTO"))));
        const int width = BR - BL;
        for (int n = 0; n < 64; ++n) {
          // For band 32 of 64, red from 0 to 255 rounds to 128. Each band overlaps the next by 1
          // px so no gaps show.
          auto mix = [n](int s, int e) { return static_cast<int>(std::lround(s + n * (e - s) / 64.0)); };
          const int x0 = BL + static_cast<int>(std::lround(n * width / 64.0));
          const int x1 = std::min(BR, x0 + width / 64 + 1);
          FillRect(x0, lineTop, x1, lineTop + h + 2,
                   QColor(mix(a.red(), z.red()), mix(a.green(), z.green()), mix(a.blue(), z.blue())));
        }
        st.brush = clNone;
        st.paraBg = true;
      }
    }
  } else if (c == 'R') {
    // Rotated text: the layout is the same; the letters are drawn upright.
  } else if (c == 'S') {
    if (d == '>') st.font.setStrikeOut(true);
    else if (d == 'H') st.shadow = true;
  } else if (c == 'U') {
    if (d == '>') st.font.setUnderline(true);
    else ++st.listLevel;
  } else if (c == 'Z') {
    st.hidden = true;
  } else if (c == 'A') {
    // Compared before the increment, so FocusedLink is 0-based. The empty attribute name takes the
    // first quoted value in the tag.
    if (drawing && st.linkCounter == Prm.FocusedLink) Res.FocusedLinkValue = Attribute(upper, tag, QString());
    st.font.setUnderline(true);
    ++st.linkCounter;
    if (drawing && (!Prm.HoverOnlyUnderMouse || Prm.HoveredLink == st.linkCounter)) {
      if (Prm.HoverBackColor != clNone) {
        HoverBrushSaved = st.brush;
        HoverSaved = true;
        st.brush = Prm.HoverBackColor;
      }
      if (Prm.HoverTextColor != clNone) st.color = XJColorToQColor(Prm.HoverTextColor);
    }
    // The link colour applies unless the selected look is on, or this link is hovered and has its
    // own hover text colour.
    if (!Prm.SelectedLook && !(Prm.HoverTextColor != clNone && Prm.HoverOnlyUnderMouse && Prm.HoveredLink == st.linkCounter))
      st.color = XJColorToQColor(Prm.LinkColor);
    const int q1 = tag.indexOf('"');
    const int q2 = q1 < 0 ? -1 : tag.indexOf('"', q1 + 1);
    st.linkValue = q2 > q1 ? tag.mid(q1 + 1, q2 - q1 - 1) : QString();
    st.inLink = true;
    // Drawing records the real x. Measuring records a position relative to the line's unaligned
    // left edge.
    st.linkStartX = drawing ? x : lineLeft + lineWidth;
    st.linkStartOnLine = true;
  } else if (c == 'C') {
    // Input-control placeholders, whose attributes start after the tag's first 8 characters. EDIT
    // needs a width and is the text height plus 6 tall; COMBO is 25 tall; CHECK and RADIO are
    // 16x16; BUTTON and TOOLBTN are 26 tall. Other types, or a width of 0, take no space.
    const QString attrs = tag.mid(8);
    const QString au = Upper(attrs);
    const QString type = Attribute(au, attrs, QStringLiteral("TYPE=")).toUpper();
    const QString widthText = Attribute(au, attrs, QStringLiteral("WIDTH="));
    QString value = Attribute(au, attrs, QStringLiteral("VALUE="));
    value.replace(QStringLiteral("&lt;"), QStringLiteral("<"), Qt::CaseInsensitive);
    value.replace(QStringLiteral("&gt;"), QStringLiteral(">"), Qt::CaseInsensitive);
    bool ok = false;
    const int w = widthText.toInt(&ok);
    int cw = 0, ch = 0;
    const int gh = GhHeight(st.font);
    if (type == QLatin1String("EDIT") && ok) cw = w, ch = gh + 6;
    else if (type == QLatin1String("COMBO")) cw = ok ? w : 0, ch = 25;
    else if (type == QLatin1String("CHECK") || type == QLatin1String("RADIO")) cw = 16, ch = 16;
    else if (type == QLatin1String("BUTTON") || type == QLatin1String("TOOLBTN")) cw = ok ? w : 0, ch = 26;
    if (cw > 0) {
      // A control that would fit on a line by itself but not in the space left moves to the next
      // line.
      if (cw < lineRight - lineLeft && lineWidth + cw > lineRight - lineLeft) return 2;
      const int cx = drawing ? x : lineLeft + lineWidth;
      const QRect box(QPoint(cx, textBottom - ch), QPoint(cx + cw, textBottom));
      if (drawing) {
        P.setPen(QColor(Qt::gray));
        P.setBrush(Qt::NoBrush);
        if (type == QLatin1String("CHECK") || type == QLatin1String("RADIO")) {
          const QRect r(QPoint(x + 2, textBottom - 15), QPoint(x + 15, textBottom));
          if (type == QLatin1String("RADIO")) P.drawEllipse(r);
          else P.drawRect(r);
          // CHECK accepts "true" in any case, while RADIO needs exactly "True".
          const bool checked = type == QLatin1String("CHECK") ? value.toUpper() == QLatin1String("TRUE") : value == QLatin1String("True");
          if (checked) P.fillRect(r.adjusted(3, 3, -3, -3), QColor(Qt::black));
        } else if (type == QLatin1String("BUTTON") || type == QLatin1String("TOOLBTN")) {
          const QRect r(QPoint(x + 2, textBottom - 22), QPoint(x + cw - 2, textBottom));
          P.fillRect(r, XJColorToQColor(XJSystemColor(15)));
          P.drawRect(r);
          if (type == QLatin1String("BUTTON")) {
            P.setPen(st.color);
            P.drawText(r.adjusted(2, 2, -2, -2), Qt::AlignCenter, value);
          }
        } else {
          const QRect r(QPoint(x, textBottom - h + 3), QPoint(x + cw, textBottom + 1));
          P.drawRect(r);
          P.setPen(st.color);
          P.drawText(QRect(QPoint(x + 2, textBottom - h + 4), QPoint(x + cw - (type == QLatin1String("COMBO") ? 17 : 2), textBottom)),
                     Qt::AlignLeft | Qt::AlignVCenter, value);
        }
      }
      // A hit inside the control reports "ctrl" as the link value, together with the control's
      // box, ID, value and type.
      if (box.contains(Prm.HitX, Prm.HitY)) {
        Res.Hit = true;
        Res.LinkValueAtPoint = QStringLiteral("ctrl");
        Res.ControlBox = box;
        Res.ControlID = Attribute(au, attrs, QStringLiteral("ID="));
        Res.ControlValue = value;
        Res.ControlType = type;
      }
      lineWidth += cw;
      x += cw;
      // A tall control raises the line height for the rest of the line.
      h = std::max(h, ch);
    }
  }
  return 0;
}

}  // namespace

// Runs one Renderer over the whole text with the given parameters.
MarkupResult DrawMarkupText(QPainter& Canvas, const QString& Text, const QRect& Bounds, const MarkupParams& Params) {
  Renderer r(Canvas, Bounds, Params);
  return r.Run(Text);
}

// Measures first to get the text height, then draws in Rect moved down by half the spare height. A
// 100 px rect with 30 px of text starts 35 px lower and is 31 px tall.
int DrawMarkupCentered(QPainter& Canvas, const QString& Text, const QRect& Rect) {
  MarkupParams measure;
  measure.MeasureOnly = true;
  const int height = DrawMarkupText(Canvas, Text, Rect, measure).Height;
  QRect r = Rect;
  r.setTop(Rect.top() + (Rect.height() - height) / 2);
  r.setHeight(height + 1);
  DrawMarkupText(Canvas, Text, r);
  return height;
}

}  // namespace kdv

/*
 * Holds caption text with an optional per-character vector of formats, which stays empty while
 * every character has the default format. The editing methods keep each format with its character.
 * Layout turns caret codes into display characters, groups them into words, wraps the words into
 * lines and splits each line into runs of equal format with measured fonts and metrics. The result
 * is cached until the caption changes or the width changes. Paint draws shadow layers, then
 * outline rings, then the text itself. FormatToText and FormatFromText store the formats as
 * tab-separated lines.
 */
#include "text/widgets/FormattedCaptionBase.h"

#include "text/widgets/MarkupRenderer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStringList>
#include <cmath>

namespace kdv {

void FormattedCaptionBase::SetText(const QString& t) {
  // Setting the same text again changes nothing. New text drops every format, because the old
  // positions no longer fit the characters.
  if (t == FText) return;
  FText = t;
  FFormats.clear();
  CaptionChanged();
}

void FormattedCaptionBase::SetFont(const QFont& f, const QColor& color) {
  FFont = f;
  FColor = color;
  CaptionChanged();
}

void FormattedCaptionBase::Update() {
  FDirty = true;
  CaptionChanged();
}

void FormattedCaptionBase::CaptionChanged() {
  FDirty = true;
  if (OnChange) OnChange();
}

CharFormat FormattedCaptionBase::FormatAt(int i) const {
  // An index past the end yields the last format; e.g. with 3 formats, index 5 returns index 2. An
  // empty vector or a negative index yields the default.
  if (FFormats.empty() || i < 0) return CharFormat();
  return FFormats[std::min<size_t>(i, FFormats.size() - 1)];
}

void FormattedCaptionBase::EnsureFormats() {
  // The vector only ever grows to the text length here; Delete and Insert keep the lengths in
  // step.
  if (FFormats.size() < static_cast<size_t>(FText.size())) FFormats.resize(FText.size());
}

// An empty vector stands for "all default", so after any range edit the vector is cleared when it
// carries nothing.
void FormattedCaptionBase::DropFormatsIfDefault() {
  for (const CharFormat& f : FFormats)
    if (!f.IsEmpty()) return;
  FFormats.clear();
}

template <typename F> void FormattedCaptionBase::SetRange(int start, int end, F set) {
  // The range is 1-based and clamped; with a text of 5 characters, SetRange(0, 9) covers 1..5. An
  // empty range returns without notifying.
  start = std::max(start, 1);
  end = std::min<int>(end, FText.size());
  if (start > end) return;
  EnsureFormats();
  for (int i = start; i <= end; ++i) set(FFormats[i - 1]);
  DropFormatsIfDefault();
  CaptionChanged();
}

VertPlaceKind FormattedCaptionBase::GetVertPlace(int p) const { return FormatAt(p - 1).VertPlace; }
void FormattedCaptionBase::SetVertPlace(VertPlaceKind v, int s, int e) {
  SetRange(s, e, [v](CharFormat& f) { f.VertPlace = v; });
}
void FormattedCaptionBase::SetVertPlace(VertPlaceKind v, const std::vector<int>& positions) {
  // Each position is set on its own, so OnChange fires once per position.
  for (int p : positions) SetVertPlace(v, p, p);
}
FontStyleFlags FormattedCaptionBase::GetFont_Style(int p) const { return FormatAt(p - 1).FontStyle; }
void FormattedCaptionBase::SetFont_Style(FontStyleFlags v, int s, int e) {
  SetRange(s, e, [v](CharFormat& f) { f.FontStyle = v; });
}
int FormattedCaptionBase::GetFontColor(int p) const { return FormatAt(p - 1).FontColor; }
void FormattedCaptionBase::SetFontColor(int v, int s, int e) {
  SetRange(s, e, [v](CharFormat& f) { f.FontColor = v; });
}
QString FormattedCaptionBase::GetFontName(int p) const { return FormatAt(p - 1).FontName; }
void FormattedCaptionBase::SetFontName(const QString& v, int s, int e) {
  SetRange(s, e, [&v](CharFormat& f) { f.FontName = v; });
}
int FormattedCaptionBase::GetFontSize(int p) const { return FormatAt(p - 1).FontSize; }
void FormattedCaptionBase::SetFontSize(int v, int s, int e) {
  SetRange(s, e, [v](CharFormat& f) { f.FontSize = v; });
}

void FormattedCaptionBase::Insert(const QString& s, int pos, bool Unspecified) {
  if (s.isEmpty()) return;
  // Positions are clamped to 1..length+1; length+1 appends.
  pos = std::clamp<int>(pos, 1, FText.size() + 1);
  const bool hadFormats = !FFormats.empty();
  if (hadFormats) {
    EnsureFormats();
    // The new characters copy the format of the character they are inserted before, or of the last
    // character when appending; inserting into "abc" at 2 copies the format of "b", and at 4 that
    // of "c".
    const CharFormat neighbour = Unspecified ? CharFormat()
                                                : FormatAt(pos <= FText.size() ? pos - 1 : FText.size() - 1);
    FFormats.insert(FFormats.begin() + (pos - 1), s.size(), neighbour);
  }
  FText.insert(pos - 1, s);
  CaptionChanged();
}

void FormattedCaptionBase::Add(const QString& s, bool Unspecified) { Insert(s, FText.size() + 1, Unspecified); }

void FormattedCaptionBase::Delete(int start, int end) {
  start = std::max(start, 1);
  end = std::min<int>(end, FText.size());
  if (start > end) return;
  if (!FFormats.empty()) {
    EnsureFormats();
    // Erases the 0-based range [start-1, end), the same characters that FText.remove takes out.
    FFormats.erase(FFormats.begin() + (start - 1), FFormats.begin() + end);
    DropFormatsIfDefault();
  }
  FText.remove(start - 1, end - start + 1);
  CaptionChanged();
}

void FormattedCaptionBase::Replace(const QString& s, int start, int end, bool Unspecified) {
  // The format of the first replaced character is read before Delete removes it.
  const CharFormat kept = FormatAt(std::max(start, 1) - 1);
  Delete(start, end);
  // The text is inserted with defaults and, unless Unspecified is set, the saved format is then
  // copied over all of it.
  Insert(s, start, true);
  if (!Unspecified && !kept.IsEmpty()) SetRange(start, start + s.size() - 1, [&kept](CharFormat& f) { f = kept; });
}

// ---------------------------------------------------------------- layout

namespace {

struct DisplayChar {
  QChar ch;
  int format;      // index into the formats of the text
  bool lineBreak;  // a "^l" or "^p" code
};

// Maps raw text to display characters: "^l" and "^p" become one line break, "^^" one caret, and
// each keeps the index of its first raw character for its format. For "a^^b" the caret takes
// format index 1 and b takes format index 3. A trailing lone caret is kept as it is.
std::vector<DisplayChar> DisplayChars(const QString& text) {
  std::vector<DisplayChar> out;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      const QChar n = text[i + 1];
      if (n == 'l' || n == 'p') {
        out.push_back({QChar(), i, true});
        ++i;
        continue;
      }
      if (n == '^') {
        out.push_back({QChar('^'), i, false});
        ++i;
        continue;
      }
    }
    out.push_back({text[i], i, false});
  }
  return out;
}

}  // namespace

void FormattedCaptionBase::Layout(const QPaintDevice* device, int maxWidth) {
  // A cached layout is reused unless the caption has changed or a different width is asked for.
  if (!FDirty && maxWidth == FLayoutWidth) return;
  FLines.clear();
  const QFont base = CaptionFont();
  const std::vector<DisplayChar> chars = DisplayChars(FText);

  // The font, colour and place of each display character.
  auto fontOf = [&](const CharFormat& f, bool small) {
    QFont font = base;
    if (!f.FontName.isEmpty()) font.setFamily(f.FontName);
    // Without a point size the pixel size is scaled by 0.75, so 12 pixels give 9 points.
    double pt = f.FontSize > 0 ? f.FontSize : (base.pointSizeF() > 0 ? base.pointSizeF() : base.pixelSize() * 0.75);
    // Superscript and subscript use two thirds of the size, rounded; 9 points become 6.
    if (small) pt = std::round(pt * 2.0 / 3.0);
    font.setPointSizeF(std::max(1.0, pt));
    // When the unspecified bit is set, the base font's bold, italic, underline and strike-out are
    // kept.
    if (!(f.FontStyle & FontStyleBit(fs_Unspecified))) {
      font.setBold(f.FontStyle & FontStyleBit(fs_Bold));
      font.setItalic(f.FontStyle & FontStyleBit(fs_Italic));
      font.setUnderline(f.FontStyle & FontStyleBit(fs_Underline));
      font.setStrikeOut(f.FontStyle & FontStyleBit(fs_StrikeOut));
    }
    return font;
  };

  // Words: a word is the non-blank characters and the blanks after them.
  struct Atom {
    int first, count;
    bool lineBreak;
  };
  std::vector<Atom> atoms;
  // Measured by runs of equal format, as the laid-out lines are, so that a
  // caption laid out for its own natural width never wraps.
  auto widthOf = [&](int first, int count) {
    int w = 0;
    for (int i = first; i < first + count;) {
      const CharFormat f = FormatAt(chars[i].format);
      QString run;
      for (; i < first + count && FormatAt(chars[i].format) == f; ++i) run += chars[i].ch;
      w += QFontMetrics(fontOf(f, f.VertPlace != vpNormal), const_cast<QPaintDevice*>(device)).horizontalAdvance(run);
    }
    return w;
  };
  for (int i = 0; i < static_cast<int>(chars.size());) {
    if (chars[i].lineBreak) {
      atoms.push_back({i, 1, true});
      ++i;
      continue;
    }
    int j = i;
    auto blank = [&](int k) {
      // A blank counts as a word break only at normal vertical place; a raised or lowered space
      // stays inside the word.
      return (chars[k].ch == ' ' || chars[k].ch == '\t') && FormatAt(chars[k].format).VertPlace == vpNormal;
    };
    while (j < static_cast<int>(chars.size()) && !chars[j].lineBreak && !blank(j)) ++j;
    while (j < static_cast<int>(chars.size()) && !chars[j].lineBreak && blank(j)) ++j;
    if (j == i) ++j;
    atoms.push_back({i, j - i, false});
    i = j;
  }

  // Lines of atoms.
  std::vector<std::pair<int, int>> lineChars;  // first display char, count
  int lineFirst = 0, lineCount = 0;
  for (const Atom& a : atoms) {
    if (a.lineBreak) {
      lineChars.push_back({lineFirst, lineCount});
      // The next line starts after the break character, which is never drawn.
      lineFirst = a.first + 1;
      lineCount = 0;
      continue;
    }
    if (WordWrap && maxWidth > 0 && lineCount > 0 && widthOf(lineFirst, a.first + a.count - lineFirst) > maxWidth) {
      lineChars.push_back({lineFirst, lineCount});
      lineFirst = a.first;
      lineCount = 0;
    }
    lineCount += a.count;
  }
  // The last line is always added, so empty text gives one empty line and a trailing break gives
  // an empty last line.
  lineChars.push_back({lineFirst, lineCount});

  QPaintDevice* dev = const_cast<QPaintDevice*>(device);
  const QFontMetrics baseMetrics(base, dev);
  FWidth = FHeight = 0;
  for (const auto& [first, count] : lineChars) {
    Line line;
    int i = first;
    while (i < first + count) {
      const CharFormat f = FormatAt(chars[i].format);
      int j = i + 1;
      while (j < first + count && FormatAt(chars[j].format) == f) ++j;
      Run run;
      run.first = i;
      run.count = j - i;
      run.place = f.VertPlace;
      run.font = fontOf(f, f.VertPlace != vpNormal);
      // Characters without their own colour take the caption colour.
      run.color = f.FontColor == CharFormat::UnspecifiedColor ? CaptionColor() : XJColorToQColor(static_cast<ColorCode>(f.FontColor));
      const QFontMetrics m(run.font, dev);
      QString s;
      for (int k = i; k < j; ++k) s += chars[k].ch;
      run.width = m.horizontalAdvance(s);
      if (f.VertPlace == vpNormal) {
        run.ascent = m.ascent();
        run.descent = m.descent();
      } else if (f.VertPlace == vpSubscript) {
        // A subscript box is split evenly around the baseline: ascent is half the small font's
        // height.
        run.ascent = m.height() / 2;
        run.descent = m.height() - run.ascent;
      } else {
        const int a = QFontMetrics(fontOf(f, false), dev).ascent();
        // A superscript's box rises above the normal ascent by a quarter of the small height; with
        // a small height of 12 and a normal ascent of 14, ascent is 17 and descent is 12 - 3 - 14
        // = -5.
        run.ascent = m.height() / 4 + a;
        run.descent = m.height() - m.height() / 4 - a;
      }
      line.ascent = std::max(line.ascent, run.ascent);
      line.width += run.width;
      line.runs.push_back(run);
      i = j;
    }
    int descent = 0;
    for (const Run& r : line.runs) descent = std::max(descent, r.descent);
    // An empty line keeps the height of the base font, so blank lines still take space.
    if (line.runs.empty()) {
      line.ascent = baseMetrics.ascent();
      descent = baseMetrics.descent();
    }
    line.height = line.ascent + descent;
    line.extra = ParaInterval > 0 ? static_cast<int>(std::lround(line.height * (ParaInterval - 1))) : 0;
    FWidth = std::max(FWidth, line.width);
    FHeight += line.height + line.extra;
    FLines.push_back(line);
  }
  FShiftX = FShiftY = 0;
  if (Outline.Style != osNone || ReserveSpaceForOutline) {
    // An outline widens the box by its width on every side and shifts the text in by the same
    // amount.
    FWidth += 2 * Outline.Width;
    FHeight += 2 * Outline.Width;
    FShiftX = FShiftY = Outline.Width;
  }
  if (Shadow.Visible || ReserveSpaceForShadow) {
    FWidth += std::abs(Shadow.HorzShift);
    FHeight += std::abs(Shadow.VertShift);
    // A negative shadow shift moves the text right or down, so the shadow stays inside the box; a
    // HorzShift of -3 adds 3 to FShiftX.
    if (Shadow.HorzShift < 0) FShiftX += -Shadow.HorzShift;
    if (Shadow.VertShift < 0) FShiftY += -Shadow.VertShift;
  }
  FLayoutWidth = maxWidth;
  FDirty = false;
}

QSize FormattedCaptionBase::Size(const QPaintDevice* device, int AWidth, int) {
  Layout(device, AWidth);
  return QSize(FWidth, FHeight);
}

void FormattedCaptionBase::Paint(QPainter& p, int PosX, int PosY, const QRect& ARect) {
  // Paint lays out again at the width of the last layout, since it takes no width of its own.
  Layout(p.device(), FLayoutWidth);
  const std::vector<DisplayChar> chars = DisplayChars(FText);
  p.save();
  p.setClipRect(ARect);
  const int contentWidth = FWidth;
  // Draws every run offset by (dx, dy); a valid colour overrides the runs' own.
  auto layer = [&](int dx, int dy, const QColor& over) {
    int top = PosY + FShiftY + dy;
    for (const Line& line : FLines) {
      int x = PosX + FShiftX + dx;
      const int free = contentWidth - line.width - (FShiftX ? 2 * Outline.Width : 0);
      // Right and centre alignment move each line by the width it leaves free, never to the left
      // of the start.
      if (Alignment == haRight) x += std::max(0, free);
      else if (Alignment == haCenter) x += std::max(0, free / 2);
      const int baseline = top + line.ascent;
      for (const Run& r : line.runs) {
        QString s;
        for (int k = r.first; k < r.first + r.count; ++k) s += chars[k].ch;
        p.setFont(r.font);
        p.setPen(over.isValid() ? over : r.color);
        const int boxTop = baseline - r.ascent;
        // Text is drawn at the top of the run's box plus the font's own ascent; for a superscript
        // with baseline 20, run ascent 17 and font ascent 9, that is y = 12.
        p.drawText(QPoint(x, boxTop + QFontMetrics(r.font, p.device()).ascent()), s);
        x += r.width;
      }
      top += line.height + line.extra;
    }
  };
  if (Shadow.Visible) {
    const QColor c1 = XJColorToQColor(Shadow.Color), c2 = XJColorToQColor(Shadow.TransitionColor);
    const int steps = std::max(std::abs(Shadow.HorzShift), std::abs(Shadow.VertShift));
    // A continuous shadow draws one layer per pixel of the larger shift, from the farthest to the
    // nearest, so nearer layers cover farther ones; a shift of (4, 2) draws at (4,2), (3,1), (2,1)
    // and (1,0).
    if (Shadow.Continuous && steps > 1) {
      for (int s = steps; s >= 1; --s)
        layer(Shadow.HorzShift * s / steps, Shadow.VertShift * s / steps,
              Shadow.Transition.GetTransitionColor(c1, c2, steps, s));
    } else {
      layer(Shadow.HorzShift, Shadow.VertShift, c1);
    }
  }
  if (Outline.Style != osNone && Outline.Width > 0) {
    const int w = Outline.Width;
    const QColor c1 = XJColorToQColor(Outline.Color), c2 = XJColorToQColor(Outline.TransitionColor);
    // Rings are drawn from the outermost inwards. The straight profile takes square rings by the
    // larger of |dx| and |dy|, the other profile takes round rings by rounded distance.
    for (int k = w; k >= 1; --k) {
      for (int dy = -k; dy <= k; ++dy)
        for (int dx = -k; dx <= k; ++dx) {
          const int ring = Outline.Profile == opStraight ? std::max(std::abs(dx), std::abs(dy))
                                                         : static_cast<int>(std::lround(std::hypot(dx, dy)));
          if (ring != k) continue;
          QColor c = Outline.Transition.GetTransitionColor(c1, c2, w, k);
          if (Outline.Style == osRaised || Outline.Style == osSunken) {
            // Raised lights the offsets up or to the left of the text and darkens the rest; sunken
            // does the reverse.
            const bool lit = (dx < 0 || dy < 0) == (Outline.Style == osRaised);
            c = XJColorToQColor(lit ? XJSystemColor(20) : XJSystemColor(16));
          }
          layer(dx, dy, c);
        }
    }
  }
  // The text comes last, in its own colours, over the shadow and outline.
  layer(0, 0, QColor());
  p.restore();
}

// ---------------------------------------------------------------- stored format

QString FormattedCaptionBase::FormatToText() const {
  QStringList entries;
  for (size_t i = 0; i < FFormats.size() && i < static_cast<size_t>(FText.size()); ++i) {
    const CharFormat& f = FFormats[i];
    if (f.IsEmpty()) continue;
    int flags = 0;
    QStringList values;
    if (f.FontColor != CharFormat::UnspecifiedColor) flags |= 2, values << QString::number(f.FontColor);
    if (!f.FontName.isEmpty()) flags |= 4, values << f.FontName;
    if (f.FontSize != -1) flags |= 8, values << QString::number(f.FontSize);
    if (f.VertPlace != vpNormal) flags |= 16, values << QString::number(f.VertPlace);
    // Style is stored unless it is exactly the unspecified bit, as the four flags bold, italic,
    // underline and strike-out.
    if (f.FontStyle != FontStyleBit(fs_Unspecified)) {
      flags |= 32;
      for (FontStyleFlag s : {fs_Bold, fs_Italic, fs_Underline, fs_StrikeOut})
        values << QString::number((f.FontStyle & FontStyleBit(s)) ? 1 : 0);
    }
    entries << (QStringList{QString::number(i + 1), QString(FText[i]), QString::number(flags)} + values).join('\t');
  }
  return entries.join('\n');
}

void FormattedCaptionBase::FormatFromText(const QString& text) {
  // The formats start as defaults for every character of the current text.
  std::vector<CharFormat> formats(FText.size());
  bool any = false;
  for (const QString& entry : text.split('\n', Qt::SkipEmptyParts)) {
    const QStringList v = entry.split('\t');
    bool ok = v.size() >= 3;
    const int pos = ok ? v[0].toInt(&ok) : 0;
    // An entry with fewer than 3 fields or a non-numeric position clears every format and stops.
    if (!ok) {
      FFormats.clear();  // a broken entry drops every format
      CaptionChanged();
      return;
    }
    // Entries whose position is out of range or whose character no longer matches are skipped, so
    // stale formats never land on other characters.
    if (pos < 1 || pos > FText.size() || v[1].size() != 1 || v[1][0] != FText[pos - 1]) continue;
    const int flags = v[2].toInt(&ok);
    CharFormat f;
    int k = 3;
    auto next = [&]() -> QString {
      if (k >= v.size()) {
        ok = false;
        return QString();
      }
      return v[k++];
    };
    if (flags & 2) f.FontColor = next().toInt();
    if (flags & 4) f.FontName = next();
    if (flags & 8) f.FontSize = next().toInt();
    // The stored vertical place is clamped to the three known values.
    if (flags & 16) f.VertPlace = static_cast<VertPlaceKind>(std::clamp(next().toInt(), 0, 2));
    if (flags & 32) {
      f.FontStyle = 0;
      for (FontStyleFlag s : {fs_Bold, fs_Italic, fs_Underline, fs_StrikeOut})
        if (next() == QLatin1String("1")) f.FontStyle |= FontStyleBit(s);
    }
    // A bad flags number or a missing value also clears every format.
    if (!ok) {
      FFormats.clear();
      CaptionChanged();
      return;
    }
    formats[pos - 1] = f;
    any = true;
  }
  // When no entry was taken, the result is the empty "all default" vector.
  FFormats = any ? formats : std::vector<CharFormat>();
  DropFormatsIfDefault();
  CaptionChanged();
}

}  // namespace kdv

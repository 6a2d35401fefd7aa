// Formatted captions: every character may have its own font name, size,
// colour, style and vertical place, drawn with optional outline and shadow.
#pragma once

#include "text/widgets/ExtShadow.h"
#include "text/widgets/FontData.h"
#include "text/widgets/OutlineEffect.h"

#include <QColor>
#include <QFont>
#include <QSize>
#include <QString>
#include <functional>
#include <limits>
#include <vector>

class QPainter;
class QPaintDevice;
class QRect;
class QWidget;

namespace kdv {

enum VertPlaceKind : uint8_t { vpSuperscript, vpNormal, vpSubscript };

struct CharFormat {
  static constexpr int UnspecifiedColor = std::numeric_limits<int>::max();
  VertPlaceKind VertPlace = vpNormal;
  int FontColor = UnspecifiedColor;
  QString FontName;    // empty: unspecified
  int FontSize = -1;   // points; -1: unspecified
  FontStyleFlags FontStyle = FontStyleBit(fs_Unspecified);
  void SetEmpty() { *this = CharFormat(); }
  bool IsEmpty() const { return *this == CharFormat(); }
  bool operator==(const CharFormat&) const = default;
};

enum HorzAlign : uint8_t { haLeft, haRight, haCenter };

class FormattedCaptionBase {
 public:
  virtual ~FormattedCaptionBase() = default;

  // The text; "^l" starts a new line, "^p" a new paragraph, "^^" is one caret.
  const QString& Text() const { return FText; }
  void SetText(const QString& t);  // formats are dropped
  // The font plain characters have (the owning control's, or the caption's own).
  virtual QFont CaptionFont() const { return FFont; }
  virtual QColor CaptionColor() const { return FColor; }
  void SetFont(const QFont& f, const QColor& color = Qt::black);

  HorzAlign Alignment = haCenter;
  OutlineEffect Outline;
  float ParaInterval = 0;  // 0 or less: plain line spacing
  bool ReserveSpaceForOutline = false;
  bool ReserveSpaceForShadow = false;
  bool WordWrap = true;
  ExtShadow Shadow;
  std::function<void()> OnChange;

  // Character positions are 1-based; ranges are clamped to the text.
  VertPlaceKind GetVertPlace(int CharPos) const;
  void SetVertPlace(VertPlaceKind v, int StartCharPos, int EndCharPos);
  void SetVertPlace(VertPlaceKind v, const std::vector<int>& CharPosArray);
  FontStyleFlags GetFont_Style(int CharPos) const;
  void SetFont_Style(FontStyleFlags v, int StartCharPos, int EndCharPos);
  int GetFontColor(int CharPos) const;
  void SetFontColor(int v, int StartCharPos, int EndCharPos);
  QString GetFontName(int CharPos) const;
  void SetFontName(const QString& v, int StartCharPos, int EndCharPos);
  int GetFontSize(int CharPos) const;
  void SetFontSize(int v, int StartCharPos, int EndCharPos);
  const std::vector<CharFormat>& Formats() const { return FFormats; }

  // Edit the text keeping each format with its character; new characters get
  // default formats when Unspecified, else their neighbour's.
  void Add(const QString& AddString, bool Unspecified = true);
  void Insert(const QString& InsertString, int StringPos, bool Unspecified = true);
  void Delete(int StartPos, int EndPos);
  void Replace(const QString& InsertString, int StartPos, int EndPos, bool Unspecified = true);

  // Lays the text out for a maximum width; returns the size it needs.
  QSize Size(const QPaintDevice* device, int AWidth, int AHeight = 0);
  void Paint(QPainter& ACanvas, int PosX, int PosY, const QRect& ARect);
  int Height() const { return FHeight; }
  int Width() const { return FWidth; }

  // The stored "Format" property: per non-default character its position, the
  // character and the flagged values (2 colour, 4 name, 8 size, 16 vertical
  // place, 32 four style flags). Reading skips entries that no longer match.
  QString FormatToText() const;
  void FormatFromText(const QString& text);

  void Update();
  void CaptionChanged();
  // The caption editor: a plain text field with OK and Cancel; true when
  // closed with OK. Unchanged characters keep their formats.
  bool Dialog(QWidget* parent = nullptr);

 protected:
  struct Run {
    int first, count;  // display characters
    QFont font;
    QColor color;
    VertPlaceKind place;
    int ascent, descent, width;
    int baseShift;  // upward shift of the baseline for this run
  };
  struct Line {
    std::vector<Run> runs;
    int height = 0, width = 0, ascent = 0, extra = 0;
  };
  CharFormat FormatAt(int index) const;  // 0-based, default when none
  void EnsureFormats();
  void DropFormatsIfDefault();
  template <typename F> void SetRange(int start, int end, F set);
  void Layout(const QPaintDevice* device, int maxWidth);

  QString FText;
  std::vector<CharFormat> FFormats;
  QFont FFont = QFont(QStringLiteral("Arial"), 9);
  QColor FColor = Qt::black;
  std::vector<Line> FLines;
  bool FDirty = true;
  int FLayoutWidth = -1;
  int FWidth = 0, FHeight = 0;
  int FShiftX = 0, FShiftY = 0;
};

}  // namespace kdv

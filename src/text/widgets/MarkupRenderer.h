// The program's mini-HTML: short marked-up texts measured or drawn in a
// rectangle (paragraph alignment, sub- and superscripts, line breaks, font
// colours, word wrap, and a wider set of tags). Our own parser and layout.
#pragma once

#include "text/DrawingTypes.h"
#include "text/MarkupText.h"

#include <QColor>
#include <QRect>
#include <QString>
#include <cstdint>
#include <vector>

class QPainter;

namespace kdv {

// A colour name ("clRed", "clBtnFace", any letter case) to a colour; black when unknown.
ColorCode MarkupNamedColor(const QString& name);
// "#RRGGBB" (upper-case hexadecimal digits) to a colour; a short group counts 0.
ColorCode MarkupHexColor(const QString& text);
// The colour to paint with; system colours come from the application palette.
QColor XJColorToQColor(ColorCode c);

struct MarkupParams {
  int HitX = 0, HitY = 0;
  int FocusedLink = -1;
  int HoveredLink = -1;
  int ShadowShift = 2;
  bool HitTestOnly = false;
  bool MeasureOnly = false;
  bool SelectedLook = false;
  bool BlinkPhaseOn = false;
  bool HoverOnlyUnderMouse = false;
  bool WordWrap = true;
  bool Pressed = false;
  bool WantFocusRect = false;
  ColorCode LinkColor = 0, HoverBackColor = 0, HoverTextColor = 0, ShadowTextColor = 0;
  int ExtraLineSpace = 0;
};

// One piece of text as drawn (for tests and the gallery's checks).
struct MarkupPiece {
  QString Text;
  QRect Rect;       // where it was drawn
  int PointSize;
  QColor Color;
};

struct MarkupResult {
  bool Hit = false;  // the hit point lies over a link or a drawn control
  int Width = 0, Height = 0;
  int LinkCount = 0;
  int LinkUnderPoint = -1;
  QString LinkValueAtPoint, FocusedLinkValue;
  QRect LinkRect, ControlBox;
  QString ControlID, ControlValue, ControlType;
  std::vector<MarkupPiece> Pieces;  // filled when drawing
};

// Measures (MeasureOnly) or measures and draws Text within Bounds on the
// painter, whose font is the base font. The painter's font and brush are as
// they were when it returns.
MarkupResult DrawMarkupText(QPainter& Canvas, const QString& Text, const QRect& Bounds,
                             const MarkupParams& Params = MarkupParams());

// The calling protocol of the program's cells: measure, centre vertically in
// the rectangle, draw. Returns the measured height.
int DrawMarkupCentered(QPainter& Canvas, const QString& Text, const QRect& Rect);

}  // namespace kdv

/*
 * Measures and paints an effect group box's caption. CaptionFont adds the style flags to the
 * control's font. CaptionSize grows the text's extent by Depth for a frame and along the shadow's
 * axes. PaintCaptionInRect places the text with that same size, so its alignment matches the
 * measured space. It then draws shadow copies, relief or frame copies, and finally the text.
 */
#include "text/widgets/CaptionAttributes.h"

#include "text/widgets/MarkupRenderer.h"

#include <QPainter>

namespace kdv {

QPoint CaptionShadow::Step() const {
  static const QPoint steps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  // Any Direction past shdTopLeft falls back to the bottom-right step; the table follows the enum
  // order, so shdRight gives (1, 0).
  return steps[Direction <= shdTopLeft ? Direction : shdBottomRight];
}

QFont CaptionAttributes::CaptionFont(const QFont& controlFont) const {
  QFont f = controlFont;
  if (FontStyles & FontStyleBit(fs_Bold)) f.setBold(true);
  if (FontStyles & FontStyleBit(fs_Italic)) f.setItalic(true);
  if (FontStyles & FontStyleBit(fs_Underline)) f.setUnderline(true);
  if (FontStyles & FontStyleBit(fs_StrikeOut)) f.setStrikeOut(true);
  return f;
}

QSize CaptionAttributes::CaptionSize(const QString& text, const QFont& controlFont, bool enabled) const {
  if (text.isEmpty()) return QSize(0, 0);
  const QFontMetrics m(CaptionFont(controlFont));
  QSize s(m.horizontalAdvance(text), m.height());
  // A frame adds Depth on every side: with Depth 2, width and height each grow by 4.
  if (Style != tsNormal || ReserveSpaceForFrame) s += QSize(2 * Depth, 2 * Depth);
  // A shadow adds Depth only along its step's axes: with Depth 2, shdBottomRight adds 2 to both,
  // shdRight only 2 to the width; without one, a disabled caption gets one extra pixel each way.
  if (Shadow.Visible || ReserveSpaceForShadow) {
    const QPoint st = Shadow.Step();
    s += QSize(std::abs(st.x()) * Depth, std::abs(st.y()) * Depth);
  } else if (!enabled) {
    s += QSize(1, 1);
  }
  return s;
}

void CaptionAttributes::PaintCaptionInRect(QPainter& p, const QRect& r, const QString& text,
                                                   const QFont& controlFont, const QColor& parentColor,
                                                   bool enabled) const {
  if (text.isEmpty() || r.isEmpty()) return;
  p.save();
  p.setClipRect(r);
  // Work in the caption's own unturned coordinates.
  const bool turned = Position == cpLeft || Position == cpRight;
  // Centring the origin lets one rotation serve both side positions; for an even width or height,
  // the half pixel puts the middle between the two central pixels.
  p.translate(r.center().x() + (r.width() % 2 == 0 ? 0.5 : 0.0), r.center().y() + (r.height() % 2 == 0 ? 0.5 : 0.0));
  if (Position == cpLeft) p.rotate(-90);
  else if (Position == cpRight) p.rotate(90);
  // A turned caption swaps width and height, so box is the space along the text and across it.
  const QSize box = turned ? QSize(r.height(), r.width()) : r.size();
  const QFont font = CaptionFont(controlFont);
  p.setFont(font);
  const QFontMetrics m(font);
  const QSize need = CaptionSize(text, controlFont, enabled);
  // x starts at the box's left edge, which haLeft keeps; e.g. box width 100, need 40, centred: x =
  // -50 + 30 = -20.
  int x = -box.width() / 2, y = -box.height() / 2;
  if (Alignment == haCenter) x += (box.width() - need.width()) / 2;
  else if (Alignment == haRight) x += box.width() - need.width();
  int shiftX = 0, shiftY = 0;
  if (Style != tsNormal || ReserveSpaceForFrame) shiftX = shiftY = Depth;
  const QPoint st = Shadow.Step();
  // Without frame space, the text moves away from an edge only when the shadow step points up or
  // left, so the shadow copies stay inside the measured size.
  if ((Shadow.Visible || ReserveSpaceForShadow) && Style == tsNormal && !ReserveSpaceForFrame) {
    if (st.x() < 0) shiftX = Depth;
    if (st.y() < 0) shiftY = Depth;
  }
  // drawText takes a baseline point, so adding the ascent puts the text's top at y + shiftY.
  const QPoint origin(x + shiftX, y + shiftY + m.ascent());
  auto draw = [&](const QPoint& at, const QColor& c) {
    p.setPen(c);
    p.drawText(at, text);
  };
  // Shadow copies are drawn first, so the relief, frame and text cover them.
  if (Shadow.Visible)
    for (int i = 1; i <= Depth; ++i) draw(origin + st * i, XJColorToQColor(Shadow.Color));
  const QColor light = XJColorToQColor(XJSystemColor(20)), dark = XJColorToQColor(XJSystemColor(16));
  switch (Style) {
    case tsRaised:
    case tsSunken:
      // Raised draws dark copies toward the bottom right and light ones toward the top left;
      // sunken swaps the two colours.
      for (int i = 1; i <= Depth; ++i) draw(origin + QPoint(i, i), Style == tsRaised ? dark : light);
      for (int i = 1; i <= Depth; ++i) draw(origin - QPoint(i, i), Style == tsRaised ? light : dark);
      break;
    case tsFramed:
      // Framed draws eight copies at each distance up to Depth, outlining the text in FrameColor.
      for (int i = 1; i <= Depth; ++i)
        for (const QPoint d : {QPoint(-i, 0), QPoint(i, 0), QPoint(0, -i), QPoint(0, i), QPoint(-i, -i), QPoint(i, -i),
                               QPoint(-i, i), QPoint(i, i)})
          draw(origin + d, XJColorToQColor(FrameColor));
      break;
    default:
      break;
  }
  // A disabled caption is drawn in the dark colour; otherwise ParentColor selects the passed
  // colour over Color.
  draw(origin, enabled ? (ParentColor ? parentColor : XJColorToQColor(Color)) : dark);
  p.restore();
}

}  // namespace kdv

/*
 * Finds the absorbed-fraction label in a material text and draws the text in three pieces:
 * everything up to the "f", the one letter after it in a smaller font lowered below the line, then
 * the rest from "=" on.
 */
#include "app/MaterialText.h"

#include <QFontMetrics>
#include <QPainter>

namespace kdv {

// "fA=" is searched first, so a text holding both labels uses the "fA=" one.
qsizetype AbsorptionLabelAt(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1String("fA="));
  return at >= 0 ? at : text.indexOf(QLatin1String("f1="));
}

void DrawMaterialText(QPainter& p, const QRect& rect, const QString& text, const QFont& font) {
  p.save();
  p.setFont(font);
  const QFontMetrics fm(font);
  const int top = rect.top() + (rect.height() - fm.height()) / 2;
  const int baseline = top + fm.ascent();
  const int x = rect.left() + 2;
  const qsizetype at = AbsorptionLabelAt(text);
  if (at < 0) {
    p.drawText(x, baseline, text);
    p.restore();
    return;
  }
  // With "Water, fA=0.1" the label starts at 7: first is "Water, f", the letter is A, and rest is
  // "=0.1".
  const QString first = text.left(at + 1), rest = text.mid(at + 2);
  p.drawText(x, baseline, first);
  int ax = x + fm.horizontalAdvance(first) + 3;
  QFont small = font;
  // Point-sized fonts lose 3 points and pixel-sized fonts 4 pixels, never going below 1.
  if (font.pointSizeF() > 0) small.setPointSizeF(std::max(1.0, font.pointSizeF() - 3));
  else small.setPixelSize(std::max(1, font.pixelSize() - 4));
  const QFontMetrics sm(small);
  // Its bottom one pixel below the text's bottom.
  const int aBottom = top + fm.height() + 1;
  p.setFont(small);
  const QChar sub = text[at + 1];
  p.drawText(ax, aBottom - sm.descent(), QString(sub));
  ax += sm.horizontalAdvance(sub) + 1;
  p.setFont(font);
  p.drawText(ax, baseline, rest);
  p.restore();
}

}  // namespace kdv

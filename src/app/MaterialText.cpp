#include "app/MaterialText.h"

#include <QFontMetrics>
#include <QPainter>

void DrawMaterialText(QPainter& p, const QRect& rect, const QString& text, const QFont& font) {
  p.save();
  p.setFont(font);
  const QFontMetrics fm(font);
  const int top = rect.top() + (rect.height() - fm.height()) / 2;
  const int baseline = top + fm.ascent();
  const int x = rect.left() + 2;
  const qsizetype at = text.indexOf(QLatin1String("fA="));
  if (at < 0) {
    p.drawText(x, baseline, text);
    p.restore();
    return;
  }
  const QString first = text.left(at + 1), rest = text.mid(at + 2);
  p.drawText(x, baseline, first);
  int ax = x + fm.horizontalAdvance(first) + 3;
  QFont small = font;
  if (font.pointSizeF() > 0) small.setPointSizeF(std::max(1.0, font.pointSizeF() - 3));
  else small.setPixelSize(std::max(1, font.pixelSize() - 4));
  const QFontMetrics sm(small);
  // Its bottom one pixel below the text's bottom.
  const int aBottom = top + fm.height() + 1;
  p.setFont(small);
  p.drawText(ax, aBottom - sm.descent(), QStringLiteral("A"));
  ax += sm.horizontalAdvance(QLatin1Char('A')) + 1;
  p.setFont(font);
  p.drawText(ax, baseline, rest);
  p.restore();
}

/*
 * Draws a caption written in mini-markup through DrawMarkupText and DrawMarkupCentered. Screen
 * readers get the text with the tags stripped. The minimum width comes from a measuring pass.
 */
#include "nuclidepick/widgets/MarkupCaption.h"

#include "text/MarkupText.h"
#include "text/widgets/MarkupRenderer.h"

#include <QImage>
#include <QPainter>

namespace kdv {

MarkupCaption::MarkupCaption(const QString& markup, QWidget* parent) : QWidget(parent), FMarkup(markup) {
  setAccessibleName(StripMarkupTags(markup));
  setMinimumHeight(fontMetrics().height() + 4);
  setMinimumWidth(sizeHint().width());
}

QSize MarkupCaption::sizeHint() const {
  // Measures on a 1×1 image, with MeasureOnly and no word wrap, inside a 400×100 box. The result
  // gets a 4-pixel margin and is never shorter than one font line.
  QImage img(1, 1, QImage::Format_ARGB32);
  QPainter p(&img);
  p.setFont(font());
  MarkupParams params;
  params.MeasureOnly = true;
  params.WordWrap = false;
  const MarkupResult r = DrawMarkupText(p, FMarkup, QRect(0, 0, 400, 100), params);
  return {r.Width + 4, std::max(r.Height, fontMetrics().height()) + 4};
}

void MarkupCaption::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  DrawMarkupCentered(p, FMarkup, rect().adjusted(2, 0, 0, 0));
}

}  // namespace kdv

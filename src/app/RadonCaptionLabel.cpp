/*
 * Draws a markup caption in two passes: a measuring pass for the text height, then a real pass in
 * a strip that ends at the inner rect's bottom. The background is filled unless Transparent is
 * set. SetCaption ignores unchanged text; otherwise it refreshes the accessible name, the layout
 * and the picture.
 */
#include "app/RadonCaptionLabel.h"

#include "text/MarkupText.h"
#include "text/widgets/MarkupRenderer.h"

#include <QPainter>

namespace kdv {

RadonCaptionLabel::RadonCaptionLabel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void RadonCaptionLabel::SetCaption(const QString& markup) {
  if (markup == FCaption) return;
  FCaption = markup;
  setAccessibleName(StripMarkupTags(markup));
  updateGeometry();
  update();
}

QColor RadonCaptionLabel::Color() const { return palette().color(backgroundRole()); }

QSize RadonCaptionLabel::sizeHint() const { return QSize(400, 2 * fontMetrics().height() + 10); }

void RadonCaptionLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QRect r = rect();
  if (!Transparent) p.fillRect(r, Color());
  r.adjust(1, 0, -1, -1);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  MarkupParams measure;
  measure.MeasureOnly = true;
  const int h = DrawMarkupText(p, FCaption, r, measure).Height;
  QRect t = r;
  // For a 40-pixel-high label, r covers y 0..38; with h = 16, t covers 22..38, one pixel above the
  // widget's last row.
  t.setTop(r.top() + r.height() - h - 1);
  t.setHeight(h + 1);
  DrawMarkupText(p, FCaption, t);
}

}  // namespace kdv

/*
 * Draws a group box frame: either two outlines one pixel apart in two system colours, for an
 * etched look, or a single outline in one colour.
 */
#include "text/widgets/GroupFrame.h"

#include "text/widgets/MarkupRenderer.h"

#include <QPainter>

namespace kdv {

void DrawGroupFrame(QPainter& p, const QRect& r, bool ctl3D) {
  // A rectangle under 2 px in either direction has no room for the inset outline, so nothing is
  // drawn.
  if (r.width() < 2 || r.height() < 2) return;
  if (ctl3D) {
    p.setPen(XJColorToQColor(XJSystemColor(20)));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(XJColorToQColor(XJSystemColor(16)));
    p.drawRect(r.adjusted(0, 0, -2, -2));
  } else {
    p.setPen(XJColorToQColor(XJSystemColor(6)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

}  // namespace kdv

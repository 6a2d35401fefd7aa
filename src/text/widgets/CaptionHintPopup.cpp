/*
 * A frameless, always-on-top tool window that takes neither input nor focus. ActivateForLabel
 * fills it with the given colour, places it at a screen rectangle and shows it. Painting draws a
 * raised edge and then the label's caption.
 */
#include "text/widgets/CaptionHintPopup.h"

#include "text/widgets/CaptionLabel.h"
#include "text/widgets/HintPopup.h"

#include <QPainter>

namespace kdv {

CaptionHintPopup::CaptionHintPopup()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
}

void CaptionHintPopup::ActivateForLabel(CaptionLabel* label, const QRect& globalRect, const QColor& color) {
  FLabel = label;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  setGeometry(globalRect);
  show();
  raise();
  update();
}

void CaptionHintPopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  HintPopup::DrawRaisedEdge(p, *this);
  // The label is held through a QPointer, so once the label is destroyed only the edge is drawn.
  if (FLabel) FLabel->Caption().Paint(p, 2, 2, rect().adjusted(1, 1, -1, -1));
}

}  // namespace kdv

/*
 * Two arrow HintButtons stacked as the up and down halves. Each repeats after 400 ms, then every
 * 60 ms, and every click or repeat calls OnUpClick or OnDownClick when that is set.
 */
#include "controls/SpinButtons.h"

namespace kdv {

SpinButtons::SpinButtons(QWidget* parent) : QWidget(parent) {
  FUp = new HintButton(this);
  FDown = new HintButton(this);
  FUp->setArrowType(Qt::UpArrow);
  FDown->setArrowType(Qt::DownArrow);
  FUp->SetHintText(QStringLiteral("Increase^lUp arrow, or Shift and keypad +"));
  FDown->SetHintText(QStringLiteral("Decrease^lDown arrow, or Shift and keypad -"));
  for (QToolButton* b : {FUp, FDown}) {
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(60);
    b->setIconSize(QSize(7, 7));
  }
  connect(FUp, &QToolButton::clicked, this, [this] {
    if (OnUpClick) OnUpClick();
  });
  connect(FDown, &QToolButton::clicked, this, [this] {
    if (OnDownClick) OnDownClick();
  });
}

void SpinButtons::resizeEvent(QResizeEvent*) {
  // The down half takes the rest, so an odd height still fills: 21 gives 10 and 11.
  const int h = height() / 2;
  FUp->setGeometry(0, 0, width(), h);
  FDown->setGeometry(0, h, width(), height() - h);
}

}  // namespace kdv

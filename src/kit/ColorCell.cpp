/*
 * One swatch button of a colour popup grid. It asks its menu for its colour, name and whether it
 * is the colour in use, reports a click to the menu by index, and tells the menu to show or hide
 * the name hint as the mouse or focus arrives and leaves. Arrow, Return and Enter keys are left to
 * the parent grid.
 */
#include "kit/ColorCell.h"

#include "kit/ColorPopupMenuBase.h"

#include <QKeyEvent>
#include <QPainter>

namespace kdv {

ColorCell::ColorCell(ColorPopupMenuBase* menu, int index, QWidget* parent)
    : QAbstractButton(parent), FMenu(menu), FIndex(index) {
  setCheckable(true);
  // The checked state is read from the menu only here; the empty nextCheckState keeps clicks from
  // changing it.
  setChecked(menu->IsSelected(index));
  setFocusPolicy(Qt::StrongFocus);
  setFixedSize(sizeHint());
  setAccessibleName(menu->ColorName(index));
  setMouseTracking(true);
  connect(this, &QAbstractButton::clicked, this, [this] { FMenu->Choose(FIndex); });
}

void ColorCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect r = rect();
  const QColor menuColor = palette().color(QPalette::Window);
  // Highlighted means under the mouse or holding keyboard focus.
  const bool hi = Highlighted();
  auto frame = [&](const QColor& tl, const QColor& br) {
    p.setPen(tl);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(br);
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
  };
  if (FMenu->IsSelected(FIndex)) {
    // The colour in use: sunken, on light grey (on the menu colour while highlighted).
    p.fillRect(r, hi ? menuColor : QColor(230, 230, 230));
    // Dark top and left edges with light bottom and right edges make the sunken look.
    frame(palette().color(QPalette::Disabled, QPalette::Text), palette().color(QPalette::Base));
  } else {
    p.fillRect(r, menuColor);
    if (hi) frame(palette().color(QPalette::Light), palette().color(QPalette::Dark));
  }
  // At the fixed 22 x 18 size the swatch spans x 2 to 18 and y 2 to 14, inside the one-pixel
  // frame.
  const QRect swatch = r.adjusted(2, 2, -3, -3);
  p.setPen(palette().color(QPalette::Dark));
  p.setBrush(XJColorToQColor(FMenu->ColorAt(FIndex)));
  p.drawRect(swatch);
}

void ColorCell::enterEvent(QEnterEvent* e) {
  FMenu->ShowNameHint(this);
  // update redraws the cell with or without its highlight frame.
  update();
  QAbstractButton::enterEvent(e);
}

void ColorCell::leaveEvent(QEvent* e) {
  FMenu->HideNameHint(this);
  update();
  QAbstractButton::leaveEvent(e);
}

void ColorCell::focusInEvent(QFocusEvent* e) {
  FMenu->ShowNameHint(this);
  QAbstractButton::focusInEvent(e);
}

void ColorCell::keyPressEvent(QKeyEvent* e) {
  // Moving and choosing belong to the grid, which knows the layout.
  switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Ignored keys travel on to the parent widget.
      e->ignore();
      return;
    default:
      QAbstractButton::keyPressEvent(e);
  }
}

void ColorCell::focusOutEvent(QFocusEvent* e) {
  FMenu->HideNameHint(this);
  QAbstractButton::focusOutEvent(e);
}

}  // namespace kdv

/*
 * Shows a hint in a frameless tool-tip window. ActivateHint sets the colour, sizes the window from
 * the hint's measured text, keeps it on the screen and shows it. paintEvent then draws a raised
 * edge and the hint text inset by 2 px.
 */
#include "text/widgets/HintPopup.h"

#include "text/widgets/HintText.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace kdv {

HintPopup::HintPopup()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // Mouse events pass through to the controls beneath, so the hint never takes the hover away from
  // them.
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  QPalette pal = palette();
  // A default background that stays until ActivateHint sets the hint's colour.
  pal.setColor(QPalette::Window, QColor(255, 255, 128));
  setPalette(pal);
}

void HintPopup::ActivateHint(const QPoint& pos, HintText* hint, int maxWidth, const QColor& color) {
  FHint = hint;
  QPalette pal = palette();
  pal.setColor(QPalette::Window, color);
  setPalette(pal);
  const QSize s = hint ? hint->Size(this, maxWidth) : QSize();
  // The window is 6 px wider and taller than the text, leaving room for the edge and the text
  // inset of (2, 2). For example, a 100x20 hint gives a 106x26 window.
  QRect r(pos, QSize(s.width() + 6, s.height() + 2 + 4));
  // In right-to-left layouts the window reaches to the left of pos instead of the right.
  if (layoutDirection() == Qt::RightToLeft) r.moveLeft(r.left() - r.width());
  // Stay on the desktop.
  const QScreen* screen = QGuiApplication::screenAt(pos);
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (screen) {
    const QRect desk = screen->availableGeometry();
    // Right and bottom are clamped before left, so a window wider than the screen ends up aligned
    // to the left edge.
    if (r.right() > desk.right()) r.moveRight(desk.right());
    if (r.bottom() > desk.bottom()) r.moveBottom(desk.bottom());
    if (r.left() < desk.left()) r.moveLeft(desk.left());
  }
  setGeometry(r);
  show();
  raise();
  update();
}

void HintPopup::DrawRaisedEdge(QPainter& p, const QWidget& w) {
  const int width = w.width(), height = w.height();
  // Light on the top and left, dark on the right and bottom, taken from the widget's own palette.
  p.setPen(w.palette().color(QPalette::Light));
  p.drawLine(0, 0, width - 1, 0);
  p.drawLine(0, 0, 0, height - 1);
  p.setPen(w.palette().color(QPalette::Dark));
  p.drawLine(width - 1, 0, width - 1, height - 1);
  p.drawLine(0, height - 1, width - 1, height - 1);
}

void HintPopup::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DrawRaisedEdge(p, *this);
  if (FHint) FHint->Paint(p, 2, 2, rect());
}

}  // namespace kdv

/*
 * Drawing helpers for owner-drawn items: a pale selection colour, one-pixel 3-D frames, text
 * placement, view-state translation, and one shared proxy style that makes combo lists drop below.
 */
#include "controls/ControlBasics.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOptionViewItem>

namespace kdv {

QColor PaleColorOf(const QColor& face) {
  // Adding 2 before the integer division rounds to nearest: a channel of 192 gives (576 + 255 + 2)
  // / 4 = 208, and 255 stays 255.
  auto ch = [](int c) { return (3 * c + 255 + 2) / 4; };  // round((3c + 255) / 4), halves up
  return QColor(ch(face.red()), ch(face.green()), ch(face.blue()));
}

QColor PaleSelectionColor() {
  // Read once on first call, so later palette changes are not picked up.
  static const QColor pale = PaleColorOf(QApplication::palette().color(QPalette::Button));
  return pale;
}

void DrawItemFrame3D(QPainter& canvas, QRect& r, DrawStyle style) {
  if (style != tsRaised && style != tsSunken) return;
  const QColor light = style == tsRaised ? QColor(Qt::white) : QColor(128, 128, 128);
  const QColor dark = style == tsRaised ? QColor(128, 128, 128) : QColor(Qt::white);
  canvas.save();
  canvas.setPen(Qt::NoPen);
  canvas.fillRect(QRect(r.left(), r.top(), r.width(), 1), light);
  canvas.fillRect(QRect(r.left(), r.top(), 1, r.height()), light);
  canvas.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), dark);
  canvas.fillRect(QRect(r.right(), r.top(), 1, r.height()), dark);
  canvas.restore();
  r.adjust(1, 1, -1, -1);
}

QPoint ItemTextOrigin(const QRect& r, int w, int h, TextAlignment a) {
  // Right and Bottom as the platform counts them: one past the last pixel.
  const int right = r.left() + r.width(), bottom = r.top() + r.height();
  int x = r.left() + 3;
  // Example: left 10, width 100, text width 40: right is 110, centred x is (10 + 110 - 40) / 2 =
  // 40, right-justified x is 110 - 40 - 3 = 67.
  if (a == taRightJustify) x = right - w - 3;
  else if (a == taCenter) x = (r.left() + right - w) / 2;
  return QPoint(x, (r.top() + bottom - h) / 2);
}

OwnerDrawState OwnerDrawStateOf(const QStyleOptionViewItem& option) {
  OwnerDrawState st = 0;
  if (option.state & QStyle::State_Selected) st |= odSelected;
  if (option.state & QStyle::State_HasFocus) st |= odFocused;
  if (!(option.state & QStyle::State_Enabled)) st |= odDisabled;
  return st;
}

namespace {
class DropDownStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* ret) const override {
    // A zero hint stops the list popping up over the control, so it opens below.
    if (hint == QStyle::SH_ComboBox_Popup) return 0;
    return QProxyStyle::styleHint(hint, option, widget, ret);
  }
};
}  // namespace

QStyle* ComboDropDownStyle() {
  static QPointer<DropDownStyle> style;
  // QPointer goes null if the style is destroyed, so a new one is made; qApp as parent ties its
  // lifetime to the application.
  if (!style) {
    style = new DropDownStyle;
    style->setParent(qApp);
  }
  return style;
}

}  // namespace kdv

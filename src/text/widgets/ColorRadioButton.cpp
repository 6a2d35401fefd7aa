/*
 * Text colour follows hot tracking, checking and the enabled state through UpdateColor, and a
 * push-like mode sizes and paints the button as a push button. When FGroup is set, the group may
 * refuse changes, hears of each check change once, is told of enter and leave, and may take arrow
 * keys. GroupButton and EffectGroupButton bind to a group and turn off Qt's auto-exclusive
 * checking.
 */
#include "text/widgets/ColorRadioButton.h"

#include "text/widgets/GroupControlsAccessibility.h"
#include "text/widgets/RadioGroupLogic.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kdv {

ColorRadioButton::ColorRadioButton(QWidget* parent) : QRadioButton(parent) {
  InstallGroupControlsAccessibility();
  UpdateColor();
}

void ColorRadioButton::SetHotTrack(bool v) {
  if (FHotTrack == v) return;
  FHotTrack = v;
  UpdateColor();
}
void ColorRadioButton::SetHotTrackColor(const QColor& c) {
  FHotTrackColor = c;
  UpdateColor();
}
void ColorRadioButton::SetNormalColor(const QColor& c) {
  FNormalColor = c;
  UpdateColor();
}
void ColorRadioButton::SetSelectedColor(const QColor& c) {
  FSelectedColor = c;
  UpdateColor();
}
void ColorRadioButton::SetSelectedAsNormal(bool v) {
  if (FSelectedAsNormal == v) return;
  FSelectedAsNormal = v;
  UpdateColor();
}
void ColorRadioButton::SetPushLike(bool v) {
  if (FPushLike == v) return;
  FPushLike = v;
  updateGeometry();
  update();
}

QColor ColorRadioButton::FontColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

// Only the active and inactive groups are set, so the palette's disabled text stays for a disabled
// button.
void ColorRadioButton::SetFontColor(const QColor& c) {
  QPalette pal = palette();
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText}) pal.setColor(g, r, c);
  setPalette(pal);
}

void ColorRadioButton::UpdateColor() {
  // A disabled button keeps the palette's disabled text.
  if (!isEnabled()) return;
  // Hot tracking while the mouse is over wins, then the selected colour when checked unless
  // SelectedAsNormal, else the normal colour.
  if (FHotTrack && FMouseOver) SetFontColor(FHotTrackColor);
  else if (isChecked() && !FSelectedAsNormal) SetFontColor(FSelectedColor);
  else SetFontColor(FNormalColor);
}

QSize ColorRadioButton::sizeHint() const {
  if (!FPushLike) return QRadioButton::sizeHint();
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.text = text();
  // The style grows the mnemonic-aware text size into a push button's size.
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
  return style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, this);
}

void ColorRadioButton::enterEvent(QEnterEvent* e) {
  FMouseOver = true;
  UpdateColor();
  if (FGroup) FGroup->ButtonEntered(this);
  if (OnMouseEnter) OnMouseEnter();
  QRadioButton::enterEvent(e);
}

void ColorRadioButton::leaveEvent(QEvent* e) {
  FMouseOver = false;
  UpdateColor();
  if (FGroup) FGroup->ButtonLeft(this);
  if (OnMouseLeave) OnMouseLeave();
  QRadioButton::leaveEvent(e);
}

void ColorRadioButton::nextCheckState() {
  if (!FGroup) {
    QRadioButton::nextCheckState();
    return;
  }
  // A group that cannot be modified swallows the click and the state stays as it is.
  if (!FGroup->CanModify()) return;
  // setChecked from here reaches checkStateSet only on some paths; the group
  // hears of the change once, below.
  const bool was = isChecked();
  FInNextCheckState = true;
  // A checked button unchecks on a click only with AllowUncheck; otherwise the click changes
  // nothing.
  if (!was) setChecked(true);
  else if (AllowUncheck) setChecked(false);
  FInNextCheckState = false;
  // Only a real change recolours the button and notifies the group.
  if (isChecked() != was) {
    UpdateColor();
    FGroup->ButtonStateChanged(this);
  }
}

void ColorRadioButton::checkStateSet() {
  QRadioButton::checkStateSet();
  UpdateColor();
  // A change made outside nextCheckState, such as setChecked from code, is reported to the group
  // here.
  if (FGroup && !FInNextCheckState) FGroup->ButtonStateChanged(this);
}

void ColorRadioButton::changeEvent(QEvent* e) {
  if (e->type() == QEvent::EnabledChange) UpdateColor();
  QRadioButton::changeEvent(e);
}

void ColorRadioButton::keyPressEvent(QKeyEvent* e) {
  if (FGroup) {
    const int key = e->key();
    // Space and Backspace are accepted and dropped while the group cannot change, so they never
    // reach the base class.
    if ((key == Qt::Key_Space || key == Qt::Key_Backspace) && !FGroup->CanModify()) {
      e->accept();
      return;
    }
    // Plain arrow keys go to the group first; when the group does not move, the base class handles
    // the key.
    if ((key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) &&
        e->modifiers() == Qt::NoModifier && FGroup->MoveFromButton(this, key)) {
      e->accept();
      return;
    }
  }
  QRadioButton::keyPressEvent(e);
}

void ColorRadioButton::paintEvent(QPaintEvent* e) {
  if (!FPushLike) {
    QRadioButton::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.text = text();
  // A checked or pressed button is drawn sunken and on, any other raised.
  if (isChecked() || isDown()) opt.state |= QStyle::State_Sunken | QStyle::State_On;
  else opt.state |= QStyle::State_Raised;
  // The push-like text uses the current font colour, so hot tracking and the selected colour show
  // here too.
  opt.palette.setColor(QPalette::ButtonText, FontColor());
  style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
}

GroupButton::GroupButton(RadioGroupLogic* group, QWidget* parent) : RadioButton(parent) {
  FGroup = group;
  // Group buttons are not auto-exclusive, so checking one leaves the others to the group.
  setAutoExclusive(false);
}

EffectGroupButton::EffectGroupButton(RadioGroupLogic* group, QWidget* parent) : EffectRadioButton(parent) {
  FGroup = group;
  setAutoExclusive(false);
}

}  // namespace kdv

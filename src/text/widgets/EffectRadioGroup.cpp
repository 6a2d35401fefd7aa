/*
 * Puts a radio button group inside an effect group box. Each Relayout first sets the box's margins
 * and then places the buttons in a grid that is filled column by column, top to bottom. The button
 * area allows for the caption band on its side, the frame inset, push-like buttons and
 * right-to-left layout. New buttons are EffectGroupButton instances owned by this widget.
 */
#include "text/widgets/EffectRadioGroup.h"

#include "text/widgets/ColorRadioButton.h"

#include <QFontMetrics>

namespace kdv {

EffectRadioGroup::EffectRadioGroup(QWidget* parent) : EffectGroupBoxBase(parent), RadioGroupLogic(this) {}

ColorRadioButton* EffectRadioGroup::NewButton() { return new EffectGroupButton(this, this); }

void EffectRadioGroup::Relayout() {
  EffectGroupBoxBase::Relayout();
  ArrangeButtons();
}

void EffectRadioGroup::ArrangeButtons() {
  // Nothing is placed while FReading is set or while the group has no buttons.
  if (FReading || FButtons.empty()) return;
  const bool hasCaption = !title().isEmpty();
  const int hCap = hasCaption ? QFontMetrics(CaptionAttr().CaptionFont(font())).height() + 1 : 0;
  const int count = ButtonCount(), cols = Columns();
  // Rows are rounded up; e.g. 7 buttons in 3 columns give 3 rows.
  const int rows = (count + cols - 1) / cols;
  int a = width() - Margins().Left - Margins().Right, b = height() - Margins().Top - Margins().Bottom;
  int x0 = Margins().Left, y0 = Margins().Top;
  const bool frame = ShowFrame();
  const CaptionPosition pos = CaptionAttr().Position;
  if (pos == cpLeft || pos == cpRight) {
    if (hasCaption) {
      a -= hCap;
      if (pos == cpLeft) x0 += hCap;
    } else if (frame) {
      x0 += 2;
    }
    if (frame) y0 += PushLike() ? 5 : 8;
  } else {
    if (hasCaption) {
      b -= hCap;
      if (pos == cpTop) y0 += hCap;
      else if (frame) y0 += 2;
    } else if (frame) {
      y0 += 2;
    }
    if (frame) x0 += PushLike() ? 5 : 8;
  }
  int colWidth;
  if (frame) {
    colWidth = (a - 10) / cols;
    b -= 4;
  } else {
    colWidth = a / cols;
  }
  // The rows share the height equally and the spare pixels are split above and below; with b = 101
  // and 3 rows each row is 33 high and y0 moves down 1.
  y0 += (b % rows) / 2;
  const int rowHeight = b / rows;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < count; ++i) {
    // Button i sits in column i / rows and row i % rows, so columns fill first.
    int x = (i / rows) * colWidth + x0;
    // In right-to-left layout each x is mirrored across the widget's width.
    if (rtl) x = width() - x - colWidth;
    FButtons[i]->setGeometry(x, (i % rows) * rowHeight + y0, colWidth, rowHeight);
  }
}


}  // namespace kdv

/*
 * Places the shared radio-group buttons in a grid inside a group box, filling it column by column.
 * Each layout setter stores its value and calls ArrangeButtons only when the value changed.
 * ArrangeButtons also runs after the box's own Relayout, and places nothing while loading or when
 * there are no buttons.
 */
#include "text/widgets/RadioGroup.h"

#include "text/widgets/ColorRadioButton.h"

#include <algorithm>
#include <stdexcept>

namespace kdv {

RadioGroup::RadioGroup(QWidget* parent) : GroupBoxBase(parent), RadioGroupLogic(this) {}

ColorRadioButton* RadioGroup::NewButton() { return new GroupButton(this, this); }

void RadioGroup::Relayout() {
  GroupBoxBase::Relayout();
  ArrangeButtons();
}

void RadioGroup::SetColWidthsAuto(bool v) {
  if (FColWidthsAuto == v) return;
  FColWidthsAuto = v;
  ArrangeButtons();
}

// A stored width of zero or more wins. Otherwise the width left after the margins and a 10-pixel
// frame allowance is split evenly. Example: width 200, margins 5 and 5, frame shown, 2 columns
// gives (200-5-5-10)/2 = 90.
int RadioGroup::ColWidths(int column) const {
  if (column >= 0 && column < static_cast<int>(FColWidths.size()) && FColWidths[column] >= 0) return FColWidths[column];
  const int frame = ShowFrame() ? 10 : 0;
  return (width() - Margins().Left - Margins().Right - frame) / std::max(1, Columns());
}

void RadioGroup::SetColWidths(int column, int w) {
  if (column < 0 || column >= Columns()) throw std::out_of_range("Grid index out of range");
  // Columns that were never set are filled with -1, so ColWidths falls back to the even share for
  // them.
  if (FColWidths.size() < static_cast<size_t>(Columns())) FColWidths.resize(Columns(), -1);
  if (FColWidths[column] == w) return;
  FColWidths[column] = w;
  ArrangeButtons();
}

void RadioGroup::SetLastColEqualBtnHeight(bool v) {
  if (FLastColEqualBtnHeight == v) return;
  FLastColEqualBtnHeight = v;
  ArrangeButtons();
}

void RadioGroup::SetLastColSpecArrange(bool v) {
  if (FLastColSpecArrange == v) return;
  FLastColSpecArrange = v;
  ArrangeButtons();
}

bool RadioGroup::ButtonVisible(int index) const {
  const ColorRadioButton* b = Button(index);
  return b ? !b->isHidden() : false;
}

void RadioGroup::SetButtonVisible(int index, bool v) {
  if (ColorRadioButton* b = Button(index)) {
    b->setVisible(v);
    UpdateTabStops();
  }
}

void RadioGroup::ArrangeButtons() {
  if (FReading || FButtons.empty()) return;
  const QRect c = AdjustedClientRect();
  int x0 = c.left() + Margins().Left, y0 = c.top() + Margins().Top;
  int a = c.width() - Margins().Left - Margins().Right, b = c.height() - Margins().Top - Margins().Bottom;
  if (ShowFrame()) {
    a -= 10;
    x0 += 5;
  }
  const int count = ButtonCount(), cols = Columns();
  // Rows are ceil(count/cols) and buttons fill each column before the next. Half the leftover
  // height goes above the grid. Example: height 101 with 3 rows gives rowHeight 33 and leftover 2,
  // so the grid starts 1 pixel lower.
  const int rows = (count + cols - 1) / cols;
  y0 += (b % rows) / 2;
  const int rowHeight = b / rows;
  int x = x0;
  for (int col = 0; col < cols; ++col) {
    // With automatic widths the stored widths are ignored and each column gets an equal share of
    // the inner width.
    const int colWidth = FColWidthsAuto ? a / cols : ColWidths(col);
    const int first = col * rows;
    const int inCol = std::min(rows, count - first);
    // Applies only to the last of two or more columns. When that column is full, both modes give
    // the ordinary row positions.
    const bool special = FLastColSpecArrange && cols > 1 && col == cols - 1 && inCol > 0;
    for (int row = 0; row < inCol; ++row) {
      QRect r(x, y0 + row * rowHeight, colWidth, rowHeight);
      if (special) {
        if (FLastColEqualBtnHeight) {
          // Centres a short last column vertically. Example: 3 rows, 1 button, rowHeight 20 puts
          // that button 20 pixels down.
          r.moveTop(y0 + rowHeight * (rows - inCol) / 2 + row * rowHeight);
        } else {
          // Otherwise the buttons of the last column stretch to share the whole inner height.
          const int h = b / inCol;
          r = QRect(x, y0 + row * h, colWidth, h);
        }
      }
      FButtons[first + row]->setGeometry(r);
    }
    x += colWidth;
  }
}

}  // namespace kdv

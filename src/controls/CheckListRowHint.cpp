/*
 * A tooltip window that ignores input and redraws one list row on the hint colour with a frame.
 * ShowRow fixes the row, its font and the screen rectangle. Painting then goes to OnDrawItem, or
 * else to the list's own text routine.
 */
#include "controls/CheckListRowHint.h"

#include "controls/CheckListBox.h"

#include <QPainter>

namespace kdv {

CheckListRowHint::CheckListRowHint(CheckListBox* list)
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowTransparentForInput),
      FList(list) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_ShowWithoutActivating);
}

void CheckListRowHint::ShowRow(int row, const QRect& globalRect) {
  FRow = row;
  setFont(FList->RowFont(row));
  setGeometry(globalRect);
  show();
  raise();
  update();
}

void CheckListRowHint::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), ApplicationHints().HintColor);
  p.setPen(palette().color(QPalette::Dark));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  if (FRow < 0 || FRow >= FList->Count()) return;
  p.setFont(FList->RowFont(FRow));
  p.setPen(palette().color(QPalette::ToolTipText));
  if (FList->OnDrawItem) {
    FList->OnDrawItem(FList, FRow, rect(), p, odHintWindow);
    return;
  }
  // One pixel lower than in the list; the value at its place in the row.
  const int shift = FList->GetItemShift(FRow) + FList->CheckAreaWidth(FRow);
  // The window starts where the row text starts, so the value x loses the indent and check area:
  // shift 4, check width 16 and value pos 100 give 81.
  FList->PaintRowText(p, rect().adjusted(0, 1, 0, 1), FRow, !FList->GetItemEnabled(FRow),
                      FList->GetValuePos(FRow) - shift + 1);
}

}  // namespace kdv

/*
 * Two list widgets paired through Partner accept drags only from each other. A drop does not move
 * rows itself: it hands the source list to OnDropFrom, which does the move.
 */
#include "nuclidepick/widgets/FilterList.h"

#include <QDragEnterEvent>

namespace kdv {

FilterList::FilterList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setDragEnabled(true);
  setAcceptDrops(true);
  setDragDropMode(QAbstractItemView::DragDrop);
  setDefaultDropAction(Qt::MoveAction);
}

void FilterList::dragEnterEvent(QDragEnterEvent* e) {
  if (e->source() == Partner) e->acceptProposedAction(); else e->ignore();
}

void FilterList::dragMoveEvent(QDragMoveEvent* e) {
  if (e->source() == Partner) e->acceptProposedAction(); else e->ignore();
}

void FilterList::dropEvent(QDropEvent* e) {
  if (e->source() != Partner) return e->ignore();
  // Setting IgnoreAction keeps the dragging list from removing its rows as it would after a Qt
  // move, so only OnDropFrom changes the lists.
  e->setDropAction(Qt::IgnoreAction);
  e->accept();
  if (OnDropFrom) OnDropFrom(Partner);
}

}  // namespace kdv

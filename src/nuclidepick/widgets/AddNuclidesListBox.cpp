/*
 * A column-flowing QListWidget for the nuclide dialog. Drags leave with the dialog's mark
 * attached, and drops are taken only when that mark matches and the box accepts drops. The drop
 * itself inserts nothing; the box only emits Dropped and leaves the adding to its owner. Context
 * menu requests become MenuRequested with a screen position.
 */
#include "nuclidepick/widgets/AddNuclidesListBox.h"

#include "nuclidepick/widgets/AddNuclidesDragMark.h"

#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMimeData>

namespace kdv {

AddNuclidesListBox::AddNuclidesListBox(const QByteArray& mark, int columns, QWidget* parent)
    : QListWidget(parent), FMark(mark), FColumns(columns) {}

int AddNuclidesListBox::LineHeight(const QWidget* w) { return qMax(13, w->fontMetrics().height()); }

void AddNuclidesListBox::SetUpColumns() {
  setViewMode(QListView::ListMode);
  setFlow(QListView::TopToBottom);
  setWrapping(true);
  setResizeMode(QListView::Adjust);
  setUniformItemSizes(true);
  setSelectionMode(QAbstractItemView::ExtendedSelection);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void AddNuclidesListBox::FitColumns() {
  // Example: with a 300-pixel viewport and 5 columns each grid cell is 60 pixels wide. qMax keeps
  // the width at least 1 when the viewport is narrower than the column count.
  const QSize grid(qMax(1, viewport()->width() / FColumns), LineHeight(this));
  if (gridSize() != grid) setGridSize(grid);
}

QMimeData* AddNuclidesListBox::DragMimeData() const { return mimeData(selectedItems()); }

QMimeData* AddNuclidesListBox::mimeData(const QList<QListWidgetItem*>& items) const {
  return MarkAddNuclidesDrag(QListWidget::mimeData(items), FMark);
}

void AddNuclidesListBox::startDrag(Qt::DropActions actions) {
  emit DragStarted();
  QListWidget::startDrag(actions);
}

bool AddNuclidesListBox::Accepts(const QMimeData* data) const {
  return acceptDrops() && HasAddNuclidesDragMark(data, FMark);
}

void AddNuclidesListBox::dragEnterEvent(QDragEnterEvent* e) {
  if (!Accepts(e->mimeData())) return e->ignore();
  // Forcing CopyAction keeps the source list unchanged after the drag.
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void AddNuclidesListBox::dragMoveEvent(QDragMoveEvent* e) {
  if (!Accepts(e->mimeData())) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
}

void AddNuclidesListBox::dropEvent(QDropEvent* e) {
  // The base class is not called, so no items are inserted; the owner reacts to Dropped instead.
  if (!Accepts(e->mimeData())) return e->ignore();
  e->setDropAction(Qt::CopyAction);
  e->accept();
  emit Dropped();
}

void AddNuclidesListBox::resizeEvent(QResizeEvent* e) {
  QListWidget::resizeEvent(e);
  FitColumns();
}

void AddNuclidesListBox::contextMenuEvent(QContextMenuEvent* e) {
  QPoint at = e->globalPos();
  // For a menu from the keyboard the position is taken under the current item, or at the
  // viewport's top-left corner when no item is current.
  if (e->reason() != QContextMenuEvent::Mouse) {
    // From the keyboard: under the current item, or at the list's corner.
    const QRect r = currentIndex().isValid() ? visualRect(currentIndex()) : QRect();
    at = viewport()->mapToGlobal(r.isValid() ? r.bottomLeft() : QPoint(0, 0));
  }
  e->accept();
  emit MenuRequested(at);
}

}  // namespace kdv

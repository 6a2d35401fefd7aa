/*
 * The tree on the elements page of the nuclide dialog. Every drag it starts carries the dialog's
 * mark, and DragStarted is emitted just before the base class runs the drag.
 */
#include "nuclidepick/widgets/AddNuclidesTree.h"

#include "nuclidepick/widgets/AddNuclidesDragMark.h"

#include <QMimeData>

namespace kdv {

AddNuclidesTree::AddNuclidesTree(const QByteArray& mark, QWidget* parent) : QTreeWidget(parent), FMark(mark) {}

QMimeData* AddNuclidesTree::DragMimeData() const { return mimeData(selectedItems()); }

QMimeData* AddNuclidesTree::mimeData(const QList<QTreeWidgetItem*>& items) const {
  return MarkAddNuclidesDrag(QTreeWidget::mimeData(items), FMark);
}

void AddNuclidesTree::startDrag(Qt::DropActions actions) {
  emit DragStarted();
  QTreeWidget::startDrag(actions);
}

}  // namespace kdv

// The element tree of the "Add radionuclides" dialog as a drag source: what it
// drags carries a mark of its dialog, which only that dialog's chosen list
// accepts.
#pragma once

#include <QTreeWidget>

class QMimeData;

namespace kdv {

class AddNuclidesTree : public QTreeWidget {
  Q_OBJECT
 public:
  AddNuclidesTree(const QByteArray& mark, QWidget* parent);
  // What a drag of the selected node carries (the caller owns it).
  QMimeData* DragMimeData() const;
 signals:
  void DragStarted();

 protected:
  QMimeData* mimeData(const QList<QTreeWidgetItem*>& items) const override;
  void startDrag(Qt::DropActions actions) override;

 private:
  QByteArray FMark;
};

}  // namespace kdv

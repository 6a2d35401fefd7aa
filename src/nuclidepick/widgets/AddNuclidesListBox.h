// The list boxes of the "Add radionuclides" dialog: items flow into equal
// columns. The list of all nuclides is a drag source; the chosen list takes
// drops from its own dialog only. Both offer the sort menu, by mouse or by
// the keyboard's menu key.
#pragma once

#include <QListWidget>

class QMimeData;

namespace kdv {

class AddNuclidesListBox : public QListWidget {
  Q_OBJECT
 public:
  AddNuclidesListBox(const QByteArray& mark, int columns, QWidget* parent);
  QMimeData* DragMimeData() const;
  // Items flow top to bottom and wrap into columns of equal width.
  void SetUpColumns();
  // Lines are 13 pixels, or the font's height where it is larger.
  static int LineHeight(const QWidget* w);
 signals:
  void DragStarted();
  void Dropped();
  void MenuRequested(const QPoint& globalPos);

 protected:
  QMimeData* mimeData(const QList<QListWidgetItem*>& items) const override;
  void startDrag(Qt::DropActions actions) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void contextMenuEvent(QContextMenuEvent* e) override;

 private:
  bool Accepts(const QMimeData* data) const;
  void FitColumns();
  QByteArray FMark;
  int FColumns;
};

}  // namespace kdv

// A list of the filter dialog that accepts drops only from its partner; a
// drop moves the items as "<" or ">" does.
#pragma once

#include <QListWidget>
#include <functional>

namespace kdv {

class FilterList : public QListWidget {
 public:
  explicit FilterList(QWidget* parent);
  FilterList* Partner = nullptr;
  std::function<void(FilterList* from)> OnDropFrom;

 protected:
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dragMoveEvent(QDragMoveEvent* e) override;
  void dropEvent(QDropEvent* e) override;
};

}  // namespace kdv

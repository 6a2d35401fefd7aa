#pragma once

#include <QWidget>

namespace kdv {

class CheckListBox;

// The window that shows a row too wide for the list, drawn as the row is.
class CheckListRowHint : public QWidget {
  Q_OBJECT
 public:
  explicit CheckListRowHint(CheckListBox* list);
  int Row() const { return FRow; }
  void ShowRow(int row, const QRect& globalRect);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  CheckListBox* FList;
  int FRow = -1;
};

}  // namespace kdv

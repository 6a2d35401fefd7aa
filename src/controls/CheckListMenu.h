#pragma once

#include <QMenu>
#include <QPointer>
#include <functional>

namespace kdv {

class CheckListBox;

// The shared menu of check lists: "Select all" and "Unselect all" on the list
// that opened it; lists with fewer than two rows get no menu.
class CheckListMenu : public QMenu {
  Q_OBJECT
 public:
  explicit CheckListMenu(QWidget* parent = nullptr);
  void Attach(CheckListBox* list);
  CheckListBox* PopupComponent() const { return FList; }
  QAction* SelectAllAction() const { return FAll; }
  QAction* UnselectAllAction() const { return FNone; }
  // After the rows were set (the page refreshes its table).
  std::function<void(CheckListBox*)> OnChecksChanged;

 private:
  void Apply(bool v);
  QPointer<CheckListBox> FList;
  QAction *FAll, *FNone;
};

}  // namespace kdv

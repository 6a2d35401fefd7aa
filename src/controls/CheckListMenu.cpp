/*
 * Attach makes each context request record the list, or cancel the menu below two rows; the two
 * actions then set every row of the last recorded list.
 */
#include "controls/CheckListMenu.h"

#include "controls/CheckListBox.h"

namespace kdv {

CheckListMenu::CheckListMenu(QWidget* parent) : QMenu(parent) {
  FAll = addAction(QStringLiteral("Select all"));
  FNone = addAction(QStringLiteral("Unselect all"));
  FAll->setData(1);
  FNone->setData(0);
  connect(FAll, &QAction::triggered, this, [this] { Apply(true); });
  connect(FNone, &QAction::triggered, this, [this] { Apply(false); });
}

void CheckListMenu::Attach(CheckListBox* list) {
  list->PopupMenu = this;
  list->OnContextPopup = [this](CheckListBox* l, const QPoint&, bool& handled) {
    handled = l->Count() < 2;
    if (!handled) FList = l;
  };
}

void CheckListMenu::Apply(bool v) {
  // Null until a list opens the menu, or once the recorded list is destroyed.
  if (!FList) return;
  FList->CheckAll(v);
  if (OnChecksChanged) OnChecksChanged(FList);
}

}  // namespace kdv

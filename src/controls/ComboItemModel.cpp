/*
 * Stores each item's own string in the standard model, but answers display and accessible-text
 * queries with the owning combo box's shown text.
 */
#include "controls/ComboItemModel.h"

#include "controls/ComboBoxBase.h"

namespace kdv {

ComboItemModel::ComboItemModel(ComboBoxBase* owner) : QStandardItemModel(owner), FOwner(owner) {}

QVariant ComboItemModel::data(const QModelIndex& index, int role) const {
  if (FOwner && index.isValid() && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
    return FOwner->GetItemText(index.row());
  return QStandardItemModel::data(index, role);
}

QString ComboItemModel::ItemString(int row) const {
  // Reading the base class skips GetItemText and returns the stored string; bad rows give empty.
  if (row < 0 || row >= rowCount()) return QString();
  return QStandardItemModel::data(index(row, 0), Qt::DisplayRole).toString();
}

void ComboItemModel::TextsChanged() {
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 0));
}

}  // namespace kdv

/*
 * Presents a StringItems list to Qt views as a flat list model. Display text gets the chosen
 * letter case, the item's value caption serves as the accessible description, check states appear
 * only when Checkable is set, and disabled items and label items are limited in their flags.
 * SurvivingIndex finds where the current item went after the list changed.
 */
#include "kit/ItemListModel.h"

namespace kdv {

ItemListModel::ItemListModel(StringItems* items, QObject* parent) : QAbstractListModel(parent), FItems(items) {}

// A valid parent means a request for child rows, and a flat list has none.
int ItemListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FItems->Count(); }

QVariant ItemListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= FItems->Count()) return QVariant();
  const int i = index.row();
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
    case Qt::AccessibleTextRole: {
      const QString s = FItems->Strings(i);
      // Only the shown text changes case; the stored strings stay as they are.
      return CharCase == ecUpperCase ? s.toUpper() : CharCase == ecLowerCase ? s.toLower() : s;
    }
    case Qt::AccessibleDescriptionRole:
      if (const ItemFontCaption* v = FItems->GetValue(i)) return v->Text();
      return QVariant();
    case Qt::CheckStateRole:
      if (!Checkable) return QVariant();
      // cbGrayed maps to PartiallyChecked; any other state than checked or grayed reads as
      // Unchecked.
      return FItems->State(i) == cbChecked ? Qt::Checked : FItems->State(i) == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked;
    default:
      return QVariant();
  }
}

Qt::ItemFlags ItemListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.row() >= FItems->Count()) return Qt::NoItemFlags;
  const int i = index.row();
  // A disabled item gets no flags at all, not even ItemIsEnabled.
  if (!FItems->Enabled(i)) return Qt::NoItemFlags;
  Qt::ItemFlags f = Qt::ItemIsEnabled;
  // Label items stay enabled but can be neither selected nor checked.
  if (!FItems->IsLabel(i)) {
    f |= Qt::ItemIsSelectable;
    if (Checkable) f |= Qt::ItemIsUserCheckable;
  }
  return f;
}

void ItemListModel::RowChanged(int row) {
  if (row >= 0 && row < rowCount()) emit dataChanged(index(row), index(row));
}

int SurvivingIndex(const StringItems& items, int index, const QString& str) {
  if (index < 0) return -1;
  // Example: the current item is "b" at index 2 and one item is inserted at 0. Strings(2) is no
  // longer "b", so the scan below finds it at 3.
  if (index < items.Count() && items.Strings(index) == str) return index;
  // Moved by sorting or by changes before it; gone when deleted.
  for (int i = 0; i < items.Count(); ++i)
    if (items.Strings(i) == str) return i;
  return -1;
}

}  // namespace kdv

#pragma once

#include "kit/StringItems.h"

#include <QAbstractListModel>
#include <cstdint>

namespace kdv {

enum EditCharCase : uint8_t { ecNormal, ecUpperCase, ecLowerCase };

// The current item after the list changed: the same string at the same
// place, else where that string went, else none.
int SurvivingIndex(const StringItems& items, int index, const QString& str);

// Qt's view of an item list.
class ItemListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  ItemListModel(StringItems* items, QObject* parent);
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool Checkable = false;
  EditCharCase CharCase = ecNormal;
  void BeginReset() { beginResetModel(); }
  void EndReset() { endResetModel(); }
  void RowChanged(int row);

 private:
  StringItems* FItems;
};

}  // namespace kdv

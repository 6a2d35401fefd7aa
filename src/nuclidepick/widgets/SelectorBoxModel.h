// The items of one box of the nuclide selector, read straight from the
// selector's lists.
#pragma once

#include "nuclidepick/NuclideSelector.h"

#include <QAbstractListModel>
#include <cstdint>

namespace kdv {

enum SelectorBoxKind : uint8_t { bkElement, bkAMass, bkRNX };

class SelectorBoxModel : public QAbstractListModel {
  Q_OBJECT
 public:
  static constexpr int FullNameRole = Qt::UserRole + 1;
  SelectorBoxModel(const NuclideSelector& sel, SelectorBoxKind kind, QObject* parent);
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  void Reset();

 private:
  const NuclideSelector& FSel;
  SelectorBoxKind FKind;
  int FRows = 0;
};

}  // namespace kdv

/*
 * Shows one of the selector's three lists (elements, masses or radionuclides) as a list model for
 * a combo box. The row count is cached in FRows and changes only in Reset, so Reset must follow
 * every change of the selector's list. data also checks the live list size, so a stale row returns
 * an empty value.
 */
#include "nuclidepick/widgets/SelectorBoxModel.h"

#include "decaydata/Nuclide.h"

namespace kdv {

SelectorBoxModel::SelectorBoxModel(const NuclideSelector& sel, SelectorBoxKind kind, QObject* parent)
    : QAbstractListModel(parent), FSel(sel), FKind(kind) {}

int SelectorBoxModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : FRows; }

QVariant SelectorBoxModel::data(const QModelIndex& index, int role) const {
  const int row = index.row();
  if (!index.isValid() || row < 0 || row >= FRows) return {};
  switch (FKind) {
    case bkElement: {
      if (row >= FSel.ElCount()) return {};
      const ChemicalElement el = FSel.ElementItems()[row];
      // The display and accessible text is the element symbol; the tooltip and FullNameRole give
      // the name in the selector's language.
      if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return ElementSymbol(el);
      if (role == FullNameRole || role == Qt::ToolTipRole) return ElementName(el, FSel.Language());
      break;
    }
    case bkAMass:
      if (row < FSel.MassItems().size() && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return FSel.MassItems()[row];
      break;
    case bkRNX:
      if (row < FSel.RNXCount() && (role == Qt::DisplayRole || role == Qt::AccessibleTextRole))
        return FSel.RNXList().Strings(row);
      break;
  }
  return {};
}

void SelectorBoxModel::Reset() {
  beginResetModel();
  FRows = FKind == bkElement ? FSel.ElCount() : FKind == bkAMass ? int(FSel.MassItems().size()) : FSel.RNXCount();
  endResetModel();
}

}  // namespace kdv

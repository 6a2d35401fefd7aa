// Draws a drop-down line of the nuclide selector: the element box as bold
// symbol and full name, the others as plain (or centred) text, the selected
// line in the selection colours.
#pragma once

#include "nuclidepick/widgets/NuclideComboColors.h"
#include "nuclidepick/widgets/SelectorBoxModel.h"

#include <QStyledItemDelegate>

namespace kdv {

class NuclideItemDelegate : public QStyledItemDelegate {
 public:
  NuclideItemDelegate(SelectorBoxKind kind, const NuclideComboColors* colors, QObject* parent)
      : QStyledItemDelegate(parent), FKind(kind), FColors(colors) {}
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  SelectorBoxKind FKind;
  const NuclideComboColors* FColors;
};

}  // namespace kdv

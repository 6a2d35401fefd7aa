// The list of all nuclides in the "Add radionuclides" dialog: each name on
// its element's group colour, the selection in the system highlight colours.
#pragma once

#include "nuclidepick/AddNuclidesModel.h"

#include <QStyledItemDelegate>

namespace kdv {

class AllNuclidesDelegate : public QStyledItemDelegate {
 public:
  // The item role that carries the nuclide's record.
  static constexpr int RecordRole = Qt::UserRole;

  AllNuclidesDelegate(AddNuclidesColorFunc color, QObject* parent);
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  AddNuclidesColorFunc FColor;
};

}  // namespace kdv

// The material drop-down of the mixture grid draws its items with the fA
// subscript.
#pragma once

#include <QStyledItemDelegate>

namespace kdv {

class MaterialItemDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace kdv

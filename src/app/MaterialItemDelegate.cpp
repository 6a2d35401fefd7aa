/*
 * Draws each list item with the style's own background, selection and focus but with its text left
 * out, then writes the text through DrawMaterialText.
 */
#include "app/MaterialItemDelegate.h"

#include "app/MaterialText.h"

#include <QApplication>
#include <QPainter>

namespace kdv {

void MaterialItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem o = option;
  initStyleOption(&o, index);
  const QString text = o.text;
  o.text.clear();
  const QWidget* w = o.widget;
  (w ? w->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &o, p, w);
  p->save();
  // The pen follows the selection state, so the text stays readable on the highlight colour.
  p->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  DrawMaterialText(*p, o.rect, text, o.font);
  p->restore();
}

}  // namespace kdv

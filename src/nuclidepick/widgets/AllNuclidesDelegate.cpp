/*
 * Paints each row of a nuclide list with its element's colour behind the name. The record pointer
 * stored under RecordRole gives the element, and the colour comes from the supplied colour
 * function or, without one, from the default group colour. Selected rows use the palette's active
 * highlight pair instead. Row height follows the list box's line height whenever the option names
 * a widget.
 */
#include "nuclidepick/widgets/AllNuclidesDelegate.h"

#include "nuclidepick/widgets/AddNuclidesListBox.h"
#include "text/widgets/MarkupRenderer.h"

#include <QApplication>
#include <QPainter>

namespace kdv {

AllNuclidesDelegate::AllNuclidesDelegate(AddNuclidesColorFunc color, QObject* parent)
    : QStyledItemDelegate(parent), FColor(std::move(color)) {}

void AllNuclidesDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QStyleOptionViewItem opt(option);
  initStyleOption(&opt, index);
  const bool selected = opt.state & QStyle::State_Selected;
  // The role holds the record's address as an integer; a row without one is painted as having no
  // element.
  const auto* rec = reinterpret_cast<const Nuclide*>(index.data(RecordRole).value<quintptr>());
  QColor back, text;
  if (selected) {
    back = opt.palette.color(QPalette::Active, QPalette::Highlight);
    text = opt.palette.color(QPalette::Active, QPalette::HighlightedText);
  } else {
    const ChemicalElement el = rec ? rec->Element : _NoRNXElement;
    back = XJColorToQColor(FColor ? FColor(el) : AddNuclidesSource::DefaultElementColor(el));
    text = opt.palette.color(QPalette::Active, QPalette::ButtonText);
  }
  p->save();
  p->fillRect(opt.rect, back);
  p->setPen(text);
  p->setFont(opt.font);
  // The text is inset 2 px on the left and 1 px on the right, then elided on the right to fit that
  // width.
  const QRect r = opt.rect.adjusted(2, 0, -1, 0);
  p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
              opt.fontMetrics.elidedText(opt.text, Qt::ElideRight, r.width()));
  p->restore();
  // The focus frame is drawn after restore, with the row's own background passed so the style can
  // contrast the frame against it.
  if (opt.state & QStyle::State_HasFocus) {
    QStyleOptionFocusRect f;
    f.QStyleOption::operator=(opt);
    f.backgroundColor = back;
    const QWidget* w = opt.widget;
    (w ? w->style() : QApplication::style())->drawPrimitive(QStyle::PE_FrameFocusRect, &f, p, w);
  }
}

QSize AllNuclidesDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QSize s = QStyledItemDelegate::sizeHint(option, index);
  // Only the height is replaced; the width stays the base delegate's.
  return {s.width(), option.widget ? AddNuclidesListBox::LineHeight(option.widget) : s.height()};
}

}  // namespace kdv

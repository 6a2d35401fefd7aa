/*
 * Paints one line of a selector list. Element lines show the bold symbol, then the full name from
 * FullNameRole in a second column. Mass lines are centred, other lines left-aligned. Hovered and
 * selected lines share the selection colours.
 */
#include "nuclidepick/widgets/NuclideItemDelegate.h"

#include <QFontMetrics>
#include <QPainter>

namespace kdv {

void NuclideItemDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // Hover counts as selected, so the line under the mouse is highlighted like the current one.
  const bool selected = option.state & (QStyle::State_Selected | QStyle::State_MouseOver);
  p->save();
  p->fillRect(option.rect, selected ? FColors->DropDownSelColor : FColors->DropDownColor);
  const QString text = index.data(Qt::DisplayRole).toString();
  QRect r = option.rect.adjusted(3, 0, -3, 0);
  if (FKind == bkElement) {
    QFont bold = option.font;
    bold.setBold(true);
    p->setFont(bold);
    p->setPen(selected ? FColors->DropDownSelFontColor : QColor(Qt::black));
    p->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, text);
    // The name column starts the bold width of "WW", plus 4 px, past the symbol's left edge, so
    // names line up whatever the symbol's width.
    const int gap = QFontMetrics(bold).horizontalAdvance(QStringLiteral("WW"));
    p->setFont(option.font);
    p->setPen(selected ? QColor(Qt::blue) : QColor(128, 0, 128));
    p->drawText(r.adjusted(gap + 4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                index.data(SelectorBoxModel::FullNameRole).toString());
  } else {
    p->setFont(option.font);
    p->setPen(selected ? FColors->DropDownSelFontColor : QColor(Qt::black));
    p->drawText(r, (FKind == bkAMass ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter, text);
  }
  p->restore();
}

QSize NuclideItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Width 20 is nominal. The row height is the font height plus 3 px.
  return {20, QFontMetrics(option.font).height() + 3};
}

}  // namespace kdv

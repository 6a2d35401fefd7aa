/*
 * Answers screen-reader queries for a group box. The name falls back to the caption function given
 * at construction. The value is the chosen item of an attached radio group, with ampersands
 * stripped. The description falls back to the hint text, then the tooltip. The state reports
 * expand and collapse only when a minimise icon is shown.
 */
#include "text/widgets/GroupBoxAccessible.h"

#include "text/CaptionText.h"
#include "text/widgets/GroupBoxBase.h"
#include "text/widgets/RadioGroupLogic.h"

namespace kdv {

GroupBoxAccessible::GroupBoxAccessible(QWidget* w, QString (*caption)(QWidget*), RadioGroupLogic* group)
    : QAccessibleWidget(w, QAccessible::Grouping), FCaption(caption), FGroup(group) {}

QString GroupBoxAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString n = widget()->accessibleName();
      return n.isEmpty() ? FCaption(widget()) : n;
    }
    case QAccessible::Value:
      // Both bounds are checked because ItemIndex is -1 while nothing is chosen.
      if (FGroup && FGroup->ItemIndex() >= 0 && FGroup->ItemIndex() < FGroup->Items().size())
        return QString(FGroup->Items()[FGroup->ItemIndex()]).remove('&');
      return QString();
    case QAccessible::Description: {
      const QString d = widget()->accessibleDescription();
      if (!d.isEmpty()) return d;
      if (auto* box = qobject_cast<GroupBoxBase*>(widget())) return CaptionPlainText(box->Hint().Text());
      return widget()->toolTip();
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State GroupBoxAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  if (auto* box = qobject_cast<GroupBoxBase*>(widget()); box && (box->GroupIcons() & GroupIconBit(giMinimize))) {
    s.expandable = true;
    s.collapsed = box->GroupState() == gsMinimized;
    s.expanded = !s.collapsed;
  }
  return s;
}

}  // namespace kdv

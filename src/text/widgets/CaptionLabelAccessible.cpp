/*
 * Presents a caption label as read-only static text. An accessible name or description that was
 * set explicitly wins. Otherwise the name is the caption's plain text and the description is the
 * hint's plain text. A query for Labelled relations also yields the label's FocusControl.
 */
#include "text/widgets/CaptionLabelAccessible.h"

#include "text/CaptionText.h"
#include "text/widgets/CaptionLabel.h"

namespace kdv {

CaptionLabelAccessible::CaptionLabelAccessible(CaptionLabel* l) : QAccessibleWidget(l, QAccessible::StaticText) {}

CaptionLabel* CaptionLabelAccessible::Label() const { return static_cast<CaptionLabel*>(widget()); }

QString CaptionLabelAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      const QString n = widget()->accessibleName();
      return n.isEmpty() ? Label()->PlainCaption() : n;
    }
    case QAccessible::Description: {
      const QString d = widget()->accessibleDescription();
      return d.isEmpty() ? CaptionPlainText(Label()->Hint().Text()) : d;
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State CaptionLabelAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.readOnly = true;
  return s;
}

QList<QPair<QAccessibleInterface*, QAccessible::Relation>> CaptionLabelAccessible::relations(
    QAccessible::Relation match) const {
  auto rels = QAccessibleWidget::relations(match);
  // The FocusControl is added only when the query includes Labelled and the control has an
  // accessible interface.
  if ((match & QAccessible::Labelled) && Label()->FocusControl())
    if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(Label()->FocusControl()))
      rels.append({iface, QAccessible::Labelled});
  return rels;
}

}  // namespace kdv

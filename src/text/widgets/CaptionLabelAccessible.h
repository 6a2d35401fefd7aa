// The caption label as screen readers see it: static text named by the
// caption's plain text, labelling its FocusControl.
#pragma once

#include <QAccessibleWidget>

namespace kdv {

class CaptionLabel;

class CaptionLabelAccessible : public QAccessibleWidget {
 public:
  explicit CaptionLabelAccessible(CaptionLabel* l);
  CaptionLabel* Label() const;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override;
};

}  // namespace kdv

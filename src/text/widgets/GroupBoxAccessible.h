// A group box or radio group as screen readers see it: a grouping named by
// its caption; a radio group's value is the text of its chosen button.
#pragma once

#include <QAccessibleWidget>

namespace kdv {

class RadioGroupLogic;

class GroupBoxAccessible : public QAccessibleWidget {
 public:
  // caption gives the widget's plain caption; group is none for a plain box.
  GroupBoxAccessible(QWidget* w, QString (*caption)(QWidget*), RadioGroupLogic* group);
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;

 private:
  QString (*FCaption)(QWidget*);
  RadioGroupLogic* FGroup;
};

}  // namespace kdv

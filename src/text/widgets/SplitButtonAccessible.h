// The split button as screen readers see it: a push button, or with a menu a
// menu button whose one child is the menu; named by its caption or, without
// one, the first line of its hint.
#pragma once

#include <QAccessibleWidget>

namespace kdv {

class SplitButton;

class SplitButtonAccessible : public QAccessibleWidget {
 public:
  explicit SplitButtonAccessible(SplitButton* b);
  SplitButton* Button() const;

  QAccessible::Role role() const override;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  int childCount() const override;
  QAccessibleInterface* child(int index) const override;
  int indexOfChild(const QAccessibleInterface* c) const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString& name) const override;
};

}  // namespace kdv

// Group buttons do their own exclusivity, which Qt's button interface would
// report as check boxes: this one reports radio buttons.
#pragma once

#include <QAccessibleWidget>

class QAbstractButton;

namespace kdv {

class ColorRadioButton;

class RadioButtonAccessible : public QAccessibleWidget {
 public:
  explicit RadioButtonAccessible(ColorRadioButton* b);
  QAbstractButton* Button() const;
  QString text(QAccessible::Text t) const override;
  QAccessible::State state() const override;
  QStringList actionNames() const override;
  void doAction(const QString& name) override;
};

}  // namespace kdv

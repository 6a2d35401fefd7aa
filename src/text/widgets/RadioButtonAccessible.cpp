/*
 * Exposes a ColorRadioButton to Qt accessibility as a checkable radio button. It names the button
 * from its caption and lets assistive tools press or focus it.
 */
#include "text/widgets/RadioButtonAccessible.h"

#include "text/widgets/ColorRadioButton.h"

namespace kdv {

RadioButtonAccessible::RadioButtonAccessible(ColorRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {
  addControllingSignal(QStringLiteral("toggled(bool)"));
}

QAbstractButton* RadioButtonAccessible::Button() const { return static_cast<QAbstractButton*>(widget()); }

QString RadioButtonAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) {
    const QString n = widget()->accessibleName();
    if (!n.isEmpty()) return n;
    QString s = Button()->text();
    // Mnemonic ampersands are dropped and a doubled "&&" is kept as one literal "&", so "R&ed &&
    // Blue" becomes "Red & Blue".
    s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return s.trimmed();
  }
  return QAccessibleWidget::text(t);
}

QAccessible::State RadioButtonAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.checkable = true;
  s.checked = Button()->isChecked();
  return s;
}

QStringList RadioButtonAccessible::actionNames() const {
  QStringList names{pressAction()};
  // Focus is offered as an action only when the widget can take focus.
  if (widget()->focusPolicy() != Qt::NoFocus) names << setFocusAction();
  return names;
}

void RadioButtonAccessible::doAction(const QString& name) {
  // A disabled button is never clicked; any other action name goes to the base class.
  if (name == pressAction() && widget()->isEnabled()) Button()->click();
  else QAccessibleWidget::doAction(name);
}

}  // namespace kdv

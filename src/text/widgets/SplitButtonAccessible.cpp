/*
 * Describes a split button to accessibility clients. It is a push button, or a button with a menu
 * when one is set, and its name comes from the accessible name, the caption or the hint. The menu
 * appears as its only child, and the actions map to pressing, opening the menu and taking focus.
 */
#include "text/widgets/SplitButtonAccessible.h"

#include "text/widgets/AfterAction.h"
#include "text/widgets/SplitButton.h"

#include <QMenu>

namespace kdv {

namespace {

QString FirstLine(const QString& s) {
  // Keeps the text before the first line break, without a trailing carriage return or surrounding
  // spaces: "Save", a CR LF, then "Ctrl+S" gives "Save".
  const int nl = s.indexOf('\n');
  QString line = nl < 0 ? s : s.left(nl);
  if (line.endsWith('\r')) line.chop(1);
  return line.trimmed();
}

}  // namespace

SplitButtonAccessible::SplitButtonAccessible(SplitButton* b) : QAccessibleWidget(b, QAccessible::PushButton) {}

SplitButton* SplitButtonAccessible::Button() const { return static_cast<SplitButton*>(widget()); }

QAccessible::Role SplitButtonAccessible::role() const {
  return Button()->DownMenuWidget() ? QAccessible::ButtonMenu : QAccessible::PushButton;
}

QString SplitButtonAccessible::text(QAccessible::Text t) const {
  switch (t) {
    case QAccessible::Name: {
      QString n = widget()->accessibleName();
      // The caption with its mnemonic ampersands removed: "&Save" reads "Save".
      if (n.isEmpty()) n = QString(Button()->Caption()).remove('&');
      if (n.isEmpty()) n = FirstLine(widget()->toolTip());
      return n;
    }
    case QAccessible::Description: {
      const QString d = widget()->accessibleDescription();
      // Without an accessible description, the whole hint is given.
      return d.isEmpty() ? widget()->toolTip() : d;
    }
    default:
      return QAccessibleWidget::text(t);
  }
}

QAccessible::State SplitButtonAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  // Only a main-part press counts as pressed. With a menu, expanded follows whether the menu is
  // open, and collapsed is its opposite.
  s.pressed = Button()->ButtonStateEx() == bseDownBoth;
  if (Button()->DownMenuWidget()) {
    s.hasPopup = true;
    s.expandable = true;
    s.expanded = Button()->MenuOpen();
    s.collapsed = !s.expanded;
  }
  return s;
}

int SplitButtonAccessible::childCount() const { return Button()->DownMenuWidget() ? 1 : 0; }

QAccessibleInterface* SplitButtonAccessible::child(int index) const {
  QMenu* m = Button()->DownMenuWidget();
  // The menu, when set, is the single child at index 0.
  return index == 0 && m ? QAccessible::queryAccessibleInterface(m) : nullptr;
}

int SplitButtonAccessible::indexOfChild(const QAccessibleInterface* c) const {
  QMenu* m = Button()->DownMenuWidget();
  return m && c && c->object() == m ? 0 : -1;
}

QStringList SplitButtonAccessible::actionNames() const {
  QStringList names{pressAction()};
  if (Button()->DownMenuWidget()) names << showMenuAction();
  // Focus is offered only for a button that can take it.
  if (widget()->focusPolicy() != Qt::NoFocus) names << setFocusAction();
  return names;
}

void SplitButtonAccessible::doAction(const QString& name) {
  if (!widget()->isEnabled()) return;
  SplitButton* b = Button();
  // Press is passed to AfterAction, which checks again that the button is enabled when it runs.
  // Showing the menu opens it at once.
  if (name == pressAction()) AfterAction(b, [b] { if (b->isEnabled()) b->Press(); });
  else if (name == showMenuAction()) b->OpenMenu();
  else QAccessibleWidget::doAction(name);
}

QStringList SplitButtonAccessible::keyBindingsForAction(const QString& name) const {
  if (name == pressAction()) return {QStringLiteral("Space")};
  if (name == showMenuAction()) return {QStringLiteral("Alt+Down"), QStringLiteral("F4")};
  return QAccessibleWidget::keyBindingsForAction(name);
}

}  // namespace kdv

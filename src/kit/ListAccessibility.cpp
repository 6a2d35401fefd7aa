/*
 * Gives screen readers a view of the extended list boxes. Qt calls the installed factory with a
 * QObject, and for an ExtListBoxBase it gets back a list interface. That interface asks the list's
 * AccessibleItem for one item interface per row, passing a factory that makes it on demand. Each
 * item interface reads its text through the list's model roles, its help text from the item's
 * hint, and its state from the StringItems flags. It offers a focus action and, in a check list
 * box, a toggle action.
 */
#include "kit/ListAccessibility.h"

#include "kit/ExtCheckListBox.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace kdv {

namespace {

// Belongs to one row of one list; it holds no QObject of its own.
class ExtListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  ExtListItemAccessible(ExtListBoxBase* list, int row) : FList(list), FRow(row) {}

  // The QPointer turns null when the list is deleted, and rows beyond a shrunken list also become
  // invalid, so every query below checks this first.
  bool isValid() const override { return FList && FRow < FList->Items().Count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FList ? FList->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return FList ? QAccessible::queryAccessibleInterface(FList) : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}

  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    const QModelIndex idx = FList->model()->index(FRow, 0);
    switch (t) {
      case QAccessible::Name: return idx.data(Qt::AccessibleTextRole).toString();
      case QAccessible::Description: return idx.data(Qt::AccessibleDescriptionRole).toString();
      case QAccessible::Help:
        if (const ItemHint* h = FList->Items().GetHint(FRow)) return h->Text();
        return QString();
      default: return QString();
    }
  }

  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect r = FList->visualRect(FList->model()->index(FRow, 0));
    // visualRect is in viewport coordinates, while accessibility wants screen coordinates.
    return QRect(FList->viewport()->mapToGlobal(r.topLeft()), r.size());
  }

  QAccessible::State state() const override {
    QAccessible::State st;
    if (!isValid()) return st;
    StringItems& items = FList->Items();
    // An item counts as enabled only when both the item and the whole list are enabled.
    const bool enabled = items.Enabled(FRow) && FList->isEnabled();
    if (!enabled) st.disabled = true;
    // An item scrolled out of the viewport is reported as invisible.
    if (!FList->viewport()->rect().intersects(FList->visualRect(FList->model()->index(FRow, 0)))) st.invisible = true;
    if (enabled && !items.IsLabel(FRow)) {
      st.selectable = true;
      st.focusable = true;
    }
    if (FList->Selected(FRow)) st.selected = true;
    // Focus is reported only for the current item, and only while the list itself has focus.
    if (FList->ItemIndex() == FRow && FList->hasFocus()) st.focused = true;
    // Labels never report a check state, even in a check list box.
    if (FList->IsExtCheckListBox() && !items.IsLabel(FRow)) {
      st.checkable = true;
      st.checked = items.State(FRow) == cbChecked;
      st.checkStateMixed = items.State(FRow) == cbGrayed;
    }
    if (items.IsLabel(FRow)) st.readOnly = true;
    return st;
  }

  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  QStringList actionNames() const override {
    QStringList names;
    // Invalid, disabled and label items offer no actions.
    if (!isValid() || !state().selectable) return names;
    names << QAccessibleActionInterface::setFocusAction();
    if (FList->IsExtCheckListBox()) names << QAccessibleActionInterface::toggleAction();
    return names;
  }
  void doAction(const QString& name) override {
    // The action list is checked again here, because state can change between listing the actions
    // and doing one.
    if (!isValid() || !actionNames().contains(name)) return;
    if (name == QAccessibleActionInterface::setFocusAction()) FList->SetItemIndex(FRow);
    else if (auto* check = qobject_cast<ExtCheckListBox*>(FList.data())) check->Toggle(FRow);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<ExtListBoxBase> FList;
  int FRow;
};

class ExtListAccessible : public QAccessibleWidget {
 public:
  explicit ExtListAccessible(ExtListBoxBase* list) : QAccessibleWidget(list, QAccessible::List) {}
  ExtListBoxBase* List() const { return static_cast<ExtListBoxBase*>(widget()); }

  int childCount() const override { return List()->Items().Count(); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0 || i >= childCount()) return nullptr;
    return List()->AccessibleItem(i, [&] { return new ExtListItemAccessible(List(), i); });
  }
  // Compares by pointer, so c is found only when AccessibleItem hands back the same interface for
  // its row each time.
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < childCount(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // A point outside every item gives an invalid index, whose row is -1.
    const int row = List()->indexAt(p).row();
    return row >= 0 ? child(row) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() && List()->ItemIndex() >= 0 ? child(List()->ItemIndex()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    // The list's own hint serves as help text when it is usable; otherwise the widget default
    // applies.
    if (t == QAccessible::Help && List()->Hint().IsUsable()) return List()->Hint().Text();
    return QAccessibleWidget::text(t);
  }
};

}  // namespace

QAccessibleInterface* ListAccessibilityFactory(const QString&, QObject* object) {
  // Any other object gets null, which leaves it to Qt's other factories.
  if (auto* list = qobject_cast<ExtListBoxBase*>(object)) return new ExtListAccessible(list);
  return nullptr;
}

void InstallListAccessibility() {
  // Keeps the factory from being installed twice when several lists are created.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(&ListAccessibilityFactory);
}

}  // namespace kdv

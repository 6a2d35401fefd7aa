/*
 * Replaces Qt's accessibility interfaces for non-editable combo boxes and their lists, menus and
 * their entries, tool buttons, tab bars and their tabs, tab widgets, top-level windows of a class
 * declared straight on QWidget, and the application itself, which also lists open popups. Factory
 * chooses the class for each object, and InstallAccessibility installs it once together with a
 * Shift+F10 key filter. Items that have no QObject of their own (combo rows, tabs, menu entries)
 * are made on demand and cached per parent by ChildIds, keyed by row or by action, and dropped
 * with the parent interface. Each interface reads its widget's live state on every call, so
 * nothing here has to be kept in step with the widgets.
 */
#include "controls/Accessibility.h"

#include "text/widgets/AfterAction.h"
#include "text/widgets/CaptionLabel.h"

#include <QAbstractItemView>
#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidgetAction>
#include <QWindow>
#include <map>

namespace kdv {

// Strips mnemonic ampersands but keeps a doubled one as a literal: "&&" is parked as \x01, single
// '&' are removed, then \x01 becomes '&' again. For example " Save &As && Close " becomes "Save As
// & Close".
QString AccessibleCaption(const QString& caption) {
  QString s = caption;
  s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
  return s.trimmed();
}

// Searches the whole window of w, not just its parent, for QLabel buddies and CaptionLabel focus
// controls that point at w. Each match is returned as a Label relation. A null w gives an empty
// list.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelRelations(const QWidget* w) {
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> rels;
  if (!w) return rels;
  QWidget* top = w->window();
  for (QLabel* l : top->findChildren<QLabel*>())
    if (l->buddy() == w)
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l)) rels.append({i, QAccessible::Label});
  for (CaptionLabel* l : top->findChildren<CaptionLabel*>())
    if (l->FocusControl() == w)
      if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(l)) rels.append({i, QAccessible::Label});
  return rels;
}

namespace {

// Null-tolerant wrapper, so a QPointer that has gone null gives no interface.
QAccessibleInterface* Interface(QObject* o) { return o ? QAccessible::queryAccessibleInterface(o) : nullptr; }

// Maps a widget-local rectangle to screen coordinates. For example, local (10,20) 50×15 in a
// widget whose origin is at global (100,200) gives (110,220) 50×15. An empty local rectangle gives
// a null QRect, so items that are not shown report no place.
QRect GlobalRect(const QWidget* w, const QRect& local) {
  return local.isEmpty() ? QRect() : QRect(w->mapToGlobal(local.topLeft()), local.size());
}

// A child interface that is not an object of its own: registered once, and
// dropped with its parent.
class ChildIds {
 public:
  // The parent interface owns this map, so every id it registered is unregistered when the
  // parent's interface is destroyed.
  ~ChildIds() {
    for (const auto& [key, id] : FIds) QAccessible::deleteAccessibleInterface(id);
  }
  // Returns the cached interface for key while it is still valid. Otherwise it calls make,
  // registers the result with QAccessible and stores its id under key. Callers encode rows as
  // row+1 so that row 0 is not a null key.
  template <class Make>
  QAccessibleInterface* Get(const void* key, Make make) const {
    auto it = FIds.find(key);
    if (it != FIds.end()) {
      QAccessibleInterface* old = QAccessible::accessibleInterface(it->second);
      // A key can come back for another object (a menu's new action at a
      // freed action's address): the old interface is invalid by then.
      if (old && old->isValid()) return old;
      // The stale interface is unregistered before its key is reused, so the old id does not stay
      // registered alongside the new one.
      if (old) QAccessible::deleteAccessibleInterface(it->second);
    }
    QAccessibleInterface* i = make();
    FIds[key] = QAccessible::registerAccessibleInterface(i);
    return i;
  }

 private:
  // Mutable because child() and the other lookups that fill it are const overrides.
  mutable std::map<const void*, QAccessible::Id> FIds;
};

// ---------------------------------------------------------------- combo boxes

QComboBox* ComboOfView(QObject* o) {
  // Only the first QComboBox ancestor decides: a view under a combo box that is not that box's own
  // list gives null.
  auto* view = qobject_cast<QAbstractItemView*>(o);
  if (!view) return nullptr;
  for (QWidget* p = view->parentWidget(); p; p = p->parentWidget())
    if (auto* combo = qobject_cast<QComboBox*>(p)) return combo->view() == view ? combo : nullptr;
  return nullptr;
}

// The list counts as open exactly while the box's view is visible.
bool ListOpen(const QComboBox* c) { return c->view() && c->view()->isVisible(); }

// One item of a combo box's list: selected while it is the box's current item
// (the list's current item while the list is open), focused while the open
// list has it current.
class ComboItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds a row, not a model index, so the item follows whatever the model holds at that row.
  ComboItemAccessible(QComboBox* c, int row) : FCombo(c), FRow(row) {}
  // Once rows are removed, items at or past the new count turn invalid, and ChildIds then replaces
  // them on the next lookup.
  bool isValid() const override { return FCombo && FRow < FCombo->count(); }
  // No QObject backs the item, which is why it exists only through ChildIds registration.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FCombo ? FCombo->view()->window()->windowHandle() : nullptr; }
  // Parent is the list view's interface (ComboListAccessible), matching that list's child() for
  // this row.
  QAccessibleInterface* parent() const override { return FCombo ? Interface(FCombo->view()) : nullptr; }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  void setText(QAccessible::Text, const QString&) override {}
  // Name comes from AccessibleTextRole, falling back to the display text, with mnemonics stripped.
  // Description comes from AccessibleDescriptionRole, falling back to the tooltip. Every other
  // text is empty.
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    const QModelIndex idx = Index();
    if (t == QAccessible::Name) {
      const QVariant a = idx.data(Qt::AccessibleTextRole);
      return AccessibleCaption(a.isValid() ? a.toString() : idx.data(Qt::DisplayRole).toString());
    }
    if (t == QAccessible::Description) {
      const QVariant d = idx.data(Qt::AccessibleDescriptionRole);
      return d.isValid() ? d.toString() : idx.data(Qt::ToolTipRole).toString();
    }
    return {};
  }
  QRect rect() const override {
    // A closed list has no on-screen rows, so every item reports an empty rectangle.
    if (!isValid() || !ListOpen(FCombo)) return {};
    QAbstractItemView* v = FCombo->view();
    return GlobalRect(v->viewport(), v->visualRect(Index()));
  }
  // Example: the box's current index is 2 and the list is closed, so item 2 is selected but not
  // focused and every item is invisible. With the list open and the view's current row at 4, item
  // 4 is selected and focused, and item 2 is neither.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool open = ListOpen(FCombo);
    // An item is disabled when either the box or the model's flags for that row disable it.
    const bool enabled = FCombo->isEnabled() && (FCombo->model()->flags(Index()) & Qt::ItemIsEnabled);
    s.disabled = !enabled;
    s.selectable = s.focusable = enabled;
    s.invisible = !open;
    s.offscreen = !open || rect().isEmpty();
    const int current = open ? FCombo->view()->currentIndex().row() : FCombo->currentIndex();
    s.selected = FRow == current;
    s.focused = open && s.selected;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  // Offers a single press action, and only while the item can be selected.
  QStringList actionNames() const override { return state().selectable ? QStringList{pressAction()} : QStringList{}; }
  // Chooses the item as a click in the list does.
  void doAction(const QString& name) override {
    if (!isValid() || name != pressAction() || !state().selectable) return;
    QComboBox* c = FCombo;
    const int row = FRow;
    // The popup is closed before the index changes, as a mouse choice closes it.
    if (ListOpen(c)) c->hidePopup();
    c->setCurrentIndex(row);
    // setCurrentIndex emits only currentIndexChanged, so activated is emitted by hand to reach
    // code that listens for a user's choice.
    emit c->activated(row);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Uses the box's model column and root index, so items match what the list actually shows.
  QModelIndex Index() const { return FCombo->model()->index(FRow, FCombo->modelColumn(), FCombo->rootModelIndex()); }
  // Turns null when the combo box is destroyed, which makes isValid false for every row.
  QPointer<QComboBox> FCombo;
  int FRow;
};

// A combo box's list: one item per entry, shown while the list is open.
class ComboListAccessible : public QAccessibleWidget {
 public:
  // Reports the view as a List whose parent is the combo box, not the popup window around the
  // view.
  ComboListAccessible(QAbstractItemView* view, QComboBox* combo) : QAccessibleWidget(view, QAccessible::List), FCombo(combo) {}
  bool isValid() const override { return QAccessibleWidget::isValid() && FCombo; }
  QAccessibleInterface* parent() const override { return Interface(FCombo); }
  // One child per entry of the box, even while the list is closed.
  int childCount() const override { return FCombo ? FCombo->count() : 0; }
  QAccessibleInterface* child(int i) const override {
    if (!FCombo || i < 0 || i >= childCount()) return nullptr;
    // Keyed by row: the items follow the box's model, whatever it holds.
    return FIds.Get(reinterpret_cast<const void*>(quintptr(i) + 1),
                    [&] { return new ComboItemAccessible(FCombo, i); });
  }
  // Linear search that fetches, and so may create, each row's interface until it finds a match.
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < childCount(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  // Maps the screen point into the view's viewport, and returns nothing while the list is closed.
  QAccessibleInterface* childAt(int x, int y) const override {
    if (!FCombo || !ListOpen(FCombo)) return nullptr;
    QAbstractItemView* v = FCombo->view();
    const QModelIndex idx = v->indexAt(v->viewport()->mapFromGlobal(QPoint(x, y)));
    return idx.isValid() ? child(idx.row()) : nullptr;
  }
  // Follows the view's current row. A current row of -1 falls outside child's range and gives
  // null.
  QAccessibleInterface* focusChild() const override {
    if (!FCombo || !ListOpen(FCombo)) return nullptr;
    return child(FCombo->view()->currentIndex().row());
  }
  // Named after the box's own caption, so the open list is announced with the box's label.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name && FCombo) return AccessibleCaption(FCombo->accessibleName());
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // The open list's current item holds the focus.
    s.focused = false;
    return s;
  }

 private:
  QPointer<QComboBox> FCombo;
  ChildIds FIds;
};

// A combo box as Qt's own is on Linux: the current text is its value and its
// name, the visible label comes through the labelled-by relation, and its
// own caption (accessibleName) becomes the description.
class ComboAccessible : public QAccessibleWidget {
 public:
  // Installed only for non-editable boxes; Factory leaves editable ones to Qt.
  explicit ComboAccessible(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox) {}
  QComboBox* Combo() const { return static_cast<QComboBox*>(widget()); }
  // On Unix the Name case falls through to Value, so both give the current text. Elsewhere the
  // caption wins when it is set. Example: accessibleName "&Units" showing "Bq" gives Name "Bq" on
  // Linux and "Units" elsewhere, with Description "Units" on both.
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
#ifndef Q_OS_UNIX
      {
        const QString n = AccessibleCaption(widget()->accessibleName());
        if (!n.isEmpty()) return n;
      }
#endif
        [[fallthrough]];
      case QAccessible::Value:
        return Combo()->currentText().trimmed();
      // An explicit description wins, then the caption, then the tooltip.
      case QAccessible::Description: {
        if (!widget()->accessibleDescription().isEmpty()) return widget()->accessibleDescription();
        const QString n = AccessibleCaption(widget()->accessibleName());
        return n.isEmpty() ? widget()->toolTip() : n;
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }
  // Adds the labelled-by relations found by LabelRelations, skipping any the base class already
  // reported.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto rels = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label)
      for (const auto& r : LabelRelations(widget()))
        if (!rels.contains(r)) rels.append(r);
    return rels;
  }
  // The only child is the list view, whether or not it is open.
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int i) const override { return i == 0 ? Interface(Combo()->view()) : nullptr; }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return c && c->object() == Combo()->view() ? 0 : -1;
  }
  // While open, focus is passed through the list to its current item. While closed, the box has no
  // focused child.
  QAccessibleInterface* focusChild() const override {
    return ListOpen(Combo()) ? child(0)->focusChild() : nullptr;
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.hasPopup = true;
    s.expanded = ListOpen(Combo());
    s.collapsed = !s.expanded;
    // While the list is open its current item has the focus.
    if (s.expanded) s.focused = false;
    return s;
  }
  // Show-menu and press come first, followed by any base-class actions not already listed.
  QStringList actionNames() const override {
    QStringList names{showMenuAction(), pressAction()};
    for (const QString& n : QAccessibleWidget::actionNames())
      if (!names.contains(n)) names << n;
    return names;
  }
  // Both names toggle the popup: they close an open list and open a closed one.
  void doAction(const QString& name) override {
    if (name == showMenuAction() || name == pressAction()) ListOpen(Combo()) ? Combo()->hidePopup() : Combo()->showPopup();
    else QAccessibleWidget::doAction(name);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }
};

// ---------------------------------------------------------------- tool buttons

// A tool button as Qt shows it, except that pressing it through its action
// (and opening its menu) happens after the action has replied: a button that
// opens a dialog does not keep the screen reader waiting.
class ToolButtonAccessible : public QAccessibleWidget {
 public:
  explicit ToolButtonAccessible(QToolButton* b) : QAccessibleWidget(b, QAccessible::Button) {}
  QToolButton* Button() const { return static_cast<QToolButton*>(widget()); }
  bool HasMenu() const { return Button()->menu() != nullptr; }
  // A button with a menu is a drop-down in DelayedPopup mode and a menu button otherwise. Without
  // a menu, a checkable button is reported as a check box.
  QAccessible::Role role() const override {
    if (HasMenu())
      return Button()->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown : QAccessible::ButtonMenu;
    return Button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
  }
  // Uses accessibleName, or the button text when that is empty, with mnemonics stripped. If the
  // result is still empty, the base class answers.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString s = AccessibleCaption(widget()->accessibleName().isEmpty() ? Button()->text() : widget()->accessibleName());
      if (!s.isEmpty()) return s;
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.pressed = Button()->isDown();
    if (Button()->isCheckable()) {
      s.checkable = true;
      s.checked = Button()->isChecked();
    }
    s.hasPopup = HasMenu();
    return s;
  }
  // A disabled button offers none of these actions. In InstantPopup mode a click only opens the
  // menu, so show-menu is the only action offered.
  QStringList actionNames() const override {
    QStringList names;
    if (widget()->isEnabled()) {
      if (HasMenu()) names << showMenuAction();
      if (!HasMenu() || Button()->popupMode() != QToolButton::InstantPopup)
        names << (Button()->isCheckable() ? toggleAction() : pressAction());
    }
    return names + QAccessibleWidget::actionNames();
  }
  // Toggle clicks at once. Press and show-menu are handed to AfterAction, and press checks again
  // that the button is enabled when it finally runs.
  void doAction(const QString& name) override {
    QToolButton* b = Button();
    if (!b->isEnabled()) return;
    if (name == toggleAction()) b->click();
    else if (name == pressAction()) AfterAction(b, [b] { if (b->isEnabled()) b->click(); });
    else if (name == showMenuAction()) AfterAction(b, [b] { b->showMenu(); });
    else QAccessibleWidget::doAction(name);
  }
};

// ---------------------------------------------------------------- menus

class MenuItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds both the menu and the action through QPointers, so deleting either one invalidates the
  // entry.
  MenuItemAccessible(QMenu* m, QAction* a) : FMenu(m), FAction(a) {}
  // An action removed from the menu invalidates the entry even while it still exists.
  bool isValid() const override { return FMenu && FAction && FMenu->actions().contains(FAction.data()); }
  // Reports the action as its object, while the interface itself is registered through the menu's
  // ChildIds.
  QObject* object() const override { return FAction; }
  QWindow* window() const override { return FMenu ? FMenu->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return Interface(FMenu); }
  // An entry that opens a submenu has that menu as its only child.
  QAccessibleInterface* child(int i) const override {
    return i == 0 && FAction && FAction->menu() ? Interface(FAction->menu()) : nullptr;
  }
  int childCount() const override { return FAction && FAction->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* c) const override {
    return c && FAction && c->object() == FAction->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override {
    if (!FAction) return QAccessible::MenuItem;
    return FAction->isSeparator() ? QAccessible::Separator : QAccessible::MenuItem;
  }
  void setText(QAccessible::Text, const QString&) override {}
  QString text(QAccessible::Text t) const override {
    if (!FAction) return {};
    switch (t) {
      case QAccessible::Name: return AccessibleCaption(FAction->text());
      // The tooltip is left out when it equals the entry's text.
      case QAccessible::Description: return FAction->toolTip() == FAction->text() ? QString() : FAction->toolTip();
      case QAccessible::Accelerator: return FAction->shortcut().toString(QKeySequence::NativeText);
      default: return {};
    }
  }
  // Entries report a place only while their menu is visible, using the menu's own geometry for the
  // action.
  QRect rect() const override { return isValid() && FMenu->isVisible() ? GlobalRect(FMenu, FMenu->actionGeometry(FAction)) : QRect(); }
  // A separator is never focusable or selectable, but it counts as disabled only when its action
  // is disabled. Focus and selection both follow the menu's active action, and only while the menu
  // is shown.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool shown = FMenu->isVisible() && FAction->isVisible();
    s.invisible = !shown;
    s.offscreen = !shown;
    const bool usable = FAction->isEnabled() && !FAction->isSeparator();
    s.disabled = !FAction->isEnabled();
    s.focusable = s.selectable = usable;
    s.selected = s.focused = shown && FMenu->activeAction() == FAction;
    s.checkable = FAction->isCheckable();
    s.checked = FAction->isChecked();
    s.hasPopup = FAction->menu() != nullptr;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  // Submenu entries offer show-menu and plain entries offer press. Invalid, separator and disabled
  // entries offer no action.
  QStringList actionNames() const override {
    if (!isValid() || FAction->isSeparator() || !FAction->isEnabled()) return {};
    return {FAction->menu() ? showMenuAction() : pressAction()};
  }
  // Runs the entry as a click does: the menu closes, then the action runs,
  // once this call has returned: an entry that opens a dialog must not keep
  // the screen reader that pressed it waiting until the dialog closes.
  void doAction(const QString& name) override {
    if (!actionNames().contains(name)) return;
    QMenu* menu = FMenu;
    QAction* action = FAction;
    // A submenu entry only becomes the active action, and no menu is hidden.
    if (action->menu()) {
      menu->setActiveAction(action);
      return;
    }
    // Hides this menu, then up to eight more active popup menus, which closes the chain of parent
    // menus. Later iterations do nothing once the active popup is no longer a QMenu.
    menu->hide();
    for (int depth = 0; depth < 8; ++depth)
      if (auto* open = qobject_cast<QMenu*>(QApplication::activePopupWidget())) open->hide();
    AfterAction(action, [action] { action->trigger(); });
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QMenu> FMenu;
  QPointer<QAction> FAction;
};

// A menu: its entries in the order of its actions (the order Qt's focus
// events count in); shown as a popup it is a child of the application.
class MenuAccessible : public QAccessibleWidget {
 public:
  // Every QMenu, whether popup or embedded, gets this interface with the PopupMenu role.
  explicit MenuAccessible(QMenu* m) : QAccessibleWidget(m, QAccessible::PopupMenu) {}
  QMenu* Menu() const { return static_cast<QMenu*>(widget()); }
  // While shown as a window it reports the application as its parent, matching the popups that
  // ApplicationAccessible lists.
  QAccessibleInterface* parent() const override {
    if (Menu()->isWindow() && Menu()->isVisible()) return Interface(qApp);
    return QAccessibleWidget::parent();
  }
  // Counts every action, including separators and hidden ones, so indices match the position of
  // each action in Menu()->actions().
  int childCount() const override { return static_cast<int>(Menu()->actions().size()); }
  // A QWidgetAction with a default widget is represented by that widget's own interface. Every
  // other action gets a MenuItemAccessible cached under the action's address.
  QAccessibleInterface* child(int i) const override {
    const QList<QAction*> actions = Menu()->actions();
    if (i < 0 || i >= actions.size()) return nullptr;
    QAction* a = actions[i];
    if (auto* wa = qobject_cast<QWidgetAction*>(a); wa && wa->defaultWidget()) return Interface(wa->defaultWidget());
    return FIds.Get(a, [&] { return new MenuItemAccessible(Menu(), a); });
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    if (!c) return -1;
    const QList<QAction*> actions = Menu()->actions();
    for (int i = 0; i < actions.size(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  // Maps the screen point to an action and then to its index in the action list. Points that hit
  // no action give null.
  QAccessibleInterface* childAt(int x, int y) const override {
    QAction* a = Menu()->actionAt(Menu()->mapFromGlobal(QPoint(x, y)));
    return a ? child(static_cast<int>(Menu()->actions().indexOf(a))) : nullptr;
  }
  // The active action is the focus child, and only while the menu is visible.
  QAccessibleInterface* focusChild() const override {
    QAction* a = Menu()->activeAction();
    return a && Menu()->isVisible() ? child(static_cast<int>(Menu()->actions().indexOf(a))) : nullptr;
  }
  // Uses the caption when it is set, and the menu title otherwise.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString n = AccessibleCaption(widget()->accessibleName());
      return n.isEmpty() ? AccessibleCaption(Menu()->title()) : n;
    }
    return QAccessibleWidget::text(t);
  }
  // A closed menu has no place on screen.
  QRect rect() const override { return Menu()->isVisible() ? QAccessibleWidget::rect() : QRect(); }
  // While an entry is active, the menu itself does not claim focus, so the focus is reported on
  // the entry.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Menu()->activeAction()) s.focused = false;
    return s;
  }

 private:
  ChildIds FIds;
};

// ---------------------------------------------------------------- page tabs

class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // Holds a tab index, so the item describes whatever tab is at that position.
  TabAccessible(QTabBar* bar, int index) : FBar(bar), FIndex(index) {}
  // Tabs at or past the bar's current count are invalid and are replaced by ChildIds.
  bool isValid() const override { return FBar && FIndex < FBar->count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FBar ? FBar->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return Interface(FBar); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  void setText(QAccessible::Text, const QString&) override {}
  // Uses the accessible tab name when it is set, and the tab text otherwise, both with mnemonics
  // stripped.
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return {};
    switch (t) {
      case QAccessible::Name: {
        const QString n = AccessibleCaption(FBar->accessibleTabName(FIndex));
        return n.isEmpty() ? AccessibleCaption(FBar->tabText(FIndex)) : n;
      }
      case QAccessible::Description: return FBar->tabToolTip(FIndex);
      case QAccessible::Help: return FBar->tabWhatsThis(FIndex);
      default: return {};
    }
  }
  // Uses the tab's rectangle in the bar, and only while the bar is visible.
  QRect rect() const override { return isValid() && FBar->isVisible() ? GlobalRect(FBar, FBar->tabRect(FIndex)) : QRect(); }
  // Example: with tab 1 current and the bar holding focus, tab 1 is selected and focused. When
  // focus is elsewhere it stays selected but is not focused.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool shown = FBar->isVisible() && FBar->isTabVisible(FIndex);
    s.invisible = !shown;
    s.offscreen = !shown || rect().isEmpty();
    s.disabled = !FBar->isEnabled() || !FBar->isTabEnabled(FIndex);
    s.focusable = s.selectable = !s.disabled;
    s.selected = FBar->currentIndex() == FIndex;
    // Only while the tab row itself has the keyboard focus.
    s.focused = s.selected && FBar->hasFocus();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  // Pressing a disabled tab does nothing, although press is still listed among its actions.
  void doAction(const QString& name) override {
    if (isValid() && name == pressAction() && FBar->isTabEnabled(FIndex)) FBar->setCurrentIndex(FIndex);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QPointer<QTabBar> FBar;
  int FIndex;
};

// Tells screen readers that the focus sits on the current tab, once Qt has
// told them about the tab row.
class TabFocusWatcher : public QObject {
 public:
  // Found again by its name: without a meta-object of its own, a typed
  // findChild would take any child of the bar for one.
  static constexpr const char* Name = "kdvTabFocusWatcher";
  // Parented to the bar so it is destroyed with it, and it filters the bar's events from
  // construction on.
  explicit TabFocusWatcher(QTabBar* bar) : QObject(bar) {
    setObjectName(QLatin1String(Name));
    bar->installEventFilter(this);
  }
  // On focus in or out, it reports a focused-state change on the current tab. It also sends a
  // Focus event for that tab if the bar still has focus when the posted call runs.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
      // A QPointer, because the bar may be deleted before the zero-delay call runs. The call is
      // also dropped when no accessibility client is active or no tab is current.
      QPointer<QTabBar> bar = static_cast<QTabBar*>(o);
      QTimer::singleShot(0, this, [bar] {
        if (!bar || !QAccessible::isActive() || bar->currentIndex() < 0) return;
        QAccessible::State changed;
        changed.focused = true;
        QAccessibleStateChangeEvent ev(bar, changed);
        ev.setChild(bar->currentIndex());
        QAccessible::updateAccessibility(&ev);
        if (bar->hasFocus()) {
          QAccessibleEvent focus(bar, QAccessible::Focus);
          focus.setChild(bar->currentIndex());
          QAccessible::updateAccessibility(&focus);
        }
      });
    }
    // Only observes, and never consumes the focus event.
    return false;
  }
};

class TabBarAccessible : public QAccessibleWidget {
 public:
  // A watcher is created only when the bar has none, so building this interface again does not
  // stack a second filter.
  explicit TabBarAccessible(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {
    if (!bar->findChild<QObject*>(QLatin1String(TabFocusWatcher::Name), Qt::FindDirectChildrenOnly))
      new TabFocusWatcher(bar);
  }
  QTabBar* Bar() const { return static_cast<QTabBar*>(widget()); }
  // The bar's direct tool-button children, listed after the tabs.
  QList<QToolButton*> Buttons() const { return Bar()->findChildren<QToolButton*>(QString(), Qt::FindDirectChildrenOnly); }
  // Tabs come first, then buttons. For example, with 3 tabs and 2 buttons, indices 0–2 are tabs,
  // 3–4 are buttons, and 5 gives null.
  int childCount() const override { return Bar()->count() + static_cast<int>(Buttons().size()); }
  QAccessibleInterface* child(int i) const override {
    if (i < 0) return nullptr;
    if (i < Bar()->count())
      return FIds.Get(reinterpret_cast<const void*>(quintptr(i) + 1), [&] { return new TabAccessible(Bar(), i); });
    const QList<QToolButton*> b = Buttons();
    i -= Bar()->count();
    return i < b.size() ? Interface(b[i]) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (int i = 0; i < childCount(); ++i)
      if (child(i) == c) return i;
    return -1;
  }
  // The current tab is the focus child, and only while the bar itself has keyboard focus.
  QAccessibleInterface* focusChild() const override {
    return Bar()->hasFocus() && Bar()->currentIndex() >= 0 ? child(Bar()->currentIndex()) : nullptr;
  }
  // Without a caption, the bar is named after its current tab. With no current tab the name stays
  // empty.
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString n = AccessibleCaption(widget()->accessibleName());
      if (!n.isEmpty() || Bar()->currentIndex() < 0) return n;
      return child(Bar()->currentIndex())->text(QAccessible::Name);
    }
    return QAccessibleWidget::text(t);
  }
  // While a tab is current, the bar passes its focus state on to that tab.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (Bar()->currentIndex() >= 0) s.focused = false;
    return s;
  }

 private:
  ChildIds FIds;
};

// A tab widget hands its focus to its tab row, which reports it.
class TabWidgetAccessible : public QAccessibleWidget {
 public:
  // Reported as a Client rather than a page-tab container.
  explicit TabWidgetAccessible(QTabWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
  // Focused only when the tab widget itself is the focus widget, not one of its descendants.
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.focused = QApplication::focusWidget() == widget();
    return s;
  }
};

// ---------------------------------------------------------------- windows

// A top-level window of its own class straight on QWidget (the main window)
// is a frame, as Qt's main windows are.
class TopLevelAccessible : public QAccessibleWidget {
 public:
  // Reported with the Window role. Its name falls back to the window title when no caption is set.
  explicit TopLevelAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Window) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString n = AccessibleCaption(widget()->accessibleName());
      return n.isEmpty() ? widget()->windowTitle() : n;
    }
    return QAccessibleWidget::text(t);
  }
};

// Visible Qt::Popup windows only. A popup that contains a combo box's list is left out, because
// that list is already reached through its box.
bool IsOpenPopup(const QWidget* w) {
  if (!w->isVisible() || w->windowType() != Qt::Popup) return false;
  // A combo box's list sits under its box.
  for (QAbstractItemView* v : w->findChildren<QAbstractItemView*>())
    if (ComboOfView(v)) return false;
  return true;
}

// The application with its windows, and besides them every open popup (menus,
// the periodic table), which Qt leaves out.
class ApplicationAccessible : public QAccessibleApplication {
 public:
  // Rebuilt on every call from the current top-level widgets, so indices stay valid only while no
  // popup opens or closes.
  QWidgetList Popups() const {
    QWidgetList l;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (IsOpenPopup(w)) l << w;
    return l;
  }
  int childCount() const override { return QAccessibleApplication::childCount() + static_cast<int>(Popups().size()); }
  // Indices past Qt's own children map to popups. For example, with base 2 and one open menu,
  // child(2) is the menu and child(3) is null.
  QAccessibleInterface* child(int i) const override {
    const int base = QAccessibleApplication::childCount();
    if (i < base) return QAccessibleApplication::child(i);
    const QWidgetList p = Popups();
    return i - base < p.size() ? Interface(p[i - base]) : nullptr;
  }
  // Falls back to the popup list only when Qt's own lookup fails for a non-null interface.
  int indexOfChild(const QAccessibleInterface* c) const override {
    const int i = QAccessibleApplication::indexOfChild(c);
    if (i >= 0 || !c) return i;
    const int k = static_cast<int>(Popups().indexOf(qobject_cast<QWidget*>(c->object())));
    return k < 0 ? -1 : QAccessibleApplication::childCount() + k;
  }
  // The active popup takes precedence over Qt's own focus child.
  QAccessibleInterface* focusChild() const override {
    if (QWidget* p = QApplication::activePopupWidget())
      if (QAccessibleInterface* i = Interface(p)) return i;
    return QAccessibleApplication::focusChild();
  }
};

// The order matters: combo boxes are checked before their views, and editable boxes and their
// lists get null, which leaves them to Qt's own interfaces.
QAccessibleInterface* Factory(const QString&, QObject* o) {
  if (!o) return nullptr;
  if (o == qApp && qobject_cast<QApplication*>(o)) return new ApplicationAccessible;
  if (!o->isWidgetType()) return nullptr;
  auto* w = static_cast<QWidget*>(o);
  if (auto* c = qobject_cast<QComboBox*>(o)) return c->isEditable() ? nullptr : new ComboAccessible(c);
  if (QComboBox* c = ComboOfView(o); c && !c->isEditable())
    return new ComboListAccessible(static_cast<QAbstractItemView*>(o), c);
  if (auto* m = qobject_cast<QMenu*>(o)) return new MenuAccessible(m);
  if (auto* b = qobject_cast<QToolButton*>(o)) return new ToolButtonAccessible(b);
  if (auto* b = qobject_cast<QTabBar*>(o)) return new TabBarAccessible(b);
  if (auto* t = qobject_cast<QTabWidget*>(o)) return new TabWidgetAccessible(t);
  // The check needs a Q_OBJECT subclass declared straight on QWidget. A bare QWidget window, or a
  // subclass without its own meta-object, has QObject as superclass and does not match.
  if (w->isWindow() && w->windowType() == Qt::Window && w->metaObject()->superClass() == &QWidget::staticMetaObject)
    return new TopLevelAccessible(w);
  return nullptr;
}

// Shift+F10 opens the context menu of the control with the focus, as the
// Menu key does.
class ContextMenuKey : public QObject {
 public:
  using QObject::QObject;
  // Acts only on F10 with Shift as the sole modifier, ignoring the keypad flag. Because the filter
  // sits on the application, it also requires the event to be addressed to the enabled focus
  // widget itself, so the key is handled once.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    const auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() != Qt::Key_F10 || (k->modifiers() & ~Qt::KeypadModifier) != Qt::ShiftModifier) return false;
    QWidget* w = QApplication::focusWidget();
    if (!w || o != w || !w->isEnabled()) return false;
    // The menu opens at the centre of the widget's input cursor rectangle, as reported by the
    // widget.
    const QPoint at = w->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
    QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, w->mapToGlobal(at), k->modifiers());
    QApplication::sendEvent(w, &menu);
    // The key press is consumed once the context-menu event has been sent.
    return true;
  }
};

}  // namespace

// Must run once a QApplication exists for the event filter and the application interface to be set
// up. A static flag makes any later call do nothing.
void InstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(Factory);
  // The filter is parented to the application, so it is deleted along with it.
  if (qApp) qApp->installEventFilter(new ContextMenuKey(qApp));
  // The application's interface may have been made before: it is made anew.
  if (qApp)
    if (QAccessibleInterface* app = QAccessible::queryAccessibleInterface(qApp);
        app && !dynamic_cast<ApplicationAccessible*>(app))
      QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(app));
}

}  // namespace kdv

/*
 * Presents a CheckListBox to screen readers as a List whose children are one light interface per
 * row. The list interface creates row interfaces on demand, registers them with QAccessible, keeps
 * their ids by row and deletes them when it is itself destroyed. Row interfaces hold a guarded
 * pointer to the list and read every value live from it. They report invalid once the list is gone
 * or their row index is past the end. The factory answers only for CheckListBox objects and is
 * installed once per process.
 */
#include "controls/CheckListAccessibility.h"

#include "controls/CheckListBox.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>

namespace kdv {

namespace {

// One row: a check box named by its text, or static text for a label row.
class CheckListItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  CheckListItemAccessible(CheckListBox* list, int row) : FList(list), FRow(row) {}
  // A row stays valid while the list exists and its fixed index is below Count; the interface is
  // tied to a position, not to an item.
  bool isValid() const override { return FList && FRow < FList->Count(); }
  // Rows are not QObjects, so they have no object; the parent is reached through the list instead.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return FList ? FList->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FList.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override {
    if (!isValid()) return QString();
    switch (t) {
      case QAccessible::Name:
        return FList->ItemText(FRow);
      case QAccessible::Value:
        return FList->GetValue(FRow);
      case QAccessible::Description:
        return FList->GetItemHint(FRow);
      default:
        return QString();
    }
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect r = FList->ItemRect(FRow);
    // ItemRect is in viewport coordinates, while accessible rectangles are in screen coordinates.
    return QRect(FList->viewport()->mapToGlobal(r.topLeft()), r.size());
  }
  QAccessible::Role role() const override {
    return isValid() && FList->GetIsLabel(FRow) ? QAccessible::StaticText : QAccessible::CheckBox;
  }
  // Label rows are not checkable and read as read-only. A row scrolled out of the viewport, or in
  // a hidden list, reads as invisible and offscreen.
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!isValid()) {
      s.invalid = true;
      return s;
    }
    const bool label = FList->GetIsLabel(FRow);
    s.disabled = !FList->isEnabled() || !FList->GetItemEnabled(FRow);
    s.checkable = !label;
    s.checked = FList->GetState(FRow) == cbChecked;
    s.checkStateMixed = FList->GetState(FRow) == cbGrayed;
    s.readOnly = FList->ReadOnly || label;
    s.focusable = !s.disabled;
    s.selectable = !s.disabled;
    s.focused = FList->hasFocus() && FList->ItemIndex() == FRow;
    s.selected = FList->item(FRow)->isSelected();
    const QRect r = FList->ItemRect(FRow);
    s.invisible = !FList->isVisible() || !FList->viewport()->rect().intersects(r);
    s.offscreen = s.invisible;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override {
    // Label rows offer no actions at all.
    if (!isValid() || FList->GetIsLabel(FRow)) return {};
    return {toggleAction(), setFocusAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid()) return;
    // Toggling is refused on a ReadOnly list; the list's Toggle also ignores disabled and label
    // rows.
    if (name == toggleAction() && !FList->ReadOnly) Toggle();
    else if (name == setFocusAction()) {
      FList->setFocus(Qt::OtherFocusReason);
      FList->SetItemIndex(FRow);
    }
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    return name == toggleAction() ? QStringList{QStringLiteral("Space")} : QStringList{};
  }

 private:
  void Toggle() {
    // The row becomes current first, so focus and selection move with the row being toggled.
    FList->SetItemIndex(FRow);
    FList->Toggle(FRow);
  }
  QPointer<CheckListBox> FList;
  int FRow;
};

class CheckListAccessible : public QAccessibleWidget {
 public:
  explicit CheckListAccessible(CheckListBox* l) : QAccessibleWidget(l, QAccessible::List) {}
  ~CheckListAccessible() override {
    // Every row interface this list registered is deleted with it, so no row outlives its cache.
    for (QAccessible::Id id : std::as_const(FChildren)) QAccessible::deleteAccessibleInterface(id);
  }
  CheckListBox* List() const { return static_cast<CheckListBox*>(widget()); }
  int childCount() const override { return List()->Count(); }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= List()->Count()) return nullptr;
    // Each row index gets one interface, which is reused on later calls even after rows have been
    // reordered.
    auto it = FChildren.constFind(index);
    if (it != FChildren.constEnd()) return QAccessible::accessibleInterface(*it);
    auto* iface = new CheckListItemAccessible(List(), index);
    FChildren.insert(index, QAccessible::registerAccessibleInterface(iface));
    return iface;
  }
  int indexOfChild(const QAccessibleInterface* c) const override {
    for (auto it = FChildren.constBegin(); it != FChildren.constEnd(); ++it)
      if (QAccessible::accessibleInterface(it.value()) == c) return it.key() < List()->Count() ? it.key() : -1;
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint p = List()->viewport()->mapFromGlobal(QPoint(x, y));
    // With existing set, a point below the last row gives no child rather than the past-the-end
    // index.
    const int row = List()->ItemAtPos(p, true);
    return row >= 0 ? child(row) : nullptr;
  }
  QAccessibleInterface* focusChild() const override {
    return List()->hasFocus() && List()->ItemIndex() >= 0 ? child(List()->ItemIndex()) : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    // With no accessible description set, the list's hint text serves as the description.
    if (t == QAccessible::Description && widget()->accessibleDescription().isEmpty())
      return List()->Hint().Text().isEmpty() ? QString() : List()->Hint().Text();
    return QAccessibleWidget::text(t);
  }

 private:
  // Mutable because the const child() fills the cache.
  mutable QHash<int, QAccessible::Id> FChildren;
};

QAccessibleInterface* CheckListFactory(const QString&, QObject* o) {
  if (auto* l = qobject_cast<CheckListBox*>(o)) return new CheckListAccessible(l);
  return nullptr;
}

}  // namespace

void InstallCheckListAccessibility() {
  // Each CheckListBox constructor calls this; the static flag keeps the factory from being
  // installed more than once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(CheckListFactory);
}

}  // namespace kdv

// What a screen reader sees of the periodic-table popup: a menu whose
// children are the element cells in layout order, each a button named by its
// symbol and the element's name that chooses the element when pressed.
#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <vector>

namespace kdv {

class PeriodicTablePopup;

// One element cell.
class ElementCellAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  // cell is an index into the layout, not a child index.
  ElementCellAccessible(PeriodicTablePopup* table, int cell) : FTable(table), FCell(cell) {}
  // Valid only while the popup exists; once it is gone every query returns empty values.
  bool isValid() const override { return !FTable.isNull(); }
  // The cell has no object of its own; its window and parent come through the table.
  QObject* object() const override { return nullptr; }
  QWindow* window() const override;
  QAccessibleInterface* parent() const override;
  // A cell is a leaf: no children, no child at any point and no focus child.
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* focusChild() const override { return nullptr; }
  QString text(QAccessible::Text t) const override;
  // Text is read-only; it always comes from the element.
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return QAccessible::Button; }
  QAccessible::State state() const override;
  // The action interface is the only extra interface offered.
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }
  QStringList actionNames() const override { return {pressAction()}; }
  void doAction(const QString& name) override;
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  // Turns null when the popup is destroyed.
  QPointer<PeriodicTablePopup> FTable;
  int FCell;
};

class ElementTableAccessible : public QAccessibleWidget {
 public:
  explicit ElementTableAccessible(PeriodicTablePopup* t);
  ~ElementTableAccessible() override;
  PeriodicTablePopup* Table() const;
  // Fixed at construction: the count of non-empty layout cells.
  int childCount() const override { return static_cast<int>(FCells.size()); }
  QAccessibleInterface* child(int i) const override;
  int indexOfChild(const QAccessibleInterface* c) const override;
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* focusChild() const override;
  QAccessibleInterface* parent() const override;
  QAccessible::State state() const override;
  QString text(QAccessible::Text t) const override;
  // The reverse of FCells: the child index of a layout cell.
  int ChildOfCell(int cell) const;

  // Installed once by the first popup.
  static QAccessibleInterface* Factory(const QString& className, QObject* o);

 private:
  std::vector<int> FCells;
  // Runs parallel to FCells, one id per child; mutable because the const child() registers
  // interfaces lazily.
  mutable std::vector<QAccessible::Id> FIds;
};

}  // namespace kdv

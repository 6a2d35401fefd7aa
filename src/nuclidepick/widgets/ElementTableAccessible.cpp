/*
 * Shows the periodic-table popup to assistive tools. The table interface has one child per
 * non-empty layout cell. Each child wraps the table and a cell index and reads its name, geometry
 * and state from the popup on every query. Child interfaces are registered on first request and
 * deleted with the table interface. The current cell, used for focus and selection, is the hot
 * cell when there is one, else the chosen element's cell.
 */
#include "nuclidepick/widgets/ElementTableAccessible.h"

#include "decaydata/Nuclide.h"
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/PeriodicTablePopup.h"

#include <QApplication>

namespace kdv {

namespace {
// The cell a screen reader hears as current: the one under the mouse or the
// keys, else the chosen element's.
int CurrentCell(const PeriodicTablePopup* t) {
  return t->HotCell() >= 0 ? t->HotCell() : PeriodicTableCellOf(t->Menu()->Element());
}
}  // namespace

// ---------------------------------------------------------------- cell

QWindow* ElementCellAccessible::window() const { return FTable ? FTable->windowHandle() : nullptr; }

QAccessibleInterface* ElementCellAccessible::parent() const {
  return QAccessible::queryAccessibleInterface(FTable.data());
}

QString ElementCellAccessible::text(QAccessible::Text t) const {
  if (!FTable) return {};
  const ChemicalElement el = FTable->CellElement(FCell);
  // Name is symbol, a space and the name in the menu's language; Description is the name alone;
  // other texts are empty.
  if (t == QAccessible::Name) return ElementSymbol(el) + QLatin1Char(' ') + ElementName(el, FTable->Menu()->Language());
  if (t == QAccessible::Description) return ElementName(el, FTable->Menu()->Language());
  return {};
}

QRect ElementCellAccessible::rect() const {
  if (!FTable) return {};
  const QRect r = FTable->CellRect(FCell);
  // CellRect is in table coordinates, so its corner is mapped to the screen.
  return QRect(FTable->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::State ElementCellAccessible::state() const {
  QAccessible::State s;
  if (!FTable) return s;
  s.disabled = !FTable->CellEnabled(FCell);
  s.focusable = s.selectable = true;
  // Both follow the current cell, and only while the popup is visible, so a hidden popup reports
  // no focused cell.
  s.selected = s.focused = FTable->isVisible() && CurrentCell(FTable) == FCell;
  s.hotTracked = FTable->HotCell() == FCell;
  s.checkable = true;
  // Checked marks the chosen element even while another cell is hot.
  s.checked = FTable->Menu()->Element() == FTable->CellElement(FCell);
  s.invisible = !FTable->isVisible();
  return s;
}

void ElementCellAccessible::doAction(const QString& name) {
  // Only the press action chooses the cell; other names are ignored.
  if (FTable && name == pressAction()) FTable->ChooseCell(FCell);
}

// ---------------------------------------------------------------- table

ElementTableAccessible::ElementTableAccessible(PeriodicTablePopup* t) : QAccessibleWidget(t, QAccessible::PopupMenu) {
  // FCells maps child index to layout cell and skips the gaps, so child i is not in general layout
  // cell i.
  for (int c = 0; c < PeriodicTableCells; ++c)
    if (PeriodicTableLayout[c] != _NoRNXElement) FCells.push_back(c);
}

ElementTableAccessible::~ElementTableAccessible() {
  // Ids still 0 were never registered.
  for (QAccessible::Id id : FIds)
    if (id) QAccessible::deleteAccessibleInterface(id);
}

PeriodicTablePopup* ElementTableAccessible::Table() const { return static_cast<PeriodicTablePopup*>(widget()); }

QAccessibleInterface* ElementTableAccessible::child(int i) const {
  if (i < 0 || i >= childCount()) return nullptr;
  // The id list is sized on the first request, 0 meaning not yet registered, so each child is
  // registered at most once.
  if (FIds.empty()) FIds.assign(FCells.size(), 0);
  if (!FIds[i]) FIds[i] = QAccessible::registerAccessibleInterface(new ElementCellAccessible(Table(), FCells[i]));
  return QAccessible::accessibleInterface(FIds[i]);
}

int ElementTableAccessible::indexOfChild(const QAccessibleInterface* c) const {
  for (int i = 0; i < childCount(); ++i)
    if (FIds.size() > size_t(i) && FIds[i] && QAccessible::accessibleInterface(FIds[i]) == c) return i;
  return -1;
}

QAccessibleInterface* ElementTableAccessible::childAt(int x, int y) const {
  // x and y are screen coordinates; a point on a gap matches no child and gives nullptr.
  const int cell = Table()->CellAt(Table()->mapFromGlobal(QPoint(x, y)));
  for (int i = 0; i < childCount(); ++i)
    if (FCells[i] == cell) return child(i);
  return nullptr;
}

QAccessibleInterface* ElementTableAccessible::focusChild() const {
  if (!Table()->isVisible()) return nullptr;
  for (int i = 0; i < childCount(); ++i)
    if (FCells[i] == CurrentCell(Table())) return child(i);
  return nullptr;
}

// The table's parent is the application's interface, not the widget's parent.
QAccessibleInterface* ElementTableAccessible::parent() const { return QAccessible::queryAccessibleInterface(qApp); }

QAccessible::State ElementTableAccessible::state() const {
  QAccessible::State s = QAccessibleWidget::state();
  s.focused = false;  // the current element's button has it
  return s;
}

QString ElementTableAccessible::text(QAccessible::Text t) const {
  if (t == QAccessible::Name) return QStringLiteral("Elements");
  return QAccessibleWidget::text(t);
}

// Linear search; -1 for a gap cell or a cell outside the layout.
int ElementTableAccessible::ChildOfCell(int cell) const {
  for (int i = 0; i < childCount(); ++i)
    if (FCells[i] == cell) return i;
  return -1;
}

// Returning nullptr for any other object lets Qt try its other factories.
QAccessibleInterface* ElementTableAccessible::Factory(const QString&, QObject* o) {
  if (auto* t = qobject_cast<PeriodicTablePopup*>(o)) return new ElementTableAccessible(t);
  return nullptr;
}

}  // namespace kdv

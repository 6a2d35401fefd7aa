/*
 * Keeps the chosen element, the enabled elements and the group colours, and repaints or rebuilds
 * the popup table when any of them changes. Edits to the filter or the groups arrive through
 * Changed, which normalizes the choice before repainting. The table is made on first use; Popup
 * rebuilds it, clamps it to the screen's available area, then shows and focuses it.
 */
#include "nuclidepick/widgets/ElementPopupMenu.h"

#include "decaydata/NuclideIndex.h"

#include <QApplication>
#include <QScreen>

namespace kdv {

ElementPopupMenu::ElementPopupMenu(QObject* parent) : QObject(parent) {
  FChoice.ElementEnabled().OnChange = [this] { Changed(); };
  FGroups.OnChange = [this] { Changed(); };
}

// The menu owns the table; the QPointer is null once the table is gone, and deleting null does
// nothing.
ElementPopupMenu::~ElementPopupMenu() { delete FTable.data(); }

void ElementPopupMenu::Changed() {
  FChoice.Normalize();
  if (FTable) FTable->update();
}

void ElementPopupMenu::SetElement(ChemicalElement v) {
  FChoice.SetElement(v);
  if (FTable) FTable->update();
}

void ElementPopupMenu::SetLanguage(LanguageId v) {
  if (FLanguage == v) return;
  FLanguage = v;
  if (FTable) FTable->Rebuild();
}

void ElementPopupMenu::SetPathToRNXFile(const QString& v) {
  if (v == FPathToRNXFile) return;
  FPathToRNXFile = v;
  // An empty path loads nothing but still runs Changed.
  if (!v.isEmpty()) NuclideIndex::LoadFromFile(v);
  Changed();
}

PeriodicTablePopup* ElementPopupMenu::Table() {
  if (!FTable) FTable = new PeriodicTablePopup(this);
  return FTable;
}

void ElementPopupMenu::Popup(int X, int Y) {
  PeriodicTablePopup* t = Table();
  t->Rebuild();
  QRect r(QPoint(X, Y), t->sizeHint());
  if (const QScreen* s = QGuiApplication::screenAt(QPoint(X, Y))) {
    const QRect desk = s->availableGeometry();
    // Only the right and bottom edges are clamped: a 300 px wide table asked at X=1800 on a screen
    // whose available right edge is 1919 is moved to left 1620.
    if (r.right() > desk.right()) r.moveRight(desk.right());
    if (r.bottom() > desk.bottom()) r.moveBottom(desk.bottom());
  }
  t->setGeometry(r);
  t->show();
  t->activateWindow();
  t->setFocus();
}

void ElementPopupMenu::Close() {
  if (FTable) FTable->close();
}

}  // namespace kdv

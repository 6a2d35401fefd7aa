// What screen readers see of combo boxes, their lists, menus, page tabs and
// the application's open popups. Interfaces are chosen by type, never by a
// class name, so a renamed class keeps its interface.
#pragma once

#include <QAccessible>
#include <QList>
#include <QPair>

class QWidget;

namespace kdv {

// Installs the interfaces below once (combo boxes, their lists, menus, tab
// bars, the application object); every control that needs them calls it.
void InstallAccessibility();

// A caption as a screen reader should hear it: without mnemonic ampersands
// ("&&" stays one "&") and without padding blanks.
QString AccessibleCaption(const QString& caption);

// The labels whose buddy (or focus control) is the widget, wherever they sit
// in its window: the labelled-by relations of a control.
QList<QPair<QAccessibleInterface*, QAccessible::Relation>> LabelRelations(const QWidget* w);

}  // namespace kdv

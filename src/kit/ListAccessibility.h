// What screen readers see of the extended list boxes: a list whose items
// carry their text, value, check state and the disabled and label flags, and
// offer toggle and select actions.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace kdv {

// Installed once, by the first extended list box.
void InstallListAccessibility();
QAccessibleInterface* ListAccessibilityFactory(const QString& classname, QObject* object);

}  // namespace kdv

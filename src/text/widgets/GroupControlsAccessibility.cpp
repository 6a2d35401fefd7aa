/*
 * Installs, once per process, a Qt accessibility factory that gives colour radio buttons, radio
 * groups and the two kinds of group box their accessible interfaces. Each box kind comes with its
 * own function for reading its caption.
 */
#include "text/widgets/GroupControlsAccessibility.h"

#include "text/widgets/ColorRadioButton.h"
#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/GroupBoxAccessible.h"
#include "text/widgets/RadioButtonAccessible.h"
#include "text/widgets/RadioGroup.h"

#include <QAccessible>

namespace kdv {

namespace {

QString GroupBoxCaptionOf(QWidget* w) { return static_cast<GroupBoxBase*>(w)->PlainCaption(); }
// Removes every '&' mnemonic marker, so a title such as "&Options" is read out as "Options".
QString EffectGroupBoxCaptionOf(QWidget* w) { return QString(static_cast<EffectGroupBoxBase*>(w)->title()).remove('&'); }

// The casts are tried in order and the first match wins, so an object matching several casts gets
// the earlier interface. Radio groups pass themselves as the third argument; plain boxes pass
// nullptr.
QAccessibleInterface* GroupControlsFactory(const QString&, QObject* o) {
  if (auto* b = qobject_cast<ColorRadioButton*>(o)) return new RadioButtonAccessible(b);
  if (auto* g = qobject_cast<RadioGroup*>(o)) return new GroupBoxAccessible(g, GroupBoxCaptionOf, g);
  if (auto* g = qobject_cast<EffectRadioGroup*>(o)) return new GroupBoxAccessible(g, EffectGroupBoxCaptionOf, g);
  if (auto* b = qobject_cast<GroupBoxBase*>(o)) return new GroupBoxAccessible(b, GroupBoxCaptionOf, nullptr);
  if (auto* b = qobject_cast<EffectGroupBoxBase*>(o)) return new GroupBoxAccessible(b, EffectGroupBoxCaptionOf, nullptr);
  // Returning nullptr lets Qt fall back to its other factories for every other object.
  return nullptr;
}

}  // namespace

void InstallGroupControlsAccessibility() {
  // The static flag keeps the factory from being registered twice.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(GroupControlsFactory);
}

}  // namespace kdv

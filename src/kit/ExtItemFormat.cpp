/*
 * Sets the starting colour and frame style of a plain or a selected item format, and raises
 * OnChange when ellipsis use or the whole format changes.
 */
#include "kit/ExtItemFormat.h"

namespace kdv {

ExtItemFormat::ExtItemFormat(bool selected) {
  FColor = selected ? PaleSelectionColor() : QColor(XJColorToQColor(XJSystemColor(15)));
  FStyle = selected ? tsRaised : tsNormal;
}

void ExtItemFormat::SetUseEllipsis(bool v) {
  if (v == FUseEllipsis) return;
  FUseEllipsis = v;
  if (!FMultiLine && OnChange) OnChange();
}

void ExtItemFormat::Assign(const ExtItemFormat& o) {
  auto keep = OnChange;
  *this = o;
  OnChange = keep;
  if (OnChange) OnChange();
}

}  // namespace kdv

/*
 * Copies the four look settings of another item data, then fires OnChange once.
 */
#include "kit/ListItemData.h"

namespace kdv {

void ListItemData::Assign(const ListItemData& o) {
  FAlignment = o.FAlignment;
  FColor = o.FColor;
  FFont = o.FFont;
  FStyle = o.FStyle;
  if (OnChange) OnChange();
}

}  // namespace kdv

/*
 * Stores the language and, on a change, has the item model refresh its texts and repaints; can
 * copy its display settings to another combo.
 */
#include "controls/LangComboBoxBase.h"

namespace kdv {

void LangComboBoxBase::SetLanguage(LanguageId l) {
  if (l == FLanguage) return;
  FLanguage = l;
  LanguageChanged();
}

void LangComboBoxBase::LanguageChanged() {
  ItemModel()->TextsChanged();
  update();
}

void LangComboBoxBase::AssignToComboBox(LangComboBoxBase* Dest) const {
  // A null or identical destination is ignored; only the width is copied, the destination keeps
  // its height.
  if (!Dest || Dest == this) return;
  Dest->resize(width(), Dest->height());
  Dest->SetDropDownColor(DropDownColor());
  Dest->SetDropDownSelColor(DropDownSelColor());
  Dest->SetSelStyle(SelStyle());
  Dest->SetShowFocusRect(ShowFocusRect());
  Dest->SetLanguage(Language());
}

}  // namespace kdv

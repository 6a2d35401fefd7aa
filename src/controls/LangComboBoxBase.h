#pragma once

#include "controls/ComboBoxBase.h"
#include "settings/Units.h"

namespace kdv {

// A combo box whose texts follow the program's language.
class LangComboBoxBase : public ComboBoxBase {
  Q_OBJECT
 public:
  using ComboBoxBase::ComboBoxBase;
  LanguageId Language() const { return FLanguage; }
  void SetLanguage(LanguageId l);
  // Copies width, drop-down colours, selection style, focus rectangle and
  // language; descendants copy their own fields as well.
  virtual void AssignToComboBox(LangComboBoxBase* Dest) const;

 protected:
  virtual void LanguageChanged();

 private:
  LanguageId FLanguage = l_English;
};

}  // namespace kdv

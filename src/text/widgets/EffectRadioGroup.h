// An effect group box with one radio button per item, in columns.
#pragma once

#include "text/widgets/EffectGroupBoxBase.h"
#include "text/widgets/RadioGroupLogic.h"

namespace kdv {

class EffectRadioGroup : public EffectGroupBoxBase, public RadioGroupLogic {
  Q_OBJECT
 public:
  explicit EffectRadioGroup(QWidget* parent = nullptr);
  void ArrangeButtons() override;

 protected:
  ColorRadioButton* NewButton() override;
  void Relayout() override;
};

}  // namespace kdv

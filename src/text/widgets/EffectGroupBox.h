// The plain group frame with an effect caption.
#pragma once

#include "text/widgets/EffectGroupBoxBase.h"

namespace kdv {

class EffectGroupBox : public EffectGroupBoxBase {
  Q_OBJECT
 public:
  using EffectGroupBoxBase::EffectGroupBoxBase;
};

}  // namespace kdv

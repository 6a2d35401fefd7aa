// The plain group frame with a formatted caption.
#pragma once

#include "text/widgets/GroupBoxBase.h"

namespace kdv {

class GroupBox : public GroupBoxBase {
  Q_OBJECT
 public:
  using GroupBoxBase::GroupBoxBase;
};

}  // namespace kdv

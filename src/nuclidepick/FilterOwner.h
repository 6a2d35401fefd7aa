// What owns a main filter and hears of its lists.
#pragma once

#include "settings/Units.h"

namespace kdv {

class NuclideFilter;

// What owns a main filter (the selector panel): hears when the final lists change.
class FilterOwner {
 public:
  virtual ~FilterOwner() = default;
  virtual void RNXFilterListsChanged(NuclideFilter* Sender) = 0;
  virtual LanguageId FilterLanguage() const { return l_English; }
};

}  // namespace kdv

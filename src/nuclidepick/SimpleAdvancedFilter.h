// A criterion of the advanced filter that can be switched off.
#pragma once

#include "nuclidepick/SimpleFilter.h"

namespace kdv {

class SimpleAdvancedFilter : public SimpleFilter {
 public:
  using SimpleFilter::SimpleFilter;
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override = 0;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  virtual bool IsActive() const = 0;

 protected:
  bool FEnabled = false;
};

}  // namespace kdv

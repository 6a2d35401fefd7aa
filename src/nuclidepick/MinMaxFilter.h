// A criterion with two bounds.
#pragma once

#include "nuclidepick/SimpleFilter.h"

namespace kdv {

// A criterion with a lower and an upper bound, each switched on by itself;
// it runs while either bound is on.
class MinMaxFilter : public SimpleFilter {
 public:
  using SimpleFilter::SimpleFilter;
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;
  bool MinEnabled() const { return FMinEnabled; }
  bool MaxEnabled() const { return FMaxEnabled; }
  void SetMinEnabled(bool v);
  void SetMaxEnabled(bool v);

 protected:
  bool FMinEnabled = false, FMaxEnabled = false;
};

}  // namespace kdv

// A half-life with its unit and decay constant.
#pragma once

#include "settings/Units.h"

namespace kdv {

struct HalfLifeRecord {
  float HalfLife = 0;
  DurationUnit TimeUnit = tuYear;
  float Lr = 0;
};

}  // namespace kdv

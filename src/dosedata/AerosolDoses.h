// One inhaled aerosol of a dose data file with its particle sizes.
#pragma once

#include "dosedata/DoseTypes.h"
#include "dosedata/MaterialDoses.h"

#include <QString>
#include <array>
#include <memory>

namespace kdv {

class NuclideDoseData;

// One inhaled aerosol with its 11 particle sizes.
class AerosolDoses {
 public:
  explicit AerosolDoses(NuclideDoseData* owner) : FMORVRNData(owner) {}

  QString FAerosolName;
  QString FModelName;
  std::array<std::unique_ptr<MaterialDoses>, AMADCount> FAerosolDataArr;
  NuclideDoseData* FMORVRNData;
  AgeValues FF1{};

  QString Description() const;
  QString ShortDescription() const;
  QString GetfAString(int aAge) const;
};

}  // namespace kdv

// One material record of a dose data file.
#pragma once

#include "dosedata/DoseTypes.h"

#include <QString>
#include <array>

namespace kdv {

class NuclideDoseData;

// One material record: one chemical form for one route (or one particle size
// of an inhaled aerosol).
class MaterialDoses {
 public:
  MaterialDoses(NuclideDoseData* owner, IntakeRoute path, MaterialKind material)
      : FMORVRNData(owner), FMaterial(material), FIntakePath(path) {}

  NuclideDoseData* FMORVRNData;
  QString FName;
  QString FModelName;
  AgeValues FF1{};
  std::array<DoseArray, MORVAgeCount> FDose{};
  AgeValues FEffDose{};
  MaterialKind FMaterial;
  IntakeRoute FIntakePath;

  QString Description() const;
  QString ShortDescription() const { return Description(); }
  QString GetfAString(int aAge) const;
};

}  // namespace kdv

// The list of radionuclide entries behind the Radionuclides page.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <memory>
#include <vector>

namespace kdv {

// The entries of the Radionuclides page: never empty.
class MixtureList {
 public:
  MixtureList();
  int Count() const { return static_cast<int>(FRNList.size()); }
  NuclideDoseData* GetRNDosesData(int ARNIndex) const;
  // Appends an entry, then loads the nuclide into it (the entry stays when that raises).
  NuclideDoseData* Add(const NuclideId& ARN);
  void Exchange(int ARNIndex1, int ARNIndex2);
  void Remove(int ARNIndex);
  // Takes over loaded entries in place of all; none leaves the list as it is.
  void Replace(std::vector<std::unique_ptr<NuclideDoseData>> entries);
  // One entry holding the nuclide (Co-60 unless told); a failed load sets
  // StartupFailed and raises again.
  void CreateExample(const NuclideKey& nuclide = NuclideKey{_Co, QStringLiteral("60")});
  // The folder the entries read from, set by the caller.
  QString DataDir;

 private:
  std::vector<std::unique_ptr<NuclideDoseData>> FRNList;
};

// Set when start-up cannot go on (the example nuclide did not load).
extern bool StartupFailed;

}  // namespace kdv

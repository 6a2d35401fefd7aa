/*
 * Keeps the owned, ordered entries behind the Radionuclides page and loads nuclides into them from
 * DataDir.
 */
#include "dosedata/MixtureList.h"

namespace kdv {

// Set in the code shown only by CreateExample, when its nuclide fails to load.
bool StartupFailed = false;

MixtureList::MixtureList() { FRNList.push_back(std::make_unique<NuclideDoseData>()); }

NuclideDoseData* MixtureList::GetRNDosesData(int i) const {
  // An index out of range gives nullptr instead of raising.
  return i >= 0 && i < Count() ? FRNList[i].get() : nullptr;
}

NuclideDoseData* MixtureList::Add(const NuclideId& ARN) {
  // Appended before loading, so a raising AssignRNuclide leaves an unloaded entry at the end,
  // which the caller must remove.
  FRNList.push_back(std::make_unique<NuclideDoseData>());
  NuclideDoseData* d = FRNList.back().get();
  d->DataDir = DataDir;
  d->AssignRNuclide(ARN);
  return d;
}

void MixtureList::Exchange(int a, int b) {
  if (a >= 0 && a < Count() && b >= 0 && b < Count()) std::swap(FRNList[a], FRNList[b]);
}

void MixtureList::Remove(int i) {
  if (i >= 0 && i < Count()) FRNList.erase(FRNList.begin() + i);
}

void MixtureList::Replace(std::vector<std::unique_ptr<NuclideDoseData>> entries) {
  if (entries.empty()) return;
  FRNList = std::move(entries);
}

void MixtureList::CreateExample(const NuclideKey& nuclide) {
  // Any other count is reset to one fresh entry; a single existing entry is reused and reloaded.
  if (Count() != 1) {
    FRNList.clear();
    FRNList.push_back(std::make_unique<NuclideDoseData>());
  }
  FRNList[0]->DataDir = DataDir;
  try {
    FRNList[0]->AssignRNuclide(nuclide.El, nuclide.AMass);
  } catch (...) {
    StartupFailed = true;
    throw;
  }
}

}  // namespace kdv

#include "dosedata/MixtureList.h"

bool StartupFailed = false;

TMORVRNList::TMORVRNList() { FRNList.push_back(std::make_unique<TMORVRNDosesData>()); }

TMORVRNDosesData* TMORVRNList::GetRNDosesData(int i) const {
  return i >= 0 && i < Count() ? FRNList[i].get() : nullptr;
}

TMORVRNDosesData* TMORVRNList::Add(const TBasicRNX& ARN) {
  FRNList.push_back(std::make_unique<TMORVRNDosesData>());
  TMORVRNDosesData* d = FRNList.back().get();
  d->DataDir = DataDir;
  d->AssignRNuclide(ARN);
  return d;
}

void TMORVRNList::Exchange(int a, int b) {
  if (a >= 0 && a < Count() && b >= 0 && b < Count()) std::swap(FRNList[a], FRNList[b]);
}

void TMORVRNList::Remove(int i) {
  if (i >= 0 && i < Count()) FRNList.erase(FRNList.begin() + i);
}

void TMORVRNList::CreateExample(const TRNXRec& nuclide) {
  if (Count() != 1) {
    FRNList.clear();
    FRNList.push_back(std::make_unique<TMORVRNDosesData>());
  }
  FRNList[0]->DataDir = DataDir;
  try {
    FRNList[0]->AssignRNuclide(nuclide.El, nuclide.AMass);
  } catch (...) {
    StartupFailed = true;
    throw;
  }
}

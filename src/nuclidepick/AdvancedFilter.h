// The advanced filter: the AND of six criteria.
#pragma once

#include "nuclidepick/AncestorsFilter.h"
#include "nuclidepick/DaughtersFilter.h"
#include "nuclidepick/DecayFilter.h"
#include "nuclidepick/HalfLifeFilter.h"
#include "nuclidepick/MassNumberFilter.h"
#include "nuclidepick/SpectrumFilter.h"

#include <memory>

namespace kdv {

class AdvancedFilter : public SimpleAdvancedFilter {
 public:
  explicit AdvancedFilter(FilterOwner* AOwner);
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  // Being enabled is not enough: the filter counts as active only after RebuildList has found an
  // active criterion, or after Assign has copied a false FIgnored.
  bool IsActive() const override { return FEnabled && !FIgnored; }

  // These accessors hand out the owned criteria by reference, so the references last as long as
  // this filter.
  MassNumberFilter& AMass() { return *FAMass; }
  AncestorsFilter& Ancestors() { return *FAncestors; }
  DaughtersFilter& Daughters() { return *FDaughters; }
  DecayFilter& Decay() { return *FDecay; }
  HalfLifeFilter& HalfLifeTime() { return *FHalfLifeTime; }
  SpectrumFilter& Spectrum() { return *FSpectrum; }
  const MassNumberFilter& AMass() const { return *FAMass; }
  const AncestorsFilter& Ancestors() const { return *FAncestors; }
  const DaughtersFilter& Daughters() const { return *FDaughters; }
  const DecayFilter& Decay() const { return *FDecay; }
  const HalfLifeFilter& HalfLifeTime() const { return *FHalfLifeTime; }
  const SpectrumFilter& Spectrum() const { return *FSpectrum; }

  // True when the last RebuildList saw no active criterion, or when Assign copied it as true.
  bool Ignored() const { return FIgnored; }
  // Remembered by the advanced dialog between openings.
  int FFormLastPage = 0;
  bool FFormIsMoreWidth = false;

 private:
  void Hook(SimpleFilter& criterion);
  // Each criterion is owned here and set once in the constructor, which hooks its OnChange.
  std::unique_ptr<MassNumberFilter> FAMass;
  std::unique_ptr<AncestorsFilter> FAncestors;
  std::unique_ptr<DaughtersFilter> FDaughters;
  std::unique_ptr<DecayFilter> FDecay;
  std::unique_ptr<HalfLifeFilter> FHalfLifeTime;
  std::unique_ptr<SpectrumFilter> FSpectrum;
  // Starts true, so a new filter stays inactive until RebuildList finds an active criterion.
  bool FIgnored = true;
};

}  // namespace kdv

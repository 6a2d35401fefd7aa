/*
 * Combines six owned sub-criteria, all created with the same owner, into one filter whose list is
 * the intersection of the active criteria's lists. Each criterion's OnChange is routed to this
 * filter's Changed while the filter is enabled. Assign suspends that routing while it copies all
 * six criteria.
 */
#include "nuclidepick/AdvancedFilter.h"

namespace kdv {

AdvancedFilter::AdvancedFilter(FilterOwner* AOwner)
    : SimpleAdvancedFilter(AOwner),
      FAMass(std::make_unique<MassNumberFilter>(AOwner)),
      FAncestors(std::make_unique<AncestorsFilter>(AOwner)),
      FDaughters(std::make_unique<DaughtersFilter>(AOwner)),
      FDecay(std::make_unique<DecayFilter>(AOwner)),
      FHalfLifeTime(std::make_unique<HalfLifeFilter>(AOwner)),
      FSpectrum(std::make_unique<SpectrumFilter>(AOwner)) {
  // Hooking replaces whatever OnChange handler each criterion had.
  for (SimpleFilter* c : std::initializer_list<SimpleFilter*>{
           FAMass.get(), FAncestors.get(), FDaughters.get(), FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()})
    Hook(*c);
}

void AdvancedFilter::Hook(SimpleFilter& criterion) {
  criterion.OnChange = [this](SimpleFilter*) {
    if (FEnabled) Changed();
  };
}

void AdvancedFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const AdvancedFilter*>(&Value)) {
    // Copy the criteria quietly, then notify once.
    const bool enabled = FEnabled;
    FEnabled = false;
    FAMass->Assign(*v->FAMass);
    FAncestors->Assign(*v->FAncestors);
    FDaughters->Assign(*v->FDaughters);
    FDecay->Assign(*v->FDecay);
    FHalfLifeTime->Assign(*v->FHalfLifeTime);
    FSpectrum->Assign(*v->FSpectrum);
    FEnabled = enabled;
    FIgnored = v->FIgnored;
    FFormLastPage = v->FFormLastPage;
    FFormIsMoreWidth = v->FFormIsMoreWidth;
  }
  SimpleAdvancedFilter::Assign(Value);
}

void AdvancedFilter::RebuildList() {
  // FIgnored stays true until the first active criterion, so IntersectList gets true for that one
  // and false for the later ones. With no active criterion the list stays cleared, FIgnored stays
  // true, IsActive returns false and the element set is not rebuilt.
  FIgnored = true;
  ClearList();
  const bool active[6] = {FAMass->IsActive(), FAncestors->IsActive(), FDaughters->IsActive(),
                          FDecay->IsActive(), FHalfLifeTime->IsActive(), FSpectrum->IsActive()};
  const SimpleFilter* criteria[6] = {FAMass.get(), FAncestors.get(), FDaughters.get(),
                                           FDecay.get(), FHalfLifeTime.get(), FSpectrum.get()};
  for (int k = 0; k < 6; ++k) {
    if (!active[k]) continue;
    IntersectList(criteria[k]->RNXList(), FIgnored);
    FIgnored = false;
  }
  if (!FIgnored) ElementsFromList();
}

}  // namespace kdv

// Nuclide filters on the built-in index: a spectrum criterion that reads every
// nuclide's lines, and a full rebuild with all six criteria active.
#include "nuclidepick/NuclideFilter.h"

#include <benchmark/benchmark.h>

namespace kdv {

namespace {

// Builds the spectra data as well as the index, since the spectrum criterion reads each nuclide's
// lines; the benchmarks are skipped when the index has no items.
bool IndexReady(benchmark::State& state) {
  NuclideIndex::StartUp();
  NuclideIndex::CreateRNXSpectraData();
  if (NuclideIndex::HasItems()) return true;
  state.SkipWithError("no built-in index");
  return false;
}

void BM_SpectrumGammaEnergyWindow(benchmark::State& state) {
  if (!IndexReady(state)) return;
  SpectrumFilter s(nullptr);
  s.SetMax(soGammaEnergy, 0.7f);
  s.SetMin(soGammaEnergy, 0.6f);
  // The options are a bit mask with one bit per spectrum criterion; only the gamma energy bit is
  // set here, so only the window 0.6 to 0.7 applies.
  s.SetOptions(1u << soGammaEnergy);
  s.SetEnabled(true);
  for (auto _ : state) {
    s.RebuildList();
    benchmark::DoNotOptimize(s.RNXList().Count());
  }
  state.SetLabel(std::to_string(s.RNXList().Count()) + " nuclides pass");
}
BENCHMARK(BM_SpectrumGammaEnergyWindow)->Unit(benchmark::kMillisecond);

void BM_AdvancedFullRebuild(benchmark::State& state) {
  if (!IndexReady(state)) return;
  NuclideFilter f;
  AdvancedFilter& a = f.Advanced();
  a.AMass().SetMinValue(20);
  a.AMass().SetMinEnabled(true);
  a.Ancestors().SetCountSet(0x7);
  a.Ancestors().SetEnabled(true);
  a.Daughters().SetCountSet(0x3);
  a.Daughters().SetEnabled(true);
  // An OR set: a nuclide passes if its decay has the beta-minus or the alpha bit.
  a.Decay().SetOrSet((1u << NuclideIndex::dfxBetaMinus) | (1u << NuclideIndex::dfxAlpha));
  a.Decay().SetEnabled(true);
  // The units are set before the value, so the bound reads as 10 minutes.
  a.HalfLifeTime().SetMinUnits(tuMin);
  a.HalfLifeTime().SetMinValue(10);
  a.HalfLifeTime().SetMinEnabled(true);
  a.Spectrum().SetMax(soGammaEnergy, 2);
  a.Spectrum().SetMin(soGammaEnergy, 0.1f);
  a.Spectrum().SetMax(soTotal, 10);
  // Both the gamma energy window and the total bound, which has only a maximum, are active.
  a.Spectrum().SetOptions((1u << soGammaEnergy) | (1u << soTotal));
  a.Spectrum().SetEnabled(true);
  a.SetEnabled(true);
  for (auto _ : state) {
    // Each of the six sub-filters is rebuilt inside the loop, so the time covers all of them and
    // not just the final combining step.
    a.AMass().RebuildList();
    a.Ancestors().RebuildList();
    a.Daughters().RebuildList();
    a.Decay().RebuildList();
    a.HalfLifeTime().RebuildList();
    a.Spectrum().RebuildList();
    a.Changed();  // the AND of the six, then the main filter's final lists
    benchmark::DoNotOptimize(f.FullRNXList().Count());
  }
  state.SetLabel(std::to_string(f.FullRNXList().Count()) + " nuclides pass");
}
BENCHMARK(BM_AdvancedFullRebuild)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kdv

// The selector panel over the whole built-in index: a full filter refresh with
// the default filter, and one element choice in the element box.
#include "nuclidepick/widgets/NuclidePanel.h"

#include <benchmark/benchmark.h>

namespace kdv {

namespace {

bool IndexReady(benchmark::State& state) {
  NuclideIndex::StartUp();
  if (NuclideIndex::HasItems()) return true;
  state.SkipWithError("no built-in index");
  return false;
}

void BM_PanelFilterRefresh(benchmark::State& state) {
  if (!IndexReady(state)) return;
  NuclidePanel panel;
  panel.SetElementAndAMass(_Co, "60");
  for (auto _ : state) {
    panel.Filter().Changed();  // what every filter change ends in
    benchmark::DoNotOptimize(panel.RNXCount());
  }
  state.SetLabel(std::to_string(panel.RNXCount()) + " nuclides, " + std::to_string(panel.ElCount()) + " elements");
}
BENCHMARK(BM_PanelFilterRefresh)->Unit(benchmark::kMillisecond);

void BM_PanelElementChoice(benchmark::State& state) {
  if (!IndexReady(state)) return;
  NuclidePanel panel;
  panel.SetElementAndAMass(_Co, "60");
  const int co = panel.cbElement()->findText("Co"), cs = panel.cbElement()->findText("Cs");
  bool flip = false;
  for (auto _ : state) {
    // The same path as a choice in the box's list.
    emit panel.cbElement()->activated((flip = !flip) ? cs : co);
    benchmark::DoNotOptimize(panel.AMass());
  }
}
BENCHMARK(BM_PanelElementChoice)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kdv

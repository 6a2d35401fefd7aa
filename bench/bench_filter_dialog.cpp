// The advanced filter dialog's refresh (result lists and spectrum lines list)
// after the gamma energy window changes, over every nuclide of the built-in index.
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "nuclidepick/widgets/NuclidePanel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace kdv {

namespace {

void RefreshAfterGammaWindow(benchmark::State& state, float lo, float hi) {
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) {
    state.SkipWithError("no built-in index");
    return;
  }
  if (NuclideIndex::SpectraData().empty()) NuclideIndex::CreateRNXSpectraData();
  NuclidePanel panel;
  AdvancedFilterDialog form;
  form.SetAdvancedFilter(panel.Filter().Advanced(), &panel);
  form.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
  form.SetIsMoreWidth(true);
  form.SetLinesKind(lkGamma);
  form.show();
  QApplication::processEvents();
  // The criterion is on, so each change also runs the filter and the panel.
  panel.Filter().Advanced().SetEnabled(true);
  auto& s = panel.Filter().Advanced().Spectrum();
  s.SetEnabled(true);
  s.SetOptions(1u << soGammaEnergy);
  bool flip = false;
  for (auto _ : state) {
    // Alternate the upper bound by a hair so every round is a real change.
    flip = !flip;
    s.SetMin(soGammaEnergy, lo);
    s.SetMax(soGammaEnergy, flip ? hi : hi * 0.9999f);  // the panel refreshes, then the dialog
    QApplication::processEvents();
  }
  state.counters["lines"] = double(form.Lines().Lines.size());
  state.counters["too_long"] = form.Lines().TooLong;
}

void BM_FilterDialogGamma0to10MeV(benchmark::State& state) { RefreshAfterGammaWindow(state, 0, 10); }
void BM_FilterDialogGamma06to07MeV(benchmark::State& state) { RefreshAfterGammaWindow(state, 0.6f, 0.7f); }

}  // namespace

BENCHMARK(BM_FilterDialogGamma0to10MeV)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterDialogGamma06to07MeV)->Unit(benchmark::kMillisecond);

}  // namespace kdv

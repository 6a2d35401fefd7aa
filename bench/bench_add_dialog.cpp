// The "Add radionuclides" dialog with 900 offered nuclides: opening it, "<<"
// and OK as the mixture page runs them, and "<<" alone.
#include "nuclidepick/NuclideFilters.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOffered = 900;

bool Source900(benchmark::State& state, TAddRNuclidesSource& source) {
  TRNXindex::StartUp();
  if (TRNXindex::ItemCount() < kOffered) {
    state.SkipWithError("no built-in index");
    return false;
  }
  // Every other nuclide and then the rest, so the base list is not in index order.
  QStringList names;
  for (int i = 0; i < TRNXindex::ItemCount() && names.size() < kOffered; i += 2) names << TRNXindex::GetItem(i)->RNXname();
  for (int i = 1; i < TRNXindex::ItemCount() && names.size() < kOffered; i += 2) names << TRNXindex::GetItem(i)->RNXname();
  TXJRNXFilter filter;
  filter.SetRNXList(names);
  filter.SetUseRNXFilter(true);
  source = TAddRNuclidesSource::FromFilter(filter);
  return static_cast<int>(source.Nuclides.size()) == kOffered;
}

void BM_AddDialogOpenAddAllOK(benchmark::State& state) {
  TAddRNuclidesSource source;
  if (!Source900(state, source)) return;
  size_t returned = 0;
  for (auto _ : state) {
    TAddRNuclidesForm form(source);
    form.show();
    QApplication::processEvents();
    form.bAddAll()->click();
    QApplication::processEvents();  // the chosen list lays out and paints
    form.bbOK()->click();
    returned = form.ChosenRecords().size();
    benchmark::DoNotOptimize(returned);
  }
  state.SetLabel(std::to_string(returned) + " records returned");
}
BENCHMARK(BM_AddDialogOpenAddAllOK)->Unit(benchmark::kMillisecond);

void BM_AddDialogAddAllOnly(benchmark::State& state) {
  TAddRNuclidesSource source;
  if (!Source900(state, source)) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<TAddRNuclidesForm>(source);
    form->show();
    QApplication::processEvents();
    state.ResumeTiming();
    form->bAddAll()->click();
    QApplication::processEvents();
    state.PauseTiming();
    form.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_AddDialogAddAllOnly)->Unit(benchmark::kMillisecond);

}  // namespace

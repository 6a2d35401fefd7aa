// The "Add radionuclides" dialog with 900 offered nuclides: opening it, "<<"
// and OK as the mixture page runs them, and "<<" alone.
#include "nuclidepick/NuclideFilter.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"

#include <QApplication>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace kdv {

namespace {

constexpr int kOffered = 900;

bool Source900(benchmark::State& state, AddNuclidesSource& source) {
  NuclideIndex::StartUp();
  if (NuclideIndex::ItemCount() < kOffered) {
    state.SkipWithError("no built-in index");
    return false;
  }
  // Every other nuclide and then the rest, so the base list is not in index order.
  QStringList names;
  for (int i = 0; i < NuclideIndex::ItemCount() && names.size() < kOffered; i += 2) names << NuclideIndex::GetItem(i)->RNXname();
  for (int i = 1; i < NuclideIndex::ItemCount() && names.size() < kOffered; i += 2) names << NuclideIndex::GetItem(i)->RNXname();
  NuclideFilter filter;
  filter.SetRNXList(names);
  filter.SetUseRNXFilter(true);
  source = AddNuclidesSource::FromFilter(filter);
  return static_cast<int>(source.Nuclides.size()) == kOffered;
}

void BM_AddDialogOpenAddAllOK(benchmark::State& state) {
  AddNuclidesSource source;
  if (!Source900(state, source)) return;
  size_t returned = 0;
  for (auto _ : state) {
    AddNuclidesDialog form(source);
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
  AddNuclidesSource source;
  if (!Source900(state, source)) return;
  for (auto _ : state) {
    state.PauseTiming();
    auto form = std::make_unique<AddNuclidesDialog>(source);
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

}  // namespace kdv

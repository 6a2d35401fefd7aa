// The spectrum summary of the whole index against a pass that only sums the
// Yield fields of the same stream, and the largest Materials table.
#include "decaydata/NuclideIndex.h"
#include "dosedata/DoseTables.h"
#include "dosedata/SampleData.h"

#include <QFile>
#include <QResource>
#include <benchmark/benchmark.h>

#include <cstring>

namespace kdv {

namespace {

void BM_SumYieldsBaseline(benchmark::State& state) {
  NuclideIndex::StartUp();
  QResource res(NuclideIndex::ResourcePath("Spectra"));
  if (!res.isValid()) {
    state.SkipWithError("no built-in spectra");
    return;
  }
  const char* data = reinterpret_cast<const char*>(res.data());
  const qint64 n = res.size() / 9;
  for (auto _ : state) {
    double sum = 0;
    for (qint64 i = 0; i < n; ++i) {
      float y;
      std::memcpy(&y, data + i * 9 + 5, 4);
      sum += y;
    }
    benchmark::DoNotOptimize(sum);
  }
}
BENCHMARK(BM_SumYieldsBaseline)->Unit(benchmark::kMicrosecond);

void BM_CreateRNXSpectraData(benchmark::State& state) {
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) {
    state.SkipWithError("no built-in index");
    return;
  }
  for (auto _ : state) {
    NuclideIndex::CreateRNXSpectraData();
    benchmark::DoNotOptimize(NuclideIndex::SpectraData().data());
  }
}
BENCHMARK(BM_CreateRNXSpectraData)->Unit(benchmark::kMicrosecond);

// Pu-239 of the sample set has four aerosols: with all 11 sizes, every
// material checked and organs shown this is the largest table it offers.
void BM_LargestMaterialsTable(benchmark::State& state) {
  NuclideDoseData data;
  MakeSampleData(NuclideKey{_Pu, "239"}, data);
  MaterialsChoice choice;
  choice.Injection = true;
  choice.AMAD.fill(true);
  choice.ShowOrgans = true;
  GridStore grid;
  SetupMaterialsGrid(grid);
  for (auto _ : state) {
    BuildMaterialsTable(data, choice, grid);
    benchmark::DoNotOptimize(grid.RowCount());
  }
  state.SetLabel(std::to_string(grid.RowCount()) + " rows");
}
BENCHMARK(BM_LargestMaterialsTable)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kdv

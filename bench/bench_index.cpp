// Loading the built-in nuclide index with all its lists, against a baseline
// that only copies the same bytes.
#include "decaydata/RNXData.h"
#include "decaydata/NuclideIndex.h"

#include <QFile>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace kdv {

namespace {

QByteArray IndexBytes() {
  QFile f(NuclideIndex::ResourcePath("Index"));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void BM_IndexCopyBaseline(benchmark::State& state) {
  QFile f(NuclideIndex::ResourcePath("Index"));
  if (!f.open(QIODevice::ReadOnly)) {
    state.SkipWithError("no built-in index");
    return;
  }
  for (auto _ : state) {
    f.seek(0);
    QByteArray bytes = f.readAll();
    std::vector<char> copy(bytes.begin(), bytes.end());
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * f.size());
}
BENCHMARK(BM_IndexCopyBaseline)->Unit(benchmark::kMicrosecond);

// The whole start-up load: resource, records, ranges, ancestors, all lists.
void BM_IndexStartUp(benchmark::State& state) {
  if (IndexBytes().isEmpty()) {
    state.SkipWithError("no built-in index");
    return;
  }
  for (auto _ : state) {
    NuclideIndex::StartUp();
    benchmark::DoNotOptimize(NuclideIndex::ItemCount());
  }
  NuclideIndex::ShutDown();
}
BENCHMARK(BM_IndexStartUp)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace kdv

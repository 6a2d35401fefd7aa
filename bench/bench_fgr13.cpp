// The import of the public data files: the whole shared folder into a data
// folder, as the build does it (target: under 1 s).
#include "decaydata/NuclideIndex.h"
#include "dosedata/Fgr13Import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace kdv {

namespace {

void BM_ImportFgr13(benchmark::State& state) {
  const QString source = QStringLiteral(KDV_FGR13_DIR);
  if (!QFile::exists(QDir(source).filePath("FGR13ING.GDB"))) {
    state.SkipWithError("the public data files are not in " KDV_FGR13_DIR);
    return;
  }
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) {
    state.SkipWithError("no built-in nuclide index");
    return;
  }
  QTemporaryDir tmp;
  int nuclides = 0;
  for (auto _ : state) {
    Fgr13Result result;
    QString error;
    if (!ImportFgr13(source, tmp.filePath("PublicData"), result, error)) {
      state.SkipWithError(qPrintable(error));
      break;
    }
    nuclides = static_cast<int>(result.data.size());
  }
  state.counters["nuclides"] = nuclides;
}
BENCHMARK(BM_ImportFgr13)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kdv

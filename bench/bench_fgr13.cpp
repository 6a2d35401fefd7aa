// The import of the public data files: the whole shared folder into a data
// folder, as the build does it (target: under 1 s); and the refusal of line
// floods by the readers.
#include "decaydata/NuclideIndex.h"
#include "dosedata/DoseDataText.h"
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

// Hostile inputs of the readers: 64 MiB of line ends after a valid header (an
// archive of 64 KB unpacks to that), refused line by line (target: under 2 s
// and 200 MB, where a list of every line took 15 s and 1.9 GB).
void BM_RefuseLineFlood_Fgr13(benchmark::State& state) {
  const QByteArray bytes = QByteArray("Ingestion Dose Coefficients\n"
                                      "Nuclide  Age    f1       St_Wall   ULI_Wall  LLI_Wall  Thymus    Lung_66   h_Rem     e_50\n") +
                           QByteArray(64 * 1024 * 1024, '\n');
  for (auto _ : state) {
    Fgr13Table table;
    QString error;
    if (ParseFgr13File(bytes, QStringLiteral("FGR13ING.GDB"), Fgr13Kind::IngestionGdb, table, error))
      state.SkipWithError("a flood of line ends was accepted");
  }
}
BENCHMARK(BM_RefuseLineFlood_Fgr13)->Unit(benchmark::kMillisecond);

void BM_RefuseLineFlood_TextForm(benchmark::State& state) {
  QString text = DoseDataTextHeader() + QLatin1Char('\n');
  text += QString(30 * 1024 * 1024, QLatin1Char('\n'));
  for (auto _ : state) {
    std::vector<std::unique_ptr<NuclideDoseData>> data;
    QString error;
    if (!ParseDoseDataText(text, data, error) || !data.empty()) state.SkipWithError("unexpected result");
  }
}
BENCHMARK(BM_RefuseLineFlood_TextForm)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kdv

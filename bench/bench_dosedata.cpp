// Dose data files: loading the largest sample file against a baseline that
// only reads its bytes, and listing a folder with a file for every nuclide.
#include "decaydata/NuclideIndex.h"
#include "dosedata/DataFolderScan.h"
#include "dosedata/SampleData.h"
#include "dosedata/NuclideDoseData.h"
#include "settings/Preferences.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace kdv {

namespace {

struct SampleFolder {
  QTemporaryDir dir;
  QString largest;  // nuclide name
  qint64 largestSize = 0;
  SampleFolder() {
    QString error;
    WriteSampleFolder(dir.path(), SampleNuclides(), error);
    for (const QFileInfo& fi : QDir(dir.path()).entryInfoList({"*.ulz"}, QDir::Files)) {
      if (fi.size() > largestSize) {
        largestSize = fi.size();
        largest = fi.completeBaseName();
      }
    }
  }
};

SampleFolder& Samples() {
  static SampleFolder s;
  return s;
}

void BM_ReadBytesBaseline(benchmark::State& state) {
  const QString path = QDir(Samples().dir.path()).filePath(Samples().largest + ".ulz");
  for (auto _ : state) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QByteArray b = f.readAll();
    benchmark::DoNotOptimize(b.data());
  }
  state.SetLabel(Samples().largest.toStdString() + ", " + std::to_string(Samples().largestSize) + " bytes");
}
BENCHMARK(BM_ReadBytesBaseline)->Unit(benchmark::kMicrosecond);

void BM_LoadLargestSampleFile(benchmark::State& state) {
  const NuclideKey rec = NuclideIndex::GetRNXRecByString(Samples().largest);
  for (auto _ : state) {
    NuclideDoseData d;
    d.DataDir = Samples().dir.path();
    d.SetRNuclide(rec);
    benchmark::DoNotOptimize(d.AerosolDataCount());
  }
}
BENCHMARK(BM_LoadLargestSampleFile)->Unit(benchmark::kMicrosecond);

// A folder with a file for every nuclide of the index that lives 10 minutes or more.
void BM_ListAndSortAllFolder(benchmark::State& state) {
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) {
    state.SkipWithError("no built-in index");
    return;
  }
  static QTemporaryDir dir;
  static bool written = false;
  if (!written) {
    QString error;
    written = WriteSampleFolder(dir.path() + "/KelvoData", AllSampleNuclides(), error);
  }
  Preferences pref(dir.filePath("KelvoDataVivudo"));
  NuclideList list;
  for (auto _ : state) {
    DataFolderScan::ListNuclides(pref.WXNDir(), list);
    benchmark::DoNotOptimize(list.Count());
  }
  state.SetLabel(std::to_string(list.Count()) + " files");
}
BENCHMARK(BM_ListAndSortAllFolder)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kdv

// kdv-bench: one application object (offscreen) so that widget benchmarks
// can paint, then Google Benchmark's own command line.
#include "settings/RuntimeFolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

using namespace kdv;

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  EnsureRuntimeFolder();
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

// The grid's paint of one full viewport against the row count (the cost must
// not grow with rows), and a sort of 10,000 rows by a float column.
#include "grid/widgets/GridView.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <random>

namespace kdv {

namespace {

// Every row has its number; the rows around the shown part (top) have all 32
// texts. The rest stay empty: a sparse store pays nothing for them, and the
// paint reads only the shown rows either way.
void Fill(GridStore& d, int rows, int top) {
  d.SetSize(32, rows + 1);
  d.SetFixedCols(1);
  d.SetFixedRows(1);
  for (int c = 0; c < 32; ++c) d.SetCell(c, 0, QStringLiteral("Title %1").arg(c));
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> dist(1e-12, 1e-6);
  for (int r = 1; r <= rows; ++r) {
    d.SetCell(0, r, QString::number(r));
    if (r < top - 5 || r > top + 60) continue;
    for (int c = 1; c < 32; ++c) d.SetCell(c, r, QString::number(dist(gen), 'E', 2));
  }
}

void BM_GridPaint(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  GridView grid;
  grid.resize(1008 + 2, 600 + 2);  // the frame takes one pixel each side
  grid.setAttribute(Qt::WA_DontShowOnScreen);
  grid.show();
  Fill(grid.Data(), rows, rows / 2);
  grid.SetTopRow(rows / 2);
  QImage img(grid.viewport()->size(), QImage::Format_RGB32);
  for (auto _ : state) {
    QPainter p(&img);
    grid.PaintTo(p, img.rect());
  }
  state.SetLabel(std::to_string(grid.viewport()->width()) + "x" + std::to_string(grid.viewport()->height()));
}
BENCHMARK(BM_GridPaint)->Arg(100)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_GridSort(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> dist(-1e6, 1e6);
  std::vector<QString> values(rows);
  for (QString& v : values) v = QString::number(dist(gen), 'f', 3);
  for (auto _ : state) {
    state.PauseTiming();
    GridStore d;
    d.SetSize(4, rows + 1);
    d.SetColValueType(1, vtFloat);
    for (int r = 1; r <= rows; ++r) {
      d.SetCell(1, r, values[r - 1]);
      d.SetCell(2, r, values[rows - r]);
    }
    state.ResumeTiming();
    d.Sort(1, stAscending);
    benchmark::DoNotOptimize(d.RawText(1, 1));
  }
}
BENCHMARK(BM_GridSort)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

}  // namespace kdv

// The Radionuclides page: recomputing e for 1,000 rows, doses and their total
// after a unit change for 1,000 rows with intakes, and adding 900
// nuclides through the Add radionuclides dialog's "<<" and OK into the page.
#include "app/MixturePage.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"
#include "settings/Preferences.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace kdv {

namespace {

// One sample folder of every nuclide with a half-life of 10 minutes or more.
QString SampleFolder(benchmark::State& state) {
  static QTemporaryDir dir;
  static bool written = false, ok = false;
  if (!written) {
    written = true;
    NuclideIndex::StartUp();
    QString error;
    ok = NuclideIndex::HasItems() && WriteSampleFolder(dir.path(), AllSampleNuclides(), error);
    if (ok) {
      auto* p = new Preferences(dir.filePath("KelvoDataVivudo"));
      p->SetWXNDir(dir.path());
      ResetProgramPreference(p);
      FillAvailableLists(p->WXNDir());
    }
  }
  if (!ok) state.SkipWithError("no built-in index or the sample folder could not be written");
  return ok ? dir.path() : QString();
}

// 1,000 rows cycling through the available nuclides, half of them inhaled,
// so both look-up kinds are measured.
struct Rows1000 {
  explicit Rows1000(const QString& dir) {
    list.DataDir = dir;
    table.SetupGrid();
    std::vector<NuclideKey> recs;
    for (int i = 0; static_cast<int>(recs.size()) < 1000; i = (i + 1) % AvailableRNList.Count())
      recs.push_back(NuclideIndex::GetRNXRecByString(AvailableRNList.Strings(i)));
    ForceCellUpdate = true;
    table.AddNuclides(recs);
    ForceCellUpdate = false;
    for (int r = 1; r < table.DataRowCount(); r += 2) {
      table.StoreLast(r);
      table.SetEditText(mcRoute, r, QStringLiteral("Inhalation"));
    }
  }
  MixtureList list;
  GridStore grid;
  MixtureTable table{grid, list};
};

void BM_MixtureRecompute1000Rows(benchmark::State& state) {
  const QString dir = SampleFolder(state);
  if (dir.isEmpty()) return;
  Rows1000 m(dir);
  for (auto _ : state) {
    m.table.Recompute();
    benchmark::DoNotOptimize(m.grid.Cell(mcDose, 1000));
  }
  state.SetLabel(std::to_string(m.list.Count()) + " entries, " + std::to_string(m.grid.RowCount() - 1) + " rows");
}
BENCHMARK(BM_MixtureRecompute1000Rows)->Unit(benchmark::kMillisecond);

// Every row with an intake, the columns shown: a unit change shows every e,
// intake and dose and the total in the new units.
void BM_MixtureDoses1000Rows(benchmark::State& state) {
  const QString dir = SampleFolder(state);
  if (dir.isEmpty()) return;
  Rows1000 m(dir);
  m.table.SetDosesShown(true);
  for (int r = 1; r < m.table.DataRowCount(); ++r) m.table.SetIntakeBq(r, 100.0 * r);
  bool milli = false;
  for (auto _ : state) {
    milli = !milli;
    m.table.SetUnits(milli ? du_mSv : du_Sv, milli ? au_kBq : au_Bq);
    benchmark::DoNotOptimize(m.grid.Cell(mcCommittedDose, m.table.TotalRow()));
  }
  state.SetLabel(std::to_string(m.table.DataRowCount() - 1) + " rows with intakes");
}
BENCHMARK(BM_MixtureDoses1000Rows)->Unit(benchmark::kMillisecond);

void BM_MixtureAdd900ThroughDialog(benchmark::State& state) {
  const QString dir = SampleFolder(state);
  if (dir.isEmpty()) return;
  if (AvailableRNList.Count() < 900) {
    state.SkipWithError("fewer than 900 sample nuclides");
    return;
  }
  // The dialog offers the first 900 available nuclides.
  AddNuclidesSource source;
  for (int i = 0; i < 900; ++i) {
    Nuclide* n = NuclideIndex::FindRNX(AvailableRNList.Strings(i));
    source.Nuclides.push_back(n);
    source.Elements.Include(n->Element);
  }
  MixtureList list;
  list.DataDir = dir;
  list.CreateExample();
  MixturePage page(list);
  page.resize(1000, 600);
  page.show();
  page.SetUp();
  const auto saved = MixturePage::RunAddDialog;
  MixturePage::RunAddDialog = [&](const AddNuclidesSource&, std::vector<Nuclide*>& l, QWidget* parent) {
    AddNuclidesDialog form(source, parent);
    form.show();
    QApplication::processEvents();
    form.bAddAll()->click();
    form.bbOK()->click();
    l = form.ChosenRecords();
    return true;
  };
  int rows = 0;
  for (auto _ : state) {
    page.tbAddRNClick();
    QApplication::processEvents();  // the page repaints
    rows = page.sgMixture->RowCount() - 1;
    state.PauseTiming();
    page.tbClearListClick();
    state.ResumeTiming();
  }
  MixturePage::RunAddDialog = saved;
  state.SetLabel(std::to_string(rows) + " rows");
}
BENCHMARK(BM_MixtureAdd900ThroughDialog)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

}  // namespace kdv

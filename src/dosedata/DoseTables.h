// The dose coefficient table of the Materials page, built from one nuclide's
// dose data and the page's choices, and its copy text.
#pragma once

#include "dosedata/NuclideDoseData.h"
#include "grid/GridStore.h"
#include "grid/TableFile.h"

#include <array>
#include <vector>

namespace kdv {

struct MaterialsChoice {
  int Age = apAdult;
  DoseUnitKind DoseUnit = du_Sv;
  ActivityUnitKind ActivityUnit = au_Bq;
  bool Injection = false;
  // One flag per item of the ingested and inhaled material lists; missing
  // flags count as checked.
  std::vector<bool> Ingested;
  std::vector<bool> Inhaled;
  std::array<bool, AMADCount> AMAD{false, false, false, false, false, false, true, false, false, false, false};
  bool ShowOrgans = false;
  int Digits = 2;  // significant digits of the coefficients
};

constexpr int MaterialsColCount = 32;

// The material column's designed width.
constexpr int MaterialColWidth = 550;
// Header, fixed cells and widths of the table, organ columns hidden.
void SetupMaterialsGrid(GridStore& grid);
// The titles of the e and hT columns, with their unit ("Sv/Bq").
void SetMaterialsTitles(GridStore& grid, DoseUnitKind du, ActivityUnitKind au);
// Shows or hides the hT columns.
void ShowMaterialsOrgans(GridStore& grid, bool show);
// What one pair of rows shows: its material text and where its numbers come from.
struct MaterialsRow {
  QString Text;
  IntakeRoute Path;
  int Compound;
  int AMAD;
};
// The pairs of rows of the table, in its order.
std::vector<MaterialsRow> MaterialsRows(const NuclideDoseData& data, const MaterialsChoice& choice);
// One pair of rows (male, female) per chosen route, material and size; a size
// for which the data hold no value is left out, and a missing value (NaN)
// is an empty cell.
void BuildMaterialsTable(const NuclideDoseData& data, const MaterialsChoice& choice, GridStore& grid);
// What "Copy to Clipboard" puts on the clipboard: three head lines, then the
// header row and, with organs hidden, the first row of each pair. Tables of
// synthetic sample data end with a line that says so.
QString MaterialsCopyText(const GridStore& grid, const QString& nuclide, int age, DoseUnitKind du,
                          ActivityUnitKind au, bool sampleData = false);
// The same with the given foot text (see DataSourceFoot).
QString MaterialsCopyText(const GridStore& grid, const QString& nuclide, int age, DoseUnitKind du,
                          ActivityUnitKind au, const QString& foot);

// The table built afresh from the data and choices (so that numbers follow
// the decimal separator now in force) with what saving and printing need.
PageTable MaterialsPageTable(const NuclideDoseData& data, const MaterialsChoice& choice, const QString& nuclide,
                             const QString& foot);

// The foot line of copied tables whose numbers are synthetic.
extern const char* const SampleDataNotice;
// The foot text for a copy (empty for reference data).
QString SampleDataFoot(bool sampleData);

}  // namespace kdv

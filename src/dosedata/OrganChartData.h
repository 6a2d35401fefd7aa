// What the organ dose chart of the Materials page draws for one pair of table
// rows: the equivalent dose of every organ for men and women, and the
// effective dose as a line. The numbers and their texts are the table's.
#pragma once

#include "dosedata/DoseTables.h"

#include <QStringList>
#include <vector>

namespace kdv {

struct OrganChartData {
  QString Title;  // nuclide, age group, route, material and particle size
  QString Unit;   // the page's dose unit per activity unit, e.g. "Sv/Bq"
  // Where the numbers come from: the synthetic notice or the public data's
  // source line (empty for unmarked files), so that a copied picture says it.
  QString Source;
  QStringList Organs;
  std::vector<double> Male, Female;  // in the page's unit; NaN: no value
  double Effective = std::nan("");
  // The same numbers as the table cells show them (empty: no value).
  QStringList MaleText, FemaleText;
  QString EffectiveText;
  int Count() const { return static_cast<int>(Organs.size()); }
};

// The chart of the pair that the table row `row` (either row of the pair,
// counted as BuildMaterialsTable counts them: 1 is the first) belongs to.
// False when the row belongs to no pair.
bool MaterialsOrganChart(const NuclideDoseData& data, const MaterialsChoice& choice, int row, const QString& nuclide,
                         OrganChartData& chart);

// Whether a logarithmic axis can show the value (finite and above zero).
bool OnLogAxis(double v);
// Whole decades around every value a logarithmic axis can show; 1 to 10 when
// there is none.
void LogAxisRange(const OrganChartData& chart, double& lo, double& hi);

}  // namespace kdv

/*
 * Builds the organ chart data for one pair of Materials-table rows and picks the decade range of a
 * logarithmic axis for it. MaterialsOrganChart reads the same row list and dose look-up the table
 * uses, so the bars and the table cells show the same numbers. LogAxisRange then scans the filled
 * chart.
 */
#include "dosedata/OrganChartData.h"

#include "settings/CoefficientText.h"

#include "dosedata/DataSource.h"
#include "settings/Units.h"

#include <algorithm>
#include <cmath>

namespace kdv {

bool MaterialsOrganChart(const NuclideDoseData& d, const MaterialsChoice& ch, int row, const QString& nuclide,
                         OrganChartData& chart) {
  const std::vector<MaterialsRow> rows = MaterialsRows(d, ch);
  // Rows 1 and 2 give pair 0, and rows 3 and 4 give pair 1. Row 0 would also give 0 because the
  // division truncates, so the row < 1 test is what turns it away.
  const int pair = (row - 1) / 2;
  if (row < 1 || pair >= static_cast<int>(rows.size())) return false;
  const MaterialsRow& m = rows[pair];
  chart = OrganChartData{};
  chart.Title = nuclide + QStringLiteral(", ") + QLatin1String(AgeGroupNames[ch.Age]) + QStringLiteral(", ") + m.Text;
  chart.Source = DataSourceLine(DataSourceOf(d));
  chart.Unit = DoseUnitName(ch.DoseUnit) + QLatin1Char('/') + ActivityUnitName(ch.ActivityUnit);
  DoseArray dose;
  float e;
  // A failed look-up still yields a chart, with NaN values and empty texts, and the function
  // returns true; false is kept for a row outside every pair.
  const bool ok = d.GetDoses(m.Path, m.Compound, m.AMAD, ch.Age, dose, e);
  // The same products the table formats, so that both show one number.
  const double r = DoseConversionFactor(ch.DoseUnit, ch.ActivityUnit);
  const QString sep = LocaleDecimalSeparator();
  const double none = std::nan("");
  // The organs of the table's columns.
  for (int o = 0; o < MaterialsColCount - 3; ++o) {
    chart.Organs << QString::fromLatin1(TargetOrganNames[o]);
    chart.Male.push_back(ok ? dose[o] * r : none);
    // Female values sit MORVOrganCount places after the male ones in the same DoseArray.
    chart.Female.push_back(ok ? dose[o + MORVOrganCount] * r : none);
    chart.MaleText << (ok ? CoefficientCellText(2, dose[o], r, sep) : QString());
    chart.FemaleText << (ok ? CoefficientCellText(2, dose[o + MORVOrganCount], r, sep) : QString());
  }
  chart.Effective = ok ? e * r : none;
  chart.EffectiveText = ok ? CoefficientCellText(2, e, r, sep) : QString();
  return true;
}

bool OnLogAxis(double v) { return std::isfinite(v) && v > 0; }

void LogAxisRange(const OrganChartData& chart, double& lo, double& hi) {
  double a = HUGE_VAL, b = -HUGE_VAL;
  auto take = [&](double v) {
    if (!OnLogAxis(v)) return;
    a = std::min(a, v);
    b = std::max(b, v);
  };
  for (double v : chart.Male) take(v);
  for (double v : chart.Female) take(v);
  take(chart.Effective);
  if (a > b) {
    lo = 1;
    hi = 10;
    return;
  }
  // Example: values 3e-9 and 2e-7 give floor(-8.52) = -9 and ceil(-6.70) = -6, so the axis runs
  // from 1e-9 to 1e-6.
  lo = std::pow(10.0, std::floor(std::log10(a)));
  hi = std::pow(10.0, std::ceil(std::log10(b)));
  // Needed when every value is the same exact power of ten (a = b = 1e-8 gives lo = hi), so the
  // axis still spans one decade.
  if (hi <= lo) hi = lo * 10;
}

}  // namespace kdv

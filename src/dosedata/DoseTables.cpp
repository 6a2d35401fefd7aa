/*
 * Lays out and fills the Materials page grid for one nuclide. MaterialsRows decides which route,
 * material and particle-size pairs appear, and BuildMaterialsTable writes a male and a female row
 * for each. The copy and page-table functions then turn a filled grid into clipboard text and a
 * printable table. BuildMaterialsTable runs SetupMaterialsGrid itself when the column count is
 * off.
 */
#include "dosedata/DoseTables.h"

#include "settings/CoefficientText.h"

#include "dosedata/DataSource.h"

#include <cmath>

namespace kdv {

namespace {
// An index past the end of the flags counts as checked, so an empty vector selects every item.
bool Checked(const std::vector<bool>& flags, int i) { return i >= static_cast<int>(flags.size()) || flags[i]; }
}  // namespace

void SetupMaterialsGrid(GridStore& g) {
  g.SetSize(MaterialsColCount, 3);
  g.SetDefaultColWidth(80);
  g.SetFixedCols(3);
  g.SetFixedRows(1);
  g.SetColHoldsValues(1, true);
  // Row 0 holds the column titles. Rows 1 and 2 form one empty pair, set to height -1 until a
  // table is built.
  g.SetRowHeight(0, 40);
  g.SetCell(0, 0, QStringLiteral("Material"));
  SetMaterialsTitles(g, du_Sv, au_Bq);
  for (int o = 0; o < MaterialsColCount - 3; ++o) g.SetCell(3 + o, 0, QString::fromLatin1(TargetOrganNames[o]));
  g.SetColWidth(0, MaterialColWidth);
  g.SetColWidth(1, 120);
  ShowMaterialsOrgans(g, false);
  g.SetRowHeight(1, -1);
  g.SetRowHeight(2, -1);
}

void SetMaterialsTitles(GridStore& g, DoseUnitKind du, ActivityUnitKind au) {
  const QString unit = QStringLiteral(", ") + DoseUnitName(du) + QLatin1Char('/') + ActivityUnitName(au);
  g.SetCell(1, 0, QString::fromUtf8("Dose Coefficient e(\u03C4)") + unit);
  g.SetCell(2, 0, QString::fromUtf8("Dose Coefficients hT(\u03C4)") + unit);
}

void ShowMaterialsOrgans(GridStore& g, bool show) {
  // Hiding sets width -1 on the sex column as well as the organ columns, leaving only material and
  // e. MaterialsCopyText reads column 2's width to tell which mode is on.
  g.SetColWidth(2, show ? g.DefaultColWidth() + 40 : -1);
  for (int c = 3; c < g.ColCount(); ++c) g.SetColWidth(c, show ? g.DefaultColWidth() : -1);
}

std::vector<MaterialsRow> MaterialsRows(const NuclideDoseData& d, const MaterialsChoice& ch) {
  std::vector<MaterialsRow> rows;
  const int a = ch.Age;
  QStringList inhaled, ingested;
  d.GetCompoundsList(ipInhalation, inhaled);
  d.GetCompoundsList(ipIngestion, ingested);
  // The first AerosolDataCount entries of the inhaled list are aerosols and the rest are other
  // inhaled materials; the two loops below rely on that split.
  const int aerosols = d.AerosolDataCount();
  // An item is usable when checked and enabled (its text is longer than one character).
  auto inhaledOn = [&](int q) { return Checked(ch.Inhaled, q) && inhaled[q].size() > 1; };
  std::array<bool, AMADCount> sizes = ch.AMAD;
  // A size is shown only when it is chosen and some aerosol has a value there. With the default
  // choice, only index 6 (1 µm) can survive.
  for (int z = 0; z < AMADCount; ++z) sizes[z] = sizes[z] && HasAerosolSize(d, z);
  // The public data have no injection: no row for it, as the page's box is off.
  const bool noInjection = DataSourceOf(d) == DataSource::Fgr13 && d.InjectDataCount() == 0;
  if (ch.Injection && !noInjection) rows.push_back({QStringLiteral("Injection"), ipInjection, 0, 0});
  for (int q = 0; q < ingested.size(); ++q)
    if (Checked(ch.Ingested, q))
      rows.push_back({QStringLiteral("Ingestion, ") + d.GetCompoundDescription(ipIngestion, q, a), ipIngestion, q, 0});
  // Each enabled aerosol yields one row per surviving size. For example, choosing sizes 1 and 5
  // gives two rows ending ", 1 µm" and ", 5 µm".
  for (int q = 0; q < aerosols && q < inhaled.size(); ++q)
    if (inhaledOn(q))
      for (int z = 0; z < AMADCount; ++z)
        if (sizes[z])
          rows.push_back({QStringLiteral("Inhalation, ") + d.GetCompoundDescription(ipInhalation, q, a) +
                              QStringLiteral(", ") + AMADText(z) + QString::fromUtf8(" \u00B5m"),
                          ipInhalation, q, z});
  for (int q = aerosols; q < inhaled.size(); ++q)
    if (inhaledOn(q)) rows.push_back({QStringLiteral("Inhalation, ") + inhaled[q], ipInhalation, q, 0});
  return rows;
}

void BuildMaterialsTable(const NuclideDoseData& d, const MaterialsChoice& ch, GridStore& g) {
  if (g.ColCount() != MaterialsColCount) SetupMaterialsGrid(g);
  ShowMaterialsOrgans(g, ch.ShowOrgans);
  SetMaterialsTitles(g, ch.DoseUnit, ch.ActivityUnit);
  const std::vector<MaterialsRow> rows = MaterialsRows(d, ch);
  const int pairs = static_cast<int>(rows.size());

  // Merges are dropped first because the row count changes. With no pairs, the grid returns to the
  // header plus the two rows of height -1.
  g.ClearMerges();
  if (pairs == 0) {
    g.ClearRows(1);
    g.SetSize(MaterialsColCount, 3);
    g.SetRowHeight(1, -1);
    g.SetRowHeight(2, -1);
    return;
  }
  const double r = DoseConversionFactor(ch.DoseUnit, ch.ActivityUnit);
  const QString sep = LocaleDecimalSeparator();
  // Every cell of the new rows is written below: the cells of the last table
  // are used again rather than freed and made anew.
  g.ClearRows(2 * pairs + 1);
  g.SetSize(MaterialsColCount, 2 * pairs + 1);
  // Every data row gets the default height, undoing the -1 heights of an empty table.
  for (int row = 1; row < g.RowCount(); ++row) g.SetRowHeight(row, g.DefaultRowHeight());
  int R = 1;
  for (const MaterialsRow& m : rows) {
    DoseArray dose;
    float e;
    // When GetDoses fails, the pair's number cells are written empty, so reused cells show nothing
    // from the last table.
    const bool ok = d.GetDoses(m.Path, m.Compound, m.AMAD, ch.Age, dose, e);
    g.SetCell(0, R, m.Text);
    g.SetCell(0, R + 1, QString());
    g.SetCell(1, R + 1, QString());
    g.SetCell(2, R, QStringLiteral("Male"));
    g.SetCell(2, R + 1, QStringLiteral("Female"));
    // e is written only in the male row. The female row's material and e cells are emptied and
    // merged into the pair.
    g.SetCell(1, R, ok ? CoefficientCellText(ch.Digits, e, r, sep) : QString());
    for (int c = 3; c < MaterialsColCount; ++c) {
      g.SetCell(c, R, ok ? CoefficientCellText(ch.Digits, dose[c - 3], r, sep) : QString());
      // The dose array holds male organ values first and female ones at an offset of
      // MORVOrganCount.
      g.SetCell(c, R + 1, ok ? CoefficientCellText(ch.Digits, dose[c - 3 + MORVOrganCount], r, sep) : QString());
    }
    g.AddMerge({0, R, 1, 2});
    g.AddMerge({1, R, 1, 2});
    R += 2;
  }
}

PageTable MaterialsPageTable(const NuclideDoseData& data, const MaterialsChoice& choice, const QString& nuclide,
                             const QString& foot) {
  GridStore g;
  SetupMaterialsGrid(g);
  ShowMaterialsOrgans(g, choice.ShowOrgans);
  BuildMaterialsTable(data, choice, g);
  PageTable t;
  t.Name = nuclide;
  t.CopyText = MaterialsCopyText(g, nuclide, choice.Age, choice.DoseUnit, choice.ActivityUnit, foot);
  // Three head lines, matching the Radionuclide, Age group and Units lines that MaterialsCopyText
  // puts first.
  t.HeadLines = 3;
  t.Foot = foot;
  t.Caption = QStringLiteral("Radionuclide ") + nuclide + QStringLiteral(", age group ") +
              QLatin1String(AgeGroupNames[choice.Age]);
  t.Units = QStringLiteral("Units: ") + DoseUnitName(choice.DoseUnit) + QStringLiteral(" per ") +
            ActivityUnitName(choice.ActivityUnit);
  return t;
}

const char* const SampleDataNotice = "Synthetic sample data: not reference values";

QString SampleDataFoot(bool sampleData) {
  return sampleData ? QString::fromLatin1(SampleDataNotice) + QStringLiteral("\r\n") : QString();
}

QString MaterialsCopyText(const GridStore& g, const QString& nuclide, int age, DoseUnitKind du,
                          ActivityUnitKind au, bool sampleData) {
  return MaterialsCopyText(g, nuclide, age, du, au, SampleDataFoot(sampleData));
}

QString MaterialsCopyText(const GridStore& g, const QString& nuclide, int age, DoseUnitKind du,
                          ActivityUnitKind au, const QString& foot) {
  const QString head = QStringLiteral("Radionuclide\t") + nuclide + QStringLiteral("\r\nAge group\t") +
                       QLatin1String(AgeGroupNames[age]) + QStringLiteral("\r\nUnits\t") + DoseUnitName(du) +
                       QStringLiteral(" per ") + ActivityUnitName(au) + QStringLiteral("\r\n");
  const bool organs = g.ColCount() > 2 && g.ColWidth(2) > 0;
  // With organs hidden, only row 0 and the odd rows (the male row of each pair, which carries e)
  // are copied. For example, two pairs give rows 0, 1 and 3.
  return g.CopyText(head, foot, true, false, {}, [organs](int row) { return organs || row == 0 || row % 2 == 1; });
}

}  // namespace kdv

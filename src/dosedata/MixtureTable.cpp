/*
 * Keeps the Radionuclides grid in step with the MixtureList. Grid row r, counted from 1 under the
 * titles, shows entry r−1. Beside the list run the per-entry vectors FIntakes (Bq, NaN for none),
 * FEValues (e in Sv/Bq) and FDoses, and FSizeHint per grid row. Edits arrive through SetEditText,
 * which loads nuclides, resets materials and sizes, then calls Recompute. Recompute looks up every
 * row's e, ShowValues formats it in the chosen units, RecomputeDoses multiplies by the intakes and
 * sums, and PlaceTotalRow writes the total row after the entries. Code that changes the row count
 * drops the total row first, and moves swap list, intakes, grid rows and hints in lockstep.
 */
#include "dosedata/MixtureTable.h"

#include "settings/CoefficientText.h"

#include "dosedata/DataSource.h"

#include "dosedata/ViewerData.h"
#include "settings/NumberInput.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

const QString Dash = QStringLiteral("-");
const QString Five = QStringLiteral("5");
constexpr double NoValue = std::numeric_limits<double>::quiet_NaN();
// Widths in pixels that ShowColumns gives the intake and committed-dose columns while doses are
// shown.
constexpr int IntakeWidth = 80, CommittedDoseWidth = 95;

QString RouteName(IntakeRoute p) { return QString::fromLatin1(IntakePathNames[p]); }

bool IsRouteName(const QString& s) {
  for (const char* n : IntakePathNames)
    if (s == QLatin1String(n)) return true;
  return false;
}

// Copies only element and mass, the fields MixtureList::Add takes.
NuclideId ToBasic(const NuclideKey& r) {
  NuclideId b;
  b.Element = r.El;
  b.AMass = r.AMass;
  return b;
}

// The first available nuclide of an element, or nothing.
QString FirstNuclideOf(const QString& element) {
  // The prefix "Co-" finds "Co-60" but not "Cr-51"; the available list's order decides which
  // isotope comes first.
  const QString prefix = element + Dash;
  for (int i = 0; i < AvailableRNList.Count(); ++i)
    if (AvailableRNList.Strings(i).startsWith(prefix)) return AvailableRNList.Strings(i);
  return QString();
}

}  // namespace

MixtureTable::MixtureTable(GridStore& grid, MixtureList& list) : FGrid(grid), FList(list) {}

// Row 0 holds the titles and column 0 a marker, both fixed; the unit-dependent titles come from
// the same functions SetUnits uses.
void MixtureTable::SetupGrid() {
  FGrid.SetSize(MixtureColCount, 2);
  FGrid.SetFixedCols(1);
  FGrid.SetFixedRows(1);
  FGrid.SetRowHeight(0, 36);
  static const char* const titles[MixtureColCount] = {
      "", "Element", "Radionuclide", "Age", "Route of Intake", "Material", nullptr, "Intake", nullptr, "%", nullptr, nullptr};
  for (int c = 0; c < MixtureColCount; ++c)
    if (titles[c]) FGrid.SetCell(c, 0, QString::fromLatin1(titles[c]));
  FGrid.SetCell(mcSize, 0, QString::fromUtf8("AMTD/AMAD, \u00B5m"));
  FGrid.SetCell(mcDose, 0, DoseTitle());
  FGrid.SetCell(mcIntakeValue, 0, IntakeTitle());
  FGrid.SetCell(mcCommittedDose, 0, CommittedDoseTitle());
  static const int widths[MixtureColCount] = {16, 59, 81, 90, 97, 295, 88, -1, 73, -1, -1, -1};
  // ShowColumns, called at the end, sets the intake and committed-dose widths again by
  // FDosesShown, whatever this table gives them.
  for (int c = 0; c < MixtureColCount; ++c) FGrid.SetColWidth(c, widths[c]);
  static const CellValueType types[MixtureColCount] = {vtString,     vtStringList,    vtStringList, vtStringList,
                                                          vtStringList, vtExtStringList, vtStringList, vtFloat,
                                                          vtString,     vtString,        vtString,     vtString};
  for (int c = 0; c < MixtureColCount; ++c) FGrid.SetColValueType(c, types[c]);
  // These four columns show values and take no edits in the grid itself.
  for (int c : {int(mcIntake), int(mcDose), int(mcPercent), int(mcCommittedDose)}) FGrid.SetColEnabled(c, false);
  // The material and e columns share what the page's width leaves over.
  for (int c = 0; c < MixtureColCount; ++c) FGrid.SetAutoScaleWeight(c, 0);
  // Weights of 387 and 95 split the spare width about 4 to 1 between material and e; every other
  // column keeps its width.
  FGrid.SetAutoScaleWeight(mcMaterial, 387);
  FGrid.SetAutoScaleWeight(mcDose, 95);
  FGrid.SetAutoScaleEnabled(true);
  ShowColumns();
}

QString MixtureTable::DoseTitle() const {
  return QString::fromUtf8("Dose Coefficient e(\u03C4), ") + DoseUnitName(FDoseUnit) + QLatin1Char('/') +
         ActivityUnitName(FActivityUnit);
}

QString MixtureTable::IntakeTitle() const { return QStringLiteral("Intake, ") + ActivityUnitName(FActivityUnit); }

QString MixtureTable::CommittedDoseTitle() const {
  return QStringLiteral("Committed Effective Dose, ") + DoseUnitName(FDoseUnit);
}

void MixtureTable::SetDigits(int digits) {
  if (digits == FDigits) return;
  FDigits = digits;
  // Reformats only when the e values match the list in count, that is, after a Recompute for the
  // current entries; otherwise the next Recompute shows the new digits.
  if (FGrid.RowCount() > 1 && static_cast<int>(FEValues.size()) == FList.Count()) ShowValues();
}

void MixtureTable::SetUnits(DoseUnitKind du, ActivityUnitKind au) {
  FDoseUnit = du;
  FActivityUnit = au;
  // Titles are written only once the grid has its columns and title row, so this can run before
  // SetupGrid.
  if (FGrid.ColCount() > mcCommittedDose && FGrid.RowCount() > 0) {
    FGrid.SetCell(mcDose, 0, DoseTitle());
    FGrid.SetCell(mcIntakeValue, 0, IntakeTitle());
    FGrid.SetCell(mcCommittedDose, 0, CommittedDoseTitle());
  }
  // The coefficients in Sv/Bq stay as they are: only what shows changes.
  if (static_cast<int>(FEValues.size()) == FList.Count()) ShowValues();
  else Recompute();
}

void MixtureTable::ShowColumns() {
  FGrid.SetColWidth(mcIntakeValue, FDosesShown ? IntakeWidth : -1);
  FGrid.SetColWidth(mcCommittedDose, FDosesShown ? CommittedDoseWidth : -1);
}

void MixtureTable::SetDosesShown(bool v) {
  if (v == FDosesShown) return;
  // The total row stands right after the entries only while doses are shown, so it is dropped
  // before the switch and placed again after it.
  DropTotalRow();
  FDosesShown = v;
  ShowColumns();
  PlaceTotalRow();
}

void MixtureTable::DropTotalRow() {
  // The texts and enabled state are cleared before the grid is cut back, since the store keeps the
  // texts of dropped rows; the new row count is the total's index, leaving the title and entry
  // rows.
  if (FTotalAt >= 0 && FTotalAt < FGrid.RowCount()) {
    for (int c = 0; c < MixtureColCount; ++c) FGrid.SetCell(c, FTotalAt, QString());
    FGrid.SetRowEnabled(FTotalAt, true);
    FGrid.SetRowCount(FTotalAt);
  }
  FTotalAt = -1;
}

void MixtureTable::PlaceTotalRow() {
  // No total row while doses are hidden or the list is empty; the empty list's hint row then stays
  // as it is.
  if (!FDosesShown || FList.Count() == 0) return;
  const int t = DataRowCount();
  // A total row standing at another index, after rows were added or removed, is dropped first.
  if (FTotalAt != t) DropTotalRow();
  if (FGrid.RowCount() != t + 1) FGrid.SetRowCount(t + 1);
  FTotalAt = t;
  // Not an entry: out of reach of the current cell, editing and row moves.
  FGrid.SetRowEnabled(t, false);
  // Written whole every time: a row that was an entry's (the store keeps the
  // texts of rows it dropped) shows nothing of it.
  FGrid.SetRowHeight(t, FGrid.DefaultRowHeight());
  for (int c = 0; c < MixtureColCount; ++c)
    if (c != mcElement && c != mcCommittedDose) FGrid.SetCell(c, t, QString());
  FGrid.SetCell(mcElement, t, TotalLabel());
  // The total stays empty unless at least one row has a dose; rows without an intake or an e are
  // left out of the sum and counted in the label.
  const bool any = std::any_of(FDoses.begin(), FDoses.end(), [](double d) { return !std::isnan(d); });
  FGrid.SetCell(mcCommittedDose, t,
                DoseCellText(FDigits, any ? FTotalSv / DoseFactor[FDoseUnit] : NoValue, LocaleDecimalSeparator()));
}

// Rejects NaN and negative values. A product above MaxIntakeBq by at most a relative 1e-12, as
// rounding in the unit factor can give, is clamped to the limit; anything larger is refused with
// the limit in the message.
bool IntakeInBq(double value, ActivityUnitKind unit, double& bq, QString& why) {
  if (std::isnan(value) || value < 0) {
    why = QStringLiteral("an intake is a number of 0 or more");
    return false;
  }
  bq = value * ActivityFactor[unit];
  if (bq > MaxIntakeBq) {
    if (bq > MaxIntakeBq * (1 + 1e-12)) {
      why = QStringLiteral("larger than the largest intake, %1 Bq").arg(FormatScientific(0, MaxIntakeBq, QStringLiteral(".")));
      return false;
    }
    bq = MaxIntakeBq;
  }
  return true;
}

QString MixtureTable::TotalLabel() const {
  // A single row reads "1 row", so FWithoutE of 1 alone gives "Total (1 row without a
  // coefficient)".
  auto rows = [](int n) { return n == 1 ? QStringLiteral("1 row") : QStringLiteral("%1 rows").arg(n); };
  QStringList notes;
  if (FWithoutIntake > 0) notes << rows(FWithoutIntake) + QStringLiteral(" without an intake");
  if (FWithoutE > 0) {
    // "2 rows without an intake, 1 without a coefficient"
    notes << (notes.isEmpty() ? rows(FWithoutE) : QString::number(FWithoutE)) + QStringLiteral(" without a coefficient");
  }
  return notes.isEmpty() ? QStringLiteral("Total") : QStringLiteral("Total (") + notes.join(QStringLiteral(", ")) + ')';
}

double MixtureTable::IntakeBq(int row) const {
  // Grid rows count from 1 under the titles; a row past the intake vector, such as the total row,
  // gives NaN.
  return row >= 1 && row <= static_cast<int>(FIntakes.size()) ? FIntakes[row - 1] : NoValue;
}

void MixtureTable::SetIntakeBq(int row, double bq) {
  if (!Entry(row)) return;
  // Grown to the list's count first, so that a row just added has a slot; NaN stands for no
  // intake.
  FIntakes.resize(FList.Count(), NoValue);
  FIntakes[row - 1] = bq;
  RecomputeDoses();
  PlaceTotalRow();
}

QString MixtureTable::IntakeEditText(int row) const {
  const double bq = IntakeBq(row);
  if (std::isnan(bq)) return QString();
  // 15 significant digits in the current activity unit, with the user's decimal separator, so the
  // editor starts from the stored value.
  QString s = QString::number(bq / ActivityFactor[FActivityUnit], 'g', 15);
  s.replace(QLatin1Char('.'), LocaleDecimalSeparator());
  return s;
}

// Rebuilds every entry row for an adult with inhalation as route and 5 as size, keeping the
// intakes already stored; WriteNewRow and KeepAvailableSize settle each row.
void MixtureTable::FillRows() {
  DropTotalRow();
  FGrid.SetSize(MixtureColCount, FList.Count() + 1);
  FGrid.ClearRows(1);
  FIntakes.resize(FList.Count(), NoValue);
  FSizeHint.assign(FGrid.RowCount(), false);
  for (int r = 1; r < FGrid.RowCount(); ++r) WriteNewRow(r, Entry(r)->RNuclide(), ipInhalation, Five);
  Recompute();
}

bool MixtureTable::Changed(int col, int row) const {
  // ForceCellUpdate makes every edit count as a change.
  if (ForceCellUpdate) return true;
  // Compared with the texts StoreLast saved for the row; other columns always count as changed.
  const QString& now = FGrid.Cell(col, row);
  switch (col) {
    case mcElement: return now != FLastEl;
    case mcNuclide: return now != FLastRN;
    case mcRoute: return now != FLastPath;
    case mcMaterial: return now != FLastType;
    default: return true;
  }
}

void MixtureTable::SetSizeForAerosol(int row, bool aerosol) {
  // A row that is no aerosol shows "-"; an aerosol row keeps a size already chosen and gets "5"
  // only when it had none.
  if (!aerosol) FGrid.SetCell(mcSize, row, Dash);
  else if (FGrid.Cell(mcSize, row) == Dash || FGrid.Cell(mcSize, row).isEmpty()) FGrid.SetCell(mcSize, row, Five);
  if (aerosol) KeepAvailableSize(row);
}

void MixtureTable::KeepAvailableSize(int row) {
  // Data with fewer sizes (the public data: 1 µm only) keep one they have.
  const NuclideDoseData* e = Entry(row);
  int z = -1;
  // Returns when the text names no size or the entry has data for it; otherwise the first size
  // with data replaces it, and a row with data for no size keeps its text.
  if (!e || !AMADIndexByName(FGrid.Cell(mcSize, row), z) || HasAerosolSize(*e, z)) return;
  for (z = 0; z < AMADCount; ++z)
    if (HasAerosolSize(*e, z)) {
      FGrid.SetCell(mcSize, row, AMADStrings()[z]);
      return;
    }
}

void MixtureTable::ResetMaterial(int row) {
  const NuclideDoseData* e = Entry(row);
  const IntakeRoute path = PathByName(FGrid.Cell(mcRoute, row));
  QStringList list;
  if (e) e->GetCompoundsList(path, list);
  // The route's first material, or empty when the entry lists none; the size cell follows whether
  // that first material is an aerosol.
  FGrid.SetCell(mcMaterial, row, list.isEmpty() ? QString() : list.first());
  SetSizeForAerosol(row, e && path == ipInhalation && e->IsAerosol(0));
}

void MixtureTable::ApplyRoute(int row) {
  ResetMaterial(row);
  const NuclideDoseData* e = Entry(row);
  // FSizeHint records per grid row whether the route's first material is an inhaled aerosol; it is
  // grown here because rows can lie past its end.
  const bool hint = e && PathByName(FGrid.Cell(mcRoute, row)) == ipInhalation && e->IsAerosol(0);
  if (row >= static_cast<int>(FSizeHint.size())) FSizeHint.resize(row + 1, false);
  FSizeHint[row] = hint;
}

bool MixtureTable::SizeHintEnabled(int row) const {
  return row >= 0 && row < static_cast<int>(FSizeHint.size()) && FSizeHint[row];
}

void MixtureTable::LoadNuclide(int row, const QString& name) {
  NuclideDoseData* e = Entry(row);
  try {
    // The exception still reaches the caller, after the row has been brought in line.
    e->AssignRNuclide(name);
  } catch (...) {
    // The row must not go on showing the previous nuclide's materials and e.
    ResetMaterial(row);
    Recompute();
    throw;
  }
}

void MixtureTable::SetEditText(int col, int row, const QString& value) {
  // Marker, unknown columns and rows that are no entry (titles, total, hint) are ignored; the cell
  // is written before the change test, so Changed compares the new text.
  if (!Entry(row) || col <= mcMarker || col >= MixtureColCount) return;
  FGrid.SetCell(col, row, value);
  switch (col) {
    case mcElement: {
      if (!Changed(col, row)) return;
      const QString first = FirstNuclideOf(value);
      // An element with no available nuclide keeps its new text without loading anything.
      if (first.isEmpty()) return;
      FGrid.SetCell(mcNuclide, row, first);
      // Loading may raise; the ResetMaterial and Recompute below are then skipped and run in
      // LoadNuclide's handler instead.
      LoadNuclide(row, first);
      ResetMaterial(row);
      break;
    }
    case mcNuclide:
      if (!Changed(col, row)) return;
      LoadNuclide(row, value);
      ResetMaterial(row);
      break;
    // An age change needs no reload: the Recompute below looks e up for the new age.
    case mcAge: break;
    case mcRoute:
      if (!Changed(col, row)) return;
      ApplyRoute(row);
      break;
    case mcMaterial: {
      if (!Changed(col, row)) return;
      QStringList list;
      const IntakeRoute path = PathByName(FGrid.Cell(mcRoute, row));
      Entry(row)->GetCompoundsList(path, list);
      const int at = list.indexOf(value);
      SetSizeForAerosol(row, at >= 0 && path == ipInhalation && Entry(row)->IsAerosol(at));
      break;
    }
    // A size change likewise needs only the e look-up again.
    case mcSize: break;
    case mcIntakeValue: {
      // What the number editor let through; anything else keeps the intake.
      const QString t = value.trimmed();
      // An empty text clears the intake; text that fails to read or convert keeps the stored
      // intake, so "-3" brings back the previous value.
      double v = NoValue;
      if (!t.isEmpty()) {
        double typed = 0, bq = 0;
        QString why;
        const bool ok = ReadFloat(t, LocaleDecimalSeparator(), typed) && IntakeInBq(typed, FActivityUnit, bq, why);
        v = ok ? bq : IntakeBq(row);
      }
      // Returns before Recompute: e is unchanged, and SetIntakeBq redoes only the doses and the
      // total.
      SetIntakeBq(row, v);
      return;
    }
    default: return;
  }
  Recompute();
}

void MixtureTable::Recompute() {
  // Every e starts as NaN, so a row whose entry is not loaded or whose look-up fails shows an
  // empty cell.
  FEValues.assign(FList.Count(), NoValue);
  for (int row = 1; row < DataRowCount() && row < FGrid.RowCount(); ++row) {
    const NuclideDoseData* e = Entry(row);
    if (e && e->IsLoaded()) {
      const IntakeRoute path = PathByName(FGrid.Cell(mcRoute, row));
      const AgePhantom age = AgeByName(FGrid.Cell(mcAge, row));
      QStringList list;
      e->GetCompoundsList(path, list);
      int index = list.indexOf(FGrid.Cell(mcMaterial, row));
      // An injection row whose material text is not in the list falls back to the first material.
      if (index < 0 && path == ipInjection) index = 0;
      int size = 0;
      // Only an inhaled aerosol needs a size; an unreadable size text gives -1 and skips the
      // look-up, and other rows pass 0.
      if (path == ipInhalation && e->IsAerosol(index) && !AMADIndexByName(FGrid.Cell(mcSize, row), size)) size = -1;
      float dose = 0;
      // A look-up that fails leaves the cell empty: a zero would read, and
      // sum in a spreadsheet, as a real dose.
      if (index >= 0 && size >= 0 && e->GetEffDose(path, index, size, age, dose)) FEValues[row - 1] = dose;
    }
  }
  ShowValues();
}

void MixtureTable::ShowValues() {
  // r turns the stored Sv/Bq into the shown dose-per-activity unit; FEValues itself is never
  // rescaled.
  const double r = DoseConversionFactor(FDoseUnit, FActivityUnit);
  const QString sep = LocaleDecimalSeparator();
  for (int row = 1; row < DataRowCount() && row < FGrid.RowCount(); ++row)
    FGrid.SetCell(mcDose, row, CoefficientCellText(FDigits, static_cast<float>(FEValues[row - 1]), r, sep));
  RecomputeDoses();
  PlaceTotalRow();
}

// Rows without an intake and rows without an e are counted apart, so one row can count in both;
// only rows with both get a dose and enter the total.
void MixtureTable::RecomputeDoses() {
  FIntakes.resize(FList.Count(), NoValue);
  FDoses.assign(FList.Count(), NoValue);
  FTotalSv = 0;
  FWithoutE = 0;
  FWithoutIntake = 0;
  const QString sep = LocaleDecimalSeparator();
  const double perActivity = 1 / ActivityFactor[FActivityUnit], perDose = 1 / DoseFactor[FDoseUnit];
  for (int i = 0; i < FList.Count() && i + 1 < FGrid.RowCount(); ++i) {
    const double e = i < static_cast<int>(FEValues.size()) ? FEValues[i] : NoValue;
    const double intake = FIntakes[i];
    if (std::isnan(intake)) ++FWithoutIntake;
    if (std::isnan(e)) ++FWithoutE;
    else if (!std::isnan(intake)) {
      FDoses[i] = e * intake;
      FTotalSv += FDoses[i];
    }
    // The intake shows with 3 significant digits; the committed dose passes intake times perDose
    // as the factor where ShowValues passes the unit factor, so it is e times the intake in the
    // dose unit.
    FGrid.SetCell(mcIntakeValue, i + 1, DoseCellText(3, intake * perActivity, sep));
    FGrid.SetCell(mcCommittedDose, i + 1, CoefficientCellText(FDigits, static_cast<float>(e), intake * perDose, sep));
  }
}

bool MixtureTable::CanEditShow(int col, int row) const {
  // Only entry rows: the title, total and hint rows are never edited.
  if (row < 1 || row >= DataRowCount() || row >= FGrid.RowCount()) return false;
  switch (col) {
    case mcElement:
    case mcNuclide:
    case mcAge:
    case mcRoute: return true;
    // The material can be picked only under a known route, from which its list comes.
    case mcMaterial: return IsRouteName(FGrid.Cell(mcRoute, row));
    case mcSize: {
      const NuclideDoseData* e = Entry(row);
      // The size is editable only for a loaded entry whose material, as the cell names it, is an
      // inhaled aerosol.
      if (FGrid.Cell(mcRoute, row) != RouteName(ipInhalation) || !e || !e->IsLoaded()) return false;
      QStringList list;
      e->GetCompoundsList(ipInhalation, list);
      return e->IsAerosol(list.indexOf(FGrid.Cell(mcMaterial, row)));
    }
    // Intakes are typed only while the dose columns show.
    case mcIntakeValue: return FDosesShown;
    default: return false;
  }
}

QStringList MixtureTable::PickList(int col, int row) const {
  QStringList out;
  switch (col) {
    case mcElement: return AvailableElementList.Texts();
    case mcNuclide:
      if (Entry(row)) {
        const QString prefix = FGrid.Cell(mcElement, row) + Dash;
        for (int i = 0; i < AvailableRNList.Count(); ++i)
          if (AvailableRNList.Strings(i).startsWith(prefix)) out << AvailableRNList.Strings(i);
      }
      return out;
    case mcAge:
      for (const char* n : AgeGroupNames) out << QString::fromLatin1(n);
      return out;
    case mcRoute:
      for (const char* n : IntakePathNames) out << QString::fromLatin1(n);
      return out;
    case mcMaterial:
      if (const NuclideDoseData* e = Entry(row)) e->GetCompoundsList(PathByName(FGrid.Cell(mcRoute, row)), out);
      return out;
    case mcSize:
      for (int z = 0; z < AMADCount; ++z)
        if (!Entry(row) || HasAerosolSize(*Entry(row), z) || !Entry(row)->AerosolDataCount()) out << AMADStrings()[z];
      return out;
    default: return out;
  }
}

// The route is written before ApplyRoute, which reads it to choose the material; the given size is
// set afterwards, replacing ApplyRoute's choice, then corrected to one with data.
void MixtureTable::WriteNewRow(int row, const NuclideKey& rec, IntakeRoute route, const QString& size) {
  FGrid.SetRowHeight(row, FGrid.DefaultRowHeight());
  FGrid.SetRowEnabled(row, true);  // the empty list's hint row may have stood here
  FGrid.SetCell(mcElement, row, ElementSymbol(rec.El));
  FGrid.SetCell(mcNuclide, row, rec.Name());
  FGrid.SetCell(mcAge, row, QString::fromLatin1(AgeGroupNames[apAdult]));
  FGrid.SetCell(mcRoute, row, RouteName(route));
  ApplyRoute(row);
  FGrid.SetCell(mcSize, row, size);
  KeepAvailableSize(row);
}

// Each nuclide that loads becomes an ingested adult row with no intake; the failures' messages are
// returned, each only once.
QStringList MixtureTable::AddNuclides(const std::vector<NuclideKey>& nuclides) {
  DropTotalRow();
  QStringList failures;
  for (const NuclideKey& rec : nuclides) {
    try {
      FList.Add(ToBasic(rec));
    } catch (const std::exception& e) {
      // Left out: no entry and no row without data stay behind.
      FList.Remove(FList.Count() - 1);
      const QString m = QString::fromStdString(e.what());
      if (!failures.contains(m)) failures << m;
      continue;
    }
    const int row = FList.Count();
    FIntakes.resize(row, NoValue);
    FIntakes[row - 1] = NoValue;
    // The grid grows by one row per nuclide that loads, so the new row's number equals the list's
    // count.
    FGrid.SetSize(MixtureColCount, row + 1);
    FSizeHint.resize(row + 1, false);
    WriteNewRow(row, rec, ipIngestion, Dash);
  }
  Recompute();
  return failures;
}

void MixtureTable::SwapRows(int a, int b) {
  FGrid.ExchangeRows(a, b);
  // FSizeHint can be shorter than the grid; it is grown before the swap.
  if (std::max(a, b) >= static_cast<int>(FSizeHint.size())) FSizeHint.resize(std::max(a, b) + 1, false);
  const bool h = FSizeHint[a];
  FSizeHint[a] = FSizeHint[b];
  FSizeHint[b] = h;
}

void MixtureTable::MoveRow(int from, int to) {
  // Step by step, so that list and grid move alike.
  FIntakes.resize(FList.Count(), NoValue);
  while (from < to) {
    FList.Exchange(from - 1, from);
    std::swap(FIntakes[from - 1], FIntakes[from]);
    SwapRows(from, from + 1);
    ++from;
  }
  // Moving row 4 to row 2 exchanges entries 3 and 2, then 2 and 1, while grid rows 4 and 3, then 3
  // and 2, swap alongside.
  while (from > to) {
    FList.Exchange(from - 1, from - 2);
    std::swap(FIntakes[from - 1], FIntakes[from - 2]);
    SwapRows(from, from - 1);
    --from;
  }
}

// Each move runs only when CanMoveUp or CanMoveDown allows it, and returns the row's new number,
// or the old one unchanged.
int MixtureTable::MoveTop(int row) {
  if (!CanMoveUp(row)) return row;
  MoveRow(row, 1);
  Recompute();  // e, the doses and the total by the entries' new places
  return 1;
}
int MixtureTable::MoveUp(int row) {
  if (!CanMoveUp(row)) return row;
  MoveRow(row, row - 1);
  Recompute();
  return row - 1;
}
int MixtureTable::MoveDown(int row) {
  if (!CanMoveDown(row)) return row;
  MoveRow(row, row + 1);
  Recompute();
  return row + 1;
}
int MixtureTable::MoveBottom(int row) {
  if (!CanMoveDown(row)) return row;
  // The last entry row is DataRowCount() - 1, as the loops over entry rows stop before
  // DataRowCount().
  MoveRow(row, DataRowCount() - 1);
  Recompute();
  return DataRowCount() - 1;
}

int MixtureTable::Remove(int row) {
  if (!Entry(row)) return row;
  DropTotalRow();
  // Moved to the end first, so removing the last entry and its intake keeps the others in order.
  MoveRow(row, DataRowCount() - 1);
  FList.Remove(FList.Count() - 1);
  FIntakes.resize(FList.Count());
  // Removing the only entry leaves the hint row instead of an empty grid.
  if (FList.Count() == 0) {
    ShowEmptyList();
    return 1;
  }
  // The grid is cut back to the title and entry rows; Recompute then places the total row again.
  FGrid.SetSize(MixtureColCount, DataRowCount());
  FSizeHint.resize(FGrid.RowCount());
  Recompute();
  // The row that took the removed one's place, or the new last row when the last was removed.
  return std::min(row, DataRowCount() - 1);
}

int MixtureTable::Clear() {
  DropTotalRow();
  while (FList.Count() > 0) FList.Remove(FList.Count() - 1);
  FIntakes.clear();
  ShowEmptyList();
  return 1;
}

void MixtureTable::ShowEmptyList() {
  // The grid keeps one row under its titles: it says what to do, and is no entry.
  FGrid.SetSize(MixtureColCount, 2);
  for (int c = 0; c < MixtureColCount; ++c) FGrid.SetCell(c, 1, QString());
  FGrid.SetCell(mcMaterial, 1, EmptyListHint());
  // Disabled, so the hint takes no current cell and no edits.
  FGrid.SetRowEnabled(1, false);
  FSizeHint.assign(2, false);
  Recompute();
}

QString MixtureTable::EmptyListHint() {
  return QStringLiteral("The list is empty: add radionuclides with \u201CAdd radionuclides...\u201D.");
}

// Saves the texts that Changed compares with; a row that is no entry is ignored.
void MixtureTable::StoreLast(int row) {
  if (row < 1 || row >= DataRowCount() || row >= FGrid.RowCount()) return;
  FLastEl = FGrid.Cell(mcElement, row);
  FLastRN = FGrid.Cell(mcNuclide, row);
  FLastPath = FGrid.Cell(mcRoute, row);
  FLastType = FGrid.Cell(mcMaterial, row);
}

std::vector<MixtureRow> MixtureTable::Rows() const {
  std::vector<MixtureRow> out;
  for (int row = 1; row < DataRowCount() && row < FGrid.RowCount(); ++row) {
    int z = -1;
    // Sizes go out as AMADText gives them, not as the pick list shows them; a row with no known
    // size gives an empty size.
    const QString size = AMADIndexByName(FGrid.Cell(mcSize, row), z) ? AMADText(z) : QString();
    out.push_back({FGrid.Cell(mcNuclide, row), FGrid.Cell(mcAge, row), FGrid.Cell(mcRoute, row),
                   FGrid.Cell(mcMaterial, row), size, IntakeBq(row)});
  }
  return out;
}

void MixtureTable::LoadRows(const std::vector<MixtureRow>& rows, std::vector<std::unique_ptr<NuclideDoseData>> entries) {
  // Nothing changes unless there is one row for each entry, in the same order.
  if (rows.empty() || rows.size() != entries.size()) return;
  DropTotalRow();
  FList.Replace(std::move(entries));
  FGrid.SetSize(MixtureColCount, DataRowCount());
  FGrid.ClearRows(1);
  FSizeHint.assign(FGrid.RowCount(), false);
  FIntakes.assign(FList.Count(), NoValue);
  for (int row = 1; row < DataRowCount(); ++row) {
    const MixtureRow& m = rows[row - 1];
    const NuclideDoseData* e = Entry(row);
    FGrid.SetRowHeight(row, FGrid.DefaultRowHeight());
    FGrid.SetRowEnabled(row, true);
    FGrid.SetCell(mcElement, row, ElementSymbol(e->RNuclide().El));
    FGrid.SetCell(mcNuclide, row, m.Nuclide);
    FGrid.SetCell(mcAge, row, m.Age);
    FGrid.SetCell(mcRoute, row, m.Route);
    // Run for its FSizeHint flag; the material and size it writes are replaced by the row's own
    // below.
    ApplyRoute(row);
    FGrid.SetCell(mcMaterial, row, m.Material);
    QStringList list;
    const IntakeRoute path = PathByName(m.Route);
    e->GetCompoundsList(path, list);
    const bool aerosol = path == ipInhalation && e->IsAerosol(list.indexOf(m.Material));
    const int z = AMADIndexByText(m.Size);
    // The pick-list text of the read size, or "-" when the material is no aerosol or the size is
    // unknown.
    FGrid.SetCell(mcSize, row, aerosol && z >= 0 ? AMADStrings()[z] : Dash);
    FIntakes[row - 1] = m.IntakeBq;
  }
  Recompute();
}

QString MixtureTable::SourceFoot() const {
  // Notes which data sources the entries use, so that the foot names each source only when at
  // least one entry uses it.
  bool synthetic = false, fgr13 = false;
  for (int i = 0; i < FList.Count(); ++i) {
    const NuclideDoseData* d = FList.GetRNDosesData(i);
    const DataSource s = d ? DataSourceOf(*d) : DataSource::Unmarked;
    synthetic |= s == DataSource::Synthetic;
    fgr13 |= s == DataSource::Fgr13;
  }
  QString foot = DataSourceFoot(synthetic, fgr13);
  if (foot.isEmpty()) return foot;
  // A blank line between the table and the lines, as the other copies have.
  foot.chop(2);
  return QStringLiteral("\r\n") + foot;
}

PageTable MixtureTable::ExportTable(const QString& copyText) const {
  PageTable t;
  t.Name = QStringLiteral("Radionuclides");
  t.CopyText = copyText;
  const QString foot = SourceFoot();
  if (!foot.isEmpty()) t.Foot = foot + QStringLiteral("\r\n");
  t.Caption = QStringLiteral("Radionuclides");
  t.Units =
      QStringLiteral("Units: ") + DoseUnitName(FDoseUnit) + QStringLiteral(" per ") + ActivityUnitName(FActivityUnit);
  return t;
}

QString MixtureTable::PointCopyText(const QString& foot) {
  QString text;
  {
    // While point lives, ShowValues rewrites the value cells for the copy; the size cells are
    // swapped by hand, since ShowValues leaves them alone.
    const DecimalPointOverride point;
    // The size cells hold the texts of the pick list, in the user's separator.
    std::vector<std::pair<int, QString>> shown;
    for (int row = 1; row < DataRowCount() && row < FGrid.RowCount(); ++row) {
      int z = 0;
      if (AMADIndexByName(FGrid.Cell(mcSize, row), z)) {
        shown.emplace_back(row, FGrid.Cell(mcSize, row));
        FGrid.SetCell(mcSize, row, AMADText(z));
      }
    }
    ShowValues();
    text = CopyText(foot);
    // The sizes are put back inside the block; the ShowValues after it rewrites the values as the
    // page shows them.
    for (const auto& [row, size] : shown) FGrid.SetCell(mcSize, row, size);
  }
  ShowValues();
  return text;
}

QString MixtureTable::CopyText(const QString& foot) const {
  // The marker, intake and percent columns are left out of the copy.
  QString grid = FGrid.GridToStr(true, false, {mcMarker, mcIntake, mcPercent});
  // An empty list copies its titles only, not the hint.
  if (FList.Count() == 0) grid = grid.left(grid.indexOf(QStringLiteral("\r\n")) + 2);
  return foot.isEmpty() ? grid : grid + foot + QStringLiteral("\r\n");
}

}  // namespace kdv

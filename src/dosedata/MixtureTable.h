// The table of the Radionuclides page: one row per entry of the mixture
// list, each with its own age, route, material and particle size, and the
// entry's e(τ) in the chosen units; on request each entry's intake, its
// committed dose and a total row. Edits, row moves and additions go through
// here so that the page only shows and forwards.
#pragma once

#include "dosedata/MixtureList.h"
#include "grid/GridStore.h"
#include "grid/TableFile.h"
#include "settings/Units.h"

#include <memory>
#include <vector>

namespace kdv {

// mcIntake and mcPercent stay hidden and unused; the intakes and doses the
// user asks for are the two columns after them.
enum MixtureCol : int {
  mcMarker, mcElement, mcNuclide, mcAge, mcRoute, mcMaterial, mcSize, mcIntake, mcDose, mcPercent,
  mcIntakeValue, mcCommittedDose, MixtureColCount
};

// One row of a mixture as a file holds it: the texts the page shows (the
// size with a point, empty unless an aerosol), the intake in Bq (NaN: none).
struct MixtureRow {
  QString Nuclide, Age, Route, Material, Size;
  double IntakeBq;
};

// The largest intake a row takes, typed or read from a file: far above any
// real amount, yet small enough that the intake in every activity unit, a dose
// from it and the total of a full list all stay finite.
constexpr double MaxIntakeBq = 1e100;
// An intake of value in unit, as a row takes it: false with the reason (naming
// the limit) for a value that is negative, not a number or above the limit. A
// value over the limit only by the rounding of a unit's conversion is taken as
// the limit, so that a file always reads back what it was written from.
bool IntakeInBq(double value, ActivityUnitKind unit, double& bq, QString& why);

class MixtureTable {
 public:
  MixtureTable(GridStore& grid, MixtureList& list);

  // Titles, widths and the unused columns; the e title follows the units.
  void SetupGrid();
  void SetUnits(DoseUnitKind du, ActivityUnitKind au);
  DoseUnitKind DoseUnit() const { return FDoseUnit; }
  ActivityUnitKind ActivityUnit() const { return FActivityUnit; }
  QString DoseTitle() const;
  QString IntakeTitle() const;
  QString CommittedDoseTitle() const;

  // The intake and dose columns with the total row below the entries.
  bool DosesShown() const { return FDosesShown; }
  void SetDosesShown(bool v);
  // The grid rows that show entries: 1 .. DataRowCount() - 1.
  int DataRowCount() const { return FList.Count() + 1; }
  int TotalRow() const { return FDosesShown ? DataRowCount() : -1; }
  // An entry's intake in Bq; NaN when it has none.
  double IntakeBq(int row) const;
  void SetIntakeBq(int row, double bq);
  // The intake as the editor starts with it: every digit, the user's separator.
  QString IntakeEditText(int row) const;
  int RowsWithoutCoefficient() const { return FWithoutE; }

  // The rows of the mixture, and a mixture replacing the rows. Entries must
  // hold the named nuclides (loaded); the list takes them over.
  std::vector<MixtureRow> Rows() const;
  void LoadRows(const std::vector<MixtureRow>& rows, std::vector<std::unique_ptr<NuclideDoseData>> entries);

  // One row per entry: Adult, Inhalation, its first material, 5 µm.
  void FillRows();
  // A cell edited to value. A nuclide that fails to load leaves its row
  // without materials and without e, then the loader's exception goes on.
  void SetEditText(int col, int row, const QString& value);
  // Column e of every row; a row whose look-up fails shows an empty cell.
  void Recompute();
  const std::vector<double>& EValues() const { return FEValues; }  // NaN where nothing was found

  bool CanEditShow(int col, int row) const;
  // The drop-down items of a cell (materials too).
  QStringList PickList(int col, int row) const;
  // Whether column 6 of the row carries the particle-size hint.
  bool SizeHintEnabled(int row) const;

  // Adds the nuclides in order, each as Adult, Ingestion, first material.
  // One whose file does not load is left out; its message is returned once
  // and the others are still added.
  QStringList AddNuclides(const std::vector<NuclideKey>& nuclides);

  // Row operations on the current row; each returns the new current row.
  int MoveTop(int row);
  int MoveUp(int row);
  int MoveDown(int row);
  int MoveBottom(int row);
  int Remove(int row);
  int Clear();
  bool CanMoveUp(int row) const { return row > 1; }
  bool CanMoveDown(int row) const { return row >= 1 && row < DataRowCount() - 1; }

  // The texts of the current row's element, nuclide, route and material.
  void StoreLast(int row);

  // What "Copy to Clipboard" puts on the clipboard: the visible columns but
  // the marker and the two unused ones; the foot text when given.
  QString CopyText(const QString& foot = QString()) const;
  // The foot for CopyText: the line of every data source among the rows.
  QString SourceFoot() const;
  // What saving and printing need, around a copy text made with SourceFoot.
  PageTable ExportTable(const QString& copyText) const;
  // CopyText with a point as decimal separator in every number and size, for
  // files; the grid shows the user's separator again afterwards.
  QString PointCopyText(const QString& foot);

 private:
  NuclideDoseData* Entry(int row) const { return FList.GetRNDosesData(row - 1); }
  bool Changed(int col, int row) const;
  void ApplyRoute(int row);
  void ResetMaterial(int row);
  void SetSizeForAerosol(int row, bool aerosol);
  void KeepAvailableSize(int row);
  void ResetEntry(int row);
  void LoadNuclide(int row, const QString& name);
  void WriteNewRow(int row, const NuclideKey& rec, IntakeRoute route, const QString& size);
  void SwapRows(int a, int b);
  void MoveRow(int from, int to);
  void ShowColumns();
  // Keeps the total row after the entries, or none; dropped before the
  // entries' rows change in number.
  void PlaceTotalRow();
  void DropTotalRow();
  void RecomputeDoses();
  // e, the intakes, the doses and the total in the units, from the values.
  void ShowValues();

  GridStore& FGrid;
  MixtureList& FList;
  DoseUnitKind FDoseUnit = du_Sv;
  ActivityUnitKind FActivityUnit = au_Bq;
  QString FLastEl, FLastRN, FLastPath, FLastType;
  std::vector<double> FEValues;
  std::vector<double> FIntakes;  // Bq by entry, kept in step with the list
  std::vector<double> FDoses;    // Sv by entry
  double FTotalSv = 0;
  int FWithoutE = 0;
  bool FDosesShown = false;
  int FTotalAt = -1;
  std::vector<bool> FSizeHint;  // by row
};

}  // namespace kdv

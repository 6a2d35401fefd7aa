// The table of the Radionuclides page: one row per entry of the mixture
// list, each with its own age, route, material and particle size, and the
// entry's e(τ) in the chosen units. Edits, row moves and additions go
// through here so that the page only shows and forwards.
#pragma once

#include "dosedata/MixtureList.h"
#include "grid/GridStore.h"
#include "grid/TableFile.h"
#include "settings/Units.h"

#include <vector>

namespace kdv {

enum MixtureCol : int {
  mcMarker, mcElement, mcNuclide, mcAge, mcRoute, mcMaterial, mcSize, mcIntake, mcDose, mcPercent, MixtureColCount
};

class MixtureTable {
 public:
  MixtureTable(GridStore& grid, MixtureList& list);

  // Titles, widths and the unused columns; the e title follows the units.
  void SetupGrid();
  void SetUnits(DoseUnitKind du, ActivityUnitKind au);
  DoseUnitKind DoseUnit() const { return FDoseUnit; }
  ActivityUnitKind ActivityUnit() const { return FActivityUnit; }
  QString DoseTitle() const;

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
  bool CanMoveDown(int row) const { return row >= 1 && row < FGrid.RowCount() - 1; }

  // The texts of the current row's element, nuclide, route and material.
  void StoreLast(int row);

  // What "Copy to Clipboard" puts on the clipboard: the visible columns but
  // the marker, intake and percent columns; the foot text when given.
  QString CopyText(const QString& foot = QString()) const;
  // The foot for CopyText: the line of every data source among the rows.
  QString SourceFoot() const;
  // What saving and printing need, around a copy text made with SourceFoot.
  PageTable ExportTable(const QString& copyText) const;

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

  GridStore& FGrid;
  MixtureList& FList;
  DoseUnitKind FDoseUnit = du_Sv;
  ActivityUnitKind FActivityUnit = au_Bq;
  QString FLastEl, FLastRN, FLastPath, FLastType;
  std::vector<double> FEValues;
  std::vector<bool> FSizeHint;  // by row
};

}  // namespace kdv

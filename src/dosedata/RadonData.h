// Radon and thoron: dose coefficients of the gases and doses per exposure to
// their progeny, read from "RadonData.txt" in the data folder.
#pragma once

#include "dosedata/NuclideDoseData.h"
#include "grid/GridStore.h"
#include "grid/TableFile.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

namespace kdv {

enum RadonTableKind : uint8_t { rdtRadonGasAlone, rdtThoronGasAlone, rdtRadonProgeny, rdtThoronProgeny };
enum RadonNuclide : uint8_t { rdnRadon, rdnThoron };

struct RnGasRec {
  float FEffDose = 0;
  DoseArray FDoses{};
};

// Element 0: effective dose per exposure; 1 + 60c + 30s + o: component c
// (unattached, attached, total), sex s, organ o.
using RnProgenyBlock = std::array<float, 181>;

class RadonData {
 public:
  static constexpr const char* FileName = "RadonData.txt";

  // Loads "RadonData.txt" from the caller's data folder.
  explicit RadonData(const QString& dataDir);

  // All or nothing: any missing line or field, a field that is not a number
  // written with ".", a negative or infinite value or text after the tables
  // leaves the data unloaded. NaN is read as "no value".
  bool LoadFromBytes(const QByteArray& bytes);
  bool DataLoaded() const { return FDataLoaded; }
  // Why a file that is there was not loaded (empty when it loaded or is absent).
  const QString& LoadError() const { return FLoadError; }
  // The loaded tables are the synthetic sample set (their text says so).
  bool IsSampleData() const { return FIsSample; }

  RadonTableKind RadonDataType() const { return FRadonDataType; }
  // Ignored while nothing is loaded; the grid is refilled when one is bound.
  void SetRadonDataType(RadonTableKind v);
  bool ShowOrganDoses() const { return FShowOrganDoses; }
  void SetShowOrganDoses(bool v);

  // The grid the tables are shown in (not owned); filled at once.
  void BindGrid(GridStore* grid);
  void FillGrid(GridStore& grid) const;
  void Layout(GridStore& grid) const;
  // Mini-HTML caption of the current table, or the red notice.
  QString Caption() const;
  // The table as the Radon page copies it: plain caption, then the visible
  // cells, and for sample tables a foot line that says so.
  QString CopyText(const GridStore& grid) const;
  // The current table built afresh (numbers in the decimal separator now in
  // force) for saving and printing: the copy text, except that a line break
  // inside a title stays inside its cell.
  PageTable ExportTable() const;

  const std::vector<RnGasRec>& GasData(int entry) const { return FRnGasData.at(entry); }
  const RnProgenyBlock& ProgenyData(int entry) const { return FRnProgenyData.at(entry); }

 private:
  bool FDataLoaded = false;
  bool FIsSample = false;
  QString FLoadError;
  RadonTableKind FRadonDataType = rdtRadonGasAlone;
  bool FShowOrganDoses = false;
  GridStore* FStrGrid = nullptr;
  std::array<std::vector<RnGasRec>, 12> FRnGasData;
  std::array<RnProgenyBlock, 12> FRnProgenyData{};
};

}  // namespace kdv

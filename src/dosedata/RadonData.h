// Radon and thoron: dose coefficients of the gases and doses per exposure to
// their progeny, read from "RadonData.txt" in the data folder.
#pragma once

#include "dosedata/DoseDataFile.h"
#include "grid/GridData.h"

#include <QByteArray>
#include <QString>
#include <array>
#include <vector>

enum TRadonDataType : uint8_t { rdtRadonGasAlone, rdtThoronGasAlone, rdtRadonProgeny, rdtThoronProgeny };
enum TRadonNuclide : uint8_t { rdnRadon, rdnThoron };

struct TRnGasRec {
  float FEffDose = 0;
  TMORVDoseArray FDoses{};
};

// Element 0: effective dose per exposure; 1 + 60c + 30s + o: component c
// (unattached, attached, total), sex s, organ o.
using TRnProgenyBlock = std::array<float, 181>;

class TRadonData {
 public:
  static constexpr const char* FileName = "RadonData.txt";

  // Loads "RadonData.txt" from the folder (empty: the program's data folder).
  explicit TRadonData(const QString& dataDir = QString());

  // All or nothing: any missing line or field, a field that is not a number
  // written with ".", a negative or infinite value or text after the tables
  // leaves the data unloaded. NaN is read as "no value".
  bool LoadFromBytes(const QByteArray& bytes);
  bool DataLoaded() const { return FDataLoaded; }
  // Why a file that is there was not loaded (empty when it loaded or is absent).
  const QString& LoadError() const { return FLoadError; }
  // The loaded tables are the synthetic sample set (their text says so).
  bool IsSampleData() const { return FIsSample; }

  TRadonDataType RadonDataType() const { return FRadonDataType; }
  // Ignored while nothing is loaded; the grid is refilled when one is bound.
  void SetRadonDataType(TRadonDataType v);
  bool ShowOrganDoses() const { return FShowOrganDoses; }
  void SetShowOrganDoses(bool v);

  // The grid the tables are shown in (not owned); filled at once.
  void BindGrid(TXJGridData* grid);
  void FillGrid(TXJGridData& grid) const;
  void Layout(TXJGridData& grid) const;
  // Mini-HTML caption of the current table, or the red notice.
  QString Caption() const;
  // The table as the Radon page copies it: plain caption, then the visible
  // cells, and for sample tables a foot line that says so.
  QString CopyText(const TXJGridData& grid) const;

  const std::vector<TRnGasRec>& GasData(int entry) const { return FRnGasData.at(entry); }
  const TRnProgenyBlock& ProgenyData(int entry) const { return FRnProgenyData.at(entry); }

 private:
  bool FDataLoaded = false;
  bool FIsSample = false;
  QString FLoadError;
  TRadonDataType FRadonDataType = rdtRadonGasAlone;
  bool FShowOrganDoses = false;
  TXJGridData* FStrGrid = nullptr;
  std::array<std::vector<TRnGasRec>, 12> FRnGasData;
  std::array<TRnProgenyBlock, 12> FRnProgenyData{};
};

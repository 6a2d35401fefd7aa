// Dose data files: the per-radionuclide binary files and their in-memory form.
#pragma once

#include "decaydata/NuclideIndex.h"
#include "dosedata/AerosolDoses.h"
#include "dosedata/DoseTypes.h"
#include "dosedata/MaterialDoses.h"
#include "settings/Exceptions.h"
#include "settings/WholeFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

namespace kdv {

// Text in dose data files is single-byte (Windows-1252).
QString AnsiToString(const QByteArray& bytes);
// False when a character has no single-byte form.
bool StringToAnsi(const QString& text, QByteArray& bytes);

class NuclideDoseData;

// The dose data of one radionuclide, loaded from its file in the data folder.
class NuclideDoseData {
 public:
  static constexpr const char* DataVersion = "VQZ 05    ";
  static const char* const AcceptedConverters[1];
  static constexpr int ReservedSize = 19;
  // The largest file the loader reads (the largest real file is under 100 KiB).
  static constexpr qint64 MaxFileSize = MaxDoseDataFileSize;

  NuclideDoseData() = default;
  virtual ~NuclideDoseData() = default;
  NuclideDoseData(const NuclideDoseData&) = delete;
  NuclideDoseData& operator=(const NuclideDoseData&) = delete;

  // The folder the files are read from, set by the caller (empty: the working folder).
  QString DataDir;
  // Path of the file of a nuclide: exact name first, else an entry of the same
  // name in another letter case (file names are not case-sensitive to users).
  QString FilePath(const NuclideKey& rec) const;

  void AssignRNuclide(const QString& ARNstr);
  void AssignRNuclide(ChemicalElement AElement, const QString& AMass);
  void AssignRNuclide(const NuclideId& ARNuclide);
  void SetRNuclide(const NuclideKey& Value);  // throws EWrongDataFileException, Exception
  const NuclideKey& RNuclide() const { return FRNuclide; }
  bool IsLoaded() const { return FRNuclide.El != _NoRNXElement; }

  // Frees every entry (ingestion, injection, gas, aerosol).
  void ClearData();
  // How many times a file was read (a second assignment of the same nuclide reads nothing).
  int LoadCount() const { return FLoadCount; }
  // The 19 reserved bytes of the last file read.
  const QByteArray& Reserved() const { return FReserved; }

  int AerosolDataCount() const { return static_cast<int>(FAerosolData.size()); }
  int IngestDataCount() const { return static_cast<int>(FIngestData.size()); }
  int InhalationDataCount() const { return static_cast<int>(FAerosolData.size() + FGasData.size()); }
  int InjectDataCount() const { return static_cast<int>(FInjectData.size()); }
  int GasDataCount() const { return static_cast<int>(FGasData.size()); }
  bool IsAerosol(int AIndex) const { return AIndex >= 0 && AIndex < AerosolDataCount(); }

  // Look-ups; all answer "nothing" while no nuclide is loaded.
  bool GetCompoundsList(IntakeRoute aPath, QStringList& AList) const;
  QString GetCompoundDescription(IntakeRoute aPath, int aCompoundIndex, int aAge) const;
  bool GetShortCompoundDescription(IntakeRoute aPath, int aCompoundIndex, int aAge, QString& aDescription,
                                   QString& afA) const;
  bool GetDoses(IntakeRoute aPath, int aCompoundIndex, int aAMADIndex, int aAge, DoseArray& aDose,
                float& aEffDose) const;
  bool GetEffDose(IntakeRoute aPath, int aCompoundIndex, int aAMADIndex, int aAge, float& aDose) const;
  // The material record a look-up reads, or none.
  const MaterialDoses* FindEntry(IntakeRoute aPath, int aCompoundIndex, int aAMADIndex) const;

  // Material i of a route: inhaled materials are the aerosols, then the gases.
  struct MaterialRef {
    const MaterialDoses* Material = nullptr;
    const AerosolDoses* Aerosol = nullptr;
  };
  MaterialRef Material(IntakeRoute aPath, int i) const;
  int MaterialCount(IntakeRoute aPath) const;

  const std::vector<std::unique_ptr<AerosolDoses>>& AerosolData() const { return FAerosolData; }
  const std::vector<std::unique_ptr<MaterialDoses>>& GasData() const { return FGasData; }
  const std::vector<std::unique_ptr<MaterialDoses>>& IngestData() const { return FIngestData; }
  const std::vector<std::unique_ptr<MaterialDoses>>& InjectData() const { return FInjectData; }

  // Reads the nuclide from the file at path (any name), as a look-up by name would.
  void LoadFromFile(const NuclideKey& Value, const QString& path);
  // Reads file bytes as if they came from path (tests and fuzzing).
  void LoadFromBytes(const NuclideKey& Value, const QByteArray& data, const QString& path);

  // For writers: fill an object without a file.
  void SetContent(const NuclideKey& nuclide, QByteArray reserved);
  MaterialDoses& AddMaterial(IntakeRoute path, MaterialKind material);
  AerosolDoses& AddAerosol();

  // Serialises the data in the file format, check value included. Throws
  // Exception for what the format cannot hold (more than 255 entries, a name
  // longer than 255 bytes or without a single-byte form, an unnamed aerosol).
  QByteArray ToFileBytes() const;

 protected:
  // Called after a successful load.
  virtual void Changed() {}

 private:
  void Load(const NuclideKey& Value);
  void ReadFile(const NuclideKey& Value, const QString& path);
  void Parse(const QString& name, const QByteArray& data, const QString& path);

  NuclideKey FRNuclide;
  std::vector<std::unique_ptr<AerosolDoses>> FAerosolData;
  std::vector<std::unique_ptr<MaterialDoses>> FGasData;
  std::vector<std::unique_ptr<MaterialDoses>> FIngestData;
  std::vector<std::unique_ptr<MaterialDoses>> FInjectData;
  QByteArray FReserved;
  int FLoadCount = 0;
};

// Adler-32 of a byte range, fed in blocks of 32,768 bytes.
uint32_t DoseFileCheckValue(const char* data, qint64 size);

}  // namespace kdv

// Turns the data files of the EPA's Federal Guidance Report No. 13 (ingestion
// FGR13ING.GDB / .DAT, inhalation FGR13INH.DAT / .HDB) into a data folder of
// the viewer: one dose data file per nuclide and a README naming the source.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

enum class Fgr13Kind { IngestionGdb, IngestionDat, InhalationDat, InhalationHdb };

// One record of a file: its first line and, for a nuclide with a high-LET
// part, the line that holds that part.
struct Fgr13Record {
  QString nuclide;      // as the file writes it ("Np-236a")
  int line = 0;         // 1-based line of the record's first line
  int ageDays = 0;
  float f1 = 0;
  int alternative = 1;  // the ingestion alternative (GDB); 1 elsewhere
  float amad = 0;       // inhalation; 0 for gases and vapours
  char absorption = 0;  // inhalation: F, M, S, or the gas letter
  std::vector<double> low;   // one value per column of the file
  std::vector<double> high;  // empty without a high-LET part
};

struct Fgr13Table {
  QString fileName;
  Fgr13Kind kind = Fgr13Kind::IngestionGdb;
  QStringList columns;  // the value columns of header line 2 (organs, h_Rem, e_50)
  std::vector<Fgr13Record> records;

  int Column(const char* name) const;
  // The value of a column: low + 20 × high (h_Rem and e_50 as written); NaN
  // for a column the file does not have.
  double Value(const Fgr13Record& r, const char* column) const;
};

// Parses one file. On failure returns false with a message that names the file
// and the line.
bool ParseFgr13File(const QByteArray& bytes, const QString& fileName, Fgr13Kind kind, Fgr13Table& out,
                    QString& error);

// The mapping, one rule per function.
int Fgr13AgeGroup(int days);  // -1 for an age the viewer has no group for
// The viewer's 30 organ values of a record (NaN where the files have no source).
std::array<float, MORVOrganCount> Fgr13Organs(const Fgr13Table& t, const Fgr13Record& r);
// The index nuclide of a file's name: a/b states go to the index state of the
// nearest half-life. Answers El == _NoRNXElement for a name the index lacks.
NuclideKey Fgr13Nuclide(const QString& fileName);

struct Fgr13Result {
  std::vector<std::unique_ptr<NuclideDoseData>> data;  // index order of first appearance
  QStringList skipped;  // one line per unknown name: "FILE: NAME: not in the nuclide index"
  QStringList files;    // the files read
  // With both inhalation files: what of FGR13INH.DAT does not agree with the
  // HDB within 0.2 % ("NUCLIDE: MATERIAL"), or is in the DAT only.
  QStringList differences;
};

// The source files found in a folder (names in any letter case) or anywhere in
// a zip archive. GDB and DAT of ingestion: the GDB is used when present.
bool ReadFgr13Source(const QString& source, std::vector<Fgr13Table>& tables, QString& error);
// Builds the dose data of every nuclide from parsed tables.
bool BuildFgr13Data(const std::vector<Fgr13Table>& tables, Fgr13Result& out, QString& error);
// The README of an imported folder; its first line is the source line.
QString Fgr13ReadmeText(const Fgr13Result& result);
// The whole import: read, build (every value checked as the loader checks it),
// write into a temporary folder beside outDir, load every written file back,
// then swap the folder in. outDir must be absent, empty or an earlier import
// that holds nothing the import did not write; a link to a folder is
// followed once and that folder is replaced. Nothing outside outDir and its
// temporary neighbours ".NAME-import-XXXXXX" / ".NAME-old-XXXXXX" is touched;
// those of killed runs are cleaned up first.
bool ImportFgr13(const QString& source, const QString& outDir, Fgr13Result& result, QString& error);

// For tests: the two-step swap of systems without an atomic exchange, and a
// call between its steps (where a kill is the worst case).
namespace Fgr13ImportTesting {
extern bool UseExchange;
extern std::function<void()> BetweenSwapSteps;
}  // namespace Fgr13ImportTesting

}  // namespace kdv

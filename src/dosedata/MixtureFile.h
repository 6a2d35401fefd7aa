// The mixture of the Radionuclides page as a small UTF-8 text file: a title
// line, then one tab-separated line per row with its intake.
#pragma once

#include "dosedata/MixtureTable.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace kdv {

QString MixtureFileTitleLine();
// The file's text: intakes in the given unit, a point as decimal separator.
QString MixtureFileText(const std::vector<MixtureRow>& rows, ActivityUnitKind unit);

// A mixture read and checked against the dose data of a folder: every row's
// nuclide is loaded into its entry.
struct MixtureFileContent {
  std::vector<MixtureRow> Rows;
  std::vector<std::unique_ptr<NuclideDoseData>> Entries;
};

// False with a message naming the file, the line and the value at the first
// fault; nothing is kept then.
bool ParseMixtureFile(const QByteArray& bytes, const QString& fileName, const QString& dataDir,
                      MixtureFileContent& out, QString& error);
bool ReadMixtureFile(const QString& path, const QString& dataDir, MixtureFileContent& out, QString& error);
// Written whole or not at all.
bool WriteMixtureFile(const QString& path, const QString& text, QString& error);

}  // namespace kdv

// The editable text form of dose data files: TAB-separated rows, one per
// material, particle size and age group, that a data maintainer can write by
// hand or export from a spreadsheet. "kdv pack" turns it into dose data files
// and "kdv unpack" turns a file back into it.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <QString>
#include <memory>
#include <vector>

namespace kdv {

// The header row; the columns are fixed.
QString DoseDataTextHeader();

// Parses the text into one object per nuclide, in the order they first appear.
// On failure returns false with a message that names the line.
bool ParseDoseDataText(const QString& text, std::vector<std::unique_ptr<NuclideDoseData>>& out, QString& error);

// The rows of one nuclide's data (header included); numbers are written in the
// shortest form that reads back to the same single-precision value.
QString DoseDataToText(const NuclideDoseData& data, bool withHeader = true);

}  // namespace kdv

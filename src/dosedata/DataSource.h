// Where the numbers of a dose data file come from, as its reserved bytes say,
// and the line that goes under every table and copy of them.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <QByteArray>
#include <QString>

namespace kdv {

enum class DataSource { Unmarked, Synthetic, Fgr13 };

// The 19 reserved bytes of every file "kdv import-fgr13" writes.
extern const char Fgr13Marker[NuclideDoseData::ReservedSize + 1];
// The line shown beside and under tables of the imported public data.
extern const char* const Fgr13SourceLine;

DataSource DataSourceOf(const QByteArray& reserved);
// Unmarked while nothing is loaded.
DataSource DataSourceOf(const NuclideDoseData& data);

// The notice or source line of a source; empty for unmarked files.
QString DataSourceLine(DataSource source);
// Foot text of a copy whose values come from the given sources: one line per
// source (the synthetic notice first), each ended by CR LF.
QString DataSourceFoot(bool synthetic, bool fgr13);
QString DataSourceFoot(DataSource source);

// Whether any aerosol of the data has a value at particle size z (the public
// data have 1 µm only).
bool HasAerosolSize(const NuclideDoseData& data, int z);

// The name the data set gives the gut absorption fraction: "f1" for the
// public data, "fA" for every other folder.
QString AbsorptionLabel(DataSource source);

}  // namespace kdv

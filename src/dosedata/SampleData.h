// A synthetic sample data folder, so that the program runs out of the box.
// Its numbers are made up (deterministic, plausibly shaped) and are not
// reference values: every file says so in its reserved bytes.
#pragma once

#include "dosedata/NuclideDoseData.h"

#include <QString>
#include <QStringList>

namespace kdv {

// The 19 reserved bytes of every sample file.
extern const char SampleMarker[NuclideDoseData::ReservedSize + 1];
bool IsSampleData(const QByteArray& reserved);

// The nuclides of the default sample set.
QStringList SampleNuclides();
// Nuclides of the index with a half-life of at least 10 minutes.
QStringList AllSampleNuclides();

// Fills data with synthetic coefficients for one nuclide.
void MakeSampleData(const NuclideKey& nuclide, NuclideDoseData& data);

// Writes the dose data files of the given nuclides, "RadonData.txt" and a
// README into dir. Returns false with a message on failure.
bool WriteSampleFolder(const QString& dir, const QStringList& nuclides, QString& error);

// The synthetic radon tables in the layout of "RadonData.txt".
QString SampleRadonText();

}  // namespace kdv

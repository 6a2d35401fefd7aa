// The names of the public data's materials, by what each block of a file is.
// The files name no form: the layout's README, its class letters, the order
// of the blocks and, for tritium, the values tell them apart. A block none of
// these name gets a neutral name that says so, never a guess.
#pragma once

#include "dosedata/DoseTypes.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kdv {

// A tritium form by the ratio of its e to tritiated water's, of the same file
// and age: 1/10,000 elemental tritium, 1/100 tritiated methane, 1.5 to 2.5
// organically bound tritium (by age and route). Empty otherwise.
QString Fgr13TritiumForm(double ratioToWater);
// The one form every age's ratio gives (NaN ages left out); empty otherwise.
QString Fgr13TritiumForm(const AgeValues& e, const AgeValues& water);

// An inhaled gas or vapour block (AMAD 0) of a nuclide as the file writes it:
// its class letter, which block of that letter it is (0 the first) and, for
// H-3, its e and tritiated water's (class V) at each age.
QString Fgr13GasBlockName(const QString& nuclide, char letter, int block, const AgeValues& e = {},
                          const AgeValues& water = {});

// The ingestion alternatives of a nuclide, in the file's order, with their f1
// and e by age. An alternative whose f1 no other shares at any age is named by
// its f1 ("f1=1", "f1=0.6/0.3/0.1" by age); alternatives that share one are
// named by form (tritium by its values), or neutrally.
QStringList Fgr13IngestionNames(const QString& nuclide, const std::vector<AgeValues>& f1,
                                const std::vector<AgeValues>& e);

// Whether a material name is the f1 alone: the pages then show the f1 of the
// age in its place.
bool IsFgr13F1Name(const QString& name);

}  // namespace kdv

// Nuclide names as people type them: Cs-137, cs137, 137Cs, 137-Cs, Tc-99m,
// tc99m, 99mTc. Every place that takes a typed name (kdv, the Set
// radionuclide dialog, the Add dialog's search) reads it here.
#pragma once

#include "decaydata/Nuclide.h"
#include "decaydata/NuclideKey.h"

#include <QString>
#include <QStringList>

namespace kdv {

// The element and mass text (lower-case state letter) of a typed name, or
// _NoRNXElement when it is not a name at all. Blanks around it are ignored;
// blanks inside are not a name.
NuclideKey ParseNuclideName(const QString& typed);

// The index record of a typed name; null when the index has none.
Nuclide* FindTypedNuclide(const QString& typed);

// Up to `count` index names nearest to a typed name, in index order: the same
// element's nearest mass numbers when the element is known, else the names
// closest in spelling.
// With `within`, only names of that list count.
QStringList NearestNuclideNames(const QString& typed, int count = 5, const QStringList* within = nullptr);

// "unknown radionuclide NAME", with a second line "did you mean: A, B, ..."
// when the index has names near it.
QString UnknownNuclideMessage(const QString& typed);
// The same, proposing names of `offered` (those with data, say) when any is
// near, else any index names.
QString UnknownNuclideMessage(const QString& typed, const QStringList& offered);

// For an index name that the list at hand does not offer (no dose data file,
// or left out by a filter).
QString NotOfferedMessage(const Nuclide& r);

}  // namespace kdv

// Unit names as people type them: "mSv", "uSv" or "µSv" for µSv, and letter
// case ignored where that leaves one unit ("mbq" could be mBq or MBq).
#pragma once

#include "settings/Units.h"

#include <QStringList>

namespace kdv {

struct TypedUnit {
  int Ordinal = -1;        // -1: no unit, or more than one (see Candidates)
  QStringList Candidates;  // the units a case-blind match left, when more than one
};

TypedUnit DoseUnitByTypedName(const QString& typed);
TypedUnit ActivityUnitByTypedName(const QString& typed);

}  // namespace kdv

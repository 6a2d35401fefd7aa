/*
 * Turns typed text into a unit ordinal: an exact match wins at once; otherwise a case-blind match
 * counts only when it leaves a single name. Dose and activity names share this one search over the
 * first count entries of their table.
 */
#include "settings/TypedUnit.h"

namespace kdv {

namespace {

TypedUnit ByTypedName(const QString& typed, const char* const* names, int count) {
  QString t = typed.trimmed();
  // The micro sign from the keyboard's "u" or the Greek letter mu.
  if (t.startsWith(QLatin1Char('u')) || t.startsWith(QChar(0x03BC))) t[0] = QChar(0x00B5);
  TypedUnit found;
  int blind = -1;
  for (int i = 0; i < count; ++i) {
    const QString name = QString::fromUtf8(names[i]);
    if (t == name) return TypedUnit{i, {}};
    if (t.compare(name, Qt::CaseInsensitive) == 0) {
      found.Candidates << name;
      blind = i;
    }
  }
  if (found.Candidates.size() == 1) return TypedUnit{blind, {}};
  return found;
}

}  // namespace

TypedUnit DoseUnitByTypedName(const QString& typed) { return ByTypedName(typed, DoseUnitNames, XJDoseUnitCount); }

TypedUnit ActivityUnitByTypedName(const QString& typed) {
  return ByTypedName(typed, ActivityUnitNames, XJActivityUnitCount);
}

}  // namespace kdv

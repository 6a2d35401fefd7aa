/*
 * Builds the display texts of one inhaled aerosol from its name and formats its per-age gut
 * absorption fraction. The long and short descriptions share one text routine and differ only in a
 * comma after the type letter.
 */
#include "dosedata/AerosolDoses.h"

#include "settings/Units.h"

#include <cmath>

namespace kdv {

namespace {

QString AerosolText(const QString& name, bool shortForm) {
  QString s = name;
  s.replace('\t', ' ');
  const int open = s.indexOf('(');
  const int close = s.indexOf(')');
  // A single F, M or S in parentheses becomes "Type X", and any other parenthesized text is
  // dropped. Example: "Iodine (F) vapour" gives "Aerosols Iodine Type F, vapour", or "Aerosols
  // Iodine Type F vapour" in short form.
  if (open >= 0 && s.indexOf(')', open) >= 0) {
    if (close == open + 2) {
      const QChar c = s[open + 1];
      if (c == 'F' || c == 'M' || c == 'S') {
        s = s.left(open) + QStringLiteral("Type ") + c + (shortForm ? QString() : QStringLiteral(",")) + s.mid(close + 1);
      }
    } else if (close > open) {
      s.remove(open, close - open + 1);
    }
  }
  s = s.trimmed();
  if (!shortForm && s.endsWith(',')) s.chop(1);
  return (QStringLiteral("Aerosols ") + s.simplified()).trimmed();
}

}  // namespace

QString AerosolDoses::Description() const { return AerosolText(FAerosolName, false); }
QString AerosolDoses::ShortDescription() const { return AerosolText(FAerosolName, true); }
QString AerosolDoses::GetfAString(int aAge) const {
  return std::isnan(FF1[aAge]) ? QString() : FormatSignificant(3, FF1[aAge]);
}

}  // namespace kdv

/*
 * Builds display names for FGR13 materials: gas and vapour blocks of the inhalation file from the
 * nuclide, class letter and block index, and ingestion alternatives from their f1 values. Where
 * alternatives share an f1, tritium forms are told apart by the ratio of their dose to that of
 * tritiated water. A tritium form is named only when every age with values gives the same one.
 * Anything unrecognised gets a "not named by the file" label.
 */
#include "dosedata/Fgr13Names.h"

#include "settings/Units.h"

#include <cmath>

namespace kdv {

namespace {

// Adult tritiated water, Sv/Bq, inhaled or ingested: how the ingestion file's
// water is told from the other form of the same f1.
constexpr double ReferenceWater = 1.8e-11;

bool Within(double v, double low, double high) { return v >= low && v <= high; }

bool IsTritium(const QString& nuclide) { return nuclide.compare(QLatin1String("H-3"), Qt::CaseInsensitive) == 0; }

QString F1Text(float f1) {
  const DecimalPointOverride point;  // a name reads the same in every locale
  return FormatSignificant(3, f1);
}

}  // namespace

// The ratio bands are disjoint: a ratio of 1e-4 gives elemental tritium, 2.0 gives organically
// bound tritium, and 0.1 falls in no band and gives an empty name.
QString Fgr13TritiumForm(double ratioToWater) {
  if (Within(ratioToWater, 0.5e-4, 2e-4)) return QStringLiteral("Elemental tritium (gas)");
  if (Within(ratioToWater, 0.5e-2, 2e-2)) return QStringLiteral("Tritiated methane (gas)");
  if (Within(ratioToWater, 1.5, 2.6)) return QStringLiteral("Organically bound tritium");
  return QString();
}

// Ages where either value is NaN are skipped. A water value that is zero or below, or two ages
// that disagree, gives an empty name, and so does a pair with no usable age.
QString Fgr13TritiumForm(const AgeValues& e, const AgeValues& water) {
  QString form;
  for (int a = 0; a < MORVAgeCount; ++a) {
    if (std::isnan(e[a]) || std::isnan(water[a])) continue;
    const QString f = water[a] > 0 ? Fgr13TritiumForm(double(e[a]) / water[a]) : QString();
    if (f.isEmpty() || (!form.isEmpty() && f != form)) return QString();
    form = f;
  }
  return form;
}

QString Fgr13GasBlockName(const QString& nuclide, char letter, int block, const AgeValues& e, const AgeValues& water) {
  const QString n = nuclide.trimmed().toLower();
  QString name;
  if (n == QLatin1String("h-3") && letter == 'V' && block == 0) name = QStringLiteral("Tritiated water (vapour)");
  else if (n == QLatin1String("h-3") && letter == 'G') name = Fgr13TritiumForm(e, water);
  else if (n == QLatin1String("c-14") && letter == 'M' && block == 0) name = QStringLiteral("Carbon monoxide");
  else if (n == QLatin1String("c-14") && letter == 'D' && block == 0) name = QStringLiteral("Carbon dioxide");
  else if (n.startsWith(QLatin1String("i-")) && letter == 'V' && block < 2)
    name = block == 0 ? QStringLiteral("Elemental iodine (vapour)") : QStringLiteral("Methyl iodide (vapour)");
  else if (n.startsWith(QLatin1String("te-")) && letter == 'V' && block == 0)
    name = QStringLiteral("Elemental tellurium (vapour)");
  if (!name.isEmpty()) return name;
  // For example, letter 'G' with block 1 gives "Gas or vapour of class G, block 2 (not named by
  // the file)".
  name = QStringLiteral("Gas or vapour of class %1").arg(QChar::fromLatin1(letter));
  if (block > 0) name += QStringLiteral(", block %1").arg(block + 1);
  return name + QStringLiteral(" (not named by the file)");
}

QStringList Fgr13IngestionNames(const QString& nuclide, const std::vector<AgeValues>& f1,
                                const std::vector<AgeValues>& e) {
  const int n = static_cast<int>(f1.size());
  // True when any other alternative has the same f1 at at least one age.
  auto shares = [&](int i) {
    for (int j = 0; j < n; ++j)
      for (int a = 0; j != i && a < MORVAgeCount; ++a)
        if (f1[i][a] == f1[j][a]) return true;
    return false;
  };
  // The tritiated water among alternatives of one f1: its adult value.
  int water = -1;
  // The first alternative whose adult value lies within 25 % of the reference (1.35e-11 to
  // 2.25e-11) is taken as water.
  if (IsTritium(nuclide))
    for (int i = 0; i < n && water < 0; ++i)
      if (Within(e[i][apAdult], 0.75 * ReferenceWater, 1.25 * ReferenceWater)) water = i;
  QStringList names;
  int unnamed = 0;
  for (int i = 0; i < n; ++i) {
    // An alternative with its own f1 is named by its adult f1, with " (adult)" added when the f1
    // varies across ages.
    if (!shares(i)) {
      const float adult = f1[i][apAdult];
      bool same = true;
      for (int a = 0; a < MORVAgeCount; ++a) same &= f1[i][a] == adult;
      names << QStringLiteral("f1=") + F1Text(adult) + (same ? QString() : QStringLiteral(" (adult)"));
      continue;
    }
    QString name;
    if (i == water) name = QStringLiteral("Tritiated water");
    else if (water >= 0) name = Fgr13TritiumForm(e[i], e[water]);
    // Unnamed forms are numbered in order, so the second one becomes "Form 2 (not named by the
    // file)".
    names << (name.isEmpty() ? QStringLiteral("Form %1 (not named by the file)").arg(++unnamed) : name);
  }
  return names;
}

bool IsFgr13F1Name(const QString& name) { return name.startsWith(QLatin1String("f1=")); }

}  // namespace kdv

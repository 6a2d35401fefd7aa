// The public data files the import tests read (never copied into the tree).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <cmath>

namespace kdv {

inline QString Fgr13Dir() { return QStringLiteral(KDV_FGR13_DIR); }

inline bool HaveFgr13Files() {
  for (const char* f : {"FGR13ING.GDB", "FGR13ING.DAT", "FGR13INH.DAT"})
    if (!QFile::exists(QDir(Fgr13Dir()).filePath(QLatin1String(f)))) return false;
  return true;
}

inline QByteArray Fgr13File(const char* name) {
  QFile f(QDir(Fgr13Dir()).filePath(QLatin1String(name)));
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

#define KDV_SKIP_WITHOUT_FGR13()                                                                              \
  if (!HaveFgr13Files())                                                                                      \
  GTEST_SKIP() << "the public data files (FGR13ING.GDB, FGR13ING.DAT, FGR13INH.DAT) are not in " \
               << KDV_FGR13_DIR

// Values printed for members of the public; the files' own computation
// differs by a few percent, so a value agrees within 6 %.
struct PrintedValue {
  const char* nuclide;
  const char* age;
  const char* row;  // start of the material cell of the Materials table (the first such row)
  double value;
};
// A value as the viewer shows it (two digits, "1.4E-8") agrees when some value it
// rounds from lies within 6 % of the printed one.
inline bool AgreesWithPrinted(const QString& shown, double printed) {
  const qsizetype e = shown.indexOf(QLatin1Char('E'));
  const qsizetype point = shown.indexOf(QLatin1Char('.'));
  if (e < 0) return false;
  const int decimals = point < 0 || point > e ? 0 : static_cast<int>(e - point - 1);
  const double halfStep = 0.5 * std::pow(10.0, shown.mid(e + 1).toInt() - decimals);
  return std::fabs(shown.toDouble() - printed) <= 0.06 * printed + halfStep;
}

inline const PrintedValue PrintedValues[] = {
    {"Cs-137", "Adult", "Ingestion, f1=", 1.3e-8},   {"Cs-137", "Infant", "Ingestion, f1=", 2.1e-8},
    {"I-131", "Adult", "Ingestion, f1=", 2.2e-8},    {"I-131", "Infant", "Ingestion, f1=", 1.8e-7},
    {"Sr-90", "Adult", "Ingestion, f1=", 2.8e-8},    {"Pu-239", "Adult", "Ingestion, f1=", 2.5e-7},
    {"Co-60", "Adult", "Inhalation, Aerosols Type M", 1.0e-8}, {"Cs-137", "Adult", "Inhalation, Aerosols Type F", 4.6e-9}};

}  // namespace kdv

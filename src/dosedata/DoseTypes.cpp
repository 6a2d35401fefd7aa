/*
 * Holds the fixed name and value tables of age groups, intake paths, organs and particle sizes,
 * with lookups from text to index. Particle size texts come in two forms: fixed texts with a "."
 * for files, and a cached list in the locale's decimal separator for display.
 */
#include "dosedata/DoseTypes.h"

#include "settings/Units.h"

#include <cmath>

namespace kdv {

const char* const AgeGroupNames[MORVAgeCount] = {"Infant", "1 year", "5 years", "10 years", "15 years", "Adult"};
// The order must match the IntakeRoute values, since PathByName casts the index.
const char* const IntakePathNames[MORVIntakePathCount] = {"Ingestion", "Inhalation", "Injection"};
const char* const TargetOrganNames[MORVOrganCount] = {
    "Bone marrow", "Colon", "Lung", "Stomach", "Breast", "Ovaries", "Testes", "Urinary bladder", "Oesophagus",
    "Liver", "Thyroid", "Bone Surface", "Brain", "Salivary glands", "Skin", "Adrenals", "ET of HRTM", "Gall bladder",
    "Heart", "Kidneys", "Lymphatic nodes", "Muscle", "Oral mucosa", "Pancreas", "Prostate", "Small intestine",
    "Spleen", "Thymus", "Uterus", "Remainder"};
const float AMADValues[AMADCount] = {0.001f, 0.003f, 0.01f, 0.03f, 0.1f, 0.3f, 1.0f, 3.0f, 5.0f, 10.0f, 20.0f};

namespace {

const char* const AMADTexts[AMADCount] = {"0.001", "0.003", "0.01", "0.03", "0.1", "0.3", "1", "3", "5", "10", "20"};

// Filled lazily by AMADStrings. InitAMADStrings must be called again after the decimal separator
// changes, because the cache is otherwise kept.
QStringList& AMADStringStore() {
  static QStringList s;
  return s;
}

}  // namespace

QString DoseCellText(int digits, double v, const QString& decimalSep) {
  return std::isnan(v) ? QString() : FormatScientific(digits, v, decimalSep);
}

// Example: index 0 with separator "," gives "0,001"; whole sizes such as "10" have no point and
// stay as they are.
QString AMADText(int i, const QString& decimalSep) {
  QString s = QLatin1String(AMADTexts[i]);
  if (decimalSep != QLatin1String(".")) s.replace(QLatin1Char('.'), decimalSep);
  return s;
}

void InitAMADStrings() {
  QStringList& s = AMADStringStore();
  s.clear();
  const QString sep = LocaleDecimalSeparator();
  for (int i = 0; i < AMADCount; ++i) s << AMADText(i, sep);
}

const QStringList& AMADStrings() {
  if (AMADStringStore().isEmpty()) InitAMADStrings();
  return AMADStringStore();
}

AgePhantom AgeByName(const QString& s) {
  for (int i = 0; i < MORVAgeCount; ++i)
    if (s.compare(QLatin1String(AgeGroupNames[i]), Qt::CaseInsensitive) == 0) return static_cast<AgePhantom>(i);
  throw Exception(QStringLiteral("AgeByName: Wrong age name: ") + s);
}

// Needs an exact, case-sensitive match. An unknown name yields ipIngestion rather than an error,
// unlike AgeByName, which throws.
IntakeRoute PathByName(const QString& s) {
  for (int i = 0; i < MORVIntakePathCount; ++i)
    if (s == QLatin1String(IntakePathNames[i])) return static_cast<IntakeRoute>(i);
  return ipIngestion;
}

int AMADIndexByText(const QString& s) {
  for (int i = 0; i < AMADCount; ++i)
    if (s == QLatin1String(AMADTexts[i])) return i;
  return -1;
}

bool AMADIndexByName(const QString& s, int& index) {
  index = static_cast<int>(AMADStrings().indexOf(s));
  return index >= 0;
}

}  // namespace kdv

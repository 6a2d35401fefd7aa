// Age groups, routes of intake, organs and particle sizes of the dose data,
// with their names.
#pragma once

#include "settings/Exceptions.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cmath>
#include <cstdint>

namespace kdv {

enum AgePhantom : uint8_t { apInfant, ap01, ap05, ap10, ap15, apAdult };
enum IntakeRoute : uint8_t { ipIngestion, ipInhalation, ipInjection };
enum SexKind : uint8_t { sMale, sFemale };
enum MaterialKind : uint8_t { imAerosol, imGas };
enum TargetOrgan : uint8_t {
  toR_marrow, toColon, toLungs, toSt_wall, toBreast, toOvaries, toTestes, toUB_wall, toOesophagus, toLiver,
  toThyroid, toEndost_BS, toBrain, toS_glands, toSkin, toAdrenals, toET, toGB_wall, toHt_wall, toKidneys,
  toLN_Total, toMuscle, toO_mucosa, toPancreas, toProstate, toSI_wall, toSpleen, toThymus, toUterus, toRemainder
};
constexpr int MORVAgeCount = 6;
constexpr int MORVIntakePathCount = 3;
constexpr int MORVOrganCount = 30;
constexpr int MORVDoseCount = 2 * MORVOrganCount;  // 30 organs male, then 30 female
constexpr int AMADCount = 11;

extern const char* const AgeGroupNames[MORVAgeCount];
extern const char* const IntakePathNames[MORVIntakePathCount];
extern const char* const TargetOrganNames[MORVOrganCount];
extern const float AMADValues[AMADCount];  // micrometres

// The particle size of index i as written on the page ("0.001" ... "20"),
// with the given decimal separator.
QString AMADText(int i, const QString& decimalSep = QStringLiteral("."));
// AMADValues as "0.###" texts with the user's decimal separator, built once.
const QStringList& AMADStrings();
void InitAMADStrings();

// Names to ordinals for the Radionuclides page.
AgePhantom AgeByName(const QString& s);  // throws Exception for an unknown name
IntakeRoute PathByName(const QString& s);  // unknown: ipIngestion
bool AMADIndexByName(const QString& s, int& index);
// The index of a particle size written with a point (files), or -1.
int AMADIndexByText(const QString& s);

using DoseArray = std::array<float, MORVDoseCount>;
using AgeValues = std::array<float, MORVAgeCount>;

// What makes a value impossible, or nullptr when it is possible. NaN stands
// for "no value" and passes; a dose is finite and not negative, an absorbed
// fraction lies in [0, 1].
inline const char* DoseValueFault(float v) {
  if (std::isinf(v)) return "infinite dose coefficient";
  if (v < 0) return "negative dose coefficient";
  return nullptr;
}
inline const char* FractionFault(float v) { return v < 0 || v > 1 ? "fA outside 0 to 1" : nullptr; }
// A dose in a table cell, on screen and copied: NaN (no value) is empty.
QString DoseCellText(int digits, double v, const QString& decimalSep);

}  // namespace kdv

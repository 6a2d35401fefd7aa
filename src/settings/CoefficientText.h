// Dose coefficients as printed tables show them.
#pragma once

#include <QString>

namespace kdv {

// A coefficient stored in single precision, shown times `factor` (a unit
// factor, or that times an intake): the float's shortest decimal text (what
// the source file wrote) times the factor's decimal, rounded half up to
// `digits` significant digits. FormatScientific would round the float's
// binary value, which lies just off a tie such as 4.65E-6.
QString FormatCoefficient(int digits, float stored, double factor, const QString& decimalSep);
// The same in a table cell: NaN (no value) is empty.
QString CoefficientCellText(int digits, float stored, double factor, const QString& decimalSep);

}  // namespace kdv

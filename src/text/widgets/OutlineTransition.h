// How an outline or a shadow fades from one colour to another.
#pragma once

#include <QColor>
#include <cstdint>

namespace kdv {

enum TransitionStyle : uint8_t { tsNone, tsLinear, tsDegree, tsRoot, tsExponent, tsLogarithm };
struct OutlineTransition {
  TransitionStyle Style = tsNone;
  double ParamValue = 2;
  // Step AValue (1..AWidth) of a fade from AColor1 to AColor2.
  QColor GetTransitionColor(const QColor& AColor1, const QColor& AColor2, int AWidth, int AValue) const;
};

}  // namespace kdv

/*
 * Blends two colours for one step of an outline fade. The step's linear position is reshaped by
 * the chosen style and its parameter.
 */
#include "text/widgets/OutlineTransition.h"

#include <cmath>

namespace kdv {

QColor OutlineTransition::GetTransitionColor(const QColor& c1, const QColor& c2, int AWidth, int AValue) const {
  // Steps 1..AWidth map onto 0..1; width 5, step 3 gives 0.5. A width of 1 or less always gives
  // the first colour.
  double t = AWidth > 1 ? (AValue - 1.0) / (AWidth - 1.0) : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  const double p = ParamValue;
  switch (Style) {
    case tsDegree: t = std::pow(t, p); break;
    case tsRoot: t = p != 0 ? std::pow(t, 1 / p) : t; break;
    case tsExponent: t = p > 0 && p != 1 ? (std::pow(p, t) - 1) / (p - 1) : t; break;
    case tsLogarithm: t = p > 0 && p != 1 ? std::log(1 + t * (p - 1)) / std::log(p) : t; break;
    default: break;
  }
  // A negative Degree parameter gives pow(0, p), which is infinite; that case falls back to the
  // first colour.
  if (!std::isfinite(t)) t = 0;
  auto mix = [t](int a, int b) { return std::clamp(static_cast<int>(std::lround(a * (1 - t) + b * t)), 0, 255); };
  return QColor(mix(c1.red(), c2.red()), mix(c1.green(), c2.green()), mix(c1.blue(), c2.blue()));
}

}  // namespace kdv

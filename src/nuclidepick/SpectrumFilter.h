// The criterion on the emitted energies, fractions and lines.
#pragma once

#include "nuclidepick/SimpleAdvancedFilter.h"

#include <QStringList>
#include <cstdint>

namespace kdv {

enum SpectrumOption : uint8_t {
  soTotal, soAlphaTotal, soBetaTotal, soGammaTotal, soSFTotal, soAlphaFrac, soBetaFrac, soGammaFrac, soSFFrac,
  soAlphaEnergy, soBetaEnergy, soGammaEnergy, soAlphaYield, soBetaYield, soGammaYield
};
constexpr int SpectrumOptionCount = 15;
using SpectrumOptions = uint16_t;
// The stored names of the bounds, per option: minimum, maximum.
extern const char* const SpectrumBoundNames[SpectrumOptionCount][2];

class SpectrumFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && FOptions != 0; }
  SpectrumOptions Options() const { return FOptions; }
  void SetOptions(SpectrumOptions v);
  float Min(SpectrumOption o) const { return FMin[o]; }
  float Max(SpectrumOption o) const { return FMax[o]; }
  // Negative values become 0, fractions stay within 0..1; a minimum above the
  // maximum raises the maximum and a maximum below the minimum lowers the minimum.
  void SetMin(SpectrumOption o, float v);
  void SetMax(SpectrumOption o, float v);
  // The read errors of the spectra the line bounds skipped since the last
  // call, oldest first; the list then starts again.
  QStringList TakeReadErrors();

 private:
  float Bounded(SpectrumOption o, float v) const;
  void BoundChanged(SpectrumOption o);
  SpectrumOptions FOptions = 0;
  float FMin[SpectrumOptionCount] = {};
  float FMax[SpectrumOptionCount] = {};
  QStringList FReadErrors;
};

}  // namespace kdv

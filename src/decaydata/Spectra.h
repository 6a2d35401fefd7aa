// Spectrum records and the per-nuclide spectrum summary of the decay data.
#pragma once

#include <cstdint>
#include <vector>

// One line of the main spectrum: radiation type 1..14, energy (MeV) and the
// energy emitted per decay in that line (MeV).
#pragma pack(push, 1)

namespace kdv {

struct SpectrumRecord {
  uint8_t RType;
  float E;
  float Yield;
};
#pragma pack(pop)
static_assert(sizeof(SpectrumRecord) == 9, "stream record of 9 bytes");
struct AugerSpectrumRecord {
  float E;
  float Yield;
};
using NuclideSpectrum = std::vector<SpectrumRecord>;
using NuclideBetaSpectrum = std::vector<float>;
using NuclideAugerSpectrum = std::vector<AugerSpectrumRecord>;
using NuclideNeutronSpectrum = std::vector<float>;

constexpr int RNXRadTypeCount = 14;
// Bit n for radiation type n.
constexpr uint16_t RNXGammaRadiationSet = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 12) | (1u << 13);
constexpr uint16_t RNXBetaRadiationSet = (1u << 4) | (1u << 5) | (1u << 6) | (1u << 7) | (1u << 14);

// Summary of a nuclide's main lines. AverageEnergy and RadTotal are indexed by
// radiation type 1..14 (element 0 is unused).
struct SpectrumData {
  float Total = 0;
  float BetaTotal = 0;
  float GammaTotal = 0;
  float FFNTotal = 0;
  float AlphaFrac = 0;
  float BetaFrac = 0;
  float GammaFrac = 0;
  float FFNFrac = 0;
  float DoseConst = 0;
  float BetaAverageEnergy = 0;
  float GammaAverageEnergy = 0;
  float AverageFFNEnergy = 0;
  float AverageEnergy[RNXRadTypeCount + 1] = {};
  float RadTotal[RNXRadTypeCount + 1] = {};
};

}  // namespace kdv

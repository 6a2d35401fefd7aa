/*
 * Passes nuclides whose spectrum totals, fractions, line energies and line yields lie within
 * bounds; each criterion is a bit in FOptions with its own min and max. Bounds are clamped as they
 * are set and kept ordered, and a change re-runs the list only while enabled and, for a bound,
 * only when its option is set. RebuildList checks the stored totals and fractions first and reads
 * the lines only for nuclides that pass them. Read errors are gathered until TakeReadErrors hands
 * them out.
 */
#include "nuclidepick/SpectrumFilter.h"

#include "decaydata/NuclideIndex.h"

#include <algorithm>
#include <cmath>

namespace kdv {

// The min and max names of each option, in option order.
const char* const SpectrumBoundNames[SpectrumOptionCount][2] = {
    {"TotalMin", "TotalMax"},           {"AlphaTotalMin", "AlphaTotalMax"},   {"BetaTotalMin", "BetaTotalMax"},
    {"GammaTotalMin", "GammaTotalMax"}, {"SFTotalMin", "SFTotalMax"},         {"AlphaFracMin", "AlphaFracMax"},
    {"BetaFracMin", "BetaFracMax"},     {"GammaFracMin", "GammaFracMax"},     {"SFFracMin", "SFFracMax"},
    {"AlphaMinEnergy", "AlphaMaxEnergy"}, {"BetaMinEnergy", "BetaMaxEnergy"}, {"GammaMinEnergy", "GammaMaxEnergy"},
    {"AlphaMinYield", "AlphaMaxYield"},   {"BetaMinYield", "BetaMaxYield"},   {"GammaMinYield", "GammaMaxYield"}};

void SpectrumFilter::Assign(const SimpleFilter& Value) {
  if (auto* v = dynamic_cast<const SpectrumFilter*>(&Value)) {
    FOptions = v->FOptions;
    std::copy(std::begin(v->FMin), std::end(v->FMin), FMin);
    std::copy(std::begin(v->FMax), std::end(v->FMax), FMax);
  }
  SimpleAdvancedFilter::Assign(Value);
}

void SpectrumFilter::SetOptions(SpectrumOptions v) {
  // Bits beyond the options are dropped: with the fifteen options here the mask is 0x7FFF.
  SetAndNotify(FOptions, static_cast<SpectrumOptions>(v & ((1u << SpectrumOptionCount) - 1)), FEnabled, this);
}

float SpectrumFilter::Bounded(SpectrumOption o, float v) const {
  if (!(v > 0)) return 0;  // negative or not a number
  // Only fractions are capped at 1: SetMin(soAlphaFrac, 1.5) stores 1, while a total of 1.5 stays
  // 1.5.
  if (o >= soAlphaFrac && o <= soSFFrac && v > 1) return 1;
  return v;
}

void SpectrumFilter::BoundChanged(SpectrumOption o) {
  if (FEnabled && (FOptions & (1u << o))) Changed();
}

void SpectrumFilter::SetMin(SpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMin[o]) return;
  FMin[o] = v;
  // A min above the max moves the max with it, so min <= max always holds: min 5 with max 3 gives
  // 5..5.
  if (v > FMax[o]) FMax[o] = v;
  BoundChanged(o);
}

void SpectrumFilter::SetMax(SpectrumOption o, float v) {
  v = Bounded(o, v);
  if (v == FMax[o]) return;
  FMax[o] = v;
  if (v < FMin[o]) FMin[o] = v;
  BoundChanged(o);
}

void SpectrumFilter::RebuildList() {
  if (NuclideIndex::SpectraData().empty()) {
    try {
      NuclideIndex::CreateRNXSpectraData();
    } catch (const EDecayDataReadError& e) {
      FReadErrors << e.Message();
    }
  }
  const std::vector<SpectrumData>& data = NuclideIndex::SpectraData();
  // Without spectrum data the previous list is left as it was.
  if (data.empty()) return;
  ClearList();
  // With no option set nothing passes.
  if (FOptions == 0) return;
  const uint16_t lineConditions = FOptions & 0x7E00;  // bits 9..14
  NuclideSpectrum lines;
  // Data entry i belongs to index record i, so only positions present in both are tested.
  const int n = std::min<int>(NuclideIndex::ItemCount(), static_cast<int>(data.size()));
  for (int i = 0; i < n; ++i) {
    const SpectrumData& s = data[i];
    const float values[9] = {s.Total,     s.RadTotal[8], s.BetaTotal, s.GammaTotal, s.RadTotal[9],
                             s.AlphaFrac, s.BetaFrac,    s.GammaFrac, s.FFNFrac};
    bool pass = true;
    // Options 0..8 follow the order of values; any one out of bounds rejects the nuclide.
    for (int o = 0; o < 9 && pass; ++o)
      if ((FOptions & (1u << o)) && (values[o] < FMin[o] || values[o] > FMax[o])) pass = false;
    if (!pass) continue;
    Nuclide* r = NuclideIndex::GetItem(i);
    if (lineConditions) {
      try {
        // A plain false from ReadSpectrum drops the nuclide without recording an error.
        if (!NuclideIndex::ReadSpectrum(*r, lines)) continue;
      } catch (const EDecayDataReadError& e) {
        // A nuclide whose lines cannot be read does not pass.
        FReadErrors << e.Message();
        continue;
      }
      // Each line condition starts open and is closed by the first line of its class within
      // bounds; energy and yield may be met by different lines, and the nuclide passes only when
      // none stays open.
      uint16_t open = lineConditions;
      for (const SpectrumRecord& l : lines) {
        const uint16_t bit = static_cast<uint16_t>(1u << l.RType);
        int energy, yield;  // the options that test this line's class
        if (RNXGammaRadiationSet & bit) energy = soGammaEnergy, yield = soGammaYield;
        else if (RNXBetaRadiationSet & bit) energy = soBetaEnergy, yield = soBetaYield;
        else if (l.RType == 8) energy = soAlphaEnergy, yield = soAlphaYield;
        else continue;
        // Lines of other classes were skipped above and close nothing.
        if ((open & (1u << energy)) && FMin[energy] <= l.E && l.E <= FMax[energy]) open &= ~(1u << energy);
        if ((open & (1u << yield)) && FMin[yield] <= l.Yield && l.Yield <= FMax[yield]) open &= ~(1u << yield);
        if (!open) break;
      }
      if (open) continue;
    }
    AddRecord(r);
  }
}

// Swapping empties the store, so each error is handed out once.
QStringList SpectrumFilter::TakeReadErrors() {
  QStringList out;
  out.swap(FReadErrors);
  return out;
}

}  // namespace kdv

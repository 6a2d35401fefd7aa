// Main spectrum lines kept per nuclide for the filter dialogs.
#pragma once

#include "decaydata/Nuclide.h"
#include "decaydata/Spectra.h"

#include <unordered_map>

namespace kdv {

// Main lines kept per nuclide, so that refreshing the lines list does not read
// the same spectra again. Forgets everything when the index is another one.
class SpectrumCache {
 public:
  // Null when the nuclide's lines cannot be read.
  const NuclideSpectrum* Get(const Nuclide& n);
  // A nuclide's main lines, uncached; false when they cannot be read.
  static bool Read(const Nuclide& n, NuclideSpectrum& lines);
  void Clear();

 private:
  struct Entry {
    bool Ok = false;
    NuclideSpectrum Lines;
  };
  std::unordered_map<const Nuclide*, Entry> FEntries;
  const Nuclide* FFirst = nullptr;
  int FCount = -1;
};

}  // namespace kdv

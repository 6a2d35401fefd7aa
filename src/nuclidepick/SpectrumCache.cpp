/*
 * Keeps each nuclide's main lines by record address and forgets them all when the index count or
 * first record differs, so records of another index are not matched.
 */
#include "nuclidepick/SpectrumCache.h"

#include "decaydata/NuclideIndex.h"

namespace kdv {

// The dialog's counts and lines leave out a spectrum that cannot be read.
bool SpectrumCache::Read(const Nuclide& n, NuclideSpectrum& lines) {
  try {
    return NuclideIndex::ReadSpectrum(n, lines);
  } catch (const EDecayDataReadError&) {
    return false;
  }
}

void SpectrumCache::Clear() {
  FEntries.clear();
  FFirst = nullptr;
  FCount = -1;
}

const NuclideSpectrum* SpectrumCache::Get(const Nuclide& n) {
  const int count = NuclideIndex::ItemCount();
  const Nuclide* first = count > 0 ? NuclideIndex::GetItem(0) : nullptr;
  if (count != FCount || first != FFirst) {
    FEntries.clear();
    FCount = count;
    FFirst = first;
  }
  // A spectrum is read only on its first request; a failed read is kept too and not retried until
  // the index changes.
  auto [it, added] = FEntries.try_emplace(&n);
  if (added) it->second.Ok = Read(n, it->second.Lines);
  return it->second.Ok ? &it->second.Lines : nullptr;
}

}  // namespace kdv

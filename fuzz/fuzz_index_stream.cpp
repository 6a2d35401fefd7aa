// Any byte string fed to the index reader: no crash, no read outside the
// buffer, and whatever loads is consistent.
#include "decaydata/NuclideIndex.h"

#include <cstdint>
#include <cstdlib>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NuclideIndex::LoadFromBuffer(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
  const int n = NuclideIndex::ItemCount();
  for (int i = 0; i < n; ++i) {
    Nuclide* r = NuclideIndex::GetItem(i);
    if (r->Index != i) std::abort();
    for (int a : r->AncestorsIndex())
      if (a < 0 || a >= n) std::abort();
    NuclideIndex::FindRNX(r->RNXname());
    r->GetHalfLifeAndUnits(l_English);
    r->GetRTypeStr();
    if (i < 16) {
      NuclideList chain;
      NuclideIndex::GetDaughtersList(*r, chain);
    }
  }
  return 0;
}

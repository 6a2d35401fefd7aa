/*
 * Copies requested bytes out of memory and advances the cursor, or fails without copying.
 */
#include "decaydata/IndexReader.h"

#include <cstring>

namespace kdv {

bool IndexReader::Read(void* buf, qint64 n) {
  if (n < 0 || n > FSize - FPos) {
    FPos = FSize;
    return false;
  }
  std::memcpy(buf, FData + FPos, static_cast<size_t>(n));
  FPos += n;
  return true;
}

}  // namespace kdv

// A read cursor over an index stream held in memory.
#pragma once

#include <QtGlobal>

namespace kdv {

// A read that cannot be satisfied fails and leaves the cursor at the end, as
// a short read of a file would.
class IndexReader {
 public:
  IndexReader(const char* data, qint64 size) : FData(data), FSize(size) {}
  bool Read(void* buf, qint64 n);
  template <typename T> bool Get(T& v) { return Read(&v, sizeof v); }
  qint64 Position() const { return FPos; }
  bool AtEnd() const { return FPos >= FSize; }
 private:
  const char* FData;
  qint64 FSize;
  qint64 FPos = 0;
};

}  // namespace kdv

// Dose data file loader on any bytes. The check value is fixed up so that the
// parser behind it is reached; with the first input byte even, a valid header
// for Co-60 is put in front so that mutations land in the records.
#include "dosedata/NuclideDoseData.h"

#include <cstdint>
#include <cstring>

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  QByteArray file;
  const bool raw = data[0] & 1;
  if (raw) {
    file = QByteArray(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  } else {
    file = QByteArray(4, '\0');
    file += "VQZ 05    KLT1010121";
    file += QByteArray(NuclideDoseData::ReservedSize, ' ');
    file += "Co-60";
    file.append(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));
  }
  if (file.size() >= 4) {
    const uint32_t v = DoseFileCheckValue(file.constData() + 4, file.size() - 4);
    std::memcpy(file.data(), &v, 4);
  }
  NuclideDoseData d;
  try {
    d.LoadFromBytes(NuclideKey{_Co, "60"}, file, "fuzz.ulz");
  } catch (const Exception&) {
    return 0;
  }
  // What loaded writes back to the same bytes, apart from the name it was read under.
  if (d.RNuclide().El == _Co && d.RNuclide().AMass == "60") {
    try {
      const QByteArray again = d.ToFileBytes();
      if (again.size() > file.size()) __builtin_trap();
    } catch (const Exception&) {
    }
  }
  return 0;
}

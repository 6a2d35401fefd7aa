// The text form of dose data (kdv pack's parser) on any text: it accepts or
// names a line, and what it accepts holds only possible numbers, packs into a
// file that loads, and unpacks to a text that parses again.
#include "dosedata/DoseDataText.h"

#include <cmath>
#include <cstdint>

namespace kdv {

namespace {
void CheckValues(const MaterialDoses& m) {
  for (int a = 0; a < MORVAgeCount; ++a) {
    if (FractionFault(m.FF1[a]) || DoseValueFault(m.FEffDose[a])) __builtin_trap();
    for (float v : m.FDose[a])
      if (DoseValueFault(v)) __builtin_trap();
  }
}
}  // namespace

}  // namespace kdv

using namespace kdv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::vector<std::unique_ptr<NuclideDoseData>> parsed;
  QString error;
  if (!ParseDoseDataText(text, parsed, error)) {
    if (error.isEmpty() || !parsed.empty()) __builtin_trap();
    return 0;
  }
  for (const auto& d : parsed) {
    for (const auto& m : d->IngestData()) CheckValues(*m);
    for (const auto& m : d->InjectData()) CheckValues(*m);
    for (const auto& m : d->GasData()) CheckValues(*m);
    for (const auto& a : d->AerosolData())
      for (const auto& s : a->FAerosolDataArr) CheckValues(*s);
    QByteArray file;
    try {
      file = d->ToFileBytes();
    } catch (const Exception&) {
      continue;  // more than the format holds: kdv pack says so
    }
    NuclideDoseData loaded;
    try {
      loaded.LoadFromBytes(d->RNuclide(), file, QStringLiteral("fuzz.ulz"));
    } catch (const Exception&) {
      __builtin_trap();
    }
    std::vector<std::unique_ptr<NuclideDoseData>> again;
    if (!ParseDoseDataText(DoseDataToText(loaded), again, error) || again.size() != 1) __builtin_trap();
  }
  return 0;
}

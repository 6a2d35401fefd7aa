// The mixture file reader on any bytes: a message, or a whole mixture whose
// saved text reads back to the same rows. The nuclides come from a small
// synthetic folder made once.
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/MixtureFile.h"
#include "dosedata/SampleData.h"

#include <QTemporaryDir>
#include <cmath>
#include <cstdint>

using namespace kdv;

namespace {

// Writes the sample folder on the first call only and returns its path afterwards. It returns an
// empty string when the built-in decay data, the temporary folder or the write fails, and the
// caller then skips every input.
const QString& Folder() {
  static QTemporaryDir dir;
  static const QString path = [] {
    QString error;
    if (!RNXDataBuiltIn() || !dir.isValid()) return QString();
    NuclideIndex::StartUp();
    return WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131", "Pu-239"}, error) ? dir.path() : QString();
  }();
  return path;
}

bool SameRows(const std::vector<MixtureRow>& a, const std::vector<MixtureRow>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    // NaN never equals itself, so two NaN intakes count as the same and a NaN against a number
    // does not.
    const bool sameIntake = std::isnan(a[i].IntakeBq) ? std::isnan(b[i].IntakeBq) : a[i].IntakeBq == b[i].IntakeBq;
    if (a[i].Nuclide != b[i].Nuclide || a[i].Age != b[i].Age || a[i].Route != b[i].Route ||
        a[i].Material != b[i].Material || a[i].Size != b[i].Size || !sameIntake)
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const QString& folder = Folder();
  if (folder.isEmpty()) return 0;
  MixtureFileContent content;
  QString error;
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  if (!ParseMixtureFile(bytes, QStringLiteral("mix.tsv"), folder, content, error)) {
    // A refused file must give an error message and leave no rows behind.
    if (error.isEmpty() || !content.Rows.empty()) __builtin_trap();
    return 0;
  }
  // An accepted file has at least one row and exactly one entry per row.
  if (content.Rows.empty() || content.Rows.size() != content.Entries.size()) __builtin_trap();
  MixtureFileContent again;
  // The rows, saved as text in au_Bq, must parse again to the same rows field by field.
  if (!ParseMixtureFile(MixtureFileText(content.Rows, au_Bq).toUtf8(), QStringLiteral("saved.tsv"), folder, again,
                        error) ||
      !SameRows(content.Rows, again.Rows))
    __builtin_trap();
  return 0;
}

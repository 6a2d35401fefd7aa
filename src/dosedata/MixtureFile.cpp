/*
 * Writes the Radionuclides page's mixture as UTF-8 text and reads it back. MixtureFileText puts
 * the title line first, then one tab-separated line of seven fields per row. ParseMixtureFile
 * checks such text in two passes. The first decodes the bytes, skips comment and blank lines,
 * demands the title line before any row and collects the rows with their line numbers. The second
 * checks each row's age, route, intake and unit, loads its nuclide into a new entry from the given
 * folder, then checks the material and size against that entry. Only when every row has passed is
 * the result moved into out.
 */
#include "dosedata/MixtureFile.h"

#include "decaydata/NuclideIndex.h"
#include "dosedata/DataSource.h"
#include "settings/Exceptions.h"
#include "settings/NumberInput.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

// The size limit handed to ReadWholeFile: 1024 × 1024 bytes.
constexpr qint64 MaxMixtureFileSize = 1024 * 1024;
// Far more than anyone lists, few enough to load at once.
constexpr int MaxMixtureRows = 2000;
// Nuclide, age, route, material, size, intake and unit, as in the title line; a row that splits
// into any other count of fields is refused.
constexpr int FieldCount = 7;

const QString Tab = QStringLiteral("\t");

// An exact, case-sensitive match against the first count names of a C-string table.
bool IsOneOf(const QString& s, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (s == QLatin1String(names[i])) return true;
  return false;
}

// The index of the activity unit whose display name matches exactly, or -1, so the file must spell
// the unit as ActivityUnitName does.
int ActivityUnitByName(const QString& s) {
  for (int i = 0; i < XJActivityUnitCount; ++i)
    if (s == ActivityUnitName(static_cast<ActivityUnitKind>(i))) return i;
  return -1;
}

// A line of the file as read, before its nuclide is loaded.
struct ReadLine {
  // The 1-based line in the file, kept so the second pass can name it in its messages.
  int Number;
  QStringList Fields;
};

}  // namespace

QString MixtureFileTitleLine() {
  return QString::fromUtf8("Radionuclide\tAge\tRoute\tMaterial\tAMAD, \u00B5m\tIntake\tUnit");
}

// Intakes are divided by the unit's factor and written in the shortest round-trip form
// QString::number gives, with a point whatever the locale. For a unit whose factor is 1000, an
// intake of 2000 Bq is written "2". A NaN intake leaves the field empty, but the unit name is
// still written.
QString MixtureFileText(const std::vector<MixtureRow>& rows, ActivityUnitKind unit) {
  QString out = MixtureFileTitleLine() + QLatin1Char('\n');
  const QString unitName = ActivityUnitName(unit);
  for (const MixtureRow& r : rows) {
    const QString intake = std::isnan(r.IntakeBq)
                               ? QString()
                               : QString::number(r.IntakeBq / ActivityFactor[unit], 'g', QLocale::FloatingPointShortest);
    out += QStringList{r.Nuclide, r.Age, r.Route, r.Material, r.Size, intake, unitName}.join(Tab) + QLatin1Char('\n');
  }
  return out;
}

bool ParseMixtureFile(const QByteArray& bytes, const QString& fileName, const QString& dataDir,
                      MixtureFileContent& out, QString& error) {
  auto fail = [&](int line, const QString& what) {
    error = line > 0 ? QStringLiteral("%1, line %2: %3").arg(fileName).arg(line).arg(what)
                     : QStringLiteral("%1: %2").arg(fileName, what);
    return false;
  };
  auto unknown = [&](int line, const char* kind, const QString& value) {
    return fail(line, QStringLiteral("unknown %1 \"%2\"").arg(QLatin1String(kind), ShownText(value)));
  };
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return fail(0, QStringLiteral("not UTF-8 text"));
  // A leading byte-order mark would otherwise stop the title line from matching.
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  // Split on LF alone; the CR that CRLF files leave is chopped line by line below.
  const QStringList lines = text.split(QLatin1Char('\n'));

  std::vector<ReadLine> rows;
  bool titled = false;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    // Comment and blank lines are skipped anywhere, even before the title line, but the title
    // itself is compared as written, so trailing spaces make it fail.
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
    if (!titled) {
      if (line != MixtureFileTitleLine())
        return fail(i + 1, QStringLiteral("not a mixture file: the first line must be the column titles"));
      titled = true;
      continue;
    }
    // Checked before adding, so the row past the limit fails with its own line number.
    if (static_cast<int>(rows.size()) == MaxMixtureRows)
      return fail(i + 1, QStringLiteral("more than %1 rows").arg(MaxMixtureRows));
    const QStringList f = line.split(QLatin1Char('\t'));
    // Trailing tabs count as extra empty fields and make the row fail.
    if (f.size() != FieldCount)
      return fail(i + 1, QStringLiteral("%1 fields where %2 are expected").arg(f.size()).arg(FieldCount));
    rows.push_back({i + 1, f});
  }
  if (!titled) return fail(0, QStringLiteral("not a mixture file: the column titles are missing"));
  if (rows.empty()) return fail(0, QStringLiteral("no radionuclides"));

  MixtureFileContent content;
  for (const ReadLine& r : rows) {
    const QStringList& f = r.Fields;
    // The intake starts as NaN, meaning no intake, and stays so when the amount field is empty.
    MixtureRow m{f[0], f[1], f[2], f[3], f[4], std::numeric_limits<double>::quiet_NaN()};
    if (!IsOneOf(m.Age, AgeGroupNames, MORVAgeCount)) return unknown(r.Number, "age", m.Age);
    if (!IsOneOf(m.Route, IntakePathNames, MORVIntakePathCount)) return unknown(r.Number, "route", m.Route);
    // Only amount and unit are trimmed; the other five fields are compared exactly as written.
    const QString amount = f[5].trimmed(), unitText = f[6].trimmed();
    // With no amount the unit may be empty, but a unit that is given must still be a known one.
    if (!amount.isEmpty()) {
      const int unit = ActivityUnitByName(unitText);
      if (unit < 0) return unknown(r.Number, "unit", unitText);
      double v = 0;
      QString why;
      // The file's decimal separator is always a point, matching what MixtureFileText writes.
      if (!ReadFloat(amount, QStringLiteral("."), v))
        return fail(r.Number, QStringLiteral("bad intake \"%1\"").arg(ShownText(amount)));
      if (!IntakeInBq(v, static_cast<ActivityUnitKind>(unit), m.IntakeBq, why))
        return fail(r.Number, QStringLiteral("bad intake \"%1\": %2").arg(ShownText(amount), why));
    } else if (!unitText.isEmpty() && ActivityUnitByName(unitText) < 0) {
      return unknown(r.Number, "unit", unitText);
    }
    const Nuclide* n = NuclideIndex::FindRNX(m.Nuclide);
    // The index's name must equal the file's text exactly; a nuclide FindRNX returns under another
    // spelling is refused.
    if (!n || n->RNXname() != m.Nuclide) return unknown(r.Number, "radionuclide", m.Nuclide);
    // Each row gets its own entry, loaded from dataDir; a load that raises std::exception becomes
    // this row's error.
    auto entry = std::make_unique<NuclideDoseData>();
    entry->DataDir = dataDir;
    try {
      entry->AssignRNuclide(*n);
    } catch (const std::exception& e) {
      return fail(r.Number, QStringLiteral("%1: %2").arg(m.Nuclide, QString::fromStdString(e.what())));
    }
    const IntakeRoute path = PathByName(m.Route);
    QStringList materials;
    entry->GetCompoundsList(path, materials);
    // The material must be one of the entry's names for the route, compared exactly.
    const int at = materials.indexOf(m.Material);
    if (at < 0) return unknown(r.Number, "material", m.Material);
    // Only an inhaled aerosol takes a size, and it must be one the entry has data for; any other
    // row's size must be empty or "-", and is stored empty.
    if (path == ipInhalation && entry->IsAerosol(at)) {
      const int z = AMADIndexByText(m.Size);
      if (z < 0 || !HasAerosolSize(*entry, z)) return unknown(r.Number, "size", m.Size);
    } else if (!m.Size.isEmpty() && m.Size != QLatin1String("-")) {
      return unknown(r.Number, "size", m.Size);
    } else {
      m.Size.clear();
    }
    content.Rows.push_back(m);
    content.Entries.push_back(std::move(entry));
  }
  // Only here is out replaced, so a failing file leaves the caller's content as it was.
  out = std::move(content);
  return true;
}

bool ReadMixtureFile(const QString& path, const QString& dataDir, MixtureFileContent& out, QString& error) {
  const WholeFile file = ReadWholeFile(path, MaxMixtureFileSize);
  if (!file.ok()) {
    error = file.error;
    return false;
  }
  // Messages name the file by its name alone, without its folder.
  return ParseMixtureFile(file.bytes, QFileInfo(path).fileName(), dataDir, out, error);
}

bool WriteMixtureFile(const QString& path, const QString& text, QString& error) {
  return WriteWholeFile(path, text.toUtf8(), error);
}

}  // namespace kdv

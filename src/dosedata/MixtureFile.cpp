#include "dosedata/MixtureFile.h"

#include "decaydata/NuclideIndex.h"
#include "decaydata/NuclideNames.h"
#include "dosedata/AerosolDoses.h"
#include "dosedata/MaterialDoses.h"
#include "dosedata/DataSource.h"
#include "settings/Exceptions.h"
#include "settings/NumberInput.h"
#include "settings/PlainText.h"
#include "settings/TypedUnit.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>
#include <cmath>
#include <limits>

namespace kdv {

namespace {

constexpr qint64 MaxMixtureFileSize = 1024 * 1024;
// Far more than anyone lists, few enough to load at once.
constexpr int MaxMixtureRows = 2000;
constexpr int FieldCount = 7;

const QString Tab = QStringLiteral("\t");

// The name as written in the page, found whatever its letter case; empty when none.
QString ShownName(const QString& s, const char* const* names, int count) {
  for (int i = 0; i < count; ++i)
    if (s.trimmed().compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) return QLatin1String(names[i]);
  return QString();
}

// Blanks around and doubled inside, and letter case, do not tell names apart.
QString Folded(const QString& s) { return s.simplified().toCaseFolded(); }

// The materials of a route a typed name means: the names the page shows and
// the full names the data file stores ("All compounds (default)").
std::vector<int> MaterialsNamed(const NuclideDoseData& d, IntakeRoute path, const QString& typed) {
  const QString want = Folded(typed);
  std::vector<int> found;
  for (int i = 0; i < d.MaterialCount(path); ++i) {
    const NuclideDoseData::MaterialRef m = d.Material(path, i);
    const QString shown = m.Aerosol ? m.Aerosol->Description() : m.Material->Description();
    const QString stored = m.Aerosol ? m.Aerosol->FAerosolName : m.Material->FName;
    if (Folded(shown) == want || Folded(stored) == want) found.push_back(i);
  }
  return found;
}

QString StoredName(const NuclideDoseData& d, IntakeRoute path, int i) {
  const NuclideDoseData::MaterialRef m = d.Material(path, i);
  return (m.Aerosol ? m.Aerosol->FAerosolName : m.Material->FName).simplified();
}

// A line of the file as read, before its nuclide is loaded.
struct ReadLine {
  int Number;
  QStringList Fields;
};

}  // namespace

QString MixtureFileTitleLine() {
  return QString::fromUtf8("Radionuclide\tAge\tRoute\tMaterial\tAMAD, \u00B5m\tIntake\tUnit");
}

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
  auto ambiguous = [&](int line, const char* kind, const QString& value, const QStringList& candidates) {
    return fail(line, QStringLiteral("ambiguous %1 \"%2\": one of %3")
                          .arg(QLatin1String(kind), value, candidates.join(QStringLiteral("; "))));
  };
  // A unit by its name, letter case ignored where that leaves one; false after a message.
  auto readUnit = [&](int line, const QString& text, int& unit) {
    const TypedUnit u = ActivityUnitByTypedName(text);
    unit = u.Ordinal;
    if (unit >= 0) return true;
    return u.Candidates.size() > 1 ? ambiguous(line, "unit", text, u.Candidates) : unknown(line, "unit", text);
  };
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString text = utf8.decode(bytes);
  if (utf8.hasError()) return fail(0, QStringLiteral("not UTF-8 text"));
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  const QStringList lines = text.split(QLatin1Char('\n'));

  std::vector<ReadLine> rows;
  bool titled = false;
  for (int i = 0; i < lines.size(); ++i) {
    QString line = lines[i];
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    if (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()) continue;
    if (!titled) {
      if (line != MixtureFileTitleLine())
        return fail(i + 1, QStringLiteral("not a mixture file: the first line must be the column titles"));
      titled = true;
      continue;
    }
    if (static_cast<int>(rows.size()) == MaxMixtureRows)
      return fail(i + 1, QStringLiteral("more than %1 rows").arg(MaxMixtureRows));
    const QStringList f = line.split(QLatin1Char('\t'));
    if (f.size() != FieldCount)
      return fail(i + 1, QStringLiteral("%1 fields where %2 are expected").arg(f.size()).arg(FieldCount));
    rows.push_back({i + 1, f});
  }
  if (!titled) return fail(0, QStringLiteral("not a mixture file: the column titles are missing"));
  if (rows.empty()) return fail(0, QStringLiteral("no radionuclides"));

  MixtureFileContent content;
  for (const ReadLine& r : rows) {
    const QStringList& f = r.Fields;
    MixtureRow m{f[0].trimmed(), ShownName(f[1], AgeGroupNames, MORVAgeCount),
                 ShownName(f[2], IntakePathNames, MORVIntakePathCount), f[3], f[4].trimmed(),
                 std::numeric_limits<double>::quiet_NaN()};
    if (m.Age.isEmpty()) return unknown(r.Number, "age", f[1]);
    if (m.Route.isEmpty()) return unknown(r.Number, "route", f[2]);
    const QString amount = f[5].trimmed(), unitText = f[6].trimmed();
    int unit = -1;
    if (!amount.isEmpty()) {
      if (!readUnit(r.Number, unitText, unit)) return false;
      double v = 0;
      QString why;
      if (!ReadFloat(amount, QStringLiteral("."), v))
        return fail(r.Number, QStringLiteral("bad intake \"%1\"").arg(ShownText(amount)));
      if (!IntakeInBq(v, static_cast<ActivityUnitKind>(unit), m.IntakeBq, why))
        return fail(r.Number, QStringLiteral("bad intake \"%1\": %2").arg(ShownText(amount), why));
    } else if (!unitText.isEmpty() && !readUnit(r.Number, unitText, unit)) {
      return false;
    }
    const Nuclide* n = FindTypedNuclide(m.Nuclide);
    if (!n) return unknown(r.Number, "radionuclide", m.Nuclide);
    m.Nuclide = n->RNXname();
    auto entry = std::make_unique<NuclideDoseData>();
    entry->DataDir = dataDir;
    try {
      entry->AssignRNuclide(*n);
    } catch (const std::exception& e) {
      return fail(r.Number, QStringLiteral("%1: %2").arg(m.Nuclide, QString::fromStdString(e.what())));
    }
    const IntakeRoute path = PathByName(m.Route);
    const std::vector<int> named = MaterialsNamed(*entry, path, m.Material);
    if (named.empty()) return unknown(r.Number, "material", m.Material);
    if (named.size() > 1) {
      QStringList full;
      for (int i : named) full << StoredName(*entry, path, i);
      return ambiguous(r.Number, "material", m.Material, full);
    }
    const int at = named.front();
    QStringList materials;
    entry->GetCompoundsList(path, materials);
    m.Material = materials[at];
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
  out = std::move(content);
  return true;
}

bool ReadMixtureFile(const QString& path, const QString& dataDir, MixtureFileContent& out, QString& error) {
  const WholeFile file = ReadWholeFile(path, MaxMixtureFileSize);
  if (!file.ok()) {
    error = file.error;
    return false;
  }
  return ParseMixtureFile(file.bytes, QFileInfo(path).fileName(), dataDir, out, error);
}

bool WriteMixtureFile(const QString& path, const QString& text, QString& error) {
  return WriteWholeFile(path, text.toUtf8(), error);
}

}  // namespace kdv

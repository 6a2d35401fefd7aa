#include "dosedata/Fgr13Import.h"

#include "decaydata/NuclideIndex.h"
#include "dosedata/DataSource.h"
#include "dosedata/DoseTypes.h"
#include "dosedata/Fgr13Hdb.h"
#include "dosedata/Fgr13Names.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <zip.h>
#include <zlib.h>

namespace kdv {

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The largest source file read (the real ones are under 2 MB; the full
// inhalation file of the package is larger).
constexpr qint64 MaxSourceSize = MaxTextFormFileSize;

const char* const FileNames[] = {"FGR13ING.GDB", "FGR13ING.DAT", "FGR13INH.DAT", "FGR13INH.HDB"};

struct Layout {
  const char* title;   // header line 1 starts with it
  int fixedHeaders;    // header line 2: names before the value columns
  int valuesAt;        // 0-based column of the first value field
  bool alternative;    // columns 21-22 and the L/H flag in column 24
  bool inhalation;     // AMAD in 13-17, class in 19, f1 in 22-29
};

Layout LayoutOf(Fgr13Kind kind) {
  switch (kind) {
    case Fgr13Kind::IngestionGdb: return {"Ingestion Dose Coefficients", 3, 24, true, false};
    case Fgr13Kind::IngestionDat: return {"Ingestion Dose Coefficients", 3, 20, false, false};
    case Fgr13Kind::InhalationDat:
    case Fgr13Kind::InhalationHdb: return {"Inhalation Dose Coefficients", 4, 29, false, true};
  }
  return {"", 0, 0, false, false};
}

struct Failure {
  int line;
  QString message;
};

QByteArray Field(const QByteArray& line, int from, int width) {
  return from >= line.size() ? QByteArray() : line.mid(from, width).trimmed();
}

// A number of the file: blank (allowed where marked), else a finite value >= 0.
double Number(const QByteArray& text, int line, const QString& what, bool blankAllowed = false) {
  if (text.isEmpty()) {
    if (blankAllowed) return 0;
    throw Failure{line, QStringLiteral("%1 is blank").arg(what)};
  }
  double v = 0;
  const char* end = text.constData() + text.size();
  const auto r = std::from_chars(text.constData(), end, v);
  if (r.ec != std::errc() || r.ptr != end || !std::isfinite(v))
    throw Failure{line, QStringLiteral("%1: \"%2\" is not a number").arg(what, ShownText(text))};
  if (v < 0) throw Failure{line, QStringLiteral("%1: %2 is negative").arg(what, ShownText(text))};
  return v;
}

// The value columns the files have; anything else is a damaged header.
bool KnownColumn(const QByteArray& name) {
  static const char* const Known[] = {
      "Adrenals", "UB_Wall", "Bone_Sur", "Brain",    "Breasts", "St_Wall", "SI_Wall", "ULI_Wall", "LLI_Wall",
      "Kidneys",  "Liver",   "ET1-bas",  "ET2-bas",  "LN-ET",   "BBi-bas", "BBi-sec", "bbe-sec",  "AI",
      "LN-Th",    "Muscle",  "Ovaries",  "Pancreas", "R_Marrow", "Skin",   "Spleen",  "Testes",   "Thymus",
      "Thyroid",  "GB_Wall", "Ht_Wall",  "Uterus",   "ET_Reg",  "Lung_66", "h_Rem",   "e_50"};
  for (const char* k : Known)
    if (qstricmp(name.constData(), k) == 0) return true;
  return false;
}

// The lines of a file one at a time, so that memory follows the longest line,
// not the number of lines. Ends (LF or CR LF) are dropped and a continuation
// mark "|" in the last column is blanked.
class LineReader {
 public:
  explicit LineReader(const QByteArray& bytes) : FBytes(bytes) {}
  bool Next(QByteArray& line) {
    if (FPos >= FBytes.size()) return false;
    qsizetype end = FBytes.indexOf('\n', FPos);
    if (end < 0) end = FBytes.size();
    line = FBytes.mid(FPos, end - FPos);
    FPos = end + 1;
    ++FNumber;
    if (line.endsWith('\r')) line.chop(1);
    if (line.endsWith('|')) line.back() = ' ';
    return true;
  }
  int Number() const { return FNumber; }

 private:
  const QByteArray& FBytes;
  qsizetype FPos = 0;
  int FNumber = 0;
};

const int AgeDays[] = {100, 365, 1825, 3650, 5475, 7300, 9125};

// a/b states of the files with their half-lives in days (the files
// themselves carry none).
struct StateHalfLife {
  const char* name;
  double days;
};
const StateHalfLife AbStates[] = {
    {"Eu-150a", 12.6 / 24},      {"Eu-150b", 34.2 * 365.25},  {"In-110a", 69.1 / 1440},  {"In-110b", 4.9 / 24},
    {"Ir-186a", 15.8 / 24},      {"Ir-186b", 1.75 / 24},      {"Nb-89a", 66.0 / 1440},   {"Nb-89b", 2.03 / 24},
    {"Np-236a", 1.15e5 * 365.25}, {"Np-236b", 22.5 / 24},     {"Re-182a", 12.7 / 24},    {"Re-182b", 64.0 / 24},
    {"Sb-120a", 15.89 / 1440},   {"Sb-120b", 5.76},           {"Sb-128a", 10.4 / 1440},  {"Sb-128b", 9.01 / 24},
    {"Ta-178b", 2.2 / 24}};

}  // namespace

namespace {

// The one check of every record's values, before anything is written: what the
// loader would refuse in the dose data file (single precision there) is refused
// here, naming the line, so that a new import never replaces a good one with
// files that fail to load.
void CheckRecord(const Fgr13Table& t, const Fgr13Record& r) {
  if (FractionFault(r.f1))
    throw Failure{r.line, QStringLiteral("%1: f1 %2 is outside 0 to 1").arg(r.nuclide).arg(double(r.f1))};
  for (const QString& column : t.columns) {
    const float v = static_cast<float>(t.Value(r, column.toLatin1().constData()));
    if (const char* fault = DoseValueFault(v))
      throw Failure{r.line, QStringLiteral("%1: column %2: %3").arg(r.nuclide, column, QLatin1String(fault))};
  }
}

}  // namespace

int Fgr13Table::Column(const char* name) const {
  for (int i = 0; i < columns.size(); ++i)
    if (columns[i].compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return i;
  return -1;
}

double Fgr13Table::Value(const Fgr13Record& r, const char* column) const {
  const int i = Column(column);
  if (i < 0 || i >= static_cast<int>(r.low.size())) return NaN;
  if (r.high.empty() || i >= static_cast<int>(r.high.size())) return r.low[i];
  // h_Rem and e_50 are totals, written once on the record's first line.
  const bool total = columns[i].compare(QLatin1String("h_Rem"), Qt::CaseInsensitive) == 0 ||
                     columns[i].compare(QLatin1String("e_50"), Qt::CaseInsensitive) == 0;
  return total ? r.low[i] + r.high[i] : r.low[i] + 20 * r.high[i];
}

bool ParseFgr13File(const QByteArray& bytes, const QString& fileName, Fgr13Kind kind, Fgr13Table& out,
                    QString& error) {
  const Layout lay = LayoutOf(kind);
  out = Fgr13Table{};
  out.fileName = fileName;
  out.kind = kind;
  LineReader lines(bytes);
  try {
    QByteArray title, header;
    if (!lines.Next(title) || !title.startsWith(lay.title) || !lines.Next(header) || !header.startsWith("Nuclide"))
      throw Failure{lines.Number() < 2 || !title.startsWith(lay.title) ? 1 : 2,
                    QStringLiteral("not the header of the file: \"%1\" and a line of column names expected")
                        .arg(QLatin1String(lay.title))};
    const QList<QByteArray> names = header.simplified().split(' ');
    for (int i = lay.fixedHeaders; i < names.size(); ++i) {
      if (names[i] == "|" || names[i] == "Biokinetic") break;
      // A misspelt organ would import as an organ without values.
      if (!KnownColumn(names[i]))
        throw Failure{2, QStringLiteral("unknown column \"%1\"").arg(ShownText(names[i]))};
      out.columns << QString::fromLatin1(names[i]);
    }
    for (const char* needed : {"St_Wall", "ULI_Wall", "LLI_Wall", "Thymus", "Lung_66", "h_Rem", "e_50"})
      if (out.Column(needed) < 0) throw Failure{2, QStringLiteral("no column %1").arg(QLatin1String(needed))};
    const int n = static_cast<int>(out.columns.size());
    const int end = lay.valuesAt + 10 * n;
    const int remCol = out.Column("h_Rem"), effCol = out.Column("e_50");

    QByteArray l;
    while (lines.Next(l)) {
      const int ln = lines.Number();
      if (l.trimmed().isEmpty()) continue;
      const bool continuation = l.left(7).trimmed().isEmpty();
      const char flag = lay.alternative && l.size() > 23 ? l[23] : 0;
      if (lay.alternative && flag != 'L' && flag != 'H')
        throw Failure{ln, QStringLiteral("column 24: L or H expected")};
      // The values of the line; a continuation line may leave h_Rem and e_50 blank.
      auto values = [&](bool blankTotals) {
        if (l.size() < (blankTotals ? end - 20 : end)) throw Failure{ln, QStringLiteral("the line is cut short")};
        std::vector<double> v(n);
        for (int c = 0; c < n; ++c)
          v[c] = Number(Field(l, lay.valuesAt + 10 * c, 10), ln, QStringLiteral("column %1").arg(out.columns[c]),
                        blankTotals && (c == remCol || c == effCol));
        return v;
      };
      if (continuation) {
        if (out.records.empty() || !out.records.back().high.empty())
          throw Failure{ln, QStringLiteral("a continuation line without its record")};
        Fgr13Record& r = out.records.back();
        if (r.line != ln - 1) throw Failure{ln, QStringLiteral("a continuation line without its record")};
        if (lay.alternative && flag != 'H') throw Failure{ln, QStringLiteral("column 24: H expected")};
        r.high = values(true);
        continue;
      }
      Fgr13Record r;
      r.line = ln;
      r.nuclide = QString::fromLatin1(l.left(7).trimmed());
      if (r.nuclide != ShownText(r.nuclide))
        throw Failure{ln, QStringLiteral("nuclide \"%1\": a control character in the name").arg(ShownText(r.nuclide))};
      const QByteArray age = Field(l, 7, 5);
      r.ageDays = static_cast<int>(Number(age, ln, QStringLiteral("age")));
      if (Fgr13AgeGroup(r.ageDays) < 0 || r.ageDays != age.toDouble())
        throw Failure{ln, QStringLiteral("age %1 days: one of 100, 365, 1825, 3650, 5475, 7300, 9125 expected")
                              .arg(ShownText(age))};
      if (lay.inhalation) {
        r.amad = static_cast<float>(Number(Field(l, 12, 5), ln, QStringLiteral("AMAD")));
        r.absorption = l.size() > 18 ? l[18] : ' ';
        if (r.absorption == ' ') throw Failure{ln, QStringLiteral("no class in column 19")};
        r.f1 = static_cast<float>(Number(Field(l, 21, 8), ln, QStringLiteral("f1")));
      } else {
        r.f1 = static_cast<float>(Number(Field(l, 12, 8), ln, QStringLiteral("f1")));
      }
      if (lay.alternative) {
        const QByteArray alt = Field(l, 20, 2);
        bool ok = false;
        r.alternative = alt.toInt(&ok);
        if (!ok || r.alternative < 1) throw Failure{ln, QStringLiteral("alternative \"%1\" is not a number").arg(ShownText(alt))};
      }
      // A record that holds a high-LET part alone starts with its H line.
      if (flag == 'H') {
        r.high = values(false);
        r.low.assign(n, 0.0);
        r.low[remCol] = r.high[remCol];
        r.low[effCol] = r.high[effCol];
        r.high[remCol] = r.high[effCol] = 0;
      } else {
        r.low = values(false);
      }
      out.records.push_back(std::move(r));
    }
    // Every record of a nuclide with a high-LET part has its continuation; a
    // record without one was cut off or lost.
    for (size_t i = 0, first = 0; i < out.records.size(); ++i) {
      CheckRecord(out, out.records[i]);
      if (out.records[i].nuclide != out.records[first].nuclide) first = i;
      bool high = false;
      for (size_t j = first; j < out.records.size() && out.records[j].nuclide == out.records[first].nuclide; ++j)
        high |= !out.records[j].high.empty();
      if (high && out.records[i].high.empty())
        throw Failure{out.records[i].line,
                      QStringLiteral("%1: a record without its continuation line").arg(out.records[i].nuclide)};
    }
    if (out.records.empty()) throw Failure{lines.Number(), QStringLiteral("no records")};
  } catch (const Failure& f) {
    out.records.clear();
    error = QStringLiteral("%1, line %2: %3").arg(ShownText(fileName)).arg(f.line).arg(f.message);
    return false;
  }
  return true;
}

int Fgr13AgeGroup(int days) {
  switch (days) {
    case 100: return apInfant;
    case 365: return ap01;
    case 1825: return ap05;
    case 3650: return ap10;
    case 5475: return ap15;
    case 7300:
    case 9125: return apAdult;
  }
  return -1;
}

std::array<float, MORVOrganCount> Fgr13Organs(const Fgr13Table& t, const Fgr13Record& r) {
  // The viewer's organ, the file's column of the same meaning (none: no value).
  static const std::pair<TargetOrgan, const char*> Same[] = {
      {toR_marrow, "R_Marrow"}, {toLungs, "Lung_66"},   {toSt_wall, "St_Wall"},  {toBreast, "Breasts"},
      {toOvaries, "Ovaries"},   {toTestes, "Testes"},   {toUB_wall, "UB_Wall"},  {toLiver, "Liver"},
      {toThyroid, "Thyroid"},   {toEndost_BS, "Bone_Sur"}, {toBrain, "Brain"},   {toSkin, "Skin"},
      {toAdrenals, "Adrenals"}, {toET, "ET_Reg"},       {toGB_wall, "GB_Wall"},  {toHt_wall, "Ht_Wall"},
      {toKidneys, "Kidneys"},   {toMuscle, "Muscle"},   {toPancreas, "Pancreas"}, {toSI_wall, "SI_Wall"},
      {toSpleen, "Spleen"},     {toThymus, "Thymus"},   {toUterus, "Uterus"},    {toRemainder, "h_Rem"},
      // The models of that generation used the thymus as the oesophagus' surrogate.
      {toOesophagus, "Thymus"}};
  std::array<float, MORVOrganCount> o;
  o.fill(std::numeric_limits<float>::quiet_NaN());
  for (const auto& [organ, column] : Same) o[organ] = static_cast<float>(t.Value(r, column));
  o[toColon] = static_cast<float>(0.57 * t.Value(r, "ULI_Wall") + 0.43 * t.Value(r, "LLI_Wall"));
  return o;
}

NuclideKey Fgr13Nuclide(const QString& fileName) {
  const QString name = fileName.trimmed();
  if (const Nuclide* r = NuclideIndex::FindRNX(name)) return NuclideKey{r->Element, r->AMass};
  double days = 0;
  for (const StateHalfLife& s : AbStates)
    if (name.compare(QLatin1String(s.name), Qt::CaseInsensitive) == 0) days = s.days;
  if (days <= 0) return {};
  const NuclideKey base = NuclideIndex::GetRNXRecByString(name.left(name.size() - 1));
  if (base.El == _NoRNXElement || base.AMass.isEmpty()) return {};
  QString mass = base.AMass;
  while (!mass.isEmpty() && !mass.back().isDigit()) mass.chop(1);
  NuclideKey best;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (const char* state : {"", "m", "n"}) {
    const Nuclide* r = NuclideIndex::FindRNX(base.El, mass + QLatin1String(state));
    if (!r || !(r->Lr > 0)) continue;
    const double distance = std::fabs(std::log(std::log(2.0) / r->Lr / days));
    if (distance < bestDistance) {
      bestDistance = distance;
      best = NuclideKey{r->Element, r->AMass};
    }
  }
  return best;
}

namespace {

int KindOf(const QString& fileName) {
  const QString base = QFileInfo(fileName).fileName();
  for (int k = 0; k < 4; ++k)
    if (base.compare(QLatin1String(FileNames[k]), Qt::CaseInsensitive) == 0) return k;
  return -1;
}

// Found files: one per kind; a second candidate of a kind is refused, naming both.
struct Sources {
  std::array<QByteArray, 4> bytes;
  std::array<QString, 4> names;
  bool Claim(int kind, const QString& name, const QString& source, QString& error) {
    if (names[kind].isNull()) {
      names[kind] = name;
      return true;
    }
    error = QStringLiteral("%1 holds two %2 files, \"%3\" and \"%4\": remove one")
                .arg(ShownPath(source), QLatin1String(FileNames[kind]), ShownText(names[kind]), ShownText(name));
    return false;
  }
};

QString CompressionName(zip_int32_t method) {
  switch (method) {
    case ZIP_CM_STORE: return QStringLiteral("stored");
    case ZIP_CM_DEFLATE: return QStringLiteral("deflate");
    case ZIP_CM_DEFLATE64: return QStringLiteral("deflate64");
    case ZIP_CM_BZIP2: return QStringLiteral("bzip2");
    case ZIP_CM_LZMA: return QStringLiteral("LZMA");
    case ZIP_CM_LZMA2: return QStringLiteral("LZMA2");
    case ZIP_CM_XZ: return QStringLiteral("xz");
    case 93: return QStringLiteral("zstd");  // ZIP_CM_ZSTD in newer libzip
    case ZIP_CM_PPMD: return QStringLiteral("PPMd");
  }
  return QStringLiteral("unknown");
}

// One entry whole, its checksum verified: a damaged archive is never imported.
bool ReadZipEntry(zip_t* z, zip_uint64_t i, const QString& path, const QString& entry, QByteArray& out,
                  QString& error) {
  const QString where = QStringLiteral("%1: %2").arg(ShownPath(path), ShownText(entry));
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(z, i, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || !(st.valid & ZIP_STAT_CRC)) {
    error = QStringLiteral("%1: the archive's directory is damaged").arg(where);
    return false;
  }
  if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE) {
    error = QStringLiteral("%1 is encrypted: unpack it with its password first").arg(where);
    return false;
  }
  if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0)) {
    error = QStringLiteral("%1 uses compression method %2 (%3), which this program cannot read")
                .arg(where).arg(st.comp_method).arg(CompressionName(st.comp_method));
    return false;
  }
  if (st.size > static_cast<zip_uint64_t>(MaxSourceSize)) {
    error = QStringLiteral("%1 is larger than %2 MiB").arg(where).arg(MaxSourceSize / (1024 * 1024));
    return false;
  }
  zip_file_t* f = zip_fopen_index(z, i, 0);
  if (!f) {
    error = QStringLiteral("%1: cannot read it: %2").arg(where, QString::fromLocal8Bit(zip_strerror(z)));
    return false;
  }
  out = QByteArray(static_cast<qsizetype>(st.size), '\0');
  zip_int64_t got = zip_fread(f, out.data(), st.size);
  // One read past the end: libzip compares its checksum there.
  char extra;
  const zip_int64_t more = got == static_cast<zip_int64_t>(st.size) ? zip_fread(f, &extra, 1) : 0;
  zip_error_t* e = zip_file_get_error(f);
  const bool crcError = zip_error_code_zip(e) == ZIP_ER_CRC;
  const QString why = QString::fromLocal8Bit(zip_error_strerror(e));
  zip_fclose(f);
  if (!crcError && (got != static_cast<zip_int64_t>(st.size) || more != 0)) {
    error = QStringLiteral("%1: cannot read it: %2").arg(where, why);
    return false;
  }
  // Checked here as well: the library checks only what it reads to the end.
  if (crcError || crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(out.constData()),
                        static_cast<uInt>(out.size())) != st.crc) {
    error = QStringLiteral("%1: checksum mismatch, the archive is damaged").arg(where);
    return false;
  }
  return true;
}

bool ReadZip(const QString& path, Sources& found, QString& error) {
  int code = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &code);
  if (!z) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    error = QStringLiteral("%1: not a zip archive (%2)").arg(ShownPath(path), QString::fromLocal8Bit(zip_error_strerror(&e)));
    zip_error_fini(&e);
    return false;
  }
  std::array<zip_int64_t, 4> at{-1, -1, -1, -1};
  bool ok = true;
  const zip_int64_t count = zip_get_num_entries(z, 0);
  for (zip_int64_t i = 0; i < count && ok; ++i) {
    // The raw bytes: a guessed code page would turn control characters into
    // arrows and hide them from the escaping of messages.
    const char* entry = zip_get_name(z, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW);
    if (!entry) continue;
    const QString name = QString::fromUtf8(entry);
    const int k = KindOf(name);
    if (k < 0) continue;
    ok = found.Claim(k, name, path, error);
    at[k] = i;
  }
  for (int k = 0; k < 4 && ok; ++k)
    if (at[k] >= 0) ok = ReadZipEntry(z, static_cast<zip_uint64_t>(at[k]), path, found.names[k], found.bytes[k], error);
  zip_discard(z);
  return ok;
}

bool ReadFolder(const QString& path, Sources& found, QString& error) {
  const QDir dir(path);
  // Pipes, devices and folders are listed too, so that one named like a data
  // file is refused with a message rather than passed over.
  const QStringList entries = dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
  for (const QString& entry : entries) {
    const int k = KindOf(entry);
    if (k >= 0 && !found.Claim(k, entry, path, error)) return false;
  }
  for (int k = 0; k < 4; ++k) {
    if (found.names[k].isNull()) continue;
    WholeFile f = ReadWholeFile(dir.filePath(found.names[k]), MaxSourceSize);
    if (!f.ok()) {
      error = ShownPath(f.error);
      return false;
    }
    found.bytes[k] = f.bytes.isNull() ? QByteArray("") : f.bytes;
  }
  return true;
}

}  // namespace

bool ReadFgr13Source(const QString& source, std::vector<Fgr13Table>& tables, QString& error) {
  tables.clear();
  const QFileInfo info(source);
  Sources sources;
  std::array<QByteArray, 4>& found = sources.bytes;
  const std::array<QString, 4>& names = sources.names;
  if (info.isDir()) {
    if (!ReadFolder(source, sources, error)) return false;
  } else if (info.isFile()) {
    if (!ReadZip(source, sources, error)) return false;
  } else {
    error = QStringLiteral("%1: no such folder or zip archive").arg(ShownPath(source));
    return false;
  }
  // The GDB holds every alternative; the DAT of ingestion is its cross-check.
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    if (names[k].isNull() || (k == 1 && !names[0].isNull())) continue;
    any = true;
    Fgr13Table t;
    const bool parsed = k == 3 ? ParseFgr13Hdb(found[k], names[k], t, error)
                               : ParseFgr13File(found[k], names[k], static_cast<Fgr13Kind>(k), t, error);
    if (!parsed) return false;
    tables.push_back(std::move(t));
  }
  if (!any) {
    error = QStringLiteral("%1 holds none of FGR13ING.GDB, FGR13ING.DAT, FGR13INH.DAT, FGR13INH.HDB").arg(ShownPath(source));
    return false;
  }
  return true;
}

namespace {

constexpr int OneMicronIndex = 6;
const char* const ModelName = "Federal Guidance Report No. 13";

void FillNaN(MaterialDoses& m) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  m.FF1.fill(nan);
  m.FEffDose.fill(nan);
  for (auto& d : m.FDose) d.fill(nan);
}

void SetRecord(MaterialDoses& m, const Fgr13Table& t, const Fgr13Record& r) {
  const int age = Fgr13AgeGroup(r.ageDays);
  const auto organs = Fgr13Organs(t, r);
  m.FF1[age] = r.f1;
  m.FEffDose[age] = static_cast<float>(t.Value(r, "e_50"));
  // Sex-averaged models: both rows carry the same values.
  for (int o = 0; o < MORVOrganCount; ++o) m.FDose[age][o] = m.FDose[age][MORVOrganCount + o] = organs[o];
}

// The materials of one nuclide as the records fill them: a block of six ages
// a material, a repeated age starting the next block of the same kind.
struct NuclideBuild {
  NuclideDoseData* data = nullptr;
  QString fileName;  // the name the files give it
  MaterialDoses* ingested = nullptr;
  int alternative = 0;
  unsigned ages = 0;
  std::map<char, AerosolDoses*> aerosols;
  // Per class letter, its blocks in the file's order and the ages of the last.
  std::map<char, std::vector<MaterialDoses*>> gases;
  std::map<char, unsigned> gasAges;
};

MaterialDoses& NewMaterial(NuclideDoseData& d, IntakeRoute path, MaterialKind kind) {
  MaterialDoses& m = d.AddMaterial(path, kind);
  m.FModelName = QString::fromLatin1(ModelName);
  FillNaN(m);
  return m;
}

AerosolDoses& NewAerosol(NuclideDoseData& d, const QString& name) {
  AerosolDoses& a = d.AddAerosol();
  a.FAerosolName = name;
  a.FModelName = QString::fromLatin1(ModelName);
  a.FF1.fill(std::numeric_limits<float>::quiet_NaN());
  for (auto& s : a.FAerosolDataArr) {
    s->FName = a.FAerosolName;
    s->FModelName = a.FModelName;
    FillNaN(*s);
  }
  return a;
}

// Adds the records of one table to the nuclides of builds (new ones to data).
bool AddTable(const Fgr13Table& t, std::map<QString, NuclideBuild>& builds, std::map<QString, NuclideKey>& names,
              std::vector<std::unique_ptr<NuclideDoseData>>& data, QStringList& skipped, QString& error) {
  const bool inhalation = t.kind == Fgr13Kind::InhalationDat || t.kind == Fgr13Kind::InhalationHdb;
  QString lastSkipped;
  for (const Fgr13Record& r : t.records) {
    auto known = names.find(r.nuclide);
    if (known == names.end()) known = names.emplace(r.nuclide, Fgr13Nuclide(r.nuclide)).first;
    const NuclideKey rec = known->second;
    if (rec.El == _NoRNXElement) {
      if (r.nuclide != lastSkipped)
        skipped << QStringLiteral("%1, line %2: %3: not in the nuclide index").arg(t.fileName).arg(r.line).arg(r.nuclide);
      lastSkipped = r.nuclide;
      continue;
    }
    NuclideBuild& b = builds[rec.Name()];
    if (!b.data) {
      auto d = std::make_unique<NuclideDoseData>();
      d->SetContent(rec, QByteArray(Fgr13Marker, NuclideDoseData::ReservedSize));
      b.data = d.get();
      b.fileName = r.nuclide;
      data.push_back(std::move(d));
    } else if (b.fileName.compare(r.nuclide, Qt::CaseInsensitive) != 0) {
      error = QStringLiteral("%1, line %2: %3 and %4 are both %5 of the nuclide index")
                  .arg(t.fileName).arg(r.line).arg(b.fileName, r.nuclide, rec.Name());
      return false;
    }
    const unsigned age = 1u << Fgr13AgeGroup(r.ageDays);
    if (!inhalation) {
      // One alternative number may stand for several forms (H-3: water and
      // organically bound tritium): a repeated age starts the next material.
      if (!b.ingested || r.alternative != b.alternative || (b.ages & age)) {
        b.ingested = &NewMaterial(*b.data, ipIngestion, imAerosol);
        b.alternative = r.alternative;
        b.ages = 0;
      }
      b.ages |= age;
      SetRecord(*b.ingested, t, r);
    } else if (r.amad == 0) {
      // Every block of a class is a material of its own (H-3's two G blocks).
      std::vector<MaterialDoses*>& blocks = b.gases[r.absorption];
      unsigned& ages = b.gasAges[r.absorption];
      if (blocks.empty() || (ages & age)) {
        blocks.push_back(&NewMaterial(*b.data, ipInhalation, imGas));
        ages = 0;
      }
      ages |= age;
      SetRecord(*blocks.back(), t, r);
    } else if (std::fabs(r.amad - 1.0f) < 0.005f) {
      if (r.absorption != 'F' && r.absorption != 'M' && r.absorption != 'S') {
        error = QStringLiteral("%1, line %2: %3: absorption class %4: F, M or S expected")
                    .arg(t.fileName).arg(r.line).arg(r.nuclide, QChar::fromLatin1(r.absorption));
        return false;
      }
      AerosolDoses*& a = b.aerosols[r.absorption];
      if (!a) a = &NewAerosol(*b.data, QStringLiteral("(%1)").arg(QChar::fromLatin1(r.absorption)));
      SetRecord(*a->FAerosolDataArr[OneMicronIndex], t, r);
      a->FF1[Fgr13AgeGroup(r.ageDays)] = r.f1;
    }
    // Other particle sizes are not offered.
  }
  return true;
}

// Names every material of the builds by what it is.
void NameMaterials(std::map<QString, NuclideBuild>& builds) {
  for (auto& [name, b] : builds) {
    std::vector<AgeValues> f1, e;
    for (const auto& m : b.data->IngestData()) {
      f1.push_back(m->FF1);
      e.push_back(m->FEffDose);
    }
    const QStringList ingested = Fgr13IngestionNames(b.fileName, f1, e);
    for (size_t i = 0; i < b.data->IngestData().size(); ++i) b.data->IngestData()[i]->FName = ingested[i];
    // Tritium's gases are told apart by their ratio to tritiated water.
    const auto water = b.gases.find('V');
    const AgeValues waterE = water != b.gases.end() ? water->second.front()->FEffDose : AgeValues{};
    for (auto& [letter, blocks] : b.gases)
      for (size_t k = 0; k < blocks.size(); ++k)
        blocks[k]->FName = Fgr13GasBlockName(b.fileName, letter, static_cast<int>(k), blocks[k]->FEffDose, waterE);
  }
}

bool Agree(const AgeValues& a, const AgeValues& b) {
  for (int age = 0; age < MORVAgeCount; ++age) {
    if (std::isnan(a[age]) != std::isnan(b[age])) return false;
    if (!std::isnan(a[age]) && std::fabs(a[age] - b[age]) > 0.002 * std::max(a[age], b[age])) return false;
  }
  return true;
}

// The inhalation DAT beside the HDB: every material of a nuclide in both is
// compared by name; one the HDB lacks is taken from the DAT, as is a nuclide
// the HDB lacks, so that nothing the files hold is lost.
void CrossCheck(std::map<QString, NuclideBuild>& dat, std::map<QString, NuclideBuild>& builds,
                std::vector<std::unique_ptr<NuclideDoseData>>& datData, Fgr13Result& out, const QString& datName) {
  for (auto& [name, from] : dat) {
    NuclideBuild* to = builds.count(name) ? &builds[name] : nullptr;
    if (!to) {
      for (auto& d : datData)
        if (d.get() == from.data) out.data.push_back(std::move(d));
      builds[name] = from;
      continue;
    }
    NuclideDoseData& target = *to->data;
    // A nuclide the HDB has no inhalation for takes the DAT's without a word.
    const bool inHdb = !target.GasData().empty() || !target.AerosolData().empty();
    for (const auto& g : from.data->GasData()) {
      const MaterialDoses* same = nullptr;
      for (const auto& h : target.GasData())
        if (h->FName == g->FName) same = h.get();
      if (same) {
        if (!Agree(same->FEffDose, g->FEffDose)) out.differences << QStringLiteral("%1: %2").arg(name, g->FName);
        continue;
      }
      MaterialDoses& m = NewMaterial(target, ipInhalation, imGas);
      m.FName = g->FName;
      m.FF1 = g->FF1;
      m.FEffDose = g->FEffDose;
      m.FDose = g->FDose;
      if (inHdb) out.differences << QStringLiteral("%1: %2: only in %3, taken from it").arg(name, g->FName, datName);
    }
    for (const auto& a : from.data->AerosolData()) {
      const AerosolDoses* same = nullptr;
      for (const auto& h : target.AerosolData())
        if (h->FAerosolName == a->FAerosolName) same = h.get();
      if (same) {
        if (!Agree(same->FAerosolDataArr[OneMicronIndex]->FEffDose, a->FAerosolDataArr[OneMicronIndex]->FEffDose))
          out.differences << QStringLiteral("%1: %2").arg(name, a->FAerosolName);
        continue;
      }
      AerosolDoses& copy = NewAerosol(target, a->FAerosolName);
      copy.FF1 = a->FF1;
      MaterialDoses& at = *copy.FAerosolDataArr[OneMicronIndex];
      at.FF1 = a->FAerosolDataArr[OneMicronIndex]->FF1;
      at.FEffDose = a->FAerosolDataArr[OneMicronIndex]->FEffDose;
      at.FDose = a->FAerosolDataArr[OneMicronIndex]->FDose;
      if (inHdb) out.differences << QStringLiteral("%1: %2: only in %3, taken from it").arg(name, a->FAerosolName, datName);
    }
  }
}

}  // namespace

bool BuildFgr13Data(const std::vector<Fgr13Table>& tables, Fgr13Result& out, QString& error) {
  out.data.clear();
  out.skipped.clear();
  out.files.clear();
  out.differences.clear();
  std::map<QString, NuclideBuild> builds, datBuilds;
  std::map<QString, NuclideKey> names;
  std::vector<std::unique_ptr<NuclideDoseData>> datData;
  bool haveGdb = false, haveHdb = false;
  for (const Fgr13Table& t : tables) {
    haveGdb |= t.kind == Fgr13Kind::IngestionGdb;
    haveHdb |= t.kind == Fgr13Kind::InhalationHdb;
  }
  const Fgr13Table* datBeside = nullptr;
  for (const Fgr13Table& t : tables) {
    if (t.kind == Fgr13Kind::IngestionDat && haveGdb) continue;
    out.files << ShownText(t.fileName);
    // The HDB is the whole set; the DAT beside it is read apart, as its cross-check.
    if (t.kind == Fgr13Kind::InhalationDat && haveHdb) {
      datBeside = &t;
      QStringList ignored;
      if (!AddTable(t, datBuilds, names, datData, ignored, error)) return false;
      continue;
    }
    if (!AddTable(t, builds, names, out.data, out.skipped, error)) return false;
  }
  NameMaterials(builds);
  NameMaterials(datBuilds);
  if (datBeside) CrossCheck(datBuilds, builds, datData, out, ShownText(datBeside->fileName));
  if (out.data.empty()) {
    error = QStringLiteral("no nuclide of the files is in the nuclide index");
    return false;
  }
  return true;
}

QString Fgr13ReadmeText(const Fgr13Result& result) {
  QString t = QString::fromLatin1(Fgr13SourceLine) + QStringLiteral("\n\n");
  t += QStringLiteral(
      "The dose data files (*.ulz) of this folder were written by \"kdv import-fgr13\" from the data files\n"
      "of the CD supplement to Federal Guidance Report No. 13 (U.S. Environmental Protection Agency):\n");
  t += QStringLiteral("  %1\n").arg(result.files.join(QStringLiteral(", ")));
  t += QStringLiteral("%1 nuclides. Units Sv/Bq; six ages; sex-averaged models (male and female rows are the same).\n")
           .arg(result.data.size());
  t += QStringLiteral(
      "Equivalent dose hT = L + 20 H; colon = 0.57 upper + 0.43 lower large intestine wall; oesophagus = thymus;\n"
      "lung = the lung of the respiratory tract model; organs without a column in the files are left empty.\n"
      "Ingestion comes from FGR13ING.GDB (FGR13ING.DAT without it); inhalation from FGR13INH.HDB, the whole set,\n"
      "when present, with FGR13INH.DAT as its cross-check (what only the DAT holds is taken from it), else from\n"
      "FGR13INH.DAT. No particle size but 1 um AMAD, no injection.\n"
      "Ingestion: one material per f1 alternative, named by its f1 (\"f1=0.1 (adult)\" where it changes with age;\n"
      "the pages show the f1 of the age). Alternatives that share an f1 are named by form: H-3 tritiated water\n"
      "(adult 1.9E-11 Sv/Bq) and organically bound tritium (1.5 to 2.5 times it); a form the files do not name\n"
      "is \"Form N (not named by the file)\".\n"
      "Inhalation: absorption types F, M and S, and every block of the gases and vapours as its own material.\n"
      "The files name no form; they are named by class letter, order and value: H-3 class V tritiated water;\n"
      "H-3 class G by its ratio to tritiated water of the same file and age: 1/10,000 elemental tritium,\n"
      "1/100 tritiated methane, 1.5 to 2.5 organically bound tritium; C-14 class M carbon monoxide, class D\n"
      "carbon dioxide; iodine's first class V block elemental iodine, its second methyl iodide; tellurium's\n"
      "class V elemental tellurium vapour; any other \"Gas or vapour of class X (not named by the file)\".\n");
  if (!result.skipped.isEmpty())
    t += QStringLiteral("\nSkipped (not in the nuclide index):\n  ") + result.skipped.join(QStringLiteral("\n  ")) + '\n';
  if (!result.differences.isEmpty())
    t += QStringLiteral("\nFGR13INH.DAT against FGR13INH.HDB (not within 0.2 %, or in the DAT only):\n  ") +
         result.differences.join(QStringLiteral("\n  ")) + '\n';
  t += QStringLiteral(
      "\nTerms: the files carry no licence of their own. The agency's general statement for documents on its\n"
      "web site: \"These documents may be freely distributed and used for non-commercial, scientific and\n"
      "educational purposes. Commercial use of the documents available from the EPA websites may be protected\n"
      "under the U.S. and Foreign Copyright Laws.\"\n");
  return t;
}

namespace Fgr13ImportTesting {
bool UseExchange = true;
std::function<void()> BetweenSwapSteps;
}  // namespace Fgr13ImportTesting

namespace {

const QString ReadmeName = QStringLiteral("README.txt");

bool IsEarlierImport(const QString& dir) {
  const WholeFile f = ReadWholeFile(QDir(dir).filePath(ReadmeName), MaxListFileSize);
  return f.ok() && f.bytes.left(f.bytes.indexOf('\n')).trimmed() == QByteArray(Fgr13SourceLine);
}

// A dose data file an import wrote: its reserved bytes carry the import's mark.
bool IsImportedFile(const QString& path) {
  constexpr int ReservedAt = 4 + 10 + 10;  // check value, data and converter versions
  const WholeFile f = ReadWholeFile(path, NuclideDoseData::MaxFileSize);
  return f.ok() && DataSourceOf(f.bytes.mid(ReservedAt, NuclideDoseData::ReservedSize)) == DataSource::Fgr13;
}

// What an earlier import holds that no import wrote: a user's notes, own files, folders.
QStringList ForeignEntries(const QString& dir) {
  QStringList foreign;
  const QDir d(dir);
  for (const QFileInfo& e : d.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
    const bool plain = e.isFile() && !e.isSymLink();
    const bool ours = plain && (e.fileName() == ReadmeName ||
                                (e.fileName().endsWith(QLatin1String(".ulz")) && IsImportedFile(e.filePath())));
    if (!ours) foreign << ShownText(e.fileName());
  }
  return foreign;
}

// A folder locked for the life of a run, so that another run can tell its
// temporary folders from the debris of a killed one.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (FFd >= 0) ::close(FFd);
  }
  bool Take(const QString& dir, bool wait) {
    FFd = ::open(QFile::encodeName(dir).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    return FFd >= 0 && ::flock(FFd, LOCK_EX | (wait ? 0 : LOCK_NB)) == 0;
  }

 private:
  int FFd = -1;
};

bool IsPlainFolder(const QString& path) {
  struct stat st;
  return ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Temporary folders of killed runs beside OUT_DIR: ".NAME-import-XXXXXX" (a
// new import being written, or an old one being removed) goes; ".NAME-old-XXXXXX"
// (an earlier import set aside by the two-step swap) goes back in place when
// the kill came between the steps and OUT_DIR is missing, else goes too.
void CleanDebris(const QString& parent, const QString& name, const QString& target) {
  const QString prefix = QLatin1Char('.') + name;
  const QDir dir(parent);
  for (const QString& entry : dir.entryList({prefix + QStringLiteral("-import-??????"), prefix + QStringLiteral("-old-??????")},
                                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
    const QString path = dir.filePath(entry);
    FolderLock lock;
    if (!IsPlainFolder(path) || !lock.Take(path, false)) continue;  // a live run's, or not a folder of ours
    const bool setAside = entry.startsWith(prefix + QStringLiteral("-old-"));
    if (setAside && !QFileInfo::exists(target) && IsEarlierImport(path) && ::rename(QFile::encodeName(path).constData(),
                                                                                    QFile::encodeName(target).constData()) == 0)
      continue;
    QDir(path).removeRecursively();
  }
}

// The new folder takes OUT_DIR's place. Where the system exchanges two names
// in one step (renameat2 with RENAME_EXCHANGE) a kill leaves either import
// whole in place; elsewhere the old folder is first renamed aside to
// ".NAME-old-XXXXXX" and a kill between the two renames leaves it there, for
// the next run to put back (CleanDebris). After the swap, fresh names the old
// import, to be removed.
bool SwapIn(const QString& fresh, const QString& target, const QString& parent, QString& error) {
  const QByteArray from = QFile::encodeName(fresh), to = QFile::encodeName(target);
  const bool replace = QFileInfo::exists(target);
  if (Fgr13ImportTesting::UseExchange) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), replace ? RENAME_EXCHANGE : RENAME_NOREPLACE) == 0)
      return true;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
      error = QStringLiteral("cannot put the import in place of %1: %2").arg(ShownPath(target), QString::fromLocal8Bit(std::strerror(errno)));
      return false;
    }
  }
  auto fail = [&](const char* step) {
    error = QStringLiteral("cannot put the import in place of %1 (%2): %3")
                .arg(ShownPath(target), QLatin1String(step), QString::fromLocal8Bit(std::strerror(errno)));
    return false;
  };
  if (!replace) return ::rename(from.constData(), to.constData()) == 0 || fail("rename");
  QByteArray aside = QFile::encodeName(QDir(parent).filePath(QLatin1Char('.') + QFileInfo(target).fileName() +
                                                             QStringLiteral("-old-XXXXXX")));
  if (!::mkdtemp(aside.data())) return fail("set aside");
  FolderLock old;
  if (!old.Take(target, true) || ::rename(to.constData(), aside.constData()) != 0) {
    ::rmdir(aside.constData());
    return fail("set aside");
  }
  if (Fgr13ImportTesting::BetweenSwapSteps) Fgr13ImportTesting::BetweenSwapSteps();
  if (::rename(from.constData(), to.constData()) != 0) {
    const int err = errno;
    ::rename(aside.constData(), to.constData());
    errno = err;
    return fail("rename");
  }
  // fresh's name is free again: the old import goes there to be removed.
  return ::rename(aside.constData(), from.constData()) == 0 || (QDir(QString::fromLocal8Bit(aside)).removeRecursively(), true);
}

// The files as the loader reads them, each one, before they replace anything.
bool LoadsBack(const QString& folder, const Fgr13Result& result, QString& error) {
  for (const auto& d : result.data) {
    const QString path = QDir(folder).filePath(d->RNuclide().Name() + QStringLiteral(".ulz"));
    try {
      NuclideDoseData back;
      back.LoadFromFile(d->RNuclide(), path);
    } catch (const Exception& e) {
      error = QStringLiteral("the written %1 does not load, nothing replaced: %2").arg(d->RNuclide().Name(), e.Message());
      return false;
    }
  }
  return true;
}

}  // namespace

namespace {

// OUT_DIR as the import treats it: a link resolved once to the folder it
// names (which is then replaced, the link staying), the path's other links
// resolved as well. Empty for a link to nothing.
QString ResolveOutDir(const QString& outDir) {
  const QFileInfo given(QDir::cleanPath(QFileInfo(outDir).absoluteFilePath()));
  if (given.exists()) return given.canonicalFilePath();
  if (given.isSymLink()) return QString();
  const QString parent = QFileInfo(given.absolutePath()).canonicalFilePath();
  return parent.isEmpty() ? given.absoluteFilePath() : QDir(parent).filePath(given.fileName());
}

}  // namespace

bool ImportFgr13(const QString& source, const QString& outDir, Fgr13Result& result, QString& error) {
  QString target = ResolveOutDir(outDir);
  if (target.isEmpty()) {
    error = QStringLiteral("%1 is a link to nothing").arg(ShownPath(outDir));
    return false;
  }
  // What a killed run left goes first, even when this run's source is refused.
  if (QFileInfo(QFileInfo(target).absolutePath()).isDir())
    CleanDebris(QFileInfo(target).absolutePath(), QFileInfo(target).fileName(), target);

  std::vector<Fgr13Table> tables;
  if (!ReadFgr13Source(source, tables, error) || !BuildFgr13Data(tables, result, error)) return false;

  const QString parentGiven = QFileInfo(target).absolutePath();
  if (!QDir().mkpath(parentGiven)) {
    error = QStringLiteral("cannot create the folder %1").arg(ShownPath(parentGiven));
    return false;
  }
  target = ResolveOutDir(outDir);
  const QFileInfo info(target);
  const QString parent = info.absolutePath(), name = info.fileName();
  if (info.exists() && !info.isDir()) {
    error = QStringLiteral("%1 exists and is not a folder").arg(ShownPath(outDir));
    return false;
  }
  if (info.isDir() && !QDir(target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
    if (!IsEarlierImport(target)) {
      error = QStringLiteral("%1 is neither empty nor an earlier import: nothing written").arg(ShownPath(outDir));
      return false;
    }
    const QStringList foreign = ForeignEntries(target);
    if (!foreign.isEmpty()) {
      const int shown = std::min<int>(foreign.size(), 10);
      error = QStringLiteral("%1 is an earlier import but also holds what no import wrote: %2%3; move %4 elsewhere, "
                             "nothing written")
                  .arg(ShownPath(outDir), QStringList(foreign.mid(0, shown)).join(QStringLiteral(", ")),
                       foreign.size() > shown ? QStringLiteral(" and %1 more").arg(foreign.size() - shown) : QString(),
                       foreign.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
      return false;
    }
  }

  QTemporaryDir tmp(QDir(parent).filePath(QStringLiteral(".%1-import-XXXXXX").arg(name)));
  FolderLock running;
  if (!tmp.isValid() || !running.Take(tmp.path(), false)) {
    error = QStringLiteral("cannot write in %1: %2").arg(ShownPath(parent), tmp.errorString());
    return false;
  }
  // A temporary folder is private; the data folder is not.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::chmod(QFile::encodeName(tmp.path()).constData(), 0777 & ~mask);
  try {
    for (const auto& d : result.data)
      if (!WriteNewFile(tmp.filePath(d->RNuclide().Name() + QStringLiteral(".ulz")), d->ToFileBytes(), error))
        return false;
  } catch (const Exception& e) {
    error = e.Message();
    return false;
  }
  if (!WriteNewFile(tmp.filePath(ReadmeName), Fgr13ReadmeText(result).toUtf8(), error) ||
      !SyncFolder(tmp.path(), error) || !LoadsBack(tmp.path(), result, error) ||
      !SwapIn(tmp.path(), target, parent, error))
    return false;
  // tmp now names the earlier import, if any, and goes with it.
  QString synced;
  SyncFolder(parent, synced);
  return true;
}

}  // namespace kdv

/*
 * Reads and writes the binary dose data file of one radionuclide and answers look-ups on its
 * records. A file holds an Adler-32 check value over all later bytes, the version and converter
 * tags, reserved bytes, the nuclide's name, element byte and mass, then four counted lists in a
 * fixed order: injection, ingestion, aerosols and gases. Parse fills the lists of a
 * TMORVRNDosesData through a bounds-checked FileCursor, and ToFileBytes writes the same layout
 * back through the Put helpers, so both must change together. The look-ups index inhalation
 * entries as aerosols first, then gases, and TMORVRNList owns several TMORVRNDosesData objects
 * that share its DataDir.
 */
#include "dosedata/U_Classes.h"

#include "settings/XJPreference.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <zlib.h>

// AgeByName returns the index of a matching name cast to TMORVAgePhantom, so this order is the
// enum's order.
const char* const AgeGroupNames[MORVAgeCount] = {"Infant", "1 year", "5 years", "10 years", "15 years", "Adult"};
const char* const IntakePathNames[MORVIntakePathCount] = {"Ingestion", "Inhalation", "Injection"};
const char* const TargetOrganNames[MORVOrganCount] = {
    "Bone marrow", "Colon", "Lung", "Stomach", "Breast", "Ovaries", "Testes", "Urinary bladder", "Oesophagus",
    "Liver", "Thyroid", "Bone Surface", "Brain", "Salivary glands", "Skin", "Adrenals", "ET of HRTM", "Gall bladder",
    "Heart", "Kidneys", "Lymphatic nodes", "Muscle", "Oral mucosa", "Pancreas", "Prostate", "Small intestine",
    "Spleen", "Thymus", "Uterus", "Remainder"};
// One particle size per slot of an aerosol's FAerosolDataArr: FindEntry takes an AMAD index below
// AMADCount as the slot, and AMADStrings keeps the same order.
const float AMADValues[AMADCount] = {0.001f, 0.003f, 0.01f, 0.03f, 0.1f, 0.3f, 1.0f, 3.0f, 5.0f, 10.0f, 20.0f};
// Parse accepts any entry here, while ToFileBytes always writes entry 0.
const char* const TMORVRNDosesData::AcceptedConverters[1] = {"KLT1010121"};

namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned codes.
const char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Each byte becomes exactly one QChar: 0x80..0x9F go through the table, an unassigned code keeps
// its byte value as its code point, and every other byte keeps its Latin-1 code point, so byte
// 0xE9 gives U+00E9.
QString AnsiToString(const QByteArray& bytes) {
  QString s;
  s.reserve(bytes.size());
  for (char c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b < 0xA0) s += QChar(Cp1252High[b - 0x80] ? Cp1252High[b - 0x80] : b);
    else s += QChar(b);
  }
  return s;
}

// Stops at the first character with no single-byte form and returns false, leaving bytes partly
// filled; a code point in 0x80..0x9F is searched in the table, and since the table holds no such
// value it always fails.
bool StringToAnsi(const QString& text, QByteArray& bytes) {
  bytes.clear();
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes += static_cast<char>(u);
      continue;
    }
    int found = -1;
    for (int i = 0; i < 32 && found < 0; ++i)
      if (Cp1252High[i] == u) found = i;
    if (found < 0) return false;
    bytes += static_cast<char>(0x80 + found);
  }
  return true;
}

// adler32 takes a uInt length, so the data is fed in 32 KiB chunks; the running value equals one
// pass over all bytes, and a size of zero or less returns zlib's start value.
uint32_t DoseFileCheckValue(const char* data, qint64 size) {
  uLong a = adler32(0L, Z_NULL, 0);
  for (qint64 pos = 0; pos < size; pos += 32768) {
    const qint64 n = std::min<qint64>(32768, size - pos);
    a = adler32(a, reinterpret_cast<const Bytef*>(data + pos), static_cast<uInt>(n));
  }
  return static_cast<uint32_t>(a);
}

namespace {

// Reads a dose data file held in memory. Running out of bytes means the file
// was cut short by a damaged writer: report it as corrupted, never read on.
class FileCursor {
 public:
  // Keeps a reference to data, so the byte array must outlive the cursor, as Parse's argument
  // does.
  FileCursor(const QByteArray& data, QString path) : FData(data), FPath(std::move(path)) {}
  // Comparing n with the bytes left, rather than FPos + n with the size, cannot overflow;
  // Corrupted throws, so memcpy never reads past the end.
  void Read(void* buf, int n) {
    if (n > FData.size() - FPos) Corrupted(FPath);
    std::memcpy(buf, FData.constData() + FPos, static_cast<size_t>(n));
    FPos += n;
  }
  QByteArray Bytes(int n) {
    if (n > FData.size() - FPos) Corrupted(FPath);
    const QByteArray b = FData.mid(FPos, n);
    FPos += n;
    return b;
  }
  uint8_t Byte() {
    uint8_t b;
    Read(&b, 1);
    return b;
  }
  // Static, so Parse can report a bad check value or bad header bytes with the same message as a
  // short read.
  [[noreturn]] static void Corrupted(const QString& path) {
    throw EWrongDataFileException(QStringLiteral("DataFileException: The structure of the file ") + path +
                                  QStringLiteral(" is corrupted"));
  }
  const QString& Path() const { return FPath; }

 private:
  const QByteArray& FData;
  QString FPath;
  int FPos = 0;
};

// One length byte, then that many bytes, so a text holds 0 to 255 bytes: a length byte of 3
// followed by "abc" gives "abc".
QString ReadShortText(FileCursor& c) { return AnsiToString(c.Bytes(c.Byte())); }

// Copies the arrays' bytes as they lie in memory, in host byte order, mirroring PutValues;
// changing an array type changes the file layout.
void ReadValues(FileCursor& c, TMORVCompoundData& m) {
  c.Read(m.FF1.data(), sizeof m.FF1);
  c.Read(m.FDose.data(), sizeof m.FDose);
  c.Read(m.FEffDose.data(), sizeof m.FEffDose);
}

// Name, model name, then values: the same order PutMaterial writes.
std::unique_ptr<TMORVCompoundData> ReadMaterial(FileCursor& c, TMORVRNDosesData* owner, TMORVIntakePath path,
                                                TMORVMaterial kind) {
  auto m = std::make_unique<TMORVCompoundData>(owner, path, kind);
  m->FName = ReadShortText(c);
  m->FModelName = ReadShortText(c);
  ReadValues(c, *m);
  return m;
}

// An empty aerosol name is rejected here and in ToFileBytes; after the shared fA values comes one
// inhalation record per particle-size slot.
std::unique_ptr<TMORVAerosolCompoundData> ReadAerosol(FileCursor& c, TMORVRNDosesData* owner) {
  auto a = std::make_unique<TMORVAerosolCompoundData>(owner);
  const uint8_t n = c.Byte();
  if (n == 0) throw Exception(QStringLiteral("Aerosol ReadBinaryData: Can not find aerosol compound name!"));
  a->FAerosolName = AnsiToString(c.Bytes(n));
  a->FModelName = ReadShortText(c);
  c.Read(a->FF1.data(), sizeof a->FF1);
  for (auto& size : a->FAerosolDataArr) size = ReadMaterial(c, owner, ipInhalation, imAerosol);
  return a;
}

// Appends the object's bytes as they lie in memory, the counterpart of FileCursor::Read.
template <typename T> void Put(QByteArray& out, const T& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// The length goes out in one byte, so the text must encode to Windows-1252 and take at most 255
// bytes; what names the field in the error message.
void PutShortText(QByteArray& out, const QString& text, const char* what) {
  QByteArray b;
  if (!StringToAnsi(text, b))
    throw Exception(QStringLiteral("%1 \"%2\" has characters that a dose data file cannot hold").arg(what, text));
  if (b.size() > 255) throw Exception(QStringLiteral("%1 \"%2\" is longer than 255 bytes").arg(what, text));
  out += static_cast<char>(b.size());
  out += b;
}

void PutValues(QByteArray& out, const TMORVCompoundData& m) {
  Put(out, m.FF1);
  Put(out, m.FDose);
  Put(out, m.FEffDose);
}

void PutMaterial(QByteArray& out, const TMORVCompoundData& m) {
  PutShortText(out, m.FName, "Material name");
  PutShortText(out, m.FModelName, "Model name");
  PutValues(out, m);
}

// Parse reads each count as a single byte, so more than 255 records cannot be stored.
void PutCount(QByteArray& out, size_t n, const char* what) {
  if (n > 255) throw Exception(QStringLiteral("More than 255 %1 records").arg(what));
  out += static_cast<char>(n);
}

}  // namespace

// The object's own DataDir wins; without it and without ProgramPreference the result is empty, and
// QDir then means the current directory.
QString TMORVRNDosesData::EffectiveDataDir() const {
  if (!DataDir.isEmpty()) return DataDir;
  return ProgramPreference ? ProgramPreference->WXNDir() : QString();
}

// Returns the exact "<symbol>-<mass>.ulz" path when it exists; otherwise QDir's name filter, which
// ignores case unless told otherwise, finds the same name in another case, including hidden and
// system files. With no match the exact path comes back, so Load reports the missing file.
QString TMORVRNDosesData::FilePath(const TRNXRec& rec) const {
  const QString dir = EffectiveDataDir();
  const QString file = ElementSymbol(rec.El) + QLatin1Char('-') + rec.AMass + QStringLiteral(".ulz");
  const QString exact = QDir(dir).filePath(file);
  if (QFileInfo::exists(exact)) return exact;
  const QStringList same = QDir(dir).entryList({file}, QDir::Files | QDir::Hidden | QDir::System);
  return same.isEmpty() ? exact : QDir(dir).filePath(same.first());
}

// A string the index does not know leaves the object unchanged, without clearing its data.
void TMORVRNDosesData::AssignRNuclide(const QString& ARNstr) {
  const TRNXRec rec = TRNXindex::GetRNXRecByString(ARNstr);
  if (rec.El != _NoRNXElement) SetRNuclide(rec);
}

void TMORVRNDosesData::AssignRNuclide(TRNXElement AElement, const QString& AMass) {
  SetRNuclide(TRNXRec{AElement, AMass});
}

void TMORVRNDosesData::AssignRNuclide(const TBasicRNX& ARNuclide) {
  SetRNuclide(TRNXRec{ARNuclide.Element, ARNuclide.AMass});
}

// The key is set and the lists cleared before Load, so when Load throws the object keeps the new
// key with empty lists, and a later call with the same key returns at the first line without
// trying again.
void TMORVRNDosesData::SetRNuclide(const TRNXRec& Value) {
  if (Value.El == FRNuclide.El && Value.AMass == FRNuclide.AMass) return;
  FRNuclide = Value;
  ClearData();
  Load(Value);
}

void TMORVRNDosesData::ClearData() {
  FIngestData.clear();
  FInjectData.clear();
  FGasData.clear();
  FAerosolData.clear();
}

// name serves both the error messages and the check against the name stored in the file.
void TMORVRNDosesData::Load(const TRNXRec& Value) {
  const QString name = ElementSymbol(Value.El) + QLatin1Char('-') + Value.AMass;
  const QString path = FilePath(Value);
  if (!QFileInfo::exists(path))
    throw EWrongDataFileException(QStringLiteral("DataFileException: Can not find file for ") + name);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly))
    throw Exception(QStringLiteral("Cannot open file \"%1\". %2").arg(path, f.errorString()));
  const QByteArray data = f.readAll();
  f.close();
  // Counts every file read, including one whose parse then throws.
  ++FLoadCount;
  Parse(name, data, path);
}

// Parses bytes already in memory without any file access; path is used only in error messages, and
// FLoadCount is not touched.
void TMORVRNDosesData::LoadFromBytes(const TRNXRec& Value, const QByteArray& data, const QString& path) {
  FRNuclide = Value;
  ClearData();
  Parse(ElementSymbol(Value.El) + QLatin1Char('-') + Value.AMass, data, path);
}

void TMORVRNDosesData::Parse(const QString& name, const QByteArray& data, const QString& path) {
  FileCursor c(data, path);
  uint32_t stored;
  // Reading the stored value first also proves the data has at least 4 bytes before the size minus
  // 4 is taken.
  c.Read(&stored, 4);
  if (stored != DoseFileCheckValue(data.constData() + 4, data.size() - 4)) FileCursor::Corrupted(path);

  const QByteArray version = c.Bytes(10);
  if (version != QByteArray(DataVersion))
    throw EWrongDataFileException(QStringLiteral("DataFileException: Wrong data version ") + AnsiToString(version) +
                                  QStringLiteral(" of data file ") + path);
  const QByteArray converter = c.Bytes(10);
  bool accepted = false;
  // A converter field holding a NUL is refused, so qstricmp, which stops at the first NUL, cannot
  // accept a mere prefix.
  for (const char* conv : AcceptedConverters) accepted |= qstricmp(converter.constData(), conv) == 0 && !converter.contains('\0');
  if (!accepted)
    throw EWrongDataFileException(QStringLiteral("DataFileException: Wrong converter version ") +
                                  AnsiToString(converter) + QStringLiteral(" of data file ") + path);
  // Kept verbatim so that ToFileBytes writes the same reserved bytes back.
  FReserved = c.Bytes(ReservedSize);

  // The name has no length byte in the file; its length comes from the requested nuclide, and any
  // difference throws.
  QByteArray expected;
  StringToAnsi(name, expected);
  const QByteArray readName = c.Bytes(expected.size());
  if (readName != expected)
    throw EWrongDataFileException(QStringLiteral("DataFileException: Wrong radionuclide name ") +
                                  AnsiToString(readName) + QStringLiteral(" in data file ") + path);

  // Element byte, then a mass length byte and four mass bytes padded with zeros: mass "60" is
  // stored as 2, '6', '0', 0, 0. The key read here replaces the one the caller set.
  const uint8_t el = c.Byte();
  char mass[5];
  c.Read(mass, 5);
  const auto len = static_cast<uint8_t>(mass[0]);
  // Values no writer produces: the file is damaged.
  if (el > _NoRNXElement || len > 4) FileCursor::Corrupted(path);
  FRNuclide.El = static_cast<TRNXElement>(el);
  FRNuclide.AMass = AnsiToString(QByteArray(mass + 1, len));

  // Fixed order, each list led by a one-byte count; injection and ingestion records are tagged
  // imAerosol. Bytes after the gas list are not read, though the check value covers them.
  for (int i = c.Byte(); i > 0; --i) FInjectData.push_back(ReadMaterial(c, this, ipInjection, imAerosol));
  for (int i = c.Byte(); i > 0; --i) FIngestData.push_back(ReadMaterial(c, this, ipIngestion, imAerosol));
  for (int i = c.Byte(); i > 0; --i) FAerosolData.push_back(ReadAerosol(c, this));
  for (int i = c.Byte(); i > 0; --i) FGasData.push_back(ReadMaterial(c, this, ipInhalation, imGas));
  // Runs only after all four lists are read; an exception on the way skips it and leaves the
  // records read so far in the lists.
  Changed();
}

// Starts content to be written: clears every list and sets key and reserved bytes without loading
// a file; AddMaterial, AddAerosol and ToFileBytes follow.
void TMORVRNDosesData::SetContent(const TRNXRec& nuclide, QByteArray reserved) {
  ClearData();
  FRNuclide = nuclide;
  FReserved = std::move(reserved);
}

// Any path other than injection or ingestion goes to the gas list; the reference stays valid while
// the record is in its list, since the vector holds pointers.
TMORVCompoundData& TMORVRNDosesData::AddMaterial(TMORVIntakePath path, TMORVMaterial material) {
  auto m = std::make_unique<TMORVCompoundData>(this, path, material);
  auto& list = path == ipInjection ? FInjectData : path == ipIngestion ? FIngestData : FGasData;
  list.push_back(std::move(m));
  return *list.back();
}

TMORVAerosolCompoundData& TMORVRNDosesData::AddAerosol() {
  auto a = std::make_unique<TMORVAerosolCompoundData>(this);
  // Every particle-size slot gets an empty record, so the null check in ToFileBytes passes.
  for (auto& s : a->FAerosolDataArr) s = std::make_unique<TMORVCompoundData>(this, ipInhalation, imAerosol);
  FAerosolData.push_back(std::move(a));
  return *FAerosolData.back();
}

QByteArray TMORVRNDosesData::ToFileBytes() const {
  if (FRNuclide.El >= _NoRNXElement) throw Exception(QStringLiteral("No radionuclide to write"));
  // Placeholder for the check value, filled once every later byte is written.
  QByteArray out(4, '\0');
  out += DataVersion;
  out += AcceptedConverters[0];
  // Cut or padded with zeros to exactly ReservedSize bytes, the count Parse reads.
  QByteArray reserved = FReserved.left(ReservedSize);
  reserved.append(ReservedSize - reserved.size(), '\0');
  out += reserved;
  QByteArray name, mass;
  // The mass must encode to at most 4 bytes, the width of its field.
  if (!StringToAnsi(ElementSymbol(FRNuclide.El) + QLatin1Char('-') + FRNuclide.AMass, name) ||
      !StringToAnsi(FRNuclide.AMass, mass) || mass.size() > 4)
    throw Exception(QStringLiteral("Mass text \"%1\" does not fit a dose data file").arg(FRNuclide.AMass));
  out += name;
  out += static_cast<char>(FRNuclide.El);
  out += static_cast<char>(mass.size());
  out += mass;
  out.append(4 - mass.size(), '\0');

  PutCount(out, FInjectData.size(), "injection");
  for (const auto& m : FInjectData) PutMaterial(out, *m);
  PutCount(out, FIngestData.size(), "ingestion");
  for (const auto& m : FIngestData) PutMaterial(out, *m);
  PutCount(out, FAerosolData.size(), "aerosol");
  for (const auto& a : FAerosolData) {
    if (a->FAerosolName.isEmpty()) throw Exception(QStringLiteral("An aerosol needs a name"));
    PutShortText(out, a->FAerosolName, "Aerosol name");
    PutShortText(out, a->FModelName, "Model name");
    Put(out, a->FF1);
    for (const auto& s : a->FAerosolDataArr) {
      if (!s) throw Exception(QStringLiteral("Aerosol \"%1\" lacks a particle size").arg(a->FAerosolName));
      PutMaterial(out, *s);
    }
  }
  PutCount(out, FGasData.size(), "gas");
  for (const auto& m : FGasData) PutMaterial(out, *m);

  // Same range as Parse checks; the raw host-order copy matches Parse's raw read of the stored
  // value.
  const uint32_t check = DoseFileCheckValue(out.constData() + 4, out.size() - 4);
  std::memcpy(out.data(), &check, 4);
  return out;
}

// ------------------------------------------------------------ look-ups

bool StartupFailed = false;

namespace {

// Function-local static, so it exists on first use, whichever caller comes first.
QStringList& AMADStringStore() {
  static QStringList s;
  return s;
}

// NaN counts as a value; zero and negative values mark an absent fA, for which GetfAString gives
// empty text.
bool PositiveOrNaN(float v) { return v > 0 || std::isnan(v); }

// Deletes from the first "(" through the first ")" after it.
QString WithoutParenthesis(QString s) {
  // "ab(cd)ef" becomes "abef"; with no ")" after the first "(" the text is returned unchanged.
  const int open = s.indexOf('(');
  if (open < 0) return s;
  const int close = s.indexOf(')', open + 1);
  if (close < 0) return s;
  return s.remove(open, close - open + 1);
}

// Tabs become spaces first. A single F, M or S in parentheses becomes "Type X": "Oxides (M)" gives
// "Oxides Type M,", then the trailing comma is chopped, giving "Aerosols Oxides Type M". The short
// form adds no comma. Longer parenthesised text is removed.
QString AerosolText(const QString& name, bool shortForm) {
  QString s = name;
  s.replace('\t', ' ');
  const int open = s.indexOf('(');
  const int close = s.indexOf(')');
  if (open >= 0 && s.indexOf(')', open) >= 0) {
    if (close == open + 2) {
      const QChar c = s[open + 1];
      if (c == 'F' || c == 'M' || c == 'S') {
        s = s.left(open) + QStringLiteral("Type ") + c + (shortForm ? QString() : QStringLiteral(",")) + s.mid(close + 1);
      }
    } else if (close > open) {
      s.remove(open, close - open + 1);
    }
  }
  s = s.trimmed();
  if (!shortForm && s.endsWith(',')) s.chop(1);
  return QStringLiteral("Aerosols ") + s;
}

}  // namespace

// One string per AMADValues entry, in the same order, so a position in the list is an AMAD index.
void InitAMADStrings() {
  QStringList& s = AMADStringStore();
  s.clear();
  for (float v : AMADValues) s << FormatFloatPattern(v, QStringLiteral("0.###"));
}

const QStringList& AMADStrings() {
  // Builds the strings on first use when InitAMADStrings has not run.
  if (AMADStringStore().isEmpty()) InitAMADStrings();
  return AMADStringStore();
}

// Ignores case and throws on an unknown name.
TMORVAgePhantom AgeByName(const QString& s) {
  for (int i = 0; i < MORVAgeCount; ++i)
    if (s.compare(QLatin1String(AgeGroupNames[i]), Qt::CaseInsensitive) == 0) return static_cast<TMORVAgePhantom>(i);
  throw Exception(QStringLiteral("AgeByName: Wrong age name: ") + s);
}

// Exact, case-sensitive match; unknown text falls back to ipIngestion instead of failing.
TMORVIntakePath PathByName(const QString& s) {
  for (int i = 0; i < MORVIntakePathCount; ++i)
    if (s == QLatin1String(IntakePathNames[i])) return static_cast<TMORVIntakePath>(i);
  return ipIngestion;
}

bool AMADIndexByName(const QString& s, int& index) {
  // Matches the formatted text exactly; not found gives index -1 and false.
  index = static_cast<int>(AMADStrings().indexOf(s));
  return index >= 0;
}

QString TMORVCompoundData::Description() const {
  QString s = WithoutParenthesis(FName);
  // A gas whose adult fA is positive or NaN is shown as Type F, otherwise as Type V.
  if (FIntakePath == ipInhalation && FMaterial == imGas)
    s = (PositiveOrNaN(FF1[apAdult]) ? QStringLiteral("Gas or vapour Type F, ") : QStringLiteral("Gas or vapour Type V, ")) + s;
  return s;
}

QString TMORVCompoundData::GetfAString(int aAge) const {
  return PositiveOrNaN(FF1[aAge]) ? FormatSignificant(3, FF1[aAge]) : QString();
}

QString TMORVAerosolCompoundData::Description() const { return AerosolText(FAerosolName, false); }
QString TMORVAerosolCompoundData::ShortDescription() const { return AerosolText(FAerosolName, true); }
// Unlike the compound version, formats the value even when it is zero or negative.
QString TMORVAerosolCompoundData::GetfAString(int aAge) const { return FormatSignificant(3, FF1[aAge]); }

// Inhalation lists aerosols first, then gases: the same index scheme the description and dose
// look-ups use. False when nothing is loaded or the list is empty.
bool TMORVRNDosesData::GetCompoundsList(TMORVIntakePath aPath, QStringList& AList) const {
  AList.clear();
  if (!IsLoaded()) return false;
  switch (aPath) {
    case ipIngestion:
      for (const auto& m : FIngestData) AList << m->Description();
      break;
    case ipInjection:
      for (const auto& m : FInjectData) AList << m->Description();
      break;
    case ipInhalation:
      for (const auto& a : FAerosolData) AList << a->Description();
      for (const auto& m : FGasData) AList << m->Description();
      break;
  }
  return !AList.isEmpty();
}

QString TMORVRNDosesData::GetCompoundDescription(TMORVIntakePath aPath, int i, int aAge) const {
  if (!IsLoaded() || i < 0 || aAge < 0 || aAge >= MORVAgeCount) return QString();
  switch (aPath) {
    case ipInjection:
      return i < InjectDataCount() ? QStringLiteral("Injection") : QString();
    case ipIngestion:
      if (i >= IngestDataCount()) return QString();
      return FIngestData[i]->Description() + QStringLiteral(", fA=") + FIngestData[i]->GetfAString(aAge);
    case ipInhalation:
      if (i < AerosolDataCount())
        return FAerosolData[i]->Description() + QStringLiteral(", fA=") + FAerosolData[i]->GetfAString(aAge);
      // With 2 aerosols and 1 gas, i = 2 becomes gas index 0 and i = 3 gives empty text.
      i -= AerosolDataCount();
      if (i >= GasDataCount()) return QString();
      {
        const TMORVCompoundData& g = *FGasData[i];
        QString s = g.Description();
        if (PositiveOrNaN(g.FF1[aAge])) s += QStringLiteral(", fA=") + g.GetfAString(aAge);
        return s;
      }
  }
  return QString();
}

bool TMORVRNDosesData::GetShortCompoundDescription(TMORVIntakePath aPath, int i, int aAge, QString& aDescription,
                                                   QString& afA) const {
  // Outputs are cleared first, so on false they are empty.
  aDescription.clear();
  afA.clear();
  if (!IsLoaded() || i < 0 || aAge < 0 || aAge >= MORVAgeCount) return false;
  switch (aPath) {
    case ipInjection:
      if (i >= InjectDataCount()) return false;
      aDescription = QStringLiteral("Injection");
      return true;
    case ipIngestion:
      if (i >= IngestDataCount()) return false;
      aDescription = FIngestData[i]->ShortDescription();
      afA = FIngestData[i]->GetfAString(aAge);
      return true;
    case ipInhalation:
      if (i < AerosolDataCount()) {
        aDescription = FAerosolData[i]->ShortDescription();
        afA = FAerosolData[i]->GetfAString(aAge);
        return true;
      }
      i -= AerosolDataCount();
      if (i >= GasDataCount()) return false;
      aDescription = FGasData[i]->ShortDescription();
      afA = FGasData[i]->GetfAString(aAge);
      return true;
  }
  return false;
}

// For inhalation the AMAD index picks an aerosol's particle-size slot, while a gas has one record
// and answers only at index 0: with 3 aerosols, i = 4 and AMAD index 0 give gas 1, and AMAD index
// 2 gives null. Other paths ignore the AMAD index.
const TMORVCompoundData* TMORVRNDosesData::FindEntry(TMORVIntakePath aPath, int i, int aAMADIndex) const {
  if (!IsLoaded() || i < 0) return nullptr;
  switch (aPath) {
    case ipIngestion:
      return i < IngestDataCount() ? FIngestData[i].get() : nullptr;
    case ipInjection:
      return i < InjectDataCount() ? FInjectData[i].get() : nullptr;
    case ipInhalation:
      if (aAMADIndex < 0) return nullptr;
      if (i < AerosolDataCount()) return aAMADIndex < AMADCount ? FAerosolData[i]->FAerosolDataArr[aAMADIndex].get() : nullptr;
      if (aAMADIndex == 0 && i - AerosolDataCount() < GasDataCount()) return FGasData[i - AerosolDataCount()].get();
      return nullptr;
  }
  return nullptr;
}

bool TMORVRNDosesData::GetDoses(TMORVIntakePath aPath, int i, int aAMADIndex, int aAge, TMORVDoseArray& aDose,
                                float& aEffDose) const {
  // Age is checked before the look-up because the dose arrays are indexed by age.
  const TMORVCompoundData* m = aAge >= 0 && aAge < MORVAgeCount ? FindEntry(aPath, i, aAMADIndex) : nullptr;
  if (!m) {
    // On failure the outputs hold zeros, never the previous values.
    aDose.fill(0);
    aEffDose = 0;
    return false;
  }
  aDose = m->FDose[aAge];
  aEffDose = m->FEffDose[aAge];
  return true;
}

bool TMORVRNDosesData::GetEffDose(TMORVIntakePath aPath, int i, int aAMADIndex, int aAge, float& aDose) const {
  const TMORVCompoundData* m = aAge >= 0 && aAge < MORVAgeCount ? FindEntry(aPath, i, aAMADIndex) : nullptr;
  aDose = m ? m->FEffDose[aAge] : 0;
  return m != nullptr;
}

// ------------------------------------------------------------ TMORVRNList

TMORVRNList::TMORVRNList() { FRNList.push_back(std::make_unique<TMORVRNDosesData>()); }

TMORVRNDosesData* TMORVRNList::GetRNDosesData(int i) const {
  return i >= 0 && i < Count() ? FRNList[i].get() : nullptr;
}

// The new entry gets the list's DataDir before loading, so its file is looked up there; it is
// pushed first, so it stays in the list when loading throws.
TMORVRNDosesData* TMORVRNList::Add(const TBasicRNX& ARN) {
  FRNList.push_back(std::make_unique<TMORVRNDosesData>());
  TMORVRNDosesData* d = FRNList.back().get();
  d->DataDir = DataDir;
  d->AssignRNuclide(ARN);
  return d;
}

// An index out of range makes this a no-op, as in Remove.
void TMORVRNList::Exchange(int a, int b) {
  if (a >= 0 && a < Count() && b >= 0 && b < Count()) std::swap(FRNList[a], FRNList[b]);
}

void TMORVRNList::Remove(int i) {
  if (i >= 0 && i < Count()) FRNList.erase(FRNList.begin() + i);
}

// Leaves exactly one entry holding Co-60, reusing a lone existing entry; a failure sets
// StartupFailed and passes the exception on.
void TMORVRNList::CreateExample() {
  if (Count() != 1) {
    FRNList.clear();
    FRNList.push_back(std::make_unique<TMORVRNDosesData>());
  }
  FRNList[0]->DataDir = DataDir;
  try {
    FRNList[0]->AssignRNuclide(_Co, QStringLiteral("60"));
  } catch (...) {
    StartupFailed = true;
    throw;
  }
}

/*
 * Reads and writes the dose-coefficient file of one nuclide and answers look-ups on what was read.
 * A load pulls the whole file into a reused buffer, then walks it with a cursor that throws a
 * corruption error on any short read. The cursor reads, in order, a check value over everything
 * after the first four bytes, the data version, the converter id, reserved bytes, the nuclide's
 * name, element and mass, then counted lists of injection, ingestion, aerosol and gas records.
 * ToFileBytes writes the same layout in the same order and stamps the check value last. Texts pass
 * through a Windows-1252 byte conversion both ways. Inhalation look-ups index the aerosols first
 * and the gases after them.
 */
#include "dosedata/NuclideDoseData.h"

#include "dosedata/DataSource.h"
#include "dosedata/Fgr13Names.h"
#include "settings/PlainText.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cmath>
#include <cstring>
#include <zlib.h>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace kdv {

// Parse takes a file whose converter id matches any entry here; ToFileBytes writes the first.
const char* const NuclideDoseData::AcceptedConverters[1] = {"KLT1010121"};

namespace {

// Windows-1252 0x80..0x9F; 0 marks the five unassigned codes.
const char16_t Cp1252High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                 0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

// Bytes 0x80..0x9F go through the table, where an unassigned code stays its own code point; every
// other byte is the same code point. For example, 0x80 becomes U+20AC and 0x81 becomes U+0081.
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

// The reverse of AnsiToString. It stops with false at the first character it cannot map, leaving
// bytes holding only what came before. For example, U+20AC becomes 0x80.
bool StringToAnsi(const QString& text, QByteArray& bytes) {
  bytes.clear();
  for (QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      bytes += static_cast<char>(u);
      continue;
    }
    int found = -1;
    // A linear search over the 32 table entries; the zeros in the table never match, since u is at
    // least 0x80 here.
    for (int i = 0; i < 32 && found < 0; ++i)
      if (Cp1252High[i] == u) found = i;
    if (found < 0) return false;
    bytes += static_cast<char>(0x80 + found);
  }
  return true;
}

#ifdef __SSE2__
namespace {

// Adler-32, sixteen bytes a step: the check value is most of the time a file
// load takes. Per run of blocks, with s1 and s2 as they were before it, byte i
// of N adds b to s1 and (N - i) * b to s2, and s2 gains N * s1.
uint32_t Adler32(uint32_t adler, const unsigned char* p, size_t len) {
  // The Adler-32 modulus, the largest prime below 65536.
  constexpr uint32_t Base = 65521;
  // s1 is the low half and s2 the high half; 64-bit sums leave room for a whole run before
  // reducing.
  uint64_t s1 = adler & 0xFFFF, s2 = adler >> 16;
  const __m128i zero = _mm_setzero_si128();
  // Byte j of a 16-byte block is weighted 16 - j: it adds to s2 once for itself and once for each
  // byte after it in the block.
  const __m128i weightsLo = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
  const __m128i weightsHi = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
  size_t blocks = len / 16;
  len %= 16;
  while (blocks > 0) {
    // 256 blocks keep every 32-bit lane far from overflowing.
    size_t n = std::min<size_t>(blocks, 256);
    blocks -= n;
    // Each of the n * 16 bytes of the run adds the starting s1 to s2 once.
    s2 += s1 * n * 16;
    __m128i sums = zero, prefix = zero, weighted = zero;
    do {
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
      p += 16;
      // prefix gathers the byte sums of the blocks before this one; each such byte adds to s2 once
      // per byte of this block, hence the factor 16 below.
      prefix = _mm_add_epi32(prefix, sums);
      // Summing absolute differences against zero puts two 8-byte sums in lanes 0 and 2 and leaves
      // lanes 1 and 3 zero, so adding all four lanes gives the block sum.
      sums = _mm_add_epi32(sums, _mm_sad_epu8(b, zero));
      // Widens the bytes to 16 bits, multiplies them by their weights and adds adjacent products
      // into 32-bit lanes.
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpacklo_epi8(b, zero), weightsLo));
      weighted = _mm_add_epi32(weighted, _mm_madd_epi16(_mm_unpackhi_epi8(b, zero), weightsHi));
    } while (--n);
    // The lanes are stored to memory to add them across.
    alignas(16) uint32_t lanes[3][4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[0]), sums);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[1]), prefix);
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes[2]), weighted);
    for (int k = 0; k < 4; ++k) {
      s1 += lanes[0][k];
      // Check with 16 bytes of 1, s1 = 1 and s2 = 0: s2 gains 16, then 16 * 0 + 136, giving 152,
      // the sum 2 + 3 + ... + 17; s1 becomes 17.
      s2 += 16 * uint64_t(lanes[1][k]) + lanes[2][k];
    }
    // Reducing after each run of at most 256 blocks keeps s1 and s2 small when the next run
    // starts.
    s1 %= Base;
    s2 %= Base;
  }
  // The last len % 16 bytes are added one at a time, as in plain Adler-32.
  while (len--) {
    s1 += *p++;
    s2 += s1;
  }
  return static_cast<uint32_t>((s2 % Base) << 16 | (s1 % Base));
}

}  // namespace

// Starts from 1, the Adler-32 start value, which is also what an empty or negative size returns.
uint32_t DoseFileCheckValue(const char* data, qint64 size) {
  return size > 0 ? Adler32(1, reinterpret_cast<const unsigned char*>(data), static_cast<size_t>(size)) : 1;
}
#else
uint32_t DoseFileCheckValue(const char* data, qint64 size) {
  // zlib returns the Adler-32 start value for a null buffer.
  uLong a = adler32(0L, Z_NULL, 0);
  // zlib takes a uInt length, so the data goes in 32 KiB pieces.
  for (qint64 pos = 0; pos < size; pos += 32768) {
    const qint64 n = std::min<qint64>(32768, size - pos);
    a = adler32(a, reinterpret_cast<const Bytef*>(data + pos), static_cast<uInt>(n));
  }
  return static_cast<uint32_t>(a);
}
#endif

namespace {

// Reads a dose data file held in memory. Running out of bytes means the file
// was cut short by a damaged writer: report it as corrupted, never read on.
class FileCursor {
 public:
  FileCursor(const QByteArray& data, QString path) : FData(data), FPath(std::move(path)) {}
  // Throws before copying when fewer than n bytes remain, so the position never passes the end.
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
  // The reason, when given, follows the message after a colon.
  [[noreturn]] static void Corrupted(const QString& path, const char* reason = nullptr) {
    throw EWrongDataFileException(QStringLiteral("The structure of the file ") + ShownPath(path) +
                                  QStringLiteral(" is corrupted") +
                                  (reason ? QStringLiteral(": ") + QLatin1String(reason) : QString()));
  }
  const QString& Path() const { return FPath; }

 private:
  // Only a reference is kept: the cursor must not outlive the buffer it was given.
  const QByteArray& FData;
  QString FPath;
  int FPos = 0;
};

// One length byte (0..255), then that many bytes decoded as Windows-1252.
QString ReadShortText(FileCursor& c) { return AnsiToString(c.Bytes(c.Byte())); }

// No writer of ours stores an impossible number: such a file is damaged.
void CheckFractions(const FileCursor& c, const AgeValues& fA) {
  for (float v : fA)
    if (const char* fault = FractionFault(v)) FileCursor::Corrupted(c.Path(), fault);
}

// Raw arrays in the order FF1, FDose, FEffDose, matching PutValues. All three are read before any
// value is checked.
void ReadValues(FileCursor& c, MaterialDoses& m) {
  c.Read(m.FF1.data(), sizeof m.FF1);
  c.Read(m.FDose.data(), sizeof m.FDose);
  c.Read(m.FEffDose.data(), sizeof m.FEffDose);
  CheckFractions(c, m.FF1);
  for (const DoseArray& age : m.FDose)
    for (float v : age)
      if (const char* fault = DoseValueFault(v)) FileCursor::Corrupted(c.Path(), fault);
  for (float v : m.FEffDose)
    if (const char* fault = DoseValueFault(v)) FileCursor::Corrupted(c.Path(), fault);
}

// Neither route nor kind is stored in a record; the caller gives them from the list being read.
std::unique_ptr<MaterialDoses> ReadMaterial(FileCursor& c, NuclideDoseData* owner, IntakeRoute path,
                                                MaterialKind kind) {
  auto m = std::make_unique<MaterialDoses>(owner, path, kind);
  m->FName = ReadShortText(c);
  m->FModelName = ReadShortText(c);
  ReadValues(c, *m);
  return m;
}

std::unique_ptr<AerosolDoses> ReadAerosol(FileCursor& c, NuclideDoseData* owner) {
  auto a = std::make_unique<AerosolDoses>(owner);
  const uint8_t n = c.Byte();
  // A zero-length aerosol name is rejected here, which is why ToFileBytes refuses to write one.
  if (n == 0) throw Exception(QStringLiteral("Aerosol ReadBinaryData: Can not find aerosol compound name!"));
  a->FAerosolName = AnsiToString(c.Bytes(n));
  a->FModelName = ReadShortText(c);
  c.Read(a->FF1.data(), sizeof a->FF1);
  CheckFractions(c, a->FF1);
  // One material record follows for each particle size.
  for (auto& size : a->FAerosolDataArr) size = ReadMaterial(c, owner, ipInhalation, imAerosol);
  return a;
}

// Appends the in-memory bytes of v, the same layout that FileCursor::Read copies back.
template <typename T> void Put(QByteArray& out, const T& v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// A one-byte length limits the text to 255 bytes after conversion.
void PutShortText(QByteArray& out, const QString& text, const char* what) {
  QByteArray b;
  if (!StringToAnsi(text, b))
    throw Exception(QStringLiteral("%1 \"%2\" has characters that a dose data file cannot hold").arg(what, text));
  if (b.size() > 255) throw Exception(QStringLiteral("%1 \"%2\" is longer than 255 bytes").arg(what, text));
  out += static_cast<char>(b.size());
  out += b;
}

void PutValues(QByteArray& out, const MaterialDoses& m) {
  Put(out, m.FF1);
  Put(out, m.FDose);
  Put(out, m.FEffDose);
}

void PutMaterial(QByteArray& out, const MaterialDoses& m) {
  PutShortText(out, m.FName, "Material name");
  PutShortText(out, m.FModelName, "Model name");
  PutValues(out, m);
}

void PutCount(QByteArray& out, size_t n, const char* what) {
  if (n > 255) throw Exception(QStringLiteral("More than 255 %1 records").arg(what));
  out += static_cast<char>(n);
}

}  // namespace

// Tries the exact name first. Otherwise it uses a directory listing filtered by the name, which by
// Qt's default matches without regard to case. With no match it returns the exact path, so the
// missing-file error names the file expected.
QString NuclideDoseData::FilePath(const NuclideKey& rec) const {
  const QString& dir = DataDir;
  const QString file = rec.Name() + QStringLiteral(".ulz");
  const QString exact = QDir(dir).filePath(file);
  if (QFileInfo::exists(exact)) return exact;
  const QStringList same = QDir(dir).entryList({file}, QDir::Files | QDir::Hidden | QDir::System);
  return same.isEmpty() ? exact : QDir(dir).filePath(same.first());
}

void NuclideDoseData::AssignRNuclide(const QString& ARNstr) {
  const NuclideKey rec = NuclideIndex::GetRNXRecByString(ARNstr);
  // A string that names no nuclide leaves the data unchanged.
  if (rec.El != _NoRNXElement) SetRNuclide(rec);
}

void NuclideDoseData::AssignRNuclide(ChemicalElement AElement, const QString& AMass) {
  SetRNuclide(NuclideKey{AElement, AMass});
}

void NuclideDoseData::AssignRNuclide(const NuclideId& ARNuclide) {
  SetRNuclide(NuclideKey{ARNuclide.Element, ARNuclide.AMass});
}

void NuclideDoseData::SetRNuclide(const NuclideKey& Value) {
  // The same element and mass keep the loaded data; anything else clears it and loads anew. If the
  // load throws, the new key is already set and the lists are empty.
  if (Value.El == FRNuclide.El && Value.AMass == FRNuclide.AMass) return;
  FRNuclide = Value;
  ClearData();
  Load(Value);
}

void NuclideDoseData::ClearData() {
  FIngestData.clear();
  FInjectData.clear();
  FGasData.clear();
  FAerosolData.clear();
}

// Load does not clear the lists; its callers clear them first.
void NuclideDoseData::Load(const NuclideKey& Value) { ReadFile(Value, FilePath(Value)); }

void NuclideDoseData::LoadFromFile(const NuclideKey& Value, const QString& path) {
  FRNuclide = Value;
  ClearData();
  ReadFile(Value, path);
}

void NuclideDoseData::ReadFile(const NuclideKey& Value, const QString& path) {
  const QString name = Value.Name();
  // One buffer for every load: a fresh one each time costs more than the
  // reading (the allocator hands the memory back and asks for it again).
  static thread_local QByteArray buffer;
  struct Release {
    ~Release() {
      // Runs on every exit, thrown or not. A buffer that grew past 1 MiB is given back so that one
      // large file does not keep its memory.
      if (buffer.capacity() > 1024 * 1024) buffer = QByteArray();
    }
  } release;
  QString error;
  switch (ReadWholeFile(path, MaxFileSize, buffer, error)) {
    case WholeFile::Ok: break;
    case WholeFile::Missing:
      throw EWrongDataFileException(QStringLiteral("no dose coefficients for %1 in %2")
                                        .arg(name, ShownPath(QDir::toNativeSeparators(QFileInfo(path).path()))));
    // A folder, pipe or device of that name, or a file too large to be one of
    // ours: said as it is, not as a missing or damaged file.
    case WholeFile::NotRegularFile:
    case WholeFile::TooLarge: throw EWrongDataFileException(ShownPath(error));
    case WholeFile::ReadError: throw Exception(ShownPath(error));
  }
  // Counts every file read in whole, even one that Parse then rejects.
  ++FLoadCount;
  Parse(name, buffer, path);
}

void NuclideDoseData::LoadFromBytes(const NuclideKey& Value, const QByteArray& data, const QString& path) {
  FRNuclide = Value;
  ClearData();
  Parse(Value.Name(), data, path);
}

void NuclideDoseData::Parse(const QString& name, const QByteArray& data, const QString& path) {
  FileCursor c(data, path);
  uint32_t stored;
  // The first four bytes hold the check value in host byte order, taken over everything after
  // them. A file under four bytes is reported as corrupted by the read itself.
  c.Read(&stored, 4);
  if (stored != DoseFileCheckValue(data.constData() + 4, data.size() - 4)) FileCursor::Corrupted(path);

  const QByteArray version = c.Bytes(10);
  if (version != QByteArray(DataVersion))
    throw EWrongDataFileException(QStringLiteral("Wrong data version ") + ShownText(AnsiToString(version)) +
                                  QStringLiteral(" of data file ") + ShownPath(path));
  const QByteArray converter = c.Bytes(10);
  bool accepted = false;
  // The id must equal an accepted one, ignoring case, with no zero byte among its ten.
  for (const char* conv : AcceptedConverters) accepted |= qstricmp(converter.constData(), conv) == 0 && !converter.contains('\0');
  if (!accepted)
    throw EWrongDataFileException(QStringLiteral("Wrong converter version ") +
                                  ShownText(AnsiToString(converter)) + QStringLiteral(" of data file ") + ShownPath(path));
  // The reserved bytes are kept as read; GetCompoundDescription takes the data source from them.
  FReserved = c.Bytes(ReservedSize);

  QByteArray expected;
  // The file has no length byte before the name: the expected name's own length says how many
  // bytes to compare.
  StringToAnsi(name, expected);
  const QByteArray readName = c.Bytes(expected.size());
  if (readName != expected)
    throw EWrongDataFileException(QStringLiteral("Wrong radionuclide name ") +
                                  ShownText(AnsiToString(readName)) + QStringLiteral(" in data file ") + ShownPath(path));

  // An element byte, then five mass bytes: a length of at most 4 followed by the digits and
  // padding.
  const uint8_t el = c.Byte();
  char mass[5];
  c.Read(mass, 5);
  const auto len = static_cast<uint8_t>(mass[0]);
  // Values no writer produces: the file is damaged.
  if (el > _NoRNXElement || len > 4) FileCursor::Corrupted(path);
  FRNuclide.El = static_cast<ChemicalElement>(el);
  FRNuclide.AMass = AnsiToString(QByteArray(mass + 1, len));

  // Four count bytes, each followed by its records, in the order injection, ingestion, aerosol,
  // gas; ToFileBytes writes the same order.
  for (int i = c.Byte(); i > 0; --i) FInjectData.push_back(ReadMaterial(c, this, ipInjection, imAerosol));
  for (int i = c.Byte(); i > 0; --i) FIngestData.push_back(ReadMaterial(c, this, ipIngestion, imAerosol));
  for (int i = c.Byte(); i > 0; --i) FAerosolData.push_back(ReadAerosol(c, this));
  for (int i = c.Byte(); i > 0; --i) FGasData.push_back(ReadMaterial(c, this, ipInhalation, imGas));
  // Reached only once the whole file has been read without a throw.
  Changed();
}

// Empties the record lists and sets the nuclide and reserved bytes, so that records can then be
// added and written with ToFileBytes.
void NuclideDoseData::SetContent(const NuclideKey& nuclide, QByteArray reserved) {
  ClearData();
  FRNuclide = nuclide;
  FReserved = std::move(reserved);
}

MaterialDoses& NuclideDoseData::AddMaterial(IntakeRoute path, MaterialKind material) {
  auto m = std::make_unique<MaterialDoses>(this, path, material);
  // Any route other than injection or ingestion goes to the gas list; aerosols are added by
  // AddAerosol.
  auto& list = path == ipInjection ? FInjectData : path == ipIngestion ? FIngestData : FGasData;
  list.push_back(std::move(m));
  return *list.back();
}

AerosolDoses& NuclideDoseData::AddAerosol() {
  auto a = std::make_unique<AerosolDoses>(this);
  // Every particle size gets an empty record, so that ToFileBytes finds none missing.
  for (auto& s : a->FAerosolDataArr) s = std::make_unique<MaterialDoses>(this, ipInhalation, imAerosol);
  FAerosolData.push_back(std::move(a));
  return *FAerosolData.back();
}

QByteArray NuclideDoseData::ToFileBytes() const {
  if (FRNuclide.El >= _NoRNXElement) throw Exception(QStringLiteral("No radionuclide to write"));
  // Four zero bytes hold the place of the check value, which is written at the end.
  QByteArray out(4, '\0');
  out += DataVersion;
  out += AcceptedConverters[0];
  // The reserved part is cut or zero-padded to exactly ReservedSize bytes.
  QByteArray reserved = FReserved.left(ReservedSize);
  reserved.append(ReservedSize - reserved.size(), '\0');
  out += reserved;
  QByteArray name, mass;
  if (!StringToAnsi(FRNuclide.Name(), name) ||
      !StringToAnsi(FRNuclide.AMass, mass) || mass.size() > 4)
    throw Exception(QStringLiteral("Mass text \"%1\" does not fit a dose data file").arg(FRNuclide.AMass));
  out += name;
  out += static_cast<char>(FRNuclide.El);
  out += static_cast<char>(mass.size());
  out += mass;
  // The mass is padded to four bytes after its length byte, filling the five-byte field that Parse
  // reads.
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

  // Taken over the same range that Parse checks: everything after the first four bytes.
  const uint32_t check = DoseFileCheckValue(out.constData() + 4, out.size() - 4);
  std::memcpy(out.data(), &check, 4);
  return out;
}

// ------------------------------------------------------------ look-ups

NuclideDoseData::MaterialRef NuclideDoseData::Material(IntakeRoute aPath, int i) const {
  // An index past the end of a list gives an empty reference, as does a negative one.
  if (!IsLoaded() || i < 0) return {};
  const auto at = [](const auto& list, int k) { return k < static_cast<int>(list.size()) ? list[k].get() : nullptr; };
  switch (aPath) {
    case ipIngestion:
      return {at(FIngestData, i), nullptr};
    case ipInjection:
      return {at(FInjectData, i), nullptr};
    case ipInhalation:
      // Aerosols come first. With 2 aerosols and 3 gases, i = 3 is gas 1 and i = 5 is empty.
      if (i < AerosolDataCount()) return {nullptr, FAerosolData[i].get()};
      return {at(FGasData, i - AerosolDataCount()), nullptr};
  }
  return {};
}

int NuclideDoseData::MaterialCount(IntakeRoute aPath) const {
  switch (aPath) {
    case ipIngestion:
      return IngestDataCount();
    case ipInjection:
      return InjectDataCount();
    case ipInhalation:
      return InhalationDataCount();
  }
  return 0;
}

bool NuclideDoseData::GetCompoundsList(IntakeRoute aPath, QStringList& AList) const {
  AList.clear();
  if (!IsLoaded()) return false;
  for (int i = 0; i < MaterialCount(aPath); ++i) {
    const MaterialRef m = Material(aPath, i);
    AList << (m.Aerosol ? m.Aerosol->Description() : m.Material->Description());
  }
  return !AList.isEmpty();
}

QString NuclideDoseData::GetCompoundDescription(IntakeRoute aPath, int i, int aAge) const {
  if (aAge < 0 || aAge >= MORVAgeCount) return QString();
  const MaterialRef m = Material(aPath, i);
  // The absorption label depends on the data source named in the reserved bytes.
  const QString label = QStringLiteral(", ") + AbsorptionLabel(DataSourceOf(FReserved)) + QLatin1Char('=');
  if (m.Aerosol) {
    // When the age's fraction is NaN, the description is shown without a fraction.
    if (std::isnan(m.Aerosol->FF1[aAge])) return m.Aerosol->Description();
    return m.Aerosol->Description() + label + m.Aerosol->GetfAString(aAge);
  }
  if (!m.Material) return QString();
  if (aPath == ipInjection) return QStringLiteral("Injection");
  QString s = m.Material->Description();
  const float fA = m.Material->FF1[aAge];
  // A public alternative named by its f1 alone shows the f1 of the age instead.
  if (aPath == ipIngestion && IsFgr13F1Name(s) && !std::isnan(fA) && DataSourceOf(FReserved) == DataSource::Fgr13)
    return AbsorptionLabel(DataSource::Fgr13) + QLatin1Char('=') + m.Material->GetfAString(aAge);
  // A gas without a gut fraction shows none; a missing fraction shows nothing.
  if (!std::isnan(fA) && (m.Material->FMaterial != imGas || fA > 0))
    s += label + m.Material->GetfAString(aAge);
  return s;
}

bool NuclideDoseData::GetShortCompoundDescription(IntakeRoute aPath, int i, int aAge, QString& aDescription,
                                                   QString& afA) const {
  aDescription.clear();
  afA.clear();
  if (aAge < 0 || aAge >= MORVAgeCount) return false;
  const MaterialRef m = Material(aPath, i);
  if (m.Aerosol) {
    aDescription = m.Aerosol->ShortDescription();
    afA = m.Aerosol->GetfAString(aAge);
    return true;
  }
  if (!m.Material) return false;
  if (aPath == ipInjection) {
    aDescription = QStringLiteral("Injection");
    return true;
  }
  aDescription = m.Material->ShortDescription();
  afA = m.Material->GetfAString(aAge);
  return true;
}

const MaterialDoses* NuclideDoseData::FindEntry(IntakeRoute aPath, int i, int aAMADIndex) const {
  const MaterialRef m = Material(aPath, i);
  // An aerosol needs a particle-size index within AMADCount.
  if (m.Aerosol) return aAMADIndex >= 0 && aAMADIndex < AMADCount ? m.Aerosol->FAerosolDataArr[aAMADIndex].get() : nullptr;
  // Gases have one record, read as size 0.
  if (aPath == ipInhalation && aAMADIndex != 0) return nullptr;
  return m.Material;
}

bool NuclideDoseData::GetDoses(IntakeRoute aPath, int i, int aAMADIndex, int aAge, DoseArray& aDose,
                                float& aEffDose) const {
  // An age out of range or a missing record gives zeros and false.
  const MaterialDoses* m = aAge >= 0 && aAge < MORVAgeCount ? FindEntry(aPath, i, aAMADIndex) : nullptr;
  if (!m) {
    aDose.fill(0);
    aEffDose = 0;
    return false;
  }
  aDose = m->FDose[aAge];
  aEffDose = m->FEffDose[aAge];
  return true;
}

bool NuclideDoseData::GetEffDose(IntakeRoute aPath, int i, int aAMADIndex, int aAge, float& aDose) const {
  const MaterialDoses* m = aAge >= 0 && aAge < MORVAgeCount ? FindEntry(aPath, i, aAMADIndex) : nullptr;
  // Zero and false in the same cases as GetDoses.
  aDose = m ? m->FEffDose[aAge] : 0;
  return m != nullptr;
}

}  // namespace kdv

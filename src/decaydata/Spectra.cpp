// Spectrum blocks of the decay data: main lines, beta spectra, Auger and
// Coster-Kronig electrons, neutron spectra.
#include "decaydata/NuclideIndex.h"
#include "settings/WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QResource>
#include <cmath>
#include <cstring>

namespace kdv {

std::vector<SpectrumData> NuclideIndex::FSpectraData;

namespace {

// These ordinals index both Blocks and the columns of ErrorMessages, so the three orders must
// match.
enum BlockKind { bkMain, bkBeta, bkAuger, bkNeutron };
struct BlockInfo {
  const char* name;
  int recordSize;
};
// Record size in bytes and block base name. The main block's 9 matches the packed SpectrumRecord.
const BlockInfo Blocks[4] = {{"Spectra", 9}, {"Beta", 4}, {"AugerCK", 8}, {"Neutrons", 4}};

const char* const ErrorCaptions[XJLanguageCount] = {"Error", "Ошибка", "Помилка"};
const char* const ErrorMessages[XJLanguageCount][4] = {
    {"Error reading spectra file!", "Error reading beta-spectra file!", "Error reading Auger-CK electron spectra file!",
     "Error reading neutron spectra file!"},
    {"Ошибка чтения файла з с данными\r\nэнергетических спектров информационно-справочной системы!",
     "Ошибка чтения файла с данными\r\nэнергетических бета-спектров информационно-справочной системы!",
     "Ошибка чтения файла с данными\r\nэнергетических спектров электронов Оже и Костер-Кронига\r\n"
     "информационно-справочной системы!",
     "Ошибка чтения файла с данными\r\nэнергетических спектров нейтронов\r\nинформационно-справочной системы!"},
    {"Помилка зчитування файла з даними\r\nенергетичних спектрiв iнформацiйно-довiдкової системи!",
     "Помилка зчитування файла з даними\r\nенергетичних бета-спектрiв iнформацiйно-довiдкової системи!",
     "Помилка зчитування файла з даними\r\nенергетичних спектрiв електронiв Оже i Костер-Кронiга\r\n"
     "енергетичних спектрiв iнформацiйно-довiдкової системи!",
     "Помилка зчитування файла з даними\r\nенергетичних спектрiв нейтронiв\r\niнформацiйно-довiдкової системи!"}};

[[noreturn]] void ThrowReadError(BlockKind kind) {
  // Falls back to English when RNXLanguage is outside the table.
  const int l = NuclideIndex::RNXLanguage < XJLanguageCount ? NuclideIndex::RNXLanguage : l_English;
  throw EDecayDataReadError(QString::fromUtf8(ErrorCaptions[l]), QString::fromUtf8(ErrorMessages[l][kind]));
}

// ReadBlock returns false with an empty vector for Short (range past the block's end) and Missing
// (no block). It throws for Error (negative position, a non-regular file, or an open, seek or read
// failure).
enum class ReadResult { Ok, Short, Missing, Error };

// Reads count records from record number pos of a block into out.
ReadResult ReadRecords(BlockKind kind, qint64 pos, qint64 count, void* out) {
  const qint64 size = Blocks[kind].recordSize;
  const QString name = QString::fromLatin1(Blocks[kind].name);
  // A zero count succeeds before the source is checked, so a nuclide with no lines reads as empty
  // even when its block is absent.
  if (count == 0) return ReadResult::Ok;
  if (NuclideIndex::FromResource) {
    QResource res(NuclideIndex::ResourcePath(name));
    if (!res.isValid()) return ReadResult::Missing;
    if (pos < 0) return ReadResult::Error;
    QByteArray unpacked;
    const char* data = reinterpret_cast<const char*>(res.data());
    qint64 total = res.size();
    // A compressed resource is unpacked into a local buffer that stays alive until the memcpy
    // below.
    if (res.compressionAlgorithm() != QResource::NoCompression) {
      unpacked = res.uncompressedData();
      data = unpacked.constData();
      total = unpacked.size();
    }
    // The check works in whole records, so pos * size is never formed out of range, and a trailing
    // partial record is ignored. Example: 90 bytes of 9-byte records give 10 records, so pos 8
    // with count 3 fails because 3 > 10 - 8.
    if (pos > total / size || count > total / size - pos) return ReadResult::Short;
    std::memcpy(out, data + pos * size, static_cast<size_t>(count * size));
    return ReadResult::Ok;
  }
  QFile f(QDir(NuclideIndex::RNXDirectory).filePath(name + QStringLiteral(".rnx")));
  if (!f.exists()) return ReadResult::Missing;
  // Opening a named pipe would wait for a writer.
  if (!QFileInfo(f.fileName()).isFile()) return ReadResult::Error;
  // Seeking past the end of a regular file succeeds, so such a position gives a short read below
  // rather than Error.
  if (!f.open(QIODevice::ReadOnly) || pos < 0 || !f.seek(pos * size)) return ReadResult::Error;
  const qint64 got = f.read(static_cast<char*>(out), count * size);
  if (got < 0) return ReadResult::Error;
  // A partial read is Short, not Error, so it returns false without throwing.
  return got == count * size ? ReadResult::Ok : ReadResult::Short;
}

template <typename T>
bool ReadBlock(BlockKind kind, qint64 pos, qint64 count, std::vector<T>& out) {
  // Raw bytes are copied straight into the vector. The element size must therefore equal the
  // block's recordSize: 9 for SpectrumRecord, 8 for Auger records, 4 for floats.
  static_assert(sizeof(T) == 9 || sizeof(T) == 8 || sizeof(T) == 4);
  // The vector is sized before reading so the copy has room. It is cleared on any failure so
  // callers never see partial data.
  out.resize(static_cast<size_t>(count));
  const ReadResult r = ReadRecords(kind, pos, count, out.data());
  if (r == ReadResult::Ok) return true;
  out.clear();
  if (r == ReadResult::Error) ThrowReadError(kind);
  return false;
}

// The whole main-line block in memory, for the summary of every nuclide.
bool MainBlock(QByteArray& holder, const char*& data, qint64& size) {
  // holder owns the bytes when they are unpacked or read from a file. For an uncompressed
  // resource, data points into the resource itself.
  if (NuclideIndex::FromResource) {
    QResource res(NuclideIndex::ResourcePath(QStringLiteral("Spectra")));
    if (!res.isValid()) return false;
    if (res.compressionAlgorithm() != QResource::NoCompression) {
      holder = res.uncompressedData();
      data = holder.constData();
      size = holder.size();
    } else {
      data = reinterpret_cast<const char*>(res.data());
      size = res.size();
    }
    return true;
  }
  // The read is capped at MaxDecayDataFileSize; a failed or refused read means no block.
  WholeFile file = ReadWholeFile(QDir(NuclideIndex::RNXDirectory).filePath(QStringLiteral("Spectra.rnx")),
                                 MaxDecayDataFileSize);
  if (!file.ok()) return false;
  holder = std::move(file.bytes);
  data = holder.constData();
  size = holder.size();
  return true;
}

}  // namespace

// No zero-count shortcut is needed here: ReadRecords returns Ok for a count of 0, and the vector
// is resized to empty.
bool NuclideIndex::ReadSpectrum(const Nuclide& r, NuclideSpectrum& s) { return ReadBlock(bkMain, r.SLinePos, r.NLines, s); }

bool NuclideIndex::ReadSpectrum(ChemicalElement el, const QString& mass, NuclideSpectrum& s) {
  const Nuclide* r = FindRNX(el, mass);
  if (!r) {
    s.clear();
    return false;
  }
  return ReadSpectrum(*r, s);
}

bool NuclideIndex::ReadSpectrum(int AIndex, NuclideSpectrum& s) {
  // An out-of-range position clears the array and returns false instead of indexing Items.
  if (AIndex < 0 || AIndex >= ItemCount()) {
    s.clear();
    return false;
  }
  return ReadSpectrum(*Items[AIndex], s);
}

// Each use defines two overloads. A zero count clears the array and returns true without touching
// the block.
#define KDV_SPECTRUM_READER(Fn, Type, Kind, Pos, Count)                          \
  bool NuclideIndex::Fn(const Nuclide& r, Type& s) {                             \
    if (r.Count == 0) {                                                          \
      s.clear();                                                                 \
      return true;                                                               \
    }                                                                            \
    return ReadBlock(Kind, r.Pos, r.Count, s);                                   \
  }                                                                              \
  bool NuclideIndex::Fn(ChemicalElement el, const QString& mass, Type& s) {           \
    const Nuclide* r = FindRNX(el, mass);                                       \
    if (!r) {                                                                    \
      s.clear();                                                                 \
      return false;                                                              \
    }                                                                            \
    return Fn(*r, s);                                                            \
  }

KDV_SPECTRUM_READER(ReadBetaSpectrum, NuclideBetaSpectrum, bkBeta, BetaLinePos, BetaLines)
KDV_SPECTRUM_READER(ReadAugerSpectrum, NuclideAugerSpectrum, bkAuger, AugerLinePos, AugerLines)
KDV_SPECTRUM_READER(ReadNeutronSpectrum, NuclideNeutronSpectrum, bkNeutron, NeutronLinePos, NeutronLines)
#undef KDV_SPECTRUM_READER

void NuclideIndex::CreateRNXSpectraData() {
  // When Items is empty but an old summary remains, the assign below empties it.
  if (Items.empty() && FSpectraData.empty()) return;
  // Every entry starts at zero, so a nuclide skipped below keeps an all-zero summary.
  FSpectraData.assign(Items.size(), SpectrumData{});
  QByteArray holder;
  const char* block = nullptr;
  qint64 blockSize = 0;
  const bool haveBlock = MainBlock(holder, block, blockSize);
  // Only whole 9-byte lines count.
  const qint64 lines = blockSize / 9;
  for (size_t n = 0; n < Items.size(); ++n) {
    const Nuclide& r = *Items[n];
    if (r.NLines == 0 || !haveBlock) continue;
    // A negative position drops the whole summary and throws.
    if (r.SLinePos < 0) {
      FSpectraData.clear();
      ThrowReadError(bkMain);
    }
    // Written as a subtraction so the sum of position and count cannot overflow. A range past the
    // block's end leaves that entry at zero.
    if (r.SLinePos > lines || r.NLines > lines - r.SLinePos) continue;  // lines cannot be read
    SpectrumData& d = FSpectraData[n];
    // Both arrays are indexed by radiation type 1..14. Slot 0 only receives the empty first run
    // (runType 0), which adds 0.
    double particles[RNXRadTypeCount + 1] = {};
    double total[RNXRadTypeCount + 1] = {};
    const char* p = block + static_cast<qint64>(r.SLinePos) * 9;
    // Lines of one type mostly come together: sum each run in registers and
    // add it to its type when the type changes.
    int runType = 0;
    double runTotal = 0, runParticles = 0;
    for (int i = 0; i < r.NLines; ++i, p += 9) {
      SpectrumRecord line;
      std::memcpy(&line, p, 9);
      if (line.Yield <= 0) continue;  // not-a-number yields count, as they are not comparable
      // Types outside 1..14 are skipped so the arrays are never indexed past their end.
      if (line.RType < 1 || line.RType > RNXRadTypeCount) continue;
      if (line.RType != runType) {
        total[runType] += runTotal;
        particles[runType] += runParticles;
        runType = line.RType;
        runTotal = runParticles = 0;
      }
      runTotal += line.Yield;
      // Yield is energy per decay, so Yield / E counts emissions per decay. Example: E 0.5 MeV
      // with Yield 0.25 MeV gives 0.5 emissions.
      runParticles += line.Yield / line.E;
    }
    total[runType] += runTotal;
    particles[runType] += runParticles;
    double betaTotal = 0, betaParticles = 0, gammaTotal = 0, gammaParticles = 0;
    for (int t = 1; t <= RNXRadTypeCount; ++t) {
      d.RadTotal[t] = static_cast<float>(total[t]);
      // The average is total energy over emission count. Example: type-4 lines (E 1, Y 0.5) and (E
      // 0.5, Y 0.25) give a total of 0.75 over 1 emission, so 0.75 MeV.
      if (particles[t] > 0) d.AverageEnergy[t] = static_cast<float>(total[t] / particles[t]);
      if (RNXBetaRadiationSet & (1u << t)) {
        betaTotal += total[t];
        betaParticles += particles[t];
      }
      if (RNXGammaRadiationSet & (1u << t)) {
        gammaTotal += total[t];
        gammaParticles += particles[t];
      }
    }
    d.BetaTotal = static_cast<float>(betaTotal);
    d.GammaTotal = static_cast<float>(gammaTotal);
    if (betaParticles > 0) d.BetaAverageEnergy = static_cast<float>(betaTotal / betaParticles);
    if (gammaParticles > 0) d.GammaAverageEnergy = static_cast<float>(gammaTotal / gammaParticles);
    // Type 8 is taken as the alpha total.
    const double alpha = total[8];
    // Alpha energy is weighted by 20 in DoseConst and in the three fractions, while Total is
    // unweighted. Example: alpha 1, beta 2, gamma 2 gives DoseConst 24, AlphaFrac 20/24 ≈ 0.83,
    // BetaFrac and GammaFrac 2/24 ≈ 0.083 each, and Total 5.
    const double doseConst = 20 * alpha + betaTotal + gammaTotal;
    d.Total = static_cast<float>(alpha + betaTotal + gammaTotal);
    d.DoseConst = static_cast<float>(doseConst);
    d.AlphaFrac = static_cast<float>(20 * alpha / doseConst);
    d.BetaFrac = static_cast<float>(betaTotal / doseConst);
    d.GammaFrac = static_cast<float>(gammaTotal / doseConst);
  }
}

}  // namespace kdv

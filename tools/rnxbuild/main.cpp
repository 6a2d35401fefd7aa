// rnxbuild SOURCE_DIR OUT_DIR: turns the fixed-column decay data source files
// (decay.ndx, decay.rad, decay.bet) into the binary index and spectrum streams
// that the program embeds: Index.rnx, Spectra.rnx and Beta.rnx.
#include "decaydata/NuclideIndex.h"
#include "settings/RuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdio>
#include <map>
#include <stdexcept>

namespace kdv {

namespace {

// The Auger/Coster-Kronig and neutron files are not part of the source set;
// their totals are known, so the index can still say where each nuclide's
// records would lie in those streams.
constexpr int AugerTotalRecords = 131435;
// Each nuclide with a positive neutron pointer gets this many consecutive values in the neutron
// stream.
constexpr int NeutronValuesPerNuclide = 52;

// Every input or output problem is thrown as this type; main catches it through std::exception,
// prints the message and exits with 1.
struct Failure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Messages read "file:line: what", with line the 1-based line number in that source file.
[[noreturn]] void Fail(const QString& file, int line, const QString& what) {
  throw Failure(QStringLiteral("%1:%2: %3").arg(file).arg(line).arg(what).toStdString());
}

// Decodes as Latin-1, strips a trailing CR so CRLF files parse the same, and drops trailing empty
// lines. List index i is therefore source line i+1, and an empty line inside a file is kept.
QStringList ReadLines(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) throw Failure(QStringLiteral("cannot read %1: %2").arg(path, f.errorString()).toStdString());
  QStringList lines = QString::fromLatin1(f.readAll()).split(QLatin1Char('\n'));
  for (QString& l : lines)
    if (l.endsWith(QLatin1Char('\r'))) l.chop(1);
  while (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
  return lines;
}

// Columns are 1-based and inclusive; a short line reads as blanks.
QString Col(const QString& line, int from, int to) { return line.mid(from - 1, to - from + 1).trimmed(); }

double Num(const QString& text, const QString& file, int line, const char* what) {
  bool ok = false;
  const double v = text.toDouble(&ok);
  if (!ok) Fail(file, line, QStringLiteral("%1 is not a number: \"%2\"").arg(QLatin1String(what), text));
  return v;
}

// A blank field reads as 0, which the callers treat as absent for pointers and as zero for counts;
// negative values are rejected.
long Int(const QString& text, const QString& file, int line, const char* what) {
  if (text.isEmpty()) return 0;
  bool ok = false;
  const long v = text.toLong(&ok);
  if (!ok || v < 0) Fail(file, line, QStringLiteral("%1 is not a count: \"%2\"").arg(QLatin1String(what), text));
  return v;
}

// A blank or unknown unit code is not in the map and fails.
DurationUnit UnitByCode(const QString& code, const QString& file, int line) {
  static const std::map<QString, DurationUnit> units = {{"us", tuMkSec}, {"ms", tuMSec}, {"s", tuSec},
                                                       {"m", tuMin},   {"h", tuHour},   {"d", tuDay}, {"y", tuYear}};
  auto it = units.find(code);
  if (it == units.end()) Fail(file, line, QStringLiteral("unknown half-life unit \"%1\"").arg(code));
  return it->second;
}

// Scans left to right, skipping spaces, and takes the first table code that matches at the current
// position. For example, "B- A" and "B-A" both give the beta-minus and alpha bits. A repeated code
// sets the same bit again, a blank field gives an empty set, and any character no code matches
// fails.
DecayModes ModesByText(const QString& text, const QString& file, int line) {
  DecayModes set = 0;
  static const std::pair<const char*, DecayMode> codes[] = {{"B-", rtx_BetaMinus}, {"B+", rtx_BetaPlus},
                                                                 {"EC", rtx_EC},        {"IT", rtx_IT},
                                                                 {"SF", rtx_SF},        {"A", rtx_Alpha}};
  int i = 0;
  while (i < text.size()) {
    if (text[i] == QLatin1Char(' ')) { ++i; continue; }
    bool found = false;
    for (const auto& [code, type] : codes) {
      const QLatin1String c(code);
      if (text.mid(i, c.size()) == c) {
        set |= RadTypeBit(type);
        i += c.size();
        found = true;
        break;
      }
    }
    if (!found) Fail(file, line, QStringLiteral("unknown decay mode in \"%1\"").arg(text));
  }
  return set;
}

// The name must give a known element, a non-empty mass, and a mass that GetAMassInt can convert;
// its EConvertError becomes a Failure with the file and line.
NuclideKey ParseName(const QString& name, const QString& file, int line) {
  NuclideKey rec = NuclideIndex::GetRNXRecByString(name);
  if (rec.El == _NoRNXElement || rec.AMass.isEmpty()) Fail(file, line, QStringLiteral("bad nuclide name \"%1\"").arg(name));
  try {
    NuclideId::GetAMassInt(rec.AMass);
  } catch (const EConvertError&) {
    Fail(file, line, QStringLiteral("bad mass number in \"%1\"").arg(name));
  }
  return rec;
}

// Rebuilds the name from the element and the integer mass and appends the state letter when there
// is one; massZero writes mass 0 but keeps that letter.
QString CanonicalName(const NuclideKey& rec, bool massZero) {
  QString n = RNXName(rec.El, QString::number(massZero ? 0 : NuclideId::GetAMassInt(rec.AMass)));
  const MassNumberChar c = NuclideId::GetAMassChar(rec.AMass);
  if (c != mcxNone) n += QLatin1Char(AMassCharLetters[c]);
  return n;
}

// One header line of decay.rad or decay.bet together with the record lines that follow it.
struct Block {
  int first = 0;  // record number in the source file's record sequence
  int count = 0;
  QString name;
};

// Header lines start with a letter; every other line is a record.
std::map<int, Block> ScanBlocks(const QStringList& lines, const QString& file, int countFrom, int countTo) {
  std::map<int, Block> blocks;
  int records = 0;
  for (int i = 0; i < lines.size();) {
    const QString& h = lines[i];
    if (h.isEmpty() || !h[0].isLetter()) Fail(file, i + 1, QStringLiteral("expected a nuclide header line"));
    Block b;
    b.name = Col(h, 1, 7);
    b.count = static_cast<int>(Int(Col(h, countFrom, countTo), file, i + 1, "record count"));
    b.first = records;
    // The last record sits at index i+count, which must still lie inside the file.
    if (i + b.count >= lines.size()) Fail(file, i + 1, QStringLiteral("%1 ends before its %2 records").arg(b.name).arg(b.count));
    blocks[i + 1] = b;
    records += b.count;
    i += 1 + b.count;
  }
  return blocks;
}

// The mnemonics PG, DG and DB take 12, 13 and 14 whatever the numeric code is; any other record
// needs a code of 1 to 11.
uint8_t RTypeOf(int code, const QString& mnemonic, const QString& file, int line) {
  static const std::map<QString, uint8_t> special = {{"PG", 12}, {"DG", 13}, {"DB", 14}};
  auto it = special.find(mnemonic);
  if (it != special.end()) return it->second;
  if (code < 1 || code > 11) Fail(file, line, QStringLiteral("radiation type %1 out of range").arg(code));
  return static_cast<uint8_t>(code);
}

// Appends the raw bytes of v in host byte order.
template <typename T> void Put(QByteArray& out, T v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file in place.
void Save(const QString& path, const QByteArray& data) {
  QSaveFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(data) != data.size() || !f.commit())
    throw Failure(QStringLiteral("cannot write %1: %2").arg(path, f.errorString()).toStdString());
}

// Reads the three source files whole, maps the record blocks of decay.rad and decay.bet, then
// makes one pass over the index lines. Each line appends one Nuclide to the index stream, plus its
// lines and beta points to the other two streams in the same order. All checks run before the
// output folder is created, so a failure throws with nothing written.
int Run(const QString& src, const QString& out) {
  const QString ndxFile = src + QStringLiteral("/decay.ndx");
  const QString radFile = src + QStringLiteral("/decay.rad");
  const QString betFile = src + QStringLiteral("/decay.bet");
  const QStringList ndx = ReadLines(ndxFile);
  const QStringList rad = ReadLines(radFile);
  const QStringList bet = ReadLines(betFile);
  // The first line of decay.ndx is skipped, so data row k is list index k+1 and source line k+2.
  if (ndx.size() < 2) throw Failure("decay.ndx holds no records");

  // The count sits in columns 21–29 in decay.rad headers and in columns 8–17 in decay.bet headers.
  const std::map<int, Block> radBlocks = ScanBlocks(rad, radFile, 21, 29);
  const std::map<int, Block> betBlocks = ScanBlocks(bet, betFile, 8, 17);

  const int n = ndx.size() - 1;
  std::vector<Nuclide> nodes(n);
  QStringList names;
  for (int k = 0; k < n; ++k) names << Col(ndx[k + 1], 1, 7);

  // Auger records per nuclide follow from the order of the header pointers.
  std::map<int, int> augerCount;  // pointer -> records
  {
    // Each Auger block is assumed to be one header line at its pointer, followed by records up to
    // the next pointer.
    std::vector<int> ptrs;
    for (int k = 0; k < n; ++k) {
      const long p = Int(Col(ndx[k + 1], 40, 46), ndxFile, k + 2, "Auger pointer");
      if (p > 0) ptrs.push_back(static_cast<int>(p));
    }
    std::sort(ptrs.begin(), ptrs.end());
    // There are as many lines as records plus one header per pointer. Example: pointers 1 and 5
    // with 6 records give 8 lines, so 5-1-1 = 3 records for the first and 9-5-1 = 3 for the last.
    const int totalLines = AugerTotalRecords + static_cast<int>(ptrs.size());
    for (size_t i = 0; i < ptrs.size(); ++i) {
      const int next = i + 1 < ptrs.size() ? ptrs[i + 1] : totalLines + 1;
      augerCount[ptrs[i]] = next - ptrs[i] - 1;
    }
  }

  QByteArray index, spectra, beta;
  // Running offsets in record units into the spectra, beta, Auger and neutron streams; each
  // nuclide stores the value it finds on arrival.
  int32_t linePos = 0, betaPos = 0, augerPos = 0, neutronPos = 0;
  for (int k = 0; k < n; ++k) {
    const QString& L = ndx[k + 1];
    const int ln = k + 2;
    Nuclide& r = nodes[k];
    const NuclideKey id = ParseName(names[k], ndxFile, ln);
    r.Element = id.El;
    r.AMass = id.AMass;
    r.AMassInt = NuclideId::GetAMassInt(id.AMass);
    r.HalfLife = static_cast<float>(Num(Col(L, 8, 15), ndxFile, ln, "half-life"));
    r.TimeUnit = UnitByCode(Col(L, 16, 17), ndxFile, ln);
    r.RTypeSet = ModesByText(Col(L, 18, 25), ndxFile, ln);

    // Main lines.
    r.SLinePos = linePos;
    // A blank or zero pointer means the nuclide has no lines; SLinePos is still set to the current
    // offset.
    if (const long p = Int(Col(L, 26, 32), ndxFile, ln, "line pointer"); p > 0) {
      auto it = radBlocks.find(static_cast<int>(p));
      // The pointer must land on a decay.rad header whose name equals the index name, which
      // catches pointers that are off by some lines.
      if (it == radBlocks.end() || it->second.name != names[k])
        Fail(ndxFile, ln, QStringLiteral("line pointer of %1 does not lead to its lines").arg(names[k]));
      // NLines is 16-bit.
      if (it->second.count > 65535) Fail(radFile, p, QStringLiteral("too many lines"));
      r.NLines = static_cast<uint16_t>(it->second.count);
      // Records follow the header, so record i is on 1-based line p+1+i, at list index p+i.
      for (int i = 0; i < r.NLines; ++i) {
        const int rl = static_cast<int>(p) + 1 + i;
        const QString& R = rad[rl - 1];
        const int code = static_cast<int>(Int(Col(R, 1, 2), radFile, rl, "radiation type"));
        const double yield = Num(Col(R, 3, 14), radFile, rl, "yield");
        const double e = Num(Col(R, 15, 26), radFile, rl, "energy");
        // Each spectra record is a type byte and two floats, energy and yield times energy.
        // Example: yield 0.5 and energy 100 give 50.
        Put<uint8_t>(spectra, RTypeOf(code, Col(R, 27, 29), radFile, rl));
        Put<float>(spectra, static_cast<float>(e));
        Put<float>(spectra, static_cast<float>(yield * e));  // energy per decay
      }
      linePos += r.NLines;
    }

    // Beta spectrum: the particle density of each point.
    if (const long p = Int(Col(L, 33, 39), ndxFile, ln, "beta pointer"); p > 0) {
      auto it = betBlocks.find(static_cast<int>(p));
      if (it == betBlocks.end() || it->second.name != names[k])
        Fail(ndxFile, ln, QStringLiteral("beta pointer of %1 does not lead to its spectrum").arg(names[k]));
      // BetaLines is a single byte.
      if (it->second.count > 255) Fail(betFile, p, QStringLiteral("more than 255 beta points"));
      r.BetaLines = static_cast<uint8_t>(it->second.count);
      r.BetaLinePos = betaPos;
      for (int i = 0; i < r.BetaLines; ++i) {
        const int bl = static_cast<int>(p) + 1 + i;
        // The energy column must parse but is not stored; Beta.rnx holds only the densities, one
        // float per point, in point order.
        Num(bet[bl - 1].mid(0, 8).trimmed(), betFile, bl, "beta energy");
        Put<float>(beta, static_cast<float>(Num(Col(bet[bl - 1], 9, 17), betFile, bl, "beta density")));
      }
      betaPos += r.BetaLines;
    }

    if (const long p = Int(Col(L, 40, 46), ndxFile, ln, "Auger pointer"); p > 0) {
      // Counts come from the table built earlier, in which every positive pointer of this column
      // has an entry.
      const int c = augerCount[static_cast<int>(p)];
      if (c <= 0 || c > 65535) Fail(ndxFile, ln, QStringLiteral("Auger pointers out of order"));
      r.AugerLines = static_cast<uint16_t>(c);
      r.AugerLinePos = augerPos;
      augerPos += c;
    }
    // Neutron positions advance in fixed steps of 52, whatever the pointer value is.
    if (const long p = Int(Col(L, 47, 52), ndxFile, ln, "neutron pointer"); p > 0) {
      r.NeutronLines = NeutronValuesPerNuclide;
      r.NeutronLinePos = static_cast<uint16_t>(neutronPos);
      neutronPos += NeutronValuesPerNuclide;
    }

    // Daughters: radioactive ones point at their index line, 0 marks a stable
    // daughter, 9999 spontaneous fission.
    std::vector<DaughterRecord> stable;
    float fission = 0;
    bool hasFission = false;
    // There are four 25-column slots starting at column 54: name in c..c+6, pointer in c+7..c+12,
    // fraction in c+13..c+23. Slot 3 ends at column 152, just before the alpha energy. A slot with
    // a blank name is skipped.
    for (int slot = 0; slot < 4; ++slot) {
      const int c = 54 + 25 * slot;
      const QString dname = Col(L, c, c + 6);
      if (dname.isEmpty()) continue;
      const long p = Int(Col(L, c + 7, c + 12), ndxFile, ln, "daughter pointer");
      const float y = static_cast<float>(Num(Col(L, c + 13, c + 23), ndxFile, ln, "branching fraction"));
      // A 9999 branch keeps only its fraction; its name is not parsed.
      if (p == 9999) {
        if (!(r.RTypeSet & RadTypeBit(rtx_SF))) Fail(ndxFile, ln, QStringLiteral("fission branch without SF mode"));
        hasFission = true;
        fission = y;
        continue;
      }
      const NuclideKey d = ParseName(dname, ndxFile, ln);
      if (p == 0) {
        // Stable daughters are stored with mass number 0 (Ni-0); the state stays.
        stable.push_back({CanonicalName(d, true), -1, y});
        continue;
      }
      // Pointers are 1-based ndx line numbers and data row k is line k+2. Example: pointer 7 means
      // row 5, whose name must match the slot's name.
      const int pos = static_cast<int>(p) - 2;
      if (pos < 0 || pos >= n || names[pos] != dname)
        Fail(ndxFile, ln, QStringLiteral("daughter pointer of %1 does not lead to %1").arg(dname));
      r.AddDaughter({CanonicalName(d, false), pos, y});
    }
    // This is taken before any stable or fission entry is added.
    r.DaughtersCount = static_cast<uint8_t>(r.FDaughterArray.size());
    // A nuclide with the SF mode gets one unnamed entry with index -1 holding the 9999 fraction,
    // or 0 without such a slot, and no stable daughters. Other nuclides get their stable daughters
    // after the radioactive ones, counted in StableCount.
    if (r.RTypeSet & RadTypeBit(rtx_SF)) {
      if (!stable.empty()) Fail(ndxFile, ln, QStringLiteral("stable daughters of a fissioning nuclide"));
      r.StableCount = 0;
      r.AddDaughter({QString(), -1, hasFission ? fission : 0.0f});
    } else {
      if (hasFission) Fail(ndxFile, ln, QStringLiteral("fission branch without SF mode"));
      r.StableCount = static_cast<uint8_t>(stable.size());
      for (const auto& s : stable) r.AddDaughter(s);
    }

    // The trailing fixed columns run from 153 to 226; the energy and mass fields must be filled,
    // and blank count fields read as 0.
    r.E_alpha = Num(Col(L, 153, 159), ndxFile, ln, "alpha energy");
    r.E_electron = Num(Col(L, 160, 167), ndxFile, ln, "electron energy");
    r.E_photon = Num(Col(L, 168, 175), ndxFile, ln, "photon energy");
    r.Ph_low = static_cast<uint8_t>(Int(Col(L, 176, 179), ndxFile, ln, "photon lines below 10 keV"));
    r.Ph_high = static_cast<uint16_t>(Int(Col(L, 180, 183), ndxFile, ln, "photon lines"));
    r.BetaTrans = static_cast<uint8_t>(Int(Col(L, 184, 187), ndxFile, ln, "beta transitions"));
    r.MonoElectr = static_cast<uint16_t>(Int(Col(L, 188, 192), ndxFile, ln, "electron lines"));
    r.AlphaTrans = static_cast<uint8_t>(Int(Col(L, 193, 196), ndxFile, ln, "alpha lines"));
    r.AMassReal = Num(Col(L, 197, 207), ndxFile, ln, "atomic mass");
    r.AirKermaRateConstant = Num(Col(L, 208, 217), ndxFile, ln, "air-kerma rate constant");
    r.AirKermaCoefficient = Num(Col(L, 218, 226), ndxFile, ln, "air-kerma coefficient");
    // Index equals the row position, which is also the number radioactive daughters use to refer
    // to this row.
    r.Index = k;
    r.SaveToStream(index);
  }
  // The Auger counts summed over all nuclides must give the known total, which holds only if the
  // pointers split the Auger stream exactly.
  if (augerPos != AugerTotalRecords) throw Failure("Auger record total does not add up");

  // The output folder is made only after every line has passed.
  if (!QDir().mkpath(out)) throw Failure(QStringLiteral("cannot create %1").arg(out).toStdString());
  Save(out + QStringLiteral("/Index.rnx"), index);
  Save(out + QStringLiteral("/Spectra.rnx"), spectra);
  Save(out + QStringLiteral("/Beta.rnx"), beta);
  std::printf("rnxbuild: %d records (%lld bytes), %d main lines, %d beta values\n", n,
              static_cast<long long>(index.size()), linePos, betaPos);
  return 0;
}

}  // namespace

}  // namespace kdv

using namespace kdv;

// Exits with 2 on wrong arguments, 1 on any thrown error and 0 on success; EnsureRuntimeFolder
// runs before the arguments are checked.
int main(int argc, char** argv) {
  kdv::EnsureRuntimeFolder();
  if (argc != 3) {
    std::fprintf(stderr, "usage: rnxbuild SOURCE_DIR OUT_DIR\n");
    return 2;
  }
  try {
    return Run(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "rnxbuild: %s\n", e.what());
    return 1;
  }
}

// The dose data file loader and writer on small files written by the writer;
// material descriptions and dose look-ups.
#include "dosedata/NuclideDoseData.h"

#include "support/DoseCompare.h"
#include "support/TestIndex.h"

#include <QDir>
#include <QLocale>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <sys/stat.h>
#include <cstring>
#include <limits>
#include <vector>

namespace kdv {

namespace {

// Gives every age of a material values derived from the seed, so records built with different
// seeds differ. With seed 2 and age index 0: FF1 is 0.02, FEffDose is 4e-9 and FDose[0][k] is
// 2e-10*(k+1); age index 1 gets 0.04, 6e-9, and organ doses shifted up by 1.
void Fill(MaterialDoses& m, float seed) {
  for (int a = 0; a < MORVAgeCount; ++a) {
    m.FF1[a] = seed * (a + 1) / 100;
    m.FEffDose[a] = seed * 1e-9f * (a + 2);
    for (int k = 0; k < MORVDoseCount; ++k) m.FDose[a][k] = seed * 1e-10f * (k + 1) + a;
  }
}

// Co-60 with one record of every kind.
void MakeCobalt(NuclideDoseData& d) {
  // The loaded copy of this reserved text comes back as its 13 characters followed by 6 zero
  // bytes, as the check at 556 expects.
  d.SetContent(NuclideKey{_Co, "60"}, "reserved text");
  auto& inj = d.AddMaterial(ipInjection, imAerosol);
  inj.FName = "Injection";
  Fill(inj, 1);
  auto& ing = d.AddMaterial(ipIngestion, imAerosol);
  ing.FName = "Oxides (insoluble)";
  ing.FModelName = "GI model";
  Fill(ing, 2);
  // A NaN fraction for adults only, so the round trip has to carry a value that is not a number.
  ing.FF1[apAdult] = std::numeric_limits<float>::quiet_NaN();
  auto& ae = d.AddAerosol();
  ae.FAerosolName = "(M)";
  ae.FModelName = "lung model";
  // Each particle size gets its own seed, 3+s, so a mix-up between sizes would show in the
  // comparison.
  for (int s = 0; s < AMADCount; ++s) {
    ae.FAerosolDataArr[s]->FName = QString::fromUtf8("(M) \u00B5m");
    Fill(*ae.FAerosolDataArr[s], 3.0f + s);
  }
  ae.FF1 = {0.1f, 0.1f, 0.05f, 0.05f, 0.05f, 0.05f};
  // A gas is filed under inhalation next to the aerosol, which is why InhalationDataCount is 2
  // after loading, with index 0 an aerosol and index 1 not.
  auto& gas = d.AddMaterial(ipInhalation, imGas);
  gas.FName = "Vapour";
  Fill(gas, 4);
}

// The first 4 bytes hold a check value over everything after them. Recomputing it after a patch
// lets a test reach the check it aims at, instead of failing on the check value first.
void FixCheckValue(QByteArray& b) {
  const uint32_t v = DoseFileCheckValue(b.constData() + 4, b.size() - 4);
  std::memcpy(b.data(), &v, 4);
}

}  // namespace

namespace {

// Each test gets a fresh temporary folder, plus the bytes the writer produces for the Co-60 data
// from MakeCobalt.
class DoseFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(FDir.isValid());
    MakeCobalt(FSource);
    FBytes = FSource.ToFileBytes();
  }
  QString PathOf(const QString& file) const { return QDir(FDir.path()).filePath(file); }
  void Write(const QString& file, const QByteArray& bytes) {
    QFile f(PathOf(file));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // Loads Co-60 from the folder; returns the error message or "".
  QString LoadCobalt(NuclideDoseData& d) {
    // The loader looks for the file in DataDir, so this must be set before AssignRNuclide.
    d.DataDir = FDir.path();
    try {
      d.AssignRNuclide("Co-60");
    } catch (const Exception& e) {
      return e.Message();
    }
    return QString();
  }
  QTemporaryDir FDir;
  NuclideDoseData FSource;
  QByteArray FBytes;
};

TEST_F(DoseFileTest, WriterAndLoaderMirrorEachOther) {
  Write("Co-60.ulz", FBytes);
  NuclideDoseData d;
  ASSERT_EQ(LoadCobalt(d), "");
  EXPECT_EQ(d.RNuclide().El, _Co);
  EXPECT_EQ(d.RNuclide().AMass, "60");
  EXPECT_EQ(d.Reserved(), QByteArray("reserved text").append(6, '\0'));
  ExpectSameDoseData(FSource, d);
  EXPECT_EQ(d.InhalationDataCount(), 2);
  EXPECT_TRUE(d.IsAerosol(0));
  EXPECT_FALSE(d.IsAerosol(1));
  // Writing the loaded data again gives the exact same bytes, so nothing is lost or reordered
  // between the loader and the writer.
  EXPECT_EQ(d.ToFileBytes(), FBytes);
  // Sizes: header 49 + name 5, four counts, records of 1490 bytes plus names.
  EXPECT_EQ(FBytes.mid(4, 10), "VQZ 05    ");
  EXPECT_EQ(FBytes.mid(14, 10), "KLT1010121");
  EXPECT_EQ(FBytes.mid(43, 5), "Co-60");
}

TEST_F(DoseFileTest, FailuresAndTheirMessages) {
  const QString path = PathOf("Co-60.ulz");
  // Overwrites bytes at an offset. With fix false the check value no longer matches, so corruption
  // must be caught by the check value alone; with fix true, only the field checks can catch it.
  auto patched = [&](int offset, const QByteArray& with, bool fix) {
    QByteArray b = FBytes;
    b.replace(offset, with.size(), with);
    if (fix) FixCheckValue(b);
    return b;
  };
  const QString corrupted = "The structure of the file " + path + " is corrupted";
  // Cutting 700 bytes off but keeping a correct check value shows that the loader also checks
  // record lengths, not just the check value.
  QByteArray truncated = FBytes.left(FBytes.size() - 700);
  FixCheckValue(truncated);
  QByteArray co58 = FBytes;
  // Offset 43 holds the nuclide name, as the round-trip test shows; here it names another nuclide
  // and has a correct check value.
  co58.replace(43, 5, "Co-58");
  FixCheckValue(co58);
  QByteArray noName = FBytes;
  // The aerosol record follows injection and ingestion: find its name length byte.
  const int aerosolAt = noName.indexOf(QByteArray("\x03(M)", 4)) ;
  ASSERT_GT(aerosolAt, 0);
  // A zero length byte turns the aerosol name into an empty string, which has its own message.
  noName[aerosolAt] = '\0';
  FixCheckValue(noName);

  // Files a writer made with impossible numbers in them.
  auto with = [](const std::function<void(NuclideDoseData&)>& change) {
    NuclideDoseData d;
    MakeCobalt(d);
    change(d);
    return d.ToFileBytes();
  };
  const float inf = std::numeric_limits<float>::infinity();

  const struct {
    const char* what;
    QByteArray bytes;
    QString message;
  } cases[] = {
      {"negative organ dose", with([](NuclideDoseData& d) { d.InjectData()[0]->FDose[ap05][7] = -2.5e-9f; }),
       corrupted + ": negative dose coefficient"},
      {"infinite e", with([&](NuclideDoseData& d) { d.GasData()[0]->FEffDose[apAdult] = inf; }),
       corrupted + ": infinite dose coefficient"},
      {"negative fA", with([](NuclideDoseData& d) { d.IngestData()[0]->FF1[apInfant] = -0.5f; }),
       corrupted + ": fA outside 0 to 1"},
      {"aerosol fA above 1", with([](NuclideDoseData& d) { d.AerosolData()[0]->FF1[ap10] = 2; }),
       corrupted + ": fA outside 0 to 1"},
      {"byte after the check value", patched(4, "X", false), corrupted},
      {"last byte", patched(FBytes.size() - 1, "\x7f", false), corrupted},
      {"check value itself", patched(0, "\x01", false), corrupted},
      {"empty file", QByteArray(), corrupted},
      {"three bytes", FBytes.left(3), corrupted},
      {"data version in lower case", patched(4, "vqz", true),
       "Wrong data version vqz 05     of data file " + path},
      {"other converter", patched(14, "KLT1010122", true),
       "Wrong converter version KLT1010122 of data file " + path},
      {"name of another nuclide", co58, "Wrong radionuclide name Co-58 in data file " + path},
      {"records cut short, check value right", truncated, corrupted},
      {"element byte out of range", patched(48, "\xC8", true), corrupted},
      {"mass text longer than four", patched(49, "\x09", true), corrupted},
      {"aerosol without a name", noName, "Aerosol ReadBinaryData: Can not find aerosol compound name!"},
  };
  // Every case overwrites the same file and loads it into a fresh object, so no earlier load can
  // satisfy a later case.
  for (const auto& c : cases) {
    Write("Co-60.ulz", c.bytes);
    NuclideDoseData d;
    EXPECT_EQ(LoadCobalt(d), c.message) << c.what;
  }

  // With no file at all, the message names the folder rather than the file.
  QFile::remove(path);
  NuclideDoseData d;
  EXPECT_EQ(LoadCobalt(d), "no dose coefficients for Co-60 in " + QFileInfo(path).path());
}

// Entries with a nuclide's file name that are not dose data files: the
// loader says what the entry is, never hangs or allocates hugely.
TEST_F(DoseFileTest, EntriesThatAreNotPlainFiles) {
  const QString path = PathOf("Co-60.ulz");
  const QString notRegular = path + " is not a regular file";
  const QString tooLarge = path + " is larger than 16 MiB";
  const struct {
    const char* what;
    std::function<bool()> make;
    QString message;
  } cases[] = {
      {"a folder", [&] { return QDir().mkdir(path); }, notRegular},
      {"a named pipe", [&] { return mkfifo(QFile::encodeName(path).constData(), 0600) == 0; }, notRegular},
      {"a link to a device", [&] { return QFile::link("/dev/null", path); }, notRegular},
      {"a sparse file of 3 GiB",
       [&] {
         // Resizing to 3 GiB makes a sparse file, so the size must be rejected before any read or
         // allocation.
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.resize(3LL << 30);
       },
       tooLarge},
      {"a file just over 16 MiB",
       [&] {
         // A valid file grown to one byte over MaxFileSize, which shows the limit is strict.
         QFile f(path);
         return f.open(QIODevice::WriteOnly) && f.write(FBytes) == FBytes.size() &&
                f.resize(NuclideDoseData::MaxFileSize + 1);
       },
       tooLarge},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.make()) << c.what;
    NuclideDoseData d;
    EXPECT_EQ(LoadCobalt(d), c.message) << c.what;
    // After a refused entry, no records of any route may remain.
    EXPECT_EQ(d.InhalationDataCount() + d.IngestDataCount() + d.InjectDataCount(), 0) << c.what;
    // QFile::remove fails on a folder, so rmdir clears that case before the next one.
    if (!QFile::remove(path)) QDir().rmdir(path);
  }
  // A symbolic link to a good file is read through.
  Write("real.bin", FBytes);
  ASSERT_TRUE(QFile::link(PathOf("real.bin"), path));
  NuclideDoseData d;
  EXPECT_EQ(LoadCobalt(d), "");
}

// The converter tag is compared without regard to letter case, while the data version in lower
// case is rejected in the failure cases.
TEST_F(DoseFileTest, ConverterVersionIgnoresCase) {
  QByteArray b = FBytes;
  b.replace(14, 10, "klt1010121");
  FixCheckValue(b);
  Write("Co-60.ulz", b);
  NuclideDoseData d;
  EXPECT_EQ(LoadCobalt(d), "");
  EXPECT_EQ(d.AerosolDataCount(), 1);
}

// A file with no records of any kind still counts as loaded.
TEST_F(DoseFileTest, AllCountsZero) {
  NuclideDoseData empty;
  empty.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  Write("Co-60.ulz", empty.ToFileBytes());
  NuclideDoseData d;
  EXPECT_EQ(LoadCobalt(d), "");
  EXPECT_TRUE(d.IsLoaded());
  EXPECT_EQ(d.InjectDataCount() + d.IngestDataCount() + d.InhalationDataCount(), 0);
}

TEST_F(DoseFileTest, SameNuclideIsReadOnce) {
  Write("Co-60.ulz", FBytes);
  NuclideDoseData d;
  d.DataDir = FDir.path();
  d.AssignRNuclide("Co-60");
  // Assigning the same nuclide again, by element and mass this time, does not read the file again,
  // so LoadCount stays 1.
  d.AssignRNuclide(_Co, "60");
  EXPECT_EQ(d.LoadCount(), 1);
  d.AssignRNuclide("Xx-60");  // not a nuclide name: nothing changes
  // A name without the hyphen is not read as a nuclide either, so Co-60 stays assigned.
  d.AssignRNuclide("Co60");
  EXPECT_EQ(d.RNuclide().El, _Co);
  EXPECT_EQ(d.LoadCount(), 1);

  // A failed load is not retried by assigning the same nuclide again.
  QFile::remove(PathOf("Co-60.ulz"));
  d.ClearData();
  NuclideDoseData e;
  e.DataDir = FDir.path();
  // The first assignment fails for lack of a file; the second one, of the same nuclide, does not
  // try again and so does not throw.
  EXPECT_THROW(e.AssignRNuclide("Co-60"), EWrongDataFileException);
  EXPECT_NO_THROW(e.AssignRNuclide("Co-60"));
  EXPECT_EQ(e.RNuclide().El, _Co);
  auto node = MakeNode("Co-58");
  // A different nuclide triggers a new load. The mass is already updated when that load fails, so
  // the object names Co-58 but holds no data.
  EXPECT_THROW(e.AssignRNuclide(*node), EWrongDataFileException);
  EXPECT_EQ(e.RNuclide().AMass, "58");
}

TEST_F(DoseFileTest, FileNameInAnotherLetterCase) {
  // The file name is found whatever its letter case.
  Write("co-60.ulz", FBytes);
  NuclideDoseData d;
  EXPECT_EQ(LoadCobalt(d), "");
  EXPECT_EQ(d.IngestDataCount(), 1);
}

TEST_F(DoseFileTest, WriterRefusesWhatTheFormatCannotHold) {
  NuclideDoseData d;
  d.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  // A Cyrillic name has no single-byte form, so the writer throws rather than write it.
  d.AddMaterial(ipIngestion, imAerosol).FName = QString::fromUtf8("кобальт");
  EXPECT_THROW(d.ToFileBytes(), Exception);
  d.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  d.AddAerosol();  // no name
  EXPECT_THROW(d.ToFileBytes(), Exception);
  d.SetContent(NuclideKey{_Co, "60"}, QByteArray());
  // 256 records of one kind are more than the writer will store, so it throws.
  for (int i = 0; i < 256; ++i) d.AddMaterial(ipInhalation, imGas);
  EXPECT_THROW(d.ToFileBytes(), Exception);
}

TEST(DoseFileText, SingleByteTextIsWindows1252) {
  const QString s = QString::fromUtf8("\u00B5m \u20AC \u00E9");
  QByteArray b;
  ASSERT_TRUE(StringToAnsi(s, b));
  EXPECT_EQ(b, QByteArray("\xB5m \x80 \xE9"));
  EXPECT_EQ(AnsiToString(b), s);
  // A character outside the single-byte set makes StringToAnsi return false.
  EXPECT_FALSE(StringToAnsi(QString::fromUtf8("\u0416"), b));
}

TEST(DoseFileCheck, Adler32) {
  const QByteArray w("Wikipedia");
  EXPECT_EQ(DoseFileCheckValue(w.constData(), w.size()), 0x11E60398u);
  // An empty input gives 1, the starting value of the Adler-32 sums.
  EXPECT_EQ(DoseFileCheckValue(nullptr, 0), 1u);
  // Blocks of 32,768 bytes give the same value as one pass.
  QByteArray big(100000, '\0');
  for (int i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  // A reference computed byte by byte, taking the modulus after every step.
  uint32_t a = 1, b = 0;
  for (char c : big) {
    a = (a + static_cast<unsigned char>(c)) % 65521;
    b = (b + a) % 65521;
  }
  EXPECT_EQ(DoseFileCheckValue(big.constData(), big.size()), (b << 16) | a);

  // Every length and start, and long runs of 0xFF (the largest sums).
  QByteArray bytes(70000, '\xFF');
  for (int i = 0; i < 3000; ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
  // The lengths fall on both sides of 16, 4096 and 65536, and the starts are odd, so block edges
  // and unaligned starts are all tested.
  for (const auto& [start, length] : std::vector<std::pair<int, int>>{
           {0, 1}, {1, 15}, {3, 16}, {5, 17}, {7, 4095}, {0, 4096}, {9, 4097}, {0, 4112}, {11, 65536}, {0, 70000}}) {
    uint32_t s1 = 1, s2 = 0;
    for (int i = start; i < start + length && i < bytes.size(); ++i) {
      s1 = (s1 + static_cast<unsigned char>(bytes[i])) % 65521;
      s2 = (s2 + s1) % 65521;
    }
    // Clamps the length so that a run never reads past the end of the buffer.
    const int n = std::min(length, static_cast<int>(bytes.size()) - start);
    EXPECT_EQ(DoseFileCheckValue(bytes.constData() + start, n), (s2 << 16) | s1) << start << "+" << n;
  }
}

// ---------------------------------------------------------------- material descriptions and look-ups

class LookUp : public ::testing::Test {
 protected:
  void SetUp() override {
    // The C locale fixes the decimal point in the fA texts checked below.
    QLocale::setDefault(QLocale::c());
    FData.SetContent(NuclideKey{_I, "131"}, QByteArray());
    FData.AddMaterial(ipInjection, imAerosol).FName = "Injection";
    Ingest("Iodide (soluble)", 0.1f);
    Ingest("Tiny", 5e-4f);
    Ingest("None", 0);
    // Each name tests how the parentheses are parsed. "(F)" becomes "Aerosols Type F", while "(X)
    // odd" and a name with no leading parenthesis keep their text unchanged.
    for (const char* name : {"(F)", "(S) oxides", "All compounds (default)", "(X) odd", "no parenthesis)(", "a\t(M)"}) {
      auto& a = FData.AddAerosol();
      a.FAerosolName = name;
      a.FF1.fill(0.01f);
      // The effective dose for size index s is (s+1)e-9, so the size passed to GetDoses can be
      // read back from e.
      for (int s = 0; s < AMADCount; ++s) a.FAerosolDataArr[s]->FEffDose.fill(float(s + 1) * 1e-9f);
    }
    Gas("Elemental iodine (I2)", 1);
    Gas("Elemental tritium", 0);
    // For gases, fA 1 shows as Type F and fA 0 as Type V with no fA; NaN shows as Type F with no
    // fA.
    Gas("Odd", std::numeric_limits<float>::quiet_NaN());
  }
  void Ingest(const char* name, float adultFA) {
    auto& m = FData.AddMaterial(ipIngestion, imAerosol);
    m.FName = name;
    m.FF1.fill(adultFA);
    m.FEffDose.fill(2e-8f);
    m.FDose[apAdult][toThyroid] = 4e-7f;
    // The dose array has a second block that starts at MORVOrganCount, and the organ is set in
    // both blocks.
    m.FDose[apAdult][MORVOrganCount + toThyroid] = 5e-7f;
  }
  void Gas(const char* name, float adultFA) {
    auto& m = FData.AddMaterial(ipInhalation, imGas);
    m.FName = name;
    m.FF1.fill(adultFA);
    m.FEffDose.fill(3e-9f);
  }
  NuclideDoseData FData;
};

TEST_F(LookUp, Descriptions) {
  const struct {
    IntakeRoute path;
    int index;
    const char* longText;
    const char* shortText;
    const char* fA;
  } cases[] = {
      {ipInjection, 0, "Injection", "Injection", ""},
      {ipIngestion, 0, "Iodide, fA=0.1", "Iodide", "0.1"},
      {ipIngestion, 1, "Tiny, fA=5E-4", "Tiny", "5E-4"},
      {ipIngestion, 2, "None, fA=", "None", ""},
      {ipInhalation, 0, "Aerosols Type F, fA=1E-2", "Aerosols Type F", "1E-2"},
      {ipInhalation, 1, "Aerosols Type S, oxides, fA=1E-2", "Aerosols Type S oxides", "1E-2"},
      {ipInhalation, 2, "Aerosols All compounds, fA=1E-2", "Aerosols All compounds", "1E-2"},
      {ipInhalation, 3, "Aerosols (X) odd, fA=1E-2", "Aerosols (X) odd", "1E-2"},
      {ipInhalation, 4, "Aerosols no parenthesis)(, fA=1E-2", "Aerosols no parenthesis)(", "1E-2"},
      {ipInhalation, 5, "Aerosols a Type M, fA=1E-2", "Aerosols a Type M", "1E-2"},
      {ipInhalation, 6, "Gas or vapour Type F, Elemental iodine, fA=1", "Gas or vapour Type F, Elemental iodine", "1"},
      {ipInhalation, 7, "Gas or vapour Type V, Elemental tritium", "Gas or vapour Type V, Elemental tritium", ""},
      // NaN is no value: no "fA=" at all.
      {ipInhalation, 8, "Gas or vapour Type F, Odd", "Gas or vapour Type F, Odd", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FData.GetCompoundDescription(c.path, c.index, apAdult).toStdString(), c.longText);
    QString d, fA;
    ASSERT_TRUE(FData.GetShortCompoundDescription(c.path, c.index, apAdult, d, fA)) << c.longText;
    EXPECT_EQ(d.toStdString(), c.shortText);
    EXPECT_EQ(fA.toStdString(), c.fA) << c.longText;
  }
  // An index past the end, or a negative one, gives an empty description rather than an error.
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 3, apAdult), "");
  EXPECT_EQ(FData.GetCompoundDescription(ipInhalation, 9, apAdult), "");
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, -1, apAdult), "");
  QStringList inhaled;
  // The six aerosols come first and then the three gases, so index 6 is the first gas.
  EXPECT_TRUE(FData.GetCompoundsList(ipInhalation, inhaled));
  EXPECT_EQ(inhaled.size(), 9);
  EXPECT_EQ(inhaled[0], "Aerosols Type F");
  EXPECT_EQ(inhaled[6], "Gas or vapour Type F, Elemental iodine");
  EXPECT_EQ(FData.InhalationDataCount(), 9);
  EXPECT_TRUE(FData.IsAerosol(5));
  EXPECT_FALSE(FData.IsAerosol(6));
}

TEST_F(LookUp, NaNFractionLeavesOutTheFAPart) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Only the adult fraction is set to NaN, so only adult descriptions lose the fA part.
  FData.IngestData()[0]->FF1[apAdult] = nan;
  FData.AerosolData()[0]->FF1[apAdult] = nan;
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 0, apAdult), "Iodide");
  EXPECT_EQ(FData.GetCompoundDescription(ipInhalation, 0, apAdult), "Aerosols Type F");
  QString d, fA;
  ASSERT_TRUE(FData.GetShortCompoundDescription(ipInhalation, 0, apAdult, d, fA));
  EXPECT_EQ(fA, "");
  // Other ages keep theirs.
  EXPECT_EQ(FData.GetCompoundDescription(ipIngestion, 0, apInfant), "Iodide, fA=0.1");
}

TEST_F(LookUp, Doses) {
  DoseArray dose;
  float e = -1;
  ASSERT_TRUE(FData.GetDoses(ipIngestion, 0, 7, apAdult, dose, e));  // size ignored for ingestion
  EXPECT_FLOAT_EQ(e, 2e-8f);
  EXPECT_FLOAT_EQ(dose[toThyroid], 4e-7f);
  EXPECT_FLOAT_EQ(dose[MORVOrganCount + toThyroid], 5e-7f);
  // Size 10 selects size index 10, whose e is (10+1)e-9 = 11e-9.
  ASSERT_TRUE(FData.GetDoses(ipInhalation, 1, 10, apAdult, dose, e));
  EXPECT_FLOAT_EQ(e, 11e-9f);
  EXPECT_TRUE(FData.GetDoses(ipInhalation, 6, 0, apAdult, dose, e));  // a gas answers to size 0 only
  float only;
  // GetEffDose gives e alone; Gas filled every age with 3e-9, so ap05 reads the same value.
  EXPECT_TRUE(FData.GetEffDose(ipInhalation, 6, 0, ap05, only));
  EXPECT_FLOAT_EQ(only, 3e-9f);

  const struct {
    IntakeRoute path;
    int index, size;
    const char* what;
  } failures[] = {
      {ipInhalation, 6, 6, "gas with size 6"},  {ipInhalation, 0, 11, "aerosol with size 11"},
      {ipInhalation, 0, -1, "negative size"},   {ipInhalation, 9, 0, "past the gases"},
      {ipIngestion, 3, 0, "past the list"},     {ipInjection, 1, 0, "second injection"},
      {ipIngestion, -1, 0, "negative index"},
  };
  for (const auto& f : failures) {
    // Both outputs are set to non-zero values first, so the checks below show that a failed
    // look-up sets them to zero.
    dose.fill(1);
    e = 1;
    EXPECT_FALSE(FData.GetDoses(f.path, f.index, f.size, apAdult, dose, e)) << f.what;
    EXPECT_EQ(e, 0) << f.what;
    for (float v : dose) ASSERT_EQ(v, 0) << f.what;
    EXPECT_FALSE(FData.GetEffDose(f.path, f.index, f.size, apAdult, e)) << f.what;
  }
}

TEST(LookUpEmpty, NothingLoadedAnswersNothing) {
  NuclideDoseData d;
  QStringList l{"x"};
  for (auto p : {ipIngestion, ipInhalation, ipInjection}) {
    // An object with nothing loaded empties the list it is given and returns false for every
    // route.
    EXPECT_FALSE(d.GetCompoundsList(p, l));
    EXPECT_TRUE(l.isEmpty());
    EXPECT_EQ(d.GetCompoundDescription(p, 0, apAdult), "");
    DoseArray dose;
    float e;
    EXPECT_FALSE(d.GetDoses(p, 0, 0, apAdult, dose, e));
  }
}

}  // namespace

}  // namespace kdv

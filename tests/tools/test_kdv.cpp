// The command-line companion as scripts use it: exact output and exit status.
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/DoseDataText.h"
#include "dosedata/NuclideDoseData.h"
#include "settings/Units.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <zip.h>

#include <clocale>
#include <cstdio>
#include <unistd.h>
#include <sys/stat.h>

namespace kdv {

namespace {

// Holds what one run of the binary left behind: its exit status, and its standard output and
// standard error decoded as UTF-8 text.
struct Result {
  int code;
  QString out;
  QString err;
};

// locale: the user's locale the process runs in ("" keeps the test's own);
// input: what the process reads on standard input.
Result Kdv(const QStringList& args, const QString& locale = QString(), const QByteArray& input = QByteArray()) {
  // Each call starts a fresh process of the binary whose path is fixed at build time in
  // KDV_BINARY, so no state carries from one call to the next.
  QProcess p;
  // Only a non-empty locale touches the environment; with the default empty string the child
  // inherits the test process's environment unchanged.
  if (!locale.isEmpty()) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // LC_ALL overrides every other LC_* variable, and LANG is set as well, so the child gets this
    // locale whichever of them it reads.
    env.insert("LC_ALL", locale);
    env.insert("LANG", locale);
    p.setProcessEnvironment(env);
  }
  p.start(QStringLiteral(KDV_BINARY), args);
  // Closing the write channel gives the child end of file on standard input, so a command that
  // reads "-" stops after the given bytes. The channel is closed even when there is no input, so
  // nothing can wait on the terminal.
  if (!input.isEmpty()) p.write(input);
  p.closeWriteChannel();
  // Both streams are read only after the wait, in one piece.
  p.waitForFinished(60000);
  // Decoding as UTF-8 lets expected texts with µ or τ be compared as QString.
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

// Unknown and known names in one call: the unknown one goes to standard error and sets status 1,
// while the known ones are still printed. Without a built-in index there is nothing to look names
// up in, so the test is skipped.
TEST(KdvNuclide, LineFormat) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  // The lowercase "co-60" is accepted and printed under the index's spelling "Co-60".
  const Result r = Kdv({"nuclide", "co-60", "Xx-1", "Cf-252"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "kdv: unknown radionuclide Xx-1\n");
  // SkipEmptyParts drops the empty piece after the last newline, so two known names give exactly
  // two lines.
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "240\tCo-60\t5.271 y\tB-\t0.000360012433\tNi-0:1:-1\t241\t64\t115\t0\t0");
  // Cf-252 is checked only by its leading fields and one daughter field, not as a whole line.
  EXPECT_TRUE(lines[1].startsWith("210\tCf-252\t2.645 y\tASF\t")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("\tCm-248:0.969079971:230,:0.0309200007:-1\t"));

  // "nuclides" prints one line per entry of the index, so its newline count matches the count
  // "filter --count" reports further down.
  const Result all = Kdv({"nuclides"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out.count('\n'), 1252);
  EXPECT_TRUE(all.out.startsWith("0\tAc-223\t2.1 m\tA\t"));
  // A missing argument and an unknown command are usage errors, status 2, unlike unknown data,
  // which is status 1.
  EXPECT_EQ(Kdv({"nuclide"}).code, 2);
  EXPECT_EQ(Kdv({"frobnicate"}).code, 2);
}

// Every command that takes a nuclide reads it as people type it and prints the index's own name.
TEST(KdvNuclide, TypedSpellings) {
  // Six spellings: the first three name Cs-137 and the last three Tc-99m.
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  const Result ok = Kdv({"nuclide", "cs137", "137Cs", "137-Cs", "99mTc", "tc99m", "Tc-99m"});
  EXPECT_EQ(ok.code, 0) << ok.err.toStdString();
  const QStringList lines = ok.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 6);
  // Field 1 of each line is the index's own name, whatever spelling was typed.
  for (int i = 0; i < 6; ++i) EXPECT_EQ(lines[i].section('\t', 1, 1), i < 3 ? "Cs-137" : "Tc-99m") << i;

  // The spectrum command accepts the mass-first spelling and prints exactly what the canonical
  // spelling gives.
  const Result spectrum = Kdv({"spectrum", "60co"});
  EXPECT_EQ(spectrum.code, 0);
  EXPECT_EQ(spectrum.out, Kdv({"spectrum", "Co-60"}).out);

  // Each bad call with the start of its expected standard error. A near miss such as Cs-13 gets a
  // "did you mean" line, while Xx-1 and the empty name do not; only a prefix is compared because
  // the suggestions follow it.
  const struct {
    QStringList args;
    const char* err;
  } bad[] = {
      {{"nuclide", "Cs-13"}, "kdv: unknown radionuclide Cs-13\ndid you mean: "},
      {{"spectrum", "Cs-137x"}, "kdv: unknown radionuclide Cs-137x\ndid you mean: "},
      {{"table", "--data", ".", "Xx-1"}, "kdv: unknown radionuclide Xx-1\n"},
      {{"nuclide", ""}, "kdv: unknown radionuclide \n"},
  };
  // Every bad name means status 1 with nothing at all on standard output.
  for (const auto& b : bad) {
    const Result r = Kdv(b.args);
    EXPECT_EQ(r.code, 1) << b.args.join(' ').toStdString();
    EXPECT_TRUE(r.err.startsWith(QString::fromUtf8(b.err))) << r.err.toStdString();
    EXPECT_TRUE(r.out.isEmpty());
  }
  // The second line of standard error holds the suggestions. It must name Cs-137 and have at most
  // four commas, so at most five names.
  const QString near = Kdv({"nuclide", "Cs-137x"}).err.section('\n', 1, 1);
  EXPECT_TRUE(near.contains("Cs-137")) << near.toStdString();
  EXPECT_LE(near.count(','), 4);
}

TEST(KdvCheck, ReportsEachFile) {
  // Each .ulz file gets one tab-separated line: name, status and, for sample data, the word
  // "synthetic".
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131"}, error));
  Result r = Kdv({"check", "--data", dir.path()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Co-60.ulz\tOK\tsynthetic\nCs-137.ulz\tOK\tsynthetic\nI-131.ulz\tOK\tsynthetic\n");

  // Overwriting one byte at offset 100 damages Cs-137.ulz without changing its size.
  QFile f(QDir(dir.path()).filePath("Cs-137.ulz"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(100);
  f.write("x");
  f.close();
  // An empty readme.ulz: the extension fits, but the name is not in the index. The temporary QFile
  // creates the file and closes it at the end of the statement.
  QFile(QDir(dir.path()).filePath("readme.ulz")).open(QIODevice::WriteOnly);
  r = Kdv({"check", "--data", dir.path()});
  // One bad entry makes the status 1, yet every file still gets its own line.
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Co-60.ulz\tOK\tsynthetic\nCs-137.ulz\tThe structure of the file " +
                       QDir(dir.path()).filePath("Cs-137.ulz") +
                       " is corrupted\nI-131.ulz\tOK\tsynthetic\nreadme.ulz\tnot a nuclide of the index\n");
  // A folder given without --data is a usage error, status 2.
  EXPECT_EQ(Kdv({"check", dir.path()}).code, 2);

  // A named pipe under a nuclide's name is reported, not waited on.
  const QString pipe = QDir(dir.path()).filePath("I-131.ulz");
  // mkfifo fails on an existing name, so the sample file is removed first.
  QFile::remove(pipe);
  ASSERT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
  // Opening a FIFO for reading blocks until a writer appears. This call returning with a report
  // shows kdv refuses the entry without opening it for reading.
  r = Kdv({"check", "--data", dir.path()});
  EXPECT_EQ(r.code, 1);
  EXPECT_TRUE(r.out.contains("I-131.ulz\t" + pipe + " is not a regular file\n")) << r.out.toStdString();
  // The table command refuses the same entry, with the full path in its one-line error.
  r = Kdv({"table", "--data", dir.path(), "I-131"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "kdv: " + pipe + " is not a regular file\n");

  // A control character of a name is shown escaped: one line per entry.
  QFile::remove(pipe);
  // A file whose name holds a newline; printed raw, it would split its row across two lines, so
  // the backslash-n is expected as two characters.
  QFile(QDir(dir.path()).filePath("Co-58\n.ulz")).open(QIODevice::WriteOnly);
  r = Kdv({"check", "--data", dir.path()});
  EXPECT_TRUE(r.out.contains("Co-58\\n.ulz\tnot a nuclide of the index\n")) << r.out.toStdString();
}

// Unpack prints the binary file as text; packing that text again must give the same bytes outside
// the header part the inline comment names.
TEST(KdvPack, PackUnpackRoundTrip) {
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"I-131"}, error));
  const QString file = QDir(dir.path()).filePath("I-131.ulz");
  const Result text = Kdv({"unpack", file});
  ASSERT_EQ(text.code, 0) << text.err.toStdString();
  QFile src(QDir(dir.path()).filePath("i131.tsv"));
  ASSERT_TRUE(src.open(QIODevice::WriteOnly));
  src.write(text.out.toUtf8());
  src.close();
  const QString out = QDir(dir.path()).filePath("packed");
  const Result packed = Kdv({"pack", src.fileName(), out});
  ASSERT_EQ(packed.code, 0) << packed.err.toStdString();
  // Pack prints the path it wrote, named after the nuclide in the records and not after the source
  // file.
  EXPECT_EQ(packed.out, QDir(out).filePath("I-131.ulz") + "\n");
  QFile a(file), b(QDir(out).filePath("I-131.ulz"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray x = a.readAll(), y = b.readAll();
  // Equal sizes first, so that comparing the tails from offset 43 covers whole files.
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(x.mid(43), y.mid(43));  // all but the check value and the reserved bytes

  // Reopening WriteOnly truncates, leaving a single row that is not the expected header.
  src.open(QIODevice::WriteOnly);
  src.write("nuclide\troute\n");
  src.close();
  const Result bad = Kdv({"pack", src.fileName(), out});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.startsWith("kdv: " + src.fileName() + ": line 1: the first row must be the header row"));
}

}  // namespace

namespace {

// Each test gets a new temporary folder with sample files for Co-60 and I-131; QTemporaryDir
// deletes it when the fixture is destroyed.
class KdvTables : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp stops the test body from running.
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    QString error;
    ASSERT_TRUE(WriteSampleFolder(FDir.path(), {"Co-60", "I-131"}, error));
  }
  QTemporaryDir FDir;
};

// Table output uses CRLF line ends: a header block, a blank line, the column titles, then one row
// per material.
TEST_F(KdvTables, TableText) {
  Result r = Kdv({"table", "--data", FDir.path(), "co-60"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  // Because the text ends with CRLF, the last piece of the split is empty, which is why the tail
  // is "", the foot line, "".
  QStringList lines = r.out.split("\r\n");
  EXPECT_EQ(lines[0], "Radionuclide\tCo-60");
  EXPECT_EQ(lines[1], "Age group\tAdult");
  EXPECT_EQ(lines[2], "Units\tSv per Bq");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[4], QString::fromUtf8("Material\tDose Coefficient e(\u03C4), Sv/Bq"));
  // Sample data never pass for reference values: the copy ends with a line that says so.
  ASSERT_GE(lines.size(), 8);
  EXPECT_EQ(lines.mid(lines.size() - 3), QStringList({"", "Synthetic sample data: not reference values", ""}));
  // Every data row ends with a tab and a value of the form d.dE±n: two significant digits by
  // default.
  for (int i = 5; i < lines.size() - 3; ++i) EXPECT_TRUE(lines[i].contains(QRegularExpression("\t\\d\\.\\dE[-+]\\d+$"))) << i;
  EXPECT_TRUE(r.out.endsWith("\r\n"));
  // Without --amad the 1 µm size shows up in a column label.
  EXPECT_TRUE(r.out.contains(QString::fromUtf8(", 1 \u00B5m\t")));  // the default size

  // Age, both units, the injection route, two AMAD sizes and organ doses in one call.
  r = Kdv({"table", "--data", FDir.path(), "I-131", "--age", "1 year", "--dose-unit", QString::fromUtf8("\u00B5Sv"),
           "--activity-unit", "kBq", "--injection", "--amad", "0.3,1", "--organs"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  lines = r.out.split("\r\n");
  EXPECT_EQ(lines[1], "Age group\t1 year");
  EXPECT_EQ(lines[2], QString::fromUtf8("Units\t\u00B5Sv per kBq"));
  EXPECT_TRUE(lines[5].startsWith("Injection\t"));
  // With --organs the next row starts with two empty cells and then "Female".
  EXPECT_TRUE(lines[6].startsWith("\t\tFemale\t"));
  // Asking for 0.3 and 1 µm gives exactly two labels with 0.3 µm.
  EXPECT_EQ(r.out.count(QString::fromUtf8(", 0.3 \u00B5m\t")), 2);

  // An empty --amad list leaves out the aerosol part.
  r = Kdv({"table", "--data", FDir.path(), "Co-60", "--amad", ""});
  EXPECT_FALSE(r.out.contains("Aerosols"));

  // Sr-90 is in the index but has no file in the folder: status 1 and a message naming the folder.
  const Result missing = Kdv({"table", "--data", FDir.path(), "Sr-90"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "kdv: no dose coefficients for Sr-90 in " + FDir.path() + "\n");
  EXPECT_EQ(Kdv({"table", "--data", FDir.path(), "Xx-1"}).code, 1);
  // Bad values for --age, --amad and --dose-unit are usage errors, status 2.
  EXPECT_EQ(Kdv({"table", "--data", FDir.path(), "Co-60", "--age", "old"}).code, 2);
  EXPECT_EQ(Kdv({"table", "--data", FDir.path(), "Co-60", "--amad", "2"}).code, 2);
  EXPECT_EQ(Kdv({"table", "--data", FDir.path(), "Co-60", "--dose-unit", "Gy"}).code, 2);
}

// kdv runs as the viewer does, in the user's locale: a decimal comma in the
// numbers of the tables, never a broken one.
TEST_F(KdvTables, CommaLocale) {
  // setlocale only probes whether the locale is installed; it is process-wide, so it is set back
  // to "C" at once and the test's own number formatting does not change.
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (Debian: locales-all)";
  std::setlocale(LC_NUMERIC, "C");
  // The locale reaches only the child. "0.3,1" is still read as two sizes even though comma is the
  // decimal mark there.
  const Result r = Kdv({"table", "--data", FDir.path(), "Co-60", "--amad", "0.3,1"}, "de_DE.UTF-8");
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains(QString::fromUtf8(", 0.3 \u00B5m\t"))) << r.out.toStdString();
  // Numbers after "fA=" use a decimal comma, and no comma may follow "=" or white space, so no
  // number loses its leading digit.
  EXPECT_TRUE(r.out.contains(QRegularExpression("fA=\\d,\\d")));
  EXPECT_FALSE(r.out.contains(QRegularExpression("[=\\s],\\d"))) << r.out.toStdString();
  const QStringList lines = r.out.split("\r\n");
  // Each data row ends with a value like d,dE±n.
  for (int i = 5; i < lines.size() - 3; ++i)
    EXPECT_TRUE(lines[i].contains(QRegularExpression("\t\\d,\\dE[-+]\\d+$"))) << lines[i].toStdString();
  // The nuclide listing keeps its decimal point under the same locale.
  const Result n = Kdv({"nuclide", "Co-60"}, "de_DE.UTF-8");
  EXPECT_TRUE(n.out.startsWith("240\tCo-60\t5.271 y\t")) << n.out.toStdString();
}

// The expected doses are computed in this process from the same folder with NuclideDoseData, then
// compared with what kdv prints.
TEST_F(KdvTables, DoseText) {
  // The index is started before any NuclideDoseData is built in this process.
  NuclideIndex::StartUp();
  float e[2] = {0, 0};
  QString material[2];
  const char* const names[2] = {"Co-60", "I-131"};
  for (int i = 0; i < 2; ++i) {
    NuclideDoseData d;
    d.DataDir = FDir.path();
    d.AssignRNuclide(QString::fromLatin1(names[i]));
    QStringList l;
    // The first ingestion material of each nuclide goes into the mixture, so every row names a
    // material the data have.
    d.GetCompoundsList(ipIngestion, l);
    material[i] = l.value(0);
    ASSERT_TRUE(d.GetEffDose(ipIngestion, 0, 0, apAdult, e[i]));
  }
  const QString path = QDir(FDir.path()).filePath("mix.tsv");
  // Each call truncates and rewrites the whole mixture file.
  auto write = [&](const QString& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  };
  const QString title = QString::fromUtf8("Radionuclide\tAge\tRoute\tMaterial\tAMAD, \u00B5m\tIntake\tUnit\n");
  // Two rows: Co-60, 1000 Bq, and I-131, 2 kBq, each with an empty AMAD cell.
  write(title + "Co-60\tAdult\tIngestion\t" + material[0] + "\t\t1000\tBq\n" + "I-131\tAdult\tIngestion\t" + material[1] +
        "\t\t2\tkBq\n");
  const Result r = Kdv({"dose", "--data", FDir.path(), path, "--dose-unit", "mSv", "--activity-unit", "kBq"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  const QStringList lines = r.out.split("\r\n");
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].endsWith("\tIntake, kBq\tCommitted Effective Dose, mSv")) << lines[0].toStdString();
  // The Co-60 row: 1000 Bq is 1.0 kBq at three digits, and its dose is e × 1000 Bq × 1000 mSv per
  // Sv, at two digits.
  EXPECT_TRUE(lines[1].endsWith("\t" + FormatScientific(3, 1.0, ".") + "\t" + FormatScientific(2, e[0] * 1e3 * 1e3, ".")))
      << lines[1].toStdString();
  EXPECT_TRUE(lines[3].startsWith("Total\t"));
  // The total in mSv is (e₀ × 1000 Bq + e₁ × 2000 Bq) × 1000, summed in double.
  EXPECT_TRUE(lines[3].endsWith("\t" + FormatScientific(2, (double(e[0]) * 1000 + double(e[1]) * 2000) * 1e3, ".")))
      << lines[3].toStdString();
  EXPECT_TRUE(Kdv({"--help"}).out.contains("  dose --data DIR FILE [--dose-unit U] [--activity-unit U] [--digits N]\n"));

  // A bad file: the error, no table, status 1.
  write(title + "Co-60\tAdult\tIngestion\t" + material[0] + "\t\t1000\tBq\nCo-60\tAdult\tIngestion\tnone\t\t1\tBq\n");
  const Result bad = Kdv({"dose", "--data", FDir.path(), path});
  EXPECT_EQ(bad.code, 1);
  // A bad row means no partial table on standard output.
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "kdv: mix.tsv, line 3: unknown material \"none\"\n");
  EXPECT_EQ(Kdv({"dose", "--data", FDir.path(), path, "--dose-unit", "Gy"}).code, 2);
}

// A wrong command line gets its one line and where the usage is, status 2;
// bad data its one line, status 1; the usage itself only on request or
// without a command. The help page quotes these messages as they are printed.
TEST_F(KdvTables, MessagesAreOneLineAndTheHelpQuotesThem) {
  // Each case fixes the whole of standard error. Where the help page quotes the message, the
  // quoted form with its placeholders must match the first line once the placeholders are filled
  // in.
  const QString dir = FDir.path();
  const QString hint = "see kdv --help\n";
  struct Case {
    QStringList args;
    int code;
    QString err;          // all of standard error
    const char* quoted;   // the form the help page quotes, or null
    QStringList values;   // its placeholders, then what stands in for them
  };
  // Data errors get one line and status 1; usage errors get their line plus the "see kdv --help"
  // hint and status 2.
  const Case cases[] = {
      {{"nuclide", "Xx-1"}, 1, "kdv: unknown radionuclide Xx-1\n", "kdv: unknown radionuclide NAME", {"NAME", "Xx-1"}},
      // With --data the names that have data come first: only I-131 here.
      {{"table", "--data", dir, "I-13"}, 1, "kdv: unknown radionuclide I-13\ndid you mean: I-131\n", nullptr, {}},
      {{"frobnicate"}, 2, "kdv: unknown command frobnicate\n" + hint, "kdv: unknown command NAME", {"NAME", "frobnicate"}},
      {{"table", "Co-60"}, 2, "kdv: table needs --data DIR\n" + hint, "kdv: COMMAND needs --data DIR", {"COMMAND", "table"}},
      {{"check"}, 2, "kdv: check needs --data DIR\n" + hint, "kdv: COMMAND needs --data DIR", {"COMMAND", "check"}},
      {{"table", "--data", dir}, 2, "kdv: table needs a NAME\n" + hint, nullptr, {}},
      {{"dose", "--data", dir}, 2, "kdv: dose needs a mixture FILE\n" + hint, nullptr, {}},
      {{"radon", "--data", dir}, 2, "kdv: radon needs --type 0..3\n" + hint, nullptr, {}},
      {{"table", "--data", dir, "Co-60", "--dose-unit", "Svv"}, 2, "kdv: --dose-unit: unknown unit Svv\n" + hint,
       "kdv: --dose-unit: unknown unit U", {"U", "Svv"}},
      {{"table", "--data", dir, "Co-60", "--activity-unit", "mbq"}, 2,
       "kdv: --activity-unit: ambiguous unit mbq: one of mBq, MBq\n" + hint,
       "kdv: --activity-unit: ambiguous unit U: one of UNITS", {"U", "mbq", "UNITS", "mBq, MBq"}},
      {{"table", "--data", dir, "Co-60", "--digits", "5"}, 2, "kdv: --digits: 2, 3 or 4\n" + hint,
       "kdv: --digits: 2, 3 or 4", {}},
      {{"table", "--data", dir, "Co-60", "--bogus"}, 2, "kdv: unknown option --bogus\n" + hint,
       "kdv: unknown option OPTION", {"OPTION", "--bogus"}},
      {{"table", "--data", dir, "Co-60", "--age", "old"}, 2,
       "kdv: --age: one of Infant, \"1 year\", \"5 years\", \"10 years\", \"15 years\", Adult\n" + hint, nullptr, {}},
  };
  // KDV_HELP_DIR is fixed at build time. &quot; is turned back into a plain quote so quoted forms
  // that contain quotes still match.
  QFile page(QStringLiteral(KDV_HELP_DIR "/Kdv.htm"));
  ASSERT_TRUE(page.open(QIODevice::ReadOnly));
  const QString help = QString::fromUtf8(page.readAll()).replace("&quot;", "\"");
  QStringList checked;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const Result r = Kdv(c.args);
    EXPECT_EQ(r.code, c.code);
    EXPECT_EQ(r.err, c.err);
    EXPECT_TRUE(r.out.isEmpty());
    // Cases without a quoted form are checked only for status and exact standard error.
    if (!c.quoted) continue;
    EXPECT_TRUE(help.contains("<code>" + QString::fromUtf8(c.quoted) + "</code>")) << c.quoted;
    QString expected = QString::fromUtf8(c.quoted);
    // Placeholder and value come in pairs, matched as whole words. For the activity-unit case,
    // \bU\b does not touch "UNITS", which is replaced next by "mBq, MBq".
    for (int i = 0; i + 1 < c.values.size(); i += 2)
      expected.replace(QRegularExpression("\\b" + c.values[i] + "\\b"), c.values[i + 1]);
    // Only the first line is compared, so the hint line does not count.
    EXPECT_EQ(r.err.section('\n', 0, 0), expected);
    checked << QString::fromUtf8(c.quoted);
  }
  // Every message the page quotes is one the cases above print.
  const QRegularExpression quote("<code>(kdv: [^<]*)</code>");
  for (auto m = quote.globalMatch(help); m.hasNext();) {
    const QString q = m.next().captured(1);
    EXPECT_TRUE(checked.contains(q)) << q.toStdString();
  }
  EXPECT_TRUE(help.contains("<code>see kdv --help</code>"));

  // Without arguments the usage goes to standard error with status 2; --help prints it to standard
  // output with status 0.
  const Result none = Kdv({});
  EXPECT_EQ(none.code, 2);
  EXPECT_TRUE(none.err.startsWith("usage: kdv COMMAND")) << none.err.toStdString();
  const Result usage = Kdv({"--help"});
  EXPECT_EQ(usage.code, 0);
  EXPECT_TRUE(usage.out.startsWith("usage: kdv COMMAND"));
  EXPECT_TRUE(usage.err.isEmpty());
}

// --digits carries 2, 3 or 4 significant digits into the copy texts.
TEST_F(KdvTables, Digits) {
  for (const char* digits : {"2", "3", "4"}) {
    SCOPED_TRACE(digits);
    const Result r = Kdv({"table", "--data", FDir.path(), "Co-60", "--digits", digits});
    ASSERT_EQ(r.code, 0) << r.err.toStdString();
    const QString row = r.out.split("\r\n").at(5);
    const QRegularExpression value(QString("\t\\d\\.\\d{%1}E[-+]\\d+$").arg(QString(digits).toInt() - 1));
    EXPECT_TRUE(row.contains(value)) << row.toStdString();
  }
}

// What is not there is said in plain words, never by the name of a class.
TEST_F(KdvTables, PlainMessagesForWhatIsNotThere) {
  // The same one-byte damage at offset 100 as in the check test, here to I-131.ulz.
  QFile damaged(QDir(FDir.path()).filePath("I-131.ulz"));
  ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
  damaged.seek(100);
  damaged.write("x");
  damaged.close();
  const QString mix = QDir(FDir.path()).filePath("mix.tsv");
  // Writes a one-row mixture for the given nuclide with material "x", truncating any earlier file.
  auto mixture = [&](const char* nuclide) {
    QFile f(mix);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QString::fromUtf8("Radionuclide\tAge\tRoute\tMaterial\tAMAD, \u00B5m\tIntake\tUnit\n%1\tAdult\tIngestion\tx\t\t1\tBq\n")
                .arg(QLatin1String(nuclide)).toUtf8());
  };
  const QString dir = FDir.path();
  const QString noKr = "no dose coefficients for Kr-85 in " + dir;
  const QString corrupted = "The structure of the file " + QDir(dir).filePath("I-131.ulz") + " is corrupted";
  const struct {
    const char* what;
    // Dose cases expect only a part of the text, but every error must still start with "kdv: ".
    const char* mixtureOf;  // the nuclide of the mixture file written first, if any
    QStringList args;
    QString message;
  } cases[] = {
      {"table, no file", nullptr, {"table", "--data", dir, "Kr-85"}, "kdv: " + noKr + "\n"},
      {"table, damaged file", nullptr, {"table", "--data", dir, "I-131"}, "kdv: " + corrupted + "\n"},
      {"table, unknown name", nullptr, {"table", "--data", dir, "Xx-1"}, "kdv: unknown radionuclide Xx-1\n"},
      {"dose, no file", "Kr-85", {"dose", "--data", dir, mix}, noKr + "\n"},
      {"dose, damaged file", "I-131", {"dose", "--data", dir, mix}, corrupted + "\n"},
      {"dose, unknown name", "Xx-1", {"dose", "--data", dir, mix}, "Xx-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Cases without a nuclide leave the mixture file as it is; the table cases do not read it.
    if (c.mixtureOf) mixture(c.mixtureOf);
    const Result r = Kdv(c.args);
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.startsWith("kdv: ") && r.err.contains(c.message)) << r.err.toStdString();
    // No class or exception name may leak into the message.
    EXPECT_FALSE(r.err.contains("Exception")) << r.err.toStdString();
  }
}

TEST_F(KdvTables, RadonText) {
  // Type 0 is the radon gas table, in Sv per Bq.
  const Result r = Kdv({"radon", "--data", FDir.path(), "--type", "0"});
  ASSERT_EQ(r.code, 0) << r.err.toStdString();
  EXPECT_TRUE(r.out.startsWith(QString::fromUtf8("Dose coefficients for radon gas Rn-222 (radon). Committed effective "
                                                 "e(\u03C4) doses per intake (Sv per Bq)\r\nAge\t")));
  // Type 3 with --organs adds contributions, with an "Unattached" column.
  const Result organs = Kdv({"radon", "--data", FDir.path(), "--type", "3", "--organs"});
  EXPECT_TRUE(organs.out.contains("Contributions to total dose"));
  EXPECT_TRUE(organs.out.contains("\tUnattached\t"));
  // Both end with the foot line that marks sample data.
  for (const Result& t : {r, organs}) EXPECT_TRUE(t.out.endsWith("\r\nSynthetic sample data: not reference values\r\n"));
  // A radon file without the sample marker is taken as reference data: no foot line.
  const QString path = QDir(FDir.path()).filePath("RadonData.txt");
  QString text = SampleRadonText();
  // Removing the sample marker makes the text look like reference data; written as the folder's
  // RadonData.txt, it gives output without the foot line.
  text.replace("SYNTHETIC SAMPLE VALUES - NOT REFERENCE DATA", "table");
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
  }
  const Result reference = Kdv({"radon", "--data", FDir.path(), "--type", "0"});
  ASSERT_EQ(reference.code, 0);
  EXPECT_FALSE(reference.out.contains("Synthetic"));
  // Without the file at all, loading fails with status 1 and the program's own message.
  QFile::remove(QDir(FDir.path()).filePath("RadonData.txt"));
  const Result missing = Kdv({"radon", "--data", FDir.path(), "--type", "0"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_EQ(missing.err, "kdv: Can not load radon data!\n");
  // --type takes 0 to 3 only, so 4 is a usage error.
  EXPECT_EQ(Kdv({"radon", "--data", FDir.path(), "--type", "4"}).code, 2);
}

TEST_F(KdvTables, SpectrumText) {
  // The spectrum comes from the built-in index and needs no --data folder.
  const Result r = Kdv({"spectrum", "Co-60"});
  ASSERT_EQ(r.code, 0);
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 64 + 12 + 28);
  EXPECT_TRUE(lines.contains("1\t1.17323005\t1.17147017"));
  EXPECT_EQ(lines[64], "Total\t2.60070395");
  EXPECT_EQ(lines[66].section('\t', 0, 0), "GammaTotal");
  EXPECT_EQ(lines.last().section('\t', 0, 0), "RadTotal[14]");
  // A name that is not in the index: status 1.
  EXPECT_EQ(Kdv({"spectrum", "Co-99"}).code, 1);
}

}  // namespace

namespace {

TEST(KdvFilter, ListsCountsAndErrors) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  // With no criteria the filter counts the whole index, the same 1252 entries "nuclides" lists.
  EXPECT_EQ(Kdv({"filter", "--count"}).out, "1252\n");
  EXPECT_EQ(Kdv({"filter", "--decay-and", "alpha,sf", "--count"}).out, "28\n");
  EXPECT_EQ(Kdv({"filter", "--decay-or", "beta--only", "--count"}).out, "387\n");
  // Filtered to "Cs-" names, the Co,Cs list has as many lines as the list for Cs alone.
  EXPECT_EQ(Kdv({"filter", "--elements", "Co,Cs"}).out.split('\n', Qt::SkipEmptyParts).filter("Cs-").size(),
            Kdv({"filter", "--elements", "Cs"}).out.split('\n', Qt::SkipEmptyParts).size());
  // The final list of an advanced filter is not narrowed by the element set
  // (that narrows the elements a selector offers).
  const Result longLived = Kdv({"filter", "--elements", "Co", "--half-life", "1y:"});
  EXPECT_EQ(longLived.code, 0);
  EXPECT_EQ(longLived.out, Kdv({"filter", "--half-life", "1y:"}).out);
  EXPECT_TRUE(longLived.out.contains("\nCo-60\n"));
  // Both ends of the mass range count: 58 and 60 are in.
  const Result mass = Kdv({"filter", "--mass", "58:60"});
  EXPECT_TRUE(mass.out.startsWith("Co-58\nCo-58m\nCo-60\n")) << mass.out.left(60).toStdString();

  // Each bad criterion or unknown option is a usage error, and the message names the option given
  // as the second argument.
  for (const QStringList& bad : {QStringList{"filter", "--mass", "x:1"}, QStringList{"filter", "--half-life", "1q:"},
                                 QStringList{"filter", "--decay-and", "alpha-only"}, QStringList{"filter", "--frob"},
                                 QStringList{"filter", "--spectrum", "colour=1:2"}, QStringList{"filter", "--ancestors", "7"},
                                 QStringList{"filter", "--elements", "Xx"}}) {
    const Result r = Kdv(bad);
    EXPECT_EQ(r.code, 2) << bad.join(' ').toStdString();
    EXPECT_TRUE(r.err.contains(bad.size() > 2 ? bad[1] : bad[1])) << r.err.toStdString();
  }
  // A list file that cannot be read is a data error, status 1.
  EXPECT_EQ(Kdv({"filter", "--list", "/nonexistent/list.txt"}).code, 1);
}

}  // namespace

namespace {

// What kdv reads must be a regular file of a sane size: anything else is
// refused at once, with the file's name and exit status 1.
TEST(KdvReaders, RefuseOddEntries) {
  // The five kinds of entry; the kinds array is indexed by these values, so the two must stay in
  // the same order.
  enum Kind { kPipe, kDevZero, kFolder, kLinkLoop, kOverCap };
  const char* const kinds[] = {"named pipe", "link to /dev/zero", "folder", "link loop", "over the cap"};
  const struct {
    const char* what;
    const char* file;
    qint64 cap;
    // cap is the size limit tried for that command; a file one byte over it must be refused.
    QStringList args;  // DIR and FILE stand for the folder and the entry
  } commands[] = {
      {"pack", "Co-60.tsv", 64LL << 20, {"pack", "FILE", "DIR/out"}},
      {"unpack", "Co-60.ulz", 16LL << 20, {"unpack", "FILE"}},
      {"radon", "RadonData.txt", 4LL << 20, {"radon", "--data", "DIR", "--type", "0"}},
      {"filter --list", "list.txt", 4LL << 20, {"filter", "--list", "FILE"}},
  };
  for (const auto& c : commands) {
    for (Kind k : {kPipe, kDevZero, kFolder, kLinkLoop, kOverCap}) {
      SCOPED_TRACE(std::string(c.what) + ", " + kinds[k]);
      // A fresh folder for each of the 20 combinations, so no entry is left over for the next one.
      QTemporaryDir dir;
      const QString path = QDir(dir.path()).filePath(c.file);
      const QByteArray p = QFile::encodeName(path);
      switch (k) {
        case kPipe: ASSERT_EQ(mkfifo(p.constData(), 0600), 0); break;
        // /dev/zero has no end, so only a size or type check can stop a read of it.
        case kDevZero: ASSERT_EQ(symlink("/dev/zero", p.constData()), 0); break;
        case kFolder: ASSERT_TRUE(QDir().mkpath(path)); break;
        // A link that points to itself cannot be resolved, so opening it fails.
        case kLinkLoop: ASSERT_EQ(symlink(p.constData(), p.constData()), 0); break;
        case kOverCap: {
          QFile f(path);
          // resize extends the new file to cap + 1 bytes, e.g. 4 MiB + 1 for a radon file, without
          // writing the data.
          ASSERT_TRUE(f.open(QIODevice::WriteOnly) && f.resize(c.cap + 1));
          break;
        }
      }
      QStringList args = c.args;
      // The placeholders in the argument list are filled in with the entry's path and the folder.
      for (QString& a : args) a.replace("FILE", path).replace("DIR", dir.path());
      const Result r = Kdv(args);
      EXPECT_EQ(r.code, 1);
      EXPECT_TRUE(r.err.startsWith("kdv: ")) << r.err.toStdString();
      // The refusal must name the entry.
      EXPECT_TRUE(r.err.contains(c.file)) << r.err.toStdString();
    }
  }
}

TEST(KdvPack, StandardInputAndImpossibleNumbers) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"I-131"}, error));
  // Unpacked text of a sample file is fed back through "-", which reads standard input.
  const QString text = Kdv({"unpack", QDir(dir.path()).filePath("I-131.ulz")}).out;
  const QString out = QDir(dir.path()).filePath("out");
  const Result fromStdin = Kdv({"pack", "-", out}, QString(), text.toUtf8());
  EXPECT_EQ(fromStdin.code, 0) << fromStdin.err.toStdString();
  EXPECT_EQ(fromStdin.out, QDir(out).filePath("I-131.ulz") + "\n");

  // A comment line and the header with no rows under it: nothing to pack, reported with "-" as the
  // file name.
  const QString header = text.section('\n', 0, 0) + "\n";
  const Result none = Kdv({"pack", "-", out}, QString(), ("# nothing yet\n" + header).toUtf8());
  EXPECT_EQ(none.code, 1);
  EXPECT_EQ(none.err, "kdv: -: no records to pack\n");

  // The first record's e (column 9) made impossible.
  QStringList lines = text.split('\n');
  QStringList cells = lines[1].split('\t');
  cells[8] = "-inf";
  lines[1] = cells.join('\t');
  const Result bad = Kdv({"pack", "-", out}, QString(), lines.join('\n').toUtf8());
  EXPECT_EQ(bad.code, 1);
  EXPECT_EQ(bad.err, "kdv: -: line 2: column \"e\": \"-inf\": infinite dose coefficient\n");
}

// A folder whose only file is an empty RadonData.txt, and /proc: both hold no dose data files, so
// status 1 and nothing on standard output.
TEST(KdvCheck, FoldersWithoutDoseDataSaySo) {
  QTemporaryDir dir;
  QFile radon(QDir(dir.path()).filePath("RadonData.txt"));
  ASSERT_TRUE(radon.open(QIODevice::WriteOnly));
  radon.close();
  for (const QString& folder : {dir.path(), QStringLiteral("/proc")}) {
    const Result r = Kdv({"check", "--data", folder});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "kdv: no dose data files in " + folder + "\n");
  }
  // A name that is not UTF-8 is listed, its bytes escaped.
  const QByteArray odd = QFile::encodeName(dir.path()) + "/Co-\xff\x01.ulz";
  FILE* raw = std::fopen(odd.constData(), "w");
  ASSERT_NE(raw, nullptr);
  std::fclose(raw);
  const Result r = Kdv({"check", "--data", dir.path()});
  EXPECT_EQ(r.code, 1);
  // kdv lists the name with the bad bytes escaped as upper-case hex and calls the name itself the
  // fault.
  EXPECT_EQ(r.out, "Co-\\xFF\\x01.ulz\tfile name is not valid UTF-8\n");
}

}  // namespace

}  // namespace kdv

namespace kdv {

namespace {

// A run under an address-space limit far below what a list of every line of
// these inputs took (1.6 to 1.9 GB): each is refused for what it is, never
// for the memory.
TEST(KdvMemory, HugeInputsAreRefusedInBoundedMemory) {
  // Three inputs, each huge when read, each with no records at all.
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  QTemporaryDir dir;
  // 64 × 1024 × 1024 bytes, i.e. 64 MiB of newlines.
  const QByteArray newlines(64 * 1024 * 1024, '\n');
  const QByteArray fgrHead = "Ingestion Dose Coefficients: (Sv/Bq)\n"
                             "Nuclide  Age    f1       St_Wall   ULI_Wall  LLI_Wall  Thymus    Lung_66   h_Rem     e_50\n";
  const QString gdb = dir.filePath("src/FGR13ING.GDB"), zipPath = dir.filePath("fgr13.zip");
  QDir().mkpath(dir.filePath("src"));
  auto write = [](const QString& path, const QByteArray& a, const QByteArray& b) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(a) == a.size() && f.write(b) == b.size();
  };
  // The header plus the rest of the newlines makes exactly 64 MiB.
  ASSERT_TRUE(write(gdb, fgrHead, newlines.left(newlines.size() - fgrHead.size())));
  {
    int code = 0;
    // ZIP_TRUNCATE empties an archive left over under the same name.
    zip_t* z = zip_open(QFile::encodeName(zipPath).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_TRUE(z);
    const QByteArray entry = fgrHead + newlines.left(newlines.size() - fgrHead.size());
    // With freep 0 the source does not take the buffer; entry stays alive in this block until
    // zip_close, which is where the data are read.
    zip_source_t* s = zip_source_buffer(z, entry.constData(), entry.size(), 0);
    ASSERT_GE(zip_file_add(z, "FGR13/FGR13ING.GDB", s, 0), 0);
    ASSERT_EQ(zip_close(z), 0);
  }
  // Newlines compress well, so the archive stays under 1 MiB while its entry unpacks to 64 MiB.
  ASSERT_LT(QFileInfo(zipPath).size(), 1024 * 1024);
  QByteArray shortLines;
  // Reserving the full 64 MiB once keeps the appends below from reallocating over and over.
  shortLines.reserve(64 * 1024 * 1024);
  shortLines += DoseDataTextHeader().toUtf8() + '\n';
  while (shortLines.size() < 60 * 1024 * 1024) shortLines += "#\n";
  ASSERT_TRUE(write(dir.filePath("short.tsv"), shortLines, QByteArray()));

  // AddressSanitizer reserves terabytes of address space for its shadow, so a
  // sanitized kdv cannot start under a limit: there it runs without one.
#if defined(__SANITIZE_ADDRESS__)
  const char* MemoryLimit = "";
#else
  // ulimit -v counts 1024-byte units, so 700000 is about 683 MiB of address space, far below what
  // a list of every line would take.
  const char* MemoryLimit = "ulimit -v 700000 && ";
#endif
  const struct {
    const char* what;
    QStringList args;
    QString message;
  } cases[] = {
      {"64 MiB of newlines in a file", {"import-fgr13", dir.filePath("src"), dir.filePath("a")}, "no records"},
      {"64 MiB of newlines in a small zip", {"import-fgr13", zipPath, dir.filePath("b")}, "no records"},
      {"30 M short lines to pack", {"pack", dir.filePath("short.tsv"), dir.filePath("c")}, "no records to pack"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QProcess p;
    // The shell sets the limit and then execs kdv: $0 is the binary and "$@" the arguments, quoted
    // so paths keep any spaces, and the exit status is kdv's own.
    p.start("sh", QStringList{"-c", QString::fromLatin1(MemoryLimit) + "exec \"$0\" \"$@\"", QStringLiteral(KDV_BINARY)} +
                      c.args);
    ASSERT_TRUE(p.waitForFinished(300000));  // a sanitized build reads slowly
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // Under the limit kdv must exit by itself, not end by a signal, with status 1 and the message
    // that names the real reason.
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(err.contains(c.message)) << err.toStdString();
  }
}

}  // namespace

}  // namespace kdv

// The command-line companion as scripts use it: exact output and exit status.
#include "decaydata/RNXData.h"
#include "dosedata/SampleData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct Result {
  int code;
  QString out;
  QString err;
};

Result Kdv(const QStringList& args) {
  QProcess p;
  p.start(QStringLiteral(KDV_BINARY), args);
  p.waitForFinished(60000);
  return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

TEST(KdvNuclide, LineFormat) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  const Result r = Kdv({"nuclide", "co-60", "Xx-1", "Cf-252"});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.err, "kdv: unknown nuclide: Xx-1\n");
  const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "240\tCo-60\t5.271 y\tB-\t0.000360012433\tNi-0:1:-1\t241\t64\t115\t0\t0");
  EXPECT_TRUE(lines[1].startsWith("210\tCf-252\t2.645 y\tASF\t")) << lines[1].toStdString();
  EXPECT_TRUE(lines[1].contains("\tCm-248:0.969079971:230,:0.0309200007:-1\t"));

  const Result all = Kdv({"nuclides"});
  EXPECT_EQ(all.code, 0);
  EXPECT_EQ(all.out.count('\n'), 1252);
  EXPECT_TRUE(all.out.startsWith("0\tAc-223\t2.1 m\tA\t"));
  EXPECT_EQ(Kdv({"nuclide"}).code, 2);
  EXPECT_EQ(Kdv({"frobnicate"}).code, 2);
}

TEST(KdvCheck, ReportsEachFile) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  QTemporaryDir dir;
  QString error;
  ASSERT_TRUE(WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131"}, error));
  Result r = Kdv({"check", "--data", dir.path()});
  EXPECT_EQ(r.code, 0);
  EXPECT_EQ(r.out, "Co-60.ulz\tOK\tsynthetic\nCs-137.ulz\tOK\tsynthetic\nI-131.ulz\tOK\tsynthetic\n");

  QFile f(QDir(dir.path()).filePath("Cs-137.ulz"));
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  f.seek(100);
  f.write("x");
  f.close();
  QFile(QDir(dir.path()).filePath("readme.ulz")).open(QIODevice::WriteOnly);
  r = Kdv({"check", "--data", dir.path()});
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "Co-60.ulz\tOK\tsynthetic\nCs-137.ulz\tDataFileException: The structure of the file " +
                       QDir(dir.path()).filePath("Cs-137.ulz") +
                       " is corrupted\nI-131.ulz\tOK\tsynthetic\nreadme.ulz\tnot a nuclide of the index\n");
  EXPECT_EQ(Kdv({"check", dir.path()}).code, 2);
}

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
  EXPECT_EQ(packed.out, QDir(out).filePath("I-131.ulz") + "\n");
  QFile a(file), b(QDir(out).filePath("I-131.ulz"));
  ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
  const QByteArray x = a.readAll(), y = b.readAll();
  ASSERT_EQ(x.size(), y.size());
  EXPECT_EQ(x.mid(43), y.mid(43));  // all but the check value and the reserved bytes

  src.open(QIODevice::WriteOnly);
  src.write("nuclide\troute\n");
  src.close();
  const Result bad = Kdv({"pack", src.fileName(), out});
  EXPECT_EQ(bad.code, 1);
  EXPECT_TRUE(bad.err.startsWith("kdv: " + src.fileName() + ": line 1: the first row must be the header row"));
}

}  // namespace

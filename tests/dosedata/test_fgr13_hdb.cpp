// The reader of the package's full inhalation file, on the true excerpt of it
// beside the other public files; fixtures cut from its real lines at run time.
#include "dosedata/Fgr13Hdb.h"
#include "support/Fgr13Files.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

constexpr const char* Excerpt = "FGR13INH-excerpt.HDB";

class Fgr13Hdb : public ::testing::Test {
 protected:
  void SetUp() override {
    FBytes = Fgr13File(Excerpt);
    if (FBytes.isEmpty()) GTEST_SKIP() << Excerpt << " is not in " << KDV_FGR13_DIR;
    FLines = FBytes.split('\n');
    if (FLines.back().isEmpty()) FLines.removeLast();
    QString error;
    ASSERT_TRUE(ParseFgr13Hdb(FBytes, "FGR13INH.HDB", FTable, error)) << error.toStdString();
    // The value columns as header line 2 names them, after Nuclide, Age, AMAD and Class/f1.
    const QList<QByteArray> names = FLines[1].simplified().split(' ');
    for (int i = 4; i < names.size(); ++i) FNames << QString::fromLatin1(names[i]);
  }
  // The file's own text of a value column of a line, read as written.
  double Raw(int line, const char* column) const {
    return FLines[line - 1].mid(33 + 10 * FNames.indexOf(QLatin1String(column)), 10).trimmed().toDouble();
  }

  QByteArray FBytes;
  QList<QByteArray> FLines;
  QStringList FNames;
  Fgr13Table FTable;
};

// One record per L line, each with the file's nuclide, age, AMAD, class and e.
TEST_F(Fgr13Hdb, EveryRecordAsWritten) {
  size_t record = 0;
  for (int ln = 3; ln <= FLines.size(); ++ln) {
    const QByteArray& l = FLines[ln - 1];
    if (l[32] != 'L') continue;
    ASSERT_LT(record, FTable.records.size());
    const Fgr13Record& r = FTable.records[record++];
    SCOPED_TRACE(l.left(32).toStdString());
    EXPECT_EQ(r.line, ln);
    EXPECT_EQ(r.nuclide, QString::fromLatin1(l.left(7).trimmed()));
    EXPECT_EQ(r.ageDays, l.mid(7, 5).trimmed().toInt());
    EXPECT_EQ(r.amad, l.mid(12, 5).trimmed().toFloat());
    EXPECT_EQ(r.absorption, l[18]);
    EXPECT_EQ(r.f1, l.mid(21, 8).trimmed().toFloat());
    EXPECT_EQ(FTable.Value(r, "e_50"), Raw(ln, "e_50"));
    EXPECT_EQ(r.high.empty(), ln == FLines.size() || FLines[ln][32] != 'H');
  }
  EXPECT_EQ(record, FTable.records.size());
}

// hT = L + 20 H, from the L line and the H line below it.
TEST_F(Fgr13Hdb, HighLetPartCountsTwentyTimes) {
  int seen = 0;
  for (const Fgr13Record& r : FTable.records) {
    if (r.nuclide != QLatin1String("Cm-247")) continue;
    ++seen;
    SCOPED_TRACE(r.ageDays);
    const auto organs = Fgr13Organs(FTable, r);
    for (const auto& [organ, column] : {std::pair{toEndost_BS, "Bone_Sur"}, std::pair{toR_marrow, "R_Marrow"}}) {
      const double expected = Raw(r.line, column) + 20 * Raw(r.line + 1, column);
      EXPECT_EQ(FTable.Value(r, column), expected) << column;
      EXPECT_EQ(organs[organ], static_cast<float>(expected)) << column;
    }
  }
  EXPECT_EQ(seen, 6);
}

// H-3's gases at AMAD 0: tritiated water (V), then two class G blocks of six
// ages each, kept apart: elemental tritium at 1/10,000 of the water, then
// organically bound tritium at 1.7 to 2.5 times it.
TEST_F(Fgr13Hdb, TritiumGasBlocksStayApart) {
  std::vector<const Fgr13Record*> water, gas;
  for (const Fgr13Record& r : FTable.records)
    if (r.nuclide == QLatin1String("H-3") && r.amad == 0) (r.absorption == 'V' ? water : gas).push_back(&r);
  ASSERT_EQ(water.size(), 6u);
  ASSERT_EQ(gas.size(), 12u);
  for (size_t age = 0; age < 6; ++age) {
    SCOPED_TRACE(water[age]->ageDays);
    const double e = FTable.Value(*water[age], "e_50");
    EXPECT_EQ(gas[age]->ageDays, water[age]->ageDays);
    EXPECT_EQ(gas[6 + age]->ageDays, water[age]->ageDays);
    EXPECT_NEAR(FTable.Value(*gas[age], "e_50") / e, 1e-4, 1e-7);
    const double obt = FTable.Value(*gas[6 + age], "e_50") / e;
    EXPECT_TRUE(obt >= 1.65 && obt <= 2.5) << obt;
  }
}

// Bad input: a message naming the line, and no records.
TEST_F(Fgr13Hdb, BadInput) {
  // The header, the first H-3 record and the first Cm-247 record with its H line.
  int cm = 0;
  while (!FLines[cm].startsWith("Cm-247")) ++cm;
  const QByteArray header = FLines[0] + '\n' + FLines[1] + '\n';
  const QByteArray h3 = FLines[2], cmL = FLines[cm], cmH = FLines[cm + 1];
  auto with = [](QByteArray line, int at, const QByteArray& text) { return line.replace(at, text.size(), text); };
  QByteArray datHeader = Fgr13File("FGR13INH.DAT");
  datHeader = datHeader.left(datHeader.indexOf('\n', datHeader.indexOf('\n') + 1) + 1);
  const struct {
    const char* what;
    QByteArray text;
    QString error;
  } cases[] = {
      {"cut line", header + h3 + '\n' + cmL.left(200) + '\n' + cmH + '\n', "line 4: the line is cut short"},
      {"H line without its L line", header + cmH + '\n', "line 3: an H line without its L line"},
      {"H line after another", header + cmL + '\n' + cmH + '\n' + cmH + '\n', "line 5: an H line without its L line"},
      {"a value in a blank total", header + cmL + '\n' + with(cmH, 353, "1.000E-05") + '\n',
       "line 4: column e_50: an H line leaves it blank, not \"1.000E-05\""},
      {"count not a number", header + with(h3, 29, " x") + '\n', "line 3: count \"x\" is not a number"},
      {"the inhalation DAT", datHeader + h3 + '\n',
       QStringLiteral("line 1: not the header of FGR13INH.HDB: the format %1 expected").arg(Fgr13HdbFormat)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Fgr13Table t;
    QString error;
    EXPECT_FALSE(ParseFgr13Hdb(c.text, "FGR13INH.HDB", t, error));
    EXPECT_EQ(error, "FGR13INH.HDB, " + c.error);
    EXPECT_TRUE(t.records.empty());
  }
}

}  // namespace

}  // namespace kdv

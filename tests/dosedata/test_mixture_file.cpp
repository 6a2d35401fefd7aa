// The mixture file: the Radionuclides page's rows with their intakes as text.
#include "dosedata/MixtureFile.h"

#include "dosedata/DoseDataText.h"
#include "support/MixtureTableFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// A mixture read from a file, in a table of its own with the doses shown.
struct LoadedMixture {
  GridStore grid;
  MixtureList list;
  // Members are built in declaration order, so grid and list exist before the table takes them.
  MixtureTable table{grid, list};
  explicit LoadedMixture(MixtureFileContent& content) {
    table.SetupGrid();
    table.SetDosesShown(true);
    // The grid is set up and doses are switched on before the rows go in. The content's entries
    // are moved into the table.
    table.LoadRows(content.Rows, std::move(content.Entries));
  }
};

// The base table is extended with a Cs-137 row. 1500 is typed into grid row 1, the Co-60 row,
// which reads back as 1500 Bq.
class MixtureFileTest : public MixtureTableFixture {
 protected:
  void SetUp() override {
    MixtureTableFixture::SetUp();
    // If the base skipped the test, nothing more is set up.
    if (IsSkipped()) return;
    // AddNuclides returns the names it could not add, so an empty result means Cs-137 was added.
    ASSERT_TRUE(FTable.AddNuclides({NuclideIndex::GetRNXRecByString("Cs-137")}).isEmpty());
    FTable.SetEditText(mcIntakeValue, 1, "1500");
  }
  bool Parse(const QByteArray& bytes, MixtureFileContent& out, QString& error) const {
    // "mix.tsv" is only the name used in error texts. Nuclide files are read from the fixture
    // folder.
    return ParseMixtureFile(bytes, "mix.tsv", FDir.path(), out, error);
  }
};

TEST_F(MixtureFileTest, RoundTrip) {
  const std::vector<MixtureRow> rows = FTable.Rows();
  ASSERT_EQ(rows.size(), 2u);
  // In kBq the 1500 Bq intake is written as 1.5. The Cs-137 row has no intake and no size, so both
  // fields are blank.
  const QString text = MixtureFileText(rows, au_kBq);
  const QStringList lines = text.split('\n');
  EXPECT_EQ(lines[0], QString::fromUtf8("Radionuclide\tAge\tRoute\tMaterial\tAMAD, \u00B5m\tIntake\tUnit"));
  EXPECT_EQ(lines[1], "Co-60\tAdult\tInhalation\t" + rows[0].Material + "\t5\t1.5\tkBq");
  EXPECT_EQ(lines[2], "Cs-137\tAdult\tIngestion\t" + rows[1].Material + "\t\t\tkBq");

  const QString path = QDir(FDir.path()).filePath("mix.tsv");
  QString error;
  ASSERT_TRUE(WriteMixtureFile(path, text, error)) << error.toStdString();
  MixtureFileContent content;
  ASSERT_TRUE(ReadMixtureFile(path, FDir.path(), content, error)) << error.toStdString();
  LoadedMixture loaded(content);
  GridStore& grid = loaded.grid;
  MixtureTable& table = loaded.table;
  const std::vector<MixtureRow> back = table.Rows();
  ASSERT_EQ(back.size(), rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(QStringList({back[i].Nuclide, back[i].Age, back[i].Route, back[i].Material, back[i].Size}),
              QStringList({rows[i].Nuclide, rows[i].Age, rows[i].Route, rows[i].Material, rows[i].Size}));
    // A blank intake is NaN, and NaN never equals itself, so two blanks are matched with isnan.
    EXPECT_TRUE(back[i].IntakeBq == rows[i].IntakeBq || (std::isnan(back[i].IntakeBq) && std::isnan(rows[i].IntakeBq)));
  }
  EXPECT_EQ(loaded.list.GetRNDosesData(1)->RNuclide().Name(), "Cs-137");
  // The committed dose is recomputed from the loaded rows and must equal the one in the table that
  // was saved.
  EXPECT_EQ(grid.Cell(mcCommittedDose, 1), FGrid.Cell(mcCommittedDose, 1));

  // A BOM, CRLF line ends, comments and blank lines change nothing.
  QByteArray dressed = "\xEF\xBB\xBF# saved by hand\r\n" + text.toUtf8().replace("\n", "\r\n") + "\r\n\r\n";
  ASSERT_TRUE(Parse(dressed, content, error)) << error.toStdString();
  EXPECT_EQ(content.Rows.size(), 2u);
  EXPECT_EQ(content.Rows[0].IntakeBq, 1500);
}

TEST_F(MixtureFileTest, BadLinesNameFileLineAndValue) {
  const QString material = FTable.Rows()[0].Material;
  const QString title = MixtureFileTitleLine() + "\n";
  const QString good = "Co-60\tAdult\tInhalation\t" + material + "\t5\t1000\tBq\n";
  struct Case {
    QString text;
    QString error;
  };
  // Lines count from the title line as 1. Each error names the file, the line and the field in
  // quotes, and a failed parse leaves no rows even when earlier lines were good.
  const Case cases[] = {
      {title + good + "Xx-1\tAdult\tIngestion\tx\t\t1\tBq\n", "mix.tsv, line 3: unknown radionuclide \"Xx-1\""},
      {title + good + "Co-60\tOld\tIngestion\tx\t\t1\tBq\n", "mix.tsv, line 3: unknown age \"Old\""},
      {title + good + "Co-60\tAdult\tSwallowing\tx\t\t1\tBq\n", "mix.tsv, line 3: unknown route \"Swallowing\""},
      {title + good + "Co-60\tAdult\tIngestion\tx\t\t1\tBq\n", "mix.tsv, line 3: unknown material \"x\""},
      {title + "Co-60\tAdult\tInhalation\t" + material + "\t7\t1\tBq\n", "mix.tsv, line 2: unknown size \"7\""},
      {title + good + "Co-60\tAdult\tInhalation\t" + material + "\t5\t1\tGy\n", "mix.tsv, line 3: unknown unit \"Gy\""},
      {title + good + "Co-60\tAdult\tInhalation\t" + material + "\t5\t-1\tBq\n", "mix.tsv, line 3: bad intake \"-1\": an intake is a number of 0 or more"},
      {title + good + "Co-60\tAdult\tInhalation\t" + material + "\t5\t1,5\tBq\n", "mix.tsv, line 3: bad intake \"1,5\""},
      {title + good + "Co-60\tAdult\tInhalation\t" + material + "\t5\t1e308\tEBq\n",
       "mix.tsv, line 3: bad intake \"1e308\": larger than the largest intake, 1E+100 Bq"},
      {title + good + "Co-60\tAdult\tInhalation\t" + material + "\t5\t2e100\tBq\n",
       "mix.tsv, line 3: bad intake \"2e100\": larger than the largest intake, 1E+100 Bq"},
      // Fields are shown escaped and cut: a hostile file steers no terminal and floods no box.
      {title + good + "Co-60\t" + QString(1 << 20, 'y') + "\tIngestion\tx\t\t1\tBq\n",
       "mix.tsv, line 3: unknown age \"" + QString(79, 'y') + QChar(0x2026) + "\""},
      {title + good + "Co-60\tAdult\x1B[2J\r\tIngestion\tx\t\t1\tBq\n", "mix.tsv, line 3: unknown age \"Adult\\x1B[2J\\r\""},
      {title + good + "Co-60\tAdult\n", "mix.tsv, line 3: 2 fields where 7 are expected"},
      {"Nuclide\tIntake\n" + good, "mix.tsv, line 1: not a mixture file: the first line must be the column titles"},
      {title, "mix.tsv: no radionuclides"},
      {"", "mix.tsv: not a mixture file: the column titles are missing"},
      {title + QString(3000, 'x').replace("x", good), "mix.tsv, line 2002: more than 2000 rows"},
  };
  for (const Case& c : cases) {
    MixtureFileContent content;
    QString error;
    EXPECT_FALSE(Parse(c.text.toUtf8(), content, error)) << c.error.toStdString();
    EXPECT_EQ(error.toStdString(), c.error.toStdString());
    EXPECT_TRUE(content.Rows.empty());
  }
  MixtureFileContent content;
  QString error;
  // The length 10 is given because the embedded zero byte would end the string.
  EXPECT_FALSE(Parse(QByteArray("\xFF\xFE\x00garbage", 10), content, error));
  EXPECT_EQ(error, "mix.tsv: not UTF-8 text");
  // A missing nuclide file names the line and the loader's reason.
  ASSERT_TRUE(QFile::remove(QDir(FDir.path()).filePath("I-131.ulz")));
  EXPECT_FALSE(Parse((title + "I-131\tAdult\tIngestion\tx\t\t\t\n").toUtf8(), content, error));
  EXPECT_EQ(error, "mix.tsv, line 2: I-131: no dose coefficients for I-131 in " + FDir.path());
}

// Intakes at both ends of the range in every activity unit read back as they
// were written, and a full list at the largest intake keeps every dose and the
// total finite in every unit.
TEST_F(MixtureFileTest, IntakesAtTheLimitsReadBackInEveryUnit) {
  std::vector<MixtureRow> rows = FTable.Rows();
  for (int unit = 0; unit < XJActivityUnitCount; ++unit) {
    // Each unit is tried at 0, a tiny value, 1, 3.7e10 and the largest intake. The relative bound
    // of 1e-12 × intake means 0 must read back exactly.
    for (const double intake : {0.0, 1e-200, 1.0, 3.7e10, MaxIntakeBq}) {
      SCOPED_TRACE(ActivityUnitName(static_cast<ActivityUnitKind>(unit)).toStdString() + " " + std::to_string(intake));
      rows[0].IntakeBq = intake;
      MixtureFileContent content;
      QString error;
      ASSERT_TRUE(Parse(MixtureFileText(rows, static_cast<ActivityUnitKind>(unit)).toUtf8(), content, error))
          << error.toStdString();
      EXPECT_LE(std::fabs(content.Rows[0].IntakeBq - intake), 1e-12 * intake);
      EXPECT_LE(content.Rows[0].IntakeBq, MaxIntakeBq);
    }
  }

  // 2000 rows at the largest intake is the most a file may hold, and every row adds to the total.
  rows.assign(2000, rows[0]);
  MixtureFileContent content;
  QString error;
  ASSERT_TRUE(Parse(MixtureFileText(rows, au_ECi).toUtf8(), content, error)) << error.toStdString();
  LoadedMixture loaded(content);
  GridStore& grid = loaded.grid;
  MixtureTable& table = loaded.table;
  // The step of 29 samples only some of the dose and activity units.
  for (int du = 0; du < XJDoseUnitCount; du += 29)
    for (int au = 0; au < XJActivityUnitCount; au += 29) {
      table.SetUnits(static_cast<DoseUnitKind>(du), static_cast<ActivityUnitKind>(au));
      const QString total = grid.Cell(mcCommittedDose, table.TotalRow());
      EXPECT_FALSE(total.isEmpty());
      EXPECT_FALSE(total.contains("inf", Qt::CaseInsensitive) || total.contains("nan", Qt::CaseInsensitive))
          << total.toStdString();
      EXPECT_FALSE(grid.Cell(mcIntakeValue, 1).contains("inf", Qt::CaseInsensitive));
    }
}

// An intake typed beyond the limit, or one whose unit conversion would
// overflow, is refused where it is typed: the row keeps its intake.
TEST_F(MixtureFileTest, TypedIntakesBeyondTheLimitAreRefused) {
  const double before = FTable.IntakeBq(1);
  // After switching to au_ECi, typed numbers are read in that unit. 1e308 and 1e99 pass the limit
  // once converted and are refused, and "-1" is refused as negative.
  FTable.SetUnits(FTable.DoseUnit(), au_ECi);
  for (const char* typed : {"1e308", "1e99", "-1"}) {
    FTable.SetEditText(mcIntakeValue, 1, typed);
    EXPECT_EQ(FTable.IntakeBq(1), before) << typed;
  }
  FTable.SetEditText(mcIntakeValue, 1, "1e70");
  // 1e70 stays within the limit once converted and is stored as 1e70 times the unit's factor.
  EXPECT_DOUBLE_EQ(FTable.IntakeBq(1), 1e70 * ActivityFactor[au_ECi]);
  double bq = 0;
  QString why;
  EXPECT_FALSE(IntakeInBq(1e308, au_ECi, bq, why));
  EXPECT_EQ(why, "larger than the largest intake, 1E+100 Bq");
}

// Names as people write them: ages, routes and units in any letter case,
// materials as the page shows them (blanks around and case ignored) or in
// full as the data file stores them; a name two materials share is refused
// with both full names.
TEST_F(MixtureFileTest, SpellingsPeopleWrite) {
  // Co-60 with two ingested forms that both show as "All compounds".
  NuclideDoseData co;
  co.DataDir = FDir.path();
  co.AssignRNuclide("Co-60");
  QStringList lines = DoseDataToText(co).split('\n', Qt::SkipEmptyParts);
  QStringList rows{lines[0]}, ingested;
  // The second field is the route and the third the material name. The first ingested material is
  // the one copied below.
  const QString firstIngested = [&] {
    for (const QString& l : lines)
      if (l.section('\t', 1, 1) == "ingestion") return l.section('\t', 2, 2);
    return QString();
  }();
  // Every line except the ingestion lines is kept. Of the ingestion lines, only those of the first
  // material are collected.
  for (const QString& l : lines.mid(1)) {
    if (l.section('\t', 1, 1) != "ingestion") rows << l;
    else if (l.section('\t', 2, 2) == firstIngested) ingested << l;
  }
  for (const char* name : {"All compounds (default)", "All compounds (f1 0.1)"})
    for (QString l : ingested) rows << l.replace(QRegularExpression("^([^\t]*\t[^\t]*\t)[^\t]*"), QString("\\1") + name);
  std::vector<std::unique_ptr<NuclideDoseData>> packed;
  QString error;
  ASSERT_TRUE(ParseDoseDataText(rows.join('\n'), packed, error)) << error.toStdString();
  QFile file(QDir(FDir.path()).filePath("Co-60.ulz"));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // The rebuilt data overwrites Co-60.ulz, so every parse below loads two ingested materials that
  // both show as "All compounds".
  file.write(packed[0]->ToFileBytes());
  file.close();

  const QString title = MixtureFileTitleLine() + "\n";
  struct Case {
    const char* line;
    const char* age;
    const char* route;
    const char* material;  // as the page shows it; empty: refused with `error`
    double bq;
    const char* error;
  };
  // The cases show what is accepted. Case and surrounding blanks are ignored in ages, routes and
  // materials, full stored names are accepted, "co60" is accepted, and "(m)" matches "Aerosols
  // Type M". For units, 2 kBq is 2000 Bq and 1 uCi is 37000 Bq. "mbq" is ambiguous between mBq and
  // MBq.
  const Case cases[] = {
      {"Co-60\tAdult\tIngestion\tAll compounds (default)\t\t1\tBq", "Adult", "Ingestion", "All compounds", 1, ""},
      {"Co-60\tadult\tingestion\t  all COMPOUNDS (F1 0.1) \t\t2\tkbq", "Adult", "Ingestion", "All compounds", 2000, ""},
      {"co60\t1 YEAR\tINHALATION\taerosols  type m\t5\t3\tMBq", "1 year", "Inhalation", "Aerosols Type M", 3e6, ""},
      {"Co-60\t 15 years \tInhalation\t(m)\t5\t1\tuCi", "15 years", "Inhalation", "Aerosols Type M", 37000, ""},
      {"Co-60\tAdult\tIngestion\t All compounds \t\t1\tBq", "", "", "", 0,
       "mix.tsv, line 2: ambiguous material \" All compounds \": one of All compounds (default); All compounds (f1 0.1)"},
      {"Co-60\tAdult\tIngestion\tAll compounds (default)\t\t1\tmbq", "", "", "", 0,
       "mix.tsv, line 2: ambiguous unit \"mbq\": one of mBq; MBq"},
      {"Co-60\tAdult\tIngestion\tAll compounds (default)\t\t1\tbecquerel", "", "", "", 0,
       "mix.tsv, line 2: unknown unit \"becquerel\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MixtureFileContent content;
    const bool ok = Parse((title + QString::fromUtf8(c.line) + "\n").toUtf8(), content, error);
    // An empty expected material marks a case that must be refused with its error text.
    if (!*c.material) {
      EXPECT_FALSE(ok);
      EXPECT_EQ(error, QString::fromUtf8(c.error));
      continue;
    }
    ASSERT_TRUE(ok) << error.toStdString();
    const MixtureRow& m = content.Rows.at(0);
    EXPECT_EQ(QStringList({m.Nuclide, m.Age, m.Route, m.Material}), QStringList({"Co-60", c.age, c.route, c.material}));
    EXPECT_DOUBLE_EQ(m.IntakeBq, c.bq);
    // Written back as shown, with no blank around any name.
    const QString back = MixtureFileText(content.Rows, au_Bq).split('\n').at(1);
    for (const QString& field : back.split('\t')) EXPECT_EQ(field, field.trimmed()) << back.toStdString();
  }
}

// A folder that cannot be written, or a file where the folder should be
// (which stops even an administrator): an error naming the file, no file.
TEST_F(MixtureFileTest, SavingWhereNothingCanBeWrittenFails) {
  const QDir d(FDir.path());
  d.mkdir("locked");
  // The folder gets read and search rights only, and a plain file takes the place of a folder
  // below.
  QFile::setPermissions(d.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
  QFile plain(d.filePath("plain"));
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  for (const QString& path : {d.filePath("locked/mix.tsv"), d.filePath("plain/mix.tsv")}) {
    // Where the locked folder is still writable, as under rights that ignore the permission bits,
    // that path is skipped.
    if (path.contains("locked") && QFileInfo(d.filePath("locked")).isWritable()) continue;  // rights that ignore it
    QString error;
    EXPECT_FALSE(WriteMixtureFile(path, "x", error)) << path.toStdString();
    EXPECT_TRUE(error.startsWith("Cannot save \"" + QDir::toNativeSeparators(path) + "\": ")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
  }
  // Owner write access is given back before the temporary folder is removed.
  QFile::setPermissions(d.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

}  // namespace

}  // namespace kdv

/*
 * Tests reading the semicolon-separated radon table and showing it in a grid. LoadFromBytes parses
 * the text or refuses it, leaving DataLoaded false and a LoadError naming the line and the reason;
 * built on a directory, RadonData loads RadonData.txt from it, so "/nonexistent" gives an empty
 * object for LoadFromBytes to fill. BindGrid fills a GridStore, and SetRadonDataType and
 * SetShowOrganDoses rebuild its size, merges and visible columns. CopyText and ExportTable turn
 * the grid into tab-separated text. Tests that change the process-wide default QLocale set it back
 * to C.
 */
#include "dosedata/SampleData.h"
#include "dosedata/RadonData.h"
#include "settings/Units.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

QByteArray Sample() { return SampleRadonText().toUtf8(); }

TEST(RadonFile, LoadsTheSampleLayout) {
  RadonData r(QStringLiteral("/nonexistent"));
  EXPECT_FALSE(r.DataLoaded());
  ASSERT_TRUE(r.LoadFromBytes(Sample()));
  const QStringList lines = SampleRadonText().split('\n');
  // Line 3 is the male ingestion line of infants: label, e, label, 29 organ values.
  const QStringList male = lines[2].split(';');
  EXPECT_FLOAT_EQ(r.GasData(0)[0].FEffDose, male[1].toFloat());
  // Organ values start two fields after e, past the second label: field 3 is FDoses[0] and field
  // 31 is FDoses[28].
  EXPECT_FLOAT_EQ(r.GasData(0)[0].FDoses[0], male[3].toFloat());
  EXPECT_FLOAT_EQ(r.GasData(0)[0].FDoses[28], male[31].toFloat());
  EXPECT_EQ(r.GasData(0)[0].FDoses[29], 0);  // the remainder stays empty
  EXPECT_EQ(r.GasData(0).size(), 2u);
  EXPECT_EQ(r.GasData(6).size(), 1u);
}

TEST(RadonFile, MalformedFilesAreNotLoaded) {
  const QString text = SampleRadonText();
  QStringList lines = text.split('\n');
  QString comma = text;
  // Every point between two digits becomes a comma, so "2.5E-9" turns into "2,5E-9".
  comma.replace(QRegularExpression("(\\d)\\.(\\d)"), "\\1,\\2");
  // Each section is a label line and its rows: 1 + 30, 1 + 42 and 1 + 18 lines, 93 in all, so the
  // fourth section is missing.
  QStringList cut = lines.mid(0, 1 + 6 * 5 + 1 + 6 * 7 + 1 + 6 * 3);  // ends after the third section
  QStringList badNumber = lines;
  badNumber[3].replace(QRegularExpression(";[^;]*$"), ";x");
  QStringList fewFields = lines;
  // Fields 0 to 20 stay, 21 of the line's fields.
  fewFields[3] = fewFields[3].section(';', 0, 20);
  QStringList negative = lines, infinite = lines;
  negative[3].replace(QRegularExpression(";[^;]*$"), ";-2.5E-9");
  // The first three fields are kept and the fourth, the first organ value, becomes "inf".
  infinite[2].replace(QRegularExpression("^([^;]*;[^;]*;[^;]*;)[^;]*"), "\\1inf");
  const struct {
    const char* what;
    QByteArray bytes;
    const char* reason;
  } cases[] = {
      {"comma decimals", comma.toUtf8(), "RadonData.txt, line 3: \""},
      {"ends after the third section", cut.join('\n').toUtf8(), "RadonData.txt: the file ends early"},
      {"a field that is no number", badNumber.join('\n').toUtf8(), "RadonData.txt, line 4: \"x\" is not a number"},
      {"too few fields", fewFields.join('\n').toUtf8(), "RadonData.txt, line 4: a number is missing"},
      {"empty", QByteArray(), "RadonData.txt: the file ends early"},
      {"a negative value", negative.join('\n').toUtf8(), "RadonData.txt, line 4: negative dose coefficient"},
      {"an infinite value", infinite.join('\n').toUtf8(), "RadonData.txt, line 3: infinite dose coefficient"},
      {"text after the tables", (text + "\n\n1;2;3\n").toUtf8(), "RadonData.txt, line 139: unexpected text after the tables"},
  };
  for (const auto& c : cases) {
    RadonData r(QStringLiteral("/nonexistent"));
    EXPECT_FALSE(r.LoadFromBytes(c.bytes)) << c.what;
    EXPECT_FALSE(r.DataLoaded()) << c.what;
    // Only the start of the message is checked, so the comma case need name no more than the line
    // and an opening quote.
    EXPECT_TRUE(r.LoadError().startsWith(QString::fromUtf8(c.reason))) << c.what << ": " << r.LoadError().toStdString();
  }
  // Blank lines after the tables are no text.
  RadonData blank(QStringLiteral("/nonexistent"));
  EXPECT_TRUE(blank.LoadFromBytes((text + "\r\n \r\n").toUtf8())) << blank.LoadError().toStdString();
  // A comma locale does not make comma decimals readable, nor points unreadable.
  QLocale::setDefault(QLocale(QLocale::German));
  RadonData r(QStringLiteral("/nonexistent"));
  EXPECT_FALSE(r.LoadFromBytes(comma.toUtf8()));
  EXPECT_TRUE(r.LoadFromBytes(Sample()));
  QLocale::setDefault(QLocale::c());
}

TEST(RadonFile, EmptyFieldsShiftAndEncodings) {
  QStringList lines = SampleRadonText().split('\n');
  lines[2].replace(";Male;", ";;Male;;");  // empty fields are dropped
  lines[3].prepend(";");
  RadonData r(QStringLiteral("/nonexistent"));
  ASSERT_TRUE(r.LoadFromBytes(lines.join("\r\n").toUtf8()));
  RadonData plain(QStringLiteral("/nonexistent"));
  ASSERT_TRUE(plain.LoadFromBytes(Sample()));
  EXPECT_EQ(r.GasData(0)[0].FDoses, plain.GasData(0)[0].FDoses);

  QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  RadonData wide(QStringLiteral("/nonexistent"));
  // UTF-16 with a byte order mark must load as well as UTF-8.
  EXPECT_TRUE(wide.LoadFromBytes(utf16(SampleRadonText())));
}

// NaN is "no value": loaded, shown and copied as an empty cell.
TEST(RadonFile, NaNIsAnEmptyCell) {
  QLocale::setDefault(QLocale::c());
  QStringList lines = SampleRadonText().split('\n');
  // The second field, e of the third text line, becomes "nan".
  lines[2].replace(QRegularExpression("^([^;]*;)[^;]*"), "\\1nan");
  RadonData r(QStringLiteral("/nonexistent"));
  ASSERT_TRUE(r.LoadFromBytes(lines.join('\n').toUtf8())) << r.LoadError().toStdString();
  GridStore grid;
  r.BindGrid(&grid);
  // That e is cell (2, 1), now empty, while the value in row 3 still shows.
  EXPECT_EQ(grid.Cell(2, 1), "");
  EXPECT_FALSE(grid.Cell(2, 3).isEmpty());
  EXPECT_FALSE(r.CopyText(grid).contains("NAN"));
}

// Each test starts with the sample loaded in the C locale; BindGrid fills the grid at once, so
// cells can be read without FillGrid.
class RadonTables : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale::c());
    ASSERT_TRUE(FRadon.LoadFromBytes(Sample()));
    FRadon.BindGrid(&FGrid);
  }
  // Hidden columns have width 0 and are not counted.
  int VisibleCols() const {
    int n = 0;
    for (int c = 0; c < FGrid.ColCount(); ++c) n += FGrid.ColWidth(c) > 0;
    return n;
  }
  // The rows spanned by a merge starting at the cell, 1 where none starts.
  int Span(int col, int row) const {
    for (const auto& m : FGrid.Merges())
      if (m.Col == col && m.Row == row) return m.RowSpan;
    return 1;
  }
  RadonData FRadon{QStringLiteral("/nonexistent")};
  GridStore FGrid;
};

// Saved and printed: the copy text with the e title's line break inside its
// cell, numbers with a point in any locale.
TEST_F(RadonTables, ExportTable) {
  // The grid and the copy text are made in a German locale, so their numbers have commas;
  // ExportTable runs inside a DecimalPointOverride's scope, so its numbers have points.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  FRadon.FillGrid(FGrid);
  PageTable t;
  {
    const DecimalPointOverride point;
    t = FRadon.ExportTable();
  }
  const QString copy = FRadon.CopyText(FGrid);
  QLocale::setDefault(QLocale::c());
  EXPECT_EQ(t.Name, "Radon");
  EXPECT_EQ(t.HeadLines, 1);
  EXPECT_EQ(t.Units, "Units: Sv per Bq");
  EXPECT_EQ(t.Caption, copy.section("\r\n", 0, 0));
  EXPECT_TRUE(copy.contains(QRegularExpression("\t\\d,\\d\\dE-\\d+")));
  QString expected = copy;
  // The expected export is the copy with the line break inside the e title turned from CRLF to LF
  // and every comma between digits turned to a point.
  expected.replace("e(\u03C4),\r\nSv", "e(\u03C4),\nSv").replace(QRegularExpression("(\\d),(\\d)"), "\\1.\\2");
  EXPECT_EQ(t.CopyText, expected);
  // Split into rows, the LF stays inside the third cell of row 1 instead of starting a new row.
  EXPECT_EQ(SplitCopyText(t.CopyText).at(1).at(2), QString::fromUtf8("Dose Coefficient e(\u03C4),\nSv per Bq"));
  EXPECT_TRUE(t.CopyText.endsWith(t.Foot));
  EXPECT_FALSE(t.Foot.isEmpty());
}

TEST_F(RadonTables, RadonGasWithoutOrgans) {
  // The default table: 33 columns of which only age, route and e are visible; each age spans four
  // rows, two per route, so the 25 rows are 1 + 6 × 4.
  EXPECT_EQ(FGrid.ColCount(), 33);
  EXPECT_EQ(FGrid.RowCount(), 25);
  EXPECT_EQ(VisibleCols(), 3);
  EXPECT_EQ(FGrid.FixedCols(), 3);
  EXPECT_EQ(Span(0, 1), 4);
  EXPECT_EQ(Span(1, 1), 2);
  EXPECT_EQ(Span(1, 3), 2);
  EXPECT_EQ(Span(0, 21), 4);
  EXPECT_EQ(FGrid.Cell(1, 3), "Inhalation");
  EXPECT_EQ(FGrid.Cell(0, 5), "1 year");
  const QString copy = FRadon.CopyText(FGrid);
  EXPECT_TRUE(copy.startsWith(QString::fromUtf8("Dose coefficients for radon gas Rn-222 (radon). Committed effective "
                                                "e(\u03C4) doses per intake (Sv per Bq)\r\nAge\tRoute of intake\tDose "
                                                "Coefficient e(\u03C4),\r\nSv per Bq\r\nInfant\tIngestion\t")))
      << copy.left(300).toStdString();
  // Caption, the line break in the e title, 25 rows, and the sample data's foot line after an empty one.
  EXPECT_EQ(copy.count("\r\n"), 1 + 1 + 25 + 2);
  EXPECT_TRUE(copy.endsWith("\r\n\r\nSynthetic sample data: not reference values\r\n"));
}

TEST_F(RadonTables, ThoronProgenyWithOrgans) {
  FRadon.SetShowOrganDoses(true);
  FRadon.SetRadonDataType(rdtThoronProgeny);
  // Thoron progeny with organs: each age spans six rows and each sex three, giving 37 = 1 + 6 × 6
  // rows.
  EXPECT_EQ(FGrid.RowCount(), 37);
  EXPECT_EQ(FGrid.FixedCols(), 4);
  EXPECT_EQ(Span(0, 1), 6);
  EXPECT_EQ(Span(2, 1), 3);
  EXPECT_EQ(Span(2, 4), 3);
  EXPECT_EQ(VisibleCols(), 33);
  EXPECT_EQ(FGrid.ColWidth(3), 200);
  EXPECT_EQ(FGrid.Cell(2, 4), "Female");
  EXPECT_EQ(FGrid.Cell(3, 6), "Total");
  EXPECT_TRUE(FRadon.Caption().contains("Contributions to total dose from the unattached and attached progeny"));
  const RnProgenyBlock& b = FRadon.ProgenyData(6);
  // Column 32 is the 29th organ column after four fixed ones; row 5 reads entry 1 + 60 + 30 + 28 =
  // 119 of that block.
  EXPECT_EQ(FGrid.Cell(4 + 28, 1 + 3 + 1), FormatScientific(3, b[1 + 60 * 1 + 30 * 1 + 28]));

  // Down to 32 columns: nothing of the progeny table stays behind.
  FRadon.SetRadonDataType(rdtThoronGasAlone);
  EXPECT_EQ(FGrid.ColCount(), 32);
  // Thoron gas alone has one male and one female row per age, 13 = 1 + 6 × 2: Adult is row 11, and
  // its female row 12 has column 0 empty.
  EXPECT_EQ(FGrid.RowCount(), 13);
  EXPECT_EQ(FGrid.FixedCols(), 3);
  EXPECT_EQ(FGrid.ColWidth(3), 80);
  EXPECT_EQ(FGrid.Cell(2, 2), "Female");
  EXPECT_EQ(FGrid.Cell(1, 1), FormatScientific(3, FRadon.GasData(6)[0].FEffDose));
  EXPECT_EQ(FGrid.Cell(0, 11), "Adult");
  EXPECT_EQ(FGrid.Cell(0, 12), "");
  EXPECT_EQ(FGrid.Cell(2, 12), "Female");
  FRadon.SetShowOrganDoses(false);
  EXPECT_EQ(VisibleCols(), 2);
}

TEST(RadonMissing, RedNoticeAndNoChange) {
  QTemporaryDir dir;
  RadonData r(dir.path());
  GridStore g;
  r.BindGrid(&g);
  EXPECT_FALSE(r.DataLoaded());
  EXPECT_EQ(r.Caption(), "<p align=\"center\"><font color=\"clRed\">Can not load radon data!</font></p>");
  r.SetRadonDataType(rdtRadonProgeny);
  // With no data loaded the type does not change.
  EXPECT_EQ(r.RadonDataType(), rdtRadonGasAlone);

  QFile f(QDir(dir.path()).filePath("RadonData.txt"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(Sample());
  f.close();
  // A new object on the same directory finds the file by the name RadonData.txt.
  EXPECT_TRUE(RadonData(dir.path()).DataLoaded());
}

}  // namespace

}  // namespace kdv

// Copy texts read back into cells, written as RFC 4180 CSV, and cut down to
// what a printed page shows.
#include "grid/TableFile.h"

#include <gtest/gtest.h>

namespace kdv {

namespace {

// SplitCopyText splits rows on CRLF and cells on tabs. Empty text gives no rows, a last line
// without CRLF is still a row, and a bare LF stays inside its cell.
TEST(TableFile, SplitCopyText) {
  const struct {
    const char* Name;
    QString Text;
    TableRows Rows;
  } cases[] = {
      {"empty", "", {}},
      {"one cell", "a\r\n", {{"a"}}},
      {"last line open", "a\tb\r\nc\td", {{"a", "b"}, {"c", "d"}}},
      {"empty cells kept", "\tb\t\r\n", {{"", "b", ""}}},
      {"blank line kept", "h\r\n\r\na\tb\r\n", {{"h"}, {""}, {"a", "b"}}},
      {"lone LF stays in its cell", "a\nb\tc\r\n", {{"a\nb", "c"}}},
  };
  for (const auto& c : cases) EXPECT_EQ(SplitCopyText(c.Text), c.Rows) << c.Name;
}

// CsvText quotes cells holding a comma, quote, LF or CR and doubles inner quotes. Other cells stay
// bare, non-ASCII text is written as UTF-8, and every row ends with CRLF.
TEST(TableFile, CsvQuotesOnlyWhatItMust) {
  const struct {
    const char* Name;
    TableRows Rows;
    QByteArray Csv;
  } cases[] = {
      {"plain", {{"Co-60", "1.2E-8"}}, "Co-60,1.2E-8\r\n"},
      {"comma", {{"Inhalation, Type F, 1 \u00B5m", "x"}}, "\"Inhalation, Type F, 1 \xC2\xB5m\",x\r\n"},
      {"quote doubled", {{"say \"hi\""}}, "\"say \"\"hi\"\"\"\r\n"},
      {"line feed", {{"Dose Coefficient e(\u03C4),\nSv per Bq", "b"}},
       "\"Dose Coefficient e(\xCF\x84),\nSv per Bq\",b\r\n"},
      {"carriage return", {{"a\rb"}}, "\"a\rb\"\r\n"},
      {"empty cells", {{"", "b", ""}}, ",b,\r\n"},
      {"empty row", {{"a"}, {""}, {"b"}}, "a\r\n\r\nb\r\n"},
      {"non-ASCII unquoted", {{"mJ\u00B7h\u00B7m-3"}}, "mJ\xC2\xB7h\xC2\xB7m-3\r\n"},
      {"no rows", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvText(c.Rows), c.Csv) << c.Name;
}

class Printable : public ::testing::Test {
 protected:
  PageTable Table() const {
    PageTable t;
    t.Name = "Co-60";
    // Three head lines, a blank line, the marked-up table, another blank line, then two source
    // lines that match Foot.
    t.CopyText = "Radionuclide\tCo-60\r\nAge group\tAdult\r\nUnits\tSv per Bq\r\n\r\n"
                 "Material\tDose<br>e\r\nIngestion\t<b>1.2E-8</b>\r\n\r\nSource one\r\nSource two\r\n";
    t.HeadLines = 3;
    t.Foot = "Source one\r\nSource two\r\n";
    t.Caption = "Radionuclide Co-60, age group Adult";
    t.Units = "Units: Sv per Bq";
    return t;
  }
};

TEST_F(Printable, KeepsTheTableOnly) {
  const PrintableTable p = MakePrintable(Table(), QDate(2026, 3, 7));
  // Head and blank lines are gone; "<br>" becomes a line feed inside the cell and other tags are
  // stripped.
  EXPECT_EQ(p.Rows, (TableRows{{"Material", "Dose\ne"}, {"Ingestion", "1.2E-8"}}));
  // The foot becomes Source, with LF between its lines and no line end at the close.
  EXPECT_EQ(p.Source, "Source one\nSource two");
  // The date is written as year-month-day with dashes.
  EXPECT_EQ(p.Date, "2026-03-07");
  EXPECT_EQ(p.Caption, "Radionuclide Co-60, age group Adult");
  EXPECT_EQ(p.Units, "Units: Sv per Bq");
  EXPECT_EQ(p.TitleRows, 1);
  EXPECT_EQ(p.ColumnCount(), 2);
}

TEST_F(Printable, EdgeCases) {
  PageTable t = Table();
  t.Foot.clear();  // a foot the text does not end with stays as rows, blank lines go
  t.TitleRows = 5;
  PrintableTable p = MakePrintable(t, QDate(2026, 1, 1));
  // With no foot, the two source lines stay next to the two table rows, giving 4, and the
  // requested 5 title rows are cut to those 4.
  EXPECT_EQ(p.Rows.size(), 4u);
  EXPECT_EQ(p.TitleRows, 4);
  t.CopyText.clear();
  p = MakePrintable(t, QDate(2026, 1, 1));
  // Empty text gives no rows, no title rows and no columns.
  EXPECT_TRUE(p.Rows.empty());
  EXPECT_EQ(p.TitleRows, 0);
  EXPECT_EQ(p.ColumnCount(), 0);
}

TEST_F(Printable, CsvHoldsTheWholeCopyText) {
  const QByteArray csv = PageCsv(Table());
  // The CSV keeps the head lines, the blank lines and the markup exactly as in the copy text.
  EXPECT_TRUE(csv.startsWith("Radionuclide,Co-60\r\nAge group,Adult\r\nUnits,Sv per Bq\r\n\r\nMaterial,Dose<br>e\r\n"));
  EXPECT_TRUE(csv.endsWith("\r\nSource one\r\nSource two\r\n"));
}

}  // namespace

}  // namespace kdv

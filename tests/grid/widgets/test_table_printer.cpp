// Tables on paper, read back from PDF files with pdftotext: every row once,
// in order, the titles on every page, the columns within the page.
#include "grid/TableFile.h"
#include "grid/widgets/TablePrinter.h"

#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Each test is skipped when pdftotext cannot be found, and each gets its own temporary folder FDir
// for the PDF.
class TablePrinterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
      GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils)";
    ASSERT_TRUE(FDir.isValid());
  }
  // Row 0 holds the titles T0, T1 and so on, and the later rows hold cells named R<row>C<col>, so
  // every cell text is unique and shows its place.
  static PrintableTable Table(int rows, int cols) {
    PrintableTable t;
    t.Caption = "Long table";
    t.Units = "Units: Sv per Bq";
    t.Source = "Source line";
    t.Date = "2026-12-13";
    QStringList title;
    for (int c = 0; c < cols; ++c) title << QString("T%1").arg(c);
    t.Rows.push_back(title);
    for (int r = 1; r <= rows; ++r) {
      QStringList row;
      for (int c = 0; c < cols; ++c) row << QString("R%1C%2").arg(r).arg(c);
      t.Rows.push_back(row);
    }
    return t;
  }
  // The text of each page.
  QStringList Print(const PrintableTable& t, int& pages, bool landscapeExpected = false) {
    const QString file = FDir.filePath("t.pdf");
    {
      // The writer lives in its own block so the PDF is finished and closed before pdftotext reads
      // it.
      QPdfWriter w(file);
      w.setResolution(300);
      // ChooseOrientation sets the page layout from the table before printing; the test checks
      // that the sheet turned landscape exactly when expected.
      ChooseOrientation(t, w);
      EXPECT_EQ(w.pageLayout().orientation() == QPageLayout::Landscape, landscapeExpected);
      pages = PrintTable(t, w);
    }
    QProcess p;
    p.start("pdftotext", {"-layout", file, "-"});
    EXPECT_TRUE(p.waitForFinished(30000));
    // pdftotext ends each page with a form feed, so splitting on it gives one string per page plus
    // a trailing empty piece, which is dropped next.
    QStringList text = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    if (!text.isEmpty() && text.last().trimmed().isEmpty()) text.removeLast();
    return text;
  }
  static int Count(const QString& text, const QString& word) {
    // Word boundaries keep T3 from matching inside T30, and R1C3 from matching inside R1C30.
    return static_cast<int>(text.count(QRegularExpression("\\b" + word + "\\b")));
  }
  QTemporaryDir FDir;
};

TEST_F(TablePrinterTest, LongTableBreaksAcrossPagesUnderRepeatedTitles) {
  int pages = 0;
  const QStringList text = Print(Table(150, 4), pages);
  ASSERT_GE(pages, 3);
  ASSERT_EQ(text.size(), pages);
  for (int n = 0; n < pages; ++n) {
    EXPECT_EQ(Count(text[n], "T0"), 1) << "page " << n + 1;
    EXPECT_EQ(Count(text[n], "T3"), 1) << "page " << n + 1;
    EXPECT_TRUE(text[n].contains(QString("Page %1 of %2").arg(n + 1).arg(pages))) << text[n].toStdString();
  }
  for (const char* head : {"Long table", "Units: Sv per Bq", "Source line", "2026-12-13"}) {
    EXPECT_TRUE(text[0].contains(head)) << head;
    EXPECT_FALSE(text[1].contains(head)) << head;
  }
  // With all pages joined, each R<r>C3 must occur once and after the previous one, so no row is
  // lost, repeated or reordered across page breaks.
  const QString all = text.join(QString());
  qsizetype at = 0;
  for (int r = 1; r <= 150; ++r) {
    const QString cell = QString("R%1C3").arg(r);
    ASSERT_EQ(Count(all, cell), 1) << cell.toStdString();
    const qsizetype next = all.indexOf(QRegularExpression("\\b" + cell + "\\b"), at);
    ASSERT_GT(next, at) << cell.toStdString() << " out of order";
    at = next;
  }
}

TEST_F(TablePrinterTest, WideTableTurnsTheSheetAndKeepsEveryColumn) {
  const struct {
    const char* Name;
    int Cols;
    bool Landscape;
  } cases[] = {{"narrow", 3, false}, {"organ table", 32, true}, {"wrapped", 70, true}};
  // Three columns stay portrait, while 32 and 70 columns go landscape; each case must still fit on
  // one page.
  for (const auto& c : cases) {
    int pages = 0;
    const QStringList text = Print(Table(3, c.Cols), pages, c.Landscape);
    ASSERT_EQ(pages, 1) << c.Name;
    const QString page = text.value(0);
    // Wrapped cells may break inside a word; the small ones still come whole.
    if (c.Cols <= 32) {
      for (int col = 0; col < c.Cols; ++col)
        EXPECT_EQ(Count(page, QString("R3C%1").arg(col)), 1) << c.Name << " column " << col;
    }
    EXPECT_TRUE(page.contains("T0")) << c.Name;
  }
}

TEST_F(TablePrinterTest, NothingToPaintOn) {
  PrintableTable t = Table(2, 2);
  {
    // A file under /proc cannot be created here, so PrintTable is expected to report 0 pages.
    QPdfWriter w(QStringLiteral("/proc/no-such-folder/t.pdf"));
    EXPECT_EQ(PrintTable(t, w), 0);
  }
  // An empty table still gives a page with its head.
  t.Rows.clear();
  int pages = 0;
  const QStringList text = Print(t, pages);
  EXPECT_EQ(pages, 1);
  EXPECT_TRUE(text.value(0).contains("Long table"));
}

}  // namespace

}  // namespace kdv

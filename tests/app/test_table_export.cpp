// Every page's table saved as CSV, printed and exported as PDF from its
// context menu, opened and chosen from the keyboard.
#include "app/MixturePage.h"
#include "app/TableExport.h"
#include "dosedata/DoseTypes.h"
#include "support/ViewerPages.h"

#include <QContextMenuEvent>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include <unistd.h>

namespace kdv {

namespace {

// RFC 4180 read back: records of fields, every record ended by CR LF.
TableRows ReadCsv(const QByteArray& bytes) {
  // A quoted field takes every character, and a doubled quote gives one quote. Outside quotes, a
  // comma ends a field and CR LF ends a record, while a lone CR or LF stays in the field. For
  // example, `"a""b",c` followed by CR LF gives one record, [a"b, c].
  const QString s = QString::fromUtf8(bytes);
  TableRows rows;
  QStringList row;
  QString field;
  bool quoted = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    if (quoted) {
      if (ch != '"') field += ch;
      else if (i + 1 < s.size() && s[i + 1] == '"') field += s[++i];
      else quoted = false;
    } else if (ch == '"') {
      quoted = true;
    } else if (ch == ',') {
      row << field;
      field.clear();
    } else if (ch == '\r' && i + 1 < s.size() && s[i + 1] == '\n') {
      row << field;
      field.clear();
      rows.push_back(row);
      row.clear();
      ++i;
    } else {
      field += ch;
    }
  }
  // Any text left after the last CR LF, or a quote still open, means the file's last record was
  // not ended.
  EXPECT_TRUE(row.isEmpty() && field.isEmpty() && !quoted) << "the last record is not ended";
  return rows;
}

// The rows as the clipboard has them: a line break inside a cell is CR LF there.
QString AsCopyText(const TableRows& rows) {
  QString text;
  // Cells are joined by tabs and each record ends with CR LF. A cell "Dose\nSv" becomes
  // "Dose\r\nSv", the same as the page's own copy text.
  for (const QStringList& row : rows) text += row.join('\t').replace("\n", "\r\n") + "\r\n";
  return text;
}

// Runs pdftotext with layout to standard output and splits the result on form feeds. A trailing
// empty piece after the last form feed is dropped, so "A\fB\f" gives two pages.
QStringList PdfPages(const QString& file) {
  QProcess p;
  p.start("pdftotext", {"-layout", file, "-"});
  EXPECT_TRUE(p.waitForFinished(30000));
  QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
  return pages;
}

class TableExport : public Pages {
 protected:
  // The parts of one page's table that the tests use: the grid that gets the context menu, that
  // menu, the Copy action the commands must follow, the copy button, and the file name the save
  // dialog suggests.
  struct Page {
    const char* Name;
    QWidget* Grid;
    QMenu* Menu;
    QAction* Copy;
    QAbstractButton* CopyButton;
    QString FileName;  // without extension
  };

  // Replaces the dialogs. The save hook records the caption and suggested name in FAsked and
  // returns that name inside FFolder, or an empty string when FCancel is set. The print hook
  // writes a PDF to printed.pdf in FOut. Error boxes are caught in FErrors.
  void SetUp() override {
    Pages::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(FOut.isValid());
    FFolder = FOut.path();
    TableExportDialogs::SaveFileName = [this](QWidget*, const QString& caption, const QString& suggested,
                                              const QString&) {
      FAsked << caption + ": " + QFileInfo(suggested).fileName();
      // Only the suggested file name is kept; it goes into FFolder, which ReadOnlyFolder can point
      // somewhere else.
      return FCancel ? QString() : QDir(FFolder).filePath(QFileInfo(suggested).fileName());
    };
    TableExportDialogs::Print = [this](QPrinter& printer, QWidget*) {
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(FOut.filePath("printed.pdf"));
      return !FCancel;
    };
    ErrorReporterHook() = [this](QWidget*, const QString& m, const ErrorBox&) { FErrors << m; };
  }
  // The hooks capture this, so they are removed before the fixture goes away.
  void TearDown() override {
    TableExportDialogs::Reset();
    Pages::TearDown();
  }

  // The order is Materials, Radionuclides, Radon. The tests index pages [0] and [2] by this order,
  // and the expected FAsked lists follow it.
  std::vector<Page> AllPages(MainWindow& form) const {
    return {{"Materials", form.DPUIPage->sgDPUI, form.DPUIPage->pm_sgDPUI, form.DPUIPage->aDPUICopyToClipboard,
             form.DPUIPage->SpeedButton2, "Co-60"},
            {"Radionuclides", form.mixturePage->sgMixture, form.mixturePage->pm_sgMixture,
             form.mixturePage->aCopyToClipboard, form.mixturePage->SpeedButton3, "Radionuclides"},
            {"Radon", form.radonPage->sgRadon, form.radonPage->pmRadon, form.radonPage->aRadonCopy2Clipboard,
             form.radonPage->SpeedButton4, "Radon"}};
  }

  // Opens the menu from the keyboard and takes the item with Down and Return.
  static void Choose(const Page& page, const QString& item) {
    QContextMenuEvent e(QContextMenuEvent::Keyboard, QPoint(4, 4), page.Grid->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(page.Grid, &e);
    ASSERT_TRUE(page.Menu->isVisible()) << page.Name;
    // Presses Down at most once per action, until the active action has the wanted text. An item
    // that is not there fails the assert below instead of looping forever.
    for (int i = 0; i < page.Menu->actions().size() && !(page.Menu->activeAction() && page.Menu->activeAction()->text() == item); ++i)
      QTest::keyClick(page.Menu, Qt::Key_Down);
    ASSERT_TRUE(page.Menu->activeAction() && page.Menu->activeAction()->text() == item) << page.Name << " " << item.toStdString();
    QTest::keyClick(page.Menu, Qt::Key_Return);
    EXPECT_FALSE(page.Menu->isVisible());
  }
  static QString Copied(const Page& page) {
    QApplication::clipboard()->clear();
    QTest::mouseClick(page.CopyButton, Qt::LeftButton);
    return Clipboard();
  }
  // The file is read from FFolder under the page's name plus ".csv", where the save hook placed
  // it.
  QByteArray SavedCsv(const Page& page) {
    Choose(page, QString::fromUtf8("Save as CSV\u2026"));
    QFile f(QDir(FFolder).filePath(page.FileName + ".csv"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << page.Name;
    return f.readAll();
  }
  // A folder even root cannot write to.
  QString ReadOnlyFolder() {
    // Root ignores permission bits, so it gets /proc, where no file can be created. Anyone else
    // gets a new folder with owner read and execute only.
    if (geteuid() == 0) return QStringLiteral("/proc");
    EXPECT_TRUE(QDir(FOut.path()).mkdir("ro"));
    const QString dir = FOut.filePath("ro");
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    return dir;
  }

  QTemporaryDir FOut;
  QString FFolder;
  bool FCancel = false;
  QStringList FAsked, FErrors;
};

// In each menu, Copy must be followed by a separator and then Save as CSV, Print and Export as
// PDF, so at least five actions from Copy on.
TEST_F(TableExport, EveryMenuOffersTheCommandsAfterCopy) {
  MainWindow& form = Start();
  for (const Page& page : AllPages(form)) {
    const QList<QAction*> actions = page.Menu->actions();
    const qsizetype at = actions.indexOf(page.Copy);
    ASSERT_GE(at, 0) << page.Name;
    ASSERT_GE(actions.size(), at + 5) << page.Name;
    EXPECT_TRUE(actions[at + 1]->isSeparator()) << page.Name;
    EXPECT_EQ(actions[at + 2]->text(), QString::fromUtf8("Save as CSV\u2026")) << page.Name;
    EXPECT_EQ(actions[at + 3]->text(), QString::fromUtf8("Print\u2026")) << page.Name;
    EXPECT_EQ(actions[at + 4]->text(), QString::fromUtf8("Export as PDF\u2026")) << page.Name;
  }
  // The Radionuclides menu still ends with its AMAD help item, so the commands go in after Copy
  // and are not simply appended at the end.
  EXPECT_EQ(form.mixturePage->pm_sgMixture->actions().last(), form.mixturePage->aAMADHelpContext);
}

TEST_F(TableExport, CsvHoldsTheCopyTextCells) {
  MainWindow& form = Start();
  ASSERT_GE(form.mixturePage->sgMixture->RowCount(), 2);
  // Turns on the radon organ columns, whose title has a line break, so the CSV must quote a field
  // that holds a newline.
  QTest::mouseClick(form.radonPage->sbPlusRadon, Qt::LeftButton);  // a title with a line break inside
  for (const Page& page : AllPages(form)) {
    const QString copy = Copied(page);
    ASSERT_FALSE(copy.isEmpty()) << page.Name;
    EXPECT_EQ(AsCopyText(ReadCsv(SavedCsv(page))), copy) << page.Name;
  }
  // Each save asks once, in page order, with its caption and suggested name.
  EXPECT_EQ(FAsked, QStringList({"Save as CSV: Co-60.csv", "Save as CSV: Radionuclides.csv", "Save as CSV: Radon.csv"}));
  EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
}

TEST_F(TableExport, CsvWritesPointsInACommaLocale) {
  const std::string oldC = std::setlocale(LC_NUMERIC, nullptr);
  if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) GTEST_SKIP() << "de_DE.UTF-8 is not installed (Debian: locales-all)";
  const QLocale oldQt;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  // The size lists are rebuilt under the German locale so that "0,3" is offered; they are rebuilt
  // again at the end, after the locale is restored.
  InitAMADStrings();  // the sizes as a German user's pick lists offer them
  {
    MainWindow& form = Start();
    // A size with a decimal and the intake and dose columns on the Radionuclides page.
    MixtureTable& mixture = form.mixturePage->Table();
    mixture.SetEditText(mcRoute, 1, "Inhalation");
    mixture.SetEditText(mcSize, 1, "0,3");
    ASSERT_EQ(form.mixturePage->sgMixture->Cells(mcSize, 1), "0,3");
    mixture.SetDosesShown(true);
    mixture.SetIntakeBq(1, 1500);
    for (const Page& page : AllPages(form)) {
      const QString copy = Copied(page);
      // The copy must hold a number with a decimal comma in E notation, such as "\t1,5E-08".
      ASSERT_TRUE(copy.contains(QRegularExpression("\t\\d,\\d+E-\\d+"))) << page.Name;
      // Every number with a point; the texts' ", " stay.
      const QString expected = QString(copy).replace(QRegularExpression("(\\d),(\\d)"), "\\1.\\2");
      EXPECT_EQ(AsCopyText(ReadCsv(SavedCsv(page))), expected) << page.Name;
      // The page itself still shows the user's separator.
      EXPECT_EQ(Copied(page), copy) << page.Name;
    }
    FForm.reset();
  }
  QLocale::setDefault(oldQt);
  std::setlocale(LC_NUMERIC, oldC.c_str());
  InitAMADStrings();
}

TEST_F(TableExport, PrintedAndExportedTablesBreakAcrossPages) {
  if (QStandardPaths::findExecutable("pdftotext").isEmpty())
    GTEST_SKIP() << "pdftotext is not installed (Debian: poppler-utils)";
  MainWindow& form = Start();
  MaterialsPage& m = *form.DPUIPage;
  // Every particle size and the organ columns: a table of several pages.
  m.aSelectAllAMAD->trigger();
  // The plus button turns on the organ columns, which widens the table to every organ.
  QTest::mouseClick(m.sbPlusDPUI, Qt::LeftButton);
  const Page page = AllPages(form)[0];
  const TableRows rows = SplitCopyText(Copied(page));
  // More than 60 rows are needed so that the table runs over several printed pages.
  ASSERT_GT(rows.size(), 60u);
  const QString lastMaterial = rows[rows.size() - 2][0];

  // Export asks for a file name, but Print goes through the print hook only, so FAsked holds just
  // the export.
  Choose(page, QString::fromUtf8("Export as PDF\u2026"));
  Choose(page, QString::fromUtf8("Print\u2026"));
  EXPECT_EQ(FAsked, QStringList({"Export as PDF: Co-60.pdf"}));
  for (const QString& file : {QDir(FFolder).filePath("Co-60.pdf"), FOut.filePath("printed.pdf")}) {
    const QStringList pages = PdfPages(file);
    ASSERT_GE(pages.size(), 2) << file.toStdString();
    for (int n = 0; n < pages.size(); ++n) {
      // Every page repeats the header row, including the first column and the last organ column,
      // and numbers itself as "Page n of N".
      EXPECT_TRUE(pages[n].contains("Material")) << "page " << n + 1;
      EXPECT_TRUE(pages[n].contains("Uterus")) << "page " << n + 1;
      EXPECT_TRUE(pages[n].contains(QString("Page %1 of %2").arg(n + 1).arg(pages.size()))) << "page " << n + 1;
    }
    EXPECT_TRUE(pages[0].contains("Radionuclide Co-60, age group Adult"));
    EXPECT_TRUE(pages[0].contains("Units: Sv per Bq"));
    EXPECT_TRUE(pages[0].contains(QDate::currentDate().toString(Qt::ISODate)));
    // The first 20 characters of the last material, with whitespace simplified, must appear on the
    // final page, so no rows are cut off at the end.
    EXPECT_TRUE(pages.last().simplified().contains(lastMaterial.simplified().left(20))) << lastMaterial.toStdString();
  }
  EXPECT_TRUE(FErrors.isEmpty()) << FErrors.join('\n').toStdString();
}

TEST_F(TableExport, CancelledOrUnwritableLosesNothing) {
  MainWindow& form = Start();
  const Page page = AllPages(form)[2];
  const QString copy = Copied(page);
  FCancel = true;
  // With every dialog cancelled, none of the three commands may write into FOut or report an
  // error.
  for (const char* item : {"Save as CSV\u2026", "Print\u2026", "Export as PDF\u2026"}) Choose(page, QString::fromUtf8(item));
  EXPECT_TRUE(QDir(FOut.path()).isEmpty());
  EXPECT_TRUE(FErrors.isEmpty());

  FCancel = false;
  // Print is left out here because its hook writes to FOut, not FFolder. Saving and exporting into
  // the unwritable folder must each give exactly one error naming the file in native separators,
  // and must leave no file behind.
  FFolder = ReadOnlyFolder();
  const std::pair<const char*, const char*> commands[] = {{"Save as CSV\u2026", "Radon.csv"},
                                                          {"Export as PDF\u2026", "Radon.pdf"}};
  for (const auto& [item, name] : commands) {
    FErrors.clear();
    Choose(page, QString::fromUtf8(item));
    ASSERT_EQ(FErrors.size(), 1) << item;
    const QString file = QDir(FFolder).filePath(name);
    EXPECT_TRUE(FErrors[0].startsWith("Cannot save \"" + QDir::toNativeSeparators(file) + "\": ")) << FErrors[0].toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
  }
  // Failed or cancelled commands leave the page's copy text unchanged.
  EXPECT_EQ(Copied(page), copy);
}

}  // namespace

}  // namespace kdv

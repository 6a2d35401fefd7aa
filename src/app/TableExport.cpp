/*
 * Saves, prints and exports page tables. AddTableExportActions adds three menu actions that ask
 * the page for a fresh PageTable on each use, then go through the replaceable dialogs of
 * TableExportDialogs and the writers here. CSV and PDF are built in memory and written whole by
 * WriteWholeFile; each failure is reported with ReportError and returns false.
 */
#include "app/TableExport.h"

#include "app/AppTitle.h"
#include "grid/widgets/TablePrinter.h"
#include "settings/WholeFile.h"
#include "text/widgets/ReportError.h"

#include <QAction>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>

namespace kdv {

namespace {

QString StandardSaveFileName(QWidget* parent, const QString& caption, const QString& suggested, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

bool StandardPrintDialog(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  return dialog.exec() == QDialog::Accepted;
}

QString SuggestedPath(const PageTable& table, const QString& extension) {
  // An empty name becomes "Table", and slashes become underscores so the name stays one file:
  // "A/B" gives "A_B.csv" in Documents, or in the home folder when Documents has no location.
  QString name = table.Name.isEmpty() ? QStringLiteral("Table") : table.Name;
  name.replace(QLatin1Char('/'), QLatin1Char('_'));
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  return QDir(folder.isEmpty() ? QDir::homePath() : folder).filePath(name + extension);
}

// The date on paper is the day it is printed.
PrintableTable Printable(const PageTable& table) { return MakePrintable(table, QDate::currentDate()); }

QAction* NewAction(QWidget* page, const char* name, const QString& text) {
  auto* a = new QAction(text, page);
  a->setObjectName(QString::fromLatin1(name));
  return a;
}

}  // namespace

// The actions call the dialogs through these; Reset puts back the Qt dialogs.
std::function<QString(QWidget*, const QString&, const QString&, const QString&)> TableExportDialogs::SaveFileName =
    StandardSaveFileName;
std::function<bool(QPrinter&, QWidget*)> TableExportDialogs::Print = StandardPrintDialog;

void TableExportDialogs::Reset() {
  SaveFileName = StandardSaveFileName;
  Print = StandardPrintDialog;
}

bool SaveTableAsCsv(QWidget* parent, const PageTable& table, const QString& fileName) {
  QString error;
  if (WriteWholeFile(fileName, PageCsv(table), error)) return true;
  ReportError(parent, error);
  return false;
}

bool ExportTableAsPdf(QWidget* parent, const PageTable& table, const QString& fileName) {
  // Painted in memory first: a file that cannot be written is found before
  // anything is replaced.
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  const PrintableTable printable = Printable(table);
  {
    QPdfWriter pdf(&buffer);
    pdf.setTitle(table.Caption);
    pdf.setCreator(QString::fromLatin1(AppTitle));
    // 600 dpi on A4 with 15 mm margins on every side.
    pdf.setResolution(600);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
    // Portrait or landscape is chosen from the table before anything is painted.
    ChooseOrientation(printable, pdf);
    // PrintTable returns the number of pages; zero means nothing was drawn. The block ends the
    // writer before the buffer is read.
    if (PrintTable(printable, pdf) == 0) {
      ReportError(parent, QStringLiteral("Cannot make the PDF file %1").arg(fileName));
      return false;
    }
  }
  QString error;
  if (WriteWholeFile(fileName, buffer.data(), error)) return true;
  ReportError(parent, error);
  return false;
}

bool PrintPageTable(QWidget* parent, const PageTable& table, QPrinter& printer) {
  if (PrintTable(Printable(table), printer) > 0) return true;
  // The message names the output file when printing to a file, otherwise the printer.
  ReportError(parent, printer.outputFileName().isEmpty()
                          ? QStringLiteral("Cannot print the table on %1").arg(printer.printerName())
                          : QStringLiteral("Cannot print the table to %1").arg(printer.outputFileName()));
  return false;
}

QPrintPreviewDialog* NewTablePrintPreview(QWidget* parent, const PageTable& table) {
  // Parented to the caller's widget; the caller shows it.
  auto* dialog = new QPrintPreviewDialog(parent);
  dialog->setWindowTitle(QStringLiteral("Print Preview"));
  const PrintableTable printable = Printable(table);
  ChooseOrientation(printable, *dialog->printer());
  // The table is kept by value, so every repaint of the preview draws the same table with the date
  // of the dialog's making.
  QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                   [printable](QPrinter* printer) { PrintTable(printable, *printer); });
  return dialog;
}

void AddTableExportActions(QMenu* menu, QAction* after, QWidget* page, PageTableSource source) {
  QAction* csv = NewAction(page, "aSaveTableAsCsv", QString::fromUtf8("Save as CSV\u2026"));
  QAction* print = NewAction(page, "aPrintTable", QString::fromUtf8("Print\u2026"));
  QAction* pdf = NewAction(page, "aExportTableAsPdf", QString::fromUtf8("Export as PDF\u2026"));
  // Asks for the file, then writes the table the page describes into it.
  auto saveAs = [page, source](bool pointDecimals, const QString& caption, const QString& extension,
                               const QString& filter, bool (*write)(QWidget*, const PageTable&, const QString&)) {
    const PageTable table = source(pointDecimals);
    const QString file = TableExportDialogs::SaveFileName(page, caption, SuggestedPath(table, extension), filter);
    // An empty name means the dialog was cancelled: nothing is written.
    if (!file.isEmpty()) write(page, table, file);
  };
  QObject::connect(csv, &QAction::triggered, page, [saveAs] {
    // CSV always gets point decimals; PDF and print get the ordinary ones.
    saveAs(true, QStringLiteral("Save as CSV"), QStringLiteral(".csv"),
           QStringLiteral("CSV files (*.csv);;All files (*)"), SaveTableAsCsv);
  });
  QObject::connect(print, &QAction::triggered, page, [page, source] {
    const PageTable table = source(false);
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(table.Caption);
    // The orientation is set before the dialog opens, so the dialog starts with it.
    ChooseOrientation(Printable(table), printer);
    if (TableExportDialogs::Print(printer, page)) PrintPageTable(page, table, printer);
  });
  QObject::connect(pdf, &QAction::triggered, page, [saveAs] {
    saveAs(false, QStringLiteral("Export as PDF"), QStringLiteral(".pdf"),
           QStringLiteral("PDF files (*.pdf);;All files (*)"), ExportTableAsPdf);
  });
  const QList<QAction*> actions = menu->actions();
  const qsizetype at = actions.indexOf(after);
  // The action after `after`; when `after` is last or absent this is null, and the separator and
  // items are appended at the end.
  QAction* before = at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr;
  menu->insertSeparator(before);
  menu->insertActions(before, {csv, print, pdf});
}

}  // namespace kdv

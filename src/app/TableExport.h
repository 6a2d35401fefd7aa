// "Save as CSV…", "Print…" and "Export as PDF…" in a page's context menu,
// all three fed by one function of the page that describes its table.
#pragma once

#include "grid/TableFile.h"

#include <QString>
#include <functional>

class QAction;
class QMenu;
class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace kdv {

// The page's table; with pointDecimals its numbers are built under a
// DecimalPointOverride (for files that must read the same anywhere).
using PageTableSource = std::function<PageTable(bool pointDecimals)>;

// The dialogs the commands open, replaced by tests.
struct TableExportDialogs {
  // The file to write, or empty when cancelled; suggested holds the default name.
  static std::function<QString(QWidget* parent, const QString& caption, const QString& suggested,
                               const QString& filter)>
      SaveFileName;
  // Settles the printer; false when cancelled.
  static std::function<bool(QPrinter& printer, QWidget* parent)> Print;
  // Puts the standard dialogs back.
  static void Reset();
};

// Adds the three commands after `after` (at the end when it is not in the menu).
void AddTableExportActions(QMenu* menu, QAction* after, QWidget* page, PageTableSource source);

// The commands themselves. Each reports its failure in an error box that
// names the file and leaves any file already there as it was.
bool SaveTableAsCsv(QWidget* parent, const PageTable& table, const QString& fileName);
bool ExportTableAsPdf(QWidget* parent, const PageTable& table, const QString& fileName);
bool PrintPageTable(QWidget* parent, const PageTable& table, QPrinter& printer);

// A print preview of the table (not shown yet).
QPrintPreviewDialog* NewTablePrintPreview(QWidget* parent, const PageTable& table);

}  // namespace kdv

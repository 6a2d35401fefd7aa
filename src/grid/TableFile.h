// A page's table outside the window: cells read back from its copy text,
// RFC 4180 CSV for spreadsheets, and the pieces a printed page shows.
#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace kdv {

using TableRows = std::vector<QStringList>;

// Rows end in CR LF (the last one may not), cells are separated by tabs.
// Empty lines stay as rows of one empty cell.
TableRows SplitCopyText(const QString& text);

// Comma-separated, CR LF after every record, UTF-8 without a byte order
// mark; a field holding a comma, a quote, CR or LF is quoted, its quotes
// doubled.
QByteArray CsvText(const TableRows& rows);

// What the save and print commands ask of a page.
struct PageTable {
  QString Name;       // the default file name, without extension
  QString CopyText;   // what Copy to Clipboard puts on the clipboard
  int HeadLines = 0;  // lines of the copy text above the table itself
  QString Foot;       // the copy text's foot (the data source lines)
  QString Caption;
  QString Units;
  int TitleRows = 1;  // rows of column titles
};

// A table as it is printed: the head, then the rows, the first TitleRows of
// them again at the top of every page.
struct PrintableTable {
  QString Caption;
  QString Units;
  QString Source;  // data source line(s), may be empty
  QString Date;    // yyyy-MM-dd
  int TitleRows = 1;
  TableRows Rows;
  int ColumnCount() const;
};

// The copy text's table without its head and foot lines and without blank
// rows; markup line breaks become line breaks and other tags go.
PrintableTable MakePrintable(const PageTable& table, const QDate& date);

// The table as a CSV file holds it: the copy text's rows, head lines first.
QByteArray PageCsv(const PageTable& table);

}  // namespace kdv

/*
 * Turns a page table's copy text (rows split by CR LF, cells by tabs) into rows of cells, then
 * into CSV bytes or a table ready for printing. SplitCopyText is the one parser both paths share.
 * PageCsv passes its rows straight to CsvText. MakePrintable first cuts off the foot, then the
 * head lines, then drops blank rows and removes markup, and stores what is left with the caption,
 * units, source and date.
 */
#include "grid/TableFile.h"

#include "text/MarkupText.h"

#include <QRegularExpression>
#include <algorithm>

namespace kdv {

TableRows SplitCopyText(const QString& text) {
  TableRows rows;
  QStringList lines = text.split(QStringLiteral("\r\n"));
  // A trailing CR LF leaves one empty string after the split. Dropping it keeps "a\r\nb\r\n" at
  // two rows, and empty text gives no rows. A blank line in the middle stays as a row holding one
  // empty cell.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  rows.reserve(lines.size());
  // split keeps empty parts, so "x\t\ty" becomes three cells and each row's width follows its own
  // tab count.
  for (const QString& line : lines) rows.push_back(line.split(QLatin1Char('\t')));
  return rows;
}

namespace {

void AppendField(QByteArray& out, const QString& field) {
  const QByteArray bytes = field.toUtf8();
  // The test runs on the UTF-8 bytes. Multi-byte UTF-8 sequences never contain these ASCII bytes,
  // so only the four listed characters cause quoting.
  if (!bytes.contains(',') && !bytes.contains('"') && !bytes.contains('\r') && !bytes.contains('\n')) {
    out += bytes;
    return;
  }
  out += '"';
  for (char c : bytes) {
    // Each quote is written twice, so a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

}  // namespace

QByteArray CsvText(const TableRows& rows) {
  QByteArray out;
  for (const QStringList& row : rows) {
    for (int c = 0; c < row.size(); ++c) {
      // Each row is written with its own cell count; short rows are not padded.
      if (c > 0) out += ',';
      AppendField(out, row[c]);
    }
    out += "\r\n";
  }
  return out;
}

int PrintableTable::ColumnCount() const {
  qsizetype n = 0;
  // Rows can differ in length, so the widest row sets the count. No rows gives 0.
  for (const QStringList& row : Rows) n = std::max(n, row.size());
  return static_cast<int>(n);
}

PrintableTable MakePrintable(const PageTable& table, const QDate& date) {
  PrintableTable p;
  p.Caption = table.Caption;
  p.Units = table.Units;
  p.Source = table.Foot.trimmed();
  p.Source.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  p.Date = date.toString(Qt::ISODate);
  p.TitleRows = table.TitleRows;
  QString text = table.CopyText;
  // The foot is removed only when the copy text ends with exactly the untrimmed Foot.
  if (!table.Foot.isEmpty() && text.endsWith(table.Foot)) text.chop(table.Foot.size());
  TableRows rows = SplitCopyText(text);
  // HeadLines is clamped to 0..row count, so a negative value removes nothing and too large a
  // value removes every row. For example, 3 head lines with 2 rows removes both.
  rows.erase(rows.begin(), rows.begin() + std::min<qsizetype>(std::max(0, table.HeadLines), rows.size()));
  static const QRegularExpression lineBreak(QStringLiteral("<br\\s*/?>"), QRegularExpression::CaseInsensitiveOption);
  for (QStringList& row : rows) {
    // Only a row of one empty cell counts as blank; a row of tabs alone is kept.
    if (row.size() == 1 && row[0].isEmpty()) continue;
    // <br>, <br/> and <BR /> become newlines before the tags are stripped, so they survive as line
    // breaks; the replacement works on a copy of the cell.
    for (QString& cell : row) cell = StripMarkupTags(QString(cell).replace(lineBreak, QStringLiteral("\n")));
    p.Rows.push_back(std::move(row));
  }
  // TitleRows cannot exceed the rows kept. For example, 2 title rows with one row left becomes 1.
  p.TitleRows = std::clamp(p.TitleRows, 0, static_cast<int>(p.Rows.size()));
  return p;
}

// Unlike MakePrintable, this uses the whole copy text, head and foot lines included.
QByteArray PageCsv(const PageTable& table) { return CsvText(SplitCopyText(table.CopyText)); }

}  // namespace kdv

// What a screen reader reads of a table, in the shape of a copy text.
#pragma once

#include <QAccessible>
#include <QStringList>

namespace kdv {

// One tab-separated line per accessible row; a merged cell's text stands in
// its first row and column, as the copy texts have it.
inline QStringList AccessibleTableLines(QAccessibleInterface* table) {
  QStringList lines;
  QAccessibleTableInterface* t = table ? table->tableInterface() : nullptr;
  if (!t) return lines;
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < t->columnCount(); ++c) {
      QAccessibleInterface* cell = t->cellAt(r, c);
      QAccessibleTableCellInterface* ci = cell ? cell->tableCellInterface() : nullptr;
      cells << (ci && ci->rowIndex() == r && ci->columnIndex() == c ? cell->text(QAccessible::Name) : QString());
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  return lines;
}

// The table lines of a copy text: the given number of head lines and the
// closing notice line left out.
inline QStringList CopyTableLines(const QString& copy, int headLines, const QString& notice) {
  QStringList lines = copy.split(QStringLiteral("\r\n"));
  while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == notice)) lines.removeLast();
  return lines.mid(headLines);
}

}  // namespace kdv

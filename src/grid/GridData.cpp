/*
 * Holds a table's texts in one row-major vector, with a width per column and a height per row.
 * Reads outside the table give an empty text, while writes outside throw. GridToStr walks the
 * cells into tab-separated lines.
 */
#include "grid/GridData.h"

#include <algorithm>
#include <stdexcept>

namespace {
// A single static object, so the reference handed out for out-of-range reads stays valid.
const QString Empty;
}

void TXJGridData::SetSize(int cols, int rows) {
  cols = std::max(cols, 0);
  rows = std::max(rows, 0);
  // The row stride changes with the column count, so the overlapping block is moved into a new
  // vector: going from 3x2 to 2x4 keeps cells (0..1, 0..1) and leaves the rest empty.
  std::vector<QString> cells(static_cast<size_t>(cols) * rows);
  for (int r = 0; r < std::min(rows, FRows); ++r)
    for (int c = 0; c < std::min(cols, FCols); ++c) cells[r * cols + c] = std::move(FCells[r * FCols + c]);
  FCells = std::move(cells);
  FColWidths.resize(cols, DefaultColWidth);
  FRowHeights.resize(rows, DefaultRowHeight);
  FCols = cols;
  FRows = rows;
}

const QString& TXJGridData::Cell(int col, int row) const {
  if (col < 0 || col >= FCols || row < 0 || row >= FRows) return Empty;
  return FCells[static_cast<size_t>(row) * FCols + col];
}

void TXJGridData::SetCell(int col, int row, const QString& text) {
  if (col < 0 || col >= FCols || row < 0 || row >= FRows) throw std::out_of_range("Grid index out of range");
  FCells[static_cast<size_t>(row) * FCols + col] = text;
}

void TXJGridData::ClearRows(int fromRow) {
  for (int r = std::max(fromRow, 0); r < FRows; ++r)
    for (int c = 0; c < FCols; ++c) FCells[static_cast<size_t>(r) * FCols + c].clear();
}

QString TXJGridData::GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& excluded,
                               const TRowFilter& rowFilter, const TRowFilter& colFilter) const {
  const int lines = Transpose ? FCols : FRows;
  const int fields = Transpose ? FRows : FCols;
  // Fields are columns, or rows when transposed; excluded indexes apply only without Transpose.
  std::vector<bool> taken(fields, true);
  for (int f = 0; f < fields; ++f) {
    if (VisibleOnly) taken[f] = Transpose ? FRowHeights[f] > 0 : FColWidths[f] > 0;
  }
  if (!Transpose)
    for (int c : excluded)
      if (c >= 0 && c < fields) taken[c] = false;
  // The last taken field ends each line without a trailing tab; with no field taken, the result is
  // empty whatever the lines.
  int last = -1;
  for (int f = 0; f < fields; ++f)
    if (taken[f]) last = f;
  if (last < 0) return QString();

  QString out;
  for (int l = 0; l < lines; ++l) {
    if (VisibleOnly && (Transpose ? FColWidths[l] < 1 : FRowHeights[l] <= 0)) continue;
    const TRowFilter& filter = Transpose ? colFilter : rowFilter;
    if (filter && !filter(l)) continue;
    for (int f = 0; f <= last; ++f) {
      if (!taken[f]) continue;
      out += Transpose ? Cell(l, f) : Cell(f, l);
      if (f != last) out += '\t';
    }
    out += QStringLiteral("\r\n");
  }
  return out;
}

QString TXJGridData::CopyText(const QString& head, const QString& foot, bool VisibleOnly, bool Transpose,
                              const std::vector<int>& excluded, const TRowFilter& rowFilter) const {
  QString text = GridToStr(VisibleOnly, Transpose, excluded, rowFilter);
  if (!head.isEmpty()) text = head + QStringLiteral("\r\n") + text;
  // The grid text already ends in CR LF, so the foot follows an empty line.
  if (!foot.isEmpty()) text += QStringLiteral("\r\n") + foot;
  return text;
}

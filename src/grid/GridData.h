// The cells and structure of a table, without any widget: what the pages
// build and what the grid shows and exports as tab-separated text.
#pragma once

#include <QString>
#include <functional>
#include <vector>

struct TXJGridMerge {
  int Col = 0, Row = 0, ColSpan = 1, RowSpan = 1;
};

class TXJGridData {
 public:
  static constexpr int DefaultColWidth = 80;
  static constexpr int DefaultRowHeight = 20;

  void SetSize(int cols, int rows);  // keeps what fits
  int ColCount() const { return FCols; }
  int RowCount() const { return FRows; }
  int FixedCols = 0;
  int FixedRows = 0;

  const QString& Cell(int col, int row) const;
  void SetCell(int col, int row, const QString& text);
  void ClearRows(int fromRow);  // empties every cell of those rows

  // A width or height <= 0 hides the column or row.
  int ColWidth(int col) const { return FColWidths.at(col); }
  void SetColWidth(int col, int w) { FColWidths.at(col) = w; }
  int RowHeight(int row) const { return FRowHeights.at(row); }
  void SetRowHeight(int row, int h) { FRowHeights.at(row) = h; }

  std::vector<TXJGridMerge> Merges;

  using TRowFilter = std::function<bool(int row)>;
  // Rows of tab-separated cell texts ending in CR LF. VisibleOnly leaves out
  // hidden rows and columns; excluded columns are left out; a row filter
  // returning false leaves its row out.
  QString GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& AExcludedCols = {},
                    const TRowFilter& rowFilter = nullptr, const TRowFilter& colFilter = nullptr) const;
  // The head text, CR LF, the grid text (and CR LF + foot text when given).
  QString CopyText(const QString& AHeadStr, const QString& AFootStr, bool VisibleOnly, bool Transpose,
                   const std::vector<int>& AExcludedCols = {}, const TRowFilter& rowFilter = nullptr) const;

 private:
  int FCols = 0, FRows = 0;
  std::vector<QString> FCells;  // row major
  std::vector<int> FColWidths, FRowHeights;
};

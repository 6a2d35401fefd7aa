// A grid as tab-separated text: for the clipboard and for saved tables.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace kdv {

class GridStore;

// The tab-separated export's settings.
struct TextExportOptions {
  bool UseSubstStrForBoolean = true, UseSubstStrForRBBoolean = true, UseTabInsteadOf_CR_LF = false;
  QString SubstStrForFalseBoolean, SubstStrForTrueBoolean, SubstStrForFalseRBBoolean, SubstStrForTrueRBBoolean;
  QString DelimBetweenBooleanSubstAndCell, DelimBetweenRBBooleanSubstAndCell;
};
struct TextExportBoolOptions {
  bool UseSubstStr = false;
  QString SubstStrForFalse, SubstStrForTrue, DelimBetweenSubstAndCell;
};

// Reads the grid's cells, its export options and its export events.
class GridTextExport {
 public:
  using RowFilter = std::function<bool(int)>;
  explicit GridTextExport(const GridStore& grid) : FGrid(grid) {}

  // Rows of tab-separated cell texts ending in CR LF. VisibleOnly leaves out
  // hidden rows and columns; excluded columns are left out; a filter (or,
  // without one, the OnConvertRowToStr/OnConvertColToStr events) returning
  // false leaves its row (column when transposed) out.
  QString GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& AExcludedCols = {},
                    const RowFilter& rowFilter = nullptr, const RowFilter& colFilter = nullptr) const;
  // The head text, CR LF, the grid text (and CR LF + foot text when given).
  QString CopyText(const QString& AHeadStr, const QString& AFootStr, bool VisibleOnly, bool Transpose,
                   const std::vector<int>& AExcludedCols = {}, const RowFilter& rowFilter = nullptr) const;
  // Writes (or appends after an empty line) the caption line and the text; throws on file errors.
  void SaveToFile(const QString& fileName, const QString& caption, bool appendIfExists, bool VisibleOnly,
                  bool Transpose, const std::vector<int>& AExcludedCols = {}) const;

 private:
  const GridStore& FGrid;
};

}  // namespace kdv

// The cell store of a table, without any widget: texts and per-cell objects,
// counts and extents, enabled and hidden rows, and the parts it keeps: the
// column settings (GridColumns), merged title cells (GridMerges), sorting
// (GridSorter) and the tab-separated text export (GridTextExport). The pages
// fill it; the grid control shows it and repaints on its change notices.
#pragma once

#include "grid/CellData.h"
#include "grid/CellValueType.h"
#include "grid/EGridError.h"
#include "grid/GridChange.h"
#include "grid/GridColumns.h"
#include "grid/GridLine.h"
#include "grid/GridMerges.h"
#include "grid/GridRect.h"
#include "grid/GridSorter.h"
#include "grid/GridTextExport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

// Events of the store; each is raised only when set. Result parameters come
// in holding their default.
struct GridStoreEvents {
  std::function<void(int from, int to)> OnColumnMoved, OnRowMoved;
  std::function<void(int i1, int i2)> OnExchangeColumns, OnExchangeRows;
  std::function<void(int col, int row, int& left, int& top, int& right, int& bottom)> OnGetFixedMergedCells;
  std::function<void(int sortCol)> OnAfterSort;
  std::function<void(int row, bool& include)> OnConvertRowToStr;
  std::function<void(int col, bool& include)> OnConvertColToStr;
  std::function<void(int col, TextExportBoolOptions& options)> OnGetConvertToStrBoolOptions;
};

class GridStore {
 public:
  GridStore();
  ~GridStore();
  GridStore(const GridStore&) = delete;
  GridStore& operator=(const GridStore&) = delete;

  // ---- change notification
  using ChangeHandler = std::function<void(const GridChange&)>;
  int AddChangeHandler(ChangeHandler h);  // returns a key for RemoveChangeHandler
  void RemoveChangeHandler(int key);
  // Inside an update bracket notices collapse into one gcAll at the end.
  void BeginUpdate();
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }
  GridStoreEvents& Events() { return FEvents; }
  const GridStoreEvents& Events() const { return FEvents; }

  // ---- counts and extents
  int ColCount() const { return FColumns.Count(); }
  int RowCount() const { return FRowCount; }
  void SetColCount(int n);  // n <= 0 becomes 1; texts beyond stay stored
  void SetRowCount(int n);
  void SetSize(int cols, int rows);
  int FixedCols() const { return FFixedCols; }
  int FixedRows() const { return FFixedRows; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  bool IsFixed(int col, int row) const { return col < FFixedCols || row < FFixedRows; }

  int DefaultColWidth() const { return FDefaultColWidth; }
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultColWidth(int w);
  void SetDefaultRowHeight(int h);
  int GridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int w);
  // A width or height <= 0 hides the column or row. ColWidth is the displayed
  // width (auto-scaled when that applies); StoredColWidth the set one.
  int ColWidth(int col) const;
  int StoredColWidth(int col) const;
  void SetColWidth(int col, int w);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int h);
  bool HasColWidths() const { return !FColWidths.empty(); }
  bool HasRowHeights() const { return !FRowHeights.empty(); }
  bool TabStop(int col) const;
  void SetTabStop(int col, bool v);

  // Proportional widths: a column with a weight > 0 takes a share of the free
  // client width; the widget tells the store its client width.
  bool AutoScaleEnabled() const { return FAutoEnabled; }
  void SetAutoScaleEnabled(bool v);
  int AutoScaleDefaultColWidth() const { return FAutoDefault; }
  void SetAutoScaleDefaultColWidth(int w);  // <= 0 becomes 1; drops the weights
  int AutoScaleWeight(int col) const;
  void SetAutoScaleWeight(int col, int w);  // < 0 becomes 0
  // An auto-scaled column is never narrower than this (the width of what it
  // shows, which the widget measures): the table scrolls sideways instead.
  int AutoScaleMinWidth(int col) const;
  void SetAutoScaleMinWidth(int col, int w);  // < 0 becomes 0
  int ClientWidth() const { return FClientWidth; }
  void SetClientWidth(int w);
  bool IsAutoScaled(int col) const;

  // ---- cells
  QString DefaultStringValue() const { return FDefaultStringValue; }
  void SetDefaultStringValue(const QString& s);
  bool DefaultBooleanValue() const { return FDefaultBooleanValue; }
  void SetDefaultBooleanValue(bool v);
  CellValueType DefaultCellValueType() const { return FColumns.DefaultType(); }
  void SetDefaultCellValueType(CellValueType t);

  // The stored text ("" when none); reading never creates anything.
  const QString& RawText(int col, int row) const;
  // The cell text: typed columns read as their values, empty cells as the default.
  QString Cell(int col, int row) const;
  // What a cell shows: unassigned typed cells stay empty unless the column
  // shows them; stored float texts are shown as stored.
  QString DisplayText(int col, int row) const;
  // A different text frees the cell's caption (unless CaptionEditorMode).
  void SetCell(int col, int row, const QString& text);
  void* Object(int col, int row) const;
  void SetObject(int col, int row, void* obj);
  const CellData* CellObject(int col, int row) const;
  // Empties every stored cell of the rows from fromRow on, counted or not.
  void ClearRows(int fromRow);
  bool CaptionEditorMode() const { return FCaptionEditorMode; }
  void SetCaptionEditorMode(bool v) { FCaptionEditorMode = v; }

  // Typed access: false (nothing changed) unless the column has the type.
  bool GetBoolean(int col, int row, bool& v) const;
  bool SetBoolean(int col, int row, bool v);
  bool GetRBBoolean(int col, int row, bool& v) const;
  bool SetRBBoolean(int col, int row, bool v);  // true clears the row's other radio cells
  bool GetInteger(int col, int row, int& v) const;
  bool SetInteger(int col, int row, int v);
  bool GetFloat(int col, int row, double& v) const;
  bool SetFloat(int col, int row, double v);
  bool GetDate(int col, int row, QDate& v) const;
  bool SetDate(int col, int row, const QDate& v);
  bool GetTime(int col, int row, QTime& v) const;
  bool SetTime(int col, int row, const QTime& v);

  // Captions only on fixed cells and inner cells of vtString and
  // vtExtStringList columns; hints on any cell in range.
  bool CanHaveCaption(int col, int row) const;
  CellAttachment* CellCaption(int col, int row) const;
  CellAttachment* SetCellCaption(int col, int row, std::unique_ptr<CellAttachment> c);  // null when refused
  void FreeCellCaption(int col, int row);
  CellAttachment* CellHint(int col, int row) const;
  CellAttachment* SetCellHint(int col, int row, std::unique_ptr<CellAttachment> h);
  void FreeCellHint(int col, int row);

  GridLine Rows(int row) { return GridLine(*this, true, row); }
  GridLine Cols(int col) { return GridLine(*this, false, col); }

  // ---- columns and rows
  CellValueType ColValueType(int col) const { return FColumns.Type(col); }
  void SetColValueType(int col, CellValueType t);
  bool ColEnabled(int col) const { return FColumns.Enabled(col); }
  void SetColEnabled(int col, bool v);
  bool RowEnabled(int row) const;
  void SetRowEnabled(int row, bool v);
  // A fixed column normally holds row titles; one kept in view for its values
  // (a table's main result) says so, and screen readers hear its cells as data.
  bool ColHoldsValues(int col) const { return FColumns.HoldsValues(col); }
  void SetColHoldsValues(int col, bool v);
  bool CellEnabled(int col, int row) const { return ColEnabled(col) && RowEnabled(row); }
  // Among the non-fixed columns (rows), or all with canSelectFixed; -1 when none.
  int FindFirstEnabledCol(bool canSelectFixed = false) const;
  int FindLastEnabledCol(bool canSelectFixed = false) const;
  int FindFirstEnabledRow(bool canSelectFixed = false) const;
  int FindLastEnabledRow(bool canSelectFixed = false) const;

  // Column settings (see GridColumns); false (nothing changed) unless the
  // column has the type. Stored records notify their column.
  const GridColumns& Columns() const { return FColumns; }
  bool GetStringList(int col, QStringList& list) const { return FColumns.GetStringList(col, list); }
  bool SetStringList(int col, const QStringList& list) { return FColumns.SetStringList(col, list); }
  bool GetExtStringList(int col, std::vector<ExtChoice>& list) const { return FColumns.GetExtStringList(col, list); }
  bool SetExtStringList(int col, const std::vector<ExtChoice>& list) { return FColumns.SetExtStringList(col, list); }
  bool GetIntColData(int col, IntData& d) const { return FColumns.GetIntData(col, d); }
  bool SetIntColData(int col, const IntData& d) { return ColChanged(col, FColumns.SetIntData(col, d)); }
  bool GetFloatColData(int col, FloatData& d) const { return FColumns.GetFloatData(col, d); }
  bool SetFloatColData(int col, const FloatData& d) { return ColChanged(col, FColumns.SetFloatData(col, d)); }
  bool GetDateColData(int col, DateData& d) const { return FColumns.GetDateData(col, d); }
  bool SetDateColData(int col, const DateData& d) { return ColChanged(col, FColumns.SetDateData(col, d)); }
  bool GetTimeColData(int col, TimeData& d) const { return FColumns.GetTimeData(col, d); }
  bool SetTimeColData(int col, const TimeData& d) { return ColChanged(col, FColumns.SetTimeData(col, d)); }
  // One field of a column record each; false unless the column has the type.
#define GRID_COL_FIELD(Kind, Rec, Field, Type)                                    \
  bool Get##Kind##Col##Field(int col, Type& v) const {                          \
    Rec d;                                                                      \
    if (!Get##Kind##ColData(col, d)) return false;                              \
    v = d.Field;                                                                \
    return true;                                                                \
  }                                                                             \
  bool Set##Kind##Col##Field(int col, const Type& v) {                          \
    Rec d;                                                                      \
    if (!Get##Kind##ColData(col, d)) return false;                              \
    d.Field = v;                                                                \
    return Set##Kind##ColData(col, d);                                          \
  }
#define GRID_COL_FIELDS(Kind, Rec, Type)                \
  GRID_COL_FIELD(Kind, Rec, MinValue, Type)             \
  GRID_COL_FIELD(Kind, Rec, MaxValue, Type)             \
  GRID_COL_FIELD(Kind, Rec, MinEnabled, bool)           \
  GRID_COL_FIELD(Kind, Rec, MaxEnabled, bool)           \
  GRID_COL_FIELD(Kind, Rec, ShowUnAssignedValues, bool)
  GRID_COL_FIELDS(Int, IntData, int)
  GRID_COL_FIELDS(Float, FloatData, double)
  GRID_COL_FIELDS(Date, DateData, QDate)
  GRID_COL_FIELDS(Time, TimeData, QTime)
  GRID_COL_FIELD(Int, IntData, DefaultValue, int)
  GRID_COL_FIELD(Float, FloatData, DefaultValue, double)
  GRID_COL_FIELD(Date, DateData, UseCurrentDateAsDefault, bool)
  GRID_COL_FIELD(Time, TimeData, UseCurrentTimeAsDefault, bool)
#undef GRID_COL_FIELDS
#undef GRID_COL_FIELD
  // Date and time defaults read as today (now) while the column uses the current one.
  bool GetDateColDefaultValue(int col, QDate& v) const { return FColumns.GetDateDefaultValue(col, v); }
  bool SetDateColDefaultValue(int col, const QDate& v) { return ColChanged(col, FColumns.SetDateDefaultValue(col, v)); }
  bool GetTimeColDefaultValue(int col, QTime& v) const { return FColumns.GetTimeDefaultValue(col, v); }
  bool SetTimeColDefaultValue(int col, const QTime& v) { return ColChanged(col, FColumns.SetTimeDefaultValue(col, v)); }
  bool GetTimeMinTimeDataUnit(int col, TimeDataUnit& u) const { return FColumns.GetTimeMinUnit(col, u); }
  bool GetTimeMaxTimeDataUnit(int col, TimeDataUnit& u) const { return FColumns.GetTimeMaxUnit(col, u); }
  bool SetTimeTimeDataUnits(int col, TimeDataUnit minUnit, TimeDataUnit maxUnit) {
    return ColChanged(col, FColumns.SetTimeUnits(col, minUnit, maxUnit));
  }
  bool GetFloatColDefaultFormat(int col, QString& format) const { return FColumns.GetFloatDefaultFormat(col, format); }
  bool GetFloatColFormatCount(int col, int& n) const { return FColumns.GetFloatFormatCount(col, n); }
  bool GetFloatColFormat(int col, int index, QString& format) const {
    return FColumns.GetFloatFormat(col, index, format);
  }
  bool GetFloatColFormat(int col, double value, QString& format) const {
    return FColumns.GetFloatFormat(col, value, format);
  }
  bool FloatColFormatListAddValue(int col, double value, const QString& format) {
    return ColChanged(col, FColumns.FloatFormatListAddValue(col, value, format));
  }
  bool FloatColFormatListDeleteValue(int col, double value) {
    return ColChanged(col, FColumns.FloatFormatListDeleteValue(col, value));
  }
  bool FloatColClearFormatList(int col) { return ColChanged(col, FColumns.FloatClearFormatList(col)); }
  QDate DateColDefault(int col) const { return FColumns.DateDefault(col); }
  QTime TimeColDefault(int col) const { return FColumns.TimeDefault(col); }

  // ---- structure; every per-column (per-row) setting travels with its column (row)
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);
  void ExchangeColumns(int i1, int i2);
  void ExchangeRows(int i1, int i2);
  void DeleteColumn(int col);  // moved to the end, then the count drops
  void DeleteRow(int row);
  void InsertColumn(int col);  // a new last column moved to col
  void InsertRow(int row);

  // ---- merged title cells
  const GridMerges& MergeCells() const { return FMergeCells; }
  void SetMergeFixedCol(int fixedCol, int n);  // n 0 stored as 1
  void SetMergeFixedRow(int fixedRow, int n);
  int MergeFixedCol(int fixedCol) const { return FMergeCells.FixedCol(fixedCol); }
  int MergeFixedRow(int fixedRow) const { return FMergeCells.FixedRow(fixedRow); }
  void SetMergeCellStrings(bool v);
  void SetUseLineBreakForMergedRows(bool v);
  void SetUseSpaceForMergedCols(bool v);
  void ClearMergeDeclaration();
  // Spans given by the page, on top of the declaration.
  const std::vector<GridMerge>& Merges() const { return FMergeCells.Spans(); }
  void AddMerge(const GridMerge& m);
  void ClearMerges();
  // The merged area holding a cell (the cell alone when none).
  GridRect MergeCellColRow(int col, int row) const;
  // What a merged area shows.
  QString MergedText(const GridRect& area) const;

  // ---- sorting
  int SortColumn() const { return FSortCol < ColCount() ? FSortCol : -1; }
  SortOrder SortType() const { return FSortCol < ColCount() ? FSortType : stNone; }
  void SetSortColumn(int col);  // re-sorts when a column and a real type are set
  void SetSortType(SortOrder t);
  void SetSortState(int col, SortOrder t);  // no sorting
  void Sort(const SortData& d);
  void Sort(int sortCol, SortOrder t) { Sort(sortCol, 0, ColCount() - 1, t); }
  void Sort(int sortCol, int leftCol, int rightCol, SortOrder t) {
    Sort({sortCol, leftCol, rightCol, FFixedRows, FRowCount - 1, t, nullptr});
  }
  // Built-in comparison of the row under test with the pivot row for the column's type.
  int CompareRows(int col, int pivotRow, int row) const { return GridSorter::CompareRows(*this, col, pivotRow, row); }

  // ---- export (see GridTextExport)
  TextExportOptions& ConvertToStrOptions() { return FConvert; }
  const TextExportOptions& ConvertToStrOptions() const { return FConvert; }
  using RowFilter = GridTextExport::RowFilter;
  QString GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& AExcludedCols = {},
                    const RowFilter& rowFilter = nullptr, const RowFilter& colFilter = nullptr) const {
    return GridTextExport(*this).GridToStr(VisibleOnly, Transpose, AExcludedCols, rowFilter, colFilter);
  }
  QString CopyText(const QString& AHeadStr, const QString& AFootStr, bool VisibleOnly, bool Transpose,
                   const std::vector<int>& AExcludedCols = {}, const RowFilter& rowFilter = nullptr) const {
    return GridTextExport(*this).CopyText(AHeadStr, AFootStr, VisibleOnly, Transpose, AExcludedCols, rowFilter);
  }
  void SaveToFile(const QString& fileName, const QString& caption, bool appendIfExists, bool VisibleOnly,
                  bool Transpose, const std::vector<int>& AExcludedCols = {}) const {
    GridTextExport(*this).SaveToFile(fileName, caption, appendIfExists, VisibleOnly, Transpose, AExcludedCols);
  }

 private:
  friend class GridSorter;
  struct Item {
    QString Text;
    std::unique_ptr<CellData> Obj;
  };
  using Row = std::vector<std::unique_ptr<Item>>;  // index = column

  void Notify(const GridChange& c);
  void NotifyCell(int col, int row) { Notify({gcCell, col, row}); }
  // Notifies a column whose settings were stored; returns whether they were.
  bool ColChanged(int col, bool stored);
  const Item* FindItem(int col, int row) const;
  Item& EnsureItem(int col, int row);
  void DropIfEmpty(int col, int row);
  CellData& EnsureObject(int col, int row);
  void CheckCol(int col) const;
  void CheckRow(int row) const;
  void StoreText(int col, int row, const QString& text);
  bool BoolValue(int col, int row, bool deflt) const;
  void SetBoolValue(int col, int row, bool v);
  // For sorting: the stored width of a row and a swap of two rows' cells in
  // one column, without any notice.
  int StoredRowWidth(int row) const;
  void SwapStoredCells(int col, int row1, int row2);

  GridStoreEvents FEvents;
  std::vector<std::pair<int, ChangeHandler>> FHandlers;
  int FNextKey = 1;
  int FUpdateCount = 0;
  bool FPending = false;

  int FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 20, FGridLineWidth = 1;
  std::vector<int> FColWidths, FRowHeights;  // empty until first set
  std::vector<uint8_t> FTabStops, FRowEnabled;
  GridColumns FColumns;
  bool FAutoEnabled = false;
  int FAutoDefault = 10;
  std::vector<int> FAutoWeights, FAutoMinWidths;
  int FClientWidth = 0;

  QString FDefaultStringValue;
  bool FDefaultBooleanValue = false;
  bool FCaptionEditorMode = false;

  std::vector<std::unique_ptr<Row>> FRows;  // index = row; stored rows may lie beyond the count

  GridMerges FMergeCells;
  int FSortCol = -1;
  SortOrder FSortType = stNone;
  TextExportOptions FConvert;
};

}  // namespace kdv

// The cell store of a table, without any widget: texts, per-cell objects,
// per-column value types and settings, enabled and hidden rows and columns,
// merged title cells, sorting and the tab-separated text export. The pages
// fill it; the grid control shows it and repaints on its change notices.
#pragma once

#include "settings/NumberInput.h"
#include "settings/Units.h"

#include <QDate>

#include <QString>
#include <QStringList>
#include <QTime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kdv {

// Index errors of the grid carry fixed texts.
class EGridError : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

enum CellValueType : uint8_t {
  vtString,
  vtStringList,
  vtBoolean,
  vtInteger,
  vtFloat,
  vtRBBoolean,
  vtButton,
  vtDate,
  vtTime,
  vtExtStringList
};
enum SortOrder : uint8_t { stAscending, stDescending, stNone };
// Units of a time column: the subrange tuHour..tuMSec.
using TimeDataUnit = DurationUnit;

struct GridCoord {
  int X = 0, Y = 0;
  bool operator==(const GridCoord&) const = default;
};
struct GridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  GridCoord TopLeft() const { return {Left, Top}; }
  GridCoord BottomRight() const { return {Right, Bottom}; }
  bool Contains(int c, int r) const { return c >= Left && c <= Right && r >= Top && r <= Bottom; }
  bool operator==(const GridRect&) const = default;
};

// Float texts choose their picture by value through the edits' format list.
struct IntData {
  int MinValue = -2147483647 - 1, MaxValue = 2147483647, DefaultValue = 0;
  bool MinEnabled = false, MaxEnabled = false, ShowUnAssignedValues = false;
};
struct FloatData {
  double MinValue = -1e300, MaxValue = 1e300, DefaultValue = 0;
  bool MinEnabled = false, MaxEnabled = false, ShowUnAssignedValues = false;
  std::shared_ptr<FloatFormats> FormatList;  // null: "0.###"
};
struct DateData {
  QDate MinValue = QDate(1900, 1, 1), MaxValue = QDate(2100, 12, 31), DefaultValue = StartupDate();
  bool MinEnabled = false, MaxEnabled = false, ShowUnAssignedValues = false, UseCurrentDateAsDefault = true;
  static QDate StartupDate();
};
struct TimeData {
  QTime MinValue = QTime(0, 0), MaxValue = QTime(23, 59, 59), DefaultValue = QTime(12, 0);
  bool MinEnabled = false, MaxEnabled = false, ShowUnAssignedValues = false, UseCurrentTimeAsDefault = true;
  TimeDataUnit MinTimeDataUnit = tuMin, MaxTimeDataUnit = tuHour;
};

// One choice of an extended list column: its text and, optionally, the
// formatted caption the chosen cell takes over.
struct ExtChoice {
  QString Text;
  QString Caption;
};

// What the widget layer hangs on a cell (its formatted caption, its hint).
class CellAttachment {
 public:
  virtual ~CellAttachment() = default;
};

// Created on demand per cell; freed with its cell. The owner's object is
// never freed here.
struct CellData {
  void* ExtObject = nullptr;
  std::unique_ptr<bool> BoolObject;
  std::unique_ptr<CellAttachment> Caption;
  std::unique_ptr<CellAttachment> Hint;
  bool Empty() const { return !ExtObject && !BoolObject && !Caption && !Hint; }
};

class GridStore;

// One row or column of a grid seen as a list of texts (a view; the grid keeps the cells).
class GridLine {
 public:
  GridLine(GridStore& grid, bool isRow, int index) : FGrid(&grid), FIsRow(isRow), FIndex(index) {}
  int Count() const;
  QString Get(int i) const;
  void Put(int i, const QString& s);
  void* GetObject(int i) const;
  void PutObject(int i, void* o);
  // Stores into the first empty slot (an empty text as " "); -1 when none is free.
  int Add(const QString& s);
  [[noreturn]] void Insert(int, const QString&);
  [[noreturn]] void Delete(int);
  void Clear();  // texts and objects of every present cell
  void Assign(const QStringList& texts, const std::vector<void*>& objects = {});
  QStringList Texts() const;
  void BeginUpdate();
  void EndUpdate();

 private:
  GridStore* FGrid;
  bool FIsRow;
  int FIndex;
};

// A span of title cells shown as one.
struct GridMerge {
  int Col = 0, Row = 0, ColSpan = 1, RowSpan = 1;
};

// How the store notifies its views.
enum GridChangeKind : uint8_t {
  gcCell,       // one cell (Col, Row)
  gcCol,        // column Col
  gcRow,        // row Row
  gcAll,        // contents of every cell
  gcStructure,  // counts, extents, fixed parts, merges: geometry must be redone
  gcColMoved,   // Col moved to Row (From, To)
  gcRowMoved,
  gcColsExchanged,  // Col and Row exchanged
  gcRowsExchanged,
  gcSorted,     // Col = sort column
};
struct GridChange {
  GridChangeKind Kind;
  int Col = -1, Row = -1;
};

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

class GridStore;
using GridSortFunction = std::function<int(const GridStore& grid, int sortCol, int row1, int row2)>;
struct SortData {
  int SortCol = -1, LeftCol = 0, RightCol = 0, TopRow = 0, BottomRow = 0;
  SortOrder SortType = stNone;
  GridSortFunction GridSortCompare;
};

// Declared merges of the title cells: entry i of FixedCols makes that many
// inner rows share one cell in fixed column i; FixedRows likewise.
struct GridMerges {
  std::vector<int> FixedCols, FixedRows;
  bool MergeCellStrings = true, UseLineBreakForMergedRows = false, UseSpaceForMergedCols = false;
};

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
  int ColCount() const { return FColCount; }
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
  int ClientWidth() const { return FClientWidth; }
  void SetClientWidth(int w);
  bool IsAutoScaled(int col) const;

  // ---- cells
  QString DefaultStringValue() const { return FDefaultStringValue; }
  void SetDefaultStringValue(const QString& s);
  bool DefaultBooleanValue() const { return FDefaultBooleanValue; }
  void SetDefaultBooleanValue(bool v);
  CellValueType DefaultCellValueType() const { return FDefaultValueType; }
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
  CellValueType ColValueType(int col) const;
  void SetColValueType(int col, CellValueType t);
  bool ColEnabled(int col) const;
  void SetColEnabled(int col, bool v);
  bool RowEnabled(int row) const;
  void SetRowEnabled(int row, bool v);
  // A fixed column normally holds row titles; one kept in view for its values
  // (a table's main result) says so, and screen readers hear its cells as data.
  bool ColHoldsValues(int col) const;
  void SetColHoldsValues(int col, bool v);
  bool CellEnabled(int col, int row) const { return ColEnabled(col) && RowEnabled(row); }
  // Among the non-fixed columns (rows), or all with canSelectFixed; -1 when none.
  int FindFirstEnabledCol(bool canSelectFixed = false) const;
  int FindLastEnabledCol(bool canSelectFixed = false) const;
  int FindFirstEnabledRow(bool canSelectFixed = false) const;
  int FindLastEnabledRow(bool canSelectFixed = false) const;

  bool GetStringList(int col, QStringList& list) const;
  bool SetStringList(int col, const QStringList& list);
  bool GetExtStringList(int col, std::vector<ExtChoice>& list) const;
  bool SetExtStringList(int col, const std::vector<ExtChoice>& list);
  // Column records; getters give the defaults for a column without one.
  bool GetIntColData(int col, IntData& d) const;
  bool SetIntColData(int col, const IntData& d);
  bool GetFloatColData(int col, FloatData& d) const;
  bool SetFloatColData(int col, const FloatData& d);
  bool GetDateColData(int col, DateData& d) const;
  bool SetDateColData(int col, const DateData& d);
  bool GetTimeColData(int col, TimeData& d) const;
  bool SetTimeColData(int col, const TimeData& d);
  // One field of a column record each; false unless the column has the type.
#define XJ_COL_FIELD(Kind, Rec, Field, Type)                                    \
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
#define XJ_COL_FIELDS(Kind, Rec, Type)                \
  XJ_COL_FIELD(Kind, Rec, MinValue, Type)             \
  XJ_COL_FIELD(Kind, Rec, MaxValue, Type)             \
  XJ_COL_FIELD(Kind, Rec, MinEnabled, bool)           \
  XJ_COL_FIELD(Kind, Rec, MaxEnabled, bool)           \
  XJ_COL_FIELD(Kind, Rec, ShowUnAssignedValues, bool)
  XJ_COL_FIELDS(Int, IntData, int)
  XJ_COL_FIELDS(Float, FloatData, double)
  XJ_COL_FIELDS(Date, DateData, QDate)
  XJ_COL_FIELDS(Time, TimeData, QTime)
  XJ_COL_FIELD(Int, IntData, DefaultValue, int)
  XJ_COL_FIELD(Float, FloatData, DefaultValue, double)
  XJ_COL_FIELD(Date, DateData, UseCurrentDateAsDefault, bool)
  XJ_COL_FIELD(Time, TimeData, UseCurrentTimeAsDefault, bool)
#undef XJ_COL_FIELDS
#undef XJ_COL_FIELD
  // Date and time defaults read as today (now) while the column uses the current one.
  bool GetDateColDefaultValue(int col, QDate& v) const;
  bool SetDateColDefaultValue(int col, const QDate& v);
  bool GetTimeColDefaultValue(int col, QTime& v) const;
  bool SetTimeColDefaultValue(int col, const QTime& v);
  bool GetTimeMinTimeDataUnit(int col, TimeDataUnit& u) const;
  bool GetTimeMaxTimeDataUnit(int col, TimeDataUnit& u) const;
  bool SetTimeTimeDataUnits(int col, TimeDataUnit minUnit, TimeDataUnit maxUnit);
  bool GetFloatColDefaultFormat(int col, QString& format) const;
  bool GetFloatColFormatCount(int col, int& n) const;
  bool GetFloatColFormat(int col, int index, QString& format) const;
  bool GetFloatColFormat(int col, double value, QString& format) const;
  bool FloatColFormatListAddValue(int col, double value, const QString& format);
  bool FloatColFormatListDeleteValue(int col, double value);
  bool FloatColClearFormatList(int col);
  // The default of a typed column as a date (time) right now.
  QDate DateColDefault(int col) const;
  QTime TimeColDefault(int col) const;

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
  int MergeFixedCol(int fixedCol) const;
  int MergeFixedRow(int fixedRow) const;
  void SetMergeCellStrings(bool v);
  void SetUseLineBreakForMergedRows(bool v);
  void SetUseSpaceForMergedCols(bool v);
  void ClearMergeDeclaration();
  // Spans given by the page, on top of the declaration.
  const std::vector<GridMerge>& Merges() const { return FMerges; }
  void AddMerge(const GridMerge& m);
  void ClearMerges();
  // The merged area holding a cell (the cell alone when none).
  GridRect MergeCellColRow(int col, int row) const;
  // What a merged area shows.
  QString MergedText(const GridRect& area) const;

  // ---- sorting
  int SortColumn() const { return FSortCol < FColCount ? FSortCol : -1; }
  SortOrder SortType() const { return FSortCol < FColCount ? FSortType : stNone; }
  void SetSortColumn(int col);  // re-sorts when a column and a real type are set
  void SetSortType(SortOrder t);
  void SetSortState(int col, SortOrder t);  // no sorting
  void Sort(const SortData& d);
  void Sort(int sortCol, SortOrder t) { Sort(sortCol, 0, FColCount - 1, t); }
  void Sort(int sortCol, int leftCol, int rightCol, SortOrder t) {
    Sort({sortCol, leftCol, rightCol, FFixedRows, FRowCount - 1, t, nullptr});
  }
  // Built-in comparison of the row under test with the pivot row for the column's type.
  int CompareRows(int col, int pivotRow, int row) const;

  // ---- export
  TextExportOptions& ConvertToStrOptions() { return FConvert; }
  const TextExportOptions& ConvertToStrOptions() const { return FConvert; }
  using RowFilter = std::function<bool(int)>;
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
  struct Item {
    QString Text;
    std::unique_ptr<CellData> Obj;
  };
  using Row = std::vector<std::unique_ptr<Item>>;  // index = column
  struct ColData;

  void Notify(const GridChange& c);
  void NotifyCell(int col, int row) { Notify({gcCell, col, row}); }
  const Item* FindItem(int col, int row) const;
  Item& EnsureItem(int col, int row);
  void DropIfEmpty(int col, int row);
  CellData& EnsureObject(int col, int row);
  void CheckCol(int col) const;
  void CheckRow(int row) const;
  void StoreText(int col, int row, const QString& text);
  const ColData* Data(int col) const;
  ColData& EnsureData(int col);
  QString TypedText(int col, int row, bool display) const;
  QString FloatFormat(int col, double v) const;
  QString FormatFloatCell(int col, double v) const;
  QString TimeText(int col, const QTime& t) const;
  void SortRange(int lo, int hi, const std::function<int(int, int)>& cmp, int left, int right, int sortCol,
                 std::vector<double>* keys);
  void SortExchange(int i, int j, int left, int right, int sortCol, std::vector<double>* keys);
  bool BoolValue(int col, int row, bool deflt) const;
  void SetBoolValue(int col, int row, bool v);

  GridStoreEvents FEvents;
  std::vector<std::pair<int, ChangeHandler>> FHandlers;
  int FNextKey = 1;
  int FUpdateCount = 0;
  bool FPending = false;

  int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 20, FGridLineWidth = 1;
  std::vector<int> FColWidths, FRowHeights;  // empty until first set
  std::vector<uint8_t> FTabStops, FColTypes, FColEnabled, FRowEnabled, FColHoldsValues;
  std::vector<std::unique_ptr<ColData>> FColData;
  bool FAutoEnabled = false;
  int FAutoDefault = 10;
  std::vector<int> FAutoWeights;
  int FClientWidth = 0;

  QString FDefaultStringValue;
  bool FDefaultBooleanValue = false;
  CellValueType FDefaultValueType = vtString;
  bool FCaptionEditorMode = false;

  std::vector<std::unique_ptr<Row>> FRows;  // index = row; stored rows may lie beyond the count

  GridMerges FMergeCells;
  std::vector<GridMerge> FMerges;
  int FSortCol = -1;
  SortOrder FSortType = stNone;
  TextExportOptions FConvert;
};

// Locale-aware, case-sensitive text order of sorted text columns.
int GridCompareStrings(const QString& a, const QString& b);

}  // namespace kdv

/*
 * Stores a grid's cells sparsely: FRows holds optional rows of optional Items, each with a text
 * and optional CellData for boolean value, caption, hint and external object. Per-column and
 * per-row settings stay empty until a value differs from the default, and are then filled to the
 * current count. Changes go to registered handlers. Between BeginUpdate and EndUpdate most changes
 * are held back and then sent as one structure notice and one all notice. Row and column moves
 * shift every per-index vector together and notify in a fixed order: index shift, all, page event,
 * structure.
 */
#include "grid/GridStore.h"

#include "grid/CellValueText.h"
#include "grid/IndexMoves.h"

#include <algorithm>

namespace kdv {

namespace {

const QString Empty;
const char* const IndexError = "Grid index out of range";

}  // namespace

GridStore::GridStore() = default;
GridStore::~GridStore() = default;

// ------------------------------------------------------------ notification

int GridStore::AddChangeHandler(ChangeHandler h) {
  // Keys only ever grow, so the returned key stays unique and is the only way to remove the
  // handler.
  FHandlers.emplace_back(FNextKey, std::move(h));
  return FNextKey++;
}

void GridStore::RemoveChangeHandler(int key) {
  std::erase_if(FHandlers, [key](const auto& p) { return p.first == key; });
}

void GridStore::BeginUpdate() { ++FUpdateCount; }

// An unmatched EndUpdate is ignored. Only the outermost one, with something held back, sends the
// notices, and those two stand for every change that was suppressed.
void GridStore::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount > 0 || !FPending) return;
  FPending = false;
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::Notify(const GridChange& c) {
  // Kinds at or after gcColMoved carry the indexes that moved, and a batched notice would lose
  // them, so they are sent even inside an update.
  const bool indexShift = c.Kind >= gcColMoved;
  if (FUpdateCount > 0 && !indexShift) {
    FPending = true;
    return;
  }
  if (FHandlers.empty()) return;
  // A handler may remove itself; walk a copy.
  const auto handlers = FHandlers;
  for (const auto& [key, h] : handlers)
    if (h) h(c);
}

// ------------------------------------------------------------ counts and extents

void GridStore::CheckCol(int col) const {
  if (col < 0 || col >= ColCount()) throw EGridError(IndexError);
}
void GridStore::CheckRow(int row) const {
  if (row < 0 || row >= FRowCount) throw EGridError(IndexError);
}

void GridStore::SetColCount(int n) {
  // At least one column remains. Stored cells past the new count stay in FRows, and settings
  // vectors are resized only once filled.
  n = std::max(n, 1);
  if (n == ColCount()) return;
  // Keeps at least one inner column: with 3 columns and 4 fixed, fixed drops to 2.
  if (FFixedCols >= n) FFixedCols = n - 1;
  if (!FColWidths.empty()) FColWidths.resize(n, FDefaultColWidth);
  if (!FTabStops.empty()) FTabStops.resize(n, 1);
  if (!FAutoWeights.empty()) FAutoWeights.resize(n, FAutoDefault);
  if (!FAutoMinWidths.empty()) FAutoMinWidths.resize(n, 0);
  FColumns.Resize(n);
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::SetRowCount(int n) {
  n = std::max(n, 1);
  if (n == FRowCount) return;
  if (FFixedRows >= n) FFixedRows = n - 1;
  if (!FRowHeights.empty()) FRowHeights.resize(n, FDefaultRowHeight);
  if (!FRowEnabled.empty()) FRowEnabled.resize(n, 1);
  FRowCount = n;
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::SetSize(int cols, int rows) {
  SetColCount(cols);
  SetRowCount(rows);
}

void GridStore::SetFixedCols(int n) {
  if (n < 0) throw EGridError(IndexError);
  if (n >= ColCount()) throw EGridError("Fixed column count must be less than column count");
  if (n == FFixedCols) return;
  const int old = FFixedCols;
  FFixedCols = n;
  // Columns that stop being titles keep captions only where their type allows.
  for (int c = n; c < old; ++c)
    for (int r = FFixedRows; r < static_cast<int>(FRows.size()); ++r)
      if (!CanHaveCaption(c, r)) FreeCellCaption(c, r);
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::SetFixedRows(int n) {
  if (n < 0) throw EGridError(IndexError);
  if (n >= FRowCount) throw EGridError("Fixed row count must be less than row count");
  if (n == FFixedRows) return;
  const int old = FFixedRows;
  FFixedRows = n;
  for (int r = n; r < old; ++r)
    for (int c = FFixedCols; c < ColCount(); ++c)
      if (!CanHaveCaption(c, r)) FreeCellCaption(c, r);
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::SetDefaultColWidth(int w) {
  if (w == FDefaultColWidth) return;
  FDefaultColWidth = w;
  Notify({gcStructure});
}

void GridStore::SetDefaultRowHeight(int h) {
  if (h == FDefaultRowHeight) return;
  FDefaultRowHeight = h;
  Notify({gcStructure});
}

void GridStore::SetGridLineWidth(int w) {
  w = std::max(w, 0);
  if (w == FGridLineWidth) return;
  FGridLineWidth = w;
  Notify({gcStructure});
}

int GridStore::StoredColWidth(int col) const {
  CheckCol(col);
  return FColWidths.empty() ? FDefaultColWidth : FColWidths[col];
}

bool GridStore::IsAutoScaled(int col) const { return FAutoEnabled && AutoScaleWeight(col) > 0; }

int GridStore::ColWidth(int col) const {
  const int stored = StoredColWidth(col);
  if (!IsAutoScaled(col)) return stored;
  // k counts auto-scaled columns, S sums their weights, B sums the weights left of col, and T sums
  // the other columns' widths.
  long long k = 0, S = 0, B = 0, T = 0;
  for (int c = 0; c < ColCount(); ++c) {
    const int w = AutoScaleWeight(c);
    if (w > 0) {
      ++k;
      S += w;
      if (c < col) B += w;
    } else {
      T += FColWidths.empty() ? FDefaultColWidth : FColWidths[c];
    }
  }
  // Counting in long long keeps client width minus one grid line per column from overflowing.
  const long long avail = static_cast<long long>(FClientWidth) - static_cast<long long>(FGridLineWidth) * ColCount();
  const int least = AutoScaleMinWidth(col);
  // If there is not at least one pixel per scaled column after the fixed ones, the stored width is
  // used.
  if (avail < k + T) return std::max(stored, least);
  if (k == 1) return std::max(static_cast<int>(avail - T), least);
  const double x = static_cast<double>(avail - T) / static_cast<double>(S);
  const int a = AutoScaleWeight(col);
  // Rounding cumulative edges makes the shares add up exactly. With 100 pixels and three weights
  // of 1, x is 33.33 and the shares are 33, 67-33=34 and 100-67=33. The minimum width can push the
  // total past this.
  const auto share = static_cast<int>(std::nearbyint(x * static_cast<double>(B + a)) - std::nearbyint(x * static_cast<double>(B)));
  return std::max(share, least);
}

void GridStore::SetColWidth(int col, int w) {
  CheckCol(col);
  // The vector is filled only when a width differs from the default.
  if (FColWidths.empty()) {
    if (w == FDefaultColWidth) return;
    FColWidths.assign(ColCount(), FDefaultColWidth);
  }
  if (FColWidths[col] == w) return;
  FColWidths[col] = w;
  // An auto-scaled column does not show its stored width, so storing one changes nothing on
  // screen.
  if (!IsAutoScaled(col)) Notify({gcStructure});
}

int GridStore::RowHeight(int row) const {
  CheckRow(row);
  return FRowHeights.empty() ? FDefaultRowHeight : FRowHeights[row];
}

void GridStore::SetRowHeight(int row, int h) {
  CheckRow(row);
  if (FRowHeights.empty()) {
    if (h == FDefaultRowHeight) return;
    FRowHeights.assign(FRowCount, FDefaultRowHeight);
  }
  if (FRowHeights[row] == h) return;
  FRowHeights[row] = h;
  Notify({gcStructure});
}

bool GridStore::TabStop(int col) const {
  CheckCol(col);
  return FTabStops.empty() || FTabStops[col];
}

void GridStore::SetTabStop(int col, bool v) {
  CheckCol(col);
  // Tab stops are compared before the vector is filled, and a change sends no notice.
  if (TabStop(col) == v) return;
  if (FTabStops.empty()) FTabStops.assign(ColCount(), 1);
  FTabStops[col] = v;
}

void GridStore::SetAutoScaleEnabled(bool v) {
  if (v == FAutoEnabled) return;
  FAutoEnabled = v;
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::SetAutoScaleDefaultColWidth(int w) {
  w = std::max(w, 1);
  if (w == FAutoDefault) return;
  FAutoDefault = w;
  // All per-column weights are dropped, so every column takes the new default weight.
  FAutoWeights.clear();
  if (FAutoEnabled) Notify({gcStructure});
}

int GridStore::AutoScaleWeight(int col) const {
  // Out-of-range columns weigh 0, which IsAutoScaled reads as not scaled.
  if (col < 0 || col >= ColCount()) return 0;
  return FAutoWeights.empty() ? FAutoDefault : FAutoWeights[col];
}

void GridStore::SetAutoScaleWeight(int col, int w) {
  CheckCol(col);
  w = std::max(w, 0);
  if (AutoScaleWeight(col) == w) return;
  if (FAutoWeights.empty()) FAutoWeights.assign(ColCount(), FAutoDefault);
  FAutoWeights[col] = w;
  if (FAutoEnabled) Notify({gcStructure});
}

int GridStore::AutoScaleMinWidth(int col) const {
  return col >= 0 && col < static_cast<int>(FAutoMinWidths.size()) ? FAutoMinWidths[col] : 0;
}

void GridStore::SetAutoScaleMinWidth(int col, int w) {
  CheckCol(col);
  w = std::max(w, 0);
  if (AutoScaleMinWidth(col) == w) return;
  if (FAutoMinWidths.empty()) FAutoMinWidths.assign(ColCount(), 0);
  FAutoMinWidths[col] = w;
  if (IsAutoScaled(col)) Notify({gcStructure});
}

void GridStore::SetClientWidth(int w) {
  if (w == FClientWidth) return;
  FClientWidth = w;
  if (FAutoEnabled) Notify({gcStructure});
}

// ------------------------------------------------------------ cells

void GridStore::SetDefaultStringValue(const QString& s) {
  if (s == FDefaultStringValue) return;
  FDefaultStringValue = s;
  Notify({gcAll});
}

void GridStore::SetDefaultBooleanValue(bool v) {
  if (v == FDefaultBooleanValue) return;
  FDefaultBooleanValue = v;
  Notify({gcAll});
}

void GridStore::SetDefaultCellValueType(CellValueType t) {
  if (t == FColumns.DefaultType()) return;
  FColumns.SetDefaultType(t);
  Notify({gcAll});
}

const GridStore::Item* GridStore::FindItem(int col, int row) const {
  // A missing row vector, a short row or a null slot all mean no cell.
  if (col < 0 || row < 0 || row >= static_cast<int>(FRows.size()) || !FRows[row]) return nullptr;
  const Row& r = *FRows[row];
  return col < static_cast<int>(r.size()) ? r[col].get() : nullptr;
}

// Only negative indexes are rejected. The vectors grow to any size, regardless of RowCount or
// ColCount.
GridStore::Item& GridStore::EnsureItem(int col, int row) {
  if (col < 0) throw EGridError(QStringLiteral("List index out of bounds (%1)").arg(col).toStdString());
  if (row < 0) throw EGridError(QStringLiteral("List index out of bounds (%1)").arg(row).toStdString());
  if (static_cast<int>(FRows.size()) <= row) FRows.resize(row + 1);
  if (!FRows[row]) FRows[row] = std::make_unique<Row>();
  Row& r = *FRows[row];
  if (static_cast<int>(r.size()) <= col) r.resize(col + 1);
  if (!r[col]) r[col] = std::make_unique<Item>();
  return *r[col];
}

void GridStore::DropIfEmpty(int col, int row) {
  if (row < 0 || row >= static_cast<int>(FRows.size()) || !FRows[row]) return;
  Row& r = *FRows[row];
  if (col < 0 || col >= static_cast<int>(r.size()) || !r[col]) return;
  Item& it = *r[col];
  // CellData goes once Empty() reports nothing left, and the Item goes once it has neither text
  // nor data. Trailing null slots are then popped, so StoredRowWidth ends at the last present
  // cell, while the row vector itself stays.
  if (it.Obj && it.Obj->Empty()) it.Obj.reset();
  if (it.Text.isEmpty() && !it.Obj) {
    r[col].reset();
    while (!r.empty() && !r.back()) r.pop_back();
  }
}

CellData& GridStore::EnsureObject(int col, int row) {
  Item& it = EnsureItem(col, row);
  if (!it.Obj) it.Obj = std::make_unique<CellData>();
  return *it.Obj;
}

const QString& GridStore::RawText(int col, int row) const {
  const Item* it = FindItem(col, row);
  return it ? it->Text : Empty;
}

QString GridStore::Cell(int col, int row) const {
  // Inner cells of numeric columns show text formatted by the column; all other empty cells show
  // the page's default string.
  if (!IsFixed(col, row) && IsNumericType(ColValueType(col))) return FColumns.TypedText(col, RawText(col, row), false);
  const QString& raw = RawText(col, row);
  return raw.isEmpty() ? FDefaultStringValue : raw;
}

QString GridStore::DisplayText(int col, int row) const {
  if (!IsFixed(col, row) && IsNumericType(ColValueType(col))) return FColumns.TypedText(col, RawText(col, row), true);
  const QString& raw = RawText(col, row);
  return raw.isEmpty() ? FDefaultStringValue : raw;
}

// Writes without the equality check or caption handling done by SetCell; an empty text clears the
// item instead of creating one.
void GridStore::StoreText(int col, int row, const QString& text) {
  if (text.isEmpty()) {
    if (const Item* it = FindItem(col, row)) {
      const_cast<Item*>(it)->Text.clear();
      DropIfEmpty(col, row);
    }
  } else {
    EnsureItem(col, row).Text = text;
  }
  NotifyCell(col, row);
}

void GridStore::SetCell(int col, int row, const QString& text) {
  if (col < 0) throw EGridError(QStringLiteral("List index out of bounds (%1)").arg(col).toStdString());
  if (row < 0) throw EGridError(QStringLiteral("List index out of bounds (%1)").arg(row).toStdString());
  // An unchanged shown text is a no-op, but an empty text still goes through when a non-empty raw
  // text is stored, so that it gets cleared.
  if (text == Cell(col, row) && (!text.isEmpty() || RawText(col, row).isEmpty())) return;
  // Outside caption-editor mode, writing text removes the cell's caption.
  if (!FCaptionEditorMode) {
    if (const Item* it = FindItem(col, row); it && it->Obj && it->Obj->Caption) {
      const_cast<Item*>(it)->Obj->Caption.reset();
      DropIfEmpty(col, row);
    }
  }
  StoreText(col, row, text);
}

void* GridStore::Object(int col, int row) const {
  const Item* it = FindItem(col, row);
  return it && it->Obj ? it->Obj->ExtObject : nullptr;
}

void GridStore::SetObject(int col, int row, void* obj) {
  // Clearing an object that is not there does nothing, so no CellData is created just to hold
  // null.
  if (!obj && !Object(col, row)) return;
  EnsureObject(col, row).ExtObject = obj;
  DropIfEmpty(col, row);
}

const CellData* GridStore::CellObject(int col, int row) const {
  const Item* it = FindItem(col, row);
  return it ? it->Obj.get() : nullptr;
}

void GridStore::ClearRows(int fromRow) {
  fromRow = std::max(fromRow, 0);
  // Every stored row from fromRow on is dropped, title rows too when fromRow is 0; RowCount stays
  // the same.
  if (fromRow < static_cast<int>(FRows.size())) FRows.resize(fromRow);
  Notify({gcAll});
}

// ------------------------------------------------------------ typed access

bool GridStore::BoolValue(int col, int row, bool deflt) const {
  const CellData* o = CellObject(col, row);
  return o && o->BoolObject ? *o->BoolObject : deflt;
}

void GridStore::SetBoolValue(int col, int row, bool v) {
  CellData& o = EnsureObject(col, row);
  if (!o.BoolObject) o.BoolObject = std::make_unique<bool>(v);
  else *o.BoolObject = v;
  NotifyCell(col, row);
}

bool GridStore::GetBoolean(int col, int row, bool& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtBoolean) return false;
  // A plain boolean column falls back to the page default, while radio-style columns fall back to
  // false.
  v = BoolValue(col, row, FDefaultBooleanValue);
  return true;
}

bool GridStore::SetBoolean(int col, int row, bool v) {
  if (col < 0 || col >= ColCount() || row < 0 || ColValueType(col) != vtBoolean) return false;
  SetBoolValue(col, row, v);
  return true;
}

bool GridStore::GetRBBoolean(int col, int row, bool& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtRBBoolean) return false;
  v = BoolValue(col, row, false);
  return true;
}

bool GridStore::SetRBBoolean(int col, int row, bool v) {
  if (col < 0 || col >= ColCount() || row < 0 || ColValueType(col) != vtRBBoolean) return false;
  SetBoolValue(col, row, v);
  // Radio-style behaviour: setting true clears the other radio-style columns in the same row,
  // while setting false leaves them alone.
  if (v)
    for (int c = 0; c < ColCount(); ++c)
      if (c != col && ColValueType(c) == vtRBBoolean && BoolValue(c, row, false)) SetBoolValue(c, row, false);
  return true;
}

bool GridStore::GetInteger(int col, int row, int& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtInteger) return false;
  // True means only that the column has the right type; unparseable text reads as 0.
  if (!CellValueText::ParseInt(Cell(col, row), v)) v = 0;
  return true;
}

bool GridStore::SetInteger(int col, int row, int v) {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtInteger) return false;
  SetCell(col, row, QString::number(v));
  return true;
}

bool GridStore::GetFloat(int col, int row, double& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtFloat) return false;
  if (!CellValueText::ParseFloat(Cell(col, row), v)) v = 0;
  return true;
}

bool GridStore::SetFloat(int col, int row, double v) {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtFloat) return false;
  // A stored text of the same value reads as the same text: nothing changes,
  // and a refill that keeps most values formats only the new ones.
  double old;
  // For inner cells, a stored text that already parses to v is kept as it is.
  if (row >= 0 && !IsFixed(col, row)) {
    const QString& raw = RawText(col, row);
    if (!raw.isEmpty() && CellValueText::ParseFloat(raw, old) && old == v) return true;
  }
  SetCell(col, row, FColumns.FormatFloat(col, v));
  return true;
}

bool GridStore::GetDate(int col, int row, QDate& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtDate) return false;
  // Unparseable dates read as the startup date, and times read as 12:00.
  if (!CellValueText::ParseDate(Cell(col, row), v)) v = DateData::StartupDate();
  return true;
}

bool GridStore::SetDate(int col, int row, const QDate& v) {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtDate) return false;
  SetCell(col, row, CellValueText::ShortDate(v));
  return true;
}

bool GridStore::GetTime(int col, int row, QTime& v) const {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtTime) return false;
  if (!CellValueText::ParseTime(Cell(col, row), v)) v = QTime(12, 0);
  return true;
}

bool GridStore::SetTime(int col, int row, const QTime& v) {
  if (col < 0 || col >= ColCount() || ColValueType(col) != vtTime) return false;
  SetCell(col, row, FColumns.TimeText(col, v));
  return true;
}

// ------------------------------------------------------------ captions and hints

bool GridStore::CanHaveCaption(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= FRowCount) return false;
  // Title cells always accept a caption; inner cells accept one only in string and string-list
  // columns.
  if (IsFixed(col, row)) return true;
  const CellValueType t = ColValueType(col);
  return t == vtString || t == vtExtStringList;
}

CellAttachment* GridStore::CellCaption(int col, int row) const {
  if (!CanHaveCaption(col, row)) return nullptr;
  const CellData* o = CellObject(col, row);
  return o ? o->Caption.get() : nullptr;
}

CellAttachment* GridStore::SetCellCaption(int col, int row, std::unique_ptr<CellAttachment> c) {
  if (!CanHaveCaption(col, row) || !c) return nullptr;
  CellData& o = EnsureObject(col, row);
  o.Caption = std::move(c);
  NotifyCell(col, row);
  return o.Caption.get();
}

void GridStore::FreeCellCaption(int col, int row) {
  const CellData* o = CellObject(col, row);
  if (!o || !o->Caption) return;
  const_cast<CellData*>(o)->Caption.reset();
  DropIfEmpty(col, row);
  NotifyCell(col, row);
}

CellAttachment* GridStore::CellHint(int col, int row) const {
  const CellData* o = CellObject(col, row);
  return o ? o->Hint.get() : nullptr;
}

CellAttachment* GridStore::SetCellHint(int col, int row, std::unique_ptr<CellAttachment> h) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= FRowCount || !h) return nullptr;
  CellData& o = EnsureObject(col, row);
  o.Hint = std::move(h);
  NotifyCell(col, row);
  return o.Hint.get();
}

void GridStore::FreeCellHint(int col, int row) {
  const CellData* o = CellObject(col, row);
  if (!o || !o->Hint) return;
  const_cast<CellData*>(o)->Hint.reset();
  DropIfEmpty(col, row);
  NotifyCell(col, row);
}

// ------------------------------------------------------------ columns and rows

void GridStore::SetColValueType(int col, CellValueType t) {
  CheckCol(col);
  const CellValueType old = ColValueType(col);
  if (old == t) return;
  // Leaving a boolean type drops the stored values of the inner rows.
  if (old == vtBoolean || old == vtRBBoolean)
    for (int r = FFixedRows; r < static_cast<int>(FRows.size()); ++r)
      if (const CellData* o = CellObject(col, r); o && o->BoolObject) {
        const_cast<CellData*>(o)->BoolObject.reset();
        DropIfEmpty(col, r);
      }
  FColumns.SetType(col, t);
  if (IsNumericType(t)) {
    // Under a numeric type, stored inner texts that the column will not keep are cleared, but only
    // within RowCount.
    for (int r = FFixedRows; r < std::min<int>(FRowCount, static_cast<int>(FRows.size())); ++r) {
      const QString raw = RawText(col, r);
      if (!raw.isEmpty() && !FColumns.KeepsText(col, raw, FDefaultStringValue)) StoreText(col, r, QString());
    }
  }
  Notify({gcAll});
}

void GridStore::SetColEnabled(int col, bool v) {
  CheckCol(col);
  if (FColumns.SetEnabled(col, v)) Notify({gcAll});
}

void GridStore::SetColHoldsValues(int col, bool v) {
  CheckCol(col);
  if (FColumns.SetHoldsValues(col, v)) Notify({gcAll});
}

// Passes through whether the column store took the change, and notifies only when it did.
bool GridStore::ColChanged(int col, bool stored) {
  if (stored) Notify({gcCol, col});
  return stored;
}

bool GridStore::RowEnabled(int row) const {
  if (row < 0 || row >= FRowCount) return false;
  return FRowEnabled.empty() || FRowEnabled[row];
}

void GridStore::SetRowEnabled(int row, bool v) {
  CheckRow(row);
  if (RowEnabled(row) == v) return;
  if (FRowEnabled.empty()) FRowEnabled.assign(FRowCount, 1);
  FRowEnabled[row] = v;
  Notify({gcAll});
}

int GridStore::FindFirstEnabledCol(bool all) const {
  // With all set, title columns count too; -1 when none is enabled.
  for (int c = all ? 0 : FFixedCols; c < ColCount(); ++c)
    if (ColEnabled(c)) return c;
  return -1;
}
int GridStore::FindLastEnabledCol(bool all) const {
  for (int c = ColCount() - 1; c >= (all ? 0 : FFixedCols); --c)
    if (ColEnabled(c)) return c;
  return -1;
}
int GridStore::FindFirstEnabledRow(bool all) const {
  for (int r = all ? 0 : FFixedRows; r < FRowCount; ++r)
    if (RowEnabled(r)) return r;
  return -1;
}
int GridStore::FindLastEnabledRow(bool all) const {
  for (int r = FRowCount - 1; r >= (all ? 0 : FFixedRows); --r)
    if (RowEnabled(r)) return r;
  return -1;
}


// ------------------------------------------------------------ structure

void GridStore::MoveColumn(int from, int to) {
  if (from == to) return;
  CheckCol(from);
  CheckCol(to);
  // Each per-column vector moves with the cells so index i keeps describing one column; the sort
  // column follows its move.
  MoveEntry(FColWidths, from, to);
  MoveEntry(FTabStops, from, to);
  MoveEntry(FAutoWeights, from, to);
  MoveEntry(FAutoMinWidths, from, to);
  FColumns.Move(from, to);
  if (FSortCol >= 0) FSortCol = MovedIndex(FSortCol, from, to);
  for (auto& row : FRows)
    if (row) {
      MoveEntry(*row, from, to);
      while (!row->empty() && !row->back()) row->pop_back();
    }
  Notify({gcColMoved, from, to});
  Notify({gcAll});
  // The page event comes after the index shift and all notices, and before the structure notice.
  if (FEvents.OnColumnMoved) FEvents.OnColumnMoved(from, to);
  Notify({gcStructure});
}

void GridStore::MoveRow(int from, int to) {
  if (from == to) return;
  CheckRow(from);
  CheckRow(to);
  MoveEntry(FRowHeights, from, to);
  MoveEntry(FRowEnabled, from, to);
  // FRows is grown so that MoveEntry can reach both indexes.
  if (static_cast<int>(FRows.size()) <= std::max(from, to)) FRows.resize(std::max(from, to) + 1);
  MoveEntry(FRows, from, to);
  Notify({gcRowMoved, from, to});
  Notify({gcAll});
  if (FEvents.OnRowMoved) FEvents.OnRowMoved(from, to);
  Notify({gcStructure});
}

void GridStore::ExchangeColumns(int i1, int i2) {
  if (i1 == i2 || i1 < 0 || i2 < 0 || i1 >= ColCount() || i2 >= ColCount()) return;
  SwapEntry(FColWidths, i1, i2);
  SwapEntry(FTabStops, i1, i2);
  SwapEntry(FAutoWeights, i1, i2);
  SwapEntry(FAutoMinWidths, i1, i2);
  FColumns.Exchange(i1, i2);
  if (FSortCol == i1) FSortCol = i2;
  else if (FSortCol == i2) FSortCol = i1;
  for (auto& row : FRows)
    if (row && static_cast<int>(row->size()) > std::min(i1, i2)) {
      SwapEntry(*row, i1, i2);
      while (!row->empty() && !row->back()) row->pop_back();
    }
  Notify({gcColsExchanged, i1, i2});
  Notify({gcAll});
  if (FEvents.OnExchangeColumns) FEvents.OnExchangeColumns(i1, i2);
  Notify({gcStructure});
}

void GridStore::ExchangeRows(int i1, int i2) {
  if (i1 == i2 || i1 < 0 || i2 < 0 || i1 >= FRowCount || i2 >= FRowCount) return;
  SwapEntry(FRowHeights, i1, i2);
  SwapEntry(FRowEnabled, i1, i2);
  if (static_cast<int>(FRows.size()) > std::min(i1, i2)) SwapEntry(FRows, i1, i2);
  Notify({gcRowsExchanged, i1, i2});
  Notify({gcAll});
  if (FEvents.OnExchangeRows) FEvents.OnExchangeRows(i1, i2);
  // Row heights are the only row geometry, so structure changes only when they are stored.
  if (!FRowHeights.empty()) Notify({gcStructure});
}

void GridStore::DeleteColumn(int col) {
  CheckCol(col);
  // Sort state is cleared before the column goes.
  if (col == FSortCol) SetSortState(-1, stNone);
  // Deleting moves the column to the end and then shrinks the count, so its cells stay past
  // ColCount.
  MoveColumn(col, ColCount() - 1);
  SetColCount(ColCount() - 1);
}

void GridStore::DeleteRow(int row) {
  CheckRow(row);
  MoveRow(row, FRowCount - 1);
  SetRowCount(FRowCount - 1);
}

void GridStore::InsertColumn(int col) {
  if (col < 0 || col > ColCount()) throw EGridError(IndexError);
  const int n = ColCount();
  // The new column starts empty even where a deleted one left texts behind.
  for (auto& row : FRows)
    if (row && static_cast<int>(row->size()) > n) (*row)[n].reset();
  SetColCount(n + 1);
  MoveColumn(n, col);
}

void GridStore::InsertRow(int row) {
  if (row < 0 || row > FRowCount) throw EGridError(IndexError);
  const int n = FRowCount;
  // As for columns, leftover cells at the new last row are dropped before it comes into view.
  if (static_cast<int>(FRows.size()) > n) FRows[n].reset();
  SetRowCount(n + 1);
  MoveRow(n, row);
}

// ------------------------------------------------------------ merges

void GridStore::SetMergeFixedCol(int i, int n) {
  // Declarations are accepted only for title rows and columns that exist now.
  if (i < 0 || i >= FFixedCols) throw EGridError(IndexError);
  FMergeCells.SetFixedCol(i, n);
  Notify({gcAll});
}

void GridStore::SetMergeFixedRow(int i, int n) {
  if (i < 0 || i >= FFixedRows) throw EGridError(IndexError);
  FMergeCells.SetFixedRow(i, n);
  Notify({gcAll});
}

void GridStore::SetMergeCellStrings(bool v) {
  FMergeCells.SetMergeCellStrings(v);
  Notify({gcAll});
}
void GridStore::SetUseLineBreakForMergedRows(bool v) {
  FMergeCells.SetUseLineBreakForMergedRows(v);
  Notify({gcAll});
}
void GridStore::SetUseSpaceForMergedCols(bool v) {
  FMergeCells.SetUseSpaceForMergedCols(v);
  Notify({gcAll});
}

void GridStore::ClearMergeDeclaration() {
  FMergeCells.ClearDeclaration();
  Notify({gcAll});
}

void GridStore::AddMerge(const GridMerge& m) {
  FMergeCells.AddSpan(m);
  Notify({gcAll});
}

void GridStore::ClearMerges() {
  if (FMergeCells.ClearSpans()) Notify({gcAll});
}

GridRect GridStore::MergeCellColRow(int col, int row) const {
  GridRect a = FMergeCells.Area(col, row, {ColCount(), FRowCount, FFixedCols, FFixedRows});
  // Inner cells are never merged.
  if (FEvents.OnGetFixedMergedCells && IsFixed(col, row)) FEvents.OnGetFixedMergedCells(col, row, a.Left, a.Top, a.Right, a.Bottom);
  return a;
}

QString GridStore::MergedText(const GridRect& a) const {
  // Merged areas join the shown texts, so number formatting and the default string apply.
  return FMergeCells.Text(a, [this](int c, int r) { return DisplayText(c, r); });
}

// ------------------------------------------------------------ sorting

void GridStore::SetSortState(int col, SortOrder t) {
  FSortCol = col;
  FSortType = t;
  Notify({gcAll});
}

void GridStore::SetSortColumn(int col) {
  // Out-of-range columns become -1. When an order is already set, choosing a column sorts at once.
  if (col < 0 || col >= ColCount()) col = -1;
  if (col == SortColumn()) return;
  FSortCol = col;
  if (col >= 0 && FSortType != stNone) Sort(col, FSortType);
  else Notify({gcAll});
}

void GridStore::SetSortType(SortOrder t) {
  if (t == FSortType) return;
  FSortType = t;
  if (SortColumn() >= 0 && t != stNone) Sort(SortColumn(), t);
  else Notify({gcAll});
}

void GridStore::Sort(const SortData& sd) {
  const int col = sd.SortCol;
  // At least two inner rows are needed.
  if (FRowCount <= FFixedRows + 1 || col < 0 || col >= ColCount()) return;
  GridSorter sorter(*this, sd);
  if (!sorter.HasRows()) return;
  FSortType = sd.SortType;
  FSortCol = col;
  // Each exchange's notices are held back; on an exception EndUpdate balances the count before
  // rethrowing.
  BeginUpdate();
  try {
    sorter.Run();
  } catch (...) {
    EndUpdate();
    throw;
  }
  // Forcing pending makes EndUpdate send structure and all even when nothing was held back;
  // gcSorted follows them.
  FPending = true;
  EndUpdate();
  Notify({gcSorted, col});
  if (FEvents.OnAfterSort) FEvents.OnAfterSort(col);
}

int GridStore::StoredRowWidth(int row) const {
  // This is the count of stored slots, which may exceed ColCount; missing rows give 0.
  return row < static_cast<int>(FRows.size()) && FRows[row] ? static_cast<int>(FRows[row]->size()) : 0;
}

void GridStore::SwapStoredCells(int col, int row1, int row2) {
  // Taking leaves a null slot; a row too short to hold the column yields nothing and is not grown.
  auto take = [&](int row) -> std::unique_ptr<Item> {
    if (col >= StoredRowWidth(row)) return nullptr;
    return std::move((*FRows[row])[col]);
  };
  auto put = [&](int row, std::unique_ptr<Item> item) {
    if (item) {
      // The target slot is created through EnsureItem and then receives the moved contents. When
      // only one row held the cell, the other row's slot stays null and trailing nulls are not
      // trimmed.
      EnsureItem(col, row) = std::move(*item);
    }
  };
  std::unique_ptr<Item> a = take(row1), b = take(row2);
  put(row1, std::move(b));
  put(row2, std::move(a));
}

}  // namespace kdv

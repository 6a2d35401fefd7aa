#include "grid/GridStore.h"

#include "settings/Exceptions.h"
#include "settings/Units.h"

#include <QFile>
#include <QLocale>
#include <algorithm>
#include <charconv>
#include <cmath>

namespace kdv {

namespace {

const QString Empty;
const char* const IndexError = "Grid index out of range";

QString NoSpaces(QString s) { return s.remove(QLatin1Char(' ')); }

bool ParseInt(const QString& text, int& v) {
  bool ok = false;
  v = NoSpaces(text).toInt(&ok);
  return ok;
}

// Plain ASCII numbers ([+-]digits[.digits][e[+-]digits], blanks and the
// decimal separator allowed) are read without building strings: sorting a long
// float column reads every cell twice. Anything else takes the general way.
enum class FastParse { Done, Failed, Other };
FastParse ParseFloatFast(const QString& text, const QString& sep, double& v) {
  if (sep.size() != 1 || text.size() > 48) return FastParse::Other;
  const QChar point = sep[0];
  char buf[48];
  int n = 0;
  for (const QChar c : text) {
    if (c == QLatin1Char(' ')) continue;
    const char16_t u = c.unicode();
    if (c == point) buf[n++] = '.';
    else if ((u >= '0' && u <= '9') || u == '+' || u == '-' || u == '.' || u == 'e' || u == 'E') buf[n++] = char(u);
    else return FastParse::Other;
  }
  // The strict shape, or the general way decides.
  int i = 0;
  if (i < n && (buf[i] == '+' || buf[i] == '-')) ++i;
  const int start = n > 0 && buf[0] == '+' ? 1 : 0;
  int digits = 0;
  while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++digits;
  if (i < n && buf[i] == '.') {
    ++i;
    while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return FastParse::Other;
  if (i < n && (buf[i] == 'e' || buf[i] == 'E')) {
    ++i;
    if (i < n && (buf[i] == '+' || buf[i] == '-')) ++i;
    int exp = 0;
    while (i < n && buf[i] >= '0' && buf[i] <= '9') ++i, ++exp;
    if (exp == 0) return FastParse::Other;
  }
  if (i != n) return FastParse::Other;
  const auto r = std::from_chars(buf + start, buf + n, v);
  if (r.ec != std::errc() || r.ptr != buf + n) return FastParse::Other;
  return std::isfinite(v) ? FastParse::Done : FastParse::Failed;
}

bool ParseFloat(const QString& text, double& v, QString sep = QString()) {
  if (sep.isEmpty()) sep = LocaleDecimalSeparator();
  if (const FastParse f = ParseFloatFast(text, sep, v); f != FastParse::Other) return f == FastParse::Done;
  QString s = NoSpaces(text);
  if (sep != QLatin1String(".")) s.replace(sep, QStringLiteral("."));
  bool ok = false;
  v = s.toDouble(&ok);
  return ok && std::isfinite(v);
}

bool ParseDate(const QString& text, QDate& d) {
  const QString s = NoSpaces(text);
  d = QLocale().toDate(s, QLocale::ShortFormat);
  if (!d.isValid()) d = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
  if (!d.isValid()) d = QDate::fromString(s, Qt::ISODate);
  return d.isValid();
}

bool ParseTime(const QString& text, QTime& t) {
  const QString s = NoSpaces(text);
  for (const char* f : {"h:mm:ss.zzz", "h:mm:ss", "h:mm", "h"}) {
    t = QTime::fromString(s, QLatin1String(f));
    if (t.isValid()) return true;
  }
  t = QLocale().toTime(text.trimmed(), QLocale::ShortFormat);
  return t.isValid();
}

QString ShortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
QString ShortTime(const QTime& t) { return QLocale().toString(t, QLocale::ShortFormat); }

bool IsNumericType(CellValueType t) { return t == vtInteger || t == vtFloat || t == vtDate || t == vtTime; }

template <typename T>
void MoveEntry(std::vector<T>& v, int from, int to) {
  if (v.empty()) return;
  const int need = std::max(from, to) + 1;
  if (static_cast<int>(v.size()) < need) v.resize(need);
  if (from < to) std::rotate(v.begin() + from, v.begin() + from + 1, v.begin() + to + 1);
  else std::rotate(v.begin() + to, v.begin() + from, v.begin() + from + 1);
}

template <typename T>
void SwapEntry(std::vector<T>& v, int i, int j) {
  if (v.empty()) return;
  const int need = std::max(i, j) + 1;
  if (static_cast<int>(v.size()) < need) v.resize(need);
  std::swap(v[i], v[j]);
}

// An index under a move: the moved one goes to `to`, those between shift towards `from`.
int MovedIndex(int i, int from, int to) {
  if (i == from) return to;
  if (from < to && i > from && i <= to) return i - 1;
  if (from > to && i >= to && i < from) return i + 1;
  return i;
}

}  // namespace

int GridCompareStrings(const QString& a, const QString& b) { return QString::localeAwareCompare(a, b); }

QDate DateData::StartupDate() {
  static const QDate d = QDate::currentDate();
  return d;
}

// ------------------------------------------------------------ float formats

// ------------------------------------------------------------ column data

struct GridStore::ColData {
  QStringList List;
  std::vector<ExtChoice> Ext;
  std::unique_ptr<IntData> Int;
  std::unique_ptr<FloatData> Float;
  std::unique_ptr<DateData> Date;
  std::unique_ptr<TimeData> Time;
};

GridStore::GridStore() = default;
GridStore::~GridStore() = default;

// ------------------------------------------------------------ notification

int GridStore::AddChangeHandler(ChangeHandler h) {
  FHandlers.emplace_back(FNextKey, std::move(h));
  return FNextKey++;
}

void GridStore::RemoveChangeHandler(int key) {
  std::erase_if(FHandlers, [key](const auto& p) { return p.first == key; });
}

void GridStore::BeginUpdate() { ++FUpdateCount; }

void GridStore::EndUpdate() {
  if (FUpdateCount == 0) return;
  if (--FUpdateCount > 0 || !FPending) return;
  FPending = false;
  Notify({gcStructure});
  Notify({gcAll});
}

void GridStore::Notify(const GridChange& c) {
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
  if (col < 0 || col >= FColCount) throw EGridError(IndexError);
}
void GridStore::CheckRow(int row) const {
  if (row < 0 || row >= FRowCount) throw EGridError(IndexError);
}

void GridStore::SetColCount(int n) {
  n = std::max(n, 1);
  if (n == FColCount) return;
  if (FFixedCols >= n) FFixedCols = n - 1;
  if (!FColWidths.empty()) FColWidths.resize(n, FDefaultColWidth);
  if (!FTabStops.empty()) FTabStops.resize(n, 1);
  if (!FAutoWeights.empty()) FAutoWeights.resize(n, FAutoDefault);
  if (!FColTypes.empty()) FColTypes.resize(n, FDefaultValueType);
  if (!FColEnabled.empty()) FColEnabled.resize(n, 1);
  if (!FColHoldsValues.empty()) FColHoldsValues.resize(n, 0);
  if (static_cast<int>(FColData.size()) > n) FColData.resize(n);
  FColCount = n;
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
  if (n >= FColCount) throw EGridError("Fixed column count must be less than column count");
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
    for (int c = FFixedCols; c < FColCount; ++c)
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
  long long k = 0, S = 0, B = 0, T = 0;
  for (int c = 0; c < FColCount; ++c) {
    const int w = AutoScaleWeight(c);
    if (w > 0) {
      ++k;
      S += w;
      if (c < col) B += w;
    } else {
      T += FColWidths.empty() ? FDefaultColWidth : FColWidths[c];
    }
  }
  const long long avail = static_cast<long long>(FClientWidth) - static_cast<long long>(FGridLineWidth) * FColCount;
  if (avail < k + T) return stored;
  if (k == 1) return static_cast<int>(avail - T);
  const double x = static_cast<double>(avail - T) / static_cast<double>(S);
  const int a = AutoScaleWeight(col);
  return static_cast<int>(std::nearbyint(x * static_cast<double>(B + a)) - std::nearbyint(x * static_cast<double>(B)));
}

void GridStore::SetColWidth(int col, int w) {
  CheckCol(col);
  if (FColWidths.empty()) {
    if (w == FDefaultColWidth) return;
    FColWidths.assign(FColCount, FDefaultColWidth);
  }
  if (FColWidths[col] == w) return;
  FColWidths[col] = w;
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
  if (TabStop(col) == v) return;
  if (FTabStops.empty()) FTabStops.assign(FColCount, 1);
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
  FAutoWeights.clear();
  if (FAutoEnabled) Notify({gcStructure});
}

int GridStore::AutoScaleWeight(int col) const {
  if (col < 0 || col >= FColCount) return 0;
  return FAutoWeights.empty() ? FAutoDefault : FAutoWeights[col];
}

void GridStore::SetAutoScaleWeight(int col, int w) {
  CheckCol(col);
  w = std::max(w, 0);
  if (AutoScaleWeight(col) == w) return;
  if (FAutoWeights.empty()) FAutoWeights.assign(FColCount, FAutoDefault);
  FAutoWeights[col] = w;
  if (FAutoEnabled) Notify({gcStructure});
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
  if (t == FDefaultValueType) return;
  FDefaultValueType = t;
  Notify({gcAll});
}

const GridStore::Item* GridStore::FindItem(int col, int row) const {
  if (col < 0 || row < 0 || row >= static_cast<int>(FRows.size()) || !FRows[row]) return nullptr;
  const Row& r = *FRows[row];
  return col < static_cast<int>(r.size()) ? r[col].get() : nullptr;
}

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

const GridStore::ColData* GridStore::Data(int col) const {
  return col >= 0 && col < static_cast<int>(FColData.size()) ? FColData[col].get() : nullptr;
}

GridStore::ColData& GridStore::EnsureData(int col) {
  if (static_cast<int>(FColData.size()) <= col) FColData.resize(FColCount);
  if (!FColData[col]) FColData[col] = std::make_unique<ColData>();
  return *FColData[col];
}

QString GridStore::FloatFormat(int col, double v) const {
  const ColData* d = Data(col);
  if (d && d->Float && d->Float->FormatList) return d->Float->FormatList->GetFormat(v);
  return QStringLiteral("0.###");
}

QString GridStore::FormatFloatCell(int col, double v) const {
  if (v == 0) return QStringLiteral("0");
  return FormatFloatPattern(v, FloatFormat(col, v));
}

QString GridStore::TimeText(int col, const QTime& t) const {
  TimeData d;
  GetTimeColData(col, d);
  static const char* const Parts[4] = {"hh", "mm", "ss", "zzz"};
  QString f;
  for (int u = d.MaxTimeDataUnit; u <= d.MinTimeDataUnit; ++u) {
    if (u < tuHour || u > tuMSec) continue;
    if (!f.isEmpty()) f += u == tuMSec ? QLatin1Char('.') : QLatin1Char(':');
    f += QLatin1String(Parts[u - tuHour]);
  }
  if (f.isEmpty()) f = QStringLiteral("hh:mm");
  return t.toString(f);
}

QString GridStore::TypedText(int col, int row, bool display) const {
  const QString& raw = RawText(col, row);
  const CellValueType t = ColValueType(col);
  const ColData* d = Data(col);
  if (raw.isEmpty()) {
    bool show = !display;
    if (display) {
      if (t == vtInteger) show = d && d->Int && d->Int->ShowUnAssignedValues;
      if (t == vtFloat) show = d && d->Float && d->Float->ShowUnAssignedValues;
      if (t == vtDate) show = d && d->Date && d->Date->ShowUnAssignedValues;
      if (t == vtTime) show = d && d->Time && d->Time->ShowUnAssignedValues;
    }
    if (!show) return QString();
    switch (t) {
      case vtInteger: return QString::number(d && d->Int ? d->Int->DefaultValue : 0);
      case vtFloat: return FormatFloatCell(col, d && d->Float ? d->Float->DefaultValue : 0);
      case vtDate: return ShortDate(DateColDefault(col));
      default: return ShortTime(TimeColDefault(col));
    }
  }
  switch (t) {
    case vtInteger: {
      int v;
      return ParseInt(raw, v) ? raw : QStringLiteral("0");
    }
    case vtFloat: {
      double v;
      if (!ParseFloat(raw, v)) return QStringLiteral("0");
      return display ? raw : FormatFloatCell(col, v);
    }
    case vtDate: {
      QDate v;
      return ParseDate(raw, v) ? raw : ShortDate(DateData::StartupDate());
    }
    default: {
      QTime v;
      return ParseTime(raw, v) ? raw : ShortTime(QTime(12, 0));
    }
  }
}

QString GridStore::Cell(int col, int row) const {
  if (!IsFixed(col, row) && IsNumericType(ColValueType(col))) return TypedText(col, row, false);
  const QString& raw = RawText(col, row);
  return raw.isEmpty() ? FDefaultStringValue : raw;
}

QString GridStore::DisplayText(int col, int row) const {
  if (!IsFixed(col, row) && IsNumericType(ColValueType(col))) return TypedText(col, row, true);
  const QString& raw = RawText(col, row);
  return raw.isEmpty() ? FDefaultStringValue : raw;
}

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
  if (text == Cell(col, row) && (!text.isEmpty() || RawText(col, row).isEmpty())) return;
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
  if (col < 0 || col >= FColCount || ColValueType(col) != vtBoolean) return false;
  v = BoolValue(col, row, FDefaultBooleanValue);
  return true;
}

bool GridStore::SetBoolean(int col, int row, bool v) {
  if (col < 0 || col >= FColCount || row < 0 || ColValueType(col) != vtBoolean) return false;
  SetBoolValue(col, row, v);
  return true;
}

bool GridStore::GetRBBoolean(int col, int row, bool& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtRBBoolean) return false;
  v = BoolValue(col, row, false);
  return true;
}

bool GridStore::SetRBBoolean(int col, int row, bool v) {
  if (col < 0 || col >= FColCount || row < 0 || ColValueType(col) != vtRBBoolean) return false;
  SetBoolValue(col, row, v);
  if (v)
    for (int c = 0; c < FColCount; ++c)
      if (c != col && ColValueType(c) == vtRBBoolean && BoolValue(c, row, false)) SetBoolValue(c, row, false);
  return true;
}

bool GridStore::GetInteger(int col, int row, int& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtInteger) return false;
  if (!ParseInt(Cell(col, row), v)) v = 0;
  return true;
}

bool GridStore::SetInteger(int col, int row, int v) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtInteger) return false;
  SetCell(col, row, QString::number(v));
  return true;
}

bool GridStore::GetFloat(int col, int row, double& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtFloat) return false;
  if (!ParseFloat(Cell(col, row), v)) v = 0;
  return true;
}

bool GridStore::SetFloat(int col, int row, double v) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtFloat) return false;
  // A stored text of the same value reads as the same text: nothing changes,
  // and a refill that keeps most values formats only the new ones.
  double old;
  if (row >= 0 && !IsFixed(col, row)) {
    const QString& raw = RawText(col, row);
    if (!raw.isEmpty() && ParseFloat(raw, old) && old == v) return true;
  }
  SetCell(col, row, FormatFloatCell(col, v));
  return true;
}

bool GridStore::GetDate(int col, int row, QDate& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtDate) return false;
  if (!ParseDate(Cell(col, row), v)) v = DateData::StartupDate();
  return true;
}

bool GridStore::SetDate(int col, int row, const QDate& v) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtDate) return false;
  SetCell(col, row, ShortDate(v));
  return true;
}

bool GridStore::GetTime(int col, int row, QTime& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtTime) return false;
  if (!ParseTime(Cell(col, row), v)) v = QTime(12, 0);
  return true;
}

bool GridStore::SetTime(int col, int row, const QTime& v) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtTime) return false;
  SetCell(col, row, TimeText(col, v));
  return true;
}

// ------------------------------------------------------------ captions and hints

bool GridStore::CanHaveCaption(int col, int row) const {
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return false;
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
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount || !h) return nullptr;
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

CellValueType GridStore::ColValueType(int col) const {
  if (col < 0 || col >= FColCount) return FDefaultValueType;
  return FColTypes.empty() ? FDefaultValueType : static_cast<CellValueType>(FColTypes[col]);
}

void GridStore::SetColValueType(int col, CellValueType t) {
  CheckCol(col);
  const CellValueType old = ColValueType(col);
  if (old == t) return;
  if (col < static_cast<int>(FColData.size())) FColData[col].reset();
  if (old == vtBoolean || old == vtRBBoolean)
    for (int r = FFixedRows; r < static_cast<int>(FRows.size()); ++r)
      if (const CellData* o = CellObject(col, r); o && o->BoolObject) {
        const_cast<CellData*>(o)->BoolObject.reset();
        DropIfEmpty(col, r);
      }
  if (FColTypes.empty()) FColTypes.assign(FColCount, FDefaultValueType);
  FColTypes[col] = t;
  if (t == vtStringList || t == vtExtStringList) EnsureData(col);
  if (IsNumericType(t)) {
    for (int r = FFixedRows; r < std::min<int>(FRowCount, static_cast<int>(FRows.size())); ++r) {
      const QString raw = RawText(col, r);
      if (raw.isEmpty()) continue;
      bool keep = raw != FDefaultStringValue;
      if (keep) {
        if (t == vtInteger) {
          int v;
          keep = ParseInt(raw, v) && v != 0;
        } else if (t == vtFloat) {
          double v;
          keep = ParseFloat(raw, v) && v != 0;
        } else if (t == vtDate) {
          QDate v;
          keep = ParseDate(raw, v) && v != DateColDefault(col);
        } else {
          QTime v;
          keep = ParseTime(raw, v) && v != TimeColDefault(col);
        }
      }
      if (!keep) StoreText(col, r, QString());
    }
  }
  Notify({gcAll});
}

bool GridStore::ColEnabled(int col) const {
  if (col < 0 || col >= FColCount) return false;
  return FColEnabled.empty() || FColEnabled[col];
}

void GridStore::SetColEnabled(int col, bool v) {
  CheckCol(col);
  if (ColEnabled(col) == v) return;
  if (FColEnabled.empty()) FColEnabled.assign(FColCount, 1);
  FColEnabled[col] = v;
  Notify({gcAll});
}

bool GridStore::ColHoldsValues(int col) const {
  return col >= 0 && col < static_cast<int>(FColHoldsValues.size()) && FColHoldsValues[col];
}

void GridStore::SetColHoldsValues(int col, bool v) {
  CheckCol(col);
  if (ColHoldsValues(col) == v) return;
  if (FColHoldsValues.empty()) FColHoldsValues.assign(FColCount, 0);
  FColHoldsValues[col] = v;
  Notify({gcAll});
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
  for (int c = all ? 0 : FFixedCols; c < FColCount; ++c)
    if (ColEnabled(c)) return c;
  return -1;
}
int GridStore::FindLastEnabledCol(bool all) const {
  for (int c = FColCount - 1; c >= (all ? 0 : FFixedCols); --c)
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

bool GridStore::GetStringList(int col, QStringList& list) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtStringList) return false;
  const ColData* d = Data(col);
  list = d ? d->List : QStringList();
  return true;
}

bool GridStore::SetStringList(int col, const QStringList& list) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtStringList) return false;
  EnsureData(col).List = list;
  return true;
}

bool GridStore::GetExtStringList(int col, std::vector<ExtChoice>& list) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtExtStringList) return false;
  const ColData* d = Data(col);
  list = d ? d->Ext : std::vector<ExtChoice>();
  return true;
}

bool GridStore::SetExtStringList(int col, const std::vector<ExtChoice>& list) {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtExtStringList) return false;
  EnsureData(col).Ext = list;
  return true;
}

#define XJ_COL_RECORD(Name, Type, Member, VType)                               \
  bool GridStore::Get##Name##ColData(int col, Type& d) const {               \
    if (col < 0 || col >= FColCount || ColValueType(col) != VType) return false; \
    const ColData* cd = Data(col);                                             \
    d = cd && cd->Member ? *cd->Member : Type();                               \
    return true;                                                               \
  }                                                                            \
  bool GridStore::Set##Name##ColData(int col, const Type& d) {               \
    if (col < 0 || col >= FColCount || ColValueType(col) != VType) return false; \
    ColData& cd = EnsureData(col);                                             \
    if (!cd.Member) cd.Member = std::make_unique<Type>();                      \
    *cd.Member = d;                                                            \
    Notify({gcCol, col});                                                      \
    return true;                                                               \
  }
XJ_COL_RECORD(Int, IntData, Int, vtInteger)
XJ_COL_RECORD(Float, FloatData, Float, vtFloat)
XJ_COL_RECORD(Date, DateData, Date, vtDate)
XJ_COL_RECORD(Time, TimeData, Time, vtTime)
#undef XJ_COL_RECORD

bool GridStore::GetDateColDefaultValue(int col, QDate& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtDate) return false;
  v = DateColDefault(col);
  return true;
}

bool GridStore::SetDateColDefaultValue(int col, const QDate& v) {
  DateData d;
  if (!GetDateColData(col, d)) return false;
  d.DefaultValue = v;
  return SetDateColData(col, d);
}

bool GridStore::GetTimeColDefaultValue(int col, QTime& v) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtTime) return false;
  v = TimeColDefault(col);
  return true;
}

bool GridStore::SetTimeColDefaultValue(int col, const QTime& v) {
  TimeData d;
  if (!GetTimeColData(col, d)) return false;
  d.DefaultValue = v;
  return SetTimeColData(col, d);
}

bool GridStore::GetTimeMinTimeDataUnit(int col, TimeDataUnit& u) const {
  TimeData d;
  if (!GetTimeColData(col, d)) return false;
  u = d.MinTimeDataUnit;
  return true;
}

bool GridStore::GetTimeMaxTimeDataUnit(int col, TimeDataUnit& u) const {
  TimeData d;
  if (!GetTimeColData(col, d)) return false;
  u = d.MaxTimeDataUnit;
  return true;
}

bool GridStore::SetTimeTimeDataUnits(int col, TimeDataUnit minUnit, TimeDataUnit maxUnit) {
  TimeData d;
  if (!GetTimeColData(col, d)) return false;
  // Units below hours read as hours.
  d.MinTimeDataUnit = std::max(minUnit, tuHour);
  d.MaxTimeDataUnit = std::max(maxUnit, tuHour);
  return SetTimeColData(col, d);
}

bool GridStore::GetFloatColDefaultFormat(int col, QString& format) const {
  FloatData d;
  if (!GetFloatColData(col, d)) return false;
  format = d.FormatList ? d.FormatList->DefaultFormat() : QStringLiteral("0.###");
  return true;
}

bool GridStore::GetFloatColFormatCount(int col, int& n) const {
  FloatData d;
  if (!GetFloatColData(col, d)) return false;
  n = d.FormatList ? d.FormatList->FormatCount() : 0;
  return true;
}

bool GridStore::GetFloatColFormat(int col, int index, QString& format) const {
  FloatData d;
  if (!GetFloatColData(col, d) || !d.FormatList || index < 0 || index >= d.FormatList->FormatCount()) return false;
  format = d.FormatList->FormatValue(index);
  return true;
}

bool GridStore::GetFloatColFormat(int col, double value, QString& format) const {
  if (col < 0 || col >= FColCount || ColValueType(col) != vtFloat) return false;
  format = FloatFormat(col, value);
  return true;
}

bool GridStore::FloatColFormatListAddValue(int col, double value, const QString& format) {
  FloatData d;
  if (!GetFloatColData(col, d)) return false;
  if (!d.FormatList) d.FormatList = std::make_shared<FloatFormats>();
  else d.FormatList = std::make_shared<FloatFormats>(*d.FormatList);
  if (d.FormatList->AddValue(format, value) < 0) return false;
  return SetFloatColData(col, d);
}

bool GridStore::FloatColFormatListDeleteValue(int col, double value) {
  FloatData d;
  if (!GetFloatColData(col, d) || !d.FormatList) return false;
  d.FormatList = std::make_shared<FloatFormats>(*d.FormatList);
  const int before = d.FormatList->FormatCount();
  d.FormatList->DeleteValueOf(value);
  if (d.FormatList->FormatCount() == before) return false;
  return SetFloatColData(col, d);
}

bool GridStore::FloatColClearFormatList(int col) {
  FloatData d;
  if (!GetFloatColData(col, d)) return false;
  if (d.FormatList) d.FormatList = std::make_shared<FloatFormats>(*d.FormatList), d.FormatList->ClearFormats();
  return SetFloatColData(col, d);
}

QDate GridStore::DateColDefault(int col) const {
  const ColData* d = Data(col);
  if (!d || !d->Date || d->Date->UseCurrentDateAsDefault) return QDate::currentDate();
  return d->Date->DefaultValue;
}

QTime GridStore::TimeColDefault(int col) const {
  const ColData* d = Data(col);
  if (!d || !d->Time || d->Time->UseCurrentTimeAsDefault) return QTime::currentTime();
  return d->Time->DefaultValue;
}

// ------------------------------------------------------------ structure

void GridStore::MoveColumn(int from, int to) {
  if (from == to) return;
  CheckCol(from);
  CheckCol(to);
  MoveEntry(FColWidths, from, to);
  MoveEntry(FTabStops, from, to);
  MoveEntry(FAutoWeights, from, to);
  MoveEntry(FColTypes, from, to);
  if (static_cast<int>(FColData.size()) < FColCount) FColData.resize(FColCount);
  MoveEntry(FColData, from, to);
  MoveEntry(FColEnabled, from, to);
  MoveEntry(FColHoldsValues, from, to);
  if (FSortCol >= 0) FSortCol = MovedIndex(FSortCol, from, to);
  for (auto& row : FRows)
    if (row) {
      MoveEntry(*row, from, to);
      while (!row->empty() && !row->back()) row->pop_back();
    }
  Notify({gcColMoved, from, to});
  Notify({gcAll});
  if (FEvents.OnColumnMoved) FEvents.OnColumnMoved(from, to);
  Notify({gcStructure});
}

void GridStore::MoveRow(int from, int to) {
  if (from == to) return;
  CheckRow(from);
  CheckRow(to);
  MoveEntry(FRowHeights, from, to);
  MoveEntry(FRowEnabled, from, to);
  if (static_cast<int>(FRows.size()) <= std::max(from, to)) FRows.resize(std::max(from, to) + 1);
  MoveEntry(FRows, from, to);
  Notify({gcRowMoved, from, to});
  Notify({gcAll});
  if (FEvents.OnRowMoved) FEvents.OnRowMoved(from, to);
  Notify({gcStructure});
}

void GridStore::ExchangeColumns(int i1, int i2) {
  if (i1 == i2 || i1 < 0 || i2 < 0 || i1 >= FColCount || i2 >= FColCount) return;
  SwapEntry(FColWidths, i1, i2);
  SwapEntry(FTabStops, i1, i2);
  SwapEntry(FAutoWeights, i1, i2);
  SwapEntry(FColTypes, i1, i2);
  if (static_cast<int>(FColData.size()) < FColCount) FColData.resize(FColCount);
  SwapEntry(FColData, i1, i2);
  SwapEntry(FColEnabled, i1, i2);
  SwapEntry(FColHoldsValues, i1, i2);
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
  if (!FRowHeights.empty()) Notify({gcStructure});
}

void GridStore::DeleteColumn(int col) {
  CheckCol(col);
  if (col == FSortCol) SetSortState(-1, stNone);
  MoveColumn(col, FColCount - 1);
  SetColCount(FColCount - 1);
}

void GridStore::DeleteRow(int row) {
  CheckRow(row);
  MoveRow(row, FRowCount - 1);
  SetRowCount(FRowCount - 1);
}

void GridStore::InsertColumn(int col) {
  if (col < 0 || col > FColCount) throw EGridError(IndexError);
  const int n = FColCount;
  // The new column starts empty even where a deleted one left texts behind.
  for (auto& row : FRows)
    if (row && static_cast<int>(row->size()) > n) (*row)[n].reset();
  SetColCount(n + 1);
  MoveColumn(n, col);
}

void GridStore::InsertRow(int row) {
  if (row < 0 || row > FRowCount) throw EGridError(IndexError);
  const int n = FRowCount;
  if (static_cast<int>(FRows.size()) > n) FRows[n].reset();
  SetRowCount(n + 1);
  MoveRow(n, row);
}

// ------------------------------------------------------------ merges

void GridStore::SetMergeFixedCol(int i, int n) {
  if (i < 0 || i >= FFixedCols) throw EGridError(IndexError);
  n = std::clamp(n, 1, 255);
  if (static_cast<int>(FMergeCells.FixedCols.size()) <= i) FMergeCells.FixedCols.resize(i + 1, 1);
  FMergeCells.FixedCols[i] = n;
  Notify({gcAll});
}

void GridStore::SetMergeFixedRow(int i, int n) {
  if (i < 0 || i >= FFixedRows) throw EGridError(IndexError);
  n = std::clamp(n, 1, 255);
  if (static_cast<int>(FMergeCells.FixedRows.size()) <= i) FMergeCells.FixedRows.resize(i + 1, 1);
  FMergeCells.FixedRows[i] = n;
  Notify({gcAll});
}

int GridStore::MergeFixedCol(int i) const {
  return i >= 0 && i < static_cast<int>(FMergeCells.FixedCols.size()) ? FMergeCells.FixedCols[i] : 1;
}
int GridStore::MergeFixedRow(int i) const {
  return i >= 0 && i < static_cast<int>(FMergeCells.FixedRows.size()) ? FMergeCells.FixedRows[i] : 1;
}

void GridStore::SetMergeCellStrings(bool v) {
  FMergeCells.MergeCellStrings = v;
  Notify({gcAll});
}
void GridStore::SetUseLineBreakForMergedRows(bool v) {
  FMergeCells.UseLineBreakForMergedRows = v;
  Notify({gcAll});
}
void GridStore::SetUseSpaceForMergedCols(bool v) {
  FMergeCells.UseSpaceForMergedCols = v;
  Notify({gcAll});
}

void GridStore::ClearMergeDeclaration() {
  FMergeCells.FixedCols.clear();
  FMergeCells.FixedRows.clear();
  Notify({gcAll});
}

void GridStore::AddMerge(const GridMerge& m) {
  FMerges.push_back(m);
  Notify({gcAll});
}

void GridStore::ClearMerges() {
  if (FMerges.empty()) return;
  FMerges.clear();
  Notify({gcAll});
}

GridRect GridStore::MergeCellColRow(int col, int row) const {
  GridRect a{col, row, col, row};
  const bool fixedCol = col < FFixedCols, fixedRow = row < FFixedRows;
  if (!fixedCol && !fixedRow) return a;
  if (fixedRow && !fixedCol) {
    const int n = MergeFixedRow(row);
    if (n >= 2) {
      a.Left = col - ((col - FFixedCols) % n);
      a.Right = std::min(a.Left + n - 1, FColCount - 1);
    }
  } else if (fixedCol && !fixedRow) {
    const int n = MergeFixedCol(col);
    if (n >= 2) {
      a.Top = row - ((row - FFixedRows) % n);
      a.Bottom = std::min(a.Top + n - 1, FRowCount - 1);
    }
  }
  for (const GridMerge& m : FMerges)
    if (col >= m.Col && col < m.Col + m.ColSpan && row >= m.Row && row < m.Row + m.RowSpan) {
      a = {m.Col, m.Row, std::min(m.Col + m.ColSpan, FColCount) - 1, std::min(m.Row + m.RowSpan, FRowCount) - 1};
      break;
    }
  if (FEvents.OnGetFixedMergedCells) FEvents.OnGetFixedMergedCells(col, row, a.Left, a.Top, a.Right, a.Bottom);
  return a;
}

QString GridStore::MergedText(const GridRect& a) const {
  const bool single = a.Left == a.Right && a.Top == a.Bottom;
  if (single || !FMergeCells.MergeCellStrings) return DisplayText(a.Left, a.Top);
  QString s;
  for (int r = a.Top; r <= a.Bottom; ++r) {
    if (r > a.Top && FMergeCells.UseLineBreakForMergedRows) s += QStringLiteral("\r\n");
    for (int c = a.Left; c <= a.Right; ++c) {
      if (c > a.Left && FMergeCells.UseSpaceForMergedCols) s += QLatin1Char(' ');
      s += DisplayText(c, r);
    }
  }
  return s;
}

// ------------------------------------------------------------ sorting

void GridStore::SetSortState(int col, SortOrder t) {
  FSortCol = col;
  FSortType = t;
  Notify({gcAll});
}

void GridStore::SetSortColumn(int col) {
  if (col < 0 || col >= FColCount) col = -1;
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

int GridStore::CompareRows(int col, int pivot, int row) const {
  const QString p = Cell(col, pivot), t = Cell(col, row);
  switch (ColValueType(col)) {
    case vtInteger:
    case vtFloat:
    case vtDate:
    case vtTime: {
      if (t == p) return 0;
      if (t.isEmpty()) return -1;
      if (p.isEmpty()) return 1;
      double a = 0, b = 0;
      switch (ColValueType(col)) {
        case vtInteger: {
          int x, y;
          GetInteger(col, row, x);
          GetInteger(col, pivot, y);
          a = x, b = y;
          break;
        }
        case vtFloat:
          GetFloat(col, row, a);
          GetFloat(col, pivot, b);
          break;
        case vtDate: {
          QDate x, y;
          GetDate(col, row, x);
          GetDate(col, pivot, y);
          a = static_cast<double>(x.toJulianDay()), b = static_cast<double>(y.toJulianDay());
          break;
        }
        default: {
          QTime x, y;
          GetTime(col, row, x);
          GetTime(col, pivot, y);
          a = x.msecsSinceStartOfDay(), b = y.msecsSinceStartOfDay();
        }
      }
      return a < b ? -1 : (a > b ? 1 : 0);
    }
    case vtBoolean: {
      bool a = false, b = false;
      GetBoolean(col, row, a);
      GetBoolean(col, pivot, b);
      if (a != b) return a ? 1 : -1;
      return GridCompareStrings(t, p);
    }
    default: return GridCompareStrings(t, p);
  }
}

void GridStore::SortExchange(int i, int j, int left, int right, int sortCol, std::vector<double>* keys) {
  ExchangeRows(i, j);
  if (keys) std::swap((*keys)[i], (*keys)[j]);
  if (left == 0 && right >= FColCount - 1) return;
  // Columns outside the range keep their order: swap their cells back.
  Row* a = i < static_cast<int>(FRows.size()) ? FRows[i].get() : nullptr;
  Row* b = j < static_cast<int>(FRows.size()) ? FRows[j].get() : nullptr;
  const int width = static_cast<int>(std::max(a ? a->size() : 0, b ? b->size() : 0));
  for (int c = 0; c < width; ++c) {
    if ((c >= left && c <= right) || c == sortCol) continue;
    Item* x = a && c < static_cast<int>(a->size()) ? (*a)[c].get() : nullptr;
    Item* y = b && c < static_cast<int>(b->size()) ? (*b)[c].get() : nullptr;
    if (!x && !y) continue;
    std::unique_ptr<Item> tx = x ? std::move((*a)[c]) : nullptr;
    std::unique_ptr<Item> ty = y ? std::move((*b)[c]) : nullptr;
    if (ty) {
      Item& dst = EnsureItem(c, i);
      dst = std::move(*ty);
    } else if (a) {
      (*a)[c].reset();
    }
    a = FRows[i].get();
    b = FRows[j].get();
    if (tx) {
      Item& dst = EnsureItem(c, j);
      dst = std::move(*tx);
    } else if (b && c < static_cast<int>(b->size())) {
      (*b)[c].reset();
    }
    a = FRows[i].get();
    b = FRows[j].get();
  }
}

void GridStore::SortRange(int lo, int hi, const std::function<int(int, int)>& cmp, int left, int right,
                            int sortCol, std::vector<double>* keys) {
  int L = lo;
  int I;
  do {
    I = L;
    int J = hi;
    int P = (L + hi) / 2;
    do {
      while (I <= hi && cmp(P, I) < 0) ++I;
      while (J >= L && cmp(P, J) > 0) --J;
      if (I <= J) {
        if (I != J) SortExchange(I, J, left, right, sortCol, keys);
        if (P == I) P = J;
        else if (P == J) P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (L < J) SortRange(L, J, cmp, left, right, sortCol, keys);
    L = I;
  } while (I < hi);
}

void GridStore::Sort(const SortData& sd) {
  const int col = sd.SortCol;
  if (FRowCount <= FFixedRows + 1 || col < 0 || col >= FColCount) return;
  int left = std::min(sd.LeftCol, sd.RightCol), right = std::max(sd.LeftCol, sd.RightCol);
  int top = std::min(sd.TopRow, sd.BottomRow), bottom = std::max(sd.TopRow, sd.BottomRow);
  top = std::max(top, FFixedRows);
  bottom = std::min(bottom, FRowCount - 1);
  if (top >= bottom) return;
  left = std::max(left, 0);
  right = std::min(right, FColCount - 1);
  FSortType = sd.SortType;
  FSortCol = col;
  const int sign = sd.SortType == stDescending ? -1 : 1;

  // Numbers and texts of typed columns are read once, then travel with their rows.
  std::vector<double> keys;
  std::function<int(int, int)> cmp;
  const CellValueType t = ColValueType(col);
  if (sd.GridSortCompare) {
    const GridSortFunction& f = sd.GridSortCompare;
    cmp = [&](int p, int r) { return sign * f(*this, col, p, r); };
  } else if (t == vtInteger || t == vtFloat) {
    keys.assign(FRowCount, 0);
    const QString sep = LocaleDecimalSeparator();
    for (int r = top; r <= bottom; ++r) {
      // The cell text once: the value it shows is the value it sorts by.
      const QString s = Cell(col, r);
      double v = 0;
      if (s.isEmpty()) v = -HUGE_VAL;  // empty cells first
      else if (t == vtInteger) {
        int i;
        if (ParseInt(s, i)) v = i;
      } else if (!ParseFloat(s, v, sep)) {
        v = 0;
      }
      keys[r] = v;
    }
    // Equal texts compare equal; distinct texts with equal values compare equal too.
    cmp = [&](int p, int r) {
      const double a = keys[r], b = keys[p];
      return sign * (a < b ? -1 : (a > b ? 1 : 0));
    };
  } else {
    cmp = [&](int p, int r) { return sign * CompareRows(col, p, r); };
  }
  BeginUpdate();
  try {
    SortRange(top, bottom, cmp, left, right, col, keys.empty() ? nullptr : &keys);
  } catch (...) {
    EndUpdate();
    throw;
  }
  FPending = true;
  EndUpdate();
  Notify({gcSorted, col});
  if (FEvents.OnAfterSort) FEvents.OnAfterSort(col);
}

// ------------------------------------------------------------ export

QString GridStore::GridToStr(bool VisibleOnly, bool Transpose, const std::vector<int>& excluded,
                               const RowFilter& rowFilter, const RowFilter& colFilter) const {
  const bool tabs = FConvert.UseTabInsteadOf_CR_LF;
  // Per-column boolean words.
  std::vector<TextExportBoolOptions> boolOpts(FColCount);
  auto buildBoolOpts = [&](int upTo) {
    for (int c = 0; c < upTo; ++c) {
      const CellValueType t = ColValueType(c);
      TextExportBoolOptions& o = boolOpts[c];
      if (t == vtBoolean) {
        o = {FConvert.UseSubstStrForBoolean, FConvert.SubstStrForFalseBoolean, FConvert.SubstStrForTrueBoolean,
             FConvert.DelimBetweenBooleanSubstAndCell};
      } else if (t == vtRBBoolean) {
        o = {FConvert.UseSubstStrForRBBoolean, FConvert.SubstStrForFalseRBBoolean,
             FConvert.SubstStrForTrueRBBoolean, FConvert.DelimBetweenRBBooleanSubstAndCell};
      } else {
        continue;
      }
      if (FEvents.OnGetConvertToStrBoolOptions) FEvents.OnGetConvertToStrBoolOptions(c, o);
    }
  };
  auto field = [&](int c, int r) {
    const QString text = Cell(c, r);
    if (IsFixed(c, r) || !boolOpts[c].UseSubstStr) return text;
    const TextExportBoolOptions& o = boolOpts[c];
    const bool v = ColValueType(c) == vtBoolean ? BoolValue(c, r, FDefaultBooleanValue) : BoolValue(c, r, false);
    QString s = v ? o.SubstStrForTrue : o.SubstStrForFalse;
    if (!s.isEmpty() && !text.isEmpty()) s += o.DelimBetweenSubstAndCell;
    return s + text;
  };

  QString out;
  if (!Transpose) {
    std::vector<bool> taken(FColCount);
    for (int c = 0; c < FColCount; ++c) taken[c] = !VisibleOnly || ColWidth(c) > 0;
    for (int c : excluded)
      if (c >= 0 && c < FColCount) taken[c] = false;
    int L = 0;
    for (int c = 0; c < FColCount; ++c)
      if (taken[c]) L = c + 1;
    if (L == 0) return QString();
    buildBoolOpts(L);
    for (int r = 0; r < FRowCount; ++r) {
      if (VisibleOnly && RowHeight(r) <= 0) continue;
      if (rowFilter) {
        if (!rowFilter(r)) continue;
      } else if (FEvents.OnConvertRowToStr) {
        bool include = true;
        FEvents.OnConvertRowToStr(r, include);
        if (!include) continue;
      }
      if (tabs && !out.isEmpty()) out += QLatin1Char('\t');
      for (int c = 0; c < L; ++c) {
        if (!taken[c]) continue;
        out += field(c, r);
        if (c != L - 1) out += QLatin1Char('\t');
      }
      if (!tabs) out += QStringLiteral("\r\n");
    }
  } else {
    std::vector<bool> taken(FRowCount);
    int L = 0;
    for (int r = 0; r < FRowCount; ++r) {
      taken[r] = !VisibleOnly || RowHeight(r) > 0;
      if (taken[r]) L = r + 1;
    }
    if (L == 0) return QString();
    buildBoolOpts(FColCount);
    for (int c = 0; c < FColCount; ++c) {
      if (VisibleOnly && ColWidth(c) < 1) continue;
      if (colFilter) {
        if (!colFilter(c)) continue;
      } else if (FEvents.OnConvertColToStr) {
        bool include = true;
        FEvents.OnConvertColToStr(c, include);
        if (!include) continue;
      }
      if (tabs && !out.isEmpty()) out += QLatin1Char('\t');
      for (int r = 0; r < L; ++r) {
        if (!taken[r]) continue;
        out += field(c, r);
        if (r != L - 1) out += QLatin1Char('\t');
      }
      if (!tabs) out += QStringLiteral("\r\n");
    }
  }
  return out;
}

QString GridStore::CopyText(const QString& head, const QString& foot, bool VisibleOnly, bool Transpose,
                              const std::vector<int>& excluded, const RowFilter& rowFilter) const {
  QString text = GridToStr(VisibleOnly, Transpose, excluded, rowFilter);
  if (!head.isEmpty()) text = head + QStringLiteral("\r\n") + text;
  if (!foot.isEmpty()) text += QStringLiteral("\r\n") + foot;
  return text;
}

void GridStore::SaveToFile(const QString& fileName, const QString& caption, bool appendIfExists,
                             bool VisibleOnly, bool Transpose, const std::vector<int>& excluded) const {
  const QString text = GridToStr(VisibleOnly, Transpose, excluded);
  QFile f(fileName);
  const bool append = appendIfExists && f.exists();
  if (!f.open(append ? QIODevice::Append : QIODevice::WriteOnly | QIODevice::Truncate))
    throw Exception(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
  QByteArray bytes;
  if (append) bytes += "\r\n";
  if (!caption.isEmpty()) bytes += (caption + QStringLiteral("\r\n")).toUtf8();
  bytes += text.toUtf8();
  if (f.write(bytes) != bytes.size() || !f.flush())
    throw Exception(QStringLiteral("Cannot write file \"%1\": %2").arg(fileName, f.errorString()));
}

// ------------------------------------------------------------ row and column views

int GridLine::Count() const { return FIsRow ? FGrid->ColCount() : FGrid->RowCount(); }

QString GridLine::Get(int i) const { return FIsRow ? FGrid->Cell(i, FIndex) : FGrid->Cell(FIndex, i); }

void GridLine::Put(int i, const QString& s) {
  FIsRow ? FGrid->SetCell(i, FIndex, s) : FGrid->SetCell(FIndex, i, s);
}

void* GridLine::GetObject(int i) const {
  return FIsRow ? FGrid->Object(i, FIndex) : FGrid->Object(FIndex, i);
}

void GridLine::PutObject(int i, void* o) {
  FIsRow ? FGrid->SetObject(i, FIndex, o) : FGrid->SetObject(FIndex, i, o);
}

int GridLine::Add(const QString& s) {
  for (int i = 0; i < Count(); ++i) {
    const QString& raw = FIsRow ? FGrid->RawText(i, FIndex) : FGrid->RawText(FIndex, i);
    if (raw.isEmpty()) {
      Put(i, s.isEmpty() ? QStringLiteral(" ") : s);
      return i;
    }
  }
  return -1;
}

void GridLine::Insert(int, const QString&) { throw EGridError("Cannot insert or delete rows from grid"); }
void GridLine::Delete(int) { throw EGridError("Cannot insert or delete rows from grid"); }

void GridLine::Clear() {
  FGrid->BeginUpdate();
  // A column is cleared from its last row up.
  for (int k = 0; k < Count(); ++k) {
    const int i = FIsRow ? k : Count() - 1 - k;
    Put(i, QString());
    PutObject(i, nullptr);
  }
  FGrid->EndUpdate();
}

void GridLine::Assign(const QStringList& texts, const std::vector<void*>& objects) {
  FGrid->BeginUpdate();
  const int n = std::min<int>(Count(), static_cast<int>(texts.size()));
  for (int i = 0; i < n; ++i) {
    Put(i, texts[i]);
    PutObject(i, i < static_cast<int>(objects.size()) ? objects[i] : nullptr);
  }
  FGrid->EndUpdate();
}

QStringList GridLine::Texts() const {
  QStringList l;
  for (int i = 0; i < Count(); ++i) l << Get(i);
  return l;
}

void GridLine::BeginUpdate() { FGrid->BeginUpdate(); }
void GridLine::EndUpdate() { FGrid->EndUpdate(); }

}  // namespace kdv

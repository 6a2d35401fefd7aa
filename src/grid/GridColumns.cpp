/*
 * Keeps each grid column's settings in parallel vectors. The type, enabled and value-holding bytes
 * stay empty until a first setter fills them for all FCount columns; while empty, every column has
 * the default. Choice lists and typed records live in ColData blocks that are allocated only when
 * needed. Resize, Move and Exchange keep every vector aligned with column indexes. Record getters
 * copy a default record when none is stored and setters allocate one, and the text methods combine
 * type, record and raw text into what a cell reads as.
 */
#include "grid/GridColumns.h"

#include "grid/CellValueText.h"
#include "grid/IndexMoves.h"

namespace kdv {

// The first call fixes the date for the rest of the process, so DateData's default and the
// fallback for unreadable date texts do not move past midnight, unlike DateDefault.
QDate DateData::StartupDate() {
  static const QDate d = QDate::currentDate();
  return d;
}

// Every record is null until set; SetType drops the whole block, which is how a type change
// discards old records.
struct GridColumns::ColData {
  QStringList List;
  std::vector<ExtChoice> Ext;
  std::unique_ptr<IntData> Int;
  std::unique_ptr<FloatData> Float;
  std::unique_ptr<DateData> Date;
  std::unique_ptr<TimeData> Time;
};

GridColumns::GridColumns() = default;
GridColumns::~GridColumns() = default;

// Only vectors already filled are resized, with new columns getting the default type, enabled and
// not holding values; FData is only shrunk because EnsureData grows it on demand.
void GridColumns::Resize(int n) {
  if (!FTypes.empty()) FTypes.resize(n, FDefaultType);
  if (!FEnabled.empty()) FEnabled.resize(n, 1);
  if (!FHoldsValues.empty()) FHoldsValues.resize(n, 0);
  if (static_cast<int>(FData.size()) > n) FData.resize(n);
  FCount = n;
}

void GridColumns::Move(int from, int to) {
  MoveEntry(FTypes, from, to);
  // FData may be shorter than FCount because it only grows on demand, so it is padded first to
  // make both indexes valid.
  if (static_cast<int>(FData.size()) < FCount) FData.resize(FCount);
  MoveEntry(FData, from, to);
  MoveEntry(FEnabled, from, to);
  MoveEntry(FHoldsValues, from, to);
}

void GridColumns::Exchange(int i1, int i2) {
  SwapEntry(FTypes, i1, i2);
  if (static_cast<int>(FData.size()) < FCount) FData.resize(FCount);
  SwapEntry(FData, i1, i2);
  SwapEntry(FEnabled, i1, i2);
  SwapEntry(FHoldsValues, i1, i2);
}

const GridColumns::ColData* GridColumns::Data(int col) const {
  return col >= 0 && col < static_cast<int>(FData.size()) ? FData[col].get() : nullptr;
}

GridColumns::ColData& GridColumns::EnsureData(int col) {
  // Grows to the full count rather than col + 1, so col must already be below FCount.
  if (static_cast<int>(FData.size()) <= col) FData.resize(FCount);
  if (!FData[col]) FData[col] = std::make_unique<ColData>();
  return *FData[col];
}

// ------------------------------------------------------------ types and flags

CellValueType GridColumns::Type(int col) const {
  if (col < 0 || col >= FCount) return FDefaultType;
  // An empty FTypes means every column has the default type, so SetDefaultType changes all columns
  // until a first SetType stores explicit types.
  return FTypes.empty() ? FDefaultType : static_cast<CellValueType>(FTypes[col]);
}

void GridColumns::SetType(int col, CellValueType t) {
  // Dropping the block first means that even setting the same type again discards the column's
  // lists and records; col must be in 0..Count()-1.
  if (col < static_cast<int>(FData.size())) FData[col].reset();
  if (FTypes.empty()) FTypes.assign(FCount, FDefaultType);
  FTypes[col] = t;
  if (t == vtStringList || t == vtExtStringList) EnsureData(col);
}

// Integer and float texts stay only when they parse and are non-zero: "12" stays, while "0" and
// "x" go. Dates and times stay when they parse and differ from the current default, which may be
// today or now. Every other type falls to the time branch.
bool GridColumns::KeepsText(int col, const QString& raw, const QString& defaultString) const {
  if (raw == defaultString) return false;
  switch (Type(col)) {
    case vtInteger: {
      int v;
      return CellValueText::ParseInt(raw, v) && v != 0;
    }
    case vtFloat: {
      double v;
      return CellValueText::ParseFloat(raw, v) && v != 0;
    }
    case vtDate: {
      QDate v;
      return CellValueText::ParseDate(raw, v) && v != DateDefault(col);
    }
    default: {
      QTime v;
      return CellValueText::ParseTime(raw, v) && v != TimeDefault(col);
    }
  }
}

bool GridColumns::Enabled(int col) const {
  if (col < 0 || col >= FCount) return false;
  return FEnabled.empty() || FEnabled[col];
}

bool GridColumns::SetEnabled(int col, bool v) {
  // An unchanged flag returns before the vector is filled, so it stays empty while every column is
  // enabled.
  if (Enabled(col) == v) return false;
  if (FEnabled.empty()) FEnabled.assign(FCount, 1);
  FEnabled[col] = v;
  return true;
}

bool GridColumns::HoldsValues(int col) const {
  return col >= 0 && col < static_cast<int>(FHoldsValues.size()) && FHoldsValues[col];
}

bool GridColumns::SetHoldsValues(int col, bool v) {
  if (HoldsValues(col) == v) return false;
  if (FHoldsValues.empty()) FHoldsValues.assign(FCount, 0);
  FHoldsValues[col] = v;
  return true;
}

// ------------------------------------------------------------ records

bool GridColumns::GetStringList(int col, QStringList& list) const {
  if (!Has(col, vtStringList)) return false;
  const ColData* d = Data(col);
  list = d ? d->List : QStringList();
  return true;
}

bool GridColumns::SetStringList(int col, const QStringList& list) {
  if (!Has(col, vtStringList)) return false;
  EnsureData(col).List = list;
  return true;
}

bool GridColumns::GetExtStringList(int col, std::vector<ExtChoice>& list) const {
  if (!Has(col, vtExtStringList)) return false;
  const ColData* d = Data(col);
  list = d ? d->Ext : std::vector<ExtChoice>();
  return true;
}

bool GridColumns::SetExtStringList(int col, const std::vector<ExtChoice>& list) {
  if (!Has(col, vtExtStringList)) return false;
  EnsureData(col).Ext = list;
  return true;
}

// Generates the Get/Set pair of each typed record. Get copies a default-constructed record when
// none is stored, so callers see the struct's defaults. Set allocates the record on first use and
// then copies d in.
#define GRID_COL_RECORD(Name, Type, Member, VType)      \
  bool GridColumns::Get##Name##Data(int col, Type& d) const { \
    if (!Has(col, VType)) return false;                 \
    const ColData* cd = Data(col);                      \
    d = cd && cd->Member ? *cd->Member : Type();        \
    return true;                                        \
  }                                                     \
  bool GridColumns::Set##Name##Data(int col, const Type& d) { \
    if (!Has(col, VType)) return false;                 \
    ColData& cd = EnsureData(col);                      \
    if (!cd.Member) cd.Member = std::make_unique<Type>(); \
    *cd.Member = d;                                     \
    return true;                                        \
  }
GRID_COL_RECORD(Int, IntData, Int, vtInteger)
GRID_COL_RECORD(Float, FloatData, Float, vtFloat)
GRID_COL_RECORD(Date, DateData, Date, vtDate)
GRID_COL_RECORD(Time, TimeData, Time, vtTime)
#undef GRID_COL_RECORD

bool GridColumns::GetDateDefaultValue(int col, QDate& v) const {
  if (!Has(col, vtDate)) return false;
  v = DateDefault(col);
  return true;
}

// Reading, changing and writing keeps the record's other fields. With a fresh record,
// UseCurrentDateAsDefault stays true, so GetDateDefaultValue still reports today until that flag
// is cleared.
bool GridColumns::SetDateDefaultValue(int col, const QDate& v) {
  DateData d;
  if (!GetDateData(col, d)) return false;
  d.DefaultValue = v;
  return SetDateData(col, d);
}

bool GridColumns::GetTimeDefaultValue(int col, QTime& v) const {
  if (!Has(col, vtTime)) return false;
  v = TimeDefault(col);
  return true;
}

bool GridColumns::SetTimeDefaultValue(int col, const QTime& v) {
  TimeData d;
  if (!GetTimeData(col, d)) return false;
  d.DefaultValue = v;
  return SetTimeData(col, d);
}

bool GridColumns::GetTimeMinUnit(int col, TimeDataUnit& u) const {
  TimeData d;
  if (!GetTimeData(col, d)) return false;
  u = d.MinTimeDataUnit;
  return true;
}

bool GridColumns::GetTimeMaxUnit(int col, TimeDataUnit& u) const {
  TimeData d;
  if (!GetTimeData(col, d)) return false;
  u = d.MaxTimeDataUnit;
  return true;
}

// The two units are not checked against each other; a max finer than the min makes TimeText fall
// back to "hh:mm".
bool GridColumns::SetTimeUnits(int col, TimeDataUnit minUnit, TimeDataUnit maxUnit) {
  TimeData d;
  if (!GetTimeData(col, d)) return false;
  // Units below hours read as hours.
  d.MinTimeDataUnit = std::max(minUnit, tuHour);
  d.MaxTimeDataUnit = std::max(maxUnit, tuHour);
  return SetTimeData(col, d);
}

bool GridColumns::GetFloatDefaultFormat(int col, QString& format) const {
  FloatData d;
  if (!GetFloatData(col, d)) return false;
  format = d.FormatList ? d.FormatList->DefaultFormat() : QStringLiteral("0.###");
  return true;
}

bool GridColumns::GetFloatFormatCount(int col, int& n) const {
  FloatData d;
  if (!GetFloatData(col, d)) return false;
  n = d.FormatList ? d.FormatList->FormatCount() : 0;
  return true;
}

bool GridColumns::GetFloatFormat(int col, int index, QString& format) const {
  FloatData d;
  if (!GetFloatData(col, d) || !d.FormatList || index < 0 || index >= d.FormatList->FormatCount()) return false;
  format = d.FormatList->FormatValue(index);
  return true;
}

bool GridColumns::GetFloatFormat(int col, double value, QString& format) const {
  if (!Has(col, vtFloat)) return false;
  format = FloatFormat(col, value);
  return true;
}

// Format lists may be shared between columns: a change copies the list first.
bool GridColumns::FloatFormatListAddValue(int col, double value, const QString& format) {
  FloatData d;
  if (!GetFloatData(col, d)) return false;
  if (!d.FormatList) d.FormatList = std::make_shared<FloatFormats>();
  else d.FormatList = std::make_shared<FloatFormats>(*d.FormatList);
  // Because the copy is what gets changed, a failed AddValue leaves the stored record and any
  // column sharing its list untouched.
  if (d.FormatList->AddValue(format, value) < 0) return false;
  return SetFloatData(col, d);
}

bool GridColumns::FloatFormatListDeleteValue(int col, double value) {
  FloatData d;
  if (!GetFloatData(col, d) || !d.FormatList) return false;
  d.FormatList = std::make_shared<FloatFormats>(*d.FormatList);
  const int before = d.FormatList->FormatCount();
  d.FormatList->DeleteValueOf(value);
  // An unchanged count means no format held that value, which is reported as false with nothing
  // stored.
  if (d.FormatList->FormatCount() == before) return false;
  return SetFloatData(col, d);
}

bool GridColumns::FloatClearFormatList(int col) {
  FloatData d;
  if (!GetFloatData(col, d)) return false;
  // Reports true even for a float column with no list, storing the record unchanged.
  if (d.FormatList) d.FormatList = std::make_shared<FloatFormats>(*d.FormatList), d.FormatList->ClearFormats();
  return SetFloatData(col, d);
}

QDate GridColumns::DateDefault(int col) const {
  const ColData* d = Data(col);
  // Read on every call, so this default follows the clock, unlike StartupDate.
  if (!d || !d->Date || d->Date->UseCurrentDateAsDefault) return QDate::currentDate();
  return d->Date->DefaultValue;
}

QTime GridColumns::TimeDefault(int col) const {
  const ColData* d = Data(col);
  if (!d || !d->Time || d->Time->UseCurrentTimeAsDefault) return QTime::currentTime();
  return d->Time->DefaultValue;
}

// ------------------------------------------------------------ texts

QString GridColumns::FloatFormat(int col, double v) const {
  const ColData* d = Data(col);
  if (d && d->Float && d->Float->FormatList) return d->Float->FormatList->GetFormat(v);
  return QStringLiteral("0.###");
}

QString GridColumns::FormatFloat(int col, double v) const {
  // Zero is written as "0" whatever picture the column would choose.
  if (v == 0) return QStringLiteral("0");
  return FormatFloatPattern(v, FloatFormat(col, v));
}

QString GridColumns::TimeText(int col, const QTime& t) const {
  TimeData d;
  // The result is ignored: a column that is not a time column keeps TimeData's default units, hour
  // down to minute.
  GetTimeData(col, d);
  static const char* const Parts[4] = {"hh", "mm", "ss", "zzz"};
  QString f;
  // Walks from the coarsest unit to the finest, joining parts with ':' and with '.' before
  // milliseconds. Max tuHour with min tuSec gives "hh:mm:ss", and min tuMSec gives "hh:mm:ss.zzz";
  // a max finer than the min adds nothing and leaves "hh:mm".
  for (int u = d.MaxTimeDataUnit; u <= d.MinTimeDataUnit; ++u) {
    if (u < tuHour || u > tuMSec) continue;
    if (!f.isEmpty()) f += u == tuMSec ? QLatin1Char('.') : QLatin1Char(':');
    f += QLatin1String(Parts[u - tuHour]);
  }
  if (f.isEmpty()) f = QStringLiteral("hh:mm");
  return t.toString(f);
}

QString GridColumns::TypedText(int col, const QString& raw, bool display) const {
  const CellValueType t = Type(col);
  const ColData* d = Data(col);
  // For display, an unassigned cell stays empty unless its record asks to show unassigned values;
  // otherwise it always reads as the column's default.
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
      case vtFloat: return FormatFloat(col, d && d->Float ? d->Float->DefaultValue : 0);
      case vtDate: return CellValueText::ShortDate(DateDefault(col));
      default: return CellValueText::ShortTime(TimeDefault(col));
    }
  }
  // A stored text that parses is kept; one that does not reads as zero, the startup date or noon,
  // not as the column default. Only float texts are rewritten, and only when not for display: the
  // parsed value in its chosen picture.
  switch (t) {
    case vtInteger: {
      int v;
      return CellValueText::ParseInt(raw, v) ? raw : QStringLiteral("0");
    }
    case vtFloat: {
      double v;
      if (!CellValueText::ParseFloat(raw, v)) return QStringLiteral("0");
      return display ? raw : FormatFloat(col, v);
    }
    case vtDate: {
      QDate v;
      return CellValueText::ParseDate(raw, v) ? raw : CellValueText::ShortDate(DateData::StartupDate());
    }
    default: {
      QTime v;
      return CellValueText::ParseTime(raw, v) ? raw : CellValueText::ShortTime(QTime(12, 0));
    }
  }
}

}  // namespace kdv

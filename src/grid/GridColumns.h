// The per-column settings of a grid: value types, the typed columns' records
// (limits, defaults, float formats, time units), choice lists, enabled and
// value-holding flags, and how a typed column writes its cells' texts.
#pragma once

#include "grid/CellValueType.h"
#include "settings/FloatFormats.h"
#include "settings/Units.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>
#include <memory>
#include <vector>

namespace kdv {

// Units of a time column: the subrange tuHour..tuMSec.
using TimeDataUnit = DurationUnit;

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

// Setters of records return false (nothing stored) unless the column exists
// and has the record's type; getters give the defaults for a column without one.
class GridColumns {
 public:
  GridColumns();
  ~GridColumns();
  GridColumns(const GridColumns&) = delete;
  GridColumns& operator=(const GridColumns&) = delete;

  int Count() const { return FCount; }
  // Settings of columns beyond the new count are dropped.
  void Resize(int n);
  // Every setting travels with its column.
  void Move(int from, int to);
  void Exchange(int i1, int i2);

  CellValueType DefaultType() const { return FDefaultType; }
  void SetDefaultType(CellValueType t) { FDefaultType = t; }
  CellValueType Type(int col) const;
  // A new type drops the column's records; list types get an empty list.
  void SetType(int col, CellValueType t);
  // Whether a stored text stays when its column has just become a numeric
  // type: not when it is the default string or reads as the column's default.
  bool KeepsText(int col, const QString& raw, const QString& defaultString) const;

  // The setters return true when the flag changed.
  bool Enabled(int col) const;
  bool SetEnabled(int col, bool v);
  bool HoldsValues(int col) const;
  bool SetHoldsValues(int col, bool v);

  bool GetStringList(int col, QStringList& list) const;
  bool SetStringList(int col, const QStringList& list);
  bool GetExtStringList(int col, std::vector<ExtChoice>& list) const;
  bool SetExtStringList(int col, const std::vector<ExtChoice>& list);
  bool GetIntData(int col, IntData& d) const;
  bool SetIntData(int col, const IntData& d);
  bool GetFloatData(int col, FloatData& d) const;
  bool SetFloatData(int col, const FloatData& d);
  bool GetDateData(int col, DateData& d) const;
  bool SetDateData(int col, const DateData& d);
  bool GetTimeData(int col, TimeData& d) const;
  bool SetTimeData(int col, const TimeData& d);

  // Date and time defaults read as today (now) while the column uses the current one.
  bool GetDateDefaultValue(int col, QDate& v) const;
  bool SetDateDefaultValue(int col, const QDate& v);
  bool GetTimeDefaultValue(int col, QTime& v) const;
  bool SetTimeDefaultValue(int col, const QTime& v);
  bool GetTimeMinUnit(int col, TimeDataUnit& u) const;
  bool GetTimeMaxUnit(int col, TimeDataUnit& u) const;
  bool SetTimeUnits(int col, TimeDataUnit minUnit, TimeDataUnit maxUnit);
  bool GetFloatDefaultFormat(int col, QString& format) const;
  bool GetFloatFormatCount(int col, int& n) const;
  bool GetFloatFormat(int col, int index, QString& format) const;
  bool GetFloatFormat(int col, double value, QString& format) const;
  bool FloatFormatListAddValue(int col, double value, const QString& format);
  bool FloatFormatListDeleteValue(int col, double value);
  bool FloatClearFormatList(int col);
  // The default of a typed column as a date (time) right now.
  QDate DateDefault(int col) const;
  QTime TimeDefault(int col) const;

  // Cell texts of typed columns. A float is written in the picture its
  // value chooses; a time in the column's units.
  QString FormatFloat(int col, double v) const;
  QString TimeText(int col, const QTime& t) const;
  // What a typed column's cell with the stored text raw reads as (display:
  // what it shows, where unassigned cells stay empty unless the column shows
  // them and stored float texts are shown as stored).
  QString TypedText(int col, const QString& raw, bool display) const;

 private:
  struct ColData;
  bool Has(int col, CellValueType t) const { return col >= 0 && col < FCount && Type(col) == t; }
  const ColData* Data(int col) const;
  ColData& EnsureData(int col);
  QString FloatFormat(int col, double v) const;

  int FCount = 5;
  CellValueType FDefaultType = vtString;
  std::vector<uint8_t> FTypes, FEnabled, FHoldsValues;  // empty until first set
  std::vector<std::unique_ptr<ColData>> FData;
};

}  // namespace kdv

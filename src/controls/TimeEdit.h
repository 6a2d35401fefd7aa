#pragma once

#include "controls/IntSeriesEditBase.h"

#include <QTime>

namespace kdv {

// Hours, minutes, seconds and milliseconds, from MaxTimeDataUnit down to
// MinTimeDataUnit (tuHour .. tuMSec). Stepping carries into the next larger
// unit; the time stays within MinTime .. MaxTime.
class TimeEdit : public IntSeriesEditBase {
  Q_OBJECT
 public:
  explicit TimeEdit(QWidget* parent = nullptr);

  DurationUnit MaxTimeDataUnit() const { return FMaxUnit; }
  DurationUnit MinTimeDataUnit() const { return FMinUnit; }
  // Units outside tuHour .. tuMSec are brought into it; the larger comes first.
  void SetTimeDataUnits(DurationUnit maxUnit, DurationUnit minUnit);
  QString HoursSeparator() const { return FSeps[0]; }
  QString MinutesSeparator() const { return FSeps[1]; }
  QString SecondsSeparator() const { return FSeps[2]; }
  void SetSeparators(const QString& hours, const QString& minutes, const QString& seconds);

  QTime Time() const;
  void SetTime(const QTime& t);
  QTime MinTime() const { return QTime::fromMSecsSinceStartOfDay(FMinMs); }
  void SetMinTime(const QTime& t);
  QTime MaxTime() const { return QTime::fromMSecsSinceStartOfDay(FMaxMs); }
  void SetMaxTime(const QTime& t);
  // The limits by parts.
  int MinHours() const { return MinTime().hour(); }
  int MinMinutes() const { return MinTime().minute(); }
  int MinSeconds() const { return MinTime().second(); }
  int MinMSeconds() const { return MinTime().msec(); }
  int MaxHours() const { return MaxTime().hour(); }
  int MaxMinutes() const { return MaxTime().minute(); }
  int MaxSeconds() const { return MaxTime().second(); }
  int MaxMSeconds() const { return MaxTime().msec(); }
  void SetMinHours(int v) { SetMinTime(WithPart(MinTime(), 0, v)); }
  void SetMinMinutes(int v) { SetMinTime(WithPart(MinTime(), 1, v)); }
  void SetMinSeconds(int v) { SetMinTime(WithPart(MinTime(), 2, v)); }
  void SetMinMSeconds(int v) { SetMinTime(WithPart(MinTime(), 3, v)); }
  void SetMaxHours(int v) { SetMaxTime(WithPart(MaxTime(), 0, v)); }
  void SetMaxMinutes(int v) { SetMaxTime(WithPart(MaxTime(), 1, v)); }
  void SetMaxSeconds(int v) { SetMaxTime(WithPart(MaxTime(), 2, v)); }
  void SetMaxMSeconds(int v) { SetMaxTime(WithPart(MaxTime(), 3, v)); }
  // A time with one part (0 hours .. 3 milliseconds) replaced, kept in range.
  static QTime WithPart(const QTime& t, int part, int v);
  int Hours() const { return Time().hour(); }
  int Minutes() const { return Time().minute(); }
  int Seconds() const { return Time().second(); }
  int MSeconds() const { return Time().msec(); }
  void SetHours(int v) { SetPart(0, v); }
  void SetMinutes(int v) { SetPart(1, v); }
  void SetSeconds(int v) { SetPart(2, v); }
  void SetMSeconds(int v) { SetPart(3, v); }
  bool ReachTimeLimit = true;
  bool TimeCycling = true;
  // The section showing a unit, or none.
  IntSection* UnitSection(DurationUnit u) const;

  void StepSection(int i, int dir) override;
  std::function<void()> OnChange;

 protected:
  void SectionChanged(int i) override;

 private:
  void Rebuild();
  void SetPart(int part, int v);
  void Show(int ms);
  int FromSections() const;
  // The index of the unit a section shows: 0 hours .. 3 milliseconds.
  int PartOf(int section) const { return FMaxUnit - tuHour + section; }

  DurationUnit FMaxUnit = tuHour, FMinUnit = tuMin;
  QString FSeps[3] = {QStringLiteral(":"), QStringLiteral(":"), QStringLiteral(".")};
  int FMs = 0;
  int FMinMs = 0, FMaxMs = 24 * 3600 * 1000 - 1;
};

}  // namespace kdv

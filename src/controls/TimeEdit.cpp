/*
 * Edits a time of day as one IntSection per unit, from FMaxUnit down to FMinUnit. FMs, in
 * milliseconds, is the value. Show spreads it into the sections while FInternal is set, so
 * SectionChanged ignores those updates. Typed values come back through SectionChanged and
 * FromSections and are kept within FMinMs..FMaxMs. Stepping moves FMs by whole units, and Rebuild
 * reshows FMs after a change of units or separators.
 */
#include "controls/TimeEdit.h"

#include <QMetaObject>
#include <algorithm>

namespace kdv {

namespace {
constexpr int kUnitMs[4] = {3600000, 60000, 1000, 1};
constexpr int kUnitMax[4] = {23, 59, 59, 999};
constexpr const char* kUnitNames[4] = {"Hours", "Minutes", "Seconds", "Milliseconds"};
constexpr int kDayMs = 24 * 3600000;
}  // namespace

TimeEdit::TimeEdit(QWidget* parent) : IntSeriesEditBase(parent) { Rebuild(); }

void TimeEdit::SetTimeDataUnits(DurationUnit maxUnit, DurationUnit minUnit) {
  auto clampUnit = [](DurationUnit u) { return static_cast<DurationUnit>(std::clamp<int>(u, tuHour, tuMSec)); };
  maxUnit = clampUnit(maxUnit);
  minUnit = clampUnit(minUnit);
  // Units passed in reverse order are swapped, so the larger unit comes first.
  if (minUnit < maxUnit) std::swap(minUnit, maxUnit);
  if (maxUnit == FMaxUnit && minUnit == FMinUnit) return;
  FMaxUnit = maxUnit;
  FMinUnit = minUnit;
  Rebuild();
}

void TimeEdit::SetSeparators(const QString& hours, const QString& minutes, const QString& seconds) {
  FSeps[0] = hours;
  FSeps[1] = minutes;
  FSeps[2] = seconds;
  Rebuild();
}

void TimeEdit::Rebuild() {
  FInternal = true;
  ClearSections();
  for (int u = FMaxUnit; u <= FMinUnit; ++u) {
    const int part = u - tuHour;
    IntSection* s = AddSection();
    s->SetMinValue(0);
    s->SetMaxValue(kUnitMax[part]);
    s->EditWidthType = wtByMinMaxValue;  // the fields keep their width while typing
    // Hours are not padded, minutes and seconds take two digits, and milliseconds take three.
    s->Edit()->SetZeroFilling(part > 0, part == 3 ? 3 : 2);
    s->Edit()->setAccessibleName(QString::fromLatin1(kUnitNames[part]));
    // Every section but the last is followed by the separator for its unit.
    s->SetSeparator(u < FMinUnit ? FSeps[part] : QString());
  }
  FInternal = false;
  Show(FMs);
}

IntSection* TimeEdit::UnitSection(DurationUnit u) const {
  if (u < FMaxUnit || u > FMinUnit) return nullptr;
  return Section(u - FMaxUnit);
}

int TimeEdit::FromSections() const {
  int ms = 0;
  for (int i = 0; i < SectionCount(); ++i) ms += Section(i)->Value() * kUnitMs[PartOf(i)];
  return ms;
}

void TimeEdit::Show(int ms) {
  // Units below the smallest shown one are dropped.
  const int unit = kUnitMs[FMinUnit - tuHour];
  // For example, with seconds as the smallest unit, 12345 ms becomes 12000.
  ms = ms / unit * unit;
  const bool changed = ms != FMs;
  FMs = ms;
  FInternal = true;
  for (int i = 0; i < SectionCount(); ++i) {
    const int part = PartOf(i);
    const int above = part == 0 ? kDayMs : kUnitMs[part - 1];
    // Each section shows the rest below the next larger unit divided by its own unit. For example,
    // 3723000 ms gives minutes (3723000 % 3600000) / 60000 = 2, and hours 3723000 / 3600000 = 1.
    Section(i)->SetValue((ms % above) / kUnitMs[part]);
  }
  FInternal = false;
  UpdateLayout();
  if (changed && OnChange) OnChange();
}

QTime TimeEdit::Time() const { return QTime::fromMSecsSinceStartOfDay(FMs); }

void TimeEdit::SetTime(const QTime& t) {
  if (!t.isValid()) return;
  // An invalid time is ignored; a valid one is clamped to the limits.
  Show(std::clamp(t.msecsSinceStartOfDay(), FMinMs, FMaxMs));
}

void TimeEdit::SetMinTime(const QTime& t) {
  if (!t.isValid()) return;
  // The minimum is never above the maximum, and the current value is pulled inside the new range.
  FMinMs = std::min(t.msecsSinceStartOfDay(), FMaxMs);
  Show(std::clamp(FMs, FMinMs, FMaxMs));
}

void TimeEdit::SetMaxTime(const QTime& t) {
  if (!t.isValid()) return;
  FMaxMs = std::max(t.msecsSinceStartOfDay(), FMinMs);
  Show(std::clamp(FMs, FMinMs, FMaxMs));
}

QTime TimeEdit::WithPart(const QTime& t, int part, int v) {
  int p[4] = {t.hour(), t.minute(), t.second(), t.msec()};
  part = std::clamp(part, 0, 3);
  p[part] = std::clamp(v, 0, kUnitMax[part]);
  return QTime(p[0], p[1], p[2], p[3]);
}

void TimeEdit::SetPart(int part, int v) { SetTime(WithPart(Time(), part, v)); }

void TimeEdit::StepSection(int i, int dir) {
  if (i < 0 || i >= SectionCount() || FReadOnly) return;
  const int part = PartOf(i);
  // A minutes section with increment 5 steps by 300000 ms.
  const int step = std::max(1, Section(i)->Increment()) * kUnitMs[part];
  int ms = FMs + dir * step;
  // Carry goes through the larger units by itself; the day wraps or stops.
  if (ms > FMaxMs || ms < FMinMs) {
    // With TimeCycling, going past one limit jumps to the other. With ReachTimeLimit the value
    // stops at the limit; with neither, the step is ignored.
    if (TimeCycling) ms = ms > FMaxMs ? FMinMs : FMaxMs;
    else if (ReachTimeLimit) ms = std::clamp(ms, FMinMs, FMaxMs);
    else return;
  }
  Show(ms);
  // The stepped field is selected, so the next typing replaces it.
  Section(i)->Edit()->selectAll();
}

void TimeEdit::SectionChanged(int i) {
  IntSeriesEditBase::SectionChanged(i);
  if (FInternal) return;
  const int ms = FromSections();
  const int kept = std::clamp(ms, FMinMs, FMaxMs);
  if (kept != ms) {
    // An out-of-range value is put back by a queued Show, after the current change handling
    // returns. Until then FMs and OnChange stay as they were.
    QMetaObject::invokeMethod(this, [this, kept] { Show(kept); }, Qt::QueuedConnection);
    return;
  }
  const bool changed = ms != FMs;
  FMs = ms;
  if (changed && OnChange) OnChange();
}

}  // namespace kdv

/*
 * Keeps the float editor's display formats as records ordered strictly upward by value, with a
 * default below the first record. Each mutator compares before it writes and calls Changed, which
 * runs OnChange, only on a real change; Assign always calls it. IndexOf refines Search's binary
 * search by checking its neighbours, while GetFormat walks the list in order.
 */
#include "settings/FloatFormats.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace kdv {

void FloatFormats::SetDefaultFormat(const QString& f) {
  if (f == FDefaultFormat) return;
  FDefaultFormat = f;
  Changed();
}

// Narrows lo and hi until they are adjacent and returns lo, so a match can sit at lo or lo+1. For
// values 1, 2, 3 and v = 3, mid 1 moves lo to 1 and the loop stops there, leaving the match at
// lo+1.
int FloatFormats::Search(double v) const {
  int lo = 0, hi = FormatCount() - 1;
  while (hi > lo + 1) {
    const int mid = (lo + hi) / 2;
    if (v > FList[mid].Value) lo = mid;
    else if (v == FList[mid].Value) {
      lo = mid;
      hi = mid + 1;
    } else hi = mid;
  }
  return lo;
}

// A record's format serves from just above the previous record's value up to
// and including the next one's, and the last beyond its own value; below
// the first, the default.
QString FloatFormats::GetFormat(double v) const {
  if (FList.empty() || v < FList.front().Value) return FDefaultFormat;
  if (v > FList.back().Value) return FList.back().Format;
  // With records at 1 and 10, v = 10 stops at i = 0 because 10 < 10 fails, so it takes the first
  // record's format; 10.5 takes the last.
  int i = 0;
  while (i + 1 < FormatCount() && FList[i + 1].Value < v) ++i;
  return FList[i].Format;
}

int FloatFormats::IndexOf(double v) const {
  if (FList.empty()) return -1;
  const int i = Search(v);
  for (int j : {i, i + 1, i - 1})
    if (j >= 0 && j < FormatCount() && FList[j].Value == v) return j;
  return -1;
}

void FloatFormats::SetFormat(const QString& format, double v) {
  const int i = IndexOf(v);
  if (i < 0 || FList[i].Format == format) return;
  FList[i].Format = format;
  Changed();
}

int FloatFormats::AddValue(const QString& format, double v) {
  // Refuses a full list, a value already present, infinities and NaN with -1; otherwise it inserts
  // before the first larger value, which keeps the order strictly ascending.
  if (FormatCount() >= MaxFormats || IndexOf(v) >= 0 || !std::isfinite(v)) return -1;
  const auto at = std::find_if(FList.begin(), FList.end(), [v](const auto& d) { return d.Value > v; });
  const int index = static_cast<int>(at - FList.begin());
  FList.insert(at, FloatFormatEntry{v, format});
  Changed();
  return index;
}

int FloatFormats::AddValue(double v) {
  const auto at = std::find_if(FList.begin(), FList.end(), [v](const auto& d) { return d.Value > v; });
  const int index = static_cast<int>(at - FList.begin());
  // A new value inherits the format of the record below it, or the default when it becomes the
  // first.
  return AddValue(index == 0 ? FDefaultFormat : FList[index - 1].Format, v);
}

void FloatFormats::DeleteValue(int index) {
  if (index < 0 || index >= FormatCount()) return;
  FList.erase(FList.begin() + index);
  Changed();
}

void FloatFormats::DeleteValueOf(double v) { DeleteValue(IndexOf(v)); }

void FloatFormats::ClearFormats() {
  if (FList.empty()) return;
  FList.clear();
  Changed();
}

QString FloatFormats::FormatValue(int index) const {
  return index >= 0 && index < FormatCount() ? FList[index].Format : QString();
}

void FloatFormats::SetFormatValue(int index, const QString& format) {
  if (index < 0 || index >= FormatCount() || FList[index].Format == format) return;
  FList[index].Format = format;
  Changed();
}

void FloatFormats::Assign(const FloatFormats& o) {
  FDefaultFormat = o.FDefaultFormat;
  FList = o.FList;
  Changed();
}

}  // namespace kdv

/*
 * Orders text for sorted nuclide lists and splits text into lines. Pairs that are all ASCII
 * compare through a fixed case-blind weight table; any other pair goes to a per-thread
 * case-insensitive QCollator. NuclideList binary-searches its items with CompareText when Sorted
 * is set and scans them in order otherwise.
 */
#include "settings/StringList.h"

#include <QCollator>
#include <QStringList>

namespace kdv {

namespace {

// For example, 'b' and 'B' both weigh 0x201, '5' weighs 0x105 and '-' keeps its code 0x2D, so "-"
// < "5" < "b".
int AsciiWeight(char16_t c) {
  if (c >= 'a' && c <= 'z') return 0x200 + (c - 'a');
  if (c >= 'A' && c <= 'Z') return 0x200 + (c - 'A');
  if (c >= '0' && c <= '9') return 0x100 + (c - '0');
  return c;  // blanks, punctuation and symbols come first
}

bool IsAscii(const QString& s) {
  for (QChar c : s)
    if (c.unicode() >= 0x80) return false;
  return true;
}

}  // namespace

int CompareText(const QString& a, const QString& b) {
  if (IsAscii(a) && IsAscii(b)) {
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
      const int d = AsciiWeight(a[i].unicode()) - AsciiWeight(b[i].unicode());
      if (d != 0) return d < 0 ? -1 : 1;
    }
    // When one text is a prefix of the other, the shorter sorts first: "Co" before "Co60".
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
  }
  static thread_local QCollator collator = [] {
    QCollator c;
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  const int r = collator.compare(a, b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

// Lower-bound search: on a match hi still moves left, so index ends at the first equal item, or at
// the insertion point when nothing matches.
bool NuclideList::Find(const QString& s, int& index) const {
  int lo = 0, hi = Count() - 1;
  bool found = false;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = CompareText(FItems[mid].Str, s);
    if (c < 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
      if (c == 0) found = true;
    }
  }
  index = lo;
  return found;
}

int NuclideList::Add(const QString& s, Nuclide* obj) {
  if (!Sorted) {
    FItems.push_back({s, obj});
    return Count() - 1;
  }
  // Callers mostly add in order: try the end first.
  if (FItems.empty() || CompareText(FItems.back().Str, s) < 0) {
    FItems.push_back({s, obj});
    return Count() - 1;
  }
  int at;
  // A sorted list takes no duplicate: the existing index comes back and obj is not stored.
  if (Find(s, at)) return at;
  FItems.insert(FItems.begin() + at, NuclideListItem{s, obj});
  return at;
}

void NuclideList::Insert(int i, const QString& s, Nuclide* obj) {
  FItems.insert(FItems.begin() + i, NuclideListItem{s, obj});
}

int NuclideList::IndexOf(const QString& s) const {
  if (Sorted) {
    int at;
    return Find(s, at) ? at : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareText(FItems[i].Str, s) == 0) return i;
  return -1;
}

QStringList NuclideList::Texts() const {
  QStringList out;
  out.reserve(Count());
  for (const auto& it : FItems) out << it.Str;
  return out;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) continue;
    lines << text.mid(start, i - start);
    // A CR LF pair counts as one break, and a break at the very end adds no empty last line.
    if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) ++i;
    start = i + 1;
  }
  if (start < text.size()) lines << text.mid(start);
  return lines;
}

}  // namespace kdv

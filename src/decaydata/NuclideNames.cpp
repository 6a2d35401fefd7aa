/*
 * Reads typed nuclide names, symbol first (Cs-137, Tc99m) or mass first (137Cs, 99mTc), into a key
 * the index can look up. When none matches, it suggests near names. Suggestions first rank the
 * typed element's own records by mass number and state, and fall back to edit distance over every
 * name. The messages try the offered names before the whole index.
 */
#include "decaydata/NuclideNames.h"

#include "decaydata/NuclideIndex.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace kdv {

namespace {

bool IsLetter(QChar c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(QChar c) { return c >= '0' && c <= '9'; }
bool IsState(QChar c) { return c == 'm' || c == 'M' || c == 'n' || c == 'N'; }

// A typed name taken apart. Loose parts let the suggestions see "Cs 137" or
// "Cs-" as caesium; Exact says the whole text was a name's spelling.
struct Parts {
  ChemicalElement El = _NoRNXElement;
  QString Mass;  // digits
  QString State;  // "", "m" or "n"
  bool Exact = false;
};

int Skip(const QString& s, int i, bool (*what)(QChar)) {
  while (i < s.size() && what(s[i])) ++i;
  return i;
}
bool IsJoin(QChar c) { return c == '-'; }
bool IsLooseJoin(QChar c) { return c == '-' || c.isSpace(); }

// "Cs-137" and "cs137" are Exact; "Cs 137" gives the same parts but is not Exact; "Cs-" gives the
// element with an empty mass.
Parts Split(const QString& s) {
  Parts p;
  const int n = int(s.size());
  if (n == 0) return p;
  if (IsLetter(s[0])) {  // Cs-137, cs137, Tc99m
    const int e = Skip(s, 0, IsLetter);
    p.El = NuclideIndex::RNXElementByName(s.left(e));
    const int start = Skip(s, e, IsLooseJoin);
    const int d = Skip(s, start, IsDigit);
    p.Mass = s.mid(start, d - start);
    int end = d;
    if (end < n && IsState(s[end])) p.State = s[end++].toLower();
    p.Exact = (start == e || (start == e + 1 && s[e] == '-')) && !p.Mass.isEmpty() && end == n;
    return p;
  }
  if (!IsDigit(s[0])) return p;
  // 137Cs, 137-Cs, 99mTc: a state letter only where the rest is no symbol by itself.
  const int d = Skip(s, 0, IsDigit);
  p.Mass = s.left(d);
  auto symbolAt = [&](int from, bool& exact) {
    const int join = Skip(s, from, IsJoin);
    const int start = Skip(s, from, IsLooseJoin);
    const int e = Skip(s, start, IsLetter);
    // Exact needs no space, at most one dash, and letters running to the end: "137-Cs" is exact,
    // while "137 Cs" and "137--Cs" are not.
    exact = start == join && join - from <= 1 && e == n && e > start;
    return e > start ? NuclideIndex::RNXElementByName(s.mid(start, e - start)) : _NoRNXElement;
  };
  bool exact = false;
  p.El = symbolAt(d, exact);
  p.Exact = exact;
  // A symbol read as typed wins; only when none is found is a leading m or n taken as a state and
  // the symbol read after it.
  if (p.El == _NoRNXElement && d < n && IsState(s[d])) {
    p.El = symbolAt(d + 1, exact);
    if (p.El != _NoRNXElement) {
      p.State = s[d].toLower();
      p.Exact = exact;
    }
  }
  return p;
}

// Edit distance with insert, delete and substitute each costing 1, kept in one row; diag holds the
// previous row's left neighbour. "cs137" to "cs173" gives 2.
int Distance(const QString& a, const QString& b) {
  std::vector<int> row(b.size() + 1);
  for (int j = 0; j <= int(b.size()); ++j) row[j] = j;
  for (int i = 1; i <= int(a.size()); ++i) {
    int diag = row[0];
    row[0] = i;
    for (int j = 1; j <= int(b.size()); ++j) {
      const int up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

QString Folded(QString s) {
  s.remove(QLatin1Char('-'));
  s.remove(QLatin1Char(' '));
  return s.toLower();
}

}  // namespace

NuclideKey ParseNuclideName(const QString& typed) {
  const Parts p = Split(typed.trimmed());
  NuclideKey rec;
  // Mass numbers over three digits are refused, and leading zeros vanish through toInt: "Tc-099m"
  // gives "99m".
  if (!p.Exact || p.El == _NoRNXElement || p.Mass.size() > 3) return rec;
  rec.El = p.El;
  rec.AMass = QString::number(p.Mass.toInt()) + p.State;
  return rec;
}

Nuclide* FindTypedNuclide(const QString& typed) {
  const NuclideKey rec = ParseNuclideName(typed);
  return rec.El == _NoRNXElement ? nullptr : NuclideIndex::FindRNX(rec.El, rec.AMass);
}

QStringList NearestNuclideNames(const QString& typed, int count, const QStringList* within) {
  const QString s = typed.trimmed();
  if (s.isEmpty() || count <= 0 || !NuclideIndex::HasItems()) return {};
  struct Candidate {
    int Key1, Key2, Index;
  };
  std::vector<Candidate> found;
  const Parts p = Split(s);
  if (p.El != _NoRNXElement) {
    // The element's own names: those whose mass number begins with the typed
    // digits (Cs-13: Cs-130 ...), then the nearest mass numbers.
    const int first = NuclideIndex::GetRNXElementIndex(p.El, 1), n = NuclideIndex::GetRNXElementIndex(p.El, 2);
    // Without usable digits, mass is -1, so every record of the element ties on Key1 and is ranked
    // by state alone.
    const int mass = p.Mass.isEmpty() || p.Mass.size() > 3 ? -1 : p.Mass.toInt();
    for (int i = first; i < first + n && i < NuclideIndex::ItemCount(); ++i) {
      const Nuclide* r = NuclideIndex::GetItem(i);
      if (within && !within->contains(r->RNXname())) continue;
      const bool prefix = mass >= 0 && QString::number(r->AMassInt).startsWith(p.Mass);
      // For "Cs-13", Cs-130 to Cs-139 start with 13 and get 0, while Cs-127 gets 1 + 114 = 115, so
      // any prefix match outranks every other mass.
      const int dm = mass < 0 || prefix ? 0 : 1 + std::abs(int(r->AMassInt) - mass);
      const bool sameState = p.State == (r->AMassChar() == mcxNone ? QString() : QString(QLatin1Char(AMassCharLetters[r->AMassChar()])));
      found.push_back({dm, sameState ? 0 : 1, i});
    }
  }
  if (found.empty()) {
    // Names within a third of the typed length of edits (one at least).
    const QString want = Folded(s);
    // Five folded characters, such as "xs137", allow one edit; twelve allow four.
    const int limit = std::max(1, int(want.size()) / 3);
    for (int i = 0; i < NuclideIndex::ItemCount(); ++i) {
      if (within && !within->contains(NuclideIndex::GetItem(i)->RNXname())) continue;
      const int d = Distance(want, Folded(NuclideIndex::GetItem(i)->RNXname()));
      if (d <= limit) found.push_back({d, 0, i});
    }
  }
  // The sort is stable, so ties keep index order. The best count are kept and then put back in
  // index order.
  std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
    return a.Key1 != b.Key1 ? a.Key1 < b.Key1 : a.Key2 < b.Key2;
  });
  if (int(found.size()) > count) found.resize(count);
  std::sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) { return a.Index < b.Index; });
  QStringList names;
  for (const Candidate& c : found) names << NuclideIndex::GetItem(c.Index)->RNXname();
  return names;
}

QString UnknownNuclideMessage(const QString& typed) { return UnknownNuclideMessage(typed, QStringList()); }

QString UnknownNuclideMessage(const QString& typed, const QStringList& offered) {
  QString m = QStringLiteral("unknown radionuclide ") + typed;
  // Suggestions from the offered names come first; the whole index is searched only when they give
  // none.
  QStringList near = offered.isEmpty() ? QStringList() : NearestNuclideNames(typed, 5, &offered);
  if (near.isEmpty()) near = NearestNuclideNames(typed);
  if (!near.isEmpty()) m += QStringLiteral("\ndid you mean: ") + near.join(QStringLiteral(", "));
  return m;
}

QString NotOfferedMessage(const Nuclide& r) {
  return QStringLiteral("%1 is not offered here (no dose data file, or left out by the filter)").arg(r.RNXname());
}

}  // namespace kdv

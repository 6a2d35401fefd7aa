/*
 * Turns filter state into what the filter dialogs show and maps their edits back, without widgets.
 * Text helpers pick a row of fixed word tables by language. ScanSpectrumLines runs each listed
 * nuclide's spectrum through SpectrumLinePasses and collects up to scan.Limit lines, which
 * SortSpectrumLines can then reorder with the stored Order as tie-breaker. The decay, count and
 * spectrum helpers read or flip single bits and bounds of the filter objects passed in, and the
 * lines-selection helpers turn check lists into radiation-type bit sets.
 */
#include "nuclidepick/FilterDialogModel.h"

#include <algorithm>
#include <cmath>

namespace kdv {

namespace {

// Rows follow the language order used by LangIndex, and columns follow the CountKind order.
const char16_t* const kWords[3][3] = {
    {u"radionuclide", u"element", u"spectrum line"},
    {u"радионуклидов", u"элементов", u"линий спектра"},
    {u"радiонуклiдiв", u"елементiв", u"лiнiй спектру"},
};

const char16_t* const kRadNames[3][RNXRadTypeCount] = {
    {u"Gamma rays", u"X-rays", u"Annihilation photons", u"Beta+ particles", u"Beta- particles",
     u"Internal conversion electrons", u"Auger electrons", u"Alpha particles", u"Alpha recoil nuclei",
     u"Fission fragments", u"Neutrons", u"Prompt gamma rays", u"Delayed gamma rays", u"Delayed beta particles"},
    {u"Гамма-излучение", u"Рентгеновское излучение", u"Аннигиляционные фотоны", u"Бета-частицы (позитроны)",
     u"Бета-частицы (электроны)", u"Электроны внутренней конверсии", u"Электроны Оже", u"Альфа-частицы",
     u"Ядра альфа-отдачи", u"Осколки деления", u"Нейтроны", u"Мгновенное гамма-излучение",
     u"Запаздывающее гамма-излучение", u"Запаздывающие бета-частицы"},
    {u"Гамма-випромiнювання", u"Рентгенiвське випромiнювання", u"Анiгiляцiйнi фотони", u"Бета-частки (позитрони)",
     u"Бета-частки (електрони)", u"Електрони внутрiшньої конверсiї", u"Електрони Оже", u"Альфа-частки",
     u"Ядра альфа-вiддачi", u"Осколки дiлення", u"Нейтрони", u"Миттєве гамма-випромiнювання",
     u"Запiзнювальне гамма-випромiнювання", u"Запiзнювальнi бета-частки"},
};

// Languages past l_Ukrainian fall back to row 0, the English one.
int LangIndex(LanguageId l) { return l <= l_Ukrainian ? int(l) : 0; }

// Letters of the row captions: the Greek letter and what follows it.
struct RowCaption {
  const char16_t* Lead;  // before the subscript
  const char16_t* Sub;   // subscript (may be empty)
  const char16_t* Tail;  // after it
};
// Indexed by SpectrumOption row; rows 5..8 carry the ", %" tail of the percent rows.
const RowCaption kRows[SpectrumOptionCount] = {
    {u"Δ", u"", u""},        {u"Δ", u"α", u""},        {u"Δ", u"β", u""},        {u"Δ", u"γ", u""},
    {u"Δ", u"SF", u""},      {u"χ", u"α", u", %"},     {u"χ", u"β", u", %"},     {u"χ", u"γ", u", %"},
    {u"χ", u"SF", u", %"},   {u"E", u"α,i", u""},      {u"E", u"β,i", u""},      {u"E", u"γ,i", u""},
    {u"Δ", u"α,i", u""},     {u"Δ", u"β,i", u""},      {u"Δ", u"γ,i", u""},
};

bool InBounds(float v, float lo, float hi) { return lo <= v && v <= hi; }  // NaN fails

}  // namespace

QString FilterEmptyListText(LanguageId lang) {
  switch (lang) {
    case l_Russian: return QStringLiteral("Список пуст!");
    case l_Ukrainian: return QStringLiteral("Список пустий!");
    default: return QStringLiteral("List is empty!");
  }
}

QString FilterCountText(LanguageId lang, CountKind kind, int n) {
  if (n <= 0) return FilterEmptyListText(lang);
  const int li = LangIndex(lang);
  const QString word = QString::fromUtf16(kWords[li][kind]);
  // English builds a plural: n = 12 with ckRadionuclides gives "12 radionuclides". The other rows
  // give a lead word, the noun, " - " and the number.
  if (li == 0) return n == 1 ? QStringLiteral("1 ") + word : QString::number(n) + ' ' + word + 's';
  const QString chosen = li == 1 ? QStringLiteral("Выбрано") : QStringLiteral("Вибрано");
  return chosen + ' ' + word + QStringLiteral(" - ") + QString::number(n);
}

QString SpectrumLinesTooLongText(LanguageId lang) {
  switch (lang) {
    case l_Russian: return QStringLiteral("Список слишком большой !");
    case l_Ukrainian: return QStringLiteral("Список занадто великиий !");
    default: return QStringLiteral("List is too long !");
  }
}

QString RadiationTypeName(int type, LanguageId lang) {
  // Types are 1-based and the table is 0-based, hence type - 1.
  if (type < 1 || type > RNXRadTypeCount) return {};
  return QString::fromUtf16(kRadNames[LangIndex(lang)][type - 1]);
}

SpectrumOptions LinesViewOptions(LinesKind kind) {
  switch (kind) {
    case lkBeta: return SpectrumOptions((1u << soBetaEnergy) | (1u << soBetaYield));
    case lkGamma: return SpectrumOptions((1u << soGammaEnergy) | (1u << soGammaYield));
    default: return SpectrumOptions((1u << soAlphaEnergy) | (1u << soAlphaYield));
  }
}

bool SpectrumLinePasses(const SpectrumRecord& line, const SpectrumLinesScan& scan,
                        const SpectrumFilter& filter) {
  const int t = line.RType;
  bool kindOk = false;
  switch (scan.Kind) {
    // Alpha lines are only type 8. Beta and gamma test the type's bit in the scan's set, and t <
    // 16 keeps the shift inside the 16-bit set.
    case lkAlpha: kindOk = t == 8; break;
    case lkBeta: kindOk = t < 16 && (scan.BetaSet & (1u << t)); break;
    case lkGamma: kindOk = t < 16 && (scan.GammaSet & (1u << t)); break;
  }
  if (!kindOk) return false;
  // Relies on the energy options and the yield options each running alpha, beta, gamma
  // consecutively in SpectrumOption, in the same order as LinesKind.
  const auto energy = SpectrumOption(int(soAlphaEnergy) + int(scan.Kind));
  const auto yield = SpectrumOption(int(soAlphaYield) + int(scan.Kind));
  const SpectrumOptions opts = filter.Options();
  if ((opts & (1u << energy)) && !InBounds(line.E, filter.Min(energy), filter.Max(energy))) return false;
  if ((opts & (1u << yield)) && !InBounds(line.Yield, filter.Min(yield), filter.Max(yield))) return false;
  return true;
}

SpectrumLines ScanSpectrumLines(const NuclideList& list, const SpectrumLinesScan& scan,
                                   const SpectrumFilter& filter, SpectrumCache* cache) {
  SpectrumLines out;
  if ((LinesViewOptions(scan.Kind) & filter.Options()) == 0) return out;
  NuclideSpectrum own;
  for (int i = 0; i < list.Count(); ++i) {
    const Nuclide* n = list.Objects(i);
    if (!n || n->NLines == 0) continue;
    // own is the scratch buffer when there is no cache. A cache miss or a failed read gives null,
    // and that nuclide is skipped.
    const NuclideSpectrum* spectrum = &own;
    if (cache)
      spectrum = cache->Get(*n);
    else if (!SpectrumCache::Read(*n, own))
      spectrum = nullptr;
    if (!spectrum) continue;
    QString halfLife;
    bool haveHalfLife = false;
    for (const SpectrumRecord& line : *spectrum) {
      if (!SpectrumLinePasses(line, scan, filter)) continue;
      // The limit is checked before adding, so with Limit 9999 the 10000th passing line sets
      // TooLong and the 9999 lines already found are returned.
      if (int(out.Lines.size()) >= scan.Limit) {
        out.TooLong = true;
        return out;
      }
      // Half-life text is built once per nuclide, and only when one of its lines passes.
      if (!haveHalfLife) {
        halfLife = n->GetHalfLifeAndUnits(scan.Language);
        haveHalfLife = true;
      }
      SpectrumLine l;
      l.Name = list.Strings(i);
      l.HalfLife = halfLife;
      l.E = line.E;
      l.Yield = line.Yield;
      l.Lr = n->Lr;
      // Order is the position in the unsorted result; natural sort and tie-breaking use it.
      l.Order = int(out.Lines.size());
      out.Lines.push_back(std::move(l));
    }
  }
  return out;
}

void SortSpectrumLines(std::vector<SpectrumLine>& lines, int sortCol) {
  // NaN keys go last; ties keep the natural order.
  auto key = [sortCol](const SpectrumLine& l) -> float {
    switch (sortCol) {
      case lsEnergy: return l.E;
      // This column sorts on the Yield field alone.
      case lsEnergyYield: return l.Yield;
      // Negating the decay constant makes the largest Lr, the shortest half-life, come first in
      // ascending order.
      case lsHalfLife: return -l.Lr;
      default: return float(l.Order);
    }
  };
  std::stable_sort(lines.begin(), lines.end(), [&](const SpectrumLine& a, const SpectrumLine& b) {
    const float ka = key(a), kb = key(b);
    const bool na = std::isnan(ka), nb = std::isnan(kb);
    // When exactly one key is NaN, a precedes b only if b is the NaN one, so NaN keys go to the
    // end.
    if (na != nb) return nb;
    if (!na && ka != kb) return ka < kb;
    return a.Order < b.Order;
  });
}

QString SpectrumLinesCountText(LanguageId lang, const SpectrumLines& lines) {
  if (lines.TooLong) return SpectrumLinesTooLongText(lang);
  return FilterCountText(lang, ckSpectrumLines, int(lines.Lines.size()));
}

DecayChecks DecayChecksOf(const DecayFilter& f) {
  DecayChecks c;
  // The include boxes mirror AndSet under foAnd and OrSet otherwise; the Only bits 5..8 are always
  // read from OrSet.
  const DecaySet inc = f.Operation() == foAnd ? f.AndSet() : f.OrSet();
  for (int i = 0; i < 5; ++i) c.Include[i] = inc & (1u << i);
  for (int k = 0; k < 4; ++k) c.Only[k] = f.OrSet() & (1u << (5 + k));
  c.OnlyVisible = f.Operation() == foOr;
  return c;
}

void ToggleDecayInclude(DecayFilter& f, int item, bool on) {
  if (item < 0 || item > 4) return;
  const DecaySet bit = DecaySet(1u << item);
  // Writes into whichever set the current operation shows, so the other set keeps its bits.
  if (f.Operation() == foAnd)
    f.SetAndSet(on ? f.AndSet() | bit : f.AndSet() & ~bit);
  else
    f.SetOrSet(on ? f.OrSet() | bit : f.OrSet() & ~bit);
}

void ToggleDecayOnly(DecayFilter& f, int item, bool on) {
  if (item < 0 || item > 3) return;
  // Only items use bits 5..8, after the five include bits.
  const DecaySet bit = DecaySet(1u << (5 + item));
  f.SetOrSet(on ? f.OrSet() | bit : f.OrSet() & ~bit);
}

void ToggleCount(CountFilter& f, int count, bool on) {
  if (count < 0 || count > 4) return;
  const auto bit = CountBits(1u << count);
  f.SetCountSet(on ? f.CountSet() | bit : f.CountSet() & ~bit);
}

bool SpectrumRowIsPercent(int row) { return row >= soAlphaFrac && row <= soSFFrac; }

double SpectrumCellValue(const SpectrumFilter& f, int row, bool max) {
  if (row < 0 || row >= SpectrumOptionCount) return 0;
  const auto o = SpectrumOption(row);
  const double v = max ? f.Max(o) : f.Min(o);
  // Percent rows store a fraction, so a stored 0.25 shows as 25.
  return SpectrumRowIsPercent(row) ? v * 100 : v;
}

void SetSpectrumCellValue(SpectrumFilter& f, int row, bool max, double shown) {
  if (row < 0 || row >= SpectrumOptionCount) return;
  const auto o = SpectrumOption(row);
  // Reverses the percent scaling and narrows to float, so a shown 25 is stored as 0.25f.
  const float v = float(SpectrumRowIsPercent(row) ? shown / 100 : shown);
  if (max)
    f.SetMax(o, v);
  else
    f.SetMin(o, v);
}

void ToggleSpectrumOption(SpectrumFilter& f, int row, bool on) {
  if (row < 0 || row >= SpectrumOptionCount) return;
  const auto bit = SpectrumOptions(1u << row);
  f.SetOptions(on ? f.Options() | bit : f.Options() & ~bit);
}

QString SpectrumRowPlainCaption(int row) {
  if (row < 0 || row >= SpectrumOptionCount) return {};
  const RowCaption& c = kRows[row];
  return QString::fromUtf16(c.Lead) + QString::fromUtf16(c.Sub) + QString::fromUtf16(c.Tail);
}

QString SpectrumRowMarkupCaption(int row) {
  if (row < 0 || row >= SpectrumOptionCount) return {};
  const RowCaption& c = kRows[row];
  QString s = QString::fromUtf16(c.Lead);
  // A subscript tag is added only when Sub is not empty; row 5 gives "χ<sub>α</sub>, %".
  if (*c.Sub) s += QStringLiteral("<sub>") + QString::fromUtf16(c.Sub) + QStringLiteral("</sub>");
  return s + QString::fromUtf16(c.Tail);
}

std::vector<int> LinesSelectionTypes(bool beta) {
  std::vector<int> out;
  const uint16_t set = beta ? RNXBetaRadiationSet : RNXGammaRadiationSet;
  // Bit t of the full set marks type t, so the result lists type numbers in ascending order within
  // 1..RNXRadTypeCount.
  for (int t = 1; t <= RNXRadTypeCount; ++t)
    if (set & (1u << t)) out.push_back(t);
  return out;
}

bool LinesSelectionAccept(std::vector<bool>& beta, std::vector<bool>& gamma) {
  bool ok = true;
  for (auto* l : {&beta, &gamma}) {
    // An empty vector also counts as having none checked, so it makes the result false.
    if (std::none_of(l->begin(), l->end(), [](bool b) { return b; })) {
      std::fill(l->begin(), l->end(), true);
      ok = false;
    }
  }
  return ok;
}

uint16_t LinesSelectionSet(const std::vector<int>& types, const std::vector<bool>& checks) {
  uint16_t s = 0;
  // Pairs types with checks up to the shorter length: types {1, 2} with checks {true, false} give
  // 1 << 1 = 2.
  for (size_t i = 0; i < types.size() && i < checks.size(); ++i)
    if (checks[i]) s |= uint16_t(1u << types[i]);
  return s;
}

}  // namespace kdv

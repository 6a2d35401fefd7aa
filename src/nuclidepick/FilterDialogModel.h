// What the filter dialogs show and how they write back, without widgets:
// count texts, radiation type names, the spectrum-lines scan and its sort
// orders, the decay-mode include lists and the lines-selection rule.
#pragma once

#include "decaydata/Spectra.h"
#include "nuclidepick/NuclideFilter.h"
#include "nuclidepick/SpectrumCache.h"

#include <QString>
#include <array>
#include <vector>

namespace kdv {

enum CountKind : uint8_t { ckRadionuclides, ckElements, ckSpectrumLines };

// "12 radionuclides", "Выбрано элементов - 3", "List is empty!" ...
QString FilterCountText(LanguageId lang, CountKind kind, int n);
QString FilterEmptyListText(LanguageId lang);
QString SpectrumLinesTooLongText(LanguageId lang);
// Radiation types 1..14; empty for any other number.
QString RadiationTypeName(int type, LanguageId lang);

// ---- spectrum lines list
enum LinesKind : uint8_t { lkAlpha, lkBeta, lkGamma };
SpectrumOptions LinesViewOptions(LinesKind kind);

constexpr int MaxSpectrumLines = 9999;
constexpr int FullBetaRadiationSet = RNXBetaRadiationSet;
constexpr int FullGammaRadiationSet = RNXGammaRadiationSet;

struct SpectrumLine {
  QString Name;
  QString HalfLife;
  float E = 0;
  float Yield = 0;
  float Lr = 0;
  int Order = 0;  // position in the natural order
};

struct SpectrumLinesScan {
  LinesKind Kind = lkAlpha;
  uint16_t BetaSet = RNXBetaRadiationSet;
  uint16_t GammaSet = RNXGammaRadiationSet;
  LanguageId Language = l_English;
  int Limit = MaxSpectrumLines;
};

struct SpectrumLines {
  std::vector<SpectrumLine> Lines;
  bool TooLong = false;
};

// Whether one line passes: its kind, then the kind's energy and yield bounds
// where the filter has those options (NaN fails a bound).
bool SpectrumLinePasses(const SpectrumRecord& line, const SpectrumLinesScan& scan,
                        const SpectrumFilter& filter);
// The lines of every nuclide of the list, in list order then file order. No
// line when neither of the kind's options is set; the criterion's Enabled
// plays no part. Stops after scan.Limit lines with TooLong set.
SpectrumLines ScanSpectrumLines(const NuclideList& list, const SpectrumLinesScan& scan,
                                   const SpectrumFilter& filter, SpectrumCache* cache = nullptr);

// Sort columns of the lines list: 1 natural, 3 energy, 4 energy x yield
// (ascending), 5 decay constant (descending: shortest half-life first).
enum LinesSortCol : uint8_t { lsNatural = 1, lsEnergy = 3, lsEnergyYield = 4, lsHalfLife = 5 };
void SortSpectrumLines(std::vector<SpectrumLine>& lines, int sortCol);
// The count label under the lines grid.
QString SpectrumLinesCountText(LanguageId lang, const SpectrumLines& lines);

// ---- mode of decay: the include list shows the set of the current operation
struct DecayChecks {
  std::array<bool, 5> Include{};  // dfxAlpha..dfxSF
  std::array<bool, 4> Only{};     // dfxAlphaOnly..dfxITOnly
  bool OnlyVisible = true;
};
DecayChecks DecayChecksOf(const DecayFilter& f);
void ToggleDecayInclude(DecayFilter& f, int item, bool on);
void ToggleDecayOnly(DecayFilter& f, int item, bool on);
void ToggleCount(CountFilter& f, int count, bool on);

// ---- spectrum criteria grid: rows 5..8 are fractions shown as percent
bool SpectrumRowIsPercent(int row);
double SpectrumCellValue(const SpectrumFilter& f, int row, bool max);
void SetSpectrumCellValue(SpectrumFilter& f, int row, bool max, double shown);
void ToggleSpectrumOption(SpectrumFilter& f, int row, bool on);
// Row captions as plain text: "Δγ", "χα, %", "Eγ,i" ...
QString SpectrumRowPlainCaption(int row);
// The same as mini-markup: the Greek letter and ",i" as subscripts.
QString SpectrumRowMarkupCaption(int row);

// ---- lines selection: the electron-class and photon-class types offered
std::vector<int> LinesSelectionTypes(bool beta);
// OK is refused while a list has no checked item; that list becomes fully checked.
bool LinesSelectionAccept(std::vector<bool>& beta, std::vector<bool>& gamma);
uint16_t LinesSelectionSet(const std::vector<int>& types, const std::vector<bool>& checks);

}  // namespace kdv

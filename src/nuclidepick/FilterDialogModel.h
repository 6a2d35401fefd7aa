// What the filter dialogs show and how they write back, without widgets:
// count texts, radiation type names, the spectrum-lines scan and its sort
// orders, the decay-mode include lists and the lines-selection rule.
#pragma once

#include "decaydata/Spectra.h"
#include "nuclidepick/NuclideFilters.h"

#include <QString>
#include <array>
#include <unordered_map>
#include <vector>

enum TXJRNXCountKind : uint8_t { ckRadionuclides, ckElements, ckSpectrumLines };

// "12 radionuclides", "Выбрано элементов - 3", "List is empty!" ...
QString FilterCountText(TXJLanguage lang, TXJRNXCountKind kind, int n);
QString FilterEmptyListText(TXJLanguage lang);
QString SpectrumLinesTooLongText(TXJLanguage lang);
// Radiation types 1..14; empty for any other number.
QString RadiationTypeName(int type, TXJLanguage lang);

// ---- spectrum lines list
enum TXJRNXLinesKind : uint8_t { lkAlpha, lkBeta, lkGamma };
TXJRNXSpectrumOptions LinesViewOptions(TXJRNXLinesKind kind);

constexpr int MaxSpectrumLines = 9999;
constexpr int FullBetaRadiationSet = RNXBetaRadiationSet;
constexpr int FullGammaRadiationSet = RNXGammaRadiationSet;

struct TXJSpectrumLine {
  QString Name;
  QString HalfLife;
  float E = 0;
  float Yield = 0;
  float Lr = 0;
  int Order = 0;  // position in the natural order
};

struct TXJSpectrumLinesScan {
  TXJRNXLinesKind Kind = lkAlpha;
  uint16_t BetaSet = RNXBetaRadiationSet;
  uint16_t GammaSet = RNXGammaRadiationSet;
  TXJLanguage Language = l_English;
  int Limit = MaxSpectrumLines;
};

struct TXJSpectrumLines {
  std::vector<TXJSpectrumLine> Lines;
  bool TooLong = false;
};

// Main lines kept per nuclide, so that refreshing the lines list does not read
// the same spectra again. Forgets everything when the index is another one.
class TXJSpectrumCache {
 public:
  // Null when the nuclide's lines cannot be read.
  const TRNXSpectrum* Get(const TRNXnode& n);
  void Clear();

 private:
  struct Entry {
    bool Ok = false;
    TRNXSpectrum Lines;
  };
  std::unordered_map<const TRNXnode*, Entry> FEntries;
  const TRNXnode* FFirst = nullptr;
  int FCount = -1;
};

// Whether one line passes: its kind, then the kind's energy and yield bounds
// where the filter has those options (NaN fails a bound).
bool SpectrumLinePasses(const TRNXSpectrumRec& line, const TXJSpectrumLinesScan& scan,
                        const TXJRNXSpectrumFilter& filter);
// The lines of every nuclide of the list, in list order then file order. No
// line when neither of the kind's options is set; the criterion's Enabled
// plays no part. Stops after scan.Limit lines with TooLong set.
TXJSpectrumLines ScanSpectrumLines(const TStringList& list, const TXJSpectrumLinesScan& scan,
                                   const TXJRNXSpectrumFilter& filter, TXJSpectrumCache* cache = nullptr);

// Sort columns of the lines list: 1 natural, 3 energy, 4 energy x yield
// (ascending), 5 decay constant (descending: shortest half-life first).
enum TXJLinesSortCol : uint8_t { lsNatural = 1, lsEnergy = 3, lsEnergyYield = 4, lsHalfLife = 5 };
void SortSpectrumLines(std::vector<TXJSpectrumLine>& lines, int sortCol);
// The count label under the lines grid.
QString SpectrumLinesCountText(TXJLanguage lang, const TXJSpectrumLines& lines);

// ---- mode of decay: the include list shows the set of the current operation
struct TXJDecayChecks {
  std::array<bool, 5> Include{};  // dfxAlpha..dfxSF
  std::array<bool, 4> Only{};     // dfxAlphaOnly..dfxITOnly
  bool OnlyVisible = true;
};
TXJDecayChecks DecayChecksOf(const TXJRNXDecayFilter& f);
void ToggleDecayInclude(TXJRNXDecayFilter& f, int item, bool on);
void ToggleDecayOnly(TXJRNXDecayFilter& f, int item, bool on);
void ToggleCount(TXJRNXCountFilter& f, int count, bool on);

// ---- spectrum criteria grid: rows 5..8 are fractions shown as percent
bool SpectrumRowIsPercent(int row);
double SpectrumCellValue(const TXJRNXSpectrumFilter& f, int row, bool max);
void SetSpectrumCellValue(TXJRNXSpectrumFilter& f, int row, bool max, double shown);
void ToggleSpectrumOption(TXJRNXSpectrumFilter& f, int row, bool on);
// Row captions as plain text: "Δγ", "χα, %", "Eγ,i" ...
QString SpectrumRowPlainCaption(int row);
// The same as mini-markup: the Greek letter and ",i" as subscripts.
QString SpectrumRowMarkupCaption(int row);

// ---- lines selection: the electron-class and photon-class types offered
std::vector<int> LinesSelectionTypes(bool beta);
// OK is refused while a list has no checked item; that list becomes fully checked.
bool LinesSelectionAccept(std::vector<bool>& beta, std::vector<bool>& gamma);
uint16_t LinesSelectionSet(const std::vector<int>& types, const std::vector<bool>& checks);

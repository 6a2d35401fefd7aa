// Nuclide filters: which elements and nuclides a selector offers. The main
// filter combines a user element set, a list of names and an "advanced"
// filter, the AND of six criteria each keeping the list of nuclides it passes.
// Changes travel up: criterion -> advanced filter -> main filter -> owner.
#pragma once

#include "decaydata/NuclideIndex.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TXJRNXFilter;

// What owns a main filter (the selector panel): hears when the final lists change.
class TXJRNXFilterOwner {
 public:
  virtual ~TXJRNXFilterOwner() = default;
  virtual void RNXFilterListsChanged(TXJRNXFilter* Sender) = 0;
  virtual TXJLanguage FilterLanguage() const { return l_English; }
};

class TXJRNXSimpleFilter;
using TXJRNXFilterNotify = std::function<void(TXJRNXSimpleFilter* Sender)>;

// A persistent object that knows its owner.
class TXJPersistent {
 public:
  explicit TXJPersistent(TXJRNXFilterOwner* AOwner) : FOwner(AOwner) {}
  virtual ~TXJPersistent() = default;
  TXJRNXFilterOwner* Owner() const { return FOwner; }

 protected:
  TXJRNXFilterOwner* FOwner;
};

class TXJRNXSimpleFilter : public TXJPersistent {
 public:
  explicit TXJRNXSimpleFilter(TXJRNXFilterOwner* AOwner);
  // Re-runs the filter when it is active, then raises OnChange.
  virtual void Changed();
  // Copies every setting and the list from a filter of the same class, then Changed.
  virtual void Assign(const TXJRNXSimpleFilter& Value);
  virtual void RebuildList() {}

  const TStringList& RNXList() const { return FRNXList; }
  const TRNXElementSet& ElementByRNXFilterSet() const { return FElementByRNXFilterSet; }
  TXJRNXFilterNotify OnChange;

 protected:
  void CopyList(const TXJRNXSimpleFilter& Value);
  void ClearList();
  void AddRecord(TRNXnode* r);
  // Adds every name of a list (a union of lists).
  void AddList(const TStringList& l);
  // Starts from a copy of a list, or keeps only the names also in it.
  void IntersectList(const TStringList& l, bool first);
  // The element set from the names in the list.
  void ElementsFromList();

  TRNXElementSet FElementByRNXFilterSet;
  TStringList FRNXList;
};

class TXJRNXSimpleAdvFilter : public TXJRNXSimpleFilter {
 public:
  using TXJRNXSimpleFilter::TXJRNXSimpleFilter;
  void Changed() override;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override = 0;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  virtual bool IsActive() const = 0;

 protected:
  bool FEnabled = false;
};

// A criterion with a lower and an upper bound, each switched on by itself;
// it runs while either bound is on.
class TXJRNXMinMaxFilter : public TXJRNXSimpleFilter {
 public:
  using TXJRNXSimpleFilter::TXJRNXSimpleFilter;
  void Changed() override;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  bool MinEnabled() const { return FMinEnabled; }
  bool MaxEnabled() const { return FMaxEnabled; }
  void SetMinEnabled(bool v);
  void SetMaxEnabled(bool v);

 protected:
  bool FMinEnabled = false, FMaxEnabled = false;
};

class TXJRNXAMassFilter : public TXJRNXMinMaxFilter {
 public:
  static constexpr uint16_t Lowest = 3, Highest = 257;
  using TXJRNXMinMaxFilter::TXJRNXMinMaxFilter;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const;

  uint16_t MinValue() const { return FMinValue; }
  uint16_t MaxValue() const { return FMaxValue; }
  void SetMinValue(int v);
  void SetMaxValue(int v);

 private:
  uint16_t FMinValue = Lowest, FMaxValue = Highest;
};

// Counts 0..4 as bits.
using TXJRNXCountSet = uint8_t;
constexpr TXJRNXCountSet AllCounts = 0x1F;

class TXJRNXCountFilter : public TXJRNXSimpleAdvFilter {
 public:
  using TXJRNXSimpleAdvFilter::TXJRNXSimpleAdvFilter;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && (FCountSet & AllCounts); }
  TXJRNXCountSet CountSet() const { return FCountSet; }
  void SetCountSet(TXJRNXCountSet v);

 protected:
  virtual const TStringList& IndexList(int count) const = 0;
  virtual const TRNXElementSet& IndexSet(int count) const = 0;
  TXJRNXCountSet FCountSet = AllCounts;
};

class TXJRNXAncestorsFilter : public TXJRNXCountFilter {
 public:
  using TXJRNXCountFilter::TXJRNXCountFilter;

 protected:
  const TStringList& IndexList(int c) const override { return TRNXindex::GetRNXAncestorsFilterList(c); }
  const TRNXElementSet& IndexSet(int c) const override { return TRNXindex::GetRNXAncestorsFilterSet(c); }
};

class TXJRNXDaughtersFilter : public TXJRNXCountFilter {
 public:
  using TXJRNXCountFilter::TXJRNXCountFilter;

 protected:
  const TStringList& IndexList(int c) const override { return TRNXindex::GetRNXDaughtersFilterList(c); }
  const TRNXElementSet& IndexSet(int c) const override { return TRNXindex::GetRNXDaughtersFilterSet(c); }
};

enum TXJRNXFilterOperation : uint8_t { foOr, foAnd };
// Decay categories of the index as bits (bit n for ordinal n).
using TXJRNXDecaySet = uint16_t;
constexpr TXJRNXDecaySet AndDecayCategories = 0x1F;   // dfxAlpha..dfxSF
constexpr TXJRNXDecaySet OrDecayCategories = 0x1FF;   // dfxAlpha..dfxITOnly

class TXJRNXDecayFilter : public TXJRNXSimpleAdvFilter {
 public:
  using TXJRNXSimpleAdvFilter::TXJRNXSimpleAdvFilter;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && CurrentSet() != 0; }
  TXJRNXFilterOperation Operation() const { return FOperation; }
  TXJRNXDecaySet AndSet() const { return FAndSet; }
  TXJRNXDecaySet OrSet() const { return FOrSet; }
  void SetOperation(TXJRNXFilterOperation v);
  void SetAndSet(TXJRNXDecaySet v);  // categories beyond dfxSF are dropped
  void SetOrSet(TXJRNXDecaySet v);   // dfxSFOnly is dropped

 private:
  TXJRNXDecaySet CurrentSet() const { return FOperation == foAnd ? FAndSet : FOrSet; }
  TXJRNXFilterOperation FOperation = foOr;
  TXJRNXDecaySet FAndSet = 0;
  TXJRNXDecaySet FOrSet = OrDecayCategories;
};

class TXJRNXHalfLifeTimeFilter : public TXJRNXMinMaxFilter {
 public:
  explicit TXJRNXHalfLifeTimeFilter(TXJRNXFilterOwner* AOwner);
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const;

  float MinValue() const { return FMinValue; }
  float MaxValue() const { return FMaxValue; }
  TXJTimeUnit MinUnits() const { return FMinUnits; }
  TXJTimeUnit MaxUnits() const { return FMaxUnits; }
  float MinLambda() const { return FMinLambda; }
  float MaxLambda() const { return FMaxLambda; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // The half-life stays the same: the value is converted.
  void SetMinUnits(TXJTimeUnit v);
  void SetMaxUnits(TXJTimeUnit v);
  // The value and its units follow from the decay constant (1/day).
  void SetMinLambda(float v);
  void SetMaxLambda(float v);
  // The index's shortest and longest half-lives as bounds.
  void SetAutoMinMaxValues();

  static float LambdaOf(float value, TXJTimeUnit units);
  static void ValueOfLambda(float lambda, float& value, TXJTimeUnit& units);

 private:
  float FMinValue = 0, FMaxValue = 0;
  TXJTimeUnit FMinUnits = tuMkSec, FMaxUnits = tuYear;
  float FMinLambda = 0, FMaxLambda = 0;
};

enum TXJRNXSpectrumOption : uint8_t {
  soTotal, soAlphaTotal, soBetaTotal, soGammaTotal, soSFTotal, soAlphaFrac, soBetaFrac, soGammaFrac, soSFFrac,
  soAlphaEnergy, soBetaEnergy, soGammaEnergy, soAlphaYield, soBetaYield, soGammaYield
};
constexpr int SpectrumOptionCount = 15;
using TXJRNXSpectrumOptions = uint16_t;
// The stored names of the bounds, per option: minimum, maximum.
extern const char* const SpectrumBoundNames[SpectrumOptionCount][2];

class TXJRNXSpectrumFilter : public TXJRNXSimpleAdvFilter {
 public:
  using TXJRNXSimpleAdvFilter::TXJRNXSimpleAdvFilter;
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && FOptions != 0; }
  TXJRNXSpectrumOptions Options() const { return FOptions; }
  void SetOptions(TXJRNXSpectrumOptions v);
  float Min(TXJRNXSpectrumOption o) const { return FMin[o]; }
  float Max(TXJRNXSpectrumOption o) const { return FMax[o]; }
  // Negative values become 0, fractions stay within 0..1; a minimum above the
  // maximum raises the maximum and a maximum below the minimum lowers the minimum.
  void SetMin(TXJRNXSpectrumOption o, float v);
  void SetMax(TXJRNXSpectrumOption o, float v);

 private:
  float Bounded(TXJRNXSpectrumOption o, float v) const;
  void BoundChanged(TXJRNXSpectrumOption o);
  TXJRNXSpectrumOptions FOptions = 0;
  float FMin[SpectrumOptionCount] = {};
  float FMax[SpectrumOptionCount] = {};
};

class TXJRNXAdvancedFilter : public TXJRNXSimpleAdvFilter {
 public:
  explicit TXJRNXAdvancedFilter(TXJRNXFilterOwner* AOwner);
  void Assign(const TXJRNXSimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && !FIgnored; }

  TXJRNXAMassFilter& AMass() { return *FAMass; }
  TXJRNXAncestorsFilter& Ancestors() { return *FAncestors; }
  TXJRNXDaughtersFilter& Daughters() { return *FDaughters; }
  TXJRNXDecayFilter& Decay() { return *FDecay; }
  TXJRNXHalfLifeTimeFilter& HalfLifeTime() { return *FHalfLifeTime; }
  TXJRNXSpectrumFilter& Spectrum() { return *FSpectrum; }
  const TXJRNXAMassFilter& AMass() const { return *FAMass; }
  const TXJRNXAncestorsFilter& Ancestors() const { return *FAncestors; }
  const TXJRNXDaughtersFilter& Daughters() const { return *FDaughters; }
  const TXJRNXDecayFilter& Decay() const { return *FDecay; }
  const TXJRNXHalfLifeTimeFilter& HalfLifeTime() const { return *FHalfLifeTime; }
  const TXJRNXSpectrumFilter& Spectrum() const { return *FSpectrum; }

  bool Ignored() const { return FIgnored; }
  // Remembered by the advanced dialog between openings.
  int FFormLastPage = 0;
  bool FFormIsMoreWidth = false;

 private:
  void Hook(TXJRNXSimpleFilter& criterion);
  std::unique_ptr<TXJRNXAMassFilter> FAMass;
  std::unique_ptr<TXJRNXAncestorsFilter> FAncestors;
  std::unique_ptr<TXJRNXDaughtersFilter> FDaughters;
  std::unique_ptr<TXJRNXDecayFilter> FDecay;
  std::unique_ptr<TXJRNXHalfLifeTimeFilter> FHalfLifeTime;
  std::unique_ptr<TXJRNXSpectrumFilter> FSpectrum;
  bool FIgnored = true;
};

enum TXJRNXSaveFilterType : uint8_t { svNever, svOnlyIfUse, svAlways };

// The lines of an element or nuclide list file (any byte-order mark
// honoured, UTF-8 otherwise), blanks and tabs removed, empty lines dropped.
QStringList ListFileLines(const QByteArray& bytes);

class TXJRNXFilter : public TXJRNXSimpleFilter {
 public:
  explicit TXJRNXFilter(TXJRNXFilterOwner* AOwner = nullptr);
  void Changed() override;
  void Assign(const TXJRNXSimpleFilter& Value) override;

  TXJRNXAdvancedFilter& Advanced() { return *FAdvanced; }
  const TXJRNXAdvancedFilter& Advanced() const { return *FAdvanced; }

  // The base list: replaced by a copy of names, resolved against the index.
  void SetRNXList(const QStringList& names);
  void SetRNXList(const TStringList& list);
  const TRNXElementSet& ElementSet() const { return FElementSet; }
  void SetElementSet(const TRNXElementSet& v);
  bool UseElementFilter() const { return FUseElementFilter; }
  void SetUseElementFilter(bool v);
  bool UseRNXFilter() const { return FUseRNXFilter; }
  void SetUseRNXFilter(bool v);
  bool UseStable() const { return FUseStable; }
  void SetUseStable(bool v);
  TXJRNXSaveFilterType SaveElementSet = svOnlyIfUse;
  TXJRNXSaveFilterType SaveRNXList = svOnlyIfUse;

  const TRNXElementSet& MixSet() const { return FMixSet; }
  const TRNXElementSet& FullElementSet() const { return FFullElementSet; }
  const TStringList& FullRNXList() const { return FFullRNXList; }

  // Resolves the base list against the index again, without notification.
  void UpdateFilter();

  // Element and nuclide lists from text files: one symbol or name a line,
  // blanks and tabs ignored. False with a message when the file cannot be
  // read; the filter is then unchanged.
  bool LoadElementListFile(const QString& path, QString& error);
  bool LoadRNXListFile(const QString& path, QString& error);
  // Titles of the open-file dialogs, in the owner's language.
  QString LoadElementListTitle() const;
  QString LoadRNXListTitle() const;

  // The stored form: "Name=Value" lines of every published setting, with
  // "ElementSet" (four 32-bit integers) and "RNXList" (names) as the save
  // options say. Loading sets a filter to what was saved.
  QString SaveToText() const;
  bool LoadFromText(const QString& text, QString& error);

  static QString ElementSetToText(const TRNXElementSet& set);
  static bool ElementSetFromText(const QString& text, TRNXElementSet& set);

 private:
  void RebuildMixSet();
  void RebuildFinalLists();
  void ResolveBaseList();

  std::unique_ptr<TXJRNXAdvancedFilter> FAdvanced;
  TRNXElementSet FElementSet;
  TRNXElementSet FMixSet;
  TRNXElementSet FFullElementSet;
  TStringList FFullRNXList;
  bool FUseElementFilter = false;
  bool FUseRNXFilter = false;
  bool FUseStable = false;
};

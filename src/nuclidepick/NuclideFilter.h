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

namespace kdv {

class NuclideFilter;

// What owns a main filter (the selector panel): hears when the final lists change.
class FilterOwner {
 public:
  virtual ~FilterOwner() = default;
  virtual void RNXFilterListsChanged(NuclideFilter* Sender) = 0;
  virtual LanguageId FilterLanguage() const { return l_English; }
};

class SimpleFilter;
using FilterNotify = std::function<void(SimpleFilter* Sender)>;

// A persistent object that knows its owner.
class OwnedObject {
 public:
  explicit OwnedObject(FilterOwner* AOwner) : FOwner(AOwner) {}
  virtual ~OwnedObject() = default;
  FilterOwner* Owner() const { return FOwner; }

 protected:
  FilterOwner* FOwner;
};

class SimpleFilter : public OwnedObject {
 public:
  explicit SimpleFilter(FilterOwner* AOwner);
  // Re-runs the filter when it is active, then raises OnChange.
  virtual void Changed();
  // Copies every setting and the list from a filter of the same class, then Changed.
  virtual void Assign(const SimpleFilter& Value);
  virtual void RebuildList() {}

  const NuclideList& RNXList() const { return FRNXList; }
  const ElementMask& ElementByRNXFilterSet() const { return FElementByRNXFilterSet; }
  FilterNotify OnChange;

 protected:
  void CopyList(const SimpleFilter& Value);
  void ClearList();
  void AddRecord(Nuclide* r);
  // Adds every name of a list (a union of lists).
  void AddList(const NuclideList& l);
  // Starts from a copy of a list, or keeps only the names also in it.
  void IntersectList(const NuclideList& l, bool first);
  // The element set from the names in the list.
  void ElementsFromList();

  ElementMask FElementByRNXFilterSet;
  NuclideList FRNXList;
};

class SimpleAdvancedFilter : public SimpleFilter {
 public:
  using SimpleFilter::SimpleFilter;
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override = 0;
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  virtual bool IsActive() const = 0;

 protected:
  bool FEnabled = false;
};

// A criterion with a lower and an upper bound, each switched on by itself;
// it runs while either bound is on.
class MinMaxFilter : public SimpleFilter {
 public:
  using SimpleFilter::SimpleFilter;
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;
  bool MinEnabled() const { return FMinEnabled; }
  bool MaxEnabled() const { return FMaxEnabled; }
  void SetMinEnabled(bool v);
  void SetMaxEnabled(bool v);

 protected:
  bool FMinEnabled = false, FMaxEnabled = false;
};

class MassNumberFilter : public MinMaxFilter {
 public:
  static constexpr uint16_t Lowest = 3, Highest = 257;
  using MinMaxFilter::MinMaxFilter;
  void Assign(const SimpleFilter& Value) override;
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
using CountBits = uint8_t;
constexpr CountBits AllCounts = 0x1F;

class CountFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && (FCountSet & AllCounts); }
  CountBits CountSet() const { return FCountSet; }
  void SetCountSet(CountBits v);

 protected:
  virtual const NuclideList& IndexList(int count) const = 0;
  virtual const ElementMask& IndexSet(int count) const = 0;
  CountBits FCountSet = AllCounts;
};

class AncestorsFilter : public CountFilter {
 public:
  using CountFilter::CountFilter;

 protected:
  const NuclideList& IndexList(int c) const override { return NuclideIndex::GetRNXAncestorsFilterList(c); }
  const ElementMask& IndexSet(int c) const override { return NuclideIndex::GetRNXAncestorsFilterSet(c); }
};

class DaughtersFilter : public CountFilter {
 public:
  using CountFilter::CountFilter;

 protected:
  const NuclideList& IndexList(int c) const override { return NuclideIndex::GetRNXDaughtersFilterList(c); }
  const ElementMask& IndexSet(int c) const override { return NuclideIndex::GetRNXDaughtersFilterSet(c); }
};

enum FilterOperation : uint8_t { foOr, foAnd };
// Decay categories of the index as bits (bit n for ordinal n).
using DecaySet = uint16_t;
constexpr DecaySet AndDecayCategories = 0x1F;   // dfxAlpha..dfxSF
constexpr DecaySet OrDecayCategories = 0x1FF;   // dfxAlpha..dfxITOnly

class DecayFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && CurrentSet() != 0; }
  FilterOperation Operation() const { return FOperation; }
  DecaySet AndSet() const { return FAndSet; }
  DecaySet OrSet() const { return FOrSet; }
  void SetOperation(FilterOperation v);
  void SetAndSet(DecaySet v);  // categories beyond dfxSF are dropped
  void SetOrSet(DecaySet v);   // dfxSFOnly is dropped

 private:
  DecaySet CurrentSet() const { return FOperation == foAnd ? FAndSet : FOrSet; }
  FilterOperation FOperation = foOr;
  DecaySet FAndSet = 0;
  DecaySet FOrSet = OrDecayCategories;
};

class HalfLifeFilter : public MinMaxFilter {
 public:
  explicit HalfLifeFilter(FilterOwner* AOwner);
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const;

  float MinValue() const { return FMinValue; }
  float MaxValue() const { return FMaxValue; }
  DurationUnit MinUnits() const { return FMinUnits; }
  DurationUnit MaxUnits() const { return FMaxUnits; }
  float MinLambda() const { return FMinLambda; }
  float MaxLambda() const { return FMaxLambda; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  // The half-life stays the same: the value is converted.
  void SetMinUnits(DurationUnit v);
  void SetMaxUnits(DurationUnit v);
  // The value and its units follow from the decay constant (1/day).
  void SetMinLambda(float v);
  void SetMaxLambda(float v);
  // The index's shortest and longest half-lives as bounds.
  void SetAutoMinMaxValues();

  static float LambdaOf(float value, DurationUnit units);
  static void ValueOfLambda(float lambda, float& value, DurationUnit& units);

 private:
  float FMinValue = 0, FMaxValue = 0;
  DurationUnit FMinUnits = tuMkSec, FMaxUnits = tuYear;
  float FMinLambda = 0, FMaxLambda = 0;
};

enum SpectrumOption : uint8_t {
  soTotal, soAlphaTotal, soBetaTotal, soGammaTotal, soSFTotal, soAlphaFrac, soBetaFrac, soGammaFrac, soSFFrac,
  soAlphaEnergy, soBetaEnergy, soGammaEnergy, soAlphaYield, soBetaYield, soGammaYield
};
constexpr int SpectrumOptionCount = 15;
using SpectrumOptions = uint16_t;
// The stored names of the bounds, per option: minimum, maximum.
extern const char* const SpectrumBoundNames[SpectrumOptionCount][2];

class SpectrumFilter : public SimpleAdvancedFilter {
 public:
  using SimpleAdvancedFilter::SimpleAdvancedFilter;
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && FOptions != 0; }
  SpectrumOptions Options() const { return FOptions; }
  void SetOptions(SpectrumOptions v);
  float Min(SpectrumOption o) const { return FMin[o]; }
  float Max(SpectrumOption o) const { return FMax[o]; }
  // Negative values become 0, fractions stay within 0..1; a minimum above the
  // maximum raises the maximum and a maximum below the minimum lowers the minimum.
  void SetMin(SpectrumOption o, float v);
  void SetMax(SpectrumOption o, float v);

 private:
  float Bounded(SpectrumOption o, float v) const;
  void BoundChanged(SpectrumOption o);
  SpectrumOptions FOptions = 0;
  float FMin[SpectrumOptionCount] = {};
  float FMax[SpectrumOptionCount] = {};
};

class AdvancedFilter : public SimpleAdvancedFilter {
 public:
  explicit AdvancedFilter(FilterOwner* AOwner);
  void Assign(const SimpleFilter& Value) override;
  void RebuildList() override;
  bool IsActive() const override { return FEnabled && !FIgnored; }

  MassNumberFilter& AMass() { return *FAMass; }
  AncestorsFilter& Ancestors() { return *FAncestors; }
  DaughtersFilter& Daughters() { return *FDaughters; }
  DecayFilter& Decay() { return *FDecay; }
  HalfLifeFilter& HalfLifeTime() { return *FHalfLifeTime; }
  SpectrumFilter& Spectrum() { return *FSpectrum; }
  const MassNumberFilter& AMass() const { return *FAMass; }
  const AncestorsFilter& Ancestors() const { return *FAncestors; }
  const DaughtersFilter& Daughters() const { return *FDaughters; }
  const DecayFilter& Decay() const { return *FDecay; }
  const HalfLifeFilter& HalfLifeTime() const { return *FHalfLifeTime; }
  const SpectrumFilter& Spectrum() const { return *FSpectrum; }

  bool Ignored() const { return FIgnored; }
  // Remembered by the advanced dialog between openings.
  int FFormLastPage = 0;
  bool FFormIsMoreWidth = false;

 private:
  void Hook(SimpleFilter& criterion);
  std::unique_ptr<MassNumberFilter> FAMass;
  std::unique_ptr<AncestorsFilter> FAncestors;
  std::unique_ptr<DaughtersFilter> FDaughters;
  std::unique_ptr<DecayFilter> FDecay;
  std::unique_ptr<HalfLifeFilter> FHalfLifeTime;
  std::unique_ptr<SpectrumFilter> FSpectrum;
  bool FIgnored = true;
};

enum SaveFilterType : uint8_t { svNever, svOnlyIfUse, svAlways };

// The lines of an element or nuclide list file (any byte-order mark
// honoured, UTF-8 otherwise), blanks and tabs removed, empty lines dropped.
QStringList ListFileLines(const QByteArray& bytes);

class NuclideFilter : public SimpleFilter {
 public:
  explicit NuclideFilter(FilterOwner* AOwner = nullptr);
  void Changed() override;
  void Assign(const SimpleFilter& Value) override;

  AdvancedFilter& Advanced() { return *FAdvanced; }
  const AdvancedFilter& Advanced() const { return *FAdvanced; }

  // The base list: replaced by a copy of names, resolved against the index.
  void SetRNXList(const QStringList& names);
  void SetRNXList(const NuclideList& list);
  const ElementMask& ElementSet() const { return FElementSet; }
  void SetElementSet(const ElementMask& v);
  bool UseElementFilter() const { return FUseElementFilter; }
  void SetUseElementFilter(bool v);
  bool UseRNXFilter() const { return FUseRNXFilter; }
  void SetUseRNXFilter(bool v);
  bool UseStable() const { return FUseStable; }
  void SetUseStable(bool v);
  SaveFilterType SaveElementSet = svOnlyIfUse;
  SaveFilterType SaveRNXList = svOnlyIfUse;

  const ElementMask& MixSet() const { return FMixSet; }
  const ElementMask& FullElementSet() const { return FFullElementSet; }
  const NuclideList& FullRNXList() const { return FFullRNXList; }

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

  static QString ElementSetToText(const ElementMask& set);
  static bool ElementSetFromText(const QString& text, ElementMask& set);

 private:
  void RebuildMixSet();
  void RebuildFinalLists();
  void ResolveBaseList();

  std::unique_ptr<AdvancedFilter> FAdvanced;
  ElementMask FElementSet;
  ElementMask FMixSet;
  ElementMask FFullElementSet;
  NuclideList FFullRNXList;
  bool FUseElementFilter = false;
  bool FUseRNXFilter = false;
  bool FUseStable = false;
};

}  // namespace kdv

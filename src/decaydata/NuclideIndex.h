// The process-wide nuclide index: look-ups, sorted and categorised lists,
// spectrum readers, and the controls that follow index reloads.
#pragma once

#include "decaydata/NuclideRecord.h"
#include "decaydata/Spectra.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

using TRNXUpdateEvent = std::function<void()>;

// A control that follows index reloads. The registry holds a guarded pointer:
// a control destroyed without unregistering is dropped, never called.
class TRNXControlItem {
 public:
  TRNXControlItem(QObject* ARNXControl, TRNXUpdateEvent ARNXUpdatingEvent, TRNXUpdateEvent ARNXUpdateEvent)
      : FRNXControl(ARNXControl), FRNXUpdatingEvent(std::move(ARNXUpdatingEvent)),
        FRNXUpdateEvent(std::move(ARNXUpdateEvent)) {}
  QPointer<QObject> FRNXControl;
  TRNXUpdateEvent FRNXUpdatingEvent;
  TRNXUpdateEvent FRNXUpdateEvent;
};

enum TXJRNXSortType : uint8_t { stxABC, stxABCElement, stxPeriodicTable, stxAMass };
using TXJRNXElementsSortType = TXJRNXSortType;  // stxABC..stxPeriodicTable

using TRNXCompare = int (*)(const TBasicRNX&, const TBasicRNX&);
using TStringListSortCompare = std::function<int(const TStringList&, int, int)>;

// The process-wide index: class-level state and operations only.
class TRNXindex {
 public:
  enum TXJRNXDecayFilter : uint8_t {
    dfxAlpha, dfxBetaMinus, dfxBetaPlus, dfxIT, dfxSF,
    dfxAlphaOnly, dfxBetaMinusOnly, dfxBetaPlusOnly, dfxITOnly, dfxSFOnly
  };
  static constexpr int DecayFilterCount = 10;
  static constexpr int CountListsSize = 5;  // daughters and ancestors lists 0..4

  struct TElementRange { int32_t First = 0; int32_t Count = 0; };

  TRNXindex() = delete;

  // Program start: empty state, then the built-in resource "Index" or, when the
  // program has none, the file "Index.rnx" in the working folder.
  static void StartUp();
  static void ShutDown();

  static void LoadFromFile(const QString& aFile);  // throws std::runtime_error when it cannot be read
  static bool LoadFromStream(QIODevice& AStream);
  static bool LoadFromBuffer(const char* data, qint64 size);
  // Controls told before (ARNXUpdateEvent) and after (ARNXUpdatingEvent) a reload.
  static void AddRNXControl(QObject* ARNXControl, TRNXUpdateEvent ARNXUpdatingEvent, TRNXUpdateEvent ARNXUpdateEvent);
  static void RemoveRNXControl(const QObject* ARNXControl);
  static bool IsRNXControlRegistered(const QObject* ARNXControl);
  // Empties the registry (test fixtures; ShutDown does it too).
  static void ClearRNXControls() { ControlItems.clear(); }

  static TRNXElement RNXElementByName(const QString& AElementName);
  static TRNXRec GetRNXRecByString(const QString& ARNXname);
  static int FindRNXindex(TRNXElement AElement, const QString& AAMass);
  static TRNXnode* FindRNX(TRNXElement AElement, const QString& AAMass);
  static TRNXnode* FindRNX(const QString& ARNXname);
  static TRNXnode* GetItem(int Ind);  // throws std::out_of_range
  static int ItemCount() { return static_cast<int>(Items.size()); }
  static bool HasItems() { return !Items.empty(); }
  static int GetRNXElementIndex(TRNXElement El, int Ind);
  static void AssociateObjects(TStringList& AStrings);

  static const TStringList& GetRNXDecayFilterList(TXJRNXDecayFilter df) { return DecayFilterLists[df]; }
  static const TRNXElementSet& GetRNXDecayFilterSet(TXJRNXDecayFilter df) { return DecayFilterSets[df]; }
  static const TStringList& GetRNXDaughtersFilterList(int Ind) { return DaughtersFilterLists[Ind]; }
  static const TRNXElementSet& GetRNXDaughtersFilterSet(int Ind) { return DaughtersFilterSets[Ind]; }
  static const TStringList& GetRNXAncestorsFilterList(int Ind) { return AncestorsFilterLists[Ind]; }
  static const TRNXElementSet& GetRNXAncestorsFilterSet(int Ind) { return AncestorsFilterSets[Ind]; }
  static const TRNXElementSet& GetElementsInIndex() { return ElementsInIndex; }

  static const TRNXHalfLifeRec& GetShortestHalfLife() { return ShortestHalfLife; }
  static const TRNXHalfLifeRec& GetLongestHalfLife() { return LongestHalfLife; }

  static bool FromResource;
  static QString RNXDirectory;
  static TXJLanguage RNXLanguage;

  // Sort orders over two identities.
  static int CompareRNXByName(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXPeriodic(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXByMass(const TBasicRNX& a, const TBasicRNX& b);
  static int CompareRNXByElementName(const TBasicRNX& a, const TBasicRNX& b, TXJLanguage lang);
  // By mass number, then mass text alone (a mass within one element).
  static int CompareRNXMassWithNode(const TBasicRNX& a, const TRNXnode& b);

  // Quicksort of list[first..last] with a comparison of two positions.
  static void SortRNXStrings(TStringList& list, int first, int last, const TStringListSortCompare& compare);

  // Spectra of one nuclide. False with an empty array when the nuclide is not
  // found, its block is missing or too short, or reading fails (the last also
  // reported through OnReadError).
  static bool ReadSpectrum(const TRNXnode& ARNX, TRNXSpectrum& Spectrum);
  static bool ReadSpectrum(TRNXElement AElement, const QString& AAMass, TRNXSpectrum& Spectrum);
  static bool ReadSpectrum(int AIndex, TRNXSpectrum& Spectrum);
  static bool ReadBetaSpectrum(const TRNXnode& ARNX, TRNXBetaSpectrum& BetaSpectrum);
  static bool ReadBetaSpectrum(TRNXElement AElement, const QString& AAMass, TRNXBetaSpectrum& BetaSpectrum);
  static bool ReadAugerSpectrum(const TRNXnode& ARNX, TRNXAugerSpectrum& AugerSpectrum);
  static bool ReadAugerSpectrum(TRNXElement AElement, const QString& AAMass, TRNXAugerSpectrum& AugerSpectrum);
  static bool ReadNeutronSpectrum(const TRNXnode& ARNX, TRNXNeutronSpectrum& NeutronSpectrum);
  static bool ReadNeutronSpectrum(TRNXElement AElement, const QString& AAMass, TRNXNeutronSpectrum& NeutronSpectrum);
  // Builds SpectraData for the whole index (kept until the index is freed).
  static void CreateRNXSpectraData();
  static const std::vector<TRNXSpectrumData>& SpectraData() { return FSpectraData; }
  // Shown to the user when a spectrum block cannot be read: caption, message.
  static std::function<void(const QString&, const QString&)> OnReadError;

  // Path of a built-in decay-data resource ("Index", "Spectra", ...).
  static QString ResourcePath(const QString& name);

 private:
  static void NotifyControls(TRNXUpdateEvent TRNXControlItem::*event);
  static void ResetExtremes();
  static void BuildLists();

  static std::vector<std::unique_ptr<TRNXnode>> Items;
  static std::vector<TRNXControlItem> ControlItems;
  static TElementRange ElementRanges[RNXElementCount];
  static TRNXElementSet ElementsInIndex;
  static TStringList DecayFilterLists[DecayFilterCount];
  static TRNXElementSet DecayFilterSets[DecayFilterCount];
  static TStringList DaughtersFilterLists[CountListsSize];
  static TRNXElementSet DaughtersFilterSets[CountListsSize];
  static TStringList AncestorsFilterLists[CountListsSize];
  static TRNXElementSet AncestorsFilterSets[CountListsSize];
  static TRNXHalfLifeRec ShortestHalfLife;
  static TRNXHalfLifeRec LongestHalfLife;
  static std::vector<TRNXSpectrumData> FSpectraData;
};

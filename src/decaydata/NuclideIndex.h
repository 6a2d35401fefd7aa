// The process-wide nuclide index: look-ups, sorted and categorised lists,
// spectrum readers, and the controls that follow index reloads.
#pragma once

#include "decaydata/ElementMask.h"
#include "decaydata/HalfLifeRecord.h"
#include "decaydata/Nuclide.h"
#include "decaydata/NuclideKey.h"
#include "decaydata/NuclideList.h"
#include "decaydata/Spectra.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;

namespace kdv {

using NuclideUpdateEvent = std::function<void()>;

// A control that follows index reloads. The registry holds a guarded pointer:
// a control destroyed without unregistering is dropped, never called.
class IndexControlItem {
 public:
  IndexControlItem(QObject* ARNXControl, NuclideUpdateEvent ARNXUpdatingEvent, NuclideUpdateEvent ARNXUpdateEvent)
      : FRNXControl(ARNXControl), FRNXUpdatingEvent(std::move(ARNXUpdatingEvent)),
        FRNXUpdateEvent(std::move(ARNXUpdateEvent)) {}
  QPointer<QObject> FRNXControl;
  NuclideUpdateEvent FRNXUpdatingEvent;
  NuclideUpdateEvent FRNXUpdateEvent;
};

enum NuclideSortType : uint8_t { stxABC, stxABCElement, stxPeriodicTable, stxAMass };
using ElementsSortOrder = NuclideSortType;  // stxABC..stxPeriodicTable

using NuclideCompare = int (*)(const NuclideId&, const NuclideId&);
using NuclideListCompare = std::function<int(const NuclideList&, int, int)>;

// The process-wide index: class-level state and operations only.
class NuclideIndex {
 public:
  enum DecayFilter : uint8_t {
    dfxAlpha, dfxBetaMinus, dfxBetaPlus, dfxIT, dfxSF,
    dfxAlphaOnly, dfxBetaMinusOnly, dfxBetaPlusOnly, dfxITOnly, dfxSFOnly
  };
  static constexpr int DecayFilterCount = 10;
  static constexpr int CountListsSize = Nuclide::DaughtersListCount;  // daughters and ancestors lists 0..4

  struct ElementRange { int32_t First = 0; int32_t Count = 0; };

  NuclideIndex() = delete;

  // Program start: empty state, then the built-in resource "Index" or, when the
  // program has none, the file "Index.rnx" in the working folder.
  static void StartUp();
  static void ShutDown();

  static void LoadFromFile(const QString& aFile);  // throws std::runtime_error when it cannot be read
  static bool LoadFromStream(QIODevice& AStream);
  static bool LoadFromBuffer(const char* data, qint64 size);
  // Controls told before (ARNXUpdateEvent) and after (ARNXUpdatingEvent) a reload.
  static void AddRNXControl(QObject* ARNXControl, NuclideUpdateEvent ARNXUpdatingEvent, NuclideUpdateEvent ARNXUpdateEvent);
  static void RemoveRNXControl(const QObject* ARNXControl);
  static bool IsRNXControlRegistered(const QObject* ARNXControl);
  // Empties the registry (test fixtures; ShutDown does it too).
  static void ClearRNXControls() { ControlItems.clear(); }

  static ChemicalElement RNXElementByName(const QString& AElementName);
  static NuclideKey GetRNXRecByString(const QString& ARNXname);
  static int FindRNXindex(ChemicalElement AElement, const QString& AAMass);
  static Nuclide* FindRNX(ChemicalElement AElement, const QString& AAMass);
  static Nuclide* FindRNX(const QString& ARNXname);
  static Nuclide* GetItem(int Ind);  // throws std::out_of_range
  static int ItemCount() { return static_cast<int>(Items.size()); }
  static bool HasItems() { return !Items.empty(); }
  static int GetRNXElementIndex(ChemicalElement El, int Ind);
  static void AssociateObjects(NuclideList& AStrings);
  // All radioactive descendants of a record, depth first, each once.
  static void GetDaughtersList(const Nuclide& ARNX, NuclideList& ADaughtersList);

  static const NuclideList& GetRNXDecayFilterList(DecayFilter df) { return DecayFilterLists[df]; }
  static const ElementMask& GetRNXDecayFilterSet(DecayFilter df) { return DecayFilterSets[df]; }
  static const NuclideList& GetRNXDaughtersFilterList(int Ind) { return DaughtersFilterLists[Ind]; }
  static const ElementMask& GetRNXDaughtersFilterSet(int Ind) { return DaughtersFilterSets[Ind]; }
  static const NuclideList& GetRNXAncestorsFilterList(int Ind) { return AncestorsFilterLists[Ind]; }
  static const ElementMask& GetRNXAncestorsFilterSet(int Ind) { return AncestorsFilterSets[Ind]; }
  static const ElementMask& GetElementsInIndex() { return ElementsInIndex; }

  static const HalfLifeRecord& GetShortestHalfLife() { return ShortestHalfLife; }
  static const HalfLifeRecord& GetLongestHalfLife() { return LongestHalfLife; }

  static bool FromResource;
  static QString RNXDirectory;
  static LanguageId RNXLanguage;

  // Sort orders over two identities.
  static int CompareRNXByName(const NuclideId& a, const NuclideId& b);
  static int CompareRNXPeriodic(const NuclideId& a, const NuclideId& b);
  static int CompareRNXByMass(const NuclideId& a, const NuclideId& b);
  static int CompareRNXByElementName(const NuclideId& a, const NuclideId& b, LanguageId lang);
  // By mass number, then mass text alone (a mass within one element).
  static int CompareRNXMassWithNode(const NuclideId& a, const Nuclide& b);

  // Quicksort of list[first..last] with a comparison of two positions.
  static void SortRNXStrings(NuclideList& list, int first, int last, const NuclideListCompare& compare);

  // Spectra of one nuclide. False with an empty array when the nuclide is not
  // found or its block is missing or too short; a block that cannot be read
  // throws EDecayDataReadError.
  static bool ReadSpectrum(const Nuclide& ARNX, NuclideSpectrum& Spectrum);
  static bool ReadSpectrum(ChemicalElement AElement, const QString& AAMass, NuclideSpectrum& Spectrum);
  static bool ReadSpectrum(int AIndex, NuclideSpectrum& Spectrum);
  static bool ReadBetaSpectrum(const Nuclide& ARNX, NuclideBetaSpectrum& BetaSpectrum);
  static bool ReadBetaSpectrum(ChemicalElement AElement, const QString& AAMass, NuclideBetaSpectrum& BetaSpectrum);
  static bool ReadAugerSpectrum(const Nuclide& ARNX, NuclideAugerSpectrum& AugerSpectrum);
  static bool ReadAugerSpectrum(ChemicalElement AElement, const QString& AAMass, NuclideAugerSpectrum& AugerSpectrum);
  static bool ReadNeutronSpectrum(const Nuclide& ARNX, NuclideNeutronSpectrum& NeutronSpectrum);
  static bool ReadNeutronSpectrum(ChemicalElement AElement, const QString& AAMass, NuclideNeutronSpectrum& NeutronSpectrum);
  // Builds SpectraData for the whole index (kept until the index is freed);
  // a record placed before its block leaves it empty and throws EDecayDataReadError.
  static void CreateRNXSpectraData();
  static const std::vector<SpectrumData>& SpectraData() { return FSpectraData; }

  // Path of a built-in decay-data resource ("Index", "Spectra", ...).
  static QString ResourcePath(const QString& name);

 private:
  static void NotifyControls(NuclideUpdateEvent IndexControlItem::*event);
  static void ResetExtremes();
  static void BuildLists();

  static std::vector<std::unique_ptr<Nuclide>> Items;
  static std::vector<IndexControlItem> ControlItems;
  static ElementRange ElementRanges[RNXElementCount];
  static ElementMask ElementsInIndex;
  static NuclideList DecayFilterLists[DecayFilterCount];
  static ElementMask DecayFilterSets[DecayFilterCount];
  static NuclideList DaughtersFilterLists[CountListsSize];
  static ElementMask DaughtersFilterSets[CountListsSize];
  static NuclideList AncestorsFilterLists[CountListsSize];
  static ElementMask AncestorsFilterSets[CountListsSize];
  static HalfLifeRecord ShortestHalfLife;
  static HalfLifeRecord LongestHalfLife;
  static std::vector<SpectrumData> FSpectraData;
};

}  // namespace kdv

// The nuclide selector without its widgets: the lists of the element, mass
// and full-list boxes, the choice rules, the history and the context-menu
// rules. The panel widget places the boxes and forwards the user's choices.
#pragma once

#include "nuclidepick/ElementFilter.h"
#include "nuclidepick/NuclideFilter.h"
#include "nuclidepick/WidthsAndShifts.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace kdv {

enum NuclideChoiceType : uint8_t { ctIndependent, ctFullList };

enum PanelMenuOption : uint8_t {
  pmoChoice,
  pmoSort,
  pmoFilter,
  pmoAdvancedFilter,
  pmoLoadElList,
  pmoLoadRNXList
};
using PanelMenuOptions = uint8_t;  // bit per option
constexpr PanelMenuOptions AllPopupMenuOptions = 0x3F;
constexpr PanelMenuOptions PopupMenuBit(PanelMenuOption o) {
  return static_cast<PanelMenuOptions>(1u << o);
}

// The context menu: fifteen positions, separators among them.
constexpr int PanelMenuEntryCount = 15;
enum PanelMenuEntry : uint8_t {
  pmeIndependent,
  pmeFullList,
  pmeSep2,
  pmeSortSymbol,
  pmeSortName,
  pmeSortPeriodic,
  pmeSortMass,
  pmeSep7,
  pmeFilter,
  pmeElementFilter,
  pmeRNXFilter,
  pmeAdvancedFilter,
  pmeSep12,
  pmeLoadElList,
  pmeLoadRNXList
};
bool PanelMenuEntryIsSeparator(int entry);
// The caption as shown ("..." appended where a dialog follows); empty for separators.
QString PanelMenuCaption(int entry, LanguageId lang);
bool PanelMenuEntryVisible(int entry, PanelMenuOptions options, NuclideChoiceType choice);
// The sort order a sort entry stands for.
NuclideSortType PanelMenuSortType(int entry);

// One entry of the undo or redo list: a snapshot of a previous choice.
struct HistoryEntry {
  QString Name;
  NuclideId Rec;
  bool Enabled = true;  // its nuclide is offered by the filter now
};

extern const char* const UndoHintText;  // "History: Undo the radionuclide choice"
extern const char* const RedoHintText;

class NuclideSelector : public FilterOwner {
 public:
  NuclideSelector();
  ~NuclideSelector() override;
  NuclideSelector(const NuclideSelector&) = delete;
  NuclideSelector& operator=(const NuclideSelector&) = delete;

  // ---- settings
  NuclideFilter& Filter() { return *FFilter; }
  const NuclideFilter& Filter() const { return *FFilter; }
  ChemicalElement Element() const { return FElement; }
  const QString& AMass() const { return FAMass; }
  QString RNXname() const;
  NuclideChoiceType ChoiceType() const { return FChoiceType; }
  void SetChoiceType(NuclideChoiceType v) { FChoiceType = v; }
  LanguageId Language() const { return FLanguage; }
  void SetLanguage(LanguageId v);
  NuclideSortType RNXSortType() const { return FRNXSortType; }
  void SetRNXSortType(NuclideSortType v);
  ElementsSortOrder ElementsSortType() const { return FElementsSortType; }
  void SetElementsSortType(ElementsSortOrder v);
  int MaxUndoListCount() const { return FMaxUndoListCount; }
  void SetMaxUndoListCount(int v);
  bool ShowUndoRedoButtons() const { return FShowUndoRedoButtons; }
  void SetShowUndoRedoButtons(bool v) { FShowUndoRedoButtons = v; }
  bool StandartUndoRedoHint() const { return FStandartUndoRedoHint; }
  void SetStandartUndoRedoHint(bool v);

  // ---- programmatic choice
  void SetElement(ChemicalElement el);
  void SetAMass(const QString& mass);
  void SetElementAndAMass(ChemicalElement el, const QString& mass);
  void SetRNXname(const QString& name);

  // ---- the user's choices in the three boxes (positions in the lists)
  void ElementChosen(int index);
  void AMassChosen(int index);
  void RNXChosen(int index);
  // The history menus: entry k (the buttons take 0). False when nothing moved.
  bool Undo(int k = 0);
  bool Redo(int k = 0);

  // ---- refresh
  // The filter refresh: rebuild the lists, keep or adapt the choice.
  void Refresh();
  // While updating, setters only store their values; the last EndUpdate refreshes.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  int UpdateCount() const { return FUpdateCount; }
  // Index reload: drop the records before, re-resolve and refresh after.
  void IndexUnloading();
  void IndexLoaded();
  bool Loading() const { return FLoading; }

  // ---- the boxes' contents
  const std::vector<ChemicalElement>& ElementItems() const { return FElementItems; }
  const QStringList& MassItems() const { return FMassItems; }
  const NuclideList& RNXList() const { return FRNXList; }
  int ElementIndex() const { return FElIndex; }
  int MassIndex() const { return FMassIndex; }
  int FullIndex() const { return FFullIndex; }
  int ElCount() const { return static_cast<int>(FElementItems.size()); }
  int RNXCount() const { return FRNXList.Count(); }
  // The record of the chosen full-list entry, or nothing.
  NuclideId* BasicRNX() const;
  int IndexOfRNX(const QString& name) const;
  // Bumped whenever the lists are rebuilt, the selection moves or the history changes.
  int ListsRevision() const { return FListsRevision; }
  int HistoryRevision() const { return FHistoryRevision; }
  // Bumped when the element or full list, or the mass list, is rebuilt.
  int ItemsRevision() const { return FItemsRevision; }
  int MassRevision() const { return FMassRevision; }

  // ---- history
  const std::deque<HistoryEntry>& UndoList() const { return FUndo; }
  const std::deque<HistoryEntry>& RedoList() const { return FRedo; }
  bool UndoListEnabled() const { return FUndoListEnabled; }
  QString UndoHint() const;
  QString RedoHint() const;

  // ---- events
  std::function<void(NuclideId* ARNX)> OnRNXChanged;
  std::function<void()> OnFilterChanged;
  std::function<void()> OnFilterListsChanged;
  // The set the element popup may choose from (after every filter refresh).
  std::function<void(const ElementMask&)> OnElementSetChanged;

  // FilterOwner
  void RNXFilterListsChanged(NuclideFilter*) override;
  LanguageId FilterLanguage() const override { return FLanguage; }

 private:
  void RebuildElementItems();
  void RebuildRNXList();
  void RebuildMassItems();
  void SortRNXList();
  bool PassesFilter(const Nuclide& r) const;
  void SelectFull();
  void RememberPositions();
  void RaiseChanged(bool needBothBoxes = true);
  void PushFromOldFull();
  void PushExplicit(ChemicalElement el, const QString& mass);
  void Push(const NuclideId& snapshot);
  void UpdateHistoryEnabled();
  void CutLists();
  void ApplyChoice(const NuclideId& rec);

  std::unique_ptr<NuclideFilter> FFilter;
  ChemicalElement FElement = _NoRNXElement;
  QString FAMass = QStringLiteral(" ");
  NuclideChoiceType FChoiceType = ctIndependent;
  LanguageId FLanguage = l_English;
  NuclideSortType FRNXSortType = stxPeriodicTable;
  ElementsSortOrder FElementsSortType = stxPeriodicTable;
  int FMaxUndoListCount = 30;
  bool FShowUndoRedoButtons = true;
  bool FStandartUndoRedoHint = true;

  std::vector<ChemicalElement> FElementItems;
  QStringList FMassItems;
  NuclideList FRNXList;
  QHash<QString, int> FRNXPos;  // lower-case name -> position in FRNXList
  std::vector<std::unique_ptr<Nuclide>> FStableEntries;
  int FElIndex = -1, FMassIndex = -1, FFullIndex = -1;
  int FOldElIndex = -1, FOldMassIndex = -1, FOldFullIndex = -1;

  // Undo (from the undo list) or redo (from the redo list) to entry k.
  bool StepHistory(std::deque<HistoryEntry>& from, std::deque<HistoryEntry>& to, int k);
  std::deque<HistoryEntry> FUndo, FRedo;
  bool FUndoListEnabled = true;
  int FUpdateCount = 0;
  bool FLoading = false;
  int FListsRevision = 0;
  int FHistoryRevision = 0;
  int FItemsRevision = 0;
  int FMassRevision = 0;
};

}  // namespace kdv

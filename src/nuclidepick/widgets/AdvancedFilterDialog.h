// The advanced filter dialog: every control writes its criterion at once; the
// result pages and the spectrum lines list follow the owning panel while the
// dialog is open.
#pragma once

#include "nuclidepick/FilterDialogModel.h"
#include "nuclidepick/widgets/FilteredLinesDialog.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

namespace kdv {

class CheckListBox;
class FloatEdit;
class IntegerEdit;
class NuclidePanel;
class GridView;

class AdvancedFilterDialog : public QDialog {
  Q_OBJECT
 public:
  // The designed sizes; the narrow part widens to show every page title whole.
  static constexpr int NarrowWidth = 265, WideWidth = 632, ClientHeight = 446;
  int CurrentNarrowWidth() const { return FNarrowWidth; }
  int CurrentWideWidth() const { return FNarrowWidth + WideWidth - NarrowWidth; }
  enum Page { pgAMass, pgDecayChain, pgDecayMode, pgHalfLife, pgSpectrum };

  explicit AdvancedFilterDialog(QWidget* parent = nullptr);
  ~AdvancedFilterDialog() override;

  // Binds the form to a filter (and its panel, when there is one) and loads the controls.
  void SetAdvancedFilter(AdvancedFilter& filter, NuclidePanel* panel);
  bool IsMoreWidth() const { return FIsMoreWidth; }
  void SetIsMoreWidth(bool v);
  void RefreshResults();
  void RebuildLinesList();
  void SetSortCol(int col);
  int SortCol() const { return FSortCol; }
  void SetLinesKind(LinesKind k);
  // The radiation-types popup, placed under the radio group; true on OK.
  bool ExecLinesSelection();
  const SpectrumLines& Lines() const { return FLines; }
  uint16_t BetaRadiationSet() const { return FBetaSet; }
  uint16_t GammaRadiationSet() const { return FGammaSet; }
  void SetRadiationSets(uint16_t beta, uint16_t gamma);
  // The first lines-list build normally happens on showing.
  void MarkLoaded();

  // ---- controls
  QTabWidget* pcFilter = nullptr;
  QCheckBox* cbFilterEnabled = nullptr;
  QToolButton* bbMoreLess = nullptr;
  QTabWidget* pcFilterResult = nullptr;
  QListWidget *lbRNX = nullptr, *lbElements = nullptr;
  QLabel *lRNXCount = nullptr, *lElCount = nullptr;
  QCheckBox *cbMinAMass = nullptr, *cbMaxAMass = nullptr;
  IntegerEdit *seMinAMass = nullptr, *seMaxAMass = nullptr;
  QCheckBox *cbAncEnabled = nullptr, *cbDghtEnabled = nullptr;
  CheckListBox *clbAnc = nullptr, *clbDght = nullptr;
  QCheckBox* cbDecayEnabled = nullptr;
  QRadioButton *rbOr = nullptr, *rbAnd = nullptr;
  CheckListBox *clbInclude = nullptr, *clbOnly = nullptr;
  QCheckBox *cbMinHL = nullptr, *cbMaxHL = nullptr;
  FloatEdit *feMinHL = nullptr, *feMaxHL = nullptr, *feMinL = nullptr, *feMaxL = nullptr;
  QComboBox *cbMinHLUnits = nullptr, *cbMaxHLUnits = nullptr;
  QPushButton* bbSetAutoMinMax = nullptr;
  // Closes the dialog once every number field's text is taken.
  QPushButton* bbClose = nullptr;
  QCheckBox* cbSpectrumEnabled = nullptr;
  GridView* sgExtSpectrum = nullptr;
  QGroupBox* gbSpectrumLines = nullptr;
  QWidget* rgSpectrumFilter = nullptr;
  QRadioButton* rbKind[3] = {};
  GridView* sgTotalSpectrum = nullptr;
  QLabel* lSpectrumList = nullptr;
  QMenu* pmLines = nullptr;

  // Opens the lines-selection popup; tests replace it to drive the popup.
  std::function<bool(FilteredLinesDialog&)> ExecLinesForm;

 protected:
  void showEvent(QShowEvent*) override;
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void BuildAMassPage();
  void BuildChainPage();
  void BuildDecayPage();
  void BuildHalfLifePage();
  void BuildSpectrumPage();
  void BuildResults(QWidget* left);
  void BuildLines();
  void LoadControls();
  void LoadDecayLists();
  void LoadHalfLife(bool min, bool value, bool units, bool lambda);
  void LoadSpectrumRow(int row);
  void FillLinesGrid();
  void PageChanged(int index);
  void ApplyWidth(bool wide);
  void ColorEnabled(QCheckBox* cb);
  QCheckBox* EnabledBox(QWidget* parent);
  LanguageId Language() const;

  AdvancedFilter* FFilter = nullptr;
  QPointer<NuclidePanel> FPanel;
  std::function<void()> SavedOnFilterChanged;
  bool FHooked = false;
  bool FIsMoreWidth = false;
  int FNarrowWidth = NarrowWidth;
  int FNameColumn = 0;
  bool FIsLoaded = false;
  bool FLoading = false;  // the program writes controls: their handlers keep out
  int FSortCol = lsNatural;
  LinesKind FKind = lkAlpha;
  uint16_t FBetaSet = RNXBetaRadiationSet, FGammaSet = RNXGammaRadiationSet;
  SpectrumLines FLines;
  SpectrumCache FSpectra;
  int FLastPage = 0;
  int FRefreshes = 0;
};

// AdvancedFilter.EditDlg: modal; the page and width are kept in the filter.
void EditAdvFilterDlg(AdvancedFilter& filter, NuclidePanel* panel, QWidget* parent = nullptr);
// Called with the dialog once it is shown (tests and the gallery drive it from here).
std::function<void(AdvancedFilterDialog&)>& AdvFilterDialogShownHook();

}  // namespace kdv

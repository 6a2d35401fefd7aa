// The "Materials" page: one nuclide's dose coefficient table for the chosen
// age group, routes, materials and particle sizes. The table and its copy
// text come from the core (DoseTables), so the page and `kdv table` agree.
#pragma once

#include "decaydata/NuclideKey.h"
#include "grid/TableFile.h"

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPainter;
class QToolButton;

namespace kdv {

enum class DataSource;
class NuclideDoseData;
class ActivityUnitComboBox;
class CheckListBox;
class CheckListMenu;
class DoseUnitComboBox;
class GroupBox;
class NuclidePanel;
class GridView;
class NuclideId;
struct MaterialsChoice;
struct OrganChartData;
class OrganChartDialog;

class MaterialsPage : public QWidget {
  Q_OBJECT
 public:
  explicit MaterialsPage(QWidget* parent = nullptr);
  ~MaterialsPage() override;

  // The dose data shown (owned by the main window); set before SetUp.
  NuclideDoseData* Data = nullptr;

  // Start-up: the selector in list mode over the available nuclides, then
  // the start nuclide (which loads it); the AMAD boxes; the table header; the units.
  void SetUp(const NuclideKey& start = NuclideKey{_Co, QStringLiteral("60")});
  // The saved units into the selectors (start-up and after the Options dialog).
  void ApplyUnits();
  // A new data folder (already in Data->DataDir and the available lists):
  // the selector over its nuclides, on `start`, read afresh.
  void SwitchFolder(const NuclideKey& start);
  // First activation: every material checked, the table rebuilt.
  void FirstActivation();
  // What "Copy to Clipboard" puts on the clipboard.
  QString CopyText() const;
  // The table for saving and printing, built afresh from the same choices.
  PageTable ExportTable(bool pointDecimals) const;
  // The page's choices as the core table builder takes them.
  MaterialsChoice Choice() const;

  // Handlers.
  void rnpDPUIRNXChanged(NuclideId* ARNX);
  void RebuildLists();
  void Rebuild();
  void ShowEquivalentDoses(bool show);
  void CopyToClipboard();
  // The organ dose chart of the current row's pair, in a dialog of its own.
  void ShowChart();
  // The chart data of the current row's pair; false while there is none.
  bool ChartData(OrganChartData& chart) const;

  // The nuclide named in the "Name" field, as people type it (cs137, 99mTc):
  // chosen when the selector offers it, else a message beside the field.
  void ChooseTypedName();
  // "Set radionuclide…" (Ctrl+L): the dialog with its name field, not modal
  // to the caller; OK chooses.
  void ShowSetNuclide();

  // A damaged dose data file: an error box with a single Cancel button.
  static void ShowLoadError(QWidget* parent, const QString& message);
  // Called after the shown nuclide changed (the main window's notice).
  std::function<void()> OnNuclideChanged;

  QLabel* lDPUIRN = nullptr;
  NuclidePanel* rnpDPUI = nullptr;
  QLabel* lName = nullptr;
  QLineEdit* leName = nullptr;
  QLabel* lNameMessage = nullptr;
  QAction* aSetNuclide = nullptr;
  QLabel* Label2 = nullptr;
  QComboBox* cbAge = nullptr;
  GroupBox* gbDPUIIngestCompound = nullptr;
  CheckListBox* clbDPUIIngestCompound = nullptr;
  GroupBox* gbDPUIInhalCompound = nullptr;
  CheckListBox* clbDPUIInhalCompound = nullptr;
  QCheckBox* cbDPUIInject = nullptr;
  GroupBox* gbDPUIAMAD = nullptr;
  std::array<QCheckBox*, 11> DPUI_AMADArr{};
  QLabel* lDPUIUnits = nullptr;
  DoseUnitComboBox* ducbDPUIUnit = nullptr;
  QLabel* lDPUISlash = nullptr;
  ActivityUnitComboBox* aucbDPUIUnit = nullptr;
  QToolButton* sbPlusDPUI = nullptr;
  QToolButton* sbMinusDPUI = nullptr;
  QToolButton* SpeedButton2 = nullptr;
  QToolButton* sbChartDPUI = nullptr;
  GridView* sgDPUI = nullptr;
  QLabel* lSampleNotice = nullptr;
  QMenu* pm_sgDPUI = nullptr;
  QMenu* pmAMADDPUI = nullptr;
  CheckListMenu* pmIntakePathDPUI = nullptr;
  QAction* aShowEquivalentDoses = nullptr;
  QAction* aDPUICopyToClipboard = nullptr;
  QAction* aDPUIChart = nullptr;
  // The chart dialog open, if any.
  QPointer<OrganChartDialog> ChartDialog;
  QAction* aSelectAllAMAD = nullptr;
  QAction* aUnselectAllAMAD = nullptr;
  QAction* aAMADHelpContext = nullptr;

 protected:
  // The table's resizes: its material column gives way on a narrow window.
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  // The material column keeps its designed width where the table has room;
  // on a narrow window (a small screen, high scaling) it gives way, down to
  // its longest text, so that e(τ) and an organ column stay in view: title
  // columns do not scroll.
  void FitMaterialColumn();
  void CreateControls();
  // The selector over AvailableRNList, on `start`, without loading.
  void OfferAvailable(const NuclideKey& start);
  void SetUpGridEvents();
  void SetAllAMAD(bool on);
  bool AnyAMADChecked() const;
  bool AnyInhaledChecked() const;
  void UpdateSampleNotice();
  void UpdateChartAction();
  QString SourceFoot() const;
  void CollectAMADBoxes();
  bool FRestoring = false;
  bool FSettingAllAMAD = false;
};

}  // namespace kdv

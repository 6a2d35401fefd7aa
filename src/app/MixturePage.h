// The "Radionuclides" page: a grid of several radionuclides, each row with
// its own age group, route, material and particle size chosen in place from
// drop-down lists, and each row's e(τ) in the chosen units. The rules live in
// MixtureTable; this page shows the grid and forwards the user's actions.
#pragma once

#include "dosedata/MixtureTable.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/AddNuclidesModel.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;

namespace kdv {

class ActivityUnitComboBox;
class DoseUnitComboBox;
class NuclidePanel;

class MixturePage : public QWidget {
  Q_OBJECT
 public:
  MixturePage(MixtureList& list, QWidget* parent = nullptr);
  ~MixturePage() override;

  // The Materials page's selector, whose filter offers the nuclides to add;
  // without one, the nuclides of AvailableRNList are offered.
  void SetSource(NuclidePanel* rnpDPUI);
  // Column set-up, the saved units, the rows from the list, e, the buttons.
  void SetUp();
  // The saved mixture units into the selectors, the e title and the values.
  void ApplyUnits();
  // The rows read again from a new data folder, as a saved mixture would be;
  // false with the reason when a row does not fit it, and then the rows keep
  // the values they have (new rows come from the new folder all the same).
  bool SwitchFolder(const QString& dir, QString& error);
  // What "Copy to Clipboard" puts on the clipboard.
  QString CopyText() const;
  // The table for saving and printing: the copy text, its numbers written
  // anew with a point for pointDecimals.
  PageTable ExportTable(bool pointDecimals);
  void CopyToClipboard();

  MixtureTable& Table() { return FTable; }
  AddNuclidesSource AddSource() const;

  // The row buttons' actions, as the user triggers them.
  void tbTopClick();
  void tbUpClick();
  void tbDownClick();
  void tbBottomClick();
  void tbAddRNClick();
  void tbRemoveSelectedRNClick();
  void tbClearListClick();
  void tbShowDosesClick();
  // The mixture with its intakes to and from a file; failures are shown.
  void SaveMixture();
  void OpenMixture();

  // The dialog; replaced by tests and benchmarks.
  static std::function<bool(const AddNuclidesSource&, std::vector<Nuclide*>&, QWidget*)> RunAddDialog;
  // The file dialog that opens a mixture file (empty: cancelled); replaced by
  // tests. Saving asks through TableExportDialogs::SaveFileName.
  static std::function<QString(QWidget*)> GetOpenMixtureName;
  // Asks before typed intakes are cleared away (true: go on); replaced by tests.
  static std::function<bool(QWidget*, const QString& question)> ConfirmClear;

  // The controls, under the names of the form (the grid comes first: the
  // table below works on its store).
  GridView* sgMixture = nullptr;
  QLabel* lMixtureUnits = nullptr;
  DoseUnitComboBox* ducbMixtureUnit = nullptr;
  ActivityUnitComboBox* aucbMixtureUnit = nullptr;
  QToolButton* SpeedButton3 = nullptr;
  QToolBar* tbMoveRows = nullptr;
  QToolButton *tbTop = nullptr, *tbUp = nullptr, *tbDown = nullptr, *tbBottom = nullptr;
  QToolBar* tbInsertIRows = nullptr;
  QToolButton *tbAddRN = nullptr, *tbRemoveSelectedRN = nullptr, *tbClearList = nullptr;
  QToolBar* tbDoses = nullptr;
  QToolButton* tbShowDoses = nullptr;
  QMenu* pm_sgMixture = nullptr;
  QAction* aCopyToClipboard = nullptr;
  QAction* aAMADHelpContext = nullptr;
  QAction* aSaveMixture = nullptr;
  QAction* aOpenMixture = nullptr;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override;

 private:
  void SetUpGridEvents();
  void UpdateButtons();
  void SyncSizeHints();
  // Runs a table operation; a loader failure is shown, the page stays usable.
  void Guarded(const std::function<void()>& f);
  void AfterRowOperation(int newRow);
  void UnitsChanged();
  void ShowPopup(const QPoint& globalPos, int col);
  void UpdateCursor(const QPoint& viewportPos);

  MixtureList& FList;
  MixtureTable FTable;
  QPointer<NuclidePanel> FSource;
  bool FHasSource = false;
  bool FFilled = false;
  QFont FMaterialFont;
  QColor FMaterialColor;
};

}  // namespace kdv

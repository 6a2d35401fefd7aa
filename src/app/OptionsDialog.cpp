/*
 * Builds the Options dialog: a Folders tab for the dose data folder, and a Units tab with one
 * sub-page of unit selectors per program page plus significant digits and a restore button. The
 * dialog owns a separate Preferences object. Initialize copies the caller's settings into it,
 * ShowValues pushes them into the controls, and each control's signal writes its change straight
 * back into that copy. OK checks the typed folder before writing the copy, and ExecOptionsDialog
 * copies it back to the caller only on acceptance. The tabs last shown in general mode are
 * remembered for the next dialog in the process.
 */
#include "app/OptionsDialog.h"

#include "controls/PathEdit.h"
#include "controls/UnitComboBox.h"
#include "dosedata/DataFolderScan.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kdv {

// -1 means no dialog has closed in general mode yet, and Initialize then falls back to the first
// tab.
int OptionsDialog::LastPageIndex = -1;
int OptionsDialog::LastUnitsPageIndex = -1;

namespace {

// Every unit; the pages list the common ones and whatever is chosen here.
constexpr DoseUnitSet OfferedDoseUnits = (1u << XJDoseUnitCount) - 1;
// All bits below the count are set, one bit per unit ordinal: a count of 4 gives (1 << 4) - 1 =
// 15, binary 1111.
constexpr ActivityUnitSet OfferedActivityUnits = (1u << XJActivityUnitCount) - 1;
// Only year, day and hour are offered for time, each as the single bit at its enum position.
constexpr DurationUnitSet OfferedTimeUnits = 1u << tuYear | 1u << tuDay | 1u << tuHour;

// The executable path belonging to the given settings, their start-up directory and file name
// joined; the dialog's own settings copy is built from it.
QString ExePathOf(const Preferences& p) { return QDir(p.StartUpDir()).filePath(p.ExeName()); }

// A unit row: the caption names the selector for screen readers too.
template <class Box>
Box* AddUnit(QFormLayout* form, const QString& caption, QWidget* parent) {
  // Creates the selector and its label under parent, makes them buddies so the label's mnemonic
  // moves focus to the box, and adds both as one form row.
  auto* box = new Box(parent);
  box->setMinimumWidth(120);
  box->setAccessibleName(caption);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(box);
  form->addRow(label, box);
  return box;
}

}  // namespace

// Qt::Tool makes this a tool window. FPreference is a separate Preferences built from the
// executable path of exeOf, so every edit lands on that copy, and the caller's settings change
// only in ExecOptionsDialog after OK.
OptionsDialog::OptionsDialog(const Preferences& exeOf, QWidget* parent)
    : QDialog(parent, Qt::Tool), FPreference(std::make_unique<Preferences>(ExePathOf(exeOf))) {
  setObjectName(QStringLiteral("ProgramOptionsForm"));
  setWindowTitle(QStringLiteral("Options"));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);
  // A first size only; once every tab is laid out, the width is raised to the size hint at the end
  // of the constructor.
  resize(533, 300);

  pcMain = new QTabWidget(this);
  pcMain->setObjectName(QStringLiteral("pcMain"));
  pcMain->tabBar()->setExpanding(false);

  tsDirs = new QWidget;
  tsDirs->setObjectName(QStringLiteral("tsDirs"));
  lDirs = new QLabel(tsDirs);
  lDirs->setObjectName(QStringLiteral("lDirs"));
  lDirs->setAlignment(Qt::AlignCenter);
  lDirs->setWordWrap(true);
  auto* dirCaption = new QLabel(QStringLiteral("Radionuclides data"), tsDirs);
  peWXNDir = new PathEdit(tsDirs);
  peWXNDir->setObjectName(QStringLiteral("peWXNDir"));
  // Typed or pasted as well as browsed; OK checks it either way.
  peWXNDir->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
  peWXNDir->setAccessibleName(QStringLiteral("Radionuclides data"));
  dirCaption->setBuddy(peWXNDir);
  BrowseOptions& o = peWXNDir->BrowseDlgOptions();
  o.BrowseRoot = csidlDrives;
  o.WindowCaption = QStringLiteral("Browsing folder for Radionuclides data");
  o.Button_CancelCaption = QStringLiteral("Cancel");
  o.FileListBoxMask = QStringLiteral("*.ulz");
  o.Button_OK_State_Check = true;
  o.LabelCaption = QStringLiteral("Choose the folder that holds the dose data files (*.ulz):");
  // After a browse, the chosen path goes through SetWXNDir and the field is refilled from WXNDir,
  // so it shows the folder as the settings hold it, in native separators.
  peWXNDir->OnExecuteBrowse = [this] {
    FPreference->SetWXNDir(QDir::fromNativeSeparators(peWXNDir->Path()));
    peWXNDir->SetPath(QDir::toNativeSeparators(FPreference->WXNDir()));
  };
  auto* dirs = new QVBoxLayout(tsDirs);
  dirs->addWidget(lDirs);
  dirs->addSpacing(8);
  dirs->addWidget(dirCaption);
  dirs->addWidget(peWXNDir);
  dirs->addStretch();

  tsUnits = new QWidget;
  tsUnits->setObjectName(QStringLiteral("tsUnits"));
  pcUnits = new QTabWidget(tsUnits);
  pcUnits->setObjectName(QStringLiteral("pcUnits"));
  // Qt's tab bar has one row: the captions stay whole and the dialog grows to them.
  pcUnits->setUsesScrollButtons(false);
  pcUnits->tabBar()->setExpanding(false);
  // Makes one units sub-page: a 'Units' group box holding a form inside a vertical page layout,
  // added as a tab, with the form handed back through the reference. Later lines rely on the page
  // layout being that QVBoxLayout.
  auto unitPage = [this](const char* name, const QString& caption, QFormLayout*& form) {
    auto* page = new QWidget;
    page->setObjectName(QString::fromLatin1(name));
    auto* group = new QGroupBox(QStringLiteral("Units"), page);
    form = new QFormLayout(group);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    auto* v = new QVBoxLayout(page);
    v->addWidget(group);
    pcUnits->addTab(page, caption);
    return page;
  };
  QFormLayout *dpum, *mix, *dpui;
  tsDPUM = unitPage("tsDPUM", QStringLiteral("   'Doses per unit measurement' page   "), dpum);
  ducbDPUMUnit = AddUnit<DoseUnitComboBox>(dpum, QStringLiteral("Doses"), tsDPUM);
  aucbDPUMContentUnit = AddUnit<ActivityUnitComboBox>(dpum, QStringLiteral("Content activity"), tsDPUM);
  aucbDPUMIntakeUnit = AddUnit<ActivityUnitComboBox>(dpum, QStringLiteral("Intake activity"), tsDPUM);
  tucbDPUMUnit = AddUnit<TimeUnitComboBox>(dpum, QStringLiteral("Time"), tsDPUM);
  cbDPUMIntDays = new QCheckBox(QStringLiteral("Exclude fractional day values"), tsDPUM);
  cbDPUMIntDays->setObjectName(QStringLiteral("cbDPUMIntDays"));
  // Goes into the page's vertical layout below the group box, and before the stretch added further
  // down, so it stays right under the group.
  tsDPUM->layout()->addWidget(cbDPUMIntDays);
  tsMixture = unitPage("tsMixture", QStringLiteral("   'Mixture' page   "), mix);
  ducbMixtureUnit = AddUnit<DoseUnitComboBox>(mix, QStringLiteral("Dose"), tsMixture);
  aucbMixtureUnit = AddUnit<ActivityUnitComboBox>(mix, QStringLiteral("Activity"), tsMixture);
  tsDPUI = unitPage("tsDPUI", QStringLiteral("   'Organ doses' page   "), dpui);
  ducbDPUIUnit = AddUnit<DoseUnitComboBox>(dpui, QStringLiteral("Dose"), tsDPUI);
  aucbDPUIUnit = AddUnit<ActivityUnitComboBox>(dpui, QStringLiteral("Activity"), tsDPUI);
  // The stretch keeps each group at the top of its page; the cast holds because unitPage gave
  // every page a QVBoxLayout.
  for (auto* p : {tsDPUM, tsMixture, tsDPUI}) qobject_cast<QVBoxLayout*>(p->layout())->addStretch();

  for (auto* d : {ducbDPUMUnit, ducbMixtureUnit, ducbDPUIUnit}) d->SetEnabledDoseUnits(OfferedDoseUnits);
  for (auto* a : {aucbDPUMContentUnit, aucbDPUMIntakeUnit, aucbMixtureUnit, aucbDPUIUnit})
    a->SetEnabledActivityUnits(OfferedActivityUnits);
  tucbDPUMUnit->SetEnabledTimeUnits(OfferedTimeUnits);

  // Each selector writes its setting at once (the setters keep only offered units).
  auto bind = [this](UnitComboBox* box, void (Preferences::*set)(int)) {
    // The member pointer is invoked on the dialog's copy with the box's ordinal, so the copy
    // changes at once, while Cancel simply leaves the caller's settings as they were.
    connect(box, &UnitComboBox::Change, this, [this, box, set] { (FPreference.get()->*set)(box->ValueOrdinal()); });
  };
  bind(ducbDPUMUnit, &Preferences::SetDPUMDoseUnit);
  bind(aucbDPUMContentUnit, &Preferences::SetDPUMContentActivityUnit);
  bind(aucbDPUMIntakeUnit, &Preferences::SetDPUMIntakeActivityUnit);
  bind(tucbDPUMUnit, &Preferences::SetDPUMTimeUnit);
  bind(ducbMixtureUnit, &Preferences::SetMixtureDoseUnit);
  bind(aucbMixtureUnit, &Preferences::SetMixtureActivityUnit);
  bind(ducbDPUIUnit, &Preferences::SetDPUIDoseUnit);
  bind(aucbDPUIUnit, &Preferences::SetDPUIActivityUnit);
  connect(cbDPUMIntDays, &QCheckBox::toggled, this, [this](bool on) { FPreference->SetDPUMIntDays(on); });

  bbRestoreDefaultValues = new QPushButton(QStringLiteral("Restore default values"), tsUnits);
  bbRestoreDefaultValues->setObjectName(QStringLiteral("bbRestoreDefaultValues"));
  // Defaults go into the copy only; ShowValues then brings every control in line with them.
  connect(bbRestoreDefaultValues, &QPushButton::clicked, this, [this] {
    FPreference->RestoreDefaultValues();
    ShowValues();
  });
  cbDigits = new QComboBox(tsUnits);
  cbDigits->setObjectName(QStringLiteral("cbDigits"));
  // One entry per allowed digit count, with the count stored as item data, so the handler and
  // ShowValues find entries by value rather than by index.
  for (int d = Preferences::MinDigits; d <= Preferences::MaxDigits; ++d) cbDigits->addItem(QString::number(d), d);
  cbDigits->setAccessibleName(QStringLiteral("Significant digits"));
  auto* digitsCaption = new QLabel(QStringLiteral("Significant digits"), tsUnits);
  digitsCaption->setBuddy(cbDigits);
  connect(cbDigits, &QComboBox::currentIndexChanged, this,
          [this] { FPreference->SetDigits(cbDigits->currentData().toInt()); });
  auto* units = new QVBoxLayout(tsUnits);
  units->addWidget(pcUnits);
  auto* restoreRow = new QHBoxLayout;
  restoreRow->addWidget(digitsCaption);
  restoreRow->addWidget(cbDigits);
  restoreRow->addSpacing(16);
  restoreRow->addWidget(bbRestoreDefaultValues);
  restoreRow->addStretch();
  units->addLayout(restoreRow);

  pcMain->addTab(tsDirs, QStringLiteral("Folders"));
  pcMain->addTab(tsUnits, QStringLiteral("Units"));

  bbOK = new QPushButton(QStringLiteral("OK"), this);
  bbOK->setObjectName(QStringLiteral("bbOK"));
  bbOK->setDefault(true);
  bbCancel = new QPushButton(QStringLiteral("Cancel"), this);
  bbCancel->setObjectName(QStringLiteral("bbCancel"));
  connect(bbOK, &QPushButton::clicked, this, &QDialog::accept);
  connect(bbCancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(bbOK);
  buttons->addWidget(bbCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pcMain);
  layout->addLayout(buttons);
  // The unit tab bar has no scroll buttons, so the dialog widens to its hint when the captions
  // need more than 533 pixels; the height stays 300.
  resize(std::max(533, sizeHint().width()), 300);
}

OptionsDialog::~OptionsDialog() = default;

// Fills every control from the copy. The two signal blockers stop the checkbox and the digit list
// from running their handlers while they are set. A digit count outside the list makes findData
// return -1, and setCurrentIndex(-1) then leaves no item shown.
void OptionsDialog::ShowValues() {
  const Preferences& p = *FPreference;
  peWXNDir->SetPath(QDir::toNativeSeparators(p.WXNDir()));
  ducbDPUMUnit->SetValue(p.DPUMDoseUnit());
  aucbDPUMContentUnit->SetValue(p.DPUMContentActivityUnit());
  aucbDPUMIntakeUnit->SetValue(p.DPUMIntakeActivityUnit());
  tucbDPUMUnit->SetValue(p.DPUMTimeUnit());
  ducbMixtureUnit->SetValue(p.MixtureDoseUnit());
  aucbMixtureUnit->SetValue(p.MixtureActivityUnit());
  ducbDPUIUnit->SetValue(p.DPUIDoseUnit());
  aucbDPUIUnit->SetValue(p.DPUIActivityUnit());
  const QSignalBlocker block(cbDPUMIntDays);
  cbDPUMIntDays->setChecked(p.DPUMIntDays());
  const QSignalBlocker blockDigits(cbDigits);
  cbDigits->setCurrentIndex(cbDigits->findData(p.Digits()));
}

// Hides or shows a main tab found by its page widget; accept tests the same visibility for the
// Folders tab.
void OptionsDialog::SetTabVisible(QWidget* page, bool visible) {
  pcMain->setTabVisible(pcMain->indexOf(page), visible);
}

// Must run before exec: it copies the caller's settings, fills the controls and picks the visible
// tabs for the mode. In data-folder mode only Folders shows, with the missing-files message. In
// the two unit modes only Units shows. General mode reopens the tabs last left.
void OptionsDialog::Initialize(const Preferences& APreference, OptionsPage AOptions) {
  FPreference->Assign(APreference);
  ShowValues();
  FOptions = AOptions;
  switch (AOptions) {
    case poMORVDataDir:
      lDirs->setText(QStringLiteral(
          "No dose data files (*.ulz) were found in the data folder.\nPlease select the folder that holds them."));
      pcMain->setCurrentWidget(tsDirs);
      SetTabVisible(tsUnits, false);
      break;
    case poMixtureUnits:
    case poDPUIUnits:
      pcMain->setCurrentWidget(tsUnits);
      SetTabVisible(tsDirs, false);
      // The page of the mode's own units: 'Mixture' or 'Organ doses'.
      pcUnits->setCurrentWidget(AOptions == poMixtureUnits ? tsMixture : tsDPUI);
      break;
    case poGeneral:
      lDirs->setText(QStringLiteral("The folder that holds the dose data files (*.ulz) and \"RadonData.txt\"."));
      // A stored -1, from before any general-mode dialog closed, falls back to the first tab.
      pcMain->setCurrentIndex(LastPageIndex >= 0 ? LastPageIndex : 0);
      pcUnits->setCurrentIndex(LastUnitsPageIndex >= 0 ? LastUnitsPageIndex : 0);
      break;
  }
}

// With the Folders tab hidden, the folder is not checked at all. Otherwise, an empty field, a path
// that is not a directory, or a folder without data files keeps the dialog open, with the reason
// in lDirs, the Folders tab current and focus on the field.
void OptionsDialog::accept() {
  if (pcMain->isTabVisible(pcMain->indexOf(tsDirs))) {
    // What the field holds now, typed, pasted or browsed. The settings would
    // put a default folder in place of one that does not exist, so the typed
    // path is checked first.
    const QString typed = peWXNDir->text().trimmed();
    // A relative path is made absolute against the current directory: 'data' typed while the
    // process runs in /home/app becomes /home/app/data.
    const QString dir = typed.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(typed)).absoluteFilePath();
    QString problem;
    if (typed.isEmpty())
      problem = QStringLiteral("Type or browse for the folder that holds the dose data files (*.ulz).");
    else if (!QFileInfo(dir).isDir())
      problem = QStringLiteral("The folder \"%1\" does not exist.").arg(typed);
    else {
      FPreference->SetWXNDir(QDir::cleanPath(dir));
      // Tests the folder as the settings hold it after SetWXNDir, not the typed text.
      if (!DataFolderScan::HasDataFiles(FPreference->WXNDir()))
        problem = QStringLiteral("No dose data files (*.ulz) were found in \"%1\".").arg(typed);
    }
    if (!problem.isEmpty()) {
      lDirs->setText(problem);
      pcMain->setCurrentWidget(tsDirs);
      peWXNDir->setFocus();
      return;
    }
  }
  // Reached only with a valid folder or a hidden Folders tab; the copy is written before the
  // dialog closes.
  FPreference->Write();
  QDialog::accept();
}

// OK and Cancel both end here, so the tabs are remembered either way, but only in general mode,
// where the user chose them freely.
void OptionsDialog::done(int r) {
  if (FOptions == poGeneral) {
    LastPageIndex = pcMain->currentIndex();
    LastUnitsPageIndex = pcUnits->currentIndex();
  }
  QDialog::done(r);
}

// Builds the dialog over the active window, centres it in the primary screen's available area and
// runs it modally. On OK, the edited copy, already written by accept, is assigned back into
// APreference; on Cancel, APreference is left as it was.
bool ExecOptionsDialog(Preferences& APreference, OptionsPage AOptions) {
  OptionsDialog dlg(APreference, QApplication::activeWindow());
  dlg.Initialize(APreference, AOptions);
  if (const QScreen* s = QGuiApplication::primaryScreen())
    dlg.move(s->availableGeometry().center() - QPoint(dlg.width() / 2, dlg.height() / 2));
  if (dlg.exec() != QDialog::Accepted) return false;
  APreference.Assign(dlg.Preference());
  return true;
}

}  // namespace kdv

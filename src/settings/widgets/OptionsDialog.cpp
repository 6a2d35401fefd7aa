/*
 * Builds and runs the Options dialog over a private copy of the program settings. The constructor
 * lays out a Folders tab with the data-folder edit and a Units tab with three pages of unit
 * selectors, and wires every selector and the checkbox straight into that copy. Initialize then
 * copies the caller's settings in, shows them and picks the visible tabs for the mode. accept
 * checks the typed folder when its tab is shown and writes the settings; done remembers the last
 * pages in general mode; ExecOptionsDialog runs the dialog modally and copies the edited settings
 * back only on OK.
 */
#include "settings/widgets/OptionsDialog.h"

#include "controls/Edits.h"
#include "settings/widgets/UnitSelectors.h"

#include <QApplication>
#include <QCheckBox>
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

// -1 means no page remembered yet, and Initialize then starts on the first page.
int TProgramOptionsForm::LastPageIndex = -1;
int TProgramOptionsForm::LastUnitsPageIndex = -1;

namespace {

// One bit per enum ordinal: mkSv is 4, mSv 5 and Sv 8, so the set is 16 + 32 + 256 = 304. The
// activity set covers ordinals 5, 8, 9 and 10 (1824), and the time set year, day and hour (7).
constexpr TXJDoseUnitSet OfferedDoseUnits = 1u << du_mkSv | 1u << du_mSv | 1u << du_Sv;
constexpr TXJActivityUnitSet OfferedActivityUnits = 1u << au__mBq | 1u << au_Bq | 1u << au_kBq | 1u << au_MBq;
constexpr TXJTimeUnitSet OfferedTimeUnits = 1u << tuYear | 1u << tuDay | 1u << tuHour;

// The program's own path, the folder of StartUpDir joined with ExeName, from which the dialog's
// private settings object is made.
QString ExePathOf(const TXJProgramPreference& p) { return QDir(p.StartUpDir()).filePath(p.ExeName()); }

// A unit row: the caption names the selector for screen readers too.
template <class Box>
Box* AddUnit(QFormLayout* form, const QString& caption, QWidget* parent) {
  // The box and its label share a parent. setBuddy lets the label's shortcut focus the box.
  auto* box = new Box(parent);
  box->setMinimumWidth(120);
  box->setAccessibleName(caption);
  auto* label = new QLabel(caption, parent);
  label->setBuddy(box);
  form->addRow(label, box);
  return box;
}

}  // namespace

TProgramOptionsForm::TProgramOptionsForm(const TXJProgramPreference& exeOf, QWidget* parent)
    : QDialog(parent, Qt::Tool), FPreference(std::make_unique<TXJProgramPreference>(ExePathOf(exeOf))) {
  setObjectName(QStringLiteral("ProgramOptionsForm"));
  setWindowTitle(QStringLiteral("Options"));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);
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
  peWXNDir = new TXJPathEdit(tsDirs);
  peWXNDir->setObjectName(QStringLiteral("peWXNDir"));
  // Typed or pasted as well as browsed; OK checks it either way.
  peWXNDir->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
  peWXNDir->setAccessibleName(QStringLiteral("Radionuclides data"));
  dirCaption->setBuddy(peWXNDir);
  TXJBrowseDlgOptions& o = peWXNDir->BrowseDlgOptions();
  o.BrowseRoot = csidlDrives;
  o.WindowCaption = QStringLiteral("Browsing folder for Radionuclides data");
  o.Button_CancelCaption = QStringLiteral("Cancel");
  o.FileListBoxMask = QStringLiteral("*.ulz");
  o.Button_OK_State_Check = true;
  o.LabelCaption = QStringLiteral("Choose the folder that holds the dose data files (*.ulz):");
  // After browsing, the chosen path goes through SetWXNDir and is shown back from WXNDir with
  // native separators, so the field shows what the settings kept.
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
  // Each unit page is a "Units" group holding a form layout, which is handed back through form.
  // The page's own layout is a QVBoxLayout, and the checkbox and the stretch are added to it
  // later.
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
  // The three form layouts are filled in by unitPage through its reference parameter.
  QFormLayout *dpum, *mix, *dpui;
  tsDPUM = unitPage("tsDPUM", QStringLiteral("   'Doses per unit measurement' page   "), dpum);
  ducbDPUMUnit = AddUnit<TXJDoseUnitComboBox>(dpum, QStringLiteral("Doses"), tsDPUM);
  aucbDPUMContentUnit = AddUnit<TXJActivityUnitComboBox>(dpum, QStringLiteral("Content activity"), tsDPUM);
  aucbDPUMIntakeUnit = AddUnit<TXJActivityUnitComboBox>(dpum, QStringLiteral("Intake activity"), tsDPUM);
  tucbDPUMUnit = AddUnit<TXJTimeUnitComboBox>(dpum, QStringLiteral("Time"), tsDPUM);
  cbDPUMIntDays = new QCheckBox(QStringLiteral("Exclude fractional day values"), tsDPUM);
  cbDPUMIntDays->setObjectName(QStringLiteral("cbDPUMIntDays"));
  tsDPUM->layout()->addWidget(cbDPUMIntDays);
  tsMixture = unitPage("tsMixture", QStringLiteral("   'Mixture' page   "), mix);
  ducbMixtureUnit = AddUnit<TXJDoseUnitComboBox>(mix, QStringLiteral("Dose"), tsMixture);
  aucbMixtureUnit = AddUnit<TXJActivityUnitComboBox>(mix, QStringLiteral("Activity"), tsMixture);
  tsDPUI = unitPage("tsDPUI", QStringLiteral("   'Organ doses' page   "), dpui);
  ducbDPUIUnit = AddUnit<TXJDoseUnitComboBox>(dpui, QStringLiteral("Dose"), tsDPUI);
  aucbDPUIUnit = AddUnit<TXJActivityUnitComboBox>(dpui, QStringLiteral("Activity"), tsDPUI);
  // The stretch goes last, after the DPUM checkbox, so each page's content sits at the top.
  for (auto* p : {tsDPUM, tsMixture, tsDPUI}) qobject_cast<QVBoxLayout*>(p->layout())->addStretch();

  // Each selector lists only the offered units: three doses, four activities and three time units.
  for (auto* d : {ducbDPUMUnit, ducbMixtureUnit, ducbDPUIUnit}) d->SetEnabledDoseUnits(OfferedDoseUnits);
  for (auto* a : {aucbDPUMContentUnit, aucbDPUMIntakeUnit, aucbMixtureUnit, aucbDPUIUnit})
    a->SetEnabledActivityUnits(OfferedActivityUnits);
  tucbDPUMUnit->SetEnabledTimeUnits(OfferedTimeUnits);

  // Each selector writes its setting at once (the setters keep only offered units).
  auto bind = [this](TXJCustomUnitComboBox* box, void (TXJProgramPreference::*set)(int)) {
    connect(box, &TXJCustomUnitComboBox::Change, this, [this, box, set] { (FPreference.get()->*set)(box->ValueOrdinal()); });
  };
  bind(ducbDPUMUnit, &TXJProgramPreference::SetDPUMDoseUnit);
  bind(aucbDPUMContentUnit, &TXJProgramPreference::SetDPUMContentActivityUnit);
  bind(aucbDPUMIntakeUnit, &TXJProgramPreference::SetDPUMIntakeActivityUnit);
  bind(tucbDPUMUnit, &TXJProgramPreference::SetDPUMTimeUnit);
  bind(ducbMixtureUnit, &TXJProgramPreference::SetMixtureDoseUnit);
  bind(aucbMixtureUnit, &TXJProgramPreference::SetMixtureActivityUnit);
  bind(ducbDPUIUnit, &TXJProgramPreference::SetDPUIDoseUnit);
  bind(aucbDPUIUnit, &TXJProgramPreference::SetDPUIActivityUnit);
  connect(cbDPUMIntDays, &QCheckBox::toggled, this, [this](bool on) { FPreference->SetDPUMIntDays(on); });

  bbRestoreDefaultValues = new QPushButton(QStringLiteral("Restore default values"), tsUnits);
  bbRestoreDefaultValues->setObjectName(QStringLiteral("bbRestoreDefaultValues"));
  // The defaults replace the settings in the copy, and ShowValues refreshes every selector from
  // it.
  connect(bbRestoreDefaultValues, &QPushButton::clicked, this, [this] {
    FPreference->RestoreDefaultValues();
    ShowValues();
  });
  auto* units = new QVBoxLayout(tsUnits);
  units->addWidget(pcUnits);
  auto* restoreRow = new QHBoxLayout;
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
  // The width grows to the size hint so the one-row unit tab captions fit, but never goes below
  // 533.
  resize(std::max(533, sizeHint().width()), 300);
}

TProgramOptionsForm::~TProgramOptionsForm() = default;

// Shows every value of FPreference in its widget; both Initialize and the restore button call it.
void TProgramOptionsForm::ShowValues() {
  const TXJProgramPreference& p = *FPreference;
  peWXNDir->SetPath(QDir::toNativeSeparators(p.WXNDir()));
  ducbDPUMUnit->SetValue(p.DPUMDoseUnit());
  aucbDPUMContentUnit->SetValue(p.DPUMContentActivityUnit());
  aucbDPUMIntakeUnit->SetValue(p.DPUMIntakeActivityUnit());
  tucbDPUMUnit->SetValue(p.DPUMTimeUnit());
  ducbMixtureUnit->SetValue(p.MixtureDoseUnit());
  aucbMixtureUnit->SetValue(p.MixtureActivityUnit());
  ducbDPUIUnit->SetValue(p.DPUIDoseUnit());
  aucbDPUIUnit->SetValue(p.DPUIActivityUnit());
  // The blocker keeps setChecked from emitting toggled, so showing the value does not write it
  // back into FPreference.
  const QSignalBlocker block(cbDPUMIntDays);
  cbDPUMIntDays->setChecked(p.DPUMIntDays());
}

void TProgramOptionsForm::SetTabVisible(QWidget* page, bool visible) {
  pcMain->setTabVisible(pcMain->indexOf(page), visible);
}

void TProgramOptionsForm::Initialize(const TXJProgramPreference& APreference, TXJProgramOptionsDialogType AOptions) {
  // The caller's settings replace the copy made in the constructor before anything is shown.
  FPreference->Assign(APreference);
  ShowValues();
  FOptions = AOptions;
  // The data-folder mode hides the Units tab; the two unit modes hide Folders and open on their
  // own page; the general mode shows both tabs on the pages last used.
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
      pcMain->setCurrentIndex(LastPageIndex >= 0 ? LastPageIndex : 0);
      pcUnits->setCurrentIndex(LastUnitsPageIndex >= 0 ? LastUnitsPageIndex : 0);
      break;
  }
}

void TProgramOptionsForm::accept() {
  // The folder is checked only when its tab is shown, so the unit modes save without looking at
  // it.
  if (pcMain->isTabVisible(pcMain->indexOf(tsDirs))) {
    // What the field holds now, typed, pasted or browsed. The settings would
    // put a default folder in place of one that does not exist, so the typed
    // path is checked first.
    const QString typed = peWXNDir->text().trimmed();
    // A relative typed path is made absolute against the current working folder.
    const QString dir = typed.isEmpty() ? QString() : QFileInfo(QDir::fromNativeSeparators(typed)).absoluteFilePath();
    QString problem;
    if (typed.isEmpty())
      problem = QStringLiteral("Type or browse for the folder that holds the dose data files (*.ulz).");
    else if (!QFileInfo(dir).isDir())
      problem = QStringLiteral("The folder \"%1\" does not exist.").arg(typed);
    else {
      FPreference->SetWXNDir(QDir::cleanPath(dir));
      // CheckDataFiles runs on the cleaned absolute path that was just stored in the copy.
      if (!FPreference->CheckDataFiles())
        problem = QStringLiteral("No dose data files (*.ulz) were found in \"%1\".").arg(typed);
    }
    // On a problem the message replaces the Folders text and focus goes to the edit; the dialog
    // stays open and nothing is written.
    if (!problem.isEmpty()) {
      lDirs->setText(problem);
      pcMain->setCurrentWidget(tsDirs);
      peWXNDir->setFocus();
      return;
    }
  }
  // The settings are written only after the folder checks pass or were skipped.
  FPreference->Write();
  QDialog::accept();
}

// done runs for OK, Cancel and closing alike. Pages are remembered only in general mode, because
// the other modes hide tabs and pick their own page.
void TProgramOptionsForm::done(int r) {
  if (FOptions == poGeneral) {
    LastPageIndex = pcMain->currentIndex();
    LastUnitsPageIndex = pcUnits->currentIndex();
  }
  QDialog::done(r);
}

bool ExecOptionsDialog(TXJProgramPreference& APreference, TXJProgramOptionsDialogType AOptions) {
  // The caller's settings also supply the program path for the dialog's private copy.
  TProgramOptionsForm dlg(APreference, QApplication::activeWindow());
  dlg.Initialize(APreference, AOptions);
  // Centred on the primary screen's usable area; if there is no screen, Qt places the dialog.
  if (const QScreen* s = QGuiApplication::primaryScreen())
    dlg.move(s->availableGeometry().center() - QPoint(dlg.width() / 2, dlg.height() / 2));
  if (dlg.exec() != QDialog::Accepted) return false;
  // The caller's settings change only on OK, to the copy that accept has already written.
  APreference.Assign(dlg.Preference());
  return true;
}

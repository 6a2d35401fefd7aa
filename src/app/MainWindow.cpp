#include "app/MainWindow.h"

#include "app/AboutBox.h"
#include "help/HelpContext.h"
#include "help/HelpWindow.h"
#include "app/MaterialsPage.h"
#include "app/OptionsDialog.h"
#include "app/PageControls.h"
#include "app/RadonPage.h"
#include "controls/Accessibility.h"
#include "app/MixturePage.h"
#include "controls/PageScrollArea.h"
#include "dosedata/DataFolderScan.h"
#include "dosedata/NuclideDoseData.h"
#include "dosedata/MixtureList.h"
#include "dosedata/RadonData.h"
#include "dosedata/DataSource.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "grid/widgets/GridView.h"
#include "controls/UnitComboBox.h"
#include "settings/Preferences.h"
#include "text/widgets/ReportError.h"
#include "text/widgets/SplitButton.h"

#include <QAction>
#include <QDir>
#include <QApplication>
#include <QShowEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTabBar>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kdv {

std::function<void(QWidget*)> MainWindow::ShowAbout = [](QWidget* parent) {
  const auto* w = qobject_cast<const MainWindow*>(parent);
  ShowAboutBox(parent, AvailableElementList.Texts(), w ? w->OpenDataSource() : DataSource::Unmarked);
};

DataSource MainWindow::OpenDataSource() const {
  return DPUI_RNData && DPUI_RNData->IsLoaded() ? DataSourceOf(*DPUI_RNData) : DataSource::Unmarked;
}

namespace {

// The help button's image: a question mark in a blue disc.
QIcon HelpImage() {
  QPixmap pm(20, 20);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0, 60, 140));
  p.setBrush(QColor(40, 110, 210));
  p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(14);
  f.setBold(true);
  p.setFont(f);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
  return QIcon(pm);
}

// The data source line beside the page tabs: it gives way to the tabs and
// ends in "…" when the row is short (a small screen, high scaling); the
// whole line stays its hint and what a screen reader reads.
class SourceLineLabel : public QLabel {
 public:
  using QLabel::QLabel;
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }
  QSize sizeHint() const override {
    const QSize s = QLabel::sizeHint();
    return {std::min(s.width(), maximumWidth()), s.height()};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(palette().color(foregroundRole()));
    p.setFont(font());
    const QRect r = contentsRect();
    p.drawText(r, Qt::AlignVCenter | Qt::AlignLeft, fontMetrics().elidedText(text(), Qt::ElideRight, r.width()));
  }
};

}  // namespace

MainWindow::MainWindow(QWidget* parent) : QWidget(parent) {
  InstallAccessibility();
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromLatin1(AppTitle));
  QFont f(QStringLiteral("Arial"));
  f.setPixelSize(13);
  setFont(f);
  // The designed size; on a smaller screen the window opens at the available
  // size and the pages scroll.
  resize(1008, 729);
  // Set once, so that the pages' layouts never reset it while the window shows.
  setMinimumSize(400, 300);
  SetHelpContext(this, hcMainWindow);

  pcMain = new QTabWidget(this);
  pcMain->setObjectName(QStringLiteral("pcMain"));
  pcMain->setAccessibleName(QStringLiteral("Pages"));
  tsDoses = new QWidget;
  tsDoses->setObjectName(QStringLiteral("tsDoses"));
  tsRadon = new QWidget;
  tsRadon->setObjectName(QStringLiteral("tsRadon"));
  SetHelpContext(tsRadon, hcRadonPage);
  pcMain->addTab(tsDoses, QStringLiteral("   Dose per Intake   "));
  pcMain->addTab(tsRadon, QStringLiteral("   Radon   "));

  pcDose = new QTabWidget(tsDoses);
  pcDose->setObjectName(QStringLiteral("pcDose"));
  pcDose->setAccessibleName(QStringLiteral("Dose per Intake"));
  SetHelpContext(pcDose, hcDosePerIntake);
  tsMixture = new QWidget;
  tsMixture->setObjectName(QStringLiteral("tsMixture"));
  SetHelpContext(tsMixture, hcRadionuclidesPage);
  tsDPUI = new QWidget;
  tsDPUI->setObjectName(QStringLiteral("tsDPUI"));
  SetHelpContext(tsDPUI, hcMaterialsPage);
  pcDose->addTab(tsMixture, QStringLiteral("Radionuclides"));
  pcDose->addTab(tsDPUI, QStringLiteral("Materials"));
  auto* doseLayout = new QVBoxLayout(tsDoses);
  doseLayout->setContentsMargins(2, 2, 2, 2);
  doseLayout->addWidget(pcDose);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(pcMain);

  DPUIPage = new MaterialsPage(tsDPUI);
  auto* dpuiLayout = new QVBoxLayout(tsDPUI);
  dpuiLayout->setContentsMargins(0, 0, 0, 0);
  dpuiLayout->addWidget(new PageScrollArea(DPUIPage));
  DPUIPage->OnNuclideChanged = [this] { UpdateSampleNotice(); };
  auto* mixtureLayout = new QVBoxLayout(tsMixture);
  mixtureLayout->setContentsMargins(0, 0, 0, 0);
  radonPage = new RadonPage(tsRadon);
  auto* radonLayout = new QVBoxLayout(tsRadon);
  radonLayout->setContentsMargins(0, 0, 0, 0);
  radonLayout->addWidget(new PageScrollArea(radonPage));

  CreateHelpPanel();
  InstallHelpKey(this);

  // "Radionuclides" is the page shown first inside "Dose per Intake".
  pcMain->setCurrentWidget(tsDoses);
  pcDose->setCurrentWidget(tsMixture);
  // Before the focused control sees the keys: a combo box or an editor
  // would keep them, and the inner tabs alone never reach the Radon page.
  qApp->installEventFilter(this);
}

bool MainWindow::eventFilter(QObject* o, QEvent* e) {
  if (o == pcMain && e->type() == QEvent::Resize) FitSourceLine();
  if ((e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) && o->isWidgetType() &&
      static_cast<QWidget*>(o)->window() == this && o == QApplication::focusWidget()) {
    const auto* k = static_cast<QKeyEvent*>(e);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    const bool tab = k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab;
    if (tab && (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier))) {
      e->accept();
      if (e->type() == QEvent::KeyPress) StepPage(k->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier));
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

void MainWindow::StepPage(bool back) {
  const QList<QWidget*> pages{tsMixture, tsDPUI, tsRadon};
  const QWidget* now = pcMain->currentWidget() == tsRadon ? tsRadon : pcDose->currentWidget();
  const qsizetype at = pages.indexOf(now);
  QWidget* next = pages[(at + (back ? pages.size() - 1 : 1)) % pages.size()];
  QTabWidget* tabs = next == tsRadon ? pcMain : pcDose;
  pcMain->setCurrentWidget(next == tsRadon ? tsRadon : tsDoses);
  if (next != tsRadon) pcDose->setCurrentWidget(next);
  // The page's tab takes the focus: a screen reader says which page it is.
  tabs->tabBar()->setFocus(Qt::TabFocusReason);
}

MainWindow::~MainWindow() {
  // The data objects go before the child widgets: the pages let go of them first.
  delete mixturePage;
  mixturePage = nullptr;
  radonPage->SetUp(nullptr);
  DPUIPage->Data = nullptr;
  DPUIPage->OnNuclideChanged = nullptr;
}

void MainWindow::CreateHelpPanel() {
  pmHelp = new QMenu(this);
  pmHelp->setObjectName(QStringLiteral("pmHelp"));
  aOptions = pmHelp->addAction(QString::fromUtf8("Options\u2026"));
  aOptions->setObjectName(QStringLiteral("aOptions"));
  aOptions->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  aOptions->setShortcutContext(Qt::WindowShortcut);
  addAction(aOptions);  // the shortcut works while the menu is closed
  connect(aOptions, &QAction::triggered, this, &MainWindow::ShowOptions);
  pmHelp->addSeparator();
  aAbout = pmHelp->addAction(QStringLiteral("About"));
  aKeyTerms = pmHelp->addAction(QStringLiteral("Key Terms"));
  aDMWTaskGrp = pmHelp->addAction(QStringLiteral("Dose Data Set"));
  aLicence = pmHelp->addAction(QStringLiteral("Notice"));
  connect(aAbout, &QAction::triggered, this, [this] { ShowAbout(this); });
  connect(aKeyTerms, &QAction::triggered, this, [] { ShowHelpContext(hcKeyTerms); });
  // The public folder has a page of its own.
  connect(aDMWTaskGrp, &QAction::triggered, this, [this] {
    if (OpenDataSource() == DataSource::Fgr13) ShowHelpTopic(QStringLiteral("PublicData.htm"));
    else ShowHelpContext(hcDataSet);
  });
  connect(aLicence, &QAction::triggered, this, [] { ShowHelpContext(hcNotice); });

  // Sits in the tab row's right corner, over the tabs as the layout has it.
  pbHelpPanel = new QWidget;
  pbHelpPanel->setObjectName(QStringLiteral("pbHelpPanel"));
  auto* row = new QHBoxLayout(pbHelpPanel);
  row->setContentsMargins(0, 0, 2, 0);
  row->setSpacing(8);
  lSampleNotice = new SourceLineLabel(QStringLiteral("Synthetic sample data: not reference values"));
  lSampleNotice->setObjectName(QStringLiteral("lSampleNotice"));
  lSampleNotice->setStyleSheet(QStringLiteral("color: #c00000; font-weight: bold;"));
  lSampleNotice->setVisible(false);
  row->addWidget(lSampleNotice);
  KTpbHelp = new SplitButton;
  KTpbHelp->setObjectName(QStringLiteral("KTpbHelp"));
  KTpbHelp->SetSimpleView(true);
  KTpbHelp->SetImages({HelpImage()});
  KTpbHelp->SetImageIndex(0);
  KTpbHelp->SetHint(QStringLiteral("Help\nOpens the help contents; the arrow opens the help menu"));
  KTpbHelp->SetDownMenu(pmHelp);
  KTpbHelp->OnClick = [] { ShowHelpContents(); };
  row->addWidget(KTpbHelp);
  pcMain->setCornerWidget(pbHelpPanel, Qt::TopRightCorner);
  connect(pcMain, &QTabWidget::currentChanged, this, [this] { UpdateSampleNotice(); });
}

void MainWindow::FormCreate() {
  setWindowTitle(QString::fromLatin1(AppTitle));
  IsFormActivated = false;
  if (StartupFailed) return;
  if (!ProgramPreference) ResetProgramPreference(new Preferences());
  // Co-60 is the example; a folder without it (or with a damaged one) starts
  // on its first nuclide that loads, and only a folder where none loads is
  // treated as one without dose data.
  NuclideKey start;
  for (int round = 0;; ++round) {
    if (DataFolderScan::HasDataFiles(ProgramPreference->WXNDir())) {
      FillAvailableLists(ProgramPreference->WXNDir());
      QString error;
      const bool found = FindStartNuclide(ProgramPreference->WXNDir(), NuclideKey{_Co, QStringLiteral("60")}, start, error);
      if (!error.isEmpty()) MaterialsPage::ShowLoadError(this, error);
      if (found) break;
    }
    // No dose data file that loads: one chance to name another folder.
    if (round > 0 || !ProgramPreference->ExecEditDlg(poMORVDataDir)) {
      StartupFailed = true;
      return;
    }
  }
  DPUI_RNData = std::make_unique<NuclideDoseData>();
  DPUI_RNData->DataDir = ProgramPreference->WXNDir();
  DPUIPage->Data = DPUI_RNData.get();
  MixtureRNList = std::make_unique<MixtureList>();
  MixtureRNList->DataDir = ProgramPreference->WXNDir();
  MixtureRNList->CreateExample(start);  // raises, with StartupFailed set, when the file changed meanwhile
  FRadonData = std::make_unique<RadonData>(ProgramPreference->WXNDir());
  radonPage->SetUp(FRadonData.get());
  // Selector over the available nuclides with the start nuclide, AMAD boxes, grid header, units.
  DPUIPage->SetUp(start);
  // The Radionuclides page: its grid, units and rows, with the Materials selector as the source of additions.
  mixturePage = new MixturePage(*MixtureRNList, tsMixture);
  tsMixture->layout()->addWidget(new PageScrollArea(mixturePage));
  mixturePage->SetSource(DPUIPage->rnpDPUI);
  mixturePage->SetUp();
  ProgramPreference->OnExecEditDlg = [this](Preferences*) { ApplySavedUnits(); };
  UpdateSampleNotice();
  ForceCellUpdate = false;
}

void MainWindow::FormActivate() {
  if (StartupFailed) {
    close();
    return;
  }
  if (IsFormActivated) return;
  // Set however the block ends, so that a failure is not repeated on every activation.
  struct Done {
    bool& flag;
    ~Done() { flag = true; }
  } done{IsFormActivated};
  if (ProgramPreference && !ProgramPreference->NotFirstRun()) {
    ShowAbout(this);
    ProgramPreference->SetNotFirstRun(true);
  }
  AlignFonts();
  if (DPUI_RNData) DPUIPage->FirstActivation();
}

void MainWindow::ShowOptions() {
  if (!ProgramPreference || StartupFailed) return;
  if (Options) {
    Options->raise();
    Options->activateWindow();
    return;
  }
  auto* dlg = new OptionsDialog(*ProgramPreference, this);
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  dlg->Initialize(*ProgramPreference, poGeneral);
  connect(dlg, &QDialog::accepted, this, [this, dlg] { ApplyOptions(dlg->Preference()); });
  Options = dlg;
  dlg->open();
}

void MainWindow::ApplyOptions(const Preferences& edited) {
  const QString oldDir = ProgramPreference->WXNDir();
  ProgramPreference->Assign(edited);
  if (ProgramPreference->WXNDir() != oldDir && !SwitchDataFolder(ProgramPreference->WXNDir())) {
    ProgramPreference->SetWXNDir(oldDir);
    ProgramPreference->Write();
  }
  ApplySavedUnits();
}

bool MainWindow::SwitchDataFolder(const QString& dir) {
  if (!DPUI_RNData || !MixtureRNList || !mixturePage) return false;
  // The nuclide shown stays when the new folder has it.
  const NuclideKey shown = DPUI_RNData->IsLoaded() ? DPUI_RNData->RNuclide() : NuclideKey{_Co, QStringLiteral("60")};
  FillAvailableLists(dir);
  NuclideKey start;
  QString ignored;
  if (!FindStartNuclide(dir, shown, start, ignored)) {
    FillAvailableLists(DPUI_RNData->DataDir);
    ReportError(this, QStringLiteral("No dose data file of \"%1\" loads; the data folder stays \"%2\".")
                          .arg(QDir::toNativeSeparators(dir), QDir::toNativeSeparators(DPUI_RNData->DataDir)));
    return false;
  }
  DPUI_RNData->DataDir = dir;
  DPUIPage->SwitchFolder(start);
  QString kept;
  if (!mixturePage->SwitchFolder(dir, kept))
    ReportError(this, QStringLiteral("The Radionuclides list keeps the values read from the previous folder: ") + kept);
  radonPage->SetUp(nullptr);
  FRadonData = std::make_unique<RadonData>(dir);
  radonPage->SetUp(FRadonData.get());
  UpdateSampleNotice();
  return true;
}

void MainWindow::ApplySavedUnits() {
  DPUIPage->ApplyUnits();
  if (mixturePage) mixturePage->ApplyUnits();
}

void MainWindow::AlignFonts() {
  for (GridView* g : {DPUIPage->sgDPUI, radonPage->sgRadon}) {
    FixedCellFormats& f = g->FixedCellsFormat();
    for (CellFormat* c : {&f.Disabled, &f.Pressed, &f.Selected}) {
      c->Font.Name = f.Normal.Font.Name;
      c->Font.Height = f.Normal.Font.Height;
      c->Font.PixelsPerInch = f.Normal.Font.PixelsPerInch;
    }
    g->FormatsChanged();
  }
  if (mixturePage) {
    GridView* g = mixturePage->sgMixture;
    InnerCellFormats& inner = g->InnerCellsFormat();
    for (CellFormat* c : {&inner.Disabled, &inner.Selected, &g->SelectedCellFormat()}) {
      c->Font.Name = inner.Normal.Font.Name;
      c->Font.Height = inner.Normal.Font.Height;
      c->Font.PixelsPerInch = inner.Normal.Font.PixelsPerInch;
    }
    g->FormatsChanged();
  }
  radonPage->TitleFont = DPUIPage->sgDPUI->FixedCellsFormat().Normal.Font.ToFont();
  std::vector<LangComboBoxBase*> units{DPUIPage->ducbDPUIUnit, DPUIPage->aucbDPUIUnit};
  if (mixturePage) units.insert(units.end(), {mixturePage->ducbMixtureUnit, mixturePage->aucbMixtureUnit});
  for (LangComboBoxBase* c : units) {
    QFont f = c->DropDownFont();
    f.setFamily(c->font().family());
    if (c->font().pixelSize() > 0) f.setPixelSize(c->font().pixelSize());
    else f.setPointSizeF(c->font().pointSizeF());
    c->SetDropDownFont(f);
  }
}

void MainWindow::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (FFirstShowQueued) return;
  FFirstShowQueued = true;
  // Queued: the window is up before a first-run About box opens over it.
  QMetaObject::invokeMethod(this, &MainWindow::FormActivate, Qt::QueuedConnection);
}

bool MainWindow::ShowsSampleData() const {
  if (DPUI_RNData && DPUI_RNData->IsLoaded() && IsSampleData(DPUI_RNData->Reserved())) return true;
  if (FRadonData && FRadonData->DataLoaded() && FRadonData->IsSampleData()) return true;
  if (MixtureRNList)
    for (int i = 0; i < MixtureRNList->Count(); ++i) {
      const NuclideDoseData* d = MixtureRNList->GetRNDosesData(i);
      if (d && d->IsLoaded() && IsSampleData(d->Reserved())) return true;
    }
  return false;
}

void MainWindow::UpdateSampleNotice() {
  // The line of the data the current page shows: the radon tables only count
  // on their own page, since the public folder borrows the synthetic ones.
  bool synthetic = false, fgr13 = false;
  auto note = [&](const NuclideDoseData* d) {
    const DataSource s = d ? DataSourceOf(*d) : DataSource::Unmarked;
    synthetic |= s == DataSource::Synthetic;
    fgr13 |= s == DataSource::Fgr13;
  };
  note(DPUI_RNData.get());
  if (MixtureRNList)
    for (int i = 0; i < MixtureRNList->Count(); ++i) note(MixtureRNList->GetRNDosesData(i));
  if (pcMain->currentWidget() == tsRadon && FRadonData && FRadonData->DataLoaded() && FRadonData->IsSampleData())
    synthetic = true;
  ShowDataSource(lSampleNotice,
                 synthetic ? DataSource::Synthetic : fgr13 ? DataSource::Fgr13 : DataSource::Unmarked,
                 QStringLiteral("color: #c00000; font-weight: bold;"));
  lSampleNotice->setToolTip(lSampleNotice->text());
  lSampleNotice->setAccessibleName(lSampleNotice->text());
  FitSourceLine();
}

void MainWindow::FitSourceLine() {
  // Every page tab keeps its whole width; the line has what is left.
  const int used = pcMain->tabBar()->sizeHint().width();
  const int spacing = pbHelpPanel->layout()->spacing() + pbHelpPanel->layout()->contentsMargins().right();
  const int room = pcMain->width() - used - KTpbHelp->sizeHint().width() - spacing - 12;
  lSampleNotice->setMaximumWidth(std::max(0, room));
}

}  // namespace kdv

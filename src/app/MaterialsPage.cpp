/*
 * Builds the Materials page: a nuclide chooser, a name box, age, injection and unit choices, check
 * lists of ingested and inhaled materials, particle-size boxes and a dose grid. Every changed
 * choice ends in Rebuild, which gathers the controls into a MaterialsChoice, has
 * BuildMaterialsTable refill the grid, and then refits the first column, the sample notice and the
 * chart action. A nuclide change goes through rnpDPUIRNXChanged, which loads it into Data, refills
 * the material lists and rebuilds, or goes back to the previous nuclide when its file fails to
 * load. Data and ProgramPreference may be null and are tested before use.
 */
#include "app/MaterialsPage.h"

#include "help/HelpWindow.h"
#include "app/MaterialText.h"
#include "app/OrganChartDialog.h"
#include "app/PageControls.h"
#include "app/TableExport.h"
#include "controls/CheckListBox.h"
#include "controls/CheckListMenu.h"
#include "text/widgets/ReportError.h"
#include "dosedata/DataSource.h"
#include "dosedata/DoseTables.h"
#include "dosedata/OrganChartData.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "grid/widgets/GridView.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/NuclideNames.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "nuclidepick/widgets/SetNuclideDialog.h"
#include "settings/Exceptions.h"
#include "settings/Preferences.h"
#include "settings/Units.h"
#include "controls/UnitComboBox.h"
#include "text/widgets/GroupBox.h"
#include "text/MarkupText.h"
#include "text/widgets/MarkupRenderer.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace kdv {

namespace {

// ColorCode values for the grid's format events; the QColor values give the widgets the same
// cream, with cyan for a selected drop-down item.
constexpr ColorCode Grey = XJRGB(230, 230, 230);
constexpr ColorCode Cream = XJRGB(255, 255, 204);
const QColor CreamColor(255, 255, 204), CyanColor(204, 255, 255);

}  // namespace

// Load errors go through ReportError in a box titled Error with a Cancel button.
void MaterialsPage::ShowLoadError(QWidget* parent, const QString& message) {
  ReportError(parent, message, ErrorBox{QStringLiteral("Error"), QMessageBox::Cancel});
}

// The controls must exist before the grid events are wired, because those handlers read
// aShowEquivalentDoses and sgDPUI.
MaterialsPage::MaterialsPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MaterialsPage"));
  CreateControls();
  SetUpGridEvents();
}

MaterialsPage::~MaterialsPage() = default;

void MaterialsPage::CreateControls() {
  // ---- actions
  aShowEquivalentDoses = new QAction(QStringLiteral("Show Equivalent Doses"), this);
  aShowEquivalentDoses->setObjectName(QStringLiteral("aShowEquivalentDoses"));
  // Checkable so that one state drives the plus and minus buttons and the grid's organ columns
  // together.
  aShowEquivalentDoses->setCheckable(true);
  connect(aShowEquivalentDoses, &QAction::toggled, this, [this](bool on) { ShowEquivalentDoses(on); });
  aDPUICopyToClipboard = new QAction(CopyToClipboardIcon(), QStringLiteral("Copy to Clipboard"), this);
  aDPUICopyToClipboard->setObjectName(QStringLiteral("aDPUICopyToClipboard"));
  aDPUICopyToClipboard->setToolTip(CopyToClipboardHint());
  // A widget shortcut: Ctrl+C fires only while a widget holding the action has focus, and the grid
  // receives it further down.
  aDPUICopyToClipboard->setShortcut(QKeySequence::Copy);
  aDPUICopyToClipboard->setShortcutContext(Qt::WidgetShortcut);
  connect(aDPUICopyToClipboard, &QAction::triggered, this, [this] { CopyToClipboard(); });
  aDPUIChart = new QAction(ChartIcon(), QStringLiteral("Chart"), this);
  aDPUIChart->setObjectName(QStringLiteral("aDPUIChart"));
  aDPUIChart->setToolTip(QStringLiteral("Chart"));
  aDPUIChart->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
  aDPUIChart->setShortcutContext(Qt::WidgetShortcut);
  // Stays disabled until UpdateChartAction finds organ data for the current row.
  aDPUIChart->setEnabled(false);
  connect(aDPUIChart, &QAction::triggered, this, [this] { ShowChart(); });
  aSelectAllAMAD = new QAction(QStringLiteral("Select all"), this);
  aSelectAllAMAD->setObjectName(QStringLiteral("aSelectAllAMAD"));
  connect(aSelectAllAMAD, &QAction::triggered, this, [this] { SetAllAMAD(true); });
  aUnselectAllAMAD = new QAction(QStringLiteral("Unselect all"), this);
  aUnselectAllAMAD->setObjectName(QStringLiteral("aUnselectAllAMAD"));
  connect(aUnselectAllAMAD, &QAction::triggered, this, [this] { SetAllAMAD(false); });
  aAMADHelpContext = new QAction(QStringLiteral("Help"), this);
  aAMADHelpContext->setObjectName(QStringLiteral("aAMADHelpContext"));
  connect(aAMADHelpContext, &QAction::triggered, this,
          [] { ShowHelpTopic(QString::fromLatin1(AMADHelpTopic)); });

  // ---- nuclide and age
  lDPUIRN = new QLabel(QStringLiteral("Radionuclide"), this);
  lDPUIRN->setObjectName(QStringLiteral("lDPUIRN"));
  rnpDPUI = new NuclidePanel(this);
  rnpDPUI->setObjectName(QStringLiteral("rnpDPUI"));
  rnpDPUI->setAccessibleName(QStringLiteral("Radionuclide"));
  rnpDPUI->SetPopupMenuOptions(AllPopupMenuOptions);
  NuclideComboColors colors = rnpDPUI->ComboColors();
  colors.Color = colors.DropDownColor = CreamColor;
  colors.DropDownSelColor = CyanColor;
  rnpDPUI->SetComboColors(colors);
  rnpDPUI->SetComboBoxCursor(QCursor(Qt::PointingHandCursor));
  {
    // Its boxes and history buttons sit at fixed places: a scrolled page keeps them whole.
    const WidthsAndShifts& w = rnpDPUI->WidthsNShifts();
    rnpDPUI->setMinimumSize(w.IndentLeft() + w.WidthElementDropDown() + w.ShiftToolbar() + w.WidthToolbar() + 8,
                            rnpDPUI->sizeHint().height());
  }
  // Nuclide changes of the panel load through rnpDPUIRNXChanged.
  rnpDPUI->OnRNXChanged = [this](NuclideId* r) { rnpDPUIRNXChanged(r); };
  lDPUIRN->setBuddy(rnpDPUI->cbElement());

  lName = new QLabel(QStringLiteral("Name"), this);
  lName->setObjectName(QStringLiteral("lName"));
  leName = new QLineEdit(this);
  leName->setObjectName(QStringLiteral("leName"));
  leName->setAccessibleName(QStringLiteral("Name"));
  leName->setPlaceholderText(QStringLiteral("Cs-137, cs137, 137Cs"));
  leName->setToolTip(QStringLiteral("Type a radionuclide's name and press Enter"));
  leName->setMaximumWidth(160);
  lName->setBuddy(leName);
  lNameMessage = new QLabel(this);
  lNameMessage->setObjectName(QStringLiteral("lNameMessage"));
  lNameMessage->setStyleSheet(QStringLiteral("color: #c00000;"));
  lNameMessage->setWordWrap(true);
  lNameMessage->setMaximumWidth(360);
  lNameMessage->hide();
  // Chosen on Enter only: the names on the way (Tc-99 to Tc-99m) load nothing.
  connect(leName, &QLineEdit::returnPressed, this, [this] { ChooseTypedName(); });
  // Any edit hides the old message; the next Enter may show a new one.
  connect(leName, &QLineEdit::textEdited, lNameMessage, &QLabel::hide);
  aSetNuclide = new QAction(QString::fromUtf8("Set radionuclide\u2026"), this);
  aSetNuclide->setObjectName(QStringLiteral("aSetNuclide"));
  aSetNuclide->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
  // Added to the page itself, so Ctrl+L works from any of its controls.
  aSetNuclide->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(aSetNuclide);
  connect(aSetNuclide, &QAction::triggered, this, [this] { ShowSetNuclide(); });

  Label2 = new QLabel(QStringLiteral("Age"), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  cbAge = new QComboBox(this);
  cbAge->setObjectName(QStringLiteral("cbAge"));
  cbAge->setAccessibleName(QStringLiteral("Age"));
  for (const char* name : AgeGroupNames) cbAge->addItem(QString::fromLatin1(name));
  // The combo's index is the age group index, and it starts at the adult group.
  cbAge->setCurrentIndex(apAdult);
  Label2->setBuddy(cbAge);
  // An age change rebuilds the table from the data already loaded.
  connect(cbAge, &QComboBox::currentIndexChanged, this, [this] { Rebuild(); });

  cbDPUIInject = new QCheckBox(QStringLiteral("Injection"), this);
  cbDPUIInject->setObjectName(QStringLiteral("cbDPUIInject"));
  // The state, not the click: keys, screen readers and the program change it too.
  connect(cbDPUIInject, &QCheckBox::toggled, this, [this] { Rebuild(); });

  // ---- units and buttons
  lDPUIUnits = new QLabel(QStringLiteral("Units"), this);
  lDPUIUnits->setObjectName(QStringLiteral("lDPUIUnits"));
  ducbDPUIUnit = new DoseUnitComboBox(this);
  ducbDPUIUnit->setObjectName(QStringLiteral("ducbDPUIUnit"));
  ducbDPUIUnit->setAccessibleName(QStringLiteral("Dose unit"));
  aucbDPUIUnit = new ActivityUnitComboBox(this);
  lDPUISlash = NewUnitSlash(this, aucbDPUIUnit);
  aucbDPUIUnit->setObjectName(QStringLiteral("aucbDPUIUnit"));
  aucbDPUIUnit->setAccessibleName(QStringLiteral("Activity unit"));
  lDPUIUnits->setBuddy(ducbDPUIUnit);
  for (LangComboBoxBase* c : {static_cast<LangComboBoxBase*>(ducbDPUIUnit),
                                   static_cast<LangComboBoxBase*>(aucbDPUIUnit)}) {
    c->SetColor(CreamColor);
    c->SetDropDownColor(CreamColor);
    c->SetDropDownSelColor(CyanColor);
    c->setCursor(Qt::PointingHandCursor);
  }
  // A unit chosen here is saved into the preferences before the rebuild, so CopyText, which reads
  // the preferences first, uses it too.
  connect(ducbDPUIUnit, &UnitComboBox::Change, this, [this] {
    if (ProgramPreference) ProgramPreference->SetDPUIDoseUnit(ducbDPUIUnit->Value());
    Rebuild();
  });
  connect(aucbDPUIUnit, &UnitComboBox::Change, this, [this] {
    if (ProgramPreference) ProgramPreference->SetDPUIActivityUnit(aucbDPUIUnit->Value());
    Rebuild();
  });

  auto speedButton = [this](const char* name, const QString& hint, const QIcon& icon) {
    return NewSpeedButton(this, name, hint, icon);
  };
  sbPlusDPUI = speedButton("sbPlusDPUI", QStringLiteral("Show equivalent doses to organs and tissues"), ShowHideDosesIcon(true));
  sbMinusDPUI =
      speedButton("sbMinusDPUI", QStringLiteral("Hide equivalent doses to organs and tissues"), ShowHideDosesIcon(false));
  sbMinusDPUI->setVisible(false);
  // Both buttons toggle the same action; ShowEquivalentDoses keeps just one of them visible to
  // match its state.
  connect(sbPlusDPUI, &QToolButton::clicked, aShowEquivalentDoses, &QAction::trigger);
  connect(sbMinusDPUI, &QToolButton::clicked, aShowEquivalentDoses, &QAction::trigger);
  SpeedButton2 = speedButton("SpeedButton2", CopyToClipboardHint(), CopyToClipboardIcon());
  connect(SpeedButton2, &QToolButton::clicked, aDPUICopyToClipboard, &QAction::trigger);
  sbChartDPUI = speedButton("sbChartDPUI", QStringLiteral("Chart"), ChartIcon());
  sbChartDPUI->setEnabled(false);
  connect(sbChartDPUI, &QToolButton::clicked, aDPUIChart, &QAction::trigger);
  // The button follows the action's enabled state, which UpdateChartAction sets.
  connect(aDPUIChart, &QAction::changed, sbChartDPUI, [this] { sbChartDPUI->setEnabled(aDPUIChart->isEnabled()); });

  lSampleNotice = NewSampleNotice(this, "lDPUISampleNotice");

  // ---- material lists
  pmIntakePathDPUI = new CheckListMenu(this);
  pmIntakePathDPUI->setObjectName(QStringLiteral("pmIntakePathDPUI"));
  // Checks changed from the shared menu rebuild once.
  pmIntakePathDPUI->OnChecksChanged = [this](CheckListBox*) { Rebuild(); };
  auto materialList = [this](GroupBox*& box, CheckListBox*& list, const char* boxName, const char* listName,
                             const QString& caption) {
    box = new GroupBox(this);
    box->setObjectName(QString::fromLatin1(boxName));
    box->SetCaptionText(caption);
    list = new CheckListBox(box);
    list->setObjectName(QString::fromLatin1(listName));
    list->setAccessibleName(caption);
    list->SetItemHeight(20);
    list->OnDrawItem = [](CheckListBox* l, int i, const QRect& r, QPainter& p, OwnerDrawState) {
      DrawFASubscriptText(p, r, l->ItemText(i));
    };
    // Both lists share one check menu.
    pmIntakePathDPUI->Attach(list);
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(4, 2, 4, 4);
    lay->addWidget(list);
  };
  materialList(gbDPUIIngestCompound, clbDPUIIngestCompound, "gbDPUIIngestCompound", "clbDPUIIngestCompound",
               QStringLiteral("Ingested Material"));
  materialList(gbDPUIInhalCompound, clbDPUIInhalCompound, "gbDPUIInhalCompound", "clbDPUIInhalCompound",
               QStringLiteral("Inhaled Material"));
  clbDPUIIngestCompound->OnClickCheck = [this](CheckListBox*, int) { Rebuild(); };
  // A row from AerosolDataCount on always rebuilds; an earlier row rebuilds only while some
  // particle size is checked.
  clbDPUIInhalCompound->OnClickCheck = [this](CheckListBox*, int i) {
    if ((Data && i >= Data->AerosolDataCount()) || AnyAMADChecked()) Rebuild();
  };

  // ---- particle sizes
  pmAMADDPUI = new QMenu(this);
  pmAMADDPUI->setObjectName(QStringLiteral("pmAMADDPUI"));
  pmAMADDPUI->addAction(aSelectAllAMAD);
  pmAMADDPUI->addAction(aUnselectAllAMAD);
  pmAMADDPUI->addSeparator();
  pmAMADDPUI->addAction(aAMADHelpContext);
  gbDPUIAMAD = new GroupBox(this);
  gbDPUIAMAD->setObjectName(QStringLiteral("gbDPUIAMAD"));
  gbDPUIAMAD->SetCaptionText(QString::fromUtf8("AMTD/AMAD, \u00B5m"));
  auto* amadGrid = new QGridLayout(gbDPUIAMAD);
  amadGrid->setContentsMargins(6, 2, 6, 4);
  amadGrid->setHorizontalSpacing(8);
  amadGrid->setVerticalSpacing(2);
  const QString hint = AMADHint();
  // The hint's CR LF line breaks become LF for the tool tips.
  const QString tip = QString(hint).replace(QLatin1String("\r\n"), QLatin1String("\n"));
  gbDPUIAMAD->setToolTip(tip);
  auto popupAMAD = [this](QWidget* w) {
    w->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(w, &QWidget::customContextMenuRequested, this,
            [this, w](const QPoint& pos) { pmAMADDPUI->popup(w->mapToGlobal(pos)); });
  };
  popupAMAD(gbDPUIAMAD);
  // Boxes fill the grid column by column, four rows each: box z goes to row z % 4 and column z /
  // 4, so box 5 sits in row 1 of column 1. Only box 6 starts checked, and the Tag property lets
  // CollectAMADBoxes place each box by its index.
  for (int z = 0; z < AMADCount; ++z) {
    auto* b = new QCheckBox(AMADText(z), gbDPUIAMAD);
    b->setObjectName(QStringLiteral("AMAD_cb%1").arg(z));
    b->setProperty("Tag", z);
    b->setChecked(z == 6);
    b->setToolTip(tip);
    popupAMAD(b);
    amadGrid->addWidget(b, z % 4, z / 4);
    connect(b, &QCheckBox::toggled, this, [this] {
      // SetAllAMAD sets FSettingAllAMAD to hold back a rebuild per box; a size change rebuilds
      // only while some inhaled material is checked.
      if (!FSettingAllAMAD && AnyInhaledChecked()) Rebuild();
    });
  }

  // ---- the table
  sgDPUI = new GridView(this);
  sgDPUI->setObjectName(QStringLiteral("sgDPUI"));
  // The page watches the grid's resizes to refit the material column.
  sgDPUI->installEventFilter(this);
  sgDPUI->setAccessibleName(QStringLiteral("Dose coefficients"));
  SetupMaterialsGrid(sgDPUI->Data());
  pm_sgDPUI = new QMenu(this);
  pm_sgDPUI->setObjectName(QStringLiteral("pm_sgDPUI"));
  pm_sgDPUI->addAction(aShowEquivalentDoses);
  pm_sgDPUI->addAction(aDPUIChart);
  pm_sgDPUI->addAction(aDPUICopyToClipboard);
  AddTableExportActions(pm_sgDPUI, aDPUICopyToClipboard, this, [this](bool point) { return ExportTable(point); });
  // Added to the grid too, so their widget shortcuts Ctrl+C and Ctrl+G fire while the grid has
  // focus.
  sgDPUI->addAction(aDPUICopyToClipboard);
  sgDPUI->addAction(aDPUIChart);
  // Moving to another row can make a chart possible or impossible.
  connect(sgDPUI, &GridView::CurrentCellChanged, this, [this] { UpdateChartAction(); });
  sgDPUI->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgDPUI, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { pm_sgDPUI->popup(sgDPUI->viewport()->mapToGlobal(pos)); });

  // ---- layout: choices on top, the table below
  auto* choices = new QGridLayout;
  choices->setHorizontalSpacing(6);
  choices->setVerticalSpacing(6);
  choices->addWidget(lDPUIRN, 0, 0);
  choices->addWidget(rnpDPUI, 0, 1, 1, 3, Qt::AlignLeft);
  choices->addWidget(lName, 1, 0);
  choices->addWidget(leName, 1, 1, 1, 3, Qt::AlignLeft);
  choices->addWidget(lNameMessage, 2, 1, 1, 3);
  choices->addWidget(Label2, 3, 0);
  choices->addWidget(cbAge, 3, 1, 1, 3, Qt::AlignLeft);
  cbAge->setMinimumWidth(100);
  choices->addWidget(cbDPUIInject, 4, 1, 1, 3);
  choices->addWidget(lDPUIUnits, 5, 0);
  choices->addWidget(ducbDPUIUnit, 5, 1);
  choices->addWidget(lDPUISlash, 5, 2);
  choices->addWidget(aucbDPUIUnit, 5, 3);
  // Row 6 takes the spare height, keeping the choices packed at the top.
  choices->setRowStretch(6, 1);

  // Narrower material lists than first drawn (230 and 290): at the designed
  // window size the particle sizes keep their three columns in view; a list
  // row too long for its box shows whole in its hint.
  auto* top = new QHBoxLayout;
  top->setSpacing(6);
  top->addLayout(choices);
  gbDPUIIngestCompound->setFixedWidth(210);
  gbDPUIInhalCompound->setFixedWidth(262);
  top->addWidget(gbDPUIIngestCompound);
  top->addWidget(gbDPUIInhalCompound);
  top->addWidget(gbDPUIAMAD);
  top->addStretch(1);

  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  tools->addWidget(sbPlusDPUI);
  tools->addWidget(sbMinusDPUI);
  tools->addWidget(SpeedButton2);
  tools->addWidget(sbChartDPUI);
  tools->addSpacing(12);
  tools->addWidget(lSampleNotice);
  tools->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->setSpacing(4);
  page->addLayout(top);
  page->addLayout(tools);
  page->addWidget(sgDPUI, 1);
  QWidget::setTabOrder(rnpDPUI, leName);
  QWidget::setTabOrder(leName, cbAge);
}

void MaterialsPage::SetUpGridEvents() {
  GridViewEvents& ev = sgDPUI->Events();
  // Column 0 holds the materials, left aligned with a 5-pixel margin and a centred title; column 1
  // is bold on cream while equivalent doses show, otherwise grey on odd rows like column 2; any
  // later fixed column is centred. Title cells wrap.
  ev.OnGetFixedCellFormat = [this](int col, int row, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
    if (col == 0) {
      f.HorzAlignment = row == 0 ? haCenter : haLeft;
      f.Margins.Left = 5;
    } else if (col == 1) {
      if (aShowEquivalentDoses->isChecked()) {
        f.Font.Style |= FontStyleBit(fs_Bold);
        f.Color = Cream;
      } else if (row % 2 == 1) {
        f.Color = Grey;
      }
    } else if (col == 2) {
      if (row % 2 == 1) f.Color = Grey;
    } else {
      f.HorzAlignment = haCenter;
    }
    if (row == 0) f.MultiLine = true;
  };
  // Inner cells share the grey stripe on odd rows.
  ev.OnGetInnerCellFormat = [](int, int row, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
    if (row % 2 == 1) f.Color = Grey;
  };
  // Only two kinds of cell are repainted with markup: material names holding "fA=" or "f1=", whose
  // letter becomes a subscript, and a column 2 title holding "hT". "Water, fA=0.1" becomes "Water,
  // f<sub>A</sub>=0.1" by replacing the three characters of the label. Every other cell returns
  // and keeps the grid's own drawing.
  ev.OnDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, GridDrawState) {
    QString text = sgDPUI->Cells(col, row);
    QRect r;
    if (col == 0 && row >= 1) {
      const qsizetype at = AbsorptionLabelAt(text);
      // Blank rows and names without a label keep the normal painting.
      if (text.trimmed().isEmpty() || at < 0) return;
      text.replace(at, 3, QStringLiteral("f<sub>%1</sub>=").arg(text[at + 1]));
      r = rect.adjusted(4, 0, -1, -1);
    } else if (col == 2 && row == 0) {
      if (!text.contains(QLatin1String("hT"))) return;
      text.replace(text.indexOf(QLatin1String("hT")), 2, QStringLiteral("h<sub>T</sub>"));
      text = QStringLiteral("<p align=\"center\">") + text + QStringLiteral("</p>");
      r = rect.adjusted(1, 0, -1, -1);
    } else {
      return;
    }
    // Background, font and pen come from the fixed cells' normal format, whatever the format
    // events chose for this cell.
    const CellFormat& normal = sgDPUI->FixedCellsFormat().Normal;
    p.save();
    p.fillRect(r, XJColorToQColor(normal.Color));
    p.setFont(normal.Font.ToFont());
    p.setPen(XJColorToQColor(normal.Font.Color));
    DrawMarkupCentered(p, text, r);
    p.restore();
  };
}

void MaterialsPage::OfferAvailable(const NuclideKey& start) {
  // The list filter and the start nuclide in one step: a filter that took
  // effect alone would choose, and load, the list's first nuclide on the way.
  NuclideSelector& selector = rnpDPUI->Selector();
  selector.BeginUpdate();
  rnpDPUI->Filter().SetRNXList(AvailableRNList);
  rnpDPUI->Filter().SetUseRNXFilter(true);
  rnpDPUI->SetElementAndAMass(start.El, start.AMass);
  selector.EndUpdate();
}

void MaterialsPage::SetUp(const NuclideKey& start) {
  OfferAvailable(start);
  // The owner's own set-up raises no change: the one load is asked for here.
  if (!Data || !Data->IsLoaded() || Data->RNuclide().Name() != rnpDPUI->RNXname())
    rnpDPUIRNXChanged(rnpDPUI->BasicRNX());
  SetupMaterialsGrid(sgDPUI->Data());
  ShowEquivalentDoses(false);
  ShowPageUnits(ducbDPUIUnit, aucbDPUIUnit, ducbDPUIUnit->Value(), aucbDPUIUnit->Value());
  // Without ProgramPreference this does nothing, and the table from the load above stands.
  ApplyUnits();
}

void MaterialsPage::SwitchFolder(const NuclideKey& start) {
  OfferAvailable(start);
  // Always: the same name in another folder is other data.
  rnpDPUIRNXChanged(rnpDPUI->BasicRNX());
}

void MaterialsPage::ApplyUnits() {
  if (!ProgramPreference) return;
  ShowPageUnits(ducbDPUIUnit, aucbDPUIUnit, ProgramPreference->DPUIDoseUnit(), ProgramPreference->DPUIActivityUnit());
  Rebuild();
}

void MaterialsPage::FirstActivation() {
  // Every material in both lists is checked, followed by one rebuild.
  clbDPUIInhalCompound->CheckAll(true);
  clbDPUIIngestCompound->CheckAll(true);
  Rebuild();
}

// A null nuclide or missing Data does nothing. On success Data holds the new nuclide, the lists
// are refilled with every material checked, and the table is rebuilt. In both outcomes the name
// box gets the panel's name and OnNuclideChanged runs.
void MaterialsPage::rnpDPUIRNXChanged(NuclideId* ARNX) {
  if (!ARNX || !Data) return;
  // Kept so the panel can return to it if the new file fails.
  const NuclideKey previous = Data->RNuclide();
  try {
    Data->AssignRNuclide(*ARNX);
    RebuildLists();
    Rebuild();
  } catch (const EWrongDataFileException& e) {
    ShowLoadError(this, e.Message());
    // Back to the nuclide shown before; a second failure on the way back
    // stops here instead of going round.
    if (!FRestoring && previous.El != _NoRNXElement) {
      FRestoring = true;
      // Setting the panel back loads again through this method; if that load fails too, the nested
      // call finds FRestoring set and shows the empty table instead of going back once more.
      rnpDPUI->SetElementAndAMass(previous.El, previous.AMass);
      FRestoring = false;
    } else {
      // Nothing to go back to: show the empty table rather than stale rows.
      RebuildLists();
      Rebuild();
    }
  }
  // Not while the name box has focus, so text being typed is not overwritten.
  if (!leName->hasFocus()) leName->setText(rnpDPUI->RNXname());
  if (OnNuclideChanged) OnNuclideChanged();
}

// The trimmed text is matched by FindTypedNuclide. An unknown name, or one missing from the
// offered list, gives a message and keeps the current nuclide; a match already shown loads
// nothing, and the box just gets the panel's name for it.
void MaterialsPage::ChooseTypedName() {
  const QString typed = leName->text().trimmed();
  const Nuclide* r = FindTypedNuclide(typed);
  QString message;
  if (!r) message = UnknownNuclideMessage(typed, rnpDPUI->Selector().RNXList().Texts());
  else if (rnpDPUI->Selector().RNXList().IndexOf(r->RNXname()) < 0) message = NotOfferedMessage(*r);
  if (message.isEmpty()) {
    if (rnpDPUI->RNXname() != r->RNXname()) rnpDPUI->SetElementAndAMass(r->Element, r->AMass);
    leName->setText(rnpDPUI->RNXname());
  }
  lNameMessage->setText(message);
  lNameMessage->setVisible(!message.isEmpty());
  // Selected whole, so the next name typed replaces it.
  leName->selectAll();
}

void MaterialsPage::ShowSetNuclide() {
  // Without a nuclide index the dialog is not offered.
  if (!NuclideIndex::HasItems()) return;
  auto* dlg = new SetNuclideDialog(*rnpDPUI, this);
  // The dialog deletes itself on close, and Apply runs only on accept; open returns at once.
  dlg->setAttribute(Qt::WA_DeleteOnClose);
  connect(dlg, &QDialog::accepted, this, [dlg] { dlg->Apply(); });
  dlg->open();
}

// Refills both material lists from Data with every row checked; with nothing loaded they stay
// empty.
void MaterialsPage::RebuildLists() {
  QStringList items;
  clbDPUIInhalCompound->BeginUpdate();
  clbDPUIInhalCompound->Clear();
  if (Data && Data->IsLoaded()) Data->GetCompoundsList(ipInhalation, items);
  for (const QString& s : items) {
    const int i = clbDPUIInhalCompound->AddItem(s);
    // Inhaled rows of one character or fewer are disabled, and Choice counts a disabled row as
    // unchecked.
    clbDPUIInhalCompound->SetItemEnabled(i, s.size() > 1);
    clbDPUIInhalCompound->SetChecked(i, true);
  }
  clbDPUIInhalCompound->EndUpdate();
  items.clear();
  clbDPUIIngestCompound->BeginUpdate();
  clbDPUIIngestCompound->Clear();
  if (Data && Data->IsLoaded()) Data->GetCompoundsList(ipIngestion, items);
  for (const QString& s : items) clbDPUIIngestCompound->SetChecked(clbDPUIIngestCompound->AddItem(s), true);
  clbDPUIIngestCompound->EndUpdate();
  // The public data have no injection and aerosols of 1 µm only.
  CollectAMADBoxes();
  // Only Fgr13 data limit these controls: injection is disabled when that set has no injection
  // rows, and each size box is disabled where HasAerosolSize finds no values. Other data keep all
  // of them enabled.
  const bool fgr13 = Data && DataSourceOf(*Data) == DataSource::Fgr13;
  const bool noInjection = fgr13 && Data->InjectDataCount() == 0;
  cbDPUIInject->setEnabled(!noInjection);
  cbDPUIInject->setToolTip(noInjection ? QStringLiteral("The data set has no injection coefficients") : QString());
  for (int z = 0; z < AMADCount; ++z) {
    if (!DPUI_AMADArr[z]) continue;
    const bool has = !fgr13 || HasAerosolSize(*Data, z);
    DPUI_AMADArr[z]->setEnabled(has);
    // Enabled boxes get the group's tip back.
    DPUI_AMADArr[z]->setToolTip(has ? gbDPUIAMAD->toolTip()
                                    : QStringLiteral("The data set has no values for this particle size"));
  }
}

// A snapshot of the page's controls for the table builders. Disabled controls count as unchecked,
// so a checked injection or size box that the data set lacks adds nothing. Age falls back to 0
// when the combo has no current item (-1), and Digits is set only with preferences.
MaterialsChoice MaterialsPage::Choice() const {
  MaterialsChoice ch;
  ch.Age = std::max(0, cbAge->currentIndex());
  ch.DoseUnit = ducbDPUIUnit->Value();
  ch.ActivityUnit = aucbDPUIUnit->Value();
  ch.Injection = cbDPUIInject->isChecked() && cbDPUIInject->isEnabled();
  for (int i = 0; i < clbDPUIIngestCompound->Count(); ++i) ch.Ingested.push_back(clbDPUIIngestCompound->GetChecked(i));
  for (int i = 0; i < clbDPUIInhalCompound->Count(); ++i)
    ch.Inhaled.push_back(clbDPUIInhalCompound->GetChecked(i) && clbDPUIInhalCompound->GetItemEnabled(i));
  for (int z = 0; z < AMADCount; ++z)
    ch.AMAD[z] = DPUI_AMADArr[z] && DPUI_AMADArr[z]->isChecked() && DPUI_AMADArr[z]->isEnabled();
  ch.ShowOrgans = aShowEquivalentDoses->isChecked();
  if (ProgramPreference) ch.Digits = ProgramPreference->Digits();
  return ch;
}

// Fills DPUI_AMADArr on the first call from each box's Tag, ignoring tags outside 0 to AMADCount -
// 1; later calls return at once because slot 0 is set.
void MaterialsPage::CollectAMADBoxes() {
  if (DPUI_AMADArr[0] == nullptr) {
    // The boxes are collected by their Tag at start-up; before that, straight from the group.
    for (QCheckBox* b : gbDPUIAMAD->findChildren<QCheckBox*>()) {
      const int tag = b->property("Tag").toInt();
      if (tag >= 0 && tag < AMADCount) DPUI_AMADArr[tag] = b;
    }
  }
}

// The one place the table is filled. Without loaded data it is built from an empty
// NuclideDoseData, so no rows of an earlier nuclide remain.
void MaterialsPage::Rebuild() {
  CollectAMADBoxes();
  if (Data && Data->IsLoaded()) BuildMaterialsTable(*Data, Choice(), sgDPUI->Data());
  else BuildMaterialsTable(NuclideDoseData(), Choice(), sgDPUI->Data());
  FitMaterialColumn();
  UpdateSampleNotice();
  UpdateChartAction();
}

// Works through the action so that its state, the buttons and the grid agree: a call with the
// other state sets the action, whose toggled signal calls back here with equal states, and only
// that second pass does the work.
void MaterialsPage::ShowEquivalentDoses(bool show) {
  if (aShowEquivalentDoses->isChecked() != show) {
    aShowEquivalentDoses->setChecked(show);  // comes back here through its toggled signal
    return;
  }
  ShowMaterialsOrgans(sgDPUI->Data(), show);
  FitMaterialColumn();
  sbPlusDPUI->setVisible(!show);
  sbMinusDPUI->setVisible(show);
  // The grid must redraw its formats, since column 1's bold cream look depends on the action's
  // state.
  sgDPUI->FormatsChanged();
  UpdateChartAction();
}

bool MaterialsPage::eventFilter(QObject* o, QEvent* e) {
  // The base filter is still called, so the resize reaches the grid.
  if (o == sgDPUI && e->type() == QEvent::Resize) FitMaterialColumn();
  return QWidget::eventFilter(o, e);
}

// Sizes column 0 to its widest painted text plus 12 pixels, growing into the viewport's spare
// width up to MaterialColWidth. With text 150 and MaterialColWidth 300: room 200 gives 200, room
// 100 gives 162, room 400 gives 300; text wider than the cap fixes the column at MaterialColWidth.
void MaterialsPage::FitMaterialColumn() {
  GridStore& g = sgDPUI->Data();
  // With no inner columns the widths are left as they are.
  if (g.ColCount() <= g.FixedCols()) return;
  const QFontMetrics fm(sgDPUI->FixedCellsFormat().Normal.Font.ToFont());
  int text = 0;
  for (int r = g.FixedRows(); r < g.RowCount(); ++r)
    text = std::max(text, fm.horizontalAdvance(StripMarkupTags(sgDPUI->PaintedText(0, r)).simplified()));
  int others = 0;
  for (int c = 1; c <= g.FixedCols(); ++c) others += std::max(0, g.ColWidth(c)) + g.GridLineWidth();
  const int room = sgDPUI->viewport()->width() - others - g.GridLineWidth();
  g.SetColWidth(0, std::clamp(room, std::min(text + 12, MaterialColWidth), MaterialColWidth));
}

void MaterialsPage::SetAllAMAD(bool on) {
  // One rebuild for all eleven boxes.
  FSettingAllAMAD = true;
  for (QCheckBox* b : DPUI_AMADArr)
    if (b) b->setChecked(on);
  FSettingAllAMAD = false;
  Rebuild();
}

bool MaterialsPage::AnyAMADChecked() const {
  for (QCheckBox* b : DPUI_AMADArr)
    if (b && b->isChecked()) return true;
  return false;
}

bool MaterialsPage::AnyInhaledChecked() const {
  for (int i = 0; i < clbDPUIInhalCompound->Count(); ++i)
    if (clbDPUIInhalCompound->GetChecked(i)) return true;
  return false;
}

void MaterialsPage::UpdateSampleNotice() {
  // Data without a loaded set is still asked for its source; without Data the notice shows
  // Unmarked.
  ShowDataSource(lSampleNotice, Data ? DataSourceOf(*Data) : DataSource::Unmarked);
}

// Units come from the preferences when present, else from the combos; age -1 becomes 0.
QString MaterialsPage::CopyText() const {
  const DoseUnitKind du = ProgramPreference ? ProgramPreference->DPUIDoseUnit() : ducbDPUIUnit->Value();
  const ActivityUnitKind au = ProgramPreference ? ProgramPreference->DPUIActivityUnit() : aucbDPUIUnit->Value();
  return MaterialsCopyText(sgDPUI->Data(), rnpDPUI->RNXname(), std::max(0, cbAge->currentIndex()), du, au,
                           SourceFoot());
}

QString MaterialsPage::SourceFoot() const {
  return DataSourceFoot(Data ? DataSourceOf(*Data) : DataSource::Unmarked);
}

PageTable MaterialsPage::ExportTable(bool pointDecimals) const {
  // The override object lives until the method returns, covering the table's formatting.
  const DecimalPointOverride point(pointDecimals);
  // Without loaded data an empty NuclideDoseData is exported.
  const NuclideDoseData none;
  return MaterialsPageTable(Data && Data->IsLoaded() ? *Data : none, Choice(), rnpDPUI->RNXname(), SourceFoot());
}

void MaterialsPage::CopyToClipboard() { QApplication::clipboard()->setText(CopyText()); }

// A chart needs equivalent doses shown and loaded data; MaterialsOrganChart then decides from the
// grid's current row.
bool MaterialsPage::ChartData(OrganChartData& chart) const {
  if (!aShowEquivalentDoses->isChecked() || !Data || !Data->IsLoaded()) return false;
  return MaterialsOrganChart(*Data, Choice(), sgDPUI->Row(), rnpDPUI->RNXname(), chart);
}

void MaterialsPage::UpdateChartAction() {
  OrganChartData chart;
  // A chart is built just to learn whether one exists for the current row.
  aDPUIChart->setEnabled(ChartData(chart));
}

void MaterialsPage::ShowChart() {
  OrganChartData chart;
  if (!ChartData(chart)) return;
  // An open chart dialog is closed before the new one opens, so only one shows.
  if (ChartDialog) ChartDialog->close();
  ChartDialog = new OrganChartDialog(chart, rnpDPUI->RNXname(), this);
  ChartDialog->open();
}

}  // namespace kdv

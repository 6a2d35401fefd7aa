/*
 * Builds and runs a tool dialog that edits an AdvancedFilter through five criterion tabs: mass
 * number, decay chain, mode of decay, half-life and spectrum. Each control handler writes straight
 * into the filter, unless FLoading is set while the dialog itself is filling controls from the
 * filter. A NuclidePanel's OnFilterChanged callback is taken over, so each filter change refreshes
 * the radionuclide and element result lists and rebuilds the spectrum-lines grid, and then calls
 * the callback it replaced. The spectrum-lines grid sits in an optional wide part beside the
 * Spectrum tab and is built only after the dialog has first been shown. EditAdvFilterDlg creates,
 * runs and tears down the dialog and keeps the last tab and width in the filter.
 */
#include "nuclidepick/widgets/AdvancedFilterDialog.h"

#include "help/HelpContext.h"
#include "help/HelpWindow.h"
#include "controls/CheckListBox.h"
#include "controls/FloatEdit.h"
#include "controls/IntegerEdit.h"
#include "controls/PageScrollArea.h"
#include "text/widgets/ReportError.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/widgets/FilteredLinesDialog.h"
#include "nuclidepick/widgets/MarkupCaption.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "settings/Units.h"
#include "text/MarkupText.h"
#include "text/widgets/MarkupRenderer.h"

#include <QActionGroup>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kdv {

namespace {

// RAII: while alive, control handlers see FLoading and keep out.
struct Loading {
  // The previous value is kept and restored, not simply cleared, because guards nest: LoadControls
  // holds one while LoadDecayLists and LoadHalfLife create their own, and the inner guard must not
  // clear the flag before the outer one ends.
  explicit Loading(bool& f) : F(f), Old(f) { F = true; }
  ~Loading() { F = Old; }
  bool& F;
  bool Old;
};

// Each call returns a new format list, which is shared by the two criteria columns of the spectrum
// grid and the energy column of the lines grid. Each AddValue ties a pattern to a magnitude bound,
// and SetDefaultFormat gives the pattern used when no bound applies.
std::shared_ptr<FloatFormats> CriteriaFormats() {
  auto l = std::make_shared<FloatFormats>();
  l->SetDefaultFormat(QStringLiteral("0.####e-0"));
  l->AddValue(QStringLiteral("0.######"), 0.01);
  l->AddValue(QStringLiteral("0.#####"), 0.1);
  l->AddValue(QStringLiteral("0.####"), 1);
  l->AddValue(QStringLiteral("0.###"), 10);
  l->AddValue(QStringLiteral("0.##"), 100);
  l->AddValue(QStringLiteral("0.#"), 1000);
  l->AddValue(QStringLiteral("0.####e-0"), 10000);
  return l;
}

// Units items drawn centred in their rectangle.
class CenteredDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // The base class fills the option first, and only the alignment is overridden, so font, colours
  // and text stay as the style sets them.
  void initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const override {
    QStyledItemDelegate::initStyleOption(o, i);
    o->displayAlignment = Qt::AlignCenter;
  }
};

// The name table holds one row of XJTimeUnitCount short names per language. For example, unit 2 of
// language 1 is found at XJTimeUnitCount + 2.
QString TimeUnitName(LanguageId lang, int u) {
  return QString::fromUtf8(TimeUnitShortNames[int(lang) * XJTimeUnitCount + u]);
}

// Fixed cells whose text is markup: the grid keeps the plain text (copies,
// screen readers), the picture is drawn from the markup.
void DrawMarkupFixedCells(GridView* g, std::function<QString(int col, int row)> markup) {
  // Both grid handlers are replaced by assignment, so any handler set on the grid before this call
  // is dropped. Each handler gets its own copy of the markup function.
  g->Events().OnGetFixedCellFormat = [markup](int col, int row, DrawCellFormat& f, QRect&, GridDrawState&,
                                             QString&) {
    // A cell with empty markup keeps the grid's own text drawing; the draw handler below also
    // returns early for such cells.
    if (!markup(col, row).isEmpty()) f.DefaultDrawText = false;
  };
  g->Events().OnDrawCell = [g, markup](QPainter& p, int col, int row, const QRect& rect, GridDrawState) {
    const QString m = markup(col, row);
    if (m.isEmpty()) return;
    p.save();
    p.setFont(g->font());
    p.setPen(g->palette().color(QPalette::WindowText));
    // The rectangle is inset 3 px on the left and 2 px on the right, so a 100 px cell leaves 95 px
    // for the markup.
    QRect r = rect.adjusted(3, 0, -2, 0);
    MarkupParams params;
    params.MeasureOnly = true;
    // The first pass only measures the text. If the measured width is 45 of those 95 px, the left
    // edge moves right by 25, which centres the text horizontally.
    const MarkupResult size = DrawMarkupText(p, m, r, params);
    if (size.Width < r.width()) r.setLeft(r.left() + (r.width() - size.Width) / 2);
    DrawMarkupCentered(p, m, r);
    p.restore();
  };
}

// The plain titles become the grid's cell text. LineTitleMarkup below is drawn over them only for
// the energy and Δ columns; its empty entries leave the plain text drawn as usual.
const char* const LineTitles[6] = {"No", "Radionuclide", "Half-life", "Energy (Ei), MeV", "Di, MeV / trans.", ""};
const char16_t* const LineTitleMarkup[6] = {u"", u"", u"", u"Energy<br>(E<sub>i</sub>), MeV",
                                            u"Δ<sub>i</sub>, MeV /<br>trans.", u""};

}  // namespace

// ---------------------------------------------------------------- advanced form

AdvancedFilterDialog::AdvancedFilterDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Advanced radionuclide filter"));
  SetHelpContext(this, hcAdvancedFilter);
  InstallHelpKey(this);
  // A tool window that stays on top of its parent and offers only a close button.
  setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowCloseButtonHint);
  // On a screen smaller than the dialog its body scrolls.
  auto* h = new QHBoxLayout(ScrollBody(this));
  // The outer row holds the fixed-width left column and, when shown, the spectrum-lines group that
  // takes all extra width.
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  auto* left = new QWidget(this);
  h->addWidget(left);
  auto* lv = new QVBoxLayout(left);
  lv->setContentsMargins(4, 4, 4, 4);
  pcFilter = new QTabWidget(left);
  pcFilter->setUsesScrollButtons(false);
  pcFilter->setElideMode(Qt::ElideNone);
  lv->addWidget(pcFilter);
  // The build order sets the tab indices. PageChanged compares them with pgSpectrum, and
  // EditAdvFilterDlg stores and restores them through FFormLastPage.
  BuildAMassPage();
  BuildChainPage();
  BuildDecayPage();
  BuildHalfLifePage();
  BuildSpectrumPage();
  // Scroll buttons and eliding are off, so the left column must be wide enough for the full tab
  // bar. It uses at least NarrowWidth, or the bar's hint plus 12 px when that is wider.
  FNarrowWidth = std::max<int>(NarrowWidth, pcFilter->tabBar()->sizeHint().width() + 12);
  left->setFixedWidth(FNarrowWidth);
  auto* row = new QHBoxLayout;
  cbFilterEnabled = EnabledBox(left);
  row->addWidget(cbFilterEnabled);
  row->addStretch();
  bbMoreLess = new QToolButton(left);
  bbMoreLess->setText(QStringLiteral("Spectrum lines list"));
  bbMoreLess->setAccessibleName(QStringLiteral("Spectrum lines list"));
  bbMoreLess->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  bbMoreLess->setArrowType(Qt::RightArrow);
  row->addWidget(bbMoreLess);
  lv->addLayout(row);
  // The results tabs are added to lv after the Enabled/lines row. The Close button is appended to
  // that row afterwards, so it stays at the right of the row.
  BuildResults(left);
  bbClose = new QPushButton(QStringLiteral("Close"), left);
  // Enter in a number field commits the field; it does not close the dialog.
  bbClose->setAutoDefault(false);
  row->addWidget(bbClose);
  connect(bbClose, &QPushButton::clicked, this, [this] {
    // A field whose text cannot be taken keeps the dialog open and says why (once).
    for (NumberEditBase* e : findChildren<NumberEditBase*>())
      if (!e->InputAcceptable()) {
        // The dialog switches tabs only when the field sits directly on a tab page. A field nested
        // deeper just takes focus.
        if (QWidget* page = e->parentWidget(); page && pcFilter->indexOf(page) >= 0) pcFilter->setCurrentWidget(page);
        e->setFocus(Qt::OtherFocusReason);
        // Only the first field that cannot take its text is reported; the dialog stays open and
        // accept is not reached.
        e->CommitInput(false);
        return;
      }
    accept();
  });
  BuildLines();
  // The lines group gets stretch 1, so when the window is resized in wide mode the extra width
  // goes to it and the left column keeps its fixed width.
  h->addWidget(gbSpectrumLines, 1);
  gbSpectrumLines->hide();
  // The dialog starts narrow; ApplyWidth widens it when the lines list is shown.
  resize(FNarrowWidth, ClientHeight);

  connect(cbFilterEnabled, &QCheckBox::toggled, this, [this](bool v) {
    if (!FLoading && FFilter) FFilter->SetEnabled(v);
  });
  connect(bbMoreLess, &QToolButton::clicked, this, [this] {
    // The new width mode is the opposite of what is visible now, and it is also remembered so that
    // leaving and re-entering the Spectrum tab restores it.
    FIsMoreWidth = !gbSpectrumLines->isVisible();
    ApplyWidth(FIsMoreWidth);
  });
  connect(pcFilter, &QTabWidget::currentChanged, this, &AdvancedFilterDialog::PageChanged);
  // Called once by hand so that the lines button's visibility matches the first tab, since
  // currentChanged has not fired yet.
  PageChanged(pcFilter->currentIndex());
  // Runs the lines-selection form modally by default. The member can be replaced so that
  // ExecLinesSelection gets its answer some other way.
  ExecLinesForm = [](FilteredLinesDialog& f) { return f.exec() == QDialog::Accepted; };
}

AdvancedFilterDialog::~AdvancedFilterDialog() {
  // The panel's previous callback is put back only if SetAdvancedFilter took it over, so a dialog
  // without a panel leaves nothing to undo.
  if (FHooked && FPanel) FPanel->OnFilterChanged = SavedOnFilterChanged;
}

// With no panel attached, texts fall back to English.
LanguageId AdvancedFilterDialog::Language() const { return FPanel ? FPanel->Language() : l_English; }

QCheckBox* AdvancedFilterDialog::EnabledBox(QWidget* parent) {
  auto* cb = new QCheckBox(QStringLiteral("Enabled"), parent);
  // Every Enabled box recolours itself on each toggle. The extra call sets the colour for its
  // initial state.
  connect(cb, &QCheckBox::toggled, this, [this, cb] { ColorEnabled(cb); });
  ColorEnabled(cb);
  return cb;
}

void AdvancedFilterDialog::ColorEnabled(QCheckBox* cb) {
  QPalette pal = cb->palette();
  // A checked box is drawn navy; an unchecked one returns to the application's text colour rather
  // than staying at a stale value.
  pal.setColor(QPalette::WindowText, cb->isChecked() ? QColor(0, 0, 128) : QApplication::palette().color(QPalette::WindowText));
  // ButtonText is set to the same colour, so the label matches whichever role the style uses for
  // check box text.
  pal.setColor(QPalette::ButtonText, pal.color(QPalette::WindowText));
  cb->setPalette(pal);
}

void AdvancedFilterDialog::BuildAMassPage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  g->addWidget(new QLabel(QStringLiteral("Min")), 0, 1, Qt::AlignCenter);
  g->addWidget(new QLabel(QStringLiteral("Max")), 0, 2, Qt::AlignCenter);
  g->addWidget(new QLabel(QStringLiteral("Enabled")), 1, 0);
  g->addWidget(new QLabel(QStringLiteral("Mass number")), 2, 0);
  cbMinAMass = new QCheckBox(page);
  cbMaxAMass = new QCheckBox(page);
  cbMinAMass->setAccessibleName(QStringLiteral("Mass number, Min enabled"));
  cbMaxAMass->setAccessibleName(QStringLiteral("Mass number, Max enabled"));
  g->addWidget(cbMinAMass, 1, 1, Qt::AlignCenter);
  g->addWidget(cbMaxAMass, 1, 2, Qt::AlignCenter);
  seMinAMass = new IntegerEdit(page);
  seMaxAMass = new IntegerEdit(page);
  // Both edits are clamped to the full range that MassNumberFilter allows.
  for (IntegerEdit* e : {seMinAMass, seMaxAMass}) {
    e->SetMinValue(MassNumberFilter::Lowest);
    e->SetMaxValue(MassNumberFilter::Highest);
    e->SetMinValueEnabled(true);
    e->SetMaxValueEnabled(true);
  }
  seMinAMass->setAccessibleName(QStringLiteral("Mass number, Min"));
  seMaxAMass->setAccessibleName(QStringLiteral("Mass number, Max"));
  g->addWidget(seMinAMass, 2, 1);
  g->addWidget(seMaxAMass, 2, 2);
  g->setRowStretch(3, 1);
  connect(cbMinAMass, &QCheckBox::toggled, this, [this](bool v) {
    // Every handler in this dialog checks FLoading and FFilter. Before SetAdvancedFilter FFilter
    // is null, and while controls are being loaded their own signals must not write back into the
    // filter.
    if (!FLoading && FFilter) FFilter->AMass().SetMinEnabled(v);
  });
  connect(cbMaxAMass, &QCheckBox::toggled, this, [this](bool v) {
    if (!FLoading && FFilter) FFilter->AMass().SetMaxEnabled(v);
  });
  seMinAMass->OnChange = [this] {
    if (!FLoading && FFilter) FFilter->AMass().SetMinValue(seMinAMass->Value());
  };
  seMaxAMass->OnChange = [this] {
    if (!FLoading && FFilter) FFilter->AMass().SetMaxValue(seMaxAMass->Value());
  };
  pcFilter->addTab(page, QStringLiteral("Mass number"));
}

void AdvancedFilterDialog::BuildChainPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  // The lambda builds one group box and stores the new widgets through the reference parameters
  // into the member pointers. anc picks whether its handlers act on Ancestors or on Daughters.
  auto make = [this, page, v](const QString& title, QCheckBox*& cb, CheckListBox*& clb, bool anc) {
    auto* gb = new QGroupBox(title, page);
    auto* gv = new QHBoxLayout(gb);
    cb = EnabledBox(gb);
    cb->setAccessibleName(title + QStringLiteral(", Enabled"));
    clb = new CheckListBox(gb);
    clb->SetColumns(2);
    clb->setAccessibleName(title);
    // Items 0 to 4 stand for counts; item i matches bit i of the filter's CountSet, which
    // LoadControls reads back.
    for (int i = 0; i < 5; ++i) clb->AddItem(QString::number(i), i);
    // Five items in two columns take three rows of 20 px, plus 12 px for the frame.
    clb->setFixedHeight(3 * 20 + 12);
    clb->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    gv->addWidget(cb);
    gv->addWidget(clb, 1);
    v->addWidget(gb);
    QCheckBox* box = cb;
    CheckListBox* list = clb;
    connect(box, &QCheckBox::toggled, this, [this, anc](bool on) {
      if (FLoading || !FFilter) return;
      anc ? FFilter->Ancestors().SetEnabled(on) : FFilter->Daughters().SetEnabled(on);
    });
    list->OnClickCheck = [this, anc](CheckListBox* l, int i) {
      if (FLoading || !FFilter) return;
      // Both chain filters are reached through their common CountFilter base, so one toggle
      // routine serves either list.
      CountFilter& f = anc ? static_cast<CountFilter&>(FFilter->Ancestors())
                                 : static_cast<CountFilter&>(FFilter->Daughters());
      ToggleCount(f, i, l->GetChecked(i));
    };
  };
  make(QStringLiteral("Ancestors"), cbAncEnabled, clbAnc, true);
  make(QStringLiteral("Daughters"), cbDghtEnabled, clbDght, false);
  v->addStretch();
  pcFilter->addTab(page, QStringLiteral("Decay chain"));
}

void AdvancedFilterDialog::BuildDecayPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  cbDecayEnabled = EnabledBox(page);
  cbDecayEnabled->setAccessibleName(QStringLiteral("Mode of decay, Enabled"));
  v->addWidget(cbDecayEnabled);
  auto* op = new QGroupBox(QStringLiteral("Operation"), page);
  auto* oh = new QHBoxLayout(op);
  rbOr = new QRadioButton(QStringLiteral("Or"), op);
  rbAnd = new QRadioButton(QStringLiteral("And"), op);
  auto* group = new QButtonGroup(op);
  // The button ids are the FilterOperation values themselves, so the idToggled handler can cast
  // the id straight back.
  group->addButton(rbOr, foOr);
  group->addButton(rbAnd, foAnd);
  oh->addWidget(rbOr);
  oh->addWidget(rbAnd);
  v->addWidget(op);
  auto* lists = new QHBoxLayout;
  clbInclude = new CheckListBox(page);
  clbInclude->setAccessibleName(QStringLiteral("Include"));
  // Five Include items against four Only items; LoadDecayLists loops over exactly these counts.
  for (const char* s : {"Alpha", "Beta —", "Beta +", "IT", "SF"}) clbInclude->AddItem(QString::fromUtf8(s));
  clbOnly = new CheckListBox(page);
  clbOnly->setAccessibleName(QStringLiteral("Only"));
  for (const char* s : {"Alpha only", "Beta —  only", "Beta +  only", "IT only"}) clbOnly->AddItem(QString::fromUtf8(s));
  lists->addWidget(clbInclude);
  lists->addWidget(clbOnly);
  v->addLayout(lists, 1);
  connect(cbDecayEnabled, &QCheckBox::toggled, this, [this](bool on) {
    if (!FLoading && FFilter) FFilter->Decay().SetEnabled(on);
  });
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    // A change of button fires idToggled for both the button turned off and the one turned on, so
    // only the one turned on is acted on.
    if (FLoading || !FFilter || !on) return;
    FFilter->Decay().SetOperation(FilterOperation(id));
    // The Include/Only check states and whether the Only list is shown are derived from the
    // operation, so they are reloaded after it changes.
    LoadDecayLists();
  });
  clbInclude->OnClickCheck = [this](CheckListBox* l, int i) {
    if (!FLoading && FFilter) ToggleDecayInclude(FFilter->Decay(), i, l->GetChecked(i));
  };
  clbOnly->OnClickCheck = [this](CheckListBox* l, int i) {
    if (!FLoading && FFilter) ToggleDecayOnly(FFilter->Decay(), i, l->GetChecked(i));
  };
  pcFilter->addTab(page, QStringLiteral("Mode of decay"));
}

void AdvancedFilterDialog::BuildHalfLifePage() {
  auto* page = new QWidget;
  auto* g = new QGridLayout(page);
  g->setHorizontalSpacing(3);
  g->addWidget(new QLabel(QStringLiteral("Min")), 1, 1, 1, 2, Qt::AlignCenter);
  g->addWidget(new QLabel(QStringLiteral("Max")), 1, 3, 1, 2, Qt::AlignCenter);
  g->setContentsMargins(4, 6, 4, 4);
  g->addWidget(new QLabel(QStringLiteral("Enabled")), 2, 0);
  cbMinHL = new QCheckBox(page);
  cbMaxHL = new QCheckBox(page);
  cbMinHL->setAccessibleName(QStringLiteral("Half-life, Min enabled"));
  cbMaxHL->setAccessibleName(QStringLiteral("Half-life, Max enabled"));
  g->addWidget(cbMinHL, 2, 1, 1, 2, Qt::AlignCenter);
  g->addWidget(cbMaxHL, 2, 3, 1, 2, Qt::AlignCenter);
  g->addWidget(new MarkupCaption(QStringLiteral("T<sub>1/2</sub>"), page), 3, 0);
  // The λ row has no units combo, unlike the T1/2 row above it.
  g->addWidget(new MarkupCaption(QStringLiteral("λ<sub>r</sub>, d<sup>−1</sup>"), page), 4, 0);
  auto edit = [page](const QString& name) {
    auto* e = new FloatEdit(page);
    e->FloatFormatList().SetDefaultFormat(QStringLiteral("0.###e-0"));
    e->FloatFormatList().AddValue(QStringLiteral("0.###"), 1);
    e->FloatFormatList().AddValue(QStringLiteral("0.###e-0"), 1000);
    e->SetIncrement(1);
    e->SetMinValue(0);
    // Both fields accept values from 0 to 1e30.
    e->SetMaxValue(1e30);
    e->SetMinValueEnabled(true);
    e->SetMaxValueEnabled(true);
    e->setAccessibleName(name);
    e->setMinimumWidth(62);
    e->SetUpDownButtons(false);
    return e;
  };
  auto units = [page](const QString& name) {
    auto* c = new QComboBox(page);
    c->setItemDelegate(new CenteredDelegate(c));
    c->setAccessibleName(name);
    c->setFixedWidth(40);
    return c;
  };
  feMinHL = edit(QStringLiteral("T1/2, Min"));
  feMaxHL = edit(QStringLiteral("T1/2, Max"));
  cbMinHLUnits = units(QStringLiteral("T1/2, Min units"));
  cbMaxHLUnits = units(QStringLiteral("T1/2, Max units"));
  feMinL = edit(QStringLiteral("λr, d−1, Min"));
  feMaxL = edit(QStringLiteral("λr, d−1, Max"));
  g->addWidget(feMinHL, 3, 1);
  g->addWidget(cbMinHLUnits, 3, 2);
  g->addWidget(feMaxHL, 3, 3);
  g->addWidget(cbMaxHLUnits, 3, 4);
  g->addWidget(feMinL, 4, 1);
  g->addWidget(feMaxL, 4, 3);
  bbSetAutoMinMax = new QPushButton(QStringLiteral("Set 'Min' && 'Max' values from database"), page);
  bbSetAutoMinMax->setAccessibleName(QStringLiteral("Set 'Min' & 'Max' values from database"));
  g->addWidget(bbSetAutoMinMax, 5, 0, 1, 5);
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  g->setRowStretch(6, 1);

  connect(cbMinHL, &QCheckBox::toggled, this, [this](bool on) {
    if (!FLoading && FFilter) FFilter->HalfLifeTime().SetMinEnabled(on);
  });
  connect(cbMaxHL, &QCheckBox::toggled, this, [this](bool on) {
    if (!FLoading && FFilter) FFilter->HalfLifeTime().SetMaxEnabled(on);
  });
  // The loop wires the Min and Max columns the same way; min picks which side of the half-life
  // filter each handler writes.
  for (bool min : {true, false}) {
    FloatEdit* value = min ? feMinHL : feMaxHL;
    FloatEdit* lambda = min ? feMinL : feMaxL;
    QComboBox* unit = min ? cbMinHLUnits : cbMaxHLUnits;
    value->OnChange = [this, min, value] {
      if (FLoading || !FFilter) return;
      auto& f = FFilter->HalfLifeTime();
      min ? f.SetMinValue(float(value->Value())) : f.SetMaxValue(float(value->Value()));
      // After a new half-life only the λ field is reloaded, since the filter derives it from the
      // value; reloading the edited field would disturb typing.
      LoadHalfLife(min, false, false, true);
    };
    lambda->OnChange = [this, min, lambda] {
      if (FLoading || !FFilter) return;
      auto& f = FFilter->HalfLifeTime();
      min ? f.SetMinLambda(float(lambda->Value())) : f.SetMaxLambda(float(lambda->Value()));
      // A new λ makes the filter recompute both the half-life value and its unit, so those two are
      // reloaded.
      LoadHalfLife(min, true, true, false);
    };
    connect(unit, &QComboBox::currentIndexChanged, this, [this, min](int i) {
      // An index below zero, as a combo reports when cleared, is ignored.
      if (FLoading || !FFilter || i < 0) return;
      auto& f = FFilter->HalfLifeTime();
      min ? f.SetMinUnits(DurationUnit(i)) : f.SetMaxUnits(DurationUnit(i));
      // A new unit changes the value shown and the λ, so both are reloaded from the filter.
      LoadHalfLife(min, true, false, true);
    });
  }
  connect(bbSetAutoMinMax, &QPushButton::clicked, this, [this] {
    if (!FFilter) return;
    FFilter->HalfLifeTime().SetAutoMinMaxValues();
    // Both sides are reloaded in full, since the filter may have changed every value and unit.
    LoadHalfLife(true, true, true, true);
    LoadHalfLife(false, true, true, true);
  });
  pcFilter->addTab(page, QStringLiteral("Half-life"));
}

void AdvancedFilterDialog::BuildSpectrumPage() {
  auto* page = new QWidget;
  auto* v = new QVBoxLayout(page);
  v->setSpacing(2);
  cbSpectrumEnabled = EnabledBox(page);
  cbSpectrumEnabled->setAccessibleName(QStringLiteral("Spectrum, Enabled"));
  v->addWidget(cbSpectrumEnabled);
  sgExtSpectrum = new GridView(page);
  sgExtSpectrum->setAccessibleName(QStringLiteral("Spectrum"));
  GridStore& d = sgExtSpectrum->Data();
  // Columns are: 0 fixed caption, 1 check box, 2 Min, 3 Max, 4 a disabled filler with width -1.
  d.SetSize(5, SpectrumOptionCount);
  d.SetFixedRows(0);
  d.SetFixedCols(1);
  d.SetDefaultRowHeight(18);
  d.SetColValueType(1, vtBoolean);
  d.SetColValueType(2, vtFloat);
  d.SetColValueType(3, vtFloat);
  const int check = sgExtSpectrum->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4;
  d.SetColWidth(0, 48);
  d.SetColWidth(1, check);
  d.SetColWidth(2, 66);
  d.SetColWidth(3, 66);
  d.SetColEnabled(4, false);
  d.SetColWidth(4, -1);
  FloatData fd;
  fd.MinValue = 0;
  fd.MaxValue = 1e6;
  fd.MinEnabled = fd.MaxEnabled = true;
  fd.FormatList = CriteriaFormats();
  d.SetFloatColData(2, fd);
  d.SetFloatColData(3, fd);
  // The grid keeps the plain captions for copying, and the markup captions are drawn over them in
  // column 0.
  for (int r = 0; r < SpectrumOptionCount; ++r) d.SetCell(0, r, SpectrumRowPlainCaption(r));
  sgExtSpectrum->SetOptions(XJDefaultGridOptions | XJGridOpt(xjgoEditing) | XJGridOpt(xjgoTabs));
  DrawMarkupFixedCells(sgExtSpectrum, [](int col, int row) { return col == 0 ? SpectrumRowMarkupCaption(row) : QString(); });
  sgExtSpectrum->Events().OnGetFloatData = [](int, int row, FloatData& data) {
    // Rows whose criterion is a percentage are capped at 100 instead of the column's 1e6.
    if (SpectrumRowIsPercent(row)) data.MaxValue = 100;
  };
  // The lines list reads the options and bounds even while the criterion is
  // off, when the panel has nothing to refresh: then rebuild it here.
  sgExtSpectrum->Events().OnSetBoolean = [this](int, int row, bool on) {
    if (FLoading || !FFilter) return;
    // FRefreshes goes up each time RefreshResults runs. If the filter change made the panel
    // refresh, RefreshResults has already rebuilt the lines; only when the count is unchanged is
    // the rebuild done here.
    const int seen = FRefreshes;
    ToggleSpectrumOption(FFilter->Spectrum(), row, on);
    if (seen == FRefreshes) RebuildLinesList();
  };
  sgExtSpectrum->Events().OnSetFloat = [this](int col, int row, double value) {
    if (FLoading || !FFilter) return;
    const int seen = FRefreshes;
    // col != 2 selects the Max side, so column 2 writes Min and column 3 writes Max.
    SetSpectrumCellValue(FFilter->Spectrum(), row, col != 2, value);
    // The row is read back from the filter, so the grid shows the value the filter kept rather
    // than the one typed.
    LoadSpectrumRow(row);
    if (seen == FRefreshes) RebuildLinesList();
  };
  auto* titles = new QHBoxLayout;
  // The indent of 48 px caption plus the check column plus 3 px puts the Min and Max labels over
  // grid columns 2 and 3.
  titles->setContentsMargins(48 + check + 3, 0, 0, 0);
  auto* lMin = new QLabel(QStringLiteral("Min"), page);
  auto* lMax = new QLabel(QStringLiteral("Max"), page);
  lMin->setFixedWidth(66);
  lMax->setFixedWidth(66);
  lMin->setAlignment(Qt::AlignCenter);
  lMax->setAlignment(Qt::AlignCenter);
  titles->addWidget(lMin);
  titles->addWidget(lMax);
  titles->addStretch();
  v->addLayout(titles);
  v->addWidget(sgExtSpectrum, 1);
  connect(cbSpectrumEnabled, &QCheckBox::toggled, this, [this](bool on) {
    if (!FLoading && FFilter) FFilter->Spectrum().SetEnabled(on);
  });
  pcFilter->addTab(page, QStringLiteral("Spectrum"));
}

void AdvancedFilterDialog::BuildResults(QWidget* left) {
  pcFilterResult = new QTabWidget(left);
  auto page = [this](const QString& title, QListWidget*& lb, QLabel*& count, int columns) {
    auto* w = new QWidget;
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(2, 2, 2, 2);
    lb = new QListWidget(w);
    lb->setFlow(QListView::TopToBottom);
    lb->setWrapping(true);
    lb->setResizeMode(QListView::Adjust);
    // This first grid width splits the narrow width into equal columns, four for radionuclides and
    // eight for elements. RefreshResults later widens the radionuclide columns to fit the longest
    // name.
    lb->setGridSize(QSize((NarrowWidth - 30) / columns, 16));
    lb->setUniformItemSizes(true);
    lb->setAccessibleName(title);
    count = new QLabel(w);
    count->setAlignment(Qt::AlignCenter);
    v->addWidget(lb, 1);
    v->addWidget(count);
    pcFilterResult->addTab(w, title);
  };
  page(QStringLiteral("Radionuclides"), lbRNX, lRNXCount, 4);
  page(QStringLiteral("Elements"), lbElements, lElCount, 8);
  left->layout()->addWidget(pcFilterResult);
}

void AdvancedFilterDialog::BuildLines() {
  gbSpectrumLines = new QGroupBox(QStringLiteral("Spectrum lines"), this);
  auto* v = new QVBoxLayout(gbSpectrumLines);
  rgSpectrumFilter = new QWidget(gbSpectrumLines);
  rgSpectrumFilter->setAccessibleName(QStringLiteral("Kind of lines"));
  // The filter is installed on the group and on each radio, so a right-click anywhere on the kind
  // selector opens the lines-selection form (see eventFilter).
  rgSpectrumFilter->installEventFilter(this);
  auto* rh = new QHBoxLayout(rgSpectrumFilter);
  rh->setContentsMargins(0, 0, 0, 0);
  auto* group = new QButtonGroup(rgSpectrumFilter);
  const char16_t* letters[3] = {u"α", u"β", u"γ"};
  for (int i = 0; i < 3; ++i) {
    rbKind[i] = new QRadioButton(QString::fromUtf16(letters[i]), rgSpectrumFilter);
    QFont f = rbKind[i]->font();
    f.setItalic(true);
    rbKind[i]->setFont(f);
    rbKind[i]->installEventFilter(this);
    // Button ids 0 to 2 are the LinesKind values, in the order α, β, γ.
    group->addButton(rbKind[i], i);
    rh->addWidget(rbKind[i]);
  }
  rbKind[0]->setChecked(true);
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool on) {
    if (on) SetLinesKind(LinesKind(id));
  });
  v->addWidget(rgSpectrumFilter);

  sgTotalSpectrum = new GridView(gbSpectrumLines);
  sgTotalSpectrum->setAccessibleName(QStringLiteral("Spectrum lines"));
  GridStore& d = sgTotalSpectrum->Data();
  d.SetSize(6, 2);
  d.SetFixedRows(1);
  d.SetFixedCols(1);
  d.SetDefaultRowHeight(18);
  // The header row is 34 px tall, so the two-line markup titles of the energy and Δ columns fit.
  d.SetRowHeight(0, 34);
  const int widths[6] = {36, 74, 70, 70, 74, -1};
  for (int c = 0; c < 6; ++c) {
    d.SetColWidth(c, widths[c]);
    d.SetCell(c, 0, QString::fromLatin1(LineTitles[c]));
  }
  d.SetColValueType(3, vtFloat);
  d.SetColValueType(4, vtFloat);
  FloatData fd;
  fd.FormatList = CriteriaFormats();
  d.SetFloatColData(3, fd);
  // Column 4 gets its own format list rather than the criteria formats used by column 3.
  fd.FormatList = std::make_shared<FloatFormats>();
  fd.FormatList->SetDefaultFormat(QStringLiteral("0.#####e-0"));
  d.SetFloatColData(4, fd);
  // The grid starts with one body row numbered 1; FillLinesGrid keeps that row when there are no
  // lines.
  d.SetCell(0, 1, QStringLiteral("1"));
  sgTotalSpectrum->SetOptions(XJDefaultGridOptions | XJGridOpt(xjgoRowSelect));
  DrawMarkupFixedCells(sgTotalSpectrum, [](int col, int row) {
    return row == 0 && col < 6 ? QString::fromUtf16(LineTitleMarkup[col]) : QString();
  });
  v->addWidget(sgTotalSpectrum, 1);
  lSpectrumList = new QLabel(gbSpectrumLines);
  lSpectrumList->setAlignment(Qt::AlignCenter);
  v->addWidget(lSpectrumList);

  pmLines = new QMenu(sgTotalSpectrum);
  QMenu* sortBy = pmLines->addMenu(QStringLiteral("Sort by"));
  auto* sorts = new QActionGroup(sortBy);
  // The tags are the sort codes passed to SetSortCol. Periodic-table order is the order the scan
  // produces and starts checked.
  const std::pair<const char*, int> items[4] = {
      {"periodic table", lsNatural}, {"half-life", lsHalfLife}, {"energy", lsEnergy}, {"energy • yield", lsEnergyYield}};
  for (const auto& [text, tag] : items) {
    QAction* a = sortBy->addAction(QString::fromUtf8(text));
    a->setCheckable(true);
    a->setChecked(tag == lsNatural);
    a->setData(tag);
    sorts->addAction(a);
    connect(a, &QAction::triggered, this, [this, sort = tag] { SetSortCol(sort); });
  }
  // SetSortCol expects the Sort by submenu to be the first action of this menu.
  pmLines->addSeparator();
  QAction* copy = pmLines->addAction(QStringLiteral("Copy to clipboard"));
  connect(copy, &QAction::triggered, this, [this] { sgTotalSpectrum->CopyToClipboard(true, false); });
  sgTotalSpectrum->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgTotalSpectrum, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& p) { pmLines->popup(sgTotalSpectrum->mapToGlobal(p)); });
}

bool AdvancedFilterDialog::eventFilter(QObject* o, QEvent* e) {
  // Context menus are taken from the kind group and from any radio button the filter is installed
  // on. The event is consumed, so no default menu appears.
  if (e->type() == QEvent::ContextMenu && (o == rgSpectrumFilter || qobject_cast<QRadioButton*>(o))) {
    ExecLinesSelection();
    return true;
  }
  return QDialog::eventFilter(o, e);
}

void AdvancedFilterDialog::SetAdvancedFilter(AdvancedFilter& filter, NuclidePanel* panel) {
  FFilter = &filter;
  // The panel must be set before the combos are filled, because Language reads the panel.
  FPanel = panel;
  {
    // Filling the combos emits currentIndexChanged; the guard keeps those signals from writing
    // units into the filter.
    Loading guard(FLoading);
    for (QComboBox* c : {cbMinHLUnits, cbMaxHLUnits}) {
      c->clear();
      for (int u = 0; u < XJTimeUnitCount; ++u) c->addItem(TimeUnitName(Language(), u));
    }
  }
  LoadControls();
  if (panel) {
    // The panel's previous callback is kept, and RefreshResults calls it after its own work, so
    // the panel's earlier listener still runs. The destructor restores it.
    SavedOnFilterChanged = panel->OnFilterChanged;
    FHooked = true;
    panel->OnFilterChanged = [this] { RefreshResults(); };
    // Fills the result lists at once instead of waiting for the first filter change.
    RefreshResults();
  }
}

void AdvancedFilterDialog::LoadControls() {
  // FFilter must already be set; the method dereferences it without checking.
  Loading guard(FLoading);
  AdvancedFilter& f = *FFilter;
  cbFilterEnabled->setChecked(f.Enabled());
  cbMinAMass->setChecked(f.AMass().MinEnabled());
  cbMaxAMass->setChecked(f.AMass().MaxEnabled());
  seMinAMass->SetValue(f.AMass().MinValue());
  seMaxAMass->SetValue(f.AMass().MaxValue());
  cbAncEnabled->setChecked(f.Ancestors().Enabled());
  cbDghtEnabled->setChecked(f.Daughters().Enabled());
  for (int i = 0; i < 5; ++i) {
    // Bit i of CountSet checks item i. For example, a CountSet of 0b00101 checks items 0 and 2.
    clbAnc->SetChecked(i, f.Ancestors().CountSet() & (1u << i));
    clbDght->SetChecked(i, f.Daughters().CountSet() & (1u << i));
  }
  cbDecayEnabled->setChecked(f.Decay().Enabled());
  (f.Decay().Operation() == foAnd ? rbAnd : rbOr)->setChecked(true);
  LoadDecayLists();
  cbMinHL->setChecked(f.HalfLifeTime().MinEnabled());
  cbMaxHL->setChecked(f.HalfLifeTime().MaxEnabled());
  LoadHalfLife(true, true, true, true);
  LoadHalfLife(false, true, true, true);
  cbSpectrumEnabled->setChecked(f.Spectrum().Enabled());
  for (int r = 0; r < SpectrumOptionCount; ++r) LoadSpectrumRow(r);
}

void AdvancedFilterDialog::LoadDecayLists() {
  Loading guard(FLoading);
  const DecayChecks c = DecayChecksOf(FFilter->Decay());
  for (int i = 0; i < 5; ++i) clbInclude->SetChecked(i, c.Include[i]);
  for (int k = 0; k < 4; ++k) clbOnly->SetChecked(k, c.Only[k]);
  // The Only list is hidden when DecayChecksOf says so for the current operation.
  clbOnly->setVisible(c.OnlyVisible);
}

// The flags choose which of the value, units and λ controls of one side are overwritten. Handlers
// pass false for the control the user is editing.
void AdvancedFilterDialog::LoadHalfLife(bool min, bool value, bool units, bool lambda) {
  Loading guard(FLoading);
  const auto& f = FFilter->HalfLifeTime();
  if (value) (min ? feMinHL : feMaxHL)->SetValue(min ? f.MinValue() : f.MaxValue());
  if (units) (min ? cbMinHLUnits : cbMaxHLUnits)->setCurrentIndex(min ? f.MinUnits() : f.MaxUnits());
  if (lambda) (min ? feMinL : feMaxL)->SetValue(min ? f.MinLambda() : f.MaxLambda());
}

void AdvancedFilterDialog::LoadSpectrumRow(int r) {
  Loading guard(FLoading);
  const auto& s = FFilter->Spectrum();
  GridStore& d = sgExtSpectrum->Data();
  // Bit r of the spectrum options is the check box of row r.
  d.SetBoolean(1, r, s.Options() & (1u << r));
  d.SetFloat(2, r, SpectrumCellValue(s, r, false));
  d.SetFloat(3, r, SpectrumCellValue(s, r, true));
}

void AdvancedFilterDialog::RefreshResults() {
  // Counted on every call, including with no panel, so the spectrum handlers can tell whether a
  // refresh already happened during their filter change.
  ++FRefreshes;
  if (FPanel) {
    const NuclideFilter& pf = FPanel->Filter();
    // Updates are suspended while the list is cleared and refilled, so it is repainted once.
    lbRNX->setUpdatesEnabled(false);
    lbRNX->clear();
    const QStringList names = pf.FullRNXList().Texts();
    lbRNX->addItems(names);
    // Columns as wide as the widest name of the index, so that no name is cut short.
    if (FNameColumn == 0) {
      int widest = 0;
      const QFontMetrics fm(lbRNX->font());
      for (int i = 0; i < NuclideIndex::ItemCount(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(NuclideIndex::GetItem(i)->RNXname()));
      FNameColumn = std::max((FNarrowWidth - 30) / 4, widest + 12);
      lbRNX->setGridSize(QSize(FNameColumn, lbRNX->gridSize().height()));
    }
    lbRNX->setUpdatesEnabled(true);
    QStringList els;
    // The last element code is excluded from the scan.
    for (int el = 0; el < RNXElementCount - 1; ++el)
      if (pf.FullElementSet().Contains(el)) els << ElementSymbol(ChemicalElement(el));
    lbElements->clear();
    lbElements->addItems(els);
    lRNXCount->setText(FilterCountText(Language(), ckRadionuclides, FPanel->RNXCount()));
    lElCount->setText(FilterCountText(Language(), ckElements, FPanel->ElCount()));
  }
  RebuildLinesList();
  // Runs after the dialog's own refresh, so the chained listener sees the updated lists.
  if (SavedOnFilterChanged) SavedOnFilterChanged();
}

void AdvancedFilterDialog::MarkLoaded() {
  // Only the first show triggers a build; later shows return here, and filter changes rebuild the
  // list themselves.
  if (FIsLoaded) return;
  FIsLoaded = true;
  RebuildLinesList();
}

void AdvancedFilterDialog::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  MarkLoaded();
}

void AdvancedFilterDialog::RebuildLinesList() {
  // Nothing is built before the first show or without a filter, so a hidden dialog does no scan.
  if (!FIsLoaded || !FFilter) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  lSpectrumList->clear();
  SpectrumLinesScan scan;
  scan.Kind = FKind;
  scan.BetaSet = FBetaSet;
  scan.GammaSet = FGammaSet;
  scan.Language = Language();
  static const NuclideList none;
  // Without a panel an empty static list is scanned, which yields an empty result.
  const NuclideList& list = FPanel ? FPanel->Selector().RNXList() : none;
  FLines = ScanSpectrumLines(list, scan, FFilter->Spectrum(), &FSpectra);
  // Periodic-table order is the order the scan produces, so only the other sort orders need a
  // sort.
  if (FSortCol != lsNatural) SortSpectrumLines(FLines.Lines, FSortCol);
  FillLinesGrid();
  QApplication::restoreOverrideCursor();
  QPalette pal = lSpectrumList->palette();
  pal.setColor(QPalette::WindowText,
               FLines.TooLong ? QColor(0, 0, 255) : QApplication::palette().color(QPalette::WindowText));
  lSpectrumList->setPalette(pal);
  lSpectrumList->setText(SpectrumLinesCountText(Language(), FLines));
}

void AdvancedFilterDialog::FillLinesGrid() {
  GridStore& d = sgTotalSpectrum->Data();
  d.BeginUpdate();
  const int n = int(FLines.Lines.size());
  // One row for each line plus the header, and at least two rows, so an empty result still leaves
  // one blank body row.
  d.SetRowCount(std::max(2, n + 1));
  for (int i = 0; i < n; ++i) {
    const SpectrumLine& l = FLines.Lines[i];
    const int r = i + 1;
    d.SetCell(0, r, QString::number(r));
    d.SetCell(1, r, l.Name);
    d.SetCell(2, r, l.HalfLife);
    d.SetFloat(3, r, l.E);
    d.SetFloat(4, r, l.Yield);
    // Column 5 has width -1 and is not shown; its value is written with 7 significant digits.
    d.SetCell(5, r, QString::number(l.Lr, 'g', 7));  // hidden: the sort works on the lines themselves
  }
  if (n == 0)
    for (int c = 0; c < 6; ++c) d.SetCell(c, 1, c == 0 ? QStringLiteral("1") : QString());
  d.EndUpdate();
}

void AdvancedFilterDialog::SetSortCol(int col) {
  FSortCol = col;
  // The checks are set again here so that a sort chosen from code also shows in the menu.
  for (QAction* a : pmLines->actions().value(0)->menu()->actions()) a->setChecked(a->data().toInt() == col);
  // The natural order exists only as scan output, so it needs a new scan; the other orders sort
  // the lines already held.
  if (col == lsNatural) return RebuildLinesList();
  SortSpectrumLines(FLines.Lines, col);
  FillLinesGrid();
}

void AdvancedFilterDialog::SetLinesKind(LinesKind k) {
  FKind = k;
  // Setting the radio only when it is not yet checked avoids a second round through the idToggled
  // handler when the call came from that handler.
  if (!rbKind[k]->isChecked()) rbKind[k]->setChecked(true);
  RebuildLinesList();
}

void AdvancedFilterDialog::SetRadiationSets(uint16_t beta, uint16_t gamma) {
  FBetaSet = beta;
  FGammaSet = gamma;
  RebuildLinesList();
}

bool AdvancedFilterDialog::ExecLinesSelection() {
  FilteredLinesDialog form(Language(), FBetaSet, FGammaSet, this);
  form.adjustSize();
  // The form opens just below the kind selector.
  form.move(rgSpectrumFilter->mapToGlobal(QPoint(0, rgSpectrumFilter->height() + 1)));
  // A cancelled form leaves both radiation sets unchanged and returns false.
  if (!ExecLinesForm(form)) return false;
  SetRadiationSets(form.BetaSet(), form.GammaSet());
  return true;
}

void AdvancedFilterDialog::ApplyWidth(bool wide) {
  bbMoreLess->setArrowType(wide ? Qt::LeftArrow : Qt::RightArrow);
  gbSpectrumLines->setVisible(wide);
  // Height stays at least ClientHeight in either width.
  resize(wide ? CurrentWideWidth() : FNarrowWidth, std::max(height(), ClientHeight));
  if (wide && screen()) {
    const QRect s = screen()->availableGeometry();
    // When widening pushes the frame past the screen's right edge, the window moves left so that
    // it ends 5 px inside, but never past the screen's left edge. For example, with a right edge
    // of 1919 and a frame width of 700, x becomes 1214.
    if (frameGeometry().right() > s.right()) move(std::max(s.left(), s.right() - 5 - frameGeometry().width()), y());
  }
  FitWindowToScreen(this);
}

void AdvancedFilterDialog::PageChanged(int index) {
  const bool spectrum = index == pgSpectrum;
  bbMoreLess->setVisible(spectrum);
  // Leaving the Spectrum tab collapses the lines group but keeps FIsMoreWidth, so returning to the
  // tab widens the dialog again.
  if (spectrum && FIsMoreWidth) ApplyWidth(true);
  else if (!spectrum && gbSpectrumLines->isVisible()) ApplyWidth(false);
  FLastPage = index;
}

void AdvancedFilterDialog::SetIsMoreWidth(bool v) {
  if (v == FIsMoreWidth) return;
  FIsMoreWidth = v;
  // On any other tab only the flag changes; PageChanged applies it when the Spectrum tab is
  // opened.
  if (pcFilter->currentIndex() == pgSpectrum) ApplyWidth(v);
}

std::function<void(AdvancedFilterDialog&)>& AdvFilterDialogShownHook() {
  // Empty unless something assigns it; EditAdvFilterDlg calls it only when it is set.
  static std::function<void(AdvancedFilterDialog&)> hook;
  return hook;
}

void EditAdvFilterDlg(AdvancedFilter& filter, NuclidePanel* panel, QWidget* parent) {
  // Spectrum data is created on first use only when there are nuclides and no spectra yet. A read
  // error is reported and the dialog still opens.
  if (NuclideIndex::SpectraData().empty() && NuclideIndex::HasItems()) {
    try {
      NuclideIndex::CreateRNXSpectraData();
    } catch (const EDecayDataReadError& e) {
      ReportError(parent, e.Message(), ErrorBox{e.Caption()});
    }
  }
  AdvancedFilterDialog form(parent);
  form.SetAdvancedFilter(filter, panel);
  // A stored page outside the tab range is clamped. For example, 7 with five tabs becomes 4.
  form.pcFilter->setCurrentIndex(std::clamp(filter.FFormLastPage, 0, form.pcFilter->count() - 1));
  // Set after the page, so that a wide mode applies at once when the restored page is Spectrum.
  form.SetIsMoreWidth(filter.FFormIsMoreWidth);
  if (auto& hook = AdvFilterDialogShownHook()) {
    // Queued, so the hook runs from inside exec's event loop once the dialog is running, rather
    // than before it is shown.
    QMetaObject::invokeMethod(&form, [&form, &hook] { hook(form); }, Qt::QueuedConnection);
  }
  form.exec();
  // Tab and width mode are written back to the filter for the next time the dialog opens.
  filter.FFormLastPage = form.pcFilter->currentIndex();
  filter.FFormIsMoreWidth = form.IsMoreWidth();
}

}  // namespace kdv

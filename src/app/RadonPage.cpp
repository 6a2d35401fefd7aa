/*
 * Builds the radon page: the radio group picks one of four table kinds in RadonData, which fills
 * the bound grid and writes the caption, while the page wires actions, buttons, menu and the
 * grid's redrawing of its title row. Showing or hiding organ doses always passes through the
 * checkable action: both buttons trigger it, and its toggled signal calls ShowOrganDoses, which
 * updates the data, swaps the buttons and refreshes the caption. SetUp binds the data; it unbinds
 * any earlier data, as the destructor does, so no data object is left holding the grid of a
 * destroyed page.
 */
#include "app/RadonPage.h"

#include "app/PageControls.h"
#include "app/RadonCaptionLabel.h"
#include "app/TableExport.h"
#include "dosedata/DoseTables.h"
#include "dosedata/RadonData.h"
#include "grid/widgets/GridView.h"
#include "settings/Units.h"
#include "text/widgets/EffectRadioGroup.h"
#include "text/widgets/MarkupRenderer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace kdv {

namespace {
// Background of the effective-dose title cell while organ doses are shown.
constexpr ColorCode Cream = XJRGB(255, 255, 204);

// The two gas tables: their titles take markup in columns 2 and 3 rather than 1 and 3.
bool IsGasType(RadonTableKind t) { return t == rdtRadonGasAlone || t == rdtThoronGasAlone; }
}  // namespace

RadonPage::RadonPage(QWidget* parent) : QWidget(parent), TitleFont(FontData().ToFont()) {
  setObjectName(QStringLiteral("RadonPage"));
  aShowRadonEquivalentDoses = new QAction(QStringLiteral("Show Equivalent Doses"), this);
  aShowRadonEquivalentDoses->setObjectName(QStringLiteral("aShowRadonEquivalentDoses"));
  aShowRadonEquivalentDoses->setCheckable(true);
  connect(aShowRadonEquivalentDoses, &QAction::toggled, this, [this](bool on) { ShowOrganDoses(on); });
  aRadonCopy2Clipboard = new QAction(CopyToClipboardIcon(), QStringLiteral("Copy to Clipboard"), this);
  aRadonCopy2Clipboard->setObjectName(QStringLiteral("aRadonCopy2Clipboard"));
  aRadonCopy2Clipboard->setToolTip(QStringLiteral("Copy to Clipboard "));
  aRadonCopy2Clipboard->setShortcut(QKeySequence::Copy);
  // Fires only while a widget carrying the action has focus; the grid gets it below, so Ctrl+C
  // copies from the grid.
  aRadonCopy2Clipboard->setShortcutContext(Qt::WidgetShortcut);
  connect(aRadonCopy2Clipboard, &QAction::triggered, this, [this] { CopyToClipboard(); });

  rgRadon = new EffectRadioGroup(this);
  rgRadon->setObjectName(QStringLiteral("rgRadon"));
  rgRadon->SetCaption(QStringLiteral("Displayed Data"));
  // The order must match RadonTableKind: rgRadonClick casts the item index straight to it.
  rgRadon->SetItems({QStringLiteral("Dose coefficients for radon gas Rn-222 (radon)"),
                     QStringLiteral("Dose coefficients for radon gas Rn-220 (thoron)"),
                     QStringLiteral("Doses per exposure to radon Rn-222 (radon) progeny "),
                     QStringLiteral("Doses per exposure to radon Rn-220 (thoron) progeny ")});
  rgRadon->SetColumns(2);
  rgRadon->SetItemIndex(0);
  rgRadon->OnClick = [this] { rgRadonClick(); };

  lRadonCaption = new RadonCaptionLabel(this);
  lRadonCaption->setObjectName(QStringLiteral("lRadonCaption"));

  auto speedButton = [this](const char* name, const QString& hint, const QIcon& icon) {
    return NewSpeedButton(this, name, hint, icon);
  };
  sbPlusRadon = speedButton("sbPlusRadon", QStringLiteral("Show equivalent doses to organs and tissues"),
                            ShowHideDosesIcon(true));
  sbMinusRadon = speedButton("sbMinusRadon", QStringLiteral("Hide equivalent doses to organs and tissues"),
                             ShowHideDosesIcon(false));
  // Only the plus button at first, matching the unchecked action.
  sbMinusRadon->setVisible(false);
  // Both buttons trigger the action, which flips its checked state and so toggles.
  connect(sbPlusRadon, &QToolButton::clicked, aShowRadonEquivalentDoses, &QAction::trigger);
  connect(sbMinusRadon, &QToolButton::clicked, aShowRadonEquivalentDoses, &QAction::trigger);
  SpeedButton4 = speedButton("SpeedButton4", QStringLiteral("Copy to Clipboard "), CopyToClipboardIcon());
  connect(SpeedButton4, &QToolButton::clicked, aRadonCopy2Clipboard, &QAction::trigger);

  lSampleNotice = NewSampleNotice(this, "lRadonSampleNotice");

  sgRadon = new GridView(this);
  sgRadon->setObjectName(QStringLiteral("sgRadon"));
  sgRadon->setAccessibleName(QStringLiteral("Radon data"));
  sgRadon->Data().SetDefaultColWidth(80);
  sgRadon->Data().SetDefaultRowHeight(20);
  sgRadon->Data().SetMergeCellStrings(false);
  pmRadon = new QMenu(this);
  pmRadon->setObjectName(QStringLiteral("pmRadon"));
  pmRadon->addAction(aShowRadonEquivalentDoses);
  pmRadon->addAction(aRadonCopy2Clipboard);
  // The save, print and PDF items go right after the copy item, each building the table afresh
  // through ExportTable.
  AddTableExportActions(pmRadon, aRadonCopy2Clipboard, this, [this](bool point) { return ExportTable(point); });
  sgRadon->addAction(aRadonCopy2Clipboard);
  sgRadon->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(sgRadon, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { pmRadon->popup(sgRadon->viewport()->mapToGlobal(pos)); });

  GridViewEvents& ev = sgRadon->Events();
  ev.OnGetFixedCellFormat = [this](int col, int row, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
    // Title cells wrap onto several lines.
    if (row == 0) f.MultiLine = true;
    if (!FData || !FData->ShowOrganDoses()) return;
    // The effective-dose column: 2 for radon gas, 1 for the other three tables.
    const int eCol = FData->RadonDataType() == rdtRadonGasAlone ? 2 : 1;
    if (col == eCol) {
      f.Font.Style |= FontStyleBit(fs_Bold);
      f.Color = Cream;
    }
  };
  ev.OnDrawCell = [this](QPainter& p, int col, int row, const QRect& rect, GridDrawState) {
    // Only title cells are redrawn, and only while a table is loaded.
    if (row != 0 || !FData || !FData->DataLoaded()) return;
    const bool gas = IsGasType(FData->RadonDataType());
    if (gas ? col != 2 && col != 3 : col != 1 && col != 3) return;
    QString text = sgRadon->Cells(col, row);
    bool changed = false;
    // Progeny titles: the first "m-3" gets a superscript exponent; later ones stay as plain text.
    if (!gas && text.contains(QLatin1String("m-3"))) {
      text.replace(text.indexOf(QLatin1String("m-3")), 3, QStringLiteral("m<sup>-3</sup>"));
      changed = true;
    }
    // Only the first "hT" gets the subscript T.
    if (text.contains(QLatin1String("hT"))) {
      text.replace(text.indexOf(QLatin1String("hT")), 2, QStringLiteral("h<sub>T</sub>"));
      changed = true;
    }
    // Gas titles without either pattern keep the grid's own drawing; the chosen progeny columns
    // are always redrawn, centred in TitleFont.
    if (!changed && gas) return;
    text = QStringLiteral("<p align=\"center\">") + text + QStringLiteral("</p>");
    // Drawn one pixel inside the cell's left, right and bottom edges.
    const QRect r = rect.adjusted(1, 0, -1, -1);
    const CellFormat& normal = sgRadon->FixedCellsFormat().Normal;
    p.save();
    p.fillRect(r, XJColorToQColor(normal.Color));
    QFont f = TitleFont;
    // The same bold rule as OnGetFixedCellFormat, so a redrawn cell matches the cells the grid
    // draws.
    if (FData->ShowOrganDoses() && col == (FData->RadonDataType() == rdtRadonGasAlone ? 2 : 1)) f.setBold(true);
    p.setFont(f);
    p.setPen(XJColorToQColor(normal.Font.Color));
    DrawMarkupCentered(p, text, r);
    p.restore();
  };

  auto* tools = new QHBoxLayout;
  tools->setSpacing(2);
  tools->addWidget(sbPlusRadon);
  tools->addWidget(sbMinusRadon);
  tools->addWidget(SpeedButton4);
  tools->addSpacing(12);
  tools->addWidget(lSampleNotice);
  tools->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(6, 6, 6, 6);
  page->setSpacing(4);
  rgRadon->setFixedHeight(70);
  {
    // Two columns of whole captions, also on a page that scrolls.
    int widest = 0;
    // Room for two columns of the widest caption: a widest button of 300 pixels gives a minimum of
    // 640.
    for (const QAbstractButton* b : rgRadon->findChildren<QAbstractButton*>()) widest = std::max(widest, b->sizeHint().width());
    rgRadon->setMinimumWidth(2 * widest + 40);
  }
  page->addWidget(rgRadon);
  page->addWidget(lRadonCaption);
  page->addLayout(tools);
  page->addWidget(sgRadon, 1);
}

RadonPage::~RadonPage() {
  // The data outlives the page, so it must drop its pointer to this grid.
  if (FData) FData->BindGrid(nullptr);
}

void RadonPage::SetUp(RadonData* data) {
  // Old data is unbound before the new is bound; a null pointer leaves the grid unbound and the
  // caption empty.
  if (FData) FData->BindGrid(nullptr);
  FData = data;
  if (FData) FData->BindGrid(&sgRadon->Data());
  UpdateCaption();
}

void RadonPage::UpdateCaption() {
  // The number of title columns changes with the table: start again at the first scrolling column.
  sgRadon->SetLeftCol(sgRadon->FixedCols());
  lRadonCaption->SetCaption(FData ? FData->Caption() : QString());
  // Why the file was refused, for whoever asks the notice for details.
  const QString reason = FData && !FData->DataLoaded() ? FData->LoadError() : QString();
  lRadonCaption->setToolTip(reason);
  lRadonCaption->setAccessibleDescription(reason);
  // Only loaded sample data shows the notice; a refused file shows its reason instead.
  lSampleNotice->setVisible(FData && FData->DataLoaded() && FData->IsSampleData());
  // Makes the grid fetch its cell formats again, so the bold and cream rule follows the new table
  // or state.
  sgRadon->FormatsChanged();
}

void RadonPage::rgRadonClick() {
  // A click with no data or no selected item (index -1) is ignored.
  if (!FData || rgRadon->ItemIndex() < 0) return;
  FData->SetRadonDataType(static_cast<RadonTableKind>(rgRadon->ItemIndex()));
  UpdateCaption();
}

void RadonPage::ShowOrganDoses(bool show) {
  // toggled fires only on a real change, so the second call finds the states equal and does the
  // work once.
  if (aShowRadonEquivalentDoses->isChecked() != show) {
    aShowRadonEquivalentDoses->setChecked(show);  // comes back here through its toggled signal
    return;
  }
  // The buttons swap even without data, keeping them in step with the action.
  if (FData) FData->SetShowOrganDoses(show);
  sbPlusRadon->setVisible(!show);
  sbMinusRadon->setVisible(show);
  UpdateCaption();
}

// Empty without data.
QString RadonPage::CopyText() const { return FData ? FData->CopyText(sgRadon->Data()) : QString(); }

PageTable RadonPage::ExportTable(bool pointDecimals) const {
  // Kept alive until return, so the data's ExportTable runs under the chosen decimal setting.
  const DecimalPointOverride point(pointDecimals);
  if (FData) return FData->ExportTable();
  // Without data an empty table, still named so a save dialog has a file name to suggest.
  PageTable none;
  none.Name = QStringLiteral("Radon");
  return none;
}

void RadonPage::CopyToClipboard() { QApplication::clipboard()->setText(CopyText()); }

}  // namespace kdv

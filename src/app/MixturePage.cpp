/*
 * The Mixture page: a grid of radionuclide rows, each with its element, mass, route, material,
 * particle size and intake, followed by a total row. The rows, their computed values and the copy
 * text all live in FTable, which works over the grid's cell data and the MixtureList it shares
 * with the rest of the program. The constructor builds the tool bars, the unit selectors, the
 * popup menu and the grid's looks, and SetUpGridEvents routes the grid's callbacks into FTable.
 * SetUp must run before unit changes recompute anything (FFilled). Each row operation goes through
 * FTable and then AfterRowOperation, and the dialogs are called through replaceable static
 * function objects.
 */
#include "app/MixturePage.h"

#include "help/HelpTopics.h"
#include "help/HelpWindow.h"
#include "app/MaterialItemDelegate.h"
#include "app/MaterialText.h"
#include "app/PageControls.h"
#include "app/TableExport.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/MixtureFile.h"
#include "dosedata/ViewerData.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "text/widgets/ReportError.h"
#include "settings/Preferences.h"
#include "controls/FloatEdit.h"
#include "settings/Units.h"
#include "controls/UnitComboBox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace kdv {

namespace {

// Light yellow marks the cells the user may edit, in the grid and in the two unit selectors alike.
constexpr ColorCode EditableColor = XJRGB(255, 255, 204);
// The selected cell, and the selected item of the unit drop-downs.
constexpr ColorCode SelectedColor = XJRGB(204, 255, 255);

// Built once, on the first call; the hint of the size column, shown on the title cell and on each
// row that allows a size.
const QString& SizeHintText() {
  static const QString t = AMADMeaning() + QStringLiteral("\r\nHelp, Key Terms: AMAD and AMTD");
  return t;
}

// The button images, drawn rather than shipped.
enum RowIconKind { riTop, riUp, riDown, riBottom, riAdd, riRemove, riClear, riCopy, riDoses };

// Draws a 16×16 icon on a transparent pixmap; each kind is a few filled rectangles, a triangle or
// lines, and nothing is loaded from disk.
QIcon RowIcon(RowIconKind kind) {
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::Antialiasing);
  const QColor navy(0, 0, 128);
  p.setPen(Qt::NoPen);
  p.setBrush(navy);
  // An up triangle has its apex at (8, y) and its base 6 px lower, from x 2 to 14; a down one is
  // the mirror image. For riUp, y = 2 gives an apex at (8, 2), a base at y 8, and the shaft below
  // runs from 8 to 14.
  auto triangle = [&](bool up, int y) {
    QPolygon t;
    if (up) t << QPoint(8, y) << QPoint(14, y + 6) << QPoint(2, y + 6);
    else t << QPoint(2, y) << QPoint(14, y) << QPoint(8, y + 6);
    p.drawPolygon(t);
  };
  switch (kind) {
    // A bar on top, an arrow under it, then a stem; riBottom draws the same shape upside down.
    case riTop:
      p.fillRect(2, 2, 12, 2, navy);
      triangle(true, 6);
      p.fillRect(6, 12, 4, 3, navy);
      break;
    case riUp:
      triangle(true, 2);
      p.fillRect(6, 8, 4, 6, navy);
      break;
    case riDown:
      p.fillRect(6, 2, 4, 6, navy);
      triangle(false, 8);
      break;
    case riBottom:
      p.fillRect(6, 1, 4, 3, navy);
      triangle(false, 4);
      p.fillRect(2, 12, 12, 2, navy);
      break;
    // Two grey list lines, a green plus on the right, then a third line under them.
    case riAdd:
      p.fillRect(2, 3, 8, 2, Qt::darkGray);
      p.fillRect(2, 7, 8, 2, Qt::darkGray);
      p.fillRect(10, 6, 6, 2, QColor(0, 128, 0));
      p.fillRect(12, 4, 2, 6, QColor(0, 128, 0));
      p.fillRect(2, 11, 12, 2, Qt::darkGray);
      break;
    case riRemove:
      p.fillRect(2, 3, 12, 2, Qt::darkGray);
      p.fillRect(2, 11, 12, 2, Qt::darkGray);
      p.fillRect(3, 7, 10, 2, QColor(192, 0, 0));
      break;
    // The braces scope the local pen; this case leaves its pen set, which is harmless because each
    // case is the painter's last use.
    case riClear: {
      QPen pen(QColor(192, 0, 0), 2.2);
      p.setPen(pen);
      p.drawLine(3, 3, 13, 13);
      p.drawLine(13, 3, 3, 13);
      break;
    }
    // Two overlapping outlined pages, with two text lines on the front one.
    case riCopy:
      p.setPen(QPen(Qt::black, 1));
      p.setBrush(Qt::white);
      p.drawRect(QRectF(1.5, 1.5, 8, 10));
      p.drawRect(QRectF(5.5, 4.5, 8, 10));
      p.drawLine(7, 8, 12, 8);
      p.drawLine(7, 11, 12, 11);
      break;
    case riDoses: {
      // A sum sign over a rule: the doses and their total.
      p.setPen(QPen(navy, 1.6));
      p.setBrush(Qt::NoBrush);
      p.drawPolyline(QPolygonF{QPointF(12, 2.5), QPointF(3.5, 2.5), QPointF(8, 7.5), QPointF(3.5, 12.5), QPointF(12, 12.5)});
      p.fillRect(2, 14, 12, 1, Qt::darkGray);
      break;
    }
  }
  return QIcon(pm);
}

// Returns the button unconnected; the caller hooks up its click. The hint serves as both the
// tooltip and the accessible name.
QToolButton* MakeButton(QToolBar* bar, const QString& name, const QString& hint, RowIconKind icon) {
  auto* b = new QToolButton(bar);
  b->setObjectName(name);
  b->setIcon(RowIcon(icon));
  b->setToolTip(hint);
  b->setAccessibleName(hint);
  b->setAutoRaise(true);
  // Tool buttons are left out of the Tab chain by default; every action must work without a mouse.
  b->setFocusPolicy(Qt::StrongFocus);
  bar->addWidget(b);
  return b;
}

}  // namespace

// By default it runs the add dialog. It returns whether the dialog was accepted and fills the list
// with the chosen nuclides, which tbAddRNClick then reads.
std::function<bool(const AddNuclidesSource&, std::vector<Nuclide*>&, QWidget*)> MixturePage::RunAddDialog =
    [](const AddNuclidesSource& s, std::vector<Nuclide*>& l, QWidget* parent) { return ExecAddRNuclides(s, l, parent); };

namespace {
// Shared by Open and Save, so each offers the same file types.
const QString MixtureFileFilter = QStringLiteral("Mixture files (*.tsv *.txt);;All files (*)");
}

// Returns an empty string on Cancel, which OpenMixture treats as nothing to do.
std::function<QString(QWidget*)> MixturePage::GetOpenMixtureName = [](QWidget* parent) {
  return QFileDialog::getOpenFileName(parent, QString::fromUtf8("Open mixture"), QString(), MixtureFileFilter);
};

// No is the default button, so pressing Enter keeps the list; the result is true only on Yes.
std::function<bool(QWidget*, const QString&)> MixturePage::ConfirmClear = [](QWidget* parent, const QString& q) {
  return QMessageBox::question(parent, QStringLiteral("Clear radionuclides list"), q, QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::No) == QMessageBox::Yes;
};

// FTable's initializer reads sgMixture, so sgMixture must be declared before FTable in the class,
// or it is not yet set when FTable is built.
MixturePage::MixturePage(MixtureList& list, QWidget* parent)
    : QWidget(parent), sgMixture(new GridView(this)), FList(list), FTable(sgMixture->Data(), list) {
  setObjectName(QStringLiteral("tsMixture"));
  sgMixture->setObjectName(QStringLiteral("sgMixture"));
  sgMixture->setAccessibleName(QStringLiteral("Radionuclides"));

  // Top line: row tool bars on the left, units and copy on the right.
  tbMoveRows = new QToolBar(this);
  tbMoveRows->setObjectName(QStringLiteral("tbMoveRows"));
  tbMoveRows->setIconSize(QSize(16, 16));
  tbTop = MakeButton(tbMoveRows, QStringLiteral("tbTop"), QStringLiteral("Move current row to the top"), riTop);
  tbUp = MakeButton(tbMoveRows, QStringLiteral("tbUp"), QStringLiteral("Move current row up"), riUp);
  tbDown = MakeButton(tbMoveRows, QStringLiteral("tbDown"), QStringLiteral("Move current row down"), riDown);
  tbBottom =
      MakeButton(tbMoveRows, QStringLiteral("tbBottom"), QStringLiteral("Move current row to the bottom"), riBottom);
  tbInsertIRows = new QToolBar(this);
  tbInsertIRows->setObjectName(QStringLiteral("tbInsertIRows"));
  tbInsertIRows->setIconSize(QSize(16, 16));
  tbAddRN = MakeButton(tbInsertIRows, QStringLiteral("tbAddRN"), QStringLiteral("Add radionuclides..."), riAdd);
  tbRemoveSelectedRN = MakeButton(tbInsertIRows, QStringLiteral("tbRemoveSelectedRN"),
                                  QStringLiteral("Remove selected radionuclide from the list"), riRemove);
  tbClearList =
      MakeButton(tbInsertIRows, QStringLiteral("tbClearList"), QStringLiteral("Clear radionuclides list"), riClear);

  // A tool bar of its own for the checkable doses button; its toggled state decides whether FTable
  // shows intakes and doses.
  tbDoses = new QToolBar(this);
  tbDoses->setObjectName(QStringLiteral("tbDoses"));
  tbDoses->setIconSize(QSize(16, 16));
  tbShowDoses = MakeButton(tbDoses, QStringLiteral("tbShowDoses"), QStringLiteral("Show intakes and doses"), riDoses);
  tbShowDoses->setCheckable(true);

  lMixtureUnits = new QLabel(QStringLiteral("Units"), this);
  lMixtureUnits->setObjectName(QStringLiteral("lMixtureUnits"));
  ducbMixtureUnit = new DoseUnitComboBox(this);
  ducbMixtureUnit->setObjectName(QStringLiteral("ducbMixtureUnit"));
  ducbMixtureUnit->setAccessibleName(QStringLiteral("Dose unit"));
  aucbMixtureUnit = new ActivityUnitComboBox(this);
  aucbMixtureUnit->setObjectName(QStringLiteral("aucbMixtureUnit"));
  aucbMixtureUnit->setAccessibleName(QStringLiteral("Activity unit"));
  lMixtureUnits->setBuddy(ducbMixtureUnit);
  // Both unit selectors get the same editable colours and the hand cursor.
  for (UnitComboBox* cb : {static_cast<UnitComboBox*>(ducbMixtureUnit),
                                    static_cast<UnitComboBox*>(aucbMixtureUnit)}) {
    cb->SetColor(XJColorToQColor(EditableColor));
    cb->SetDropDownColor(XJColorToQColor(EditableColor));
    cb->SetDropDownSelColor(XJColorToQColor(SelectedColor));
    cb->setCursor(Qt::PointingHandCursor);
  }
  // Sv and Bq stand until ApplyUnits brings in the saved units.
  ShowPageUnits(ducbMixtureUnit, aucbMixtureUnit, du_Sv, au_Bq);
  // The choice is stored as a preference when one exists, then the table recomputes; before SetUp,
  // UnitsChanged does nothing, yet the preference is still stored.
  connect(ducbMixtureUnit, &UnitComboBox::Change, this, [this] {
    if (ProgramPreference) ProgramPreference->SetMixtureDoseUnit(ducbMixtureUnit->Value());
    UnitsChanged();
  });
  connect(aucbMixtureUnit, &UnitComboBox::Change, this, [this] {
    if (ProgramPreference) ProgramPreference->SetMixtureActivityUnit(aucbMixtureUnit->Value());
    UnitsChanged();
  });

  // A single action serves the popup menu and the table export actions.
  aCopyToClipboard = new QAction(QStringLiteral("Copy to Clipboard"), this);
  aCopyToClipboard->setObjectName(QStringLiteral("aMixtureCopyToClipboard"));
  connect(aCopyToClipboard, &QAction::triggered, this, &MixturePage::CopyToClipboard);
  aAMADHelpContext = new QAction(QStringLiteral("Help"), this);
  aAMADHelpContext->setObjectName(QStringLiteral("aAMADHelpContext"));
  // Shown in the popup only over the size column (see ShowPopup).
  connect(aAMADHelpContext, &QAction::triggered, this,
          [] { ShowHelpTopic(QString::fromLatin1(AMADHelpTopic)); });
  pm_sgMixture = new QMenu(this);
  pm_sgMixture->setObjectName(QStringLiteral("pm_sgMixture"));
  pm_sgMixture->addAction(aCopyToClipboard);
  pm_sgMixture->addSeparator();
  aSaveMixture = pm_sgMixture->addAction(QString::fromUtf8("Save mixture\u2026"), this, &MixturePage::SaveMixture);
  aSaveMixture->setObjectName(QStringLiteral("aSaveMixture"));
  aOpenMixture = pm_sgMixture->addAction(QString::fromUtf8("Open mixture\u2026"), this, &MixturePage::OpenMixture);
  aOpenMixture->setObjectName(QStringLiteral("aOpenMixture"));
  pm_sgMixture->addSeparator();
  pm_sgMixture->addAction(aAMADHelpContext);
  // The export actions take a callback that builds the table with point decimals or with the copy
  // text's own decimals.
  AddTableExportActions(pm_sgMixture, aCopyToClipboard, this, [this](bool point) { return ExportTable(point); });

  // A copy button outside the tool bars, on the far right; like MakeButton's buttons it takes Tab
  // focus.
  SpeedButton3 = new QToolButton(this);
  SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
  SpeedButton3->setIcon(RowIcon(riCopy));
  SpeedButton3->setToolTip(QStringLiteral("Copy to Clipboard"));
  SpeedButton3->setAccessibleName(QStringLiteral("Copy to Clipboard"));
  SpeedButton3->setAutoRaise(true);
  SpeedButton3->setFocusPolicy(Qt::StrongFocus);
  connect(SpeedButton3, &QToolButton::clicked, this, &MixturePage::CopyToClipboard);

  connect(tbTop, &QToolButton::clicked, this, &MixturePage::tbTopClick);
  connect(tbUp, &QToolButton::clicked, this, &MixturePage::tbUpClick);
  connect(tbDown, &QToolButton::clicked, this, &MixturePage::tbDownClick);
  connect(tbBottom, &QToolButton::clicked, this, &MixturePage::tbBottomClick);
  connect(tbAddRN, &QToolButton::clicked, this, &MixturePage::tbAddRNClick);
  connect(tbRemoveSelectedRN, &QToolButton::clicked, this, &MixturePage::tbRemoveSelectedRNClick);
  connect(tbClearList, &QToolButton::clicked, this, &MixturePage::tbClearListClick);
  // toggled, not clicked: a screen reader's toggle action does not click.
  connect(tbShowDoses, &QToolButton::toggled, this, &MixturePage::tbShowDosesClick);

  auto* top = new QHBoxLayout;
  top->setContentsMargins(0, 0, 0, 0);
  top->addWidget(tbMoveRows);
  top->addWidget(tbInsertIRows);
  top->addWidget(tbDoses);
  top->addStretch(1);
  top->addWidget(lMixtureUnits);
  top->addWidget(ducbMixtureUnit);
  top->addWidget(NewUnitSlash(this, aucbMixtureUnit));
  top->addWidget(aucbMixtureUnit);
  top->addWidget(SpeedButton3);
  auto* v = new QVBoxLayout(this);
  v->setContentsMargins(4, 4, 4, 4);
  v->addLayout(top);
  v->addWidget(sgMixture, 1);
  // The tab order follows the top line from left to right, then goes to the grid.
  setTabOrder(tbTop, tbUp);
  setTabOrder(tbUp, tbDown);
  setTabOrder(tbDown, tbBottom);
  setTabOrder(tbBottom, tbAddRN);
  setTabOrder(tbAddRN, tbRemoveSelectedRN);
  setTabOrder(tbRemoveSelectedRN, tbClearList);
  setTabOrder(tbClearList, tbShowDoses);
  setTabOrder(tbShowDoses, ducbMixtureUnit);
  setTabOrder(ducbMixtureUnit, aucbMixtureUnit);
  setTabOrder(aucbMixtureUnit, SpeedButton3);
  setTabOrder(SpeedButton3, sgMixture);

  // The grid: editing in place, the looks of the page.
  sgMixture->SetOptions(XJDefaultGridOptions | XJGridOpt(xjgoEditing));
  // The current cell is shown in navy bold on the selection colour.
  sgMixture->SelectedCellFormat().Color = SelectedColor;
  sgMixture->SelectedCellFormat().Font.Color = clNavy;
  sgMixture->SelectedCellFormat().Font.Style |= FontStyleBit(fs_Bold);
  // The e title is long for its column: it wraps in the tall title row.
  sgMixture->FixedCellsFormat().Normal.MultiLine = true;
  sgMixture->FixedCellsFormat().Selected.MultiLine = true;
  sgMixture->FixedCellsFormat().Disabled.MultiLine = true;
  // Disabled title cells keep the normal title text colour instead of turning grey.
  sgMixture->FixedCellsFormat().Disabled.Font.Color = sgMixture->FixedCellsFormat().Normal.Font.Color;
  // The e column is not editable, yet its values must read as plainly as the rest.
  sgMixture->InnerCellsFormat().Disabled.Font.Color = clBlack;
  // The default policy delivers ContextMenu events, which eventFilter catches to show
  // pm_sgMixture.
  sgMixture->setContextMenuPolicy(Qt::DefaultContextMenu);
  // Mouse tracking on both the grid and its viewport makes MouseMove arrive with no button held,
  // which UpdateCursor needs.
  sgMixture->setMouseTracking(true);
  sgMixture->viewport()->setMouseTracking(true);
  // The viewport gets mouse moves, leaves and mouse context menus; the grid itself can get the
  // keyboard's context menu, so both are filtered.
  sgMixture->viewport()->installEventFilter(this);
  sgMixture->installEventFilter(this);
  FTable.SetupGrid();
  // Row 0 is the title row, made 36 px high so the wrapped e title fits.
  sgMixture->Data().SetRowHeight(0, 36);
  SetUpGridEvents();
  // Sets the move buttons for the starting current row.
  UpdateButtons();
}

MixturePage::~MixturePage() = default;

// Each callback asks FTable what to allow, list or write; the page keeps only the drawing state
// for the material column.
void MixturePage::SetUpGridEvents() {
  GridViewEvents& ev = sgMixture->Events();
  // FTable alone decides which cells open an editor.
  ev.OnCanEditShow = [this](int c, int r, bool& can) { can = FTable.CanEditShow(c, r); };
  ev.OnGetStringList = [this](int c, int r, QStringList& l) { l = FTable.PickList(c, r); };
  // The same items as the plain list, with an empty second part, for the material delegate's
  // combo.
  ev.OnGetExtStringList = [this](int c, int r, std::vector<ExtChoice>& l) {
    l.clear();
    for (const QString& s : FTable.PickList(c, r)) l.push_back({s, QString()});
  };
  // The columns from element to size drop down in the editable colour; the material list is
  // left-aligned.
  ev.OnGetComboBoxFormat = [](int c, int, GridViewEvents::ComboBoxFormat& f) {
    if (c >= mcElement && c <= mcSize) f.DropDownColor = EditableColor;
    if (c == mcMaterial) f.Alignment = f.DropDownAlignment = haLeft;
  };
  // Rows below DataRowCount are entries; rows from there on are the total, drawn in bold and never
  // coloured as editable.
  ev.OnGetInnerCellFormat = [this](int c, int r, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
    const bool entry = r < FTable.DataRowCount();
    if (entry && ((c >= mcElement && c <= mcSize) || c == mcIntakeValue)) f.Color = EditableColor;
    if (!entry) f.Font.Style |= FontStyleBit(fs_Bold);
    // The total's note is longer than its cell: cut with an ellipsis, whole in the hint.
    if (!entry && c == mcElement) f.UseEllipsis = true;
    // The material text is drawn by OnDrawCell, so its font and colour are kept here for it to
    // use.
    if (c == mcMaterial) {
      f.HorzAlignment = haLeft;
      f.DefaultDrawText = false;
      FMaterialFont = f.Font.ToFont();
      FMaterialColor = XJColorToQColor(f.Font.Color);
    }
  };
  // The same for the selected cell, so the current material cell is drawn with the selection's
  // font and colour.
  ev.OnGetSelectedCellFormat = [this](int c, int, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
    if (c == mcMaterial) {
      f.HorzAlignment = haLeft;
      f.DefaultDrawText = false;
      FMaterialFont = f.Font.ToFont();
      FMaterialColor = XJColorToQColor(f.Font.Color);
    }
  };
  ev.OnDrawCell = [this](QPainter& p, int c, int r, const QRect& rect, GridDrawState state) {
    // A triangle marks the current row: with a 20 px row the points are (left+4, bottom−3),
    // (left+4, top+3) and (left+11, top+10).
    if (c == mcMarker && r >= 1 && r == sgMixture->Row()) {
      p.save();
      p.setPen(palette().color(QPalette::WindowText));
      p.setBrush(Qt::black);
      const QPolygon t{QPoint(rect.left() + 4, rect.bottom() - 3), QPoint(rect.left() + 4, rect.top() + 3),
                       QPoint(rect.left() + 11, rect.top() + rect.height() / 2)};
      p.drawPolygon(t);
      p.restore();
    } else if (c == mcMaterial && r >= 1) {
      // While the focused material cell is being edited, the editor covers it, so nothing is drawn
      // under it.
      if (sgMixture->EditorMode() && (state & xjgdFocused)) return;
      QFont f = FMaterialFont;
      if (state & xjgdFocused) f.setBold(true);
      p.save();
      p.setPen(FMaterialColor);
      p.setClipRect(rect);
      // Drawn inside the rect less 1 px on the right and bottom, clipped to the cell.
      DrawMaterialText(p, rect.adjusted(0, 0, -1, -1), sgMixture->Cells(c, r), f);
      p.restore();
    }
  };
  ev.OnGetEditText = [this](int c, int r, QString& text) {
    // The intake editor starts from FTable's edit text for the row rather than from the cell's
    // shown text.
    if (c == mcIntakeValue) text = FTable.IntakeEditText(r);
  };
  ev.OnSetEditText = [this](int c, int r, const QString& value) {
    // A failing edit is reported in a box; the last row is stored and the hints are refreshed even
    // then.
    Guarded([&] { FTable.SetEditText(c, r, value); });
    FTable.StoreLast(sgMixture->Row());
    SyncSizeHints();
  };
  // Repainting the marker column moves the triangle to the new row.
  ev.OnAfterSelectCell = [this](int, int r) {
    FTable.StoreLast(r);
    UpdateButtons();
    sgMixture->InvalidateCol(mcMarker);
  };
  // The intake gets a number editor and list cells get a combo box; for any other type the result
  // is nullptr.
  sgMixture->SetEditorFactory([this](GridView* grid, CellValueType t) -> QWidget* {
    // The intake is the one text column the user edits.
    if (t == vtString && grid->Col() == mcIntakeValue) {
      auto* fe = new FloatEdit;
      fe->setObjectName(QStringLiteral("feIntake"));
      fe->setAccessibleName(QStringLiteral("Intake"));
      fe->SetUpDownButtons(false);
      fe->SetAutoSize(false);
      fe->setFrame(false);
      // Intakes run from 0 to 1e30.
      fe->SetMinValue(0);
      fe->SetMinValueEnabled(true);
      fe->SetMaxValue(1e30);
      fe->SetMaxValueEnabled(true);
      // No intake is a value of its own; the range message shows 1e30 as such.
      fe->SetEmptyAllowed(true);
      fe->FloatFormatList().AddValue(QStringLiteral("0.###e-0"), 1e6);
      return fe;
    }
    // Only list cells get a combo box; the plain one is used for simple lists, the material
    // delegate for extended ones.
    if (t != vtStringList && t != vtExtStringList) return nullptr;
    auto* cb = new QComboBox;
    cb->setCursor(Qt::PointingHandCursor);
    if (t == vtExtStringList) cb->setItemDelegate(new MaterialItemDelegate(cb));
    // Picking an item ends the edit, so the row updates at once.
    connect(cb, &QComboBox::activated, grid, [grid] {
      if (grid->EditorMode()) grid->SetEditorMode(false);
    });
    return cb;
  });
}

// FHasSource records whether a panel was given at all.
void MixturePage::SetSource(NuclidePanel* rnpDPUI) {
  FSource = rnpDPUI;
  FHasSource = rnpDPUI != nullptr;
}

// With a source panel, its filter decides what the add dialog offers. Without one, each entry of
// AvailableRNList is used, by its object or else by a lookup of its name; names that do not
// resolve are skipped, and the elements are collected from the rest.
AddNuclidesSource MixturePage::AddSource() const {
  if (FHasSource && FSource) return AddNuclidesSource::FromFilter(FSource->Filter());
  AddNuclidesSource s;
  for (int i = 0; i < AvailableRNList.Count(); ++i) {
    Nuclide* n = AvailableRNList.Objects(i) ? AvailableRNList.Objects(i) : NuclideIndex::FindRNX(AvailableRNList.Strings(i));
    if (!n) continue;
    s.Nuclides.push_back(n);
    s.Elements.Include(n->Element);
  }
  return s;
}

// ForceCellUpdate is on while the grid is set up and filled. FFilled is set before ApplyUnits so
// the saved units and digits are applied to the filled rows; then focus goes to the element cell
// of row 1.
void MixturePage::SetUp() {
  ForceCellUpdate = true;
  FTable.SetupGrid();

  if (CellHintAttachment* h = sgMixture->CreateCellHint(mcSize, 0)) h->SetText(SizeHintText());
  FTable.FillRows();
  FFilled = true;
  ApplyUnits();
  SyncSizeHints();
  ForceCellUpdate = false;
  sgMixture->FocusCell(mcElement, 1, true);
  FTable.StoreLast(sgMixture->Row());
  UpdateButtons();
}

// Shows the saved units; from SetUp on, it also sets the digits and units in FTable and stores the
// last row.
void MixturePage::ApplyUnits() {
  if (ProgramPreference) {
    ShowPageUnits(ducbMixtureUnit, aucbMixtureUnit, ProgramPreference->MixtureDoseUnit(),
                  ProgramPreference->MixtureActivityUnit());
  }
  // Before the rows are filled there is nothing to compute.
  if (!FFilled) return;
  // Without a preference, only the units on the selectors are applied.
  if (ProgramPreference) FTable.SetDigits(ProgramPreference->Digits());
  FTable.SetUnits(ducbMixtureUnit->Value(), aucbMixtureUnit->Value());
  FTable.StoreLast(sgMixture->Row());
}

// Writes the rows out as file text in Bq and parses it against the new folder, so each row is read
// again from there; an empty list has nothing to read. On a parse error it returns false with the
// error and leaves the rows as they were.
bool MixturePage::SwitchFolder(const QString& dir, QString& error) {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  MixtureFileContent content;
  const std::vector<MixtureRow> rows = FTable.Rows();
  const bool read = rows.empty() ||
                    ParseMixtureFile(MixtureFileText(rows, au_Bq).toUtf8(), QStringLiteral("Radionuclides"), dir, content, error);
  // The folder is switched whether or not the rows could be read.
  FList.DataDir = dir;
  if (!read || rows.empty()) return read;
  ForceCellUpdate = true;
  FTable.LoadRows(content.Rows, std::move(content.Entries));
  ForceCellUpdate = false;
  // Keeps the current row, at least row 1.
  AfterRowOperation(std::max(1, sgMixture->Row()));
  return true;
}

// Before SetUp there are no rows to recompute.
void MixturePage::UnitsChanged() {
  if (!FFilled) return;
  FTable.SetUnits(ducbMixtureUnit->Value(), aucbMixtureUnit->Value());
  FTable.StoreLast(sgMixture->Row());
}

// The same text is used for the clipboard and, without point decimals, for export.
QString MixturePage::CopyText() const { return FTable.CopyText(FTable.SourceFoot()); }

// With point decimals the table is built from FTable's point copy text instead of the clipboard
// text.
PageTable MixturePage::ExportTable(bool pointDecimals) {
  return FTable.ExportTable(pointDecimals ? FTable.PointCopyText(FTable.SourceFoot()) : CopyText());
}

void MixturePage::CopyToClipboard() { QGuiApplication::clipboard()->setText(CopyText()); }

// For each row below the title, the total row gets an element hint holding the full total label
// (its cell is cut with an ellipsis), and every other row's element hint is switched off. Size
// hints are on only where FTable allows a size.
void MixturePage::SyncSizeHints() {
  const int total = FTable.TotalRow();
  for (int r = 1; r < sgMixture->RowCount(); ++r) {
    if (r == total) {
      CellHintAttachment* h = sgMixture->CreateCellHint(mcElement, r);
      h->SetText(FTable.TotalLabel());
      h->Enabled = true;
    } else if (CellHintAttachment* h = sgMixture->GetCellHint(mcElement, r)) {
      h->Enabled = false;
    }
    if (FTable.SizeHintEnabled(r)) {
      CellHintAttachment* h = sgMixture->CreateCellHint(mcSize, r);
      h->SetText(SizeHintText());
      h->Enabled = true;
    } else if (CellHintAttachment* h = sgMixture->GetCellHint(mcSize, r)) {
      h->Enabled = false;
    }
  }
}

// Top shares Up's test and Bottom shares Down's, so these buttons are enabled in pairs.
void MixturePage::UpdateButtons() {
  const int c = sgMixture->Row();
  tbTop->setEnabled(FTable.CanMoveUp(c));
  tbUp->setEnabled(FTable.CanMoveUp(c));
  tbDown->setEnabled(FTable.CanMoveDown(c));
  tbBottom->setEnabled(FTable.CanMoveDown(c));
}

// Only std::exception is caught and shown in a box; any other exception passes on to the caller.
void MixturePage::Guarded(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    ReportError(this, QString::fromStdString(e.what()));
  }
}

// Ends editing, refreshes the hints and focuses a data row. With DataRowCount 4 (title plus three
// rows), newRow 7 becomes 3 and 0 becomes 1; an empty table, with DataRowCount 1, gives row 1.
void MixturePage::AfterRowOperation(int newRow) {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  SyncSizeHints();
  const int row = std::clamp(newRow, 1, std::max(1, FTable.DataRowCount() - 1));
  // The column is kept when it is at least 1.
  sgMixture->FocusCell(std::max(sgMixture->Col(), 1), row, true);
  FTable.StoreLast(sgMixture->Row());
  UpdateButtons();
  sgMixture->viewport()->update();
}

// Each move returns the row's new index, and focus follows the row there.
void MixturePage::tbTopClick() { AfterRowOperation(FTable.MoveTop(sgMixture->Row())); }
void MixturePage::tbUpClick() { AfterRowOperation(FTable.MoveUp(sgMixture->Row())); }
void MixturePage::tbDownClick() { AfterRowOperation(FTable.MoveDown(sgMixture->Row())); }
void MixturePage::tbBottomClick() { AfterRowOperation(FTable.MoveBottom(sgMixture->Row())); }

// If Remove throws, focus stays on the old row index.
void MixturePage::tbRemoveSelectedRNClick() {
  int row = sgMixture->Row();
  Guarded([&] { row = FTable.Remove(row); });
  AfterRowOperation(row);
}

// Counts the rows with an intake (IntakeBq is NaN when there is none) and asks only when there is
// one or more, e.g. "3 rows have intakes. Clear the list, intakes and all?"; No leaves the list as
// it is.
void MixturePage::tbClearListClick() {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  int intakes = 0;
  for (int r = 1; r < FTable.DataRowCount(); ++r) intakes += std::isnan(FTable.IntakeBq(r)) ? 0 : 1;
  if (intakes > 0 &&
      !ConfirmClear(this, (intakes == 1 ? QStringLiteral("One row has an intake.")
                                        : QStringLiteral("%1 rows have intakes.").arg(intakes)) +
                              QStringLiteral(" Clear the list, intakes and all?")))
    return;
  int row = 1;
  Guarded([&] { row = FTable.Clear(); });
  AfterRowOperation(row);
}

// Connected to toggled, so it also runs when OpenMixture checks the button.
void MixturePage::tbShowDosesClick() {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  FTable.SetDosesShown(tbShowDoses->isChecked());
  SyncSizeHints();
  sgMixture->viewport()->update();
}

// Saved in the table's current activity unit, while SwitchFolder writes its text in Bq.
void MixturePage::SaveMixture() {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  const QString path = TableExportDialogs::SaveFileName(this, QStringLiteral("Save mixture"),
                                                        QStringLiteral("mixture.tsv"), MixtureFileFilter);
  if (path.isEmpty()) return;
  QString error;
  if (!WriteMixtureFile(path, MixtureFileText(FTable.Rows(), FTable.ActivityUnit()), error)) ReportError(this, error);
}

// Rows are resolved against the current data folder; on a read error the table is left as it was.
void MixturePage::OpenMixture() {
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  const QString path = GetOpenMixtureName(this);
  if (path.isEmpty()) return;
  MixtureFileContent content;
  QString error;
  if (!ReadMixtureFile(path, FList.DataDir, content, error)) {
    ReportError(this, error);
    return;
  }
  // A file with intakes is opened to be summed up: show them.
  const bool intakes =
      std::any_of(content.Rows.begin(), content.Rows.end(), [](const MixtureRow& m) { return !std::isnan(m.IntakeBq); });
  ForceCellUpdate = true;
  FTable.LoadRows(content.Rows, std::move(content.Entries));
  ForceCellUpdate = false;
  // If the button is already checked, no toggle happens and the doses are already shown.
  if (intakes) tbShowDoses->setChecked(true);  // shows them through toggled
  AfterRowOperation(1);
}

// Returns when the button is hidden while the page is shown, or when it is disabled.
void MixturePage::tbAddRNClick() {
  if (!tbAddRN->isVisible() && isVisible()) return;
  if (!tbAddRN->isEnabled()) return;
  std::vector<Nuclide*> chosen;
  if (!RunAddDialog(AddSource(), chosen, this) || chosen.empty()) return;
  std::vector<NuclideKey> recs;
  recs.reserve(chosen.size());
  // Null entries from the dialog are skipped.
  for (const Nuclide* n : chosen)
    if (n) recs.push_back({n->Element, n->AMass});
  const int row = sgMixture->Row();
  if (sgMixture->EditorMode()) sgMixture->SetEditorMode(false);
  ForceCellUpdate = true;
  QStringList failures;
  // ForceCellUpdate is reset even when AddNuclides throws, and the exception is rethrown.
  try {
    failures = FTable.AddNuclides(recs);
  } catch (...) {
    ForceCellUpdate = false;
    throw;
  }
  ForceCellUpdate = false;
  AfterRowOperation(row);
  // Nuclides that could not be added are listed, one per line, after the rows are updated.
  if (!failures.isEmpty()) ReportError(this, failures.join(QStringLiteral("\n")));
}

// The AMAD help item is offered only over the size column.
void MixturePage::ShowPopup(const QPoint& globalPos, int col) {
  aAMADHelpContext->setVisible(col == mcSize);
  pm_sgMixture->popup(globalPos);
}

// The hand shows over an entry row's element-to-material cells, and over intake or size only where
// they can be edited; outside the cells, MouseToCell's −1 values match no case.
void MixturePage::UpdateCursor(const QPoint& pos) {
  int col = -1, row = -1;
  sgMixture->MouseToCell(pos.x(), pos.y(), col, row);
  bool hand = false;
  // Rows from DataRowCount on are the total, which takes no edits.
  if (row >= FTable.DataRowCount()) hand = false;
  else if (row >= 1 && col >= mcElement && col <= mcMaterial) hand = true;
  else if (row >= 1 && col == mcIntakeValue) hand = FTable.CanEditShow(col, row);
  else if (row >= 1 && col == mcSize) hand = FTable.CanEditShow(col, row);
  // On the grid, not its viewport: the viewport resets its own cursor on every
  // move and then shows its parent's, unless it is over a sizing line.
  if (hand) sgMixture->setCursor(Qt::PointingHandCursor);
  else sgMixture->unsetCursor();
}

// Mouse moves set the cursor and a leave clears it. A context menu is consumed here: from the
// mouse, it takes the column under the pointer; from the keyboard, the current column, shown at
// the bottom-left of the current cell, or at the viewport's corner when that cell has no rect.
bool MixturePage::eventFilter(QObject* o, QEvent* e) {
  if (o == sgMixture->viewport() && e->type() == QEvent::MouseMove) {
    UpdateCursor(static_cast<QMouseEvent*>(e)->position().toPoint());
  } else if (o == sgMixture->viewport() && e->type() == QEvent::Leave) {
    sgMixture->unsetCursor();
  } else if ((o == sgMixture->viewport() || o == sgMixture) && e->type() == QEvent::ContextMenu) {
    auto* ce = static_cast<QContextMenuEvent*>(e);
    int col = sgMixture->Col();
    if (ce->reason() == QContextMenuEvent::Mouse) {
      int row = -1;
      const QPoint p = sgMixture->viewport()->mapFromGlobal(ce->globalPos());
      sgMixture->MouseToCell(p.x(), p.y(), col, row);
    }
    QPoint at = ce->globalPos();
    if (ce->reason() != QContextMenuEvent::Mouse) {
      const QRect r = sgMixture->CellRect(sgMixture->Col(), sgMixture->Row());
      at = sgMixture->viewport()->mapToGlobal(r.isEmpty() ? QPoint(0, 0) : r.bottomLeft());
    }
    ShowPopup(at, col);
    return true;
  }
  // All other events go on as usual.
  return QWidget::eventFilter(o, e);
}

}  // namespace kdv

// Samples of the table control: the dose coefficient table with merged
// material pairs and organ columns, a radon progeny table with merged title
// cells, a grid with disabled columns, a sort marker and check cells, and the
// in-place editors open.
#include "tools/gallery/Gallery.h"

#include "decaydata/NuclideKey.h"
#include "dosedata/DoseTables.h"
#include "dosedata/RadonData.h"
#include "dosedata/SampleData.h"
#include "grid/widgets/GridView.h"
#include "text/widgets/MarkupRenderer.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QPainter>
#include <QKeyEvent>
#include <QMouseEvent>

namespace kdv {

using namespace gallery;

namespace {

// Press and then release go straight to the widget through sendEvent. The text defaults to empty
// for keys such as Return or F2 that type no character.
void Key(QWidget* w, int key, const QString& text = QString()) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

// Title texts with markup are drawn by the page, as the pages do.
void DrawMarkupTitles(GridView* g) {
  // Fixed cells whose text holds '<' lose their default text drawing, so the OnDrawCell handler
  // below draws them as markup; other titles are drawn as usual.
  g->Events().OnGetFixedCellFormat = [](int, int, DrawCellFormat& f, QRect&, GridDrawState&, QString& text) {
    if (text.contains('<')) f.DefaultDrawText = false;
  };
  // Only fixed cells are handled, and their text is looked up through the merged cell, so each
  // part of a merged title gets the merged text. "\r\n" becomes <br>, and 3 px are kept free left
  // and right and 1 px top and bottom. save and restore keep the font change from reaching later
  // cells.
  g->Events().OnDrawCell = [g](QPainter& p, int c, int r, const QRect& rect, GridDrawState) {
    if (!g->Data().IsFixed(c, r)) return;
    const QString text = g->Data().MergedText(g->MergeCellColRow(c, r));
    if (!text.contains('<')) return;
    p.save();
    p.setFont(Arial13());
    DrawMarkupCentered(p, QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("<br>")), rect.adjusted(3, 1, -3, -1));
    p.restore();
  };
}

// Returns a top-level grid that the caller deletes. Every listed fixed, inner and selected format
// gets the same font height, so text keeps one size in every state.
GridView* Grid(int w, int h) {
  auto* g = new GridView;
  g->setFont(Arial13());
  g->resize(w, h);
  for (CellFormat* f : {&g->FixedCellsFormat().Normal, &g->FixedCellsFormat().Selected,
                           &g->FixedCellsFormat().Disabled, &g->FixedCellsFormat().Pressed, &g->InnerCellsFormat().Normal,
                           &g->InnerCellsFormat().Selected, &g->InnerCellsFormat().Disabled, &g->SelectedCellFormat()})
    f->Font.Height = -13;
  return g;
}

}  // namespace

KDV_GALLERY(grid) {
  // The Materials page: Co-60 of the sample set, organs shown.
  {
    GridView* g = Grid(1008, 330);
    NuclideDoseData data;
    MakeSampleData(NuclideKey{_Co, "60"}, data);
    MaterialsChoice choice;
    choice.Injection = true;
    choice.ShowOrgans = true;
    // All AMAD flags are cleared first, so only entries 5 and 6 are on.
    choice.AMAD.fill(false);
    choice.AMAD[5] = choice.AMAD[6] = true;
    SetupMaterialsGrid(g->Data());
    BuildMaterialsTable(data, choice, g->Data());
    g->Data().SetColWidth(0, 300);
    // These titles replace the built ones. Only the second holds '<' (from <sub>), so only it goes
    // through the markup drawing.
    g->Data().SetCell(1, 0, QString::fromUtf8("Dose Coefficient e(\u03C4)"));
    g->Data().SetCell(2, 0, QString::fromUtf8("Dose Coefficients h<sub>T</sub>(\u03C4)"));
    g->InnerCellsFormat().Normal.Color = XJRGB(255, 255, 255);
    g->Events().OnGetInnerCellFormat = [](int, int row, DrawCellFormat& f, QRect&, GridDrawState&, QString&) {
      // Rows 1 and 2 stay white, 3 and 4 turn grey, and 5 and 6 are white again: row 3 gives 3,
      // row 4 gives 0, and row 5 gives 1.
      if (row % 4 >= 3 || row % 4 == 0) f.Color = XJRGB(238, 238, 238);  // every other pair grey
    };
    DrawMarkupTitles(g);
    g->show();
    g->FocusCell(4, 3, true);
    SaveWidget(g, "grid_dose_table");
    delete g;
  }
  // The Radon page: radon progeny with organs.
  {
    GridView* g = Grid(1008, 400);
    // The grid is filled from the sample text loaded into this object, with organ doses on and the
    // progeny data type chosen before FillGrid.
    RadonData radon{QStringLiteral("/nonexistent")};
    radon.LoadFromBytes(SampleRadonText().toUtf8());
    radon.SetShowOrganDoses(true);
    radon.SetRadonDataType(rdtRadonProgeny);
    radon.FillGrid(g->Data());
    g->Data().SetMergeCellStrings(false);
    g->Data().SetMergeFixedRow(0, 1);
    // Age and sex titles span their rows; the two dose titles span the row above.
    g->Data().SetRowHeight(0, 44);
    g->FixedCellsFormat().Normal.MultiLine = true;
    DrawMarkupTitles(g);
    SaveWidget(g, "grid_radon_progeny");
    delete g;
  }
  // Disabled columns, a sorted column with its marker, check and radio cells.
  {
    GridView* g = Grid(560, 200);
    GridStore& d = g->Data();
    // Six columns and seven rows: row 0 holds the titles, rows 1 to 6 the nuclides, and column 0
    // the row numbers.
    d.SetSize(6, 7);
    const char* titles[] = {"", "Nuclide", "Half-life", "Use", "Main", "Note"};
    for (int c = 0; c < 6; ++c) d.SetCell(c, 0, titles[c]);
    d.SetColValueType(2, vtFloat);
    d.SetColValueType(3, vtBoolean);
    d.SetColValueType(4, vtRBBoolean);
    const char* names[] = {"Co-60", "Sr-90", "Cs-137", "I-131", "H-3", "Pu-239"};
    const double halfLives[] = {5.27, 28.8, 30.1, 0.022, 12.3, 24110};
    for (int r = 1; r < 7; ++r) {
      d.SetCell(0, r, QString::number(r));
      d.SetCell(1, r, names[r - 1]);
      d.SetFloat(2, r, halfLives[r - 1]);
      // r % 2 checks rows 1, 3 and 5 and leaves rows 2, 4 and 6 unchecked.
      d.SetBoolean(3, r, r % 2);
      d.SetCell(5, r, r == 3 ? "disabled column" : "");
    }
    d.SetRBBoolean(4, 2, true);
    d.SetColEnabled(5, false);
    d.SetRowEnabled(4, false);
    d.SetColWidth(1, 90);
    d.SetColWidth(2, 90);
    d.SetColWidth(5, 150);
    g->FixedCellsFormat().ShowSortMarker = true;
    g->FixedCellsFormat().CanPressColTitles = true;
    g->InnerCellsFormat().Normal.Color = XJRGB(255, 255, 255);
    // Sorting is done before show, on the float half-life column, largest first.
    g->Sort(2, stDescending);
    g->show();
    g->FocusCell(1, 2, true);
    SaveWidget(g, "grid_states");
    // The "Nuclide" title held down with the pressed look.
    g->FixedCellsFormat().UsePressedCellFormat = true;
    const QPoint at = g->CellRect(1, 0).center();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(g->viewport()->mapToGlobal(at)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &press);
    SaveWidget(g, "grid_title_pressed");
    delete g;
  }
  // The editors: a text cell being typed into, and a list cell dropped down.
  {
    // The grid is a child of this window, so grabbing the window also takes in any editor inside
    // the grid.
    auto* win = new QWidget;
    win->resize(420, 220);
    GridView* g = Grid(400, 200);
    g->setParent(win);
    g->move(10, 10);
    GridStore& d = g->Data();
    d.SetSize(3, 5);
    d.SetCell(1, 0, "Material");
    d.SetCell(2, 0, "Intake");
    d.SetColValueType(1, vtStringList);
    d.SetColValueType(2, vtFloat);
    d.SetStringList(1, {"Type F", "Type M", "Type S"});
    d.SetColWidth(1, 150);
    d.SetColWidth(2, 150);
    for (int r = 1; r < 5; ++r) {
      d.SetCell(1, r, r % 2 ? "Type F" : "Type S");
      d.SetFloat(2, r, r * 1.5);
    }
    // Editing is added to the grid's current options instead of replacing them.
    g->SetOptions(g->Options() | XJGridOpt(xjgoEditing));
    win->show();
    g->setFocus();
    QApplication::processEvents();
    g->FocusCell(2, 2, true);
    // Each character of "12.5" goes to whatever widget has focus after the cell is focused, so the
    // keys reach the editor if one has opened.
    for (QChar ch : QStringLiteral("12.5")) Key(QApplication::focusWidget(), ch.unicode(), ch);
    QApplication::processEvents();
    Save(win->grab().toImage(), "grid_editor_float");
    // Return goes to the open editor itself before focus moves to the list cell, where F2 sent to
    // the grid opens that cell's editor.
    Key(g->Editor(), Qt::Key_Return);
    g->FocusCell(1, 3, true);
    Key(g, Qt::Key_F2);
    QApplication::processEvents();
    QImage img = win->grab().toImage();
    if (auto* cb = qobject_cast<QComboBox*>(g->Editor()); cb && cb->view()->isVisible()) {
      QWidget* popup = cb->view()->window();
      // The picture grows to hold the dropped list but keeps the window's width. Example: a 220 px
      // window with the list 150 px below its top and 100 px tall gives max(220, 260) = 260.
      QImage out(img.width(), std::max(img.height(), popup->y() - win->y() + popup->height() + 10), QImage::Format_RGB32);
      out.fill(Qt::white);
      QPainter p(&out);
      p.drawImage(0, 0, img);
      p.drawImage(popup->pos() - win->pos(), popup->grab().toImage());
      img = out;
    }
    Save(img, "grid_editor_list");
    delete win;
  }
}

}  // namespace kdv

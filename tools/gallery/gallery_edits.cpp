// Samples of the list and edit controls: a check list with disabled and
// label rows and a value column (with its hints), number editors with an
// input error shown, the time and path editors, the folder browse dialog and
// the colour popup menus.
#include "tools/gallery/Gallery.h"

#include "controls/BrowseDialog.h"
#include "controls/CheckListBox.h"
#include "controls/FloatEdit.h"
#include "controls/IntegerEdit.h"
#include "controls/PathEdit.h"
#include "text/widgets/ReportError.h"
#include "controls/TimeEdit.h"
#include "kit/ColorPopupMenu.h"
#include "kit/PatternPopupMenu.h"

#include <QApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QThread>
#include <QTreeView>

namespace kdv {

using namespace gallery;

namespace {

QWidget* Window(int w, int h) {
  auto* win = new QWidget;
  win->setFont(Arial13());
  win->resize(w, h);
  win->move(40, 40);
  return win;
}

// A mouse move over a widget, as the window system delivers it.
void MoveMouse(QWidget* w, const QPoint& p) {
  QMouseEvent ev(QEvent::MouseMove, QPointF(p), w->mapToGlobal(QPointF(p)), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &ev);
}

void Type(QWidget* w, Qt::Key key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(w, &release);
}

QLabel* Caption(const QString& text, int x, int y, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->move(x, y);
  return l;
}

// Materials of a radionuclide: a label row, rows with absorption values,
// one disabled.
CheckListBox* MaterialsList(QWidget* parent) {
  auto* list = new CheckListBox(parent);
  list->SetItemHeight(20);
  list->SetItems({"Ingestion", "Type F", "Type M", "Type S", "Inhalation", "Type F", "Type M", "Type S", "V1 (gas)"});
  const char* values[] = {"", "0.3", "0.1", "0.01", "", "0.3", "0.1", "0.01", "1"};
  for (int i = 0; i < list->Count(); ++i) {
    list->SetValue(i, QString::fromLatin1(values[i]));
    list->SetValuePos(i, 110);
  }
  list->SetDefaultValuePos(110);
  list->SetIsLabel(0, true);
  list->SetIsLabel(4, true);
  for (int i : {1, 2, 3, 5, 6, 7}) list->SetItemShift(i, 12);
  list->SetItemShift(8, 12);
  for (int i : {1, 2, 5, 6}) list->SetChecked(i, true);
  list->SetItemEnabled(3, false);
  list->SetItemEnabled(8, false);
  list->SetChecked(8, true);
  list->LabelFont().AssignFromFont(parent->font());
  list->LabelFont().Style = FontStyleBit(fs_Bold);
  list->SetUseLabelFont(true);
  return list;
}

}  // namespace

KDV_GALLERY(edits) {
  // The check list: labels, indented rows, values at a fixed x, a disabled
  // row, the focus frame around the current row's text and value.
  {
    QWidget* win = Window(240, 230);
    Caption(QStringLiteral("Materials (f\u2090 in the value column)"), 10, 6, win);
    CheckListBox* list = MaterialsList(win);
    list->setGeometry(10, 28, 200, 190);
    win->show();
    list->setFocus();
    list->SetItemIndex(2);
    Save(Composite(win, {}), "checklist-materials");

    // The other looks: flat boxes, grayed state, a highlighted selection.
    list->SetFlat(true);
    list->AllowGrayed = true;
    list->SetState(7, cbGrayed);
    list->SetSelectedAsNormal(false);
    Save(Composite(win, {}), "checklist-flat-grayed-highlighted");
    delete win;
  }

  // A row too wide for the list shows whole over itself; a row with its own
  // hint shows it below.
  {
    QWidget* win = Window(260, 140);
    auto* list = new CheckListBox(win);
    list->setGeometry(10, 10, 150, 110);
    list->SetItems({"Ra-226", "Ra-228 and its short-lived daughters", "Rn-222", "Th-232"});
    list->SetChecked(0, true);
    list->SetItemHint(2, QStringLiteral("Radon gas: see the Radon page^lfor progeny doses"));
    list->ShowItemHints = true;
    win->show();
    QApplication::processEvents();
    const QRect r1 = list->ItemRect(1);
    MoveMouse(list->viewport(), QPoint(r1.left() + 40, r1.center().y()));
    Save(Composite(win, {list->ItemHintWindow()}), "checklist-long-row-hint");
    const QRect r2 = list->ItemRect(2);
    MoveMouse(list->viewport(), QPoint(r2.left() + 30, r2.center().y()));
    Save(Composite(win, {list->ItemHintWindow()}), "checklist-item-hint");
    list->CloseItemHint();
    delete win;
  }

  // Number editors: integer with spin button, float with multiply and
  // divide buttons, and the message of a refused input.
  {
    QWidget* win = Window(330, 150);
    Caption(QStringLiteral("Mass number"), 10, 12, win);
    auto* mass = new IntegerEdit(win);
    mass->SetMinValue(1);
    mass->SetMaxValue(257);
    mass->SetMinValueEnabled(true);
    mass->SetMaxValueEnabled(true);
    mass->SetValue(129);
    mass->move(150, 8);
    Caption(QStringLiteral("Half-life, d"), 10, 47, win);
    auto* half = new FloatEdit(win);
    half->FloatFormatList().SetDefaultFormat(QStringLiteral("0.###e-0"));
    half->FloatFormatList().AddValue(QStringLiteral("0.###"), 0.01);
    half->FloatFormatList().AddValue(QStringLiteral("0.###e-0"), 10000);
    half->SetMulDivButtons(true);
    half->SetUpDownButtons(true);
    half->SetValue(1925.28);
    half->setGeometry(150, 43, 170, half->height());
    Caption(QStringLiteral("Decay constant, 1/d"), 10, 82, win);
    auto* lambda = new FloatEdit(win);
    lambda->FloatFormatList().SetDefaultFormat(QStringLiteral("0.###e-0"));
    lambda->SetValue(3.6e-4);
    lambda->move(150, 78);
    Caption(QStringLiteral("Read-only"), 10, 117, win);
    auto* ro = new IntegerEdit(win);
    ro->SetValue(60);
    ro->SetReadOnly(true);
    ro->setEnabled(false);
    ro->move(150, 113);
    win->show();
    Save(Composite(win, {}), "number-edits");

    // Typing a 9 after 129 passes the upper limit 257: the message box.
    QMessageBox* box = nullptr;
    const ErrorReporter saved = ErrorReporterHook();
    ErrorReporterHook() = [&](QWidget* parent, const QString& text, const ErrorBox& how) {
      box = new QMessageBox(QMessageBox::Critical, how.Title, text, how.Button, parent);
      box->setWindowModality(Qt::NonModal);
      box->show();
    };
    mass->setFocus();
    mass->end(false);
    Type(mass, Qt::Key_9, QStringLiteral("9"));
    ErrorReporterHook() = saved;
    if (box) {
      QApplication::processEvents();
      box->move(win->mapToGlobal(QPoint(20, 60)));
      Save(Composite(win, {box}), "number-edit-input-error");
      delete box;
    }
    delete win;
  }

  // The time editor (hours to seconds) and the path editor.
  {
    QWidget* win = Window(330, 90);
    Caption(QStringLiteral("Exposure time"), 10, 12, win);
    auto* time = new TimeEdit(win);
    time->SetTimeDataUnits(tuHour, tuSec);
    time->SetTime(QTime(8, 5, 30));
    time->setGeometry(150, 8, 110, 24);
    Caption(QStringLiteral("Data folder"), 10, 52, win);
    auto* path = new PathEdit(win);
    path->SetPath(QStringLiteral("/usr/share/kdv/data"));
    path->setGeometry(110, 48, 210, 22);
    win->show();
    time->Section(1)->Edit()->setFocus();
    time->Section(1)->Edit()->selectAll();
    Save(Composite(win, {}), "time-and-path-edits");
    delete win;
  }

  // The browse dialog: a folder with one dose data file is selected.
  {
    QTemporaryDir tmp;
    QDir d(tmp.path());
    for (const char* sub : {"DoseData", "Empty", "Spectra"}) d.mkpath(QString::fromLatin1(sub));
    for (const char* f : {"DoseData/Co-60.ulz", "DoseData/Cs-137.ulz", "DoseData/Sr-90.ulz", "DoseData/readme.txt"}) {
      QFile file(d.filePath(QString::fromLatin1(f)));
      file.open(QIODevice::WriteOnly);
    }
    BrowseDialog dlg;
    dlg.setFont(Arial13());
    dlg.Options.RootPath = tmp.path();
    dlg.Options.StartPath = d.filePath(QStringLiteral("DoseData"));
    dlg.Options.FileListBoxMask = QStringLiteral("*.ulz");
    dlg.Options.LabelCaption = QStringLiteral("Choose the folder of the dose data files:");
    dlg.Options.WindowCaption = QStringLiteral("Data folder");
    dlg.Options.TreeViewAndFileListBoxHeight = 200;
    dlg.Options.TreeViewWidth = 220;
    dlg.Options.FileListBoxWidth = 160;
    dlg.Prepare();
    dlg.show();
    dlg.Tree()->expandAll();
    QApplication::processEvents();
    for (int i = 0; i < 10; ++i) {
      QThread::msleep(10);  // the file system model lists folders on its own thread
      QApplication::processEvents();
    }
    Save(dlg.grab().toImage(), "browse-dialog");
    dlg.SelectFolder(d.filePath(QStringLiteral("Empty")));
    QApplication::processEvents();
    Save(dlg.grab().toImage(), "browse-dialog-no-matching-file");
  }

  // The colour popup menus, the colour in use sunken, a hint over another.
  {
    QWidget* win = Window(200, 40);
    win->show();
    ColorPopupMenu colors;
    colors.SetSelectedColor(XJRGB(0, 0, 128));
    const QPoint at = win->mapToGlobal(QPoint(10, 10));
    colors.Popup(at.x(), at.y());
    QApplication::processEvents();
    QMenu* menu = colors.Menu();
    const QList<ColorCell*> cells = menu->findChildren<ColorCell*>();
    if (cells.size() > 9) {
      cells[9]->setFocus();
      QApplication::processEvents();
    }
    Save(Composite(win, {menu, colors.HintWindow()}), "color-popup-menu");
    menu->hide();

    PatternPopupMenu patterns;
    patterns.SetColCount(18);
    patterns.SetSelectedColor(XJRGB(255, 204, 0));
    patterns.Popup(at.x(), at.y());
    QApplication::processEvents();
    Save(Composite(win, {patterns.Menu()}), "pattern-popup-menu");
    patterns.Menu()->hide();
    delete win;
  }
}

}  // namespace kdv

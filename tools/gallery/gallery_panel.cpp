// Samples of the nuclide selector: the panel in both choice modes, the wide
// element list hanging from the narrow box, the undo history menu, the
// periodic-table popup with disabled and current elements and its name hint,
// and the "Set radionuclide" dialog.
#include "tools/gallery/Gallery.h"

#include "decaydata/NuclideIndex.h"
#include "nuclidepick/widgets/ElementPopupMenu.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "nuclidepick/widgets/SetNuclideDialog.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <QToolButton>

namespace kdv {

using namespace gallery;

namespace {

// The built-in index, or a small one when the program was built without decay data.
void EnsureIndex() {
  NuclideIndex::StartUp();
  if (NuclideIndex::HasItems()) return;
  QByteArray stream;
  for (const char* n : {"H-3", "C-14", "Co-57", "Co-58", "Co-60", "Sr-90", "Tc-99", "Tc-99m", "I-125", "I-131",
                        "Cs-134", "Cs-137", "U-235", "U-238", "Pu-239", "Am-241"}) {
    Nuclide node;
    const NuclideKey rec = NuclideIndex::GetRNXRecByString(n);
    node.Element = rec.El;
    node.AMass = rec.AMass;
    node.AMassInt = NuclideId::GetAMassInt(rec.AMass);
    node.HalfLife = 1;
    node.TimeUnit = tuDay;
    node.Lr = Nuclide::DecayConstant(1, tuDay);
    node.SaveToStream(stream);
  }
  NuclideIndex::LoadFromBuffer(stream.constData(), stream.size());
}

struct Sample {
  QWidget* win;
  NuclidePanel* panel;
};

Sample MakePanel(NuclideChoiceType mode, int w = 240, int h = 60) {
  auto* win = new QWidget;
  win->setFont(Arial13());
  win->resize(w, h);
  auto* panel = new NuclidePanel(win);
  panel->move(10, 10);
  panel->SetChoiceType(mode);
  panel->SetElementAndAMass(_Co, "60");
  win->show();
  QApplication::processEvents();
  return {win, panel};
}

}  // namespace

KDV_GALLERY(panel) {
  EnsureIndex();
  {
    Sample s = MakePanel(ctIndependent);
    s.panel->SetElementAndAMass(_Cs, "137");
    s.panel->SetElementAndAMass(_Tc, "99m");
    SaveWidget(s.win, "panel-independent");
    delete s.win;
  }
  {
    Sample s = MakePanel(ctFullList);
    s.panel->SetRNXname("I-131");
    SaveWidget(s.win, "panel-full-list");
    delete s.win;
  }
  // The wide element list hanging from the narrow box.
  {
    Sample s = MakePanel(ctIndependent, 240, 260);
    s.panel->DropDown_cbElement(true);
    QApplication::processEvents();
    Save(Composite(s.win, {s.panel->cbElement()->view()->window()}), "panel-element-list");
    s.panel->DropDown_cbElement(false);
    delete s.win;
  }
  // The undo history menu after a few choices.
  {
    Sample s = MakePanel(ctIndependent, 240, 200);
    for (const char* n : {"H-3", "Sr-90", "I-131", "Cs-137", "U-238"}) s.panel->SetRNXname(n);
    QMenu* menu = s.panel->pmUndoRNXList();
    menu->popup(s.panel->tbUndo()->mapToGlobal(QPoint(0, s.panel->tbUndo()->height())));
    QApplication::processEvents();
    menu->setActiveAction(menu->actions().value(2));
    QApplication::processEvents();
    Save(Composite(s.win, {menu}), "panel-undo-history");
    menu->hide();
    delete s.win;
  }
  // The context menu in list mode.
  {
    Sample s = MakePanel(ctFullList, 240, 60);
    QMenu* menu = s.panel->pmRNX();
    menu->popup(s.panel->cbRNX()->mapToGlobal(QPoint(10, 20)));
    QApplication::processEvents();
    Save(Composite(s.win, {menu}), "panel-context-menu");
    menu->hide();
    delete s.win;
  }
  // The periodic table: a filter that leaves some elements out, the current
  // element sunken, the hot one raised with its name above it.
  {
    Sample s = MakePanel(ctIndependent, 240, 320);
    ElementMask set;
    for (ChemicalElement e : {_H, _C, _Co, _Sr, _Tc, _I, _Cs, _U, _Pu, _Am, _Ra, _Rn, _Ce}) set.Include(e);
    s.panel->Filter().SetElementSet(set);
    s.panel->Filter().SetUseElementFilter(true);
    s.panel->SetElementAndAMass(_Co, "60");
    s.panel->DropDown_pmElements();
    PeriodicTablePopup* t = s.panel->pmElements()->Table();
    QApplication::processEvents();
    t->SetHotCell(PeriodicTableCellOf(_Cs));
    QApplication::processEvents();
    Save(Composite(s.win, {t, t->HintWindow()}), "panel-periodic-table");
    t->close();
    delete s.win;
  }
  // The history buttons' pictures, normal, disabled and hot, at four times their size.
  {
    QImage strip(6 * 72, 72, QImage::Format_RGB32);
    strip.fill(QColor(240, 240, 240));
    QPainter p(&strip);
    int x = 4;
    for (const QIcon& icon : {RNXUndoIcon(), RNXRedoIcon()})
      for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active}) {
        p.drawPixmap(QRect(x, 4, 64, 64), icon.pixmap(16, 16, mode));
        x += 72;
      }
    p.end();
    Save(strip, "panel-history-pictures");
  }
  // "Set radionuclide".
  {
    Sample s = MakePanel(ctIndependent);
    SetNuclideDialog dlg(*s.panel);
    dlg.setFont(Arial13());
    SaveWidget(&dlg, "panel-set-radionuclide");
    delete s.win;
  }
}

}  // namespace kdv

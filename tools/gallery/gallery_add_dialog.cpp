// Samples of the "Add radionuclides" dialog over the nuclides of the sample
// data folder: the list page with a selection and some chosen nuclides, the
// tree page with an element opened, and the sort menu.
#include "tools/gallery/Gallery.h"

#include "dosedata/SampleData.h"
#include "nuclidepick/NuclideFilter.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"
#include "tests/support/TestIndex.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QTabWidget>

namespace kdv {

using namespace gallery;

namespace {

// The window with its open popup menu drawn where it shows.
QImage WithMenu(QWidget* window, QMenu* menu) {
  QApplication::processEvents();
  const QImage img = window->grab().toImage();
  QRect bounds(QPoint(0, 0), img.size());
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  bounds |= QRect(menu->pos() - origin, menu->size());
  QImage out(bounds.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(-bounds.topLeft(), img);
  p.drawImage(menu->pos() - origin - bounds.topLeft(), menu->grab().toImage());
  return out;
}

void SelectNames(QListWidget* w, const QStringList& names) {
  w->clearSelection();
  for (int i = 0; i < w->count(); ++i)
    if (names.contains(w->item(i)->text())) {
      w->item(i)->setSelected(true);
      w->setCurrentItem(w->item(i), QItemSelectionModel::Select);
    }
}

}  // namespace

KDV_GALLERY(add_dialog) {
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) LoadTestIndex(SampleNuclides());
  NuclideFilter filter;
  filter.SetRNXList(SampleNuclides());
  filter.SetUseRNXFilter(true);
  const AddNuclidesSource source = AddNuclidesSource::FromFilter(filter);

  {
    AddNuclidesDialog form(source);
    form.setFont(Arial13());
    SelectNames(form.lbAllRNuclides(), {"Co-60", "Sr-90", "Cs-137"});
    form.bAddClick();
    SelectNames(form.lbAllRNuclides(), {"H-3", "I-131", "Pu-239"});
    form.bAddClick();
    SelectNames(form.lbRNucl(), {"Sr-90"});
    form.sbUpClick();
    SelectNames(form.lbAllRNuclides(), {"C-14", "P-32", "Ca-45"});
    SaveWidget(&form, "add-dialog-list");

    form.lbAllRNuclides()->setFocus();
    const QRect r = form.lbAllRNuclides()->visualItemRect(form.lbAllRNuclides()->item(2));
    form.pmRNuclList()->popup(form.lbAllRNuclides()->viewport()->mapToGlobal(r.center()));
    Save(WithMenu(&form, form.pmRNuclList()), "add-dialog-sort-menu");
    form.pmRNuclList()->hide();
  }
  {
    AddNuclidesDialog form(source);
    form.setFont(Arial13());
    form.SortBy(arsABC);
    SelectNames(form.lbAllRNuclides(), {"Am-241", "Cs-134", "Cs-137", "Tc-99m"});
    form.bAddClick();
    form.pcRNuclides()->setCurrentWidget(form.tsElements());
    QTreeWidget* tv = form.tvElements();
    for (int i = 0; i < tv->topLevelItemCount(); ++i)
      if (tv->topLevelItem(i)->text(0).startsWith(QLatin1String("Co "))) {
        tv->expandItem(tv->topLevelItem(i));
        if (tv->topLevelItem(i)->childCount() > 1) tv->setCurrentItem(tv->topLevelItem(i)->child(1));
      }
    tv->setFocus();
    SaveWidget(&form, "add-dialog-tree");
  }
  {
    // As it opens: nothing chosen, so nothing to remove or confirm.
    AddNuclidesDialog form(source);
    form.setFont(Arial13());
    SaveWidget(&form, "add-dialog-empty");
  }
  NuclideIndex::ShutDown();
}

}  // namespace kdv

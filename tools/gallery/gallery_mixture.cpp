// The Radionuclides page: several rows, the material drop-down open, the
// grid's popup menu over the particle-size column, and the intakes and doses.
#include "tools/gallery/Gallery.h"

#include "app/MaterialText.h"
#include "app/MixturePage.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/SampleData.h"
#include "dosedata/ViewerData.h"
#include "settings/Preferences.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTemporaryDir>
#include <QToolButton>

namespace kdv {

using namespace gallery;

namespace {

void Key(QWidget* w, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}

// The window with an open popup (a drop-down list or a menu) drawn where it shows.
QImage WithPopup(QWidget* window, QWidget* popup) {
  QApplication::processEvents();
  const QImage img = window->grab().toImage();
  QRect bounds(QPoint(0, 0), img.size());
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  const QPoint at = popup->mapToGlobal(QPoint(0, 0)) - origin;
  bounds |= QRect(at, popup->size());
  QImage out(bounds.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(-bounds.topLeft(), img);
  p.drawImage(at - bounds.topLeft(), popup->grab().toImage());
  return out;
}

}  // namespace

KDV_GALLERY(mixture) {
  NuclideIndex::StartUp();
  if (!NuclideIndex::HasItems()) return;
  QTemporaryDir dir;
  QString error;
  if (!WriteSampleFolder(dir.path(), {"Co-60", "Cs-137", "I-131", "Sr-90", "Tc-99m", "Pu-239"}, error)) return;
  auto* pref = new Preferences(dir.filePath("KelvoDataVivudo"));
  pref->SetWXNDir(dir.path());
  ResetProgramPreference(pref);
  FillAvailableLists(pref->WXNDir());
  {
    MixtureList list;
    list.DataDir = dir.path();
    list.CreateExample();
    MixturePage page(list);
    page.resize(1000, 330);
    page.show();
    page.SetUp();
    std::vector<std::string> add = {"Cs-137", "I-131", "Sr-90", "Pu-239"};
    const auto saved = MixturePage::RunAddDialog;
    MixturePage::RunAddDialog = [&](const AddNuclidesSource&, std::vector<Nuclide*>& l, QWidget*) {
      for (const std::string& n : add) l.push_back(NuclideIndex::FindRNX(QString::fromStdString(n)));
      return true;
    };
    page.tbAddRNClick();
    MixturePage::RunAddDialog = saved;
    // Some variety: Pu-239 inhaled, I-131 for a child.
    page.Table().StoreLast(5);
    page.Table().SetEditText(mcRoute, 5, "Inhalation");
    page.Table().StoreLast(3);
    page.Table().SetEditText(mcAge, 3, "5 years");
    page.sgMixture->FocusCell(mcNuclide, 2, true);
    page.sgMixture->setFocus();
    SaveWidget(&page, "mixture_page");

    // The material list of the first row dropped down.
    page.sgMixture->FocusCell(mcMaterial, 1, true);
    Key(page.sgMixture, Qt::Key_F2);
    QApplication::processEvents();
    if (auto* cb = qobject_cast<QComboBox*>(page.sgMixture->Editor()); cb && cb->view()->isVisible())
      Save(WithPopup(&page, cb->view()->window()), "mixture_material_editor");
    Key(page.sgMixture->Editor(), Qt::Key_Escape);
    QApplication::processEvents();

    // The popup menu over the particle-size column, with its "Help".
    page.sgMixture->FocusCell(mcSize, 1, true);
    page.sgMixture->setFocus();
    const QRect r = page.sgMixture->CellRect(mcSize, 1);
    QContextMenuEvent ce(QContextMenuEvent::Keyboard, r.center(), page.sgMixture->viewport()->mapToGlobal(r.center()));
    QApplication::sendEvent(page.sgMixture, &ce);
    QApplication::processEvents();
    if (page.pm_sgMixture->isVisible()) Save(WithPopup(&page, page.pm_sgMixture), "mixture_popup_menu");
    page.pm_sgMixture->hide();

    // Intakes and committed doses with their total; one row without an intake.
    page.tbShowDoses->click();
    const double intakes[] = {1000, 5e4, 2000, 300};
    for (int r = 1; r <= 4; ++r) page.Table().SetIntakeBq(r, intakes[r - 1]);
    page.resize(1200, 330);
    page.sgMixture->FocusCell(mcIntakeValue, 2, true);
    page.sgMixture->setFocus();
    SaveWidget(&page, "mixture_page_doses");

    // Cleared (the question answered yes): the list says how to add to it.
    const auto savedConfirm = MixturePage::ConfirmClear;
    MixturePage::ConfirmClear = [](QWidget*, const QString&) { return true; };
    page.tbClearListClick();
    MixturePage::ConfirmClear = savedConfirm;
    SaveWidget(&page, "mixture_page_empty");
  }
  AvailableRNList.Clear();
  AvailableElementList.Clear();
  ResetProgramPreference();
}

// Material texts with a gut fraction, as the material column and lists draw them.
KDV_GALLERY(mixture_fa_text) {
  QImage img(360, 84, QImage::Format_RGB32);
  img.fill(QColor(255, 255, 204));
  QPainter p(&img);
  p.setPen(Qt::black);
  const QFont f = Arial13();
  QFont bold = f;
  bold.setBold(true);
  DrawMaterialText(p, QRect(0, 0, 360, 20), QStringLiteral("Aerosols Type M, fA=0.1"), f);
  DrawMaterialText(p, QRect(0, 20, 360, 20), QStringLiteral("Iodine, fA=1"), f);
  DrawMaterialText(p, QRect(0, 40, 360, 20), QStringLiteral("All unspecified compounds, fA=0.05"), bold);
  DrawMaterialText(p, QRect(0, 60, 360, 20), QStringLiteral("Vapour, no fraction"), f);
  p.end();
  Save(img, "mixture_fa_text");
}

}  // namespace kdv

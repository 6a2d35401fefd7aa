// Samples of the main window's pages on a synthetic sample data folder: the
// Materials page with and without equivalent doses, and the Radon page for
// each of its four tables.
#include "tools/gallery/Gallery.h"

#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/MixturePage.h"
#include "app/OrganChartDialog.h"
#include "app/OrganChartView.h"
#include "grid/widgets/GridView.h"
#include "app/RadonPage.h"
#include "app/TableExport.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/Fgr13Import.h"
#include "dosedata/MixtureList.h"
#include "grid/widgets/GridView.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "dosedata/SampleData.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "text/widgets/EffectRadioGroup.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <cstdio>
#include <memory>

namespace kdv {

using namespace gallery;

namespace {

// A program folder with a data folder (by default a sample one) and the settings pointing at it.
std::unique_ptr<MainWindow> MakeMainWindow(QTemporaryDir& dir, bool publicData = false) {
  qputenv("XDG_CONFIG_HOME", dir.filePath("config").toLocal8Bit());
  NuclideIndex::StartUp();
  const QString data = dir.filePath("data");
  QString error;
  Fgr13Result imported;
  const bool made = publicData ? ImportFgr13(QStringLiteral(KDV_FGR13_DIR), data, imported, error)
                               : WriteSampleFolder(data, {"Co-60", "Cs-137", "I-131", "Sr-90", "Pu-239"}, error);
  if (made && publicData) {
    // As the build makes it: the synthetic radon tables beside the import.
    QFile radon(QDir(data).filePath("RadonData.txt"));
    radon.open(QIODevice::WriteOnly);
    radon.write(SampleRadonText().toUtf8());
  }
  if (!made) {
    std::fprintf(stderr, "kdv-gallery: %s\n", qPrintable(error));
    return nullptr;
  }
  IniFile ini(dir.filePath("KelvoDataVivudo.ini"));
  ini.WriteString("Directories", "WXN", data);
  ini.Save();
  ResetProgramPreference(new Preferences(dir.filePath("KelvoDataVivudo")));
  MainWindow::ShowAbout = [](QWidget*) {};
  StartupFailed = false;
  auto form = std::make_unique<MainWindow>();
  form->FormCreate();
  form->show();
  form->FormActivate();
  QApplication::processEvents();
  return form;
}

// The Materials page with two sizes and the injection, so that the table
// holds several pairs.
MaterialsPage& ShowMaterials(MainWindow& form) {
  form.pcMain->setCurrentWidget(form.tsDoses);
  form.pcDose->setCurrentWidget(form.tsDPUI);
  MaterialsPage& page = *form.DPUIPage;
  page.DPUI_AMADArr[5]->setChecked(true);
  page.cbDPUIInject->setChecked(true);
  page.Rebuild();
  return page;
}

}  // namespace

KDV_GALLERY(pages_materials) {
  QTemporaryDir dir;
  auto form = MakeMainWindow(dir);
  if (!form) return;
  MaterialsPage& page = ShowMaterials(*form);
  SaveWidget(form.get(), QStringLiteral("pages_materials"));
  page.ShowEquivalentDoses(true);
  SaveWidget(form.get(), QStringLiteral("pages_materials_organs"));
  // The organ dose chart of the second material.
  page.sgDPUI->FocusCell(3, 3, true);
  page.ShowChart();
  if (page.ChartDialog) {
    SaveWidget(page.ChartDialog, QStringLiteral("pages_materials_chart"));
    // What Copy and "Save as PNG" give.
    Save(page.ChartDialog->View->Picture(), QStringLiteral("pages_materials_chart_export"));
  }
  form.reset();
  ResetProgramPreference();
}

// The Radionuclides page of the main window, then with intakes and committed doses.
KDV_GALLERY(pages_radionuclides) {
  QTemporaryDir dir;
  auto form = MakeMainWindow(dir);
  if (!form) return;
  form->pcMain->setCurrentWidget(form->tsDoses);
  form->pcDose->setCurrentWidget(form->tsMixture);
  QApplication::processEvents();
  SaveWidget(form.get(), QStringLiteral("pages_radionuclides"));
  form->mixturePage->tbShowDoses->click();
  QApplication::processEvents();
  SaveWidget(form.get(), QStringLiteral("pages_radionuclides_doses"));
  form.reset();
  ResetProgramPreference();
}

KDV_GALLERY(pages_radon) {
  QTemporaryDir dir;
  auto form = MakeMainWindow(dir);
  if (!form) return;
  form->pcMain->setCurrentWidget(form->tsRadon);
  RadonPage& page = *form->radonPage;
  for (bool organs : {false, true}) {
    page.ShowOrganDoses(organs);
    for (int t = 0; t < 4; ++t) {
      page.rgRadon->SetItemIndex(t);
      page.rgRadonClick();
      SaveWidget(form.get(), QStringLiteral("pages_radon_%1%2").arg(t).arg(organs ? "_organs" : ""));
    }
  }
  form.reset();
  ResetProgramPreference();
}

// Saving and printing: the Materials page's menu, then the print preview of
// its table with the organ columns (landscape, several pages) and of the
// Radon page's table.
KDV_GALLERY(pages_print) {
  QTemporaryDir dir;
  auto form = MakeMainWindow(dir);
  if (!form) return;
  MaterialsPage& page = ShowMaterials(*form);
  form->show();
  page.pm_sgDPUI->popup(page.sgDPUI->mapToGlobal(QPoint(120, 60)));
  Save(Composite(form.get(), {page.pm_sgDPUI}), QStringLiteral("pages_print_menu"));
  page.pm_sgDPUI->hide();
  page.ShowEquivalentDoses(true);
  const auto preview = [](QWidget* parent, const PageTable& table, const QString& name) {
    std::unique_ptr<QPrintPreviewDialog> dialog(NewTablePrintPreview(parent, table));
    dialog->resize(1000, 760);
    SaveWidget(dialog.get(), name);
  };
  preview(form.get(), page.ExportTable(false), QStringLiteral("pages_print_preview_materials"));
  form->pcMain->setCurrentWidget(form->tsRadon);
  form->radonPage->ShowOrganDoses(true);
  preview(form.get(), form->radonPage->ExportTable(false), QStringLiteral("pages_print_preview_radon"));
  form.reset();
  ResetProgramPreference();
}

// The pages on the imported public data: the source line in the normal text
// colour, f1 for the fraction, only the 1 µm box enabled, no injection.
KDV_GALLERY(pages_public) {
  QTemporaryDir dir;
  auto form = MakeMainWindow(dir, true);
  if (!form) return;
  form->pcMain->setCurrentWidget(form->tsDoses);
  form->pcDose->setCurrentWidget(form->tsDPUI);
  MaterialsPage& page = *form->DPUIPage;
  page.FirstActivation();
  SaveWidget(form.get(), QStringLiteral("pages_public_co60"));
  page.rnpDPUI->SetElementAndAMass(_Cs, QStringLiteral("137"));
  page.cbAge->setCurrentIndex(ap01);
  SaveWidget(form.get(), QStringLiteral("pages_public_cs137"));
  page.ShowEquivalentDoses(true);
  SaveWidget(form.get(), QStringLiteral("pages_public_cs137_organs"));
  page.ShowEquivalentDoses(false);
  page.rnpDPUI->SetElementAndAMass(_H, QStringLiteral("3"));
  SaveWidget(form.get(), QStringLiteral("pages_public_h3"));
  form->pcDose->setCurrentWidget(form->tsMixture);
  SaveWidget(form.get(), QStringLiteral("pages_public_radionuclides"));
  form.reset();
  ResetProgramPreference();
}

}  // namespace kdv

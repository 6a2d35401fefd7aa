// The main window and the dialogs on a screen smaller than their layouts:
// they open at the available size, and every showing control lies inside the
// window or inside a page that scrolls to it; the keyboard focus scrolls
// into view.
#include "app/AboutBox.h"
#include "support/GlobalsGuard.h"
#include "help/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
#include "app/MixturePage.h"
#include "app/OrganChartDialog.h"
#include "grid/widgets/GridView.h"
#include "text/MarkupText.h"
#include "controls/PageScrollArea.h"
#include "decaydata/NuclideIndex.h"
#include "decaydata/RNXData.h"
#include "dosedata/MixtureList.h"
#include "dosedata/SampleData.h"
#include "nuclidepick/widgets/AddNuclidesDialog.h"
#include "nuclidepick/widgets/AdvancedFilterDialog.h"
#include "nuclidepick/widgets/FilterDialog.h"
#include "nuclidepick/widgets/NuclidePanel.h"
#include "nuclidepick/widgets/SetNuclideDialog.h"
#include "settings/IniFile.h"
#include "settings/Preferences.h"
#include "app/OptionsDialog.h"
#include "support/FitChecks.h"
#include "support/ViewerFolder.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kdv {

namespace {

QSize Available() { return QGuiApplication::primaryScreen()->availableGeometry().size(); }

void ExpectFits(QWidget* window, const char* what) {
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window)) << what;
  QApplication::processEvents();
  EXPECT_LE(window->frameGeometry().width(), Available().width()) << what;
  EXPECT_LE(window->frameGeometry().height(), Available().height()) << what;
  const QStringList bad = Unreachable(window);
  EXPECT_TRUE(bad.isEmpty()) << what << ":\n" << bad.join('\n').toStdString();
}

TEST(ScaledScreen, IsSmallerThanTheMainWindow) {
  EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "2");
  EXPECT_EQ(Available(), QSize(640, 512));
}

class ScaledMainWindow : public ViewerFolderTest {
 protected:
  void SetUp() override {
    ViewerFolderTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WriteSamples();
    UseDataFolder(FData);
  }
};

TEST_F(ScaledMainWindow, EveryPageScrollsToEveryControl) {
  MainWindow form;
  form.FormCreate();
  ASSERT_FALSE(StartupFailed);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  EXPECT_EQ(form.frameGeometry().size(), Available());  // the designed 1008 x 729 does not fit
  const struct {
    QWidget* main;
    QWidget* dose;
    const char* name;
  } pages[] = {{form.tsDoses, form.tsMixture, "Radionuclides"},
               {form.tsDoses, form.tsDPUI, "Materials"},
               {form.tsRadon, nullptr, "Radon"}};
  for (const auto& p : pages) {
    form.pcMain->setCurrentWidget(p.main);
    if (p.dose) form.pcDose->setCurrentWidget(p.dose);
    ExpectFits(&form, p.name);
    auto* area = (p.dose ? p.dose : p.main)->findChild<PageScrollArea*>();
    ASSERT_TRUE(area) << p.name;
    EXPECT_TRUE(area->isVisible()) << p.name;
  }
  // The notice and the help button in the tab row stay whole.
  EXPECT_TRUE(Unreachable(&form).filter("lSampleNotice").isEmpty());
  // The data source line gives way to the page tabs; its hint and a screen
  // reader still have all of it.
  EXPECT_EQ(form.lSampleNotice->toolTip(), form.lSampleNotice->text());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(form.lSampleNotice)->text(QAccessible::Name),
            form.lSampleNotice->text());
}

TEST_F(ScaledMainWindow, KeyboardFocusScrollsIntoView) {
  MainWindow form;
  form.FormCreate();
  ASSERT_FALSE(StartupFailed);
  form.pcDose->setCurrentWidget(form.tsDPUI);
  form.show();
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  auto* area = form.tsDPUI->findChild<PageScrollArea*>();
  ASSERT_TRUE(area);
  form.DPUIPage->rnpDPUI->cbElement()->setFocus(Qt::TabFocusReason);
  int seen = 0, scrolled = 0;
  for (int i = 0; i < 60; ++i) {
    QWidget* f = QApplication::focusWidget();
    ASSERT_TRUE(f);
    if (area->widget()->isAncestorOf(f)) {
      ++seen;
      const QRect inView(f->mapTo(area->viewport(), QPoint(0, 0)), f->size());
      EXPECT_TRUE(inView.intersects(area->viewport()->rect())) << Describe(f).toStdString();
      if (area->horizontalScrollBar()->value() > 0 || area->verticalScrollBar()->value() > 0) ++scrolled;
    }
    QTest::keyClick(f, Qt::Key_Tab);
  }
  EXPECT_GT(seen, 5);
  EXPECT_GT(scrolled, 0);  // something on the page lay beyond the first view
}

// Every shown column of a table as wide as its longest value, and as its
// longest title word: a value is never cut inside a number. The label of a
// total row (noteRow) may end in "…": its whole text is in its hint.
void ExpectColumnsWhole(GridView* g, const char* what, int noteRow = -1) {
  QApplication::processEvents();
  const QFontMetrics inner(g->InnerCellsFormat().Normal.Font.ToFont()), fixed(g->FixedCellsFormat().Normal.Font.ToFont());
  const GridStore& d = g->Data();
  for (int c = 0; c < g->ColCount(); ++c) {
    if (d.ColWidth(c) <= 0) continue;
    for (int r = 0; r < g->RowCount(); ++r) {
      const GridRect m = d.MergeCellColRow(c, r);
      if (m.Left != m.Right || d.RowHeight(r) <= 0) continue;
      if (r == noteRow && c == mcElement) continue;
      const QString text = StripMarkupTags(g->PaintedText(c, r)).simplified();
      const QStringList parts = r < g->FixedRows() ? text.split(' ', Qt::SkipEmptyParts) : QStringList{text};
      for (const QString& part : parts)
        EXPECT_GE(d.ColWidth(c), (r < g->FixedRows() ? fixed : inner).horizontalAdvance(part))
            << what << ": column " << c << " row " << r << " \"" << part.toStdString() << "\"";
    }
  }
}

TEST_F(ScaledMainWindow, TabsColumnsValuesAndTheChartStayWhole) {
  MainWindow form;
  form.FormCreate();
  ASSERT_FALSE(StartupFailed);
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  QApplication::processEvents();
  // Every page tab whole, beside (not under) the data source line.
  const QTabBar* tabs = form.pcMain->tabBar();
  for (int i = 0; i < tabs->count(); ++i) {
    EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;
    EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << i;
  }
  EXPECT_LE(tabs->geometry().right(), form.pbHelpPanel->geometry().left());

  form.mixturePage->tbShowDoses->setChecked(true);
  ExpectColumnsWhole(form.mixturePage->sgMixture, "Radionuclides with intakes", form.mixturePage->Table().TotalRow());
  form.pcDose->setCurrentWidget(form.tsDPUI);
  MaterialsPage& page = *form.DPUIPage;
  ExpectColumnsWhole(page.sgDPUI, "Materials");
  QTest::mouseClick(page.sbPlusDPUI, Qt::LeftButton);
  ExpectColumnsWhole(page.sgDPUI, "Materials with organ doses");

  // The chart dialog on the screen, its buttons in reach.
  page.sgDPUI->setFocus();
  QTest::keyClick(page.sgDPUI, Qt::Key_Down);
  page.aDPUIChart->trigger();
  ASSERT_TRUE(page.ChartDialog);
  ExpectFits(page.ChartDialog, "Chart");
  page.ChartDialog->close();
}

class ScaledIndex : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
    NuclideIndex::StartUp();
  }
  GlobalsGuard FGlobals;
};

TEST_F(ScaledIndex, DialogsFitAndScroll) {
  NuclidePanel panel;
  {
    AboutBox box(nullptr, {QStringLiteral("Co")});
    ExpectFits(&box, "About");
  }
  {
    AddNuclidesDialog add(AddNuclidesSource::FromIndex());
    ExpectFits(&add, "Add radionuclides");
  }
  {
    SetNuclideDialog set(panel);
    ExpectFits(&set, "Set radionuclide");
  }
  {
    FilterDialog filter;
    ExpectFits(&filter, "Filter");
  }
  {
    Preferences preference;
    OptionsDialog options(preference);
    ExpectFits(&options, "Options");
  }
  {
    HelpWindow help;
    ExpectFits(&help, "Help");
  }
  {
    if (NuclideIndex::SpectraData().empty()) NuclideIndex::CreateRNXSpectraData();
    AdvancedFilterDialog adv;
    adv.SetAdvancedFilter(panel.Filter().Advanced(), &panel);
    ExpectFits(&adv, "Advanced filter");
    // Every page title and every nuclide name whole.
    const QTabBar* tabs = adv.pcFilter->tabBar();
    for (int i = 0; i < tabs->count(); ++i)
      EXPECT_GE(tabs->tabRect(i).width(), tabs->fontMetrics().horizontalAdvance(tabs->tabText(i))) << i;
    EXPECT_LE(tabs->tabRect(tabs->count() - 1).right(), tabs->width());
    const QFontMetrics fm(adv.lbRNX->font());
    for (int i = 0; i < NuclideIndex::ItemCount(); ++i)
      EXPECT_LT(fm.horizontalAdvance(NuclideIndex::GetItem(i)->RNXname()), adv.lbRNX->gridSize().width());
    adv.pcFilter->setCurrentIndex(AdvancedFilterDialog::pgSpectrum);
    adv.SetIsMoreWidth(true);
    ExpectFits(&adv, "Advanced filter with its lines");
  }
}

}  // namespace

}  // namespace kdv

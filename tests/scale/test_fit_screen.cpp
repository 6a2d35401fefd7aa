// The main window and the dialogs on a screen smaller than their layouts:
// they open at the available size, and every showing control lies inside the
// window or inside a page that scrolls to it; the keyboard focus scrolls
// into view.
#include "app/AboutBox.h"
#include "support/GlobalsGuard.h"
#include "help/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/MaterialsPage.h"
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
#include "support/ViewerFolder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

QString Describe(const QWidget* w) {
  QString s = QString::fromLatin1(w->metaObject()->className());
  if (!w->objectName().isEmpty()) s += QLatin1Char(' ') + w->objectName();
  if (!w->accessibleName().isEmpty()) s += QStringLiteral(" \"%1\"").arg(w->accessibleName());
  if (const auto* l = qobject_cast<const QLabel*>(w)) s += QStringLiteral(" \"%1\"").arg(l->text());
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) s += QStringLiteral(" \"%1\"").arg(b->text());
  return s;
}

// Every showing control: inside its parents up to the window, where the
// scrolled body of a scroll area counts as reachable; labels and buttons
// with their whole text.
QStringList Unreachable(QWidget* window) {
  QStringList bad;
  for (QWidget* w : window->findChildren<QWidget*>()) {
    if (!w->isVisible() || w->isWindow()) continue;
    if (const auto* l = qobject_cast<const QLabel*>(w); l && !l->wordWrap() && !l->text().isEmpty() &&
                                                      l->width() < l->sizeHint().width())
      bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(l->width()).arg(l->sizeHint().width());
    if (const auto* b = qobject_cast<const QAbstractButton*>(w)) {
      // Its text whole: buttons may be narrower than the style's usual width.
      const int text = b->fontMetrics().horizontalAdvance(QString(b->text()).remove(QLatin1Char('&')));
      if (!b->text().isEmpty() && b->width() < text)
        bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(b->width()).arg(text);
      if (b->inherits("kdv::EffectGroupButton") && b->width() < b->sizeHint().width())
        bad << Describe(w) + QStringLiteral(" cut: %1 < %2").arg(b->width()).arg(b->sizeHint().width());
    }
    QWidget* c = w;
    QRect r = w->rect();
    while (c != window && c->parentWidget()) {
      QWidget* p = c->parentWidget();
      const QRect inP = r.translated(c->pos());
      auto* area = qobject_cast<QAbstractScrollArea*>(p->parentWidget());
      if (area && area->viewport() == p) {  // scrolled contents: reachable
        c = area;
        r = area->rect();
        continue;
      }
      if (!p->rect().contains(inP)) {
        bad << Describe(w) + QStringLiteral(" outside ") + Describe(p);
        break;
      }
      c = p;
      r = inP;
    }
  }
  return bad;
}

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

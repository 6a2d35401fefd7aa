// The main window at its designed size (1008 x 729, scale 1): every control
// of every page in view without scrolling, with intakes and organ doses shown
// too (the tables scroll inside themselves).
#include "app/MixturePage.h"
#include "controls/PageScrollArea.h"
#include "support/FitChecks.h"
#include "support/ViewerPages.h"

#include <QScrollBar>

namespace kdv {

namespace {

class DesignedSize : public Pages {
 protected:
  // The offscreen screen is smaller than the design: the window keeps the
  // size it asks for, as on a screen that holds it.
  void SetUp() override {
    Pages::SetUp();
    StopFittingWindowsToScreen();
  }
  void TearDown() override {
    Pages::TearDown();
    FitWindowsToScreen();
  }
};

TEST_F(DesignedSize, EveryPageFitsWithoutScrolling) {
  MainWindow& form = Start();
  ASSERT_EQ(form.size(), QSize(1008, 729));
  const struct {
    QWidget* Main;
    QWidget* Dose;
    const char* Name;
  } pages[] = {{form.tsDoses, form.tsMixture, "Radionuclides"},
               {form.tsDoses, form.tsDPUI, "Materials"},
               {form.tsRadon, nullptr, "Radon"}};
  for (const bool extras : {false, true}) {
    if (extras) {
      form.mixturePage->tbShowDoses->setChecked(true);
      form.pcDose->setCurrentWidget(form.tsDPUI);
      QTest::mouseClick(form.DPUIPage->sbPlusDPUI, Qt::LeftButton);
    }
    for (const auto& p : pages) {
      const std::string what = std::string(p.Name) + (extras ? " with intakes and organ doses" : "");
      form.pcMain->setCurrentWidget(p.Main);
      if (p.Dose) form.pcDose->setCurrentWidget(p.Dose);
      QApplication::processEvents();
      auto* area = (p.Dose ? p.Dose : p.Main)->findChild<PageScrollArea*>();
      ASSERT_TRUE(area) << what;
      EXPECT_EQ(area->horizontalScrollBar()->maximum(), 0) << what;
      EXPECT_EQ(area->verticalScrollBar()->maximum(), 0) << what;
      const QStringList bad = Unreachable(&form);
      EXPECT_TRUE(bad.isEmpty()) << what << ":\n" << bad.join('\n').toStdString();
    }
  }
}

}  // namespace

}  // namespace kdv

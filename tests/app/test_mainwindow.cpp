#include "app/MainWindow.h"
#include "decaydata/RNXData.h"
#include "decaydata/NuclideIndex.h"

#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

TEST(MainForm, TitleAndPageTabs) {
  TMainForm form;
  form.show();
  EXPECT_EQ(form.windowTitle(), "Vezadozera Vuvod / Kelvo Data Vivudo");
  ASSERT_EQ(form.pcMain->count(), 2);
  EXPECT_EQ(form.pcMain->tabText(0), "   Dose per Intake   ");
  EXPECT_EQ(form.pcMain->tabText(1), "   Radon   ");
  ASSERT_EQ(form.pcDose->count(), 2);
  EXPECT_EQ(form.pcDose->tabText(0), "Radionuclides");
  EXPECT_EQ(form.pcDose->tabText(1), "Materials");
  EXPECT_EQ(form.pcMain->currentWidget(), form.tsDoses);
  EXPECT_EQ(form.pcDose->currentWidget(), form.tsMixture);
  EXPECT_EQ(form.size(), QSize(1008, 729));
  EXPECT_FALSE(form.grab().isNull());
}

TEST(MainForm, IndexLoadedAtStart) {
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  TRNXindex::StartUp();
  EXPECT_EQ(TRNXindex::ItemCount(), 1252);
  TRNXindex::ShutDown();
}

}  // namespace

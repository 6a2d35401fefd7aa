/*
 * Checks that the main form opens with its title, its two tab levels on their first pages and its
 * designed size, and that it paints. It also checks the size of the built-in nuclide index when
 * that exists. `main` runs all tests under one QApplication, on the offscreen platform unless
 * another is set.
 */
#include "app/F_Main.h"
#include "decaydata/RNXData.h"
#include "decaydata/U_RNuclX.h"

#include <QApplication>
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
  // Compared exactly, with no bound to the available screen.
  EXPECT_EQ(form.size(), QSize(1008, 729));
  EXPECT_FALSE(form.grab().isNull());
}

TEST(MainForm, IndexLoadedAtStart) {
  // Without built-in data there is no index to count, so the test is skipped rather than failed.
  if (!RNXDataBuiltIn()) GTEST_SKIP() << "decay source data was not found at build time; no built-in index";
  TRNXindex::StartUp();
  EXPECT_EQ(TRNXindex::ItemCount(), 1252);
  TRNXindex::ShutDown();
}

}  // namespace

int main(int argc, char** argv) {
  // Widget tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Widgets need a QApplication, so it is built before any test runs.
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

// Entry point of the widget tests: one application object for all of them.
#include "app/Application.h"
#include "support/UnexpectedErrors.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kdv;

int main(int argc, char** argv) {
  // Widget tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  FailOnUnexpectedErrors();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

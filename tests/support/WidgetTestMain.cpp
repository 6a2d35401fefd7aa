// Entry point of the widget tests: one application object for all of them.
#include "app/Application.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace kdv {

}  // namespace kdv

using namespace kdv;

int main(int argc, char** argv) {
  // Widget tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  // A modal box would stall a test run: an escaped exception fails the test
  // that raised it instead.
  Application::ShowException = [](const QString& message) {
    ADD_FAILURE() << "Exception reached the event loop: " << message.toStdString();
  };
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

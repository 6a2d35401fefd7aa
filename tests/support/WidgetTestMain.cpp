// Entry point of the widget tests: one application object for all of them.
#include "app/Application.h"
#include "app/MainWindow.h"
#include "text/widgets/ReportError.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace kdv;

int main(int argc, char** argv) {
  // Widget tests never need a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  Application app(argc, argv);
  // A modal box would stall a test run: an escaped exception or an error box
  // nobody expected fails the test that raised it instead.
  ErrorReporterHook() = [](QWidget*, const QString& message, const ErrorBox& box) {
    ADD_FAILURE() << (box.Title == QString::fromLatin1(AppTitle) ? "Exception reached the event loop: "
                                                                 : "Unexpected error box: ")
                  << message.toStdString();
  };
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

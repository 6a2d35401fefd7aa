// Entry point of the scaled-screen tests: one offscreen 1280 x 1024 screen at
// QT_SCALE_FACTOR=2 (640 x 512 to the program), set before the application
// object exists.
#include "app/Application.h"
#include "support/UnexpectedErrors.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kdv;

int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString config = dir.filePath(QStringLiteral("screen.json"));
  QFile f(config);
  if (!dir.isValid() || !f.open(QIODevice::WriteOnly)) return 1;
  f.write(R"({"screens": [{"name": "Scaled", "x": 0, "y": 0, "width": 1280, "height": 1024,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  f.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  Application app(argc, argv);
  FailOnUnexpectedErrors();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

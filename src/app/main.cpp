#include "app/Application.h"
#include "app/MainWindow.h"
#include "controls/PageScrollArea.h"
#include "app/RunningMarker.h"
#include "decaydata/NuclideIndex.h"
#include "dosedata/MixtureList.h"
#include "settings/Preferences.h"
#include "app/OptionsDialog.h"

#include <QApplication>
#include <QFileInfo>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <exception>

using namespace kdv;

int main(int argc, char** argv) {
  Application app(argc, argv);
  const RunningMarker marker;
  NuclideIndex::StartUp();
  QApplication::setApplicationName(QString::fromLatin1(AppTitle));

  // --screenshot FILE renders the main window into a PNG and ends: a way to
  // see the window on a machine without a display.
  QString screenshot;
  const QStringList args = QApplication::arguments();
  const int at = args.indexOf(QStringLiteral("--screenshot"));
  if (at > 0 && at + 1 < args.size()) screenshot = args[at + 1];
  // The picture shows the designed layout, whatever the (virtual) screen.
  if (!screenshot.isEmpty()) StopFittingWindowsToScreen();

  ResetProgramPreference(new Preferences());
  // --data DIR starts on that data folder (the scripts start on the public one).
  const int data = args.indexOf(QStringLiteral("--data"));
  if (data > 0 && data + 1 < args.size()) ProgramPreference->SetWXNDir(QFileInfo(args[data + 1]).absoluteFilePath());
  Preferences::EditDialog = ExecOptionsDialog;
  MainWindow form;
  try {
    form.FormCreate();
  } catch (const std::exception& e) {
    // The example nuclide did not load (or set-up failed otherwise): say why,
    // then end rather than show a half-built window.
    StartupFailed = true;
    Application::ShowExceptionBox(QString::fromStdString(e.what()));
  }
  int rc = 0;
  if (StartupFailed) {
    // A cancelled data folder choice ends the program without a message.
    ResetProgramPreference();
    NuclideIndex::ShutDown();
    return 1;
  }
  form.show();
  if (!screenshot.isEmpty()) {
    QTimer::singleShot(0, &form, [&] {
      const bool ok = form.grab().save(screenshot, "PNG");
      if (ok) std::printf("Main window rendered to %s\n", qPrintable(screenshot));
      else std::fprintf(stderr, "Cannot write %s\n", qPrintable(screenshot));
      QApplication::exit(ok ? 0 : 1);
    });
  }
  rc = QApplication::exec();
  QString notSaved;
  if (ProgramPreference->AutoSave() && !ProgramPreference->Write(&notSaved))
    std::fprintf(stderr, "Settings not saved, the old file is kept: %s\n", qPrintable(notSaved));
  ResetProgramPreference();
  NuclideIndex::ShutDown();
  return rc;
}

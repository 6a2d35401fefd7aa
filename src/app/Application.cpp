#include "app/Application.h"

#include "settings/Exceptions.h"
#include "app/AppTitle.h"
#include "controls/Accessibility.h"
#include "controls/PageScrollArea.h"
#include "text/widgets/ReportError.h"
#include "settings/RuntimeFolder.h"

#include <exception>

namespace kdv {

namespace {
// The runtime folder has to exist before Qt first asks for it.
int& WithRuntimeFolder(int& argc) {
  EnsureRuntimeFolder();
  return argc;
}
}  // namespace

Application::Application(int& argc, char** argv) : QApplication(WithRuntimeFolder(argc), argv) {
  // Before any window: screen readers see the open popups from the start.
  InstallAccessibility();
  FitWindowsToScreen();
}

void Application::ShowExceptionBox(const QString& message) {
  ReportError(activeWindow(), message, ErrorBox{QString::fromLatin1(AppTitle), QMessageBox::Ok});
}

bool Application::notify(QObject* receiver, QEvent* event) {
  QString message;
  try {
    return QApplication::notify(receiver, event);
  } catch (const Exception& e) {
    message = e.Message();
  } catch (const std::exception& e) {
    message = QString::fromLocal8Bit(e.what());
  } catch (...) {
    message = QStringLiteral("Unknown exception");
  }
  // Shown outside the handler: the box runs its own event loop.
  ShowExceptionBox(message.isEmpty() ? QStringLiteral("Unknown exception") : message);
  return false;
}

}  // namespace kdv

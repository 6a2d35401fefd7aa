#include "app/Application.h"

#include "settings/Exceptions.h"
#include "app/MainWindow.h"
#include "controls/Accessibility.h"
#include "controls/PageScrollArea.h"
#include "settings/RuntimeFolder.h"

#include <QMessageBox>
#include <exception>

namespace kdv {

std::function<void(const QString&)> Application::ShowException = &Application::ShowExceptionBox;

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
  QMessageBox::critical(activeWindow(), QString::fromLatin1(AppTitle), message);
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
  if (ShowException) ShowException(message.isEmpty() ? QStringLiteral("Unknown exception") : message);
  return false;
}

}  // namespace kdv

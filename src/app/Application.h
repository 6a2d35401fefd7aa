// The viewer's application object: the one place where a failure that
// escaped an event handler is shown to the user.
#pragma once

#include <QApplication>
#include <functional>

namespace kdv {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // Qt cannot carry exceptions through its event loop: an exception from any
  // handler ends here, its message is shown and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  // How the message is shown; a message box by default (tests replace it).
  static std::function<void(const QString& message)> ShowException;
  static void ShowExceptionBox(const QString& message);
};

}  // namespace kdv

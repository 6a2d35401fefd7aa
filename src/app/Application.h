// The viewer's application object: the one place where a failure that
// escaped an event handler is shown to the user.
#pragma once

#include <QApplication>

namespace kdv {

class Application : public QApplication {
 public:
  Application(int& argc, char** argv);

  // Qt cannot carry exceptions through its event loop: an exception from any
  // handler ends here, its message is shown and the program goes on.
  bool notify(QObject* receiver, QEvent* event) override;

  // The box under the program title over the active window, through the
  // widget layer's one error route (tests catch it there).
  static void ShowExceptionBox(const QString& message);
};

}  // namespace kdv

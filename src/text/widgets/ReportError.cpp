#include "text/widgets/ReportError.h"

#include <QPointer>
#include <QWidget>

namespace kdv {

ErrorReporter& ErrorReporterHook() {
  static ErrorReporter hook;
  return hook;
}

void ReportError(QWidget* parent, const QString& message, const ErrorBox& box) {
  if (const ErrorReporter& hook = ErrorReporterHook()) {
    hook(parent, message, box);
    return;
  }
  // On the heap: a parent deleted while the box runs takes the box with it.
  QPointer<QMessageBox> b = new QMessageBox(QMessageBox::Critical, box.Title, message, box.Button, parent);
  b->exec();
  delete b;
}

}  // namespace kdv

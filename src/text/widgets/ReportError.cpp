#include "text/widgets/ReportError.h"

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
  QMessageBox b(QMessageBox::Critical, box.Title, message, box.Button, parent);
  b.exec();
}

}  // namespace kdv

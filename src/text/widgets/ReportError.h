// The one way the widget layer shows an error to the user. Pages, dialogs,
// controls and the application's exception boundary all come through here,
// so tests catch every message at one place.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>

class QWidget;

namespace kdv {

// How the box looks: most boxes say "Error" over an OK button; a few keep the
// title or button they have always had.
struct ErrorBox {
  QString Title = QStringLiteral("Error");
  QMessageBox::StandardButton Button = QMessageBox::Ok;
};

// Shows a critical message box over the parent's window and waits for it.
void ReportError(QWidget* parent, const QString& message, const ErrorBox& box = {});

// Replaces the box (tests); an empty function brings the box back.
using ErrorReporter = std::function<void(QWidget* parent, const QString& message, const ErrorBox& box)>;
ErrorReporter& ErrorReporterHook();

}  // namespace kdv

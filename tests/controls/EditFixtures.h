// What the editor tests share: a window to type in, a catcher for input-error
// boxes, and an integer editor limited to 3 .. 257.
#pragma once

#include "controls/IntegerEdit.h"
#include "text/widgets/ReportError.h"
#include "support/GlobalsGuard.h"

#include <QApplication>
#include <QStringList>
#include <QWidget>
#include <memory>

namespace kdv {

// Catches input-error messages instead of showing a message box.
struct MessageCatcher {
  GlobalsGuard globals;
  QStringList texts, captions;
  MessageCatcher() {
    ErrorReporterHook() = [this](QWidget*, const QString& text, const ErrorBox& box) {
      captions << box.Title;
      texts << text;
    };
  }
};

struct Window {
  std::unique_ptr<QWidget> w = std::make_unique<QWidget>();
  Window() { w->resize(300, 120); }
  void Show(QWidget* focus) {
    w->show();
    QApplication::setActiveWindow(w.get());
    focus->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
};

// limitsOnCommit false: every keystroke is checked, as in a series editor's sections.
inline IntegerEdit* LimitedEdit(QWidget* parent, int value, bool limitsOnCommit = false) {
  auto* e = new IntegerEdit(parent);
  e->SetLimitsOnCommit(limitsOnCommit);
  e->SetMinValue(3);
  e->SetMaxValue(257);
  e->SetMinValueEnabled(true);
  e->SetMaxValueEnabled(true);
  e->SetValue(value);
  e->setGeometry(10, 10, 121, e->height());
  return e;
}

inline const QString kRange = QStringLiteral("Input value must be in range 3 .. 257 !");
inline const QString kGreater = QStringLiteral("Input value must not be greater than 257 !");

}  // namespace kdv

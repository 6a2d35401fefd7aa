// Work that an accessibility action starts runs once the action has returned:
// a screen reader or automation tool waits for the action's reply, and an
// action that opened a modal dialog inside it would not reply until the
// dialog closed.
#pragma once

#include <QObject>
#include <QTimer>
#include <utility>

namespace kdv {

// Runs work from the event loop, unless context is gone by then.
template <class Work>
void AfterAction(QObject* context, Work work) {
  QTimer::singleShot(0, context, std::move(work));
}

}  // namespace kdv

#include "text/widgets/HintManager.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>

namespace kdv {

HintManager& HintManager::Instance() {
  static HintManager* m = new HintManager;  // lives as long as the program
  return *m;
}

HintManager::HintManager() {
  FTimer.setSingleShot(true);
  FTimer.setTimerType(Qt::PreciseTimer);
  connect(&FTimer, &QTimer::timeout, this, [this] { TimerExpired(); });
  // Polling on the user-interface thread instead of a watcher thread: the
  // window under the cursor may only be asked for on this thread in Qt, and
  // cancelling touches the hint window and the timer, which live here too.
  FWatcher.setInterval(100);
  connect(&FWatcher, &QTimer::timeout, this, [this] { WatchCursor(); });
  IsForeground = [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; };
  CursorPos = [] { return QCursor::pos(); };
}

void HintManager::SetHint(QWidget* control, HintText* hint) {
  if (!control) return;
  if (!hint) {
    FHints.erase(control);
    return;
  }
  if (FHints.find(control) == FHints.end()) {
    // A control destroyed without taking its hint back must not leave a
    // dangling entry, nor a shown hint that points into it.
    connect(control, &QObject::destroyed, this, [this, control] {
      auto it = FHints.find(control);
      if (it == FHints.end()) return;
      if (it->second == FHint) CancelHint();
      FHints.erase(it);
    });
  }
  FHints[control] = hint;
}

HintText* HintManager::FindHint(QWidget* control) const {
  for (QWidget* w = control; w; w = w->parentWidget()) {
    auto it = FHints.find(w);
    if (it != FHints.end() && it->second->Enabled) return it->second;
  }
  return nullptr;
}

void HintManager::HintMouseMessage(QWidget* control, const QPoint& globalPos) {
  HintText* hint = control ? FindHint(control) : nullptr;
  if (!hint || !hint->IsUsable()) {
    CancelHint();
    return;
  }
  if (control == FHintControl && FHintCursorRect.contains(globalPos)) return;
  const int pause = FHintActive ? hint->EffectiveReshowPause() : hint->EffectiveShowPause();
  if (!FHintActive || pause > 0) {
    CancelHint();
    FHintControl = control;
    FHint = hint;
    FHintCursorRect = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    StartTimer(htmShow, pause);
  } else {
    FHintControl = control;
    FHint = hint;
    ActivateHint(globalPos);
  }
}

void HintManager::StartTimer(HintTimerMode mode, int ms) {
  FTimer.stop();
  FTimerMode = mode;
  FTimer.start(std::max(0, ms));
}

void HintManager::TimerExpired() {
  FTimer.stop();
  if (FTimerMode == htmShow) ActivateHint(CursorPos());
  else HideHint();
}

void HintManager::ActivateHint(const QPoint& cursorPos) {
  if (!ApplicationHints().ShowHint || !FHintControl || !FHint || !IsForeground()) return;
  if (!FHintWindow) FHintWindow = std::make_unique<HintPopup>();
  // Below the cursor shape.
  const int cursorHeight = 20;
  const QPoint pos(cursorPos.x(), cursorPos.y() + cursorHeight);
  int maxWidth = FHint->MaxWidth;
  if (FHint->UseAppMaxWidth) {
    const QScreen* screen = QGuiApplication::screenAt(cursorPos);
    maxWidth = screen ? screen->geometry().width() : 1024;
  }
  const QColor color = FHint->UseAppColor ? ApplicationHints().HintColor : FHint->Color;
  FHintCursorRect = QRect(FHintControl->mapToGlobal(QPoint(0, 0)), FHintControl->size());
  FHintWindow->ActivateHint(pos, FHint, maxWidth, color);
  FHintActive = true;
  if (!FHooked) {
    qApp->installEventFilter(this);
    FHooked = true;
  }
  FWatcher.start();
  // The hide pause always runs: re-showing after the reshow pause would keep
  // a hint up for good.
  StartTimer(htmHide, FHint->EffectiveHidePause());
}

void HintManager::HideHint() {
  if (FHintWindow) FHintWindow->hide();
  FHintActive = false;
}

void HintManager::CancelHint() {
  HideHint();
  FTimer.stop();
  FWatcher.stop();
  if (FHooked) {
    qApp->removeEventFilter(this);
    FHooked = false;
  }
  FHintControl = nullptr;
  FHint = nullptr;
  FHintCursorRect = QRect();
}

void HintManager::WatchCursor() {
  if (!FHintActive) {
    FWatcher.stop();
    return;
  }
  if (!QApplication::widgetAt(CursorPos())) CancelHint();
}

bool HintManager::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseMove:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::ApplicationDeactivate:
    case QEvent::WindowDeactivate:
      CancelHint();
      break;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace kdv

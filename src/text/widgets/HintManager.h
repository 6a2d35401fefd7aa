// Formatted hints: one program-wide manager with show, reshow and hide
// timers that finds a control's hint and shows it in the hint window.
#pragma once

#include "text/widgets/HintPopup.h"
#include "text/widgets/HintText.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

namespace kdv {

enum HintTimerMode : uint8_t { htmShow, htmHide };

class HintManager : public QObject {
  Q_OBJECT
 public:
  static HintManager& Instance();

  // Controls give their hint here; the search for a control's hint goes up
  // through its parents.
  void SetHint(QWidget* control, HintText* hint);
  HintText* FindHint(QWidget* control) const;

  // A mouse move over a control (global cursor position).
  void HintMouseMessage(QWidget* control, const QPoint& globalPos);
  void ActivateHint(const QPoint& cursorPos);
  void HideHint();
  void CancelHint();

  bool HintActive() const { return FHintActive; }
  QWidget* HintControl() const { return FHintControl; }
  HintPopup* HintWindow() const { return FHintWindow.get(); }
  HintTimerMode TimerMode() const { return FTimerMode; }
  bool TimerRunning() const { return FTimer.isActive(); }
  int TimerRemaining() const { return FTimer.remainingTime(); }

  // Whether the program is the foreground task, and where the cursor is
  // (replaceable, so that tests can drive the manager without a desktop).
  std::function<bool()> IsForeground;
  std::function<QPoint()> CursorPos;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  HintManager();
  void StartTimer(HintTimerMode mode, int ms);
  void TimerExpired();
  void WatchCursor();

  bool FHintActive = false;
  QPointer<QWidget> FHintControl;
  HintText* FHint = nullptr;
  QRect FHintCursorRect;
  std::unique_ptr<HintPopup> FHintWindow;
  HintTimerMode FTimerMode = htmShow;
  QTimer FTimer;
  // Watches, while a hint shows, whether the cursor is still over the program.
  QTimer FWatcher;
  bool FHooked = false;
  std::map<QWidget*, HintText*> FHints;
};

}  // namespace kdv

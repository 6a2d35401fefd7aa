// Formatted hints: a hint object per control, one program-wide manager with
// show, reshow and hide timers, and the window that shows the hint.
#pragma once

#include "text/widgets/Captions.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>

// The application's hint settings (what the platform keeps elsewhere).
struct TXJApplicationHints {
  bool ShowHint = true;
  int HintPause = 500;       // ms before a hint shows
  int HintShortPause = 50;   // ms between hints of neighbouring controls
  int HintHidePause = 2500;  // ms a hint stays
  QColor HintColor = QColor(255, 255, 225);
};
TXJApplicationHints& ApplicationHints();

class TXJCustomHint : public TXJCustomText {
 public:
  TXJCustomHint();
  bool UseAppColor = true, UseAppMaxWidth = true, UseAppShowPause = true, UseAppReshowPause = true,
       UseAppHidePause = true;
  int MaxWidth = 200;
  int ShowPause, ReshowPause, HidePause;

  int EffectiveShowPause() const { return UseAppShowPause ? ApplicationHints().HintPause : ShowPause; }
  int EffectiveReshowPause() const { return UseAppReshowPause ? ApplicationHints().HintShortPause : ReshowPause; }
  int EffectiveHidePause() const { return UseAppHidePause ? ApplicationHints().HintHidePause : HidePause; }
  bool IsUsable() const { return Enabled && !Text().isEmpty(); }
};

class TXJHint : public TXJCustomHint {};

class TXJHintWindow : public QWidget {
  Q_OBJECT
 public:
  TXJHintWindow();
  // Measures the hint for the maximum width and places the window at pos,
  // inside the desktop.
  void ActivateHint(const QPoint& pos, TXJHint* hint, int maxWidth, const QColor& color);
  TXJHint* Hint() const { return FHint; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  TXJHint* FHint = nullptr;
};

enum TXJHintTimerMode : uint8_t { htmShow, htmHide };

class TXJHintManager : public QObject {
  Q_OBJECT
 public:
  static TXJHintManager& Instance();

  // Controls give their hint here; the search for a control's hint goes up
  // through its parents.
  void SetHint(QWidget* control, TXJHint* hint);
  TXJHint* FindHint(QWidget* control) const;

  // A mouse move over a control (global cursor position).
  void HintMouseMessage(QWidget* control, const QPoint& globalPos);
  void ActivateHint(const QPoint& cursorPos);
  void HideHint();
  void CancelHint();

  bool HintActive() const { return FHintActive; }
  QWidget* HintControl() const { return FHintControl; }
  TXJHintWindow* HintWindow() const { return FHintWindow.get(); }
  TXJHintTimerMode TimerMode() const { return FTimerMode; }
  bool TimerRunning() const { return FTimer.isActive(); }
  int TimerRemaining() const { return FTimer.remainingTime(); }

  // Whether the program is the foreground task, and where the cursor is
  // (replaceable, so that tests can drive the manager without a desktop).
  std::function<bool()> IsForeground;
  std::function<QPoint()> CursorPos;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  TXJHintManager();
  void StartTimer(TXJHintTimerMode mode, int ms);
  void TimerExpired();
  void WatchCursor();

  bool FHintActive = false;
  QPointer<QWidget> FHintControl;
  TXJHint* FHint = nullptr;
  QRect FHintCursorRect;
  std::unique_ptr<TXJHintWindow> FHintWindow;
  TXJHintTimerMode FTimerMode = htmShow;
  QTimer FTimer;
  // Watches, while a hint shows, whether the cursor is still over the program.
  QTimer FWatcher;
  bool FHooked = false;
  std::map<QWidget*, TXJHint*> FHints;
};

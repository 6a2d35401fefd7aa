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

namespace kdv {

// The application's hint settings (what the platform keeps elsewhere).
struct HintSettings {
  bool ShowHint = true;
  int HintPause = 500;       // ms before a hint shows
  int HintShortPause = 50;   // ms between hints of neighbouring controls
  int HintHidePause = 2500;  // ms a hint stays
  QColor HintColor = QColor(255, 255, 225);
};
HintSettings& ApplicationHints();

class HintTextBase : public TextBase {
 public:
  HintTextBase();
  bool UseAppColor = true, UseAppMaxWidth = true, UseAppShowPause = true, UseAppReshowPause = true,
       UseAppHidePause = true;
  int MaxWidth = 200;
  int ShowPause, ReshowPause, HidePause;

  int EffectiveShowPause() const { return UseAppShowPause ? ApplicationHints().HintPause : ShowPause; }
  int EffectiveReshowPause() const { return UseAppReshowPause ? ApplicationHints().HintShortPause : ReshowPause; }
  int EffectiveHidePause() const { return UseAppHidePause ? ApplicationHints().HintHidePause : HidePause; }
  bool IsUsable() const { return Enabled && !Text().isEmpty(); }
};

class HintText : public HintTextBase {};

class HintPopup : public QWidget {
  Q_OBJECT
 public:
  HintPopup();
  // Measures the hint for the maximum width and places the window at pos,
  // inside the desktop.
  void ActivateHint(const QPoint& pos, HintText* hint, int maxWidth, const QColor& color);
  HintText* Hint() const { return FHint; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  HintText* FHint = nullptr;
};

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

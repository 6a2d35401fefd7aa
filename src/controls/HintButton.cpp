/*
 * A tool button that registers its own formatted hint with the shared hint manager while it
 * exists. It feeds the manager mouse positions only when the hint is usable, and it cancels the
 * shown hint when the mouse leaves.
 */
#include "controls/HintButton.h"

#include "text/CaptionText.h"

#include <QMouseEvent>

namespace kdv {

HintButton::HintButton(QWidget* parent) : QToolButton(parent) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  setAutoRaise(false);
  HintManager::Instance().SetHint(this, &FHint);
}

HintButton::~HintButton() {
  HintManager& m = HintManager::Instance();
  // Only a hint this button is showing gets cancelled; the registration is removed afterwards.
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
}

void HintButton::SetHintText(const QString& text) {
  FHint.SetText(text);
  setAccessibleName(CaptionPlainText(text, false).section('\n', 0, 0));
  setAccessibleDescription(CaptionPlainText(text, true));
}

void HintButton::mouseMoveEvent(QMouseEvent* e) {
  if (FHint.IsUsable()) HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  QToolButton::mouseMoveEvent(e);
}

void HintButton::leaveEvent(QEvent* e) {
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  QToolButton::leaveEvent(e);
}

}  // namespace kdv

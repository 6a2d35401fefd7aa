#pragma once

#include "text/widgets/HintManager.h"

#include <QToolButton>

namespace kdv {

// A small child button with a formatted hint; screen readers name it by the
// hint's first line.
class HintButton : public QToolButton {
  Q_OBJECT
 public:
  explicit HintButton(QWidget* parent = nullptr);
  ~HintButton() override;
  HintText& Hint() { return FHint; }
  void SetHintText(const QString& text);

 protected:
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;

 private:
  HintText FHint;
};

}  // namespace kdv

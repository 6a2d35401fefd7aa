#pragma once

#include "controls/HintButton.h"

#include <QWidget>
#include <functional>

namespace kdv {

// The spin button: an up and a down half, each a real button that repeats
// while held.
class SpinButtons : public QWidget {
  Q_OBJECT
 public:
  // How wide the editors make it.
  static constexpr int Width = 15;
  explicit SpinButtons(QWidget* parent = nullptr);
  HintButton* UpButton() const { return FUp; }
  HintButton* DownButton() const { return FDown; }
  std::function<void()> OnUpClick, OnDownClick;

 protected:
  void resizeEvent(QResizeEvent*) override;

 private:
  HintButton *FUp, *FDown;
};

}  // namespace kdv

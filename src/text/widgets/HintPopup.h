// The window that shows a formatted hint.
#pragma once

#include <QWidget>

class QPainter;

namespace kdv {

class HintText;

class HintPopup : public QWidget {
  Q_OBJECT
 public:
  HintPopup();
  // Measures the hint for the maximum width and places the window at pos,
  // inside the desktop.
  void ActivateHint(const QPoint& pos, HintText* hint, int maxWidth, const QColor& color);
  HintText* Hint() const { return FHint; }
  // The raised outer edge hint windows have.
  static void DrawRaisedEdge(QPainter& p, const QWidget& w);

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  HintText* FHint = nullptr;
};

}  // namespace kdv

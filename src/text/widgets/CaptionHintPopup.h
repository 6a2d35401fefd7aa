// The small window that shows a cut-off label's whole caption.
#pragma once

#include <QPointer>
#include <QWidget>

namespace kdv {

class CaptionLabel;

// Paints a label's caption at (2, 2) over the label.
class CaptionHintPopup : public QWidget {
  Q_OBJECT
 public:
  CaptionHintPopup();
  void ActivateForLabel(CaptionLabel* label, const QRect& globalRect, const QColor& color);
  CaptionLabel* Label() const { return FLabel; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPointer<CaptionLabel> FLabel;
};

}  // namespace kdv

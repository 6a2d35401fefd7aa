#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace kdv {

// The caption over the radon grid: mini-HTML drawn with its bottom one pixel
// above the label's bottom.
class RadonCaptionLabel : public QWidget {
  Q_OBJECT
 public:
  explicit RadonCaptionLabel(QWidget* parent = nullptr);
  QString Caption() const { return FCaption; }
  void SetCaption(const QString& markup);
  bool Transparent = false;
  QColor Color() const;
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QString FCaption;
};

}  // namespace kdv

// The group frame whose caption may sit on any side, drawn raised, sunken or
// framed.
#pragma once

#include "text/widgets/CaptionAttributes.h"

#include <QGroupBox>

namespace kdv {

class EffectGroupBoxBase : public QGroupBox {
  Q_OBJECT
 public:
  explicit EffectGroupBoxBase(QWidget* parent = nullptr);

  // After changing the attributes call CaptionAttr().Changed().
  CaptionAttributes& CaptionAttr() { return FCaptionAttr; }
  void SetCaption(const QString& text);
  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool v);
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v);

  QRect AdjustedClientRect() const;
  // The caption's rectangle on its side and the frame rectangle.
  QRect CaptionRect() const;
  QRect FrameRect() const;
  QString PlainCaption() const { return title(); }

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  virtual void Relayout();

 private:
  QSize CaptionSize() const;
  CaptionAttributes FCaptionAttr;
  bool FShowFrame = true, FCtl3D = true, FRelayingOut = false;
};

}  // namespace kdv

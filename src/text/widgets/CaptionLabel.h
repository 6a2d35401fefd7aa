// The label with a formatted caption, which shows its whole caption in a
// small hint window while the mouse is over it and the caption is cut off.
#pragma once

#include "text/widgets/CaptionHintPopup.h"
#include "text/widgets/FormattedCaption.h"
#include "text/widgets/HintManager.h"
#include "text/widgets/MarkupRenderer.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace kdv {

enum TextLayout : uint8_t { tlTop, tlCenter, tlBottom };

class CaptionLabel : public QWidget {
  Q_OBJECT
 public:
  explicit CaptionLabel(QWidget* parent = nullptr);
  explicit CaptionLabel(const QString& caption, QWidget* parent = nullptr);
  ~CaptionLabel() override;

  // The caption; after changing its formats call Caption().Update().
  FormattedCaption& Caption() { return FCaption; }
  void SetCaptionText(const QString& text);
  QString PlainCaption() const;
  HintText& Hint() { return FHint; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TextLayout Layout() const { return FLayout; }
  void SetLayout(TextLayout v);
  bool Transparent() const { return FTransparent; }
  void SetTransparent(bool v);
  QColor Color() const;
  void SetColor(const QColor& c);
  bool ShowCaptionAsHint = true;
  bool UseCaptionHintColor = true;
  QColor CaptionHintColor = XJColorToQColor(XJSystemColor(24));
  // The control this label names (for screen readers).
  QWidget* FocusControl() const { return FFocusControl; }
  void SetFocusControl(QWidget* w) { FFocusControl = w; }
  std::function<void()> OnMouseEnter, OnMouseLeave;

  // The caption's size, laid out for the client width.
  QSize CaptionExtent();
  // Whether the caption is wider or taller than the label.
  bool IsCaptionCut();
  // Where the caption hint window goes, in screen coordinates.
  QRect CaptionHintRect();
  // The caption hint window while it shows, else none.
  CaptionHintPopup* CaptionHintWindow() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return QSize(0, 0); }

 protected:
  void paintEvent(QPaintEvent*) override;
  void enterEvent(QEnterEvent*) override;
  void leaveEvent(QEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void changeEvent(QEvent*) override;
  void hideEvent(QHideEvent*) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CaptionChanged();
  void HideCaptionHint();
  QPoint CaptionPos(const QSize& s) const;

  FormattedCaption FCaption;
  HintText FHint;
  bool FAutoSize = true, FTransparent = false;
  TextLayout FLayout = tlCenter;
  QPointer<QWidget> FFocusControl;
  std::unique_ptr<CaptionHintPopup> FCaptionHint;
};

void InstallLabelAccessibility();

}  // namespace kdv

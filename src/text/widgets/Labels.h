// The label with a formatted caption, which shows its whole caption in a
// small hint window while the mouse is over it and the caption is cut off.
#pragma once

#include "text/widgets/Captions.h"
#include "text/widgets/Hints.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

enum TXJTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

class TXJLabel;

// Paints a label's caption at (2, 2) over the label.
class TXJLabelCaptionHintWindow : public QWidget {
  Q_OBJECT
 public:
  TXJLabelCaptionHintWindow();
  void ActivateForLabel(TXJLabel* label, const QRect& globalRect, const QColor& color);
  TXJLabel* Label() const { return FLabel; }

 protected:
  void paintEvent(QPaintEvent*) override;

 private:
  QPointer<TXJLabel> FLabel;
};

class TXJLabel : public QWidget {
  Q_OBJECT
 public:
  explicit TXJLabel(QWidget* parent = nullptr);
  explicit TXJLabel(const QString& caption, QWidget* parent = nullptr);
  ~TXJLabel() override;

  // The caption; after changing its formats call Caption().Update().
  TXJCaption& Caption() { return FCaption; }
  void SetCaptionText(const QString& text);
  QString PlainCaption() const;
  TXJHint& Hint() { return FHint; }

  bool AutoSize() const { return FAutoSize; }
  void SetAutoSize(bool v);
  TXJTextLayout Layout() const { return FLayout; }
  void SetLayout(TXJTextLayout v);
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
  TXJLabelCaptionHintWindow* CaptionHintWindow() const;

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

  TXJCaption FCaption;
  TXJHint FHint;
  bool FAutoSize = true, FTransparent = false;
  TXJTextLayout FLayout = tlCenter;
  QPointer<QWidget> FFocusControl;
  std::unique_ptr<TXJLabelCaptionHintWindow> FCaptionHint;
};

void InstallLabelAccessibility();

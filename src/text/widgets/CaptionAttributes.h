// How an effect group box draws its caption, with the margins a radio group
// keeps round its buttons.
#pragma once

#include "text/DrawingTypes.h"
#include "text/widgets/FontData.h"
#include "text/widgets/FormattedCaptionBase.h"

#include <QFont>
#include <QPoint>
#include <QSize>
#include <functional>

class QPainter;
class QWidget;

namespace kdv {

struct CaptionMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const CaptionMargins&) const = default;
};

enum CaptionPosition : uint8_t { cpTop, cpBottom, cpLeft, cpRight };
enum ShadowDirection : uint8_t {
  shdTop, shdTopRight, shdRight, shdBottomRight, shdBottom, shdBottomLeft, shdLeft, shdTopLeft
};

struct CaptionShadow {
  ColorCode Color = XJSystemColor(17);
  ShadowDirection Direction = shdBottomRight;
  bool Visible = false;
  QPoint Step() const;  // one pixel toward Direction
};

// The caption of an effect group box: its side, colours, font styles and a
// raised, sunken or framed look with a shadow.
class CaptionAttributes {
 public:
  explicit CaptionAttributes(QWidget* owner = nullptr) : FOwner(owner) {}
  QWidget* Owner() const { return FOwner; }
  std::function<void()> OnChange;
  void Changed() {
    if (OnChange) OnChange();
  }

  uint8_t Depth = 1;
  ColorCode FrameColor = XJSystemColor(17);
  CaptionPosition Position = cpTop;
  bool ReserveSpaceForFrame = false;
  bool ReserveSpaceForShadow = false;
  CaptionShadow Shadow;
  CaptionTextStyle Style = tsNormal;
  HorzAlign Alignment = haCenter;
  ColorCode Color = XJSystemColor(8);
  bool ParentColor = false;
  FontStyleFlags FontStyles = 0;

  QFont CaptionFont(const QFont& controlFont) const;
  // The size of the drawn text, unturned (width along the text).
  QSize CaptionSize(const QString& text, const QFont& controlFont, bool enabled) const;
  // Draws the text into r (turned by 90 degrees for a caption on the left or
  // right), over what the painter already holds there.
  void PaintCaptionInRect(QPainter& p, const QRect& r, const QString& text, const QFont& controlFont,
                          const QColor& parentColor, bool enabled) const;

 protected:
  QWidget* FOwner;
};

}  // namespace kdv

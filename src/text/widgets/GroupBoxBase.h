// The group frame with a formatted caption, bevels, borders and caption icons
// that minimise, maximise or close it.
#pragma once

#include "text/widgets/FontCaption.h"
#include "text/widgets/HintText.h"

#include <QGroupBox>
#include <algorithm>
#include <functional>

class QToolButton;

namespace kdv {

enum GroupIcon : uint8_t { giMinimize, giMaximize, giClose };
using GroupIconBits = uint8_t;  // bit n for GroupIcon n
constexpr GroupIconBits GroupIconBit(GroupIcon i) { return static_cast<GroupIconBits>(1u << i); }
enum GroupStateKind : uint8_t { gsNormal, gsMinimized, gsMaximized };

// Its title (QGroupBox::title) is the caption's plain text, so mnemonics and
// screen readers see the caption.
class GroupBoxBase : public QGroupBox {
  Q_OBJECT
 public:
  explicit GroupBoxBase(QWidget* parent = nullptr);
  ~GroupBoxBase() override;

  // The caption; after changing its formats call Caption().Update().
  FontCaption& Caption() { return FCaption; }
  void SetCaptionText(const QString& text);
  HintText& Hint() { return FHint; }

  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool v) { Set(FShowFrame, v); }
  BevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(BevelCut v) { Set(FBevelInner, v); }
  BevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(BevelCut v) { Set(FBevelOuter, v); }
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v) { Set(FBevelWidth, std::max(1, v)); }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { Set(FBorderWidth, std::max(0, v)); }
  BorderStyleKind BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(BorderStyleKind v) { Set(FBorderStyle, v); }
  bool WindowBorder() const { return FWindowBorder; }
  void SetWindowBorder(bool v) { Set(FWindowBorder, v); }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v) { Set(FCtl3D, v); }
  QColor Color() const;
  void SetColor(const QColor& c);

  GroupIconBits GroupIcons() const { return FGroupIcons; }
  void SetGroupIcons(GroupIconBits v);
  GroupStateKind GroupState() const { return FGroupState; }
  void SetGroupState(GroupStateKind v);
  bool FlatIcons() const { return FFlatIcons; }
  void SetFlatIcons(bool v);
  int IconWidth = 14, IconHeight = 14, IconHorzIndent = 2, IconVertIndent = 2;
  bool DefaultSizeAction = false;  // minimise/maximise/close resize or hide the box
  std::function<void()> OnClose, OnMaximize, OnMinimize, OnRestore;
  // The caption icon button (for keyboard and screen readers), or none.
  QToolButton* IconButton(GroupIcon icon) const;

  // Where children go: the client area less borders, bevels, frame and caption.
  QRect AdjustedClientRect() const;
  // Where the caption and the frame line are drawn (for tests and painting).
  QRect CaptionRect() const;
  int FrameTop() const;
  QString PlainCaption() const;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void changeEvent(QEvent* e) override;
  bool event(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  // Children and layouts follow the client area.
  virtual void Relayout();

 private:
  template <typename T> void Set(T& field, T v) {
    if (field == v) return;
    field = v;
    Relayout();
  }
  int IconsWidth() const;
  int CaptionMaxWidth() const;
  QSize CaptionSize() const;
  QRect BorderedRect() const;  // inside borders and bevels
  void IconClicked(GroupIcon icon);
  void PlaceIcons();

  FontCaption FCaption;
  HintText FHint;
  bool FShowFrame = true, FWindowBorder = false, FCtl3D = true, FFlatIcons = false;
  BevelCut FBevelInner = bvNone, FBevelOuter = bvNone;
  int FBevelWidth = 1, FBorderWidth = 0;
  BorderStyleKind FBorderStyle = bsNone;
  GroupIconBits FGroupIcons = 0;
  GroupStateKind FGroupState = gsNormal;
  QRect FRestoreRect;
  QToolButton* FIcons[3] = {nullptr, nullptr, nullptr};
  bool FRelayingOut = false;
};

}  // namespace kdv

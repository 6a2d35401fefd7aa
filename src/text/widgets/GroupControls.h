// Framing and choice controls of both control sets: radio buttons whose text
// colour follows their state, group boxes (XJ: formatted caption, bevels and
// caption icons; KT: caption drawn with depth effects on any side) and the
// radio groups built on them.
#pragma once

#include "text/widgets/Captions.h"
#include "text/widgets/HintManager.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

class QToolButton;

namespace kdv {

class RadioGroupLogic;

// ---------------------------------------------------------------- radio buttons

// The behaviour both sets' radio buttons share.
class ColorRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit ColorRadioButton(QWidget* parent = nullptr);

  bool AllowUncheck = false;  // a click on the checked button unchecks it
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v);
  QColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(const QColor& c);
  QColor NormalColor() const { return FNormalColor; }
  void SetNormalColor(const QColor& c);
  QColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& c);
  bool SelectedAsNormal() const { return FSelectedAsNormal; }
  void SetSelectedAsNormal(bool v);
  bool PushLike() const { return FPushLike; }
  void SetPushLike(bool v);
  bool MouseOver() const { return FMouseOver; }

  // The text colour in use; SetFontColor paints with another until the next
  // change of state.
  QColor FontColor() const;
  void SetFontColor(const QColor& c);

  std::function<void()> OnMouseEnter, OnMouseLeave;

  QSize sizeHint() const override;

 protected:
  void enterEvent(QEnterEvent* e) override;
  void leaveEvent(QEvent* e) override;
  void nextCheckState() override;
  void checkStateSet() override;
  void changeEvent(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

  // The colour the state asks for.
  void UpdateColor();
  RadioGroupLogic* FGroup = nullptr;
  friend class RadioGroupLogic;

 private:
  bool FHotTrack = false, FSelectedAsNormal = true, FPushLike = false, FMouseOver = false;
  bool FInNextCheckState = false;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
};

class RadioButton : public ColorRadioButton {
  Q_OBJECT
 public:
  using ColorRadioButton::ColorRadioButton;
};

class EffectRadioButton : public ColorRadioButton {
  Q_OBJECT
 public:
  using ColorRadioButton::ColorRadioButton;
};

// Buttons owned by a radio group.
class GroupButton : public RadioButton {
  Q_OBJECT
 public:
  GroupButton(RadioGroupLogic* group, QWidget* parent);
};

class EffectGroupButton : public EffectRadioButton {
  Q_OBJECT
 public:
  EffectGroupButton(RadioGroupLogic* group, QWidget* parent);
};

// ---------------------------------------------------------------- margins, bevels

struct CaptionMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const CaptionMargins&) const = default;
};

enum BevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum BorderStyleKind : uint8_t { bsNone, bsSingle };
enum GroupIcon : uint8_t { giMinimize, giMaximize, giClose };
using GroupIconBits = uint8_t;  // bit n for GroupIcon n
constexpr GroupIconBits GroupIconBit(GroupIcon i) { return static_cast<GroupIconBits>(1u << i); }
enum GroupStateKind : uint8_t { gsNormal, gsMinimized, gsMaximized };

// ---------------------------------------------------------------- XJ group box

// A group frame with a formatted caption. Its title (QGroupBox::title) is the
// caption's plain text, so mnemonics and screen readers see the caption.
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

class GroupBox : public GroupBoxBase {
  Q_OBJECT
 public:
  using GroupBoxBase::GroupBoxBase;
};

// ---------------------------------------------------------------- KT caption attributes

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

class ControlOwned {
 public:
  explicit ControlOwned(QWidget* owner = nullptr) : FOwner(owner) {}
  QWidget* Owner() const { return FOwner; }
  std::function<void()> OnChange;
  void Changed() {
    if (OnChange) OnChange();
  }

 protected:
  QWidget* FOwner;
};

class CaptionAttrBase : public ControlOwned {
 public:
  using ControlOwned::ControlOwned;
  uint8_t Depth = 1;
  ColorCode FrameColor = XJSystemColor(17);
  CaptionPosition Position = cpTop;
  bool ReserveSpaceForFrame = false;
  bool ReserveSpaceForShadow = false;
  CaptionShadow Shadow;
  CaptionTextStyle Style = tsNormal;
};

class ColorCaptionAttrBase : public CaptionAttrBase {
 public:
  using CaptionAttrBase::CaptionAttrBase;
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
};

class CaptionAttributes : public ColorCaptionAttrBase {
 public:
  using ColorCaptionAttrBase::ColorCaptionAttrBase;
};

// ---------------------------------------------------------------- KT group box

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

class EffectGroupBox : public EffectGroupBoxBase {
  Q_OBJECT
 public:
  using EffectGroupBoxBase::EffectGroupBoxBase;
};

// ---------------------------------------------------------------- radio groups

// What both radio groups share: one owned button per item, the chosen button,
// colours passed to every button, and keyboard moves between the buttons.
class RadioGroupLogic {
 public:
  virtual ~RadioGroupLogic();

  const QStringList& Items() const { return FItems; }
  void SetItems(const QStringList& items);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int columns);
  const CaptionMargins& Margins() const { return FMargins; }
  void SetMargins(const CaptionMargins& m);

  bool AllowAllUncheck() const { return FAllowAllUncheck; }
  void SetAllowAllUncheck(bool v);
  bool HotTrack() const { return FHotTrack; }
  void SetHotTrack(bool v);
  QColor HotTrackColor() const { return FHotTrackColor; }
  void SetHotTrackColor(const QColor& c);
  QColor NormalColor() const { return FNormalColor; }
  void SetNormalColor(const QColor& c);
  QColor SelectedColor() const { return FSelectedColor; }
  void SetSelectedColor(const QColor& c);
  bool PushLike() const { return FPushLike; }
  void SetPushLike(bool v);
  bool SelectedAsNormal() const { return FSelectedAsNormal; }
  void SetSelectedAsNormal(bool v);
  bool SelectByMoving = false;

  // Per button; an index out of range is ignored (setters) or answered with
  // the group's font colour and defaults (getters).
  QColor ButtonColor(int index) const;
  void SetButtonColor(int index, const QColor& c);
  bool ButtonEnabled(int index) const;
  void SetButtonEnabled(int index, bool v);
  bool IsAllUnchecked() const;
  int ButtonCount() const { return static_cast<int>(FButtons.size()); }
  ColorRadioButton* Button(int index) const;

  // While loading, ItemIndex is only stored and the buttons are arranged when
  // loading ends.
  void BeginLoading() { FReading = true; }
  void EndLoading();
  // Whether the user may change the choice.
  virtual bool CanModify() const { return true; }

  std::function<void()> OnClick, OnChange;
  std::function<void(int)> OnButtonMouseEnter, OnButtonMouseLeave;

  virtual void ArrangeButtons() = 0;

 protected:
  explicit RadioGroupLogic(QWidget* owner) : FOwner(owner) {}
  virtual ColorRadioButton* NewButton() = 0;
  QColor GroupFontColor() const;
  void UpdateButtons();
  void UpdateTabStops();
  QWidget* FOwner;
  std::vector<ColorRadioButton*> FButtons;  // children of the owner
  bool FReading = false;

 private:
  friend class ColorRadioButton;
  void ButtonStateChanged(ColorRadioButton* b);
  // Arrow keys: the next or previous enabled, visible button, round the group.
  bool MoveFromButton(ColorRadioButton* b, int key);
  void ButtonEntered(ColorRadioButton* b);
  void ButtonLeft(ColorRadioButton* b);
  void ApplyColours(ColorRadioButton* b) const;

  QStringList FItems;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false, FInClick = false, FAllowAllUncheck = false, FHotTrack = false, FPushLike = false, FSelectedAsNormal = true;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
  CaptionMargins FMargins;
};

class RadioGroup : public GroupBoxBase, public RadioGroupLogic {
  Q_OBJECT
 public:
  explicit RadioGroup(QWidget* parent = nullptr);

  bool ColWidthsAuto() const { return FColWidthsAuto; }
  void SetColWidthsAuto(bool v);
  // A column whose width was never set (-1) takes an equal share.
  int ColWidths(int column) const;
  // Throws std::out_of_range ("Grid index out of range") for a column not below Columns.
  void SetColWidths(int column, int width);
  bool LastColEqualBtnHeight() const { return FLastColEqualBtnHeight; }
  void SetLastColEqualBtnHeight(bool v);
  bool LastColSpecArrange() const { return FLastColSpecArrange; }
  void SetLastColSpecArrange(bool v);
  // ButtonVisible: a hidden button keeps its place in the arrangement.
  bool ButtonVisible(int index) const;
  void SetButtonVisible(int index, bool v);

  void ArrangeButtons() override;

 protected:
  ColorRadioButton* NewButton() override;
  void Relayout() override;

 private:
  std::vector<int> FColWidths;
  bool FColWidthsAuto = true, FLastColEqualBtnHeight = true, FLastColSpecArrange = false;
};

class EffectRadioGroup : public EffectGroupBoxBase, public RadioGroupLogic {
  Q_OBJECT
 public:
  explicit EffectRadioGroup(QWidget* parent = nullptr);
  void ArrangeButtons() override;

 protected:
  ColorRadioButton* NewButton() override;
  void Relayout() override;
};

// Registers the accessible interfaces of this file's controls (once).
void InstallGroupControlsAccessibility();

}  // namespace kdv

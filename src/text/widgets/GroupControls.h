// Framing and choice controls of both control sets: radio buttons whose text
// colour follows their state, group boxes (XJ: formatted caption, bevels and
// caption icons; KT: caption drawn with depth effects on any side) and the
// radio groups built on them.
#pragma once

#include "text/widgets/Captions.h"
#include "text/widgets/Hints.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QStringList>
#include <functional>
#include <vector>

class QToolButton;
class TRadioGroupLogic;

// ---------------------------------------------------------------- radio buttons

// The behaviour both sets' radio buttons share.
class TCustomColorRadioButton : public QRadioButton {
  Q_OBJECT
 public:
  explicit TCustomColorRadioButton(QWidget* parent = nullptr);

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
  TRadioGroupLogic* FGroup = nullptr;
  friend class TRadioGroupLogic;

 private:
  bool FHotTrack = false, FSelectedAsNormal = true, FPushLike = false, FMouseOver = false;
  bool FInNextCheckState = false;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
};

class TXJRadioButton : public TCustomColorRadioButton {
  Q_OBJECT
 public:
  using TCustomColorRadioButton::TCustomColorRadioButton;
};

class TKTRadioButton : public TCustomColorRadioButton {
  Q_OBJECT
 public:
  using TCustomColorRadioButton::TCustomColorRadioButton;
};

// Buttons owned by a radio group.
class TXJGroupButton : public TXJRadioButton {
  Q_OBJECT
 public:
  TXJGroupButton(TRadioGroupLogic* group, QWidget* parent);
};

class TKTGroupButton : public TKTRadioButton {
  Q_OBJECT
 public:
  TKTGroupButton(TRadioGroupLogic* group, QWidget* parent);
};

// ---------------------------------------------------------------- margins, bevels

struct TKTMargins {
  int Left = 0, Right = 0, Top = 0, Bottom = 0;
  bool operator==(const TKTMargins&) const = default;
};

enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };
enum TXJBorderStyle : uint8_t { bsNone, bsSingle };
enum TXJGroupIcon : uint8_t { giMinimize, giMaximize, giClose };
using TXJGroupIcons = uint8_t;  // bit n for TXJGroupIcon n
constexpr TXJGroupIcons GroupIconBit(TXJGroupIcon i) { return static_cast<TXJGroupIcons>(1u << i); }
enum TXJGroupState : uint8_t { gsNormal, gsMinimized, gsMaximized };

// ---------------------------------------------------------------- XJ group box

// A group frame with a formatted caption. Its title (QGroupBox::title) is the
// caption's plain text, so mnemonics and screen readers see the caption.
class TXJCustomGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit TXJCustomGroupBox(QWidget* parent = nullptr);
  ~TXJCustomGroupBox() override;

  // The caption; after changing its formats call Caption().Update().
  TXJFontCaption& Caption() { return FCaption; }
  void SetCaptionText(const QString& text);
  TXJHint& Hint() { return FHint; }

  bool ShowFrame() const { return FShowFrame; }
  void SetShowFrame(bool v) { Set(FShowFrame, v); }
  TBevelCut BevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut v) { Set(FBevelInner, v); }
  TBevelCut BevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut v) { Set(FBevelOuter, v); }
  int BevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(int v) { Set(FBevelWidth, std::max(1, v)); }
  int BorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(int v) { Set(FBorderWidth, std::max(0, v)); }
  TXJBorderStyle BorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TXJBorderStyle v) { Set(FBorderStyle, v); }
  bool WindowBorder() const { return FWindowBorder; }
  void SetWindowBorder(bool v) { Set(FWindowBorder, v); }
  bool Ctl3D() const { return FCtl3D; }
  void SetCtl3D(bool v) { Set(FCtl3D, v); }
  QColor Color() const;
  void SetColor(const QColor& c);

  TXJGroupIcons GroupIcons() const { return FGroupIcons; }
  void SetGroupIcons(TXJGroupIcons v);
  TXJGroupState GroupState() const { return FGroupState; }
  void SetGroupState(TXJGroupState v);
  bool FlatIcons() const { return FFlatIcons; }
  void SetFlatIcons(bool v);
  int IconWidth = 14, IconHeight = 14, IconHorzIndent = 2, IconVertIndent = 2;
  bool DefaultSizeAction = false;  // minimise/maximise/close resize or hide the box
  std::function<void()> OnClose, OnMaximize, OnMinimize, OnRestore;
  // The caption icon button (for keyboard and screen readers), or none.
  QToolButton* IconButton(TXJGroupIcon icon) const;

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
  void IconClicked(TXJGroupIcon icon);
  void PlaceIcons();

  TXJFontCaption FCaption;
  TXJHint FHint;
  bool FShowFrame = true, FWindowBorder = false, FCtl3D = true, FFlatIcons = false;
  TBevelCut FBevelInner = bvNone, FBevelOuter = bvNone;
  int FBevelWidth = 1, FBorderWidth = 0;
  TXJBorderStyle FBorderStyle = bsNone;
  TXJGroupIcons FGroupIcons = 0;
  TXJGroupState FGroupState = gsNormal;
  QRect FRestoreRect;
  QToolButton* FIcons[3] = {nullptr, nullptr, nullptr};
  bool FRelayingOut = false;
};

class TXJGroupBox : public TXJCustomGroupBox {
  Q_OBJECT
 public:
  using TXJCustomGroupBox::TXJCustomGroupBox;
};

// ---------------------------------------------------------------- KT caption attributes

enum TKTCaptionPosition : uint8_t { cpTop, cpBottom, cpLeft, cpRight };
enum TKTTextStyle : uint8_t { tsNormal, tsRaised, tsSunken, tsFramed };
enum TKTShadowDirection : uint8_t {
  shdTop, shdTopRight, shdRight, shdBottomRight, shdBottom, shdBottomLeft, shdLeft, shdTopLeft
};

struct TKTShadow {
  TXJColor Color = XJSystemColor(17);
  TKTShadowDirection Direction = shdBottomRight;
  bool Visible = false;
  QPoint Step() const;  // one pixel toward Direction
};

class TKTControlPersistent {
 public:
  explicit TKTControlPersistent(QWidget* owner = nullptr) : FOwner(owner) {}
  QWidget* Owner() const { return FOwner; }
  std::function<void()> OnChange;
  void Changed() {
    if (OnChange) OnChange();
  }

 protected:
  QWidget* FOwner;
};

class TKTCustomCaptionAttr : public TKTControlPersistent {
 public:
  using TKTControlPersistent::TKTControlPersistent;
  uint8_t Depth = 1;
  TXJColor FrameColor = XJSystemColor(17);
  TKTCaptionPosition Position = cpTop;
  bool ReserveSpaceForFrame = false;
  bool ReserveSpaceForShadow = false;
  TKTShadow Shadow;
  TKTTextStyle Style = tsNormal;
};

class TKTCustomColorCaptionAttr : public TKTCustomCaptionAttr {
 public:
  using TKTCustomCaptionAttr::TKTCustomCaptionAttr;
  TXJHorzAlignment Alignment = haCenter;
  TXJColor Color = XJSystemColor(8);
  bool ParentColor = false;
  TXJFontStyles FontStyles = 0;

  QFont CaptionFont(const QFont& controlFont) const;
  // The size of the drawn text, unturned (width along the text).
  QSize CaptionSize(const QString& text, const QFont& controlFont, bool enabled) const;
  // Draws the text into r (turned by 90 degrees for a caption on the left or
  // right), over what the painter already holds there.
  void PaintCaptionInRect(QPainter& p, const QRect& r, const QString& text, const QFont& controlFont,
                          const QColor& parentColor, bool enabled) const;
};

class TKTColorCaptionAttr : public TKTCustomColorCaptionAttr {
 public:
  using TKTCustomColorCaptionAttr::TKTCustomColorCaptionAttr;
};

// ---------------------------------------------------------------- KT group box

class TKTCustomGroupBox : public QGroupBox {
  Q_OBJECT
 public:
  explicit TKTCustomGroupBox(QWidget* parent = nullptr);

  // After changing the attributes call CaptionAttr().Changed().
  TKTColorCaptionAttr& CaptionAttr() { return FCaptionAttr; }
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
  TKTColorCaptionAttr FCaptionAttr;
  bool FShowFrame = true, FCtl3D = true, FRelayingOut = false;
};

class TKTGroupBox : public TKTCustomGroupBox {
  Q_OBJECT
 public:
  using TKTCustomGroupBox::TKTCustomGroupBox;
};

// ---------------------------------------------------------------- radio groups

// What both radio groups share: one owned button per item, the chosen button,
// colours passed to every button, and keyboard moves between the buttons.
class TRadioGroupLogic {
 public:
  virtual ~TRadioGroupLogic();

  const QStringList& Items() const { return FItems; }
  void SetItems(const QStringList& items);
  int ItemIndex() const { return FItemIndex; }
  void SetItemIndex(int index);
  int Columns() const { return FColumns; }
  void SetColumns(int columns);
  const TKTMargins& Margins() const { return FMargins; }
  void SetMargins(const TKTMargins& m);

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
  TCustomColorRadioButton* Button(int index) const;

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
  explicit TRadioGroupLogic(QWidget* owner) : FOwner(owner) {}
  virtual TCustomColorRadioButton* NewButton() = 0;
  QColor GroupFontColor() const;
  void UpdateButtons();
  void UpdateTabStops();
  QWidget* FOwner;
  std::vector<TCustomColorRadioButton*> FButtons;  // children of the owner
  bool FReading = false;

 private:
  friend class TCustomColorRadioButton;
  void ButtonStateChanged(TCustomColorRadioButton* b);
  // Arrow keys: the next or previous enabled, visible button, round the group.
  bool MoveFromButton(TCustomColorRadioButton* b, int key);
  void ButtonEntered(TCustomColorRadioButton* b);
  void ButtonLeft(TCustomColorRadioButton* b);
  void ApplyColours(TCustomColorRadioButton* b) const;

  QStringList FItems;
  int FItemIndex = -1;
  int FColumns = 1;
  bool FUpdating = false, FInClick = false, FAllowAllUncheck = false, FHotTrack = false, FPushLike = false, FSelectedAsNormal = true;
  QColor FHotTrackColor = QColor(0, 0, 255), FNormalColor = Qt::black, FSelectedColor = QColor(0, 0, 128);
  TKTMargins FMargins;
};

class TXJRadioGroup : public TXJCustomGroupBox, public TRadioGroupLogic {
  Q_OBJECT
 public:
  explicit TXJRadioGroup(QWidget* parent = nullptr);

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
  TCustomColorRadioButton* NewButton() override;
  void Relayout() override;

 private:
  std::vector<int> FColWidths;
  bool FColWidthsAuto = true, FLastColEqualBtnHeight = true, FLastColSpecArrange = false;
};

class TKTRadioGroup : public TKTCustomGroupBox, public TRadioGroupLogic {
  Q_OBJECT
 public:
  explicit TKTRadioGroup(QWidget* parent = nullptr);
  void ArrangeButtons() override;

 protected:
  TCustomColorRadioButton* NewButton() override;
  void Relayout() override;
};

// Registers the accessible interfaces of this file's controls (once).
void InstallGroupControlsAccessibility();

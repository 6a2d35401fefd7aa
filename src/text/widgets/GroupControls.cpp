/*
 * Implements two families of group boxes and their radio groups. ColorRadioButton colours its text
 * by hover and check state. GroupBoxBase paints a formatted caption with icons. EffectGroupBoxBase
 * puts a raised, sunken, framed or shadowed caption on any side. RadioGroupLogic owns a group's
 * buttons and keeps the single choice itself. Buttons report changes through ButtonStateChanged,
 * which updates FItemIndex and tab stops and runs the handlers; RadioGroup and EffectRadioGroup
 * make the buttons and lay them out. A factory installed once gives each widget its accessible
 * interface.
 */
#include "text/widgets/GroupControls.h"

#include "text/CaptionText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <stdexcept>

namespace kdv {

namespace {

// The etched (3-D) or plain frame of both group boxes.
void DrawGroupFrame(QPainter& p, const QRect& r, bool ctl3D) {
  // A rectangle under 2 pixels in either direction draws nothing, so the adjusted rectangles below
  // never turn inside out.
  if (r.width() < 2 || r.height() < 2) return;
  // The 3-D frame is two rectangles a pixel apart in two colours, giving an etched line; the flat
  // frame is one rectangle.
  if (ctl3D) {
    p.setPen(XJColorToQColor(XJSystemColor(20)));
    p.drawRect(r.adjusted(1, 1, -1, -1));
    p.setPen(XJColorToQColor(XJSystemColor(16)));
    p.drawRect(r.adjusted(0, 0, -2, -2));
  } else {
    p.setPen(XJColorToQColor(XJSystemColor(6)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
  }
}

// A bevel of the given width just inside r; returns the rectangle inside it.
QRect DrawBevel(QPainter& p, QRect r, BevelCut cut, int width) {
  // Only bvNone is skipped; bvSpace still steps inward by the full width without drawing.
  if (cut == bvNone) return r;
  const QColor light = XJColorToQColor(XJSystemColor(20)), dark = XJColorToQColor(XJSystemColor(16));
  // Each pass draws one ring and moves one pixel in, until width rings are drawn or the rectangle
  // is 1 pixel or less across.
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    if (cut != bvSpace) {
      p.setPen(cut == bvRaised ? light : dark);
      p.drawLine(r.topLeft(), r.topRight());
      p.drawLine(r.topLeft(), r.bottomLeft());
      p.setPen(cut == bvRaised ? dark : light);
      p.drawLine(r.bottomLeft(), r.bottomRight());
      p.drawLine(r.topRight(), r.bottomRight());
    }
    r.adjust(1, 1, -1, -1);
  }
  return r;
}

void ReportClickError(QWidget* owner, const char* what) {
  // Shown in a critical message box over the owner's top-level window, titled with the application
  // name.
  QMessageBox::critical(owner ? owner->window() : nullptr, QApplication::applicationName(), QString::fromUtf8(what));
}

}  // namespace

// ---------------------------------------------------------------- radio buttons

ColorRadioButton::ColorRadioButton(QWidget* parent) : QRadioButton(parent) {
  // Buttons install the factory as well, so a button used outside any group is still reported as a
  // radio button.
  InstallGroupControlsAccessibility();
  UpdateColor();
}

void ColorRadioButton::SetHotTrack(bool v) {
  if (FHotTrack == v) return;
  FHotTrack = v;
  UpdateColor();
}
void ColorRadioButton::SetHotTrackColor(const QColor& c) {
  FHotTrackColor = c;
  UpdateColor();
}
void ColorRadioButton::SetNormalColor(const QColor& c) {
  FNormalColor = c;
  UpdateColor();
}
void ColorRadioButton::SetSelectedColor(const QColor& c) {
  FSelectedColor = c;
  UpdateColor();
}
void ColorRadioButton::SetSelectedAsNormal(bool v) {
  if (FSelectedAsNormal == v) return;
  FSelectedAsNormal = v;
  UpdateColor();
}
void ColorRadioButton::SetPushLike(bool v) {
  if (FPushLike == v) return;
  // Push-like mode changes both size hint and painting, so geometry is recomputed as well as
  // repainted.
  FPushLike = v;
  updateGeometry();
  update();
}

QColor ColorRadioButton::FontColor() const { return palette().color(QPalette::Active, QPalette::WindowText); }

void ColorRadioButton::SetFontColor(const QColor& c) {
  QPalette pal = palette();
  // Active and Inactive WindowText and ButtonText are set, but Disabled is not, so a disabled
  // button still greys.
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::ButtonText}) pal.setColor(g, r, c);
  setPalette(pal);
}

void ColorRadioButton::UpdateColor() {
  // A disabled button keeps the palette's disabled text.
  if (!isEnabled()) return;
  // Hover colour wins while hot-tracking under the mouse; then a checked button takes the selected
  // colour unless SelectedAsNormal; otherwise the normal colour.
  if (FHotTrack && FMouseOver) SetFontColor(FHotTrackColor);
  else if (isChecked() && !FSelectedAsNormal) SetFontColor(FSelectedColor);
  else SetFontColor(FNormalColor);
}

QSize ColorRadioButton::sizeHint() const {
  if (!FPushLike) return QRadioButton::sizeHint();
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.text = text();
  // Measured with mnemonics shown, so an '&' marker adds no width, then padded by the style as a
  // push button.
  const QSize text = fontMetrics().size(Qt::TextShowMnemonic, opt.text);
  return style()->sizeFromContents(QStyle::CT_PushButton, &opt, text, this);
}

void ColorRadioButton::enterEvent(QEnterEvent* e) {
  FMouseOver = true;
  UpdateColor();
  // The group hears of the hover after the colour update; with SelectByMoving this can choose the
  // button at once.
  if (FGroup) FGroup->ButtonEntered(this);
  if (OnMouseEnter) OnMouseEnter();
  QRadioButton::enterEvent(e);
}

void ColorRadioButton::leaveEvent(QEvent* e) {
  FMouseOver = false;
  UpdateColor();
  if (FGroup) FGroup->ButtonLeft(this);
  if (OnMouseLeave) OnMouseLeave();
  QRadioButton::leaveEvent(e);
}

void ColorRadioButton::nextCheckState() {
  // A button without a group acts as a plain QRadioButton.
  if (!FGroup) {
    QRadioButton::nextCheckState();
    return;
  }
  // A group that refuses changes swallows the click completely.
  if (!FGroup->CanModify()) return;
  // setChecked from here reaches checkStateSet only on some paths; the group
  // hears of the change once, below.
  const bool was = isChecked();
  FInNextCheckState = true;
  // An unchecked button always checks; a checked one unchecks only with AllowUncheck, so by
  // default a second click does nothing.
  if (!was) setChecked(true);
  else if (AllowUncheck) setChecked(false);
  FInNextCheckState = false;
  // The group hears of a real change once, after the flag is cleared.
  if (isChecked() != was) {
    UpdateColor();
    FGroup->ButtonStateChanged(this);
  }
}

void ColorRadioButton::checkStateSet() {
  QRadioButton::checkStateSet();
  UpdateColor();
  // Changes made in code reach the group here; those made inside nextCheckState are reported
  // there, so none is counted twice.
  if (FGroup && !FInNextCheckState) FGroup->ButtonStateChanged(this);
}

void ColorRadioButton::changeEvent(QEvent* e) {
  // Enabling brings back the state colour; disabling leaves the palette's disabled text, as
  // UpdateColor returns early.
  if (e->type() == QEvent::EnabledChange) UpdateColor();
  QRadioButton::changeEvent(e);
}

void ColorRadioButton::keyPressEvent(QKeyEvent* e) {
  if (FGroup) {
    const int key = e->key();
    // When the group refuses changes, Space and Backspace are eaten, so the keyboard cannot toggle
    // a button.
    if ((key == Qt::Key_Space || key == Qt::Key_Backspace) && !FGroup->CanModify()) {
      e->accept();
      return;
    }
    // Plain arrow keys move within the group; when MoveFromButton declines, the key goes to the
    // base class.
    if ((key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right) &&
        e->modifiers() == Qt::NoModifier && FGroup->MoveFromButton(this, key)) {
      e->accept();
      return;
    }
  }
  QRadioButton::keyPressEvent(e);
}

void ColorRadioButton::paintEvent(QPaintEvent* e) {
  if (!FPushLike) {
    QRadioButton::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOptionButton opt;
  opt.initFrom(this);
  opt.text = text();
  // Checked or pressed paints sunken, so a push-like group shows its chosen item held down.
  if (isChecked() || isDown()) opt.state |= QStyle::State_Sunken | QStyle::State_On;
  else opt.state |= QStyle::State_Raised;
  // Push buttons draw ButtonText, so the colour from UpdateColor is passed on explicitly.
  opt.palette.setColor(QPalette::ButtonText, FontColor());
  style()->drawControl(QStyle::CE_PushButton, &opt, &p, this);
}

GroupButton::GroupButton(RadioGroupLogic* group, QWidget* parent) : RadioButton(parent) {
  FGroup = group;
  // Qt's exclusivity is turned off because RadioGroupLogic keeps the single choice itself, which
  // also lets AllowUncheck clear every button.
  setAutoExclusive(false);
}

EffectGroupButton::EffectGroupButton(RadioGroupLogic* group, QWidget* parent) : EffectRadioButton(parent) {
  FGroup = group;
  // Same setup as GroupButton, for the effect family.
  setAutoExclusive(false);
}

// ---------------------------------------------------------------- XJ group box

GroupBoxBase::GroupBoxBase(QWidget* parent) : QGroupBox(parent) {
  InstallGroupControlsAccessibility();
  setMouseTracking(true);
  FCaption.ParentControlFont = font();
  // The caption starts with the widget's font and its window-text colour.
  FCaption.SetFont(font(), palette().color(QPalette::WindowText));
  // Every caption edit keeps the title at its plain text, which mnemonics and the accessible name
  // read, and re-lays out for the new height.
  FCaption.OnChange = [this] {
    const QString plain = PlainCaption();
    if (title() != plain) setTitle(plain);
    Relayout();
  };
  HintManager::Instance().SetHint(this, &FHint);
  // Margins are set once here, before any resize or polish arrives.
  Relayout();
}

GroupBoxBase::~GroupBoxBase() {
  // Cleared so that caption changes during teardown cannot reach this object.
  FCaption.OnChange = nullptr;
  HintManager& m = HintManager::Instance();
  // A live hint for this box is cancelled before the registration is removed.
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
}

void GroupBoxBase::SetCaptionText(const QString& text) { FCaption.SetText(text); }

QString GroupBoxBase::PlainCaption() const { return CaptionPlainText(FCaption.Text()); }

QColor GroupBoxBase::Color() const { return palette().color(QPalette::Window); }

void GroupBoxBase::SetColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, c);
  setPalette(pal);
  update();
}

void GroupBoxBase::SetGroupIcons(GroupIconBits v) {
  if (FGroupIcons == v) return;
  FGroupIcons = v;
  static const QStyle::StandardPixmap pixmaps[3] = {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                                    QStyle::SP_TitleBarCloseButton};
  static const char* const names[3] = {"Minimize", "Maximize", "Close"};
  for (int i = 0; i < 3; ++i) {
    // Bit i asks for GroupIcon i; e.g. mask 3 gives minimise and maximise but no close.
    const bool want = v & GroupIconBit(static_cast<GroupIcon>(i));
    if (want && !FIcons[i]) {
      auto* b = new QToolButton(this);
      b->setIcon(style()->standardIcon(pixmaps[i], nullptr, this));
      b->setFocusPolicy(Qt::TabFocus);
      b->setAutoRaise(FFlatIcons);
      b->setToolTip(QString::fromLatin1(names[i]));
      b->setAccessibleName(QString::fromLatin1(names[i]));
      // Clicks run IconClicked with the button's own icon, captured by value.
      connect(b, &QToolButton::clicked, this, [this, i] { IconClicked(static_cast<GroupIcon>(i)); });
      b->show();
      FIcons[i] = b;
    } else if (!want && FIcons[i]) {
      // A button whose bit is cleared is deleted at once, and the relayout below closes the gap.
      delete FIcons[i];
      FIcons[i] = nullptr;
    }
  }
  // Old and new state are equal here, so this only gives new buttons the right icon and name.
  SetGroupState(FGroupState);  // icons show restore when they should
  Relayout();
}

void GroupBoxBase::SetFlatIcons(bool v) {
  FFlatIcons = v;
  for (QToolButton* b : FIcons)
    if (b) b->setAutoRaise(v);
}

QToolButton* GroupBoxBase::IconButton(GroupIcon icon) const { return icon <= giClose ? FIcons[icon] : nullptr; }

void GroupBoxBase::SetGroupState(GroupStateKind v) {
  const GroupStateKind old = FGroupState;
  FGroupState = v;
  if (FIcons[giMinimize]) {
    const bool restore = v == gsMinimized;
    FIcons[giMinimize]->setIcon(
        style()->standardIcon(restore ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMinButton, nullptr, this));
    // The tooltip follows the accessible name, so both read Restore while minimised.
    FIcons[giMinimize]->setAccessibleName(restore ? QStringLiteral("Restore") : QStringLiteral("Minimize"));
    FIcons[giMinimize]->setToolTip(FIcons[giMinimize]->accessibleName());
  }
  if (FIcons[giMaximize]) {
    const bool restore = v == gsMaximized;
    FIcons[giMaximize]->setIcon(
        style()->standardIcon(restore ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMaxButton, nullptr, this));
    FIcons[giMaximize]->setAccessibleName(restore ? QStringLiteral("Restore") : QStringLiteral("Maximize"));
    FIcons[giMaximize]->setToolTip(FIcons[giMaximize]->accessibleName());
  }
  // Without DefaultSizeAction the handlers decide what happens; only the icons change.
  if (old == v || !DefaultSizeAction) return;
  // The normal rectangle is kept only when leaving gsNormal, so later minimise–maximise moves keep
  // it.
  if (old == gsNormal) FRestoreRect = geometry();
  switch (v) {
    case gsNormal:
      if (FRestoreRect.isValid()) setGeometry(FRestoreRect);
      break;
    case gsMinimized:
      // E.g. height 80, client top 18 and bordered bottom 79 give 18 + 1 + 1 = 20, leaving the
      // caption band and bottom border visible.
      resize(width(), AdjustedClientRect().top() + (height() - BorderedRect().bottom()) + 1);
      break;
    case gsMaximized:
      // A box without a parent is not maximised.
      if (QWidget* p = parentWidget()) setGeometry(p->contentsRect());
      break;
  }
}

void GroupBoxBase::IconClicked(GroupIcon icon) {
  auto fire = [](const std::function<void()>& f) {
    if (f) f();
  };
  switch (icon) {
    case giMinimize:
      // From minimised a click restores; from normal or maximised it minimises.
      if (FGroupState == gsMinimized) {
        SetGroupState(gsNormal);
        fire(OnRestore);
      } else {
        SetGroupState(gsMinimized);
        fire(OnMinimize);
      }
      break;
    case giMaximize:
      // The maximise button toggles in the same way between maximised and normal.
      if (FGroupState == gsMaximized) {
        SetGroupState(gsNormal);
        fire(OnRestore);
      } else {
        SetGroupState(gsMaximized);
        fire(OnMaximize);
      }
      break;
    case giClose:
      // Close runs the handler first and hides only with DefaultSizeAction; GroupState stays as it
      // was.
      fire(OnClose);
      if (DefaultSizeAction) hide();
      break;
  }
}

int GroupBoxBase::IconsWidth() const {
  int w = 0;
  for (QToolButton* b : FIcons)
    if (b) w += IconWidth;
  // The extra 2 pixels match the gap PlaceIcons leaves beside the close button.
  if (FIcons[giClose]) w += 2;
  return w;
}

QRect GroupBoxBase::BorderedRect() const {
  QRect r = rect();
  // E.g. 120 wide with a window border, BorderWidth 3 and an inner bevel of width 1 gives 120 - 4
  // - 6 - 2 = 108.
  if (FBorderStyle == bsSingle) r.adjust(1, 1, -1, -1);
  if (FWindowBorder) r.adjust(2, 2, -2, -2);
  if (FBevelOuter != bvNone) r.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  if (FBevelInner != bvNone) r.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
  return r;
}

QSize GroupBoxBase::CaptionSize() const {
  if (FCaption.Text().isEmpty()) return QSize(0, 0);
  // The wrap width never goes below 1, even when icons and padding leave nothing.
  return const_cast<FontCaption&>(FCaption).Size(this, std::max(1, CaptionMaxWidth()));
}

int GroupBoxBase::CaptionMaxWidth() const {
  // E.g. bordered width 150, one icon and a flat frame give 150 - 14 - 12 - 2 = 122.
  return BorderedRect().width() - IconsWidth() - 12 - (FShowFrame ? (FCtl3D ? 4 : 2) : 0);
}

QRect GroupBoxBase::AdjustedClientRect() const {
  QRect r = BorderedRect();
  const bool hasCaption = !FCaption.Text().isEmpty();
  if (FShowFrame) {
    const int d = FCtl3D ? 2 : 1;
    r.adjust(d, d, -d, -d);
    // The top inset comes back off, because the caption band already covers the frame's top line.
    if (hasCaption) r.setTop(r.top() - d);
  }
  int top = 0;
  if (hasCaption)
    top = const_cast<FontCaption&>(FCaption).Size(this, std::max(1, r.width() - IconsWidth() - 12)).height();
  // Icons alone still reserve their height plus IconVertIndent above the children.
  if (FGroupIcons) top = std::max(top, IconHeight + IconVertIndent);
  r.setTop(r.top() + top);
  return r;
}

int GroupBoxBase::FrameTop() const {
  const int h = std::max(CaptionSize().height(), FGroupIcons ? IconHeight : 0);
  // h / 2 - 1 places the frame line; e.g. a 20-pixel band puts it 9 pixels below the bordered top.
  return BorderedRect().top() + (h > 0 ? h / 2 - 1 : 0);
}

QRect GroupBoxBase::CaptionRect() const {
  const QSize cs = CaptionSize();
  const QRect b = BorderedRect();
  int x = b.left() + 8;
  // E.g. bordered width 200, icons 44 and a caption 60 wide start at 200 - 8 - 44 - 60 = 88
  // right-aligned, or (200 - 44 - 60) / 2 = 48 centred.
  if (FCaption.Alignment == haRight) x = b.right() + 1 - 8 - IconsWidth() - cs.width();
  else if (FCaption.Alignment == haCenter) x = b.left() + (b.width() - IconsWidth() - cs.width()) / 2;
  return QRect(QPoint(x, b.top()), cs);
}

void GroupBoxBase::PlaceIcons() {
  const QRect b = BorderedRect();
  int x = b.right() + 1 - IconHorzIndent;
  // E.g. bordered right 199 and indent 2 with all three icons put close at 184, maximise at 168
  // after the 2-pixel gap, and minimise at 154.
  for (int i = giClose; i >= giMinimize; --i) {
    if (!FIcons[i]) continue;
    x -= IconWidth;
    FIcons[i]->setGeometry(x, b.top() + IconVertIndent, IconWidth, IconHeight);
    FIcons[i]->setIconSize(QSize(IconWidth - 4, IconHeight - 4));
    if (i == giClose) x -= 2;
  }
}

void GroupBoxBase::Relayout() {
  // Calls that arrive while margins are being set return at once.
  if (FRelayingOut) return;
  FRelayingOut = true;
  const QRect c = AdjustedClientRect();
  // Right and bottom subtract 1 because QRect's right and bottom are inclusive.
  setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
  PlaceIcons();
  FRelayingOut = false;
  update();
}

void GroupBoxBase::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  // The base resize runs first, then margins and icons follow the new size.
  Relayout();
}

void GroupBoxBase::changeEvent(QEvent* e) {
  QGroupBox::changeEvent(e);
  switch (e->type()) {
    case QEvent::FontChange:
      // The widget font becomes the caption's base font, and the caption is measured again.
      FCaption.ParentControlFont = font();
      FCaption.Update();
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      // Disabled text comes from the palette's Disabled group, so the caption greys with the box.
      FCaption.SetFont(font(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
      break;
    case QEvent::StyleChange:
      Relayout();
      break;
    default:
      break;
  }
}

bool GroupBoxBase::event(QEvent* e) {
  const bool r = QGroupBox::event(e);
  // The base class recomputes its margins for its own title.
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) Relayout();
  return r;
}

void GroupBoxBase::mouseMoveEvent(QMouseEvent* e) {
  // The hint manager is fed global pointer positions over this box.
  HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  QGroupBox::mouseMoveEvent(e);
}

void GroupBoxBase::leaveEvent(QEvent* e) {
  HintManager& m = HintManager::Instance();
  // Leaving cancels only a hint owned by this box.
  if (m.HintControl() == this) m.CancelHint();
  QGroupBox::leaveEvent(e);
}

void GroupBoxBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = Color();
  // The base paintEvent is not called, so only this painting appears.
  p.fillRect(rect(), back);
  QRect r = rect();
  if (FBorderStyle == bsSingle) {
    p.setPen(XJColorToQColor(XJSystemColor(6)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (FWindowBorder) {
    // The window border is two 1-pixel rings, matching the 2 pixels BorderedRect reserves.
    p.setPen(QColor(223, 223, 223));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(XJColorToQColor(XJSystemColor(6)));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
    p.setPen(XJColorToQColor(XJSystemColor(20)));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(XJColorToQColor(XJSystemColor(16)));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    r.adjust(1, 1, -1, -1);
  }
  r = DrawBevel(p, r, FBevelOuter, FBevelWidth);
  // BorderWidth is stepped over without drawing, so it shows the background.
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  r = DrawBevel(p, r, FBevelInner, FBevelWidth);
  if (FShowFrame) {
    QRect frame = r;
    // The frame's top is moved down to FrameTop, so its top line crosses the caption band.
    frame.setTop(FrameTop());
    DrawGroupFrame(p, frame, FCtl3D);
  }
  if (!FCaption.Text().isEmpty()) {
    const QRect cr = CaptionRect();
    // Filling 2 pixels around the caption breaks the frame line behind the text.
    p.fillRect(cr.adjusted(-2, -2, 2, 2), back);
    // Clipping to the inner rectangle keeps a wide caption off the borders.
    FCaption.Paint(p, cr.left(), cr.top(), cr.intersected(r));
  }
}

// ---------------------------------------------------------------- KT caption attributes

QPoint CaptionShadow::Step() const {
  // The eight steps run clockwise from straight up; a Direction past shdTopLeft uses the
  // shdBottomRight step instead, so the table is never overrun.
  static const QPoint steps[8] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
  return steps[Direction <= shdTopLeft ? Direction : shdBottomRight];
}

QFont ColorCaptionAttrBase::CaptionFont(const QFont& controlFont) const {
  QFont f = controlFont;
  // Style bits only add effects to the control font; they never clear bold or italic the font
  // already has.
  if (FontStyles & FontStyleBit(fs_Bold)) f.setBold(true);
  if (FontStyles & FontStyleBit(fs_Italic)) f.setItalic(true);
  if (FontStyles & FontStyleBit(fs_Underline)) f.setUnderline(true);
  if (FontStyles & FontStyleBit(fs_StrikeOut)) f.setStrikeOut(true);
  return f;
}

QSize ColorCaptionAttrBase::CaptionSize(const QString& text, const QFont& controlFont, bool enabled) const {
  if (text.isEmpty()) return QSize(0, 0);
  const QFontMetrics m(CaptionFont(controlFont));
  QSize s(m.horizontalAdvance(text), m.height());
  // Raised, sunken or framed text, or a reserved frame, adds Depth on every side; e.g. Depth 2
  // adds 4 to width and height.
  if (Style != tsNormal || ReserveSpaceForFrame) s += QSize(2 * Depth, 2 * Depth);
  // A shadow adds Depth per step on each axis; e.g. Depth 3 with a down-right step adds 3 by 3.
  // With no shadow, disabled text gains 1 pixel each way.
  if (Shadow.Visible || ReserveSpaceForShadow) {
    const QPoint st = Shadow.Step();
    s += QSize(std::abs(st.x()) * Depth, std::abs(st.y()) * Depth);
  } else if (!enabled) {
    s += QSize(1, 1);
  }
  return s;
}

void ColorCaptionAttrBase::PaintCaptionInRect(QPainter& p, const QRect& r, const QString& text,
                                                   const QFont& controlFont, const QColor& parentColor,
                                                   bool enabled) const {
  if (text.isEmpty() || r.isEmpty()) return;
  p.save();
  // The clip keeps effects with a large Depth inside the caption rectangle.
  p.setClipRect(r);
  // Work in the caption's own unturned coordinates.
  const bool turned = Position == cpLeft || Position == cpRight;
  // Moves the origin to the exact middle; for even sizes QRect::center falls half a pixel short,
  // e.g. width 10 from 0 gives 4, so 4.5 is used.
  p.translate(r.center().x() + (r.width() % 2 == 0 ? 0.5 : 0.0), r.center().y() + (r.height() % 2 == 0 ? 0.5 : 0.0));
  // Positive angles turn clockwise on screen, so left captions read upwards and right captions
  // downwards.
  if (Position == cpLeft) p.rotate(-90);
  else if (Position == cpRight) p.rotate(90);
  // After turning, width and height swap, so alignment runs along the side the caption sits on.
  const QSize box = turned ? QSize(r.height(), r.width()) : r.size();
  const QFont font = CaptionFont(controlFont);
  p.setFont(font);
  const QFontMetrics m(font);
  const QSize need = CaptionSize(text, controlFont, enabled);
  int x = -box.width() / 2, y = -box.height() / 2;
  // Alignment uses the measured size, effects included; e.g. box 100 and need 40 start 30 in when
  // centred, 60 in when right-aligned.
  if (Alignment == haCenter) x += (box.width() - need.width()) / 2;
  else if (Alignment == haRight) x += box.width() - need.width();
  int shiftX = 0, shiftY = 0;
  // Frame and raised or sunken effects need Depth of room on the left and top.
  if (Style != tsNormal || ReserveSpaceForFrame) shiftX = shiftY = Depth;
  const QPoint st = Shadow.Step();
  // A shadow alone shifts the text only away from the shadow's side; e.g. an up-left step moves
  // the text Depth right and down so the shadow stays inside.
  if ((Shadow.Visible || ReserveSpaceForShadow) && Style == tsNormal && !ReserveSpaceForFrame) {
    if (st.x() < 0) shiftX = Depth;
    if (st.y() < 0) shiftY = Depth;
  }
  // drawText takes the baseline, hence the ascent.
  const QPoint origin(x + shiftX, y + shiftY + m.ascent());
  auto draw = [&](const QPoint& at, const QColor& c) {
    p.setPen(c);
    p.drawText(at, text);
  };
  // Shadow copies are drawn first, one per depth step, so the text and effects cover them.
  if (Shadow.Visible)
    for (int i = 1; i <= Depth; ++i) draw(origin + st * i, XJColorToQColor(Shadow.Color));
  const QColor light = XJColorToQColor(XJSystemColor(20)), dark = XJColorToQColor(XJSystemColor(16));
  switch (Style) {
    case tsRaised:
    case tsSunken:
      // Raised text gets dark copies below-right and light copies above-left; sunken swaps the two
      // colours.
      for (int i = 1; i <= Depth; ++i) draw(origin + QPoint(i, i), Style == tsRaised ? dark : light);
      for (int i = 1; i <= Depth; ++i) draw(origin - QPoint(i, i), Style == tsRaised ? light : dark);
      break;
    case tsFramed:
      // Framed text is outlined by copies in all eight directions at every depth.
      for (int i = 1; i <= Depth; ++i)
        for (const QPoint d : {QPoint(-i, 0), QPoint(i, 0), QPoint(0, -i), QPoint(0, i), QPoint(-i, -i), QPoint(i, -i),
                               QPoint(-i, i), QPoint(i, i)})
          draw(origin + d, XJColorToQColor(FrameColor));
      break;
    default:
      break;
  }
  // Disabled text uses the dark colour; enabled text uses the passed-in parent colour when
  // ParentColor is set, else its own Color.
  draw(origin, enabled ? (ParentColor ? parentColor : XJColorToQColor(Color)) : dark);
  p.restore();
}

// ---------------------------------------------------------------- KT group box

EffectGroupBoxBase::EffectGroupBoxBase(QWidget* parent) : QGroupBox(parent), FCaptionAttr(this) {
  InstallGroupControlsAccessibility();
  // Any attribute change can alter the caption's size, so the client area is recomputed.
  FCaptionAttr.OnChange = [this] { Relayout(); };
  Relayout();
}

void EffectGroupBoxBase::SetCaption(const QString& text) {
  if (title() == text) return;
  setTitle(text);
  Relayout();
}

void EffectGroupBoxBase::SetShowFrame(bool v) {
  if (FShowFrame == v) return;
  FShowFrame = v;
  Relayout();
}

void EffectGroupBoxBase::SetCtl3D(bool v) {
  if (FCtl3D == v) return;
  FCtl3D = v;
  Relayout();
}

QSize EffectGroupBoxBase::CaptionSize() const { return FCaptionAttr.CaptionSize(title(), font(), isEnabled()); }

QRect EffectGroupBoxBase::AdjustedClientRect() const {
  QRect r = rect();
  // The caption band is as thick as the caption's measured height and is taken from the side it
  // sits on.
  const int thick = CaptionSize().height();
  switch (FCaptionAttr.Position) {
    case cpTop: r.setTop(r.top() + thick); break;
    case cpBottom: r.setBottom(r.bottom() - thick); break;
    case cpLeft: r.setLeft(r.left() + thick); break;
    case cpRight: r.setRight(r.right() - thick); break;
  }
  const int d = FCtl3D ? 2 : 1;
  // Then the frame's thickness, 2 in 3-D and 1 flat, comes off every side.
  return r.adjusted(d, d, -d, -d);
}

QRect EffectGroupBoxBase::FrameRect() const {
  QRect r = rect();
  // The frame line runs halfway into the caption band; e.g. an 18-pixel caption at the top starts
  // the frame 9 pixels down.
  const int half = CaptionSize().height() / 2;
  switch (FCaptionAttr.Position) {
    case cpTop: r.setTop(r.top() + half); break;
    case cpBottom: r.setBottom(r.bottom() - half); break;
    case cpLeft: r.setLeft(r.left() + half); break;
    case cpRight: r.setRight(r.right() - half); break;
  }
  return r;
}

QRect EffectGroupBoxBase::CaptionRect() const {
  const QSize cs = CaptionSize();
  // An empty title gives an empty rectangle, which paintEvent skips.
  if (cs.isEmpty()) return QRect();
  const bool vertical = FCaptionAttr.Position == cpLeft || FCaptionAttr.Position == cpRight;
  const int side = vertical ? height() : width();
  // The length is capped so at least 12 pixels of the side remain; e.g. width 100 and a 120-pixel
  // caption give 88.
  const int len = std::max(0, std::min(cs.width(), side - 12));
  HorzAlign a = FCaptionAttr.Alignment;
  // Text on the left side reads upwards: its start is at the bottom.
  if (FCaptionAttr.Position == cpLeft && a != haCenter) a = a == haLeft ? haRight : haLeft;
  // Left and right keep 8 pixels from the end; e.g. side 200 and length 50 start at 142
  // right-aligned and 75 centred.
  const int start = a == haLeft ? 8 : a == haRight ? side - 8 - len : (side - len) / 2;
  switch (FCaptionAttr.Position) {
    case cpTop: return QRect(start, 0, len, cs.height());
    case cpBottom: return QRect(start, height() - cs.height(), len, cs.height());
    // Side captions swap the sizes: the band is the text height wide and len tall.
    case cpLeft: return QRect(0, start, cs.height(), len);
    case cpRight: return QRect(width() - cs.height(), start, cs.height(), len);
  }
  return QRect();
}

void EffectGroupBoxBase::Relayout() {
  // Calls that arrive while margins are being set return at once.
  if (FRelayingOut) return;
  FRelayingOut = true;
  const QRect c = AdjustedClientRect();
  setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
  FRelayingOut = false;
  update();
}

void EffectGroupBoxBase::resizeEvent(QResizeEvent* e) {
  QGroupBox::resizeEvent(e);
  Relayout();
}

void EffectGroupBoxBase::changeEvent(QEvent* e) {
  QGroupBox::changeEvent(e);
  // Font, style and enabled state all change the caption size (disabled text gains a pixel), so
  // these re-lay out.
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::EnabledChange)
    Relayout();
}

bool EffectGroupBoxBase::event(QEvent* e) {
  const bool r = QGroupBox::event(e);
  // Margins are set again after the base class handles these events.
  if (e->type() == QEvent::StyleChange || e->type() == QEvent::Polish) Relayout();
  return r;
}

void EffectGroupBoxBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = palette().color(QPalette::Window);
  p.fillRect(rect(), back);
  if (FShowFrame) DrawGroupFrame(p, FrameRect(), FCtl3D);
  const QRect cr = CaptionRect();
  if (!cr.isEmpty()) {
    // Clearing behind the caption breaks the frame line there.
    p.fillRect(cr, back);
    FCaptionAttr.PaintCaptionInRect(p, cr, title(), font(), palette().color(QPalette::WindowText), isEnabled());
  }
}

// ---------------------------------------------------------------- radio group logic

RadioGroupLogic::~RadioGroupLogic() {
  // The buttons outlive this part of the group while the widget part deletes them.
  for (ColorRadioButton* b : FButtons) b->FGroup = nullptr;
}

void RadioGroupLogic::SetItems(const QStringList& items) {
  // Buttons are reused by position, so after new items button i shows item i with the same widget.
  FItems = items;
  UpdateButtons();
}

void RadioGroupLogic::UpdateButtons() {
  // FUpdating mutes ButtonStateChanged while buttons are created and checked here, so no handlers
  // run.
  FUpdating = true;
  while (ButtonCount() < FItems.size()) {
    // NewButton comes from the concrete group, which parents the button to itself.
    ColorRadioButton* b = NewButton();
    ApplyColours(b);
    b->setMouseTracking(true);
    b->show();
    FButtons.push_back(b);
  }
  while (ButtonCount() > FItems.size()) {
    // Extra buttons are deleted from the end, so the first items keep theirs.
    delete FButtons.back();
    FButtons.pop_back();
  }
  for (int i = 0; i < ButtonCount(); ++i) {
    FButtons[i]->setText(FItems[i]);
    // Only the button at FItemIndex ends up checked; with -1 none is.
    FButtons[i]->setChecked(i == FItemIndex);
  }
  // An index past the shrunk list moves to the last item; e.g. 4 with 3 items becomes 2, and with
  // no items it becomes -1.
  if (FItemIndex >= ButtonCount()) {
    FItemIndex = ButtonCount() - 1;
    if (FItemIndex >= 0) FButtons[FItemIndex]->setChecked(true);
  }
  FUpdating = false;
  // Layout waits while loading; EndLoading calls this again once reading has stopped.
  if (!FReading) ArrangeButtons();
  UpdateTabStops();
}

void RadioGroupLogic::SetItemIndex(int index) {
  // While loading, the index is only stored, neither clamped nor applied, for EndLoading to use.
  if (FReading) {
    FItemIndex = index;
    return;
  }
  // Out-of-range values clamp; e.g. 9 with 3 buttons becomes 2, and anything below -1 becomes -1.
  index = std::clamp(index, -1, ButtonCount() - 1);
  if (index == FItemIndex) return;
  if (FItemIndex >= 0 && FItemIndex < ButtonCount()) {
    // Unchecking the old button is muted, so it does not report a deselection of its own.
    FUpdating = true;
    FButtons[FItemIndex]->setChecked(false);
    FUpdating = false;
  }
  FItemIndex = index;
  // Checking the new button runs the group's click, as a user's click does.
  if (index >= 0) FButtons[index]->setChecked(true);
  UpdateTabStops();
}

void RadioGroupLogic::EndLoading() {
  FReading = false;
  // Reset first, so UpdateButtons checks nothing and SetItemIndex sees a change even for the same
  // index.
  const int wanted = FItemIndex;
  FItemIndex = -1;
  UpdateButtons();
  // Muted, so applying the loaded index runs no handlers.
  FUpdating = true;
  SetItemIndex(wanted);
  FUpdating = false;
  UpdateTabStops();
}

void RadioGroupLogic::ButtonStateChanged(ColorRadioButton* b) {
  // Ignored during internal updates and while handlers of an earlier change are running, so the
  // handlers cannot re-enter.
  if (FUpdating || FInClick) return;
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  // Buttons that are not in this group are ignored.
  if (it == FButtons.end()) return;
  const int index = static_cast<int>(it - FButtons.begin());
  FInClick = true;
  if (b->isChecked()) {
    FUpdating = true;
    // Every other checked button is unchecked; muted so those buttons report nothing.
    for (ColorRadioButton* o : FButtons)
      if (o != b && o->isChecked()) o->setChecked(false);
    FUpdating = false;
    FItemIndex = index;
  } else if (index == FItemIndex) {
    FItemIndex = -1;
  }
  UpdateTabStops();
  // OnChange runs before OnClick; a std::exception from either is reported in a message box and
  // skips any handler still to come.
  try {
    if (OnChange) OnChange();
    if (OnClick) OnClick();
  } catch (const std::exception& e) {
    ReportClickError(FOwner, e.what());
  }
  FInClick = false;
}

bool RadioGroupLogic::MoveFromButton(ColorRadioButton* b, int key) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  // With an unknown button or fewer than two, false lets the base class handle the key.
  if (it == FButtons.end() || FButtons.size() < 2) return false;
  const int n = ButtonCount();
  const int step = (key == Qt::Key_Down || key == Qt::Key_Right) ? 1 : -1;
  int i = static_cast<int>(it - FButtons.begin());
  for (int tries = 1; tries < n; ++tries) {
    // Wraps around; e.g. from index 0 going up among 3 buttons gives (0 - 1 + 3) % 3 = 2.
    i = (i + step + n) % n;
    ColorRadioButton* c = FButtons[i];
    // Disabled and hidden buttons are skipped; each other button is tried at most once.
    if (c->isEnabled() && c->isVisibleTo(FOwner)) {
      c->setFocus(Qt::TabFocusReason);
      // Moving focus also chooses the button, unless the group refuses changes or the owner is
      // disabled.
      if (CanModify() && FOwner->isEnabled()) c->click();
      return true;
    }
  }
  // True even when no other usable button exists, so the arrow key is still consumed.
  return true;
}

void RadioGroupLogic::UpdateTabStops() {
  // One tab stop per group: the chosen button, or the first usable one.
  int stop = FItemIndex;
  // Falls back to the first enabled button when nothing is chosen or the chosen button is
  // disabled; if none is enabled, stop keeps its value.
  if (stop < 0 || stop >= ButtonCount() || !FButtons[stop]->isEnabled())
    for (int i = 0; i < ButtonCount(); ++i)
      if (FButtons[i]->isEnabled()) {
        stop = i;
        break;
      }
  // ClickFocus keeps the other buttons out of the Tab chain while the mouse and arrow keys can
  // still reach them.
  for (int i = 0; i < ButtonCount(); ++i) FButtons[i]->setFocusPolicy(i == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void RadioGroupLogic::ButtonEntered(ColorRadioButton* b) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it == FButtons.end()) return;
  const int index = static_cast<int>(it - FButtons.begin());
  // With SelectByMoving, hovering chooses the button through SetItemIndex, so handlers run as for
  // a click.
  if (SelectByMoving && b->isEnabled() && FOwner->isEnabled() && CanModify()) SetItemIndex(index);
  if (OnButtonMouseEnter) OnButtonMouseEnter(index);
}

void RadioGroupLogic::ButtonLeft(ColorRadioButton* b) {
  const auto it = std::find(FButtons.begin(), FButtons.end(), b);
  if (it != FButtons.end() && OnButtonMouseLeave) OnButtonMouseLeave(static_cast<int>(it - FButtons.begin()));
}

// Group settings go straight into the button's fields, and its colour is refreshed once at the
// end.
void RadioGroupLogic::ApplyColours(ColorRadioButton* b) const {
  b->AllowUncheck = FAllowAllUncheck;
  b->FHotTrackColor = FHotTrackColor;
  b->FNormalColor = FNormalColor;
  b->FSelectedColor = FSelectedColor;
  b->FHotTrack = FHotTrack;
  b->FSelectedAsNormal = FSelectedAsNormal;
  b->SetPushLike(FPushLike);
  b->UpdateColor();
}

QColor RadioGroupLogic::GroupFontColor() const { return FOwner->palette().color(QPalette::Active, QPalette::WindowText); }

// Each generated setter returns on no change and otherwise reapplies every setting to every
// button.
#define KDV_GROUP_SETTER(Name, Field, Type)        \
  void RadioGroupLogic::Set##Name(Type v) {       \
    if (Field == v) return;                        \
    Field = v;                                     \
    for (ColorRadioButton* b : FButtons) ApplyColours(b); \
  }
KDV_GROUP_SETTER(AllowAllUncheck, FAllowAllUncheck, bool)
KDV_GROUP_SETTER(HotTrack, FHotTrack, bool)
KDV_GROUP_SETTER(HotTrackColor, FHotTrackColor, const QColor&)
KDV_GROUP_SETTER(NormalColor, FNormalColor, const QColor&)
KDV_GROUP_SETTER(SelectedColor, FSelectedColor, const QColor&)
KDV_GROUP_SETTER(SelectedAsNormal, FSelectedAsNormal, bool)
#undef KDV_GROUP_SETTER

void RadioGroupLogic::SetPushLike(bool v) {
  if (FPushLike == v) return;
  FPushLike = v;
  for (ColorRadioButton* b : FButtons) ApplyColours(b);
  // Push-like buttons size differently, so the buttons are arranged again.
  ArrangeButtons();
}

void RadioGroupLogic::SetColumns(int columns) {
  // Fewer than one column becomes one.
  columns = std::max(1, columns);
  if (FColumns == columns) return;
  FColumns = columns;
  ArrangeButtons();
}

void RadioGroupLogic::SetMargins(const CaptionMargins& m) {
  if (FMargins == m) return;
  FMargins = m;
  ArrangeButtons();
}

QColor RadioGroupLogic::ButtonColor(int index) const {
  const ColorRadioButton* b = Button(index);
  // An out-of-range index gives the group's own text colour.
  return b ? b->FontColor() : GroupFontColor();
}

void RadioGroupLogic::SetButtonColor(int index, const QColor& c) {
  if (ColorRadioButton* b = Button(index)) b->SetFontColor(c);
}

bool RadioGroupLogic::ButtonEnabled(int index) const {
  const ColorRadioButton* b = Button(index);
  return b ? b->isEnabled() : false;
}

void RadioGroupLogic::SetButtonEnabled(int index, bool v) {
  if (ColorRadioButton* b = Button(index)) {
    b->setEnabled(v);
    // Disabling can remove the tab-stop button, so tab stops are recomputed.
    UpdateTabStops();
  }
}

// True for an empty group as well.
bool RadioGroupLogic::IsAllUnchecked() const {
  for (const ColorRadioButton* b : FButtons)
    if (b->isChecked()) return false;
  return true;
}

ColorRadioButton* RadioGroupLogic::Button(int index) const {
  return index >= 0 && index < ButtonCount() ? FButtons[index] : nullptr;
}

// ---------------------------------------------------------------- XJ radio group

RadioGroup::RadioGroup(QWidget* parent) : GroupBoxBase(parent), RadioGroupLogic(this) {}

// The group is both owner and parent of each button.
ColorRadioButton* RadioGroup::NewButton() { return new GroupButton(this, this); }

void RadioGroup::Relayout() {
  // The box's margins are settled first, then the buttons fill the new client area.
  GroupBoxBase::Relayout();
  ArrangeButtons();
}

void RadioGroup::SetColWidthsAuto(bool v) {
  if (FColWidthsAuto == v) return;
  FColWidthsAuto = v;
  ArrangeButtons();
}

int RadioGroup::ColWidths(int column) const {
  // A negative entry means unset; unset or unknown columns share the width evenly, e.g. width 300,
  // margins 5 and 5 with a frame over 2 columns give (300 - 10 - 10) / 2 = 140.
  if (column >= 0 && column < static_cast<int>(FColWidths.size()) && FColWidths[column] >= 0) return FColWidths[column];
  const int frame = ShowFrame() ? 10 : 0;
  return (width() - Margins().Left - Margins().Right - frame) / std::max(1, Columns());
}

void RadioGroup::SetColWidths(int column, int w) {
  // Only existing columns can be set; others throw std::out_of_range.
  if (column < 0 || column >= Columns()) throw std::out_of_range("Grid index out of range");
  // The list grows to the column count, new entries -1 for unset.
  if (FColWidths.size() < static_cast<size_t>(Columns())) FColWidths.resize(Columns(), -1);
  if (FColWidths[column] == w) return;
  FColWidths[column] = w;
  ArrangeButtons();
}

void RadioGroup::SetLastColEqualBtnHeight(bool v) {
  if (FLastColEqualBtnHeight == v) return;
  FLastColEqualBtnHeight = v;
  ArrangeButtons();
}

void RadioGroup::SetLastColSpecArrange(bool v) {
  if (FLastColSpecArrange == v) return;
  FLastColSpecArrange = v;
  ArrangeButtons();
}

bool RadioGroup::ButtonVisible(int index) const {
  const ColorRadioButton* b = Button(index);
  return b ? !b->isHidden() : false;
}

void RadioGroup::SetButtonVisible(int index, bool v) {
  if (ColorRadioButton* b = Button(index)) {
    b->setVisible(v);
    UpdateTabStops();
  }
}

void RadioGroup::ArrangeButtons() {
  if (FReading || FButtons.empty()) return;
  const QRect c = AdjustedClientRect();
  int x0 = c.left() + Margins().Left, y0 = c.top() + Margins().Top;
  int a = c.width() - Margins().Left - Margins().Right, b = c.height() - Margins().Top - Margins().Bottom;
  if (ShowFrame()) {
    // With a frame, 5 pixels on each side go to the frame.
    a -= 10;
    x0 += 5;
  }
  const int count = ButtonCount(), cols = Columns();
  // Buttons fill columns top to bottom; rows is the count over columns rounded up, e.g. 7 buttons
  // in 3 columns give 3 rows with one button in the last column.
  const int rows = (count + cols - 1) / cols;
  // Pixels left over after equal rows are split above and below; e.g. 101 pixels in 3 rows give
  // 33-pixel rows starting 1 pixel lower.
  y0 += (b % rows) / 2;
  const int rowHeight = b / rows;
  int x = x0;
  for (int col = 0; col < cols; ++col) {
    // ColWidthsAuto splits the width evenly and ignores any widths set per column.
    const int colWidth = FColWidthsAuto ? a / cols : ColWidths(col);
    const int first = col * rows;
    const int inCol = std::min(rows, count - first);
    // Only the last, non-empty column of a layout with more than one column is arranged specially.
    const bool special = FLastColSpecArrange && cols > 1 && col == cols - 1 && inCol > 0;
    for (int row = 0; row < inCol; ++row) {
      QRect r(x, y0 + row * rowHeight, colWidth, rowHeight);
      if (special) {
        if (FLastColEqualBtnHeight) {
          // Keeps the normal row height and centres the short column; e.g. 3 rows and 1 button put
          // it one row down.
          r.moveTop(y0 + rowHeight * (rows - inCol) / 2 + row * rowHeight);
        } else {
          // Otherwise the column's buttons share the full height; e.g. 2 buttons in 90 pixels are
          // 45 tall each.
          const int h = b / inCol;
          r = QRect(x, y0 + row * h, colWidth, h);
        }
      }
      FButtons[first + row]->setGeometry(r);
    }
    x += colWidth;
  }
}

// ---------------------------------------------------------------- KT radio group

EffectRadioGroup::EffectRadioGroup(QWidget* parent) : EffectGroupBoxBase(parent), RadioGroupLogic(this) {}

ColorRadioButton* EffectRadioGroup::NewButton() { return new EffectGroupButton(this, this); }

void EffectRadioGroup::Relayout() {
  EffectGroupBoxBase::Relayout();
  ArrangeButtons();
}

void EffectRadioGroup::ArrangeButtons() {
  if (FReading || FButtons.empty()) return;
  const bool hasCaption = !title().isEmpty();
  // The band is the caption font's height plus 1, whatever effects or depth are set.
  const int hCap = hasCaption ? QFontMetrics(CaptionAttr().CaptionFont(font())).height() + 1 : 0;
  const int count = ButtonCount(), cols = Columns();
  const int rows = (count + cols - 1) / cols;
  int a = width() - Margins().Left - Margins().Right, b = height() - Margins().Top - Margins().Bottom;
  int x0 = Margins().Left, y0 = Margins().Top;
  const bool frame = ShowFrame();
  const CaptionPosition pos = CaptionAttr().Position;
  // Side captions narrow the width and top or bottom captions shorten the height; only a left or
  // top caption also moves the origin.
  if (pos == cpLeft || pos == cpRight) {
    if (hasCaption) {
      a -= hCap;
      if (pos == cpLeft) x0 += hCap;
    } else if (frame) {
      x0 += 2;
    }
    // Along the caption's length the frame inset is 5 for push-like buttons and 8 otherwise.
    if (frame) y0 += PushLike() ? 5 : 8;
  } else {
    if (hasCaption) {
      b -= hCap;
      if (pos == cpTop) y0 += hCap;
      else if (frame) y0 += 2;
    } else if (frame) {
      y0 += 2;
    }
    if (frame) x0 += PushLike() ? 5 : 8;
  }
  int colWidth;
  if (frame) {
    // With a frame, 10 pixels of width and 4 of height go to it before splitting.
    colWidth = (a - 10) / cols;
    b -= 4;
  } else {
    colWidth = a / cols;
  }
  y0 += (b % rows) / 2;
  const int rowHeight = b / rows;
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  for (int i = 0; i < count; ++i) {
    // Column-major: button i goes to column i / rows and row i % rows; e.g. with 2 rows, button 4
    // is in column 2, row 0.
    int x = (i / rows) * colWidth + x0;
    // Right-to-left mirrors each column across the widget's width.
    if (rtl) x = width() - x - colWidth;
    FButtons[i]->setGeometry(x, (i % rows) * rowHeight + y0, colWidth, rowHeight);
  }
}

// ---------------------------------------------------------------- accessibility

namespace {

// A group box or radio group: a grouping named by its caption; a radio
// group's value is the text of its chosen button.
class GroupBoxAccessible : public QAccessibleWidget {
 public:
  GroupBoxAccessible(QWidget* w, QString (*caption)(QWidget*), RadioGroupLogic* group)
      : QAccessibleWidget(w, QAccessible::Grouping), FCaption(caption), FGroup(group) {}
  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name: {
        const QString n = widget()->accessibleName();
        // An explicit accessible name takes precedence over the caption.
        return n.isEmpty() ? FCaption(widget()) : n;
      }
      case QAccessible::Value:
        // A value exists only while an item is chosen; ampersands are removed so mnemonic markers
        // are not read aloud.
        if (FGroup && FGroup->ItemIndex() >= 0 && FGroup->ItemIndex() < FGroup->Items().size())
          return QString(FGroup->Items()[FGroup->ItemIndex()]).remove('&');
        return QString();
      case QAccessible::Description: {
        const QString d = widget()->accessibleDescription();
        if (!d.isEmpty()) return d;
        // For the hand-painted box the hint text, as plain text, comes before the tooltip.
        if (auto* xj = qobject_cast<GroupBoxBase*>(widget())) return CaptionPlainText(xj->Hint().Text());
        return widget()->toolTip();
      }
      default:
        return QAccessibleWidget::text(t);
    }
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // Only boxes showing a minimise icon report expand and collapse; collapsed mirrors
    // gsMinimized.
    if (auto* xj = qobject_cast<GroupBoxBase*>(widget()); xj && (xj->GroupIcons() & GroupIconBit(giMinimize))) {
      s.expandable = true;
      s.collapsed = xj->GroupState() == gsMinimized;
      s.expanded = !s.collapsed;
    }
    return s;
  }

 private:
  QString (*FCaption)(QWidget*);
  RadioGroupLogic* FGroup;
};

// Group buttons do their own exclusivity, which Qt's button interface would
// report as check boxes.
class RadioButtonAccessible : public QAccessibleWidget {
 public:
  explicit RadioButtonAccessible(ColorRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton) {
    // Registers toggled(bool) as a controlling signal of the button.
    addControllingSignal(QStringLiteral("toggled(bool)"));
  }
  QAbstractButton* Button() const { return static_cast<QAbstractButton*>(widget()); }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) {
      const QString n = widget()->accessibleName();
      if (!n.isEmpty()) return n;
      QString s = Button()->text();
      // Drops mnemonic ampersands but keeps an escaped pair as one '&', using a control character
      // as a placeholder; e.g. "Salt && &Pepper" becomes "Salt & Pepper".
      s.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove('&').replace(QStringLiteral("\x01"), QStringLiteral("&"));
      return s.trimmed();
    }
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.checkable = true;
    // Checked follows the button directly, so an all-unchecked group reads correctly.
    s.checked = Button()->isChecked();
    return s;
  }
  QStringList actionNames() const override {
    QStringList names{pressAction()};
    // Focus is offered as an action only for buttons that can take focus.
    if (widget()->focusPolicy() != Qt::NoFocus) names << setFocusAction();
    return names;
  }
  void doAction(const QString& name) override {
    // Press does nothing on a disabled button; other actions go to the base class.
    if (name == pressAction() && widget()->isEnabled()) Button()->click();
    else QAccessibleWidget::doAction(name);
  }
};

// The static casts rely on the factory pairing each function only with its own widget type.
QString XJCaptionOf(QWidget* w) { return static_cast<GroupBoxBase*>(w)->PlainCaption(); }
QString KTCaptionOf(QWidget* w) { return QString(static_cast<EffectGroupBoxBase*>(w)->title()).remove('&'); }

// Radio groups are tested before their base boxes so they get a value from their RadioGroupLogic;
// any other object gives null, leaving it to Qt's other factories.
QAccessibleInterface* GroupControlsFactory(const QString&, QObject* o) {
  if (auto* b = qobject_cast<ColorRadioButton*>(o)) return new RadioButtonAccessible(b);
  if (auto* g = qobject_cast<RadioGroup*>(o)) return new GroupBoxAccessible(g, XJCaptionOf, g);
  if (auto* g = qobject_cast<EffectRadioGroup*>(o)) return new GroupBoxAccessible(g, KTCaptionOf, g);
  if (auto* b = qobject_cast<GroupBoxBase*>(o)) return new GroupBoxAccessible(b, XJCaptionOf, nullptr);
  if (auto* b = qobject_cast<EffectGroupBoxBase*>(o)) return new GroupBoxAccessible(b, KTCaptionOf, nullptr);
  return nullptr;
}

}  // namespace

void InstallGroupControlsAccessibility() {
  // The function-local flag means the calls from every constructor install the factory only once.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(GroupControlsFactory);
}

}  // namespace kdv

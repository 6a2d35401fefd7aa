/*
 * Lays out and paints a group box whose caption is a FontCaption painted by hand, in place of
 * QGroupBox's own title. Geometry starts from BorderedRect, which peels borders and bevels off
 * rect(). AdjustedClientRect then removes the frame and the caption band, and Relayout turns the
 * result into contents margins so children and layouts stay inside. Caption icons are QToolButtons
 * made on demand and placed right to left along the top. Their clicks drive SetGroupState, which
 * resizes or hides the box only when DefaultSizeAction is set. Property setters, resizes, font and
 * style events all end in Relayout.
 */
#include "text/widgets/GroupBoxBase.h"

#include "text/CaptionText.h"
#include "text/widgets/GroupControlsAccessibility.h"
#include "text/widgets/GroupFrame.h"
#include "text/widgets/HintManager.h"
#include "text/widgets/MarkupRenderer.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolButton>

namespace kdv {

namespace {

// A bevel of the given width just inside r; returns the rectangle inside it.
QRect DrawBevel(QPainter& p, QRect r, BevelCut cut, int width) {
  // bvNone draws nothing and takes no room. bvSpace takes the width but draws nothing, which
  // matches BorderedRect reserving FBevelWidth for every cut except bvNone.
  if (cut == bvNone) return r;
  const QColor light = XJColorToQColor(XJSystemColor(20)), dark = XJColorToQColor(XJSystemColor(16));
  // Stops once the rectangle is 1 pixel or less across, so a tiny widget never gets inverted
  // lines; e.g. width 3 on a 4-pixel box draws only two rings.
  for (int i = 0; i < width && r.width() > 1 && r.height() > 1; ++i) {
    if (cut != bvSpace) {
      // Raised puts the light colour on the top and left edges and the dark one on the bottom and
      // right; sunken swaps them.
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

}  // namespace

GroupBoxBase::GroupBoxBase(QWidget* parent) : QGroupBox(parent) {
  // The factory installs once per process, so every constructor can call this.
  InstallGroupControlsAccessibility();
  // Without mouse tracking, mouseMoveEvent would only arrive while a button is held, and hints
  // would not follow the pointer.
  setMouseTracking(true);
  FCaption.ParentControlFont = font();
  FCaption.SetFont(font(), palette().color(QPalette::WindowText));
  // Keeps QGroupBox::title equal to the caption's plain text and re-lays out, because the caption
  // height sets the client area's top.
  FCaption.OnChange = [this] {
    const QString plain = PlainCaption();
    if (title() != plain) setTitle(plain);
    Relayout();
  };
  // FHint is registered under this widget; the destructor removes it again.
  HintManager::Instance().SetHint(this, &FHint);
  Relayout();
}

GroupBoxBase::~GroupBoxBase() {
  // Cleared first so that caption changes during teardown cannot call Relayout on an object being
  // destroyed.
  FCaption.OnChange = nullptr;
  HintManager& m = HintManager::Instance();
  // A hint showing for this box is cancelled before unregistering, so the manager is not left
  // pointing at it.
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
  // An unchanged mask returns early, so no buttons are rebuilt and no relayout happens.
  if (FGroupIcons == v) return;
  FGroupIcons = v;
  static const QStyle::StandardPixmap pixmaps[3] = {QStyle::SP_TitleBarMinButton, QStyle::SP_TitleBarMaxButton,
                                                    QStyle::SP_TitleBarCloseButton};
  static const char* const names[3] = {"Minimize", "Maximize", "Close"};
  for (int i = 0; i < 3; ++i) {
    // Bit i of v selects GroupIcon i; e.g. v = 5 (bits 0 and 2) gives minimise and close buttons
    // but no maximise.
    const bool want = v & GroupIconBit(static_cast<GroupIcon>(i));
    if (want && !FIcons[i]) {
      // Parented to the box, so it goes with the box; an icon that is no longer wanted is deleted
      // in the branch below.
      auto* b = new QToolButton(this);
      b->setIcon(style()->standardIcon(pixmaps[i], nullptr, this));
      b->setFocusPolicy(Qt::TabFocus);
      b->setAutoRaise(FFlatIcons);
      b->setToolTip(QString::fromLatin1(names[i]));
      b->setAccessibleName(QString::fromLatin1(names[i]));
      // i is captured by value, so each button reports its own icon.
      connect(b, &QToolButton::clicked, this, [this, i] { IconClicked(static_cast<GroupIcon>(i)); });
      b->show();
      FIcons[i] = b;
    } else if (!want && FIcons[i]) {
      delete FIcons[i];
      FIcons[i] = nullptr;
    }
  }
  // Because old equals new here, this only restyles the buttons and never resizes the box.
  SetGroupState(FGroupState);  // icons show restore when they should
  Relayout();
}

void GroupBoxBase::SetFlatIcons(bool v) {
  FFlatIcons = v;
  for (QToolButton* b : FIcons)
    if (b) b->setAutoRaise(v);
}

// Values past giClose give null instead of reading beyond FIcons.
QToolButton* GroupBoxBase::IconButton(GroupIcon icon) const { return icon <= giClose ? FIcons[icon] : nullptr; }

void GroupBoxBase::SetGroupState(GroupStateKind v) {
  const GroupStateKind old = FGroupState;
  FGroupState = v;
  if (FIcons[giMinimize]) {
    // The minimise button shows restore only while minimised; the maximise button below does the
    // same only while maximised.
    const bool restore = v == gsMinimized;
    FIcons[giMinimize]->setIcon(
        style()->standardIcon(restore ? QStyle::SP_TitleBarNormalButton : QStyle::SP_TitleBarMinButton, nullptr, this));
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
  // Icons are restyled on every call, but the geometry changes only on a real state change with
  // DefaultSizeAction set.
  if (old == v || !DefaultSizeAction) return;
  // Saved only when leaving gsNormal, so going from minimised to maximised keeps the first saved
  // rectangle to return to.
  if (old == gsNormal) FRestoreRect = geometry();
  switch (v) {
    case gsNormal:
      // FRestoreRect stays invalid until the box has left gsNormal once with DefaultSizeAction
      // set; restoring without it leaves the geometry alone.
      if (FRestoreRect.isValid()) setGeometry(FRestoreRect);
      break;
    case gsMinimized:
      // Keeps the caption band and the bottom borders; e.g. height 100, client top 20 and bordered
      // bottom 97 give 20 + 3 + 1 = 24.
      resize(width(), AdjustedClientRect().top() + (height() - BorderedRect().bottom()) + 1);
      break;
    case gsMaximized:
      // Fills the parent's contents rectangle; a box with no parent keeps its size.
      if (QWidget* p = parentWidget()) setGeometry(p->contentsRect());
      break;
  }
}

void GroupBoxBase::IconClicked(GroupIcon icon) {
  // Handlers are optional; an empty std::function is skipped.
  auto fire = [](const std::function<void()>& f) {
    if (f) f();
  };
  switch (icon) {
    case giMinimize:
      // Minimise toggles: from minimised it restores, and from any other state, maximised
      // included, it minimises.
      if (FGroupState == gsMinimized) {
        // The state changes before the handler runs, so OnRestore already sees gsNormal.
        SetGroupState(gsNormal);
        fire(OnRestore);
      } else {
        SetGroupState(gsMinimized);
        fire(OnMinimize);
      }
      break;
    case giMaximize:
      if (FGroupState == gsMaximized) {
        SetGroupState(gsNormal);
        fire(OnRestore);
      } else {
        SetGroupState(gsMaximized);
        fire(OnMaximize);
      }
      break;
    case giClose:
      // OnClose runs before the box is hidden, and GroupState is left as it was.
      fire(OnClose);
      if (DefaultSizeAction) hide();
      break;
  }
}

// IconWidth for each button plus 2 for the gap beside the close button, as PlaceIcons leaves it;
// e.g. all three at 14 pixels give 44.
int GroupBoxBase::IconsWidth() const {
  int w = 0;
  for (QToolButton* b : FIcons)
    if (b) w += IconWidth;
  if (FIcons[giClose]) w += 2;
  return w;
}

// Peels layers in paint order: single border 1, window border 2, outer bevel, BorderWidth, inner
// bevel; e.g. 100 wide with bsSingle and a 2-wide outer bevel gives 100 - 2 - 4 = 94.
QRect GroupBoxBase::BorderedRect() const {
  QRect r = rect();
  if (FBorderStyle == bsSingle) r.adjust(1, 1, -1, -1);
  if (FWindowBorder) r.adjust(2, 2, -2, -2);
  if (FBevelOuter != bvNone) r.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  if (FBevelInner != bvNone) r.adjust(FBevelWidth, FBevelWidth, -FBevelWidth, -FBevelWidth);
  return r;
}

QSize GroupBoxBase::CaptionSize() const {
  // An empty caption takes no room, so the frame line sits at the bordered top.
  if (FCaption.Text().isEmpty()) return QSize(0, 0);
  // FontCaption::Size is not const, hence the cast; the width is clamped to at least 1.
  return const_cast<FontCaption&>(FCaption).Size(this, std::max(1, CaptionMaxWidth()));
}

int GroupBoxBase::CaptionMaxWidth() const {
  // Takes off the icon strip, 12 pixels of padding and the frame lines (4 in 3-D, 2 flat); e.g.
  // 200 with three icons and a 3-D frame gives 200 - 44 - 12 - 4 = 140.
  return BorderedRect().width() - IconsWidth() - 12 - (FShowFrame ? (FCtl3D ? 4 : 2) : 0);
}

QRect GroupBoxBase::AdjustedClientRect() const {
  QRect r = BorderedRect();
  const bool hasCaption = !FCaption.Text().isEmpty();
  if (FShowFrame) {
    // The frame is 2 pixels thick in 3-D and 1 pixel flat.
    const int d = FCtl3D ? 2 : 1;
    r.adjust(d, d, -d, -d);
    // With a caption the top inset is undone, because the caption band added below already covers
    // the frame's top line.
    if (hasCaption) r.setTop(r.top() - d);
  }
  int top = 0;
  if (hasCaption)
    top = const_cast<FontCaption&>(FCaption).Size(this, std::max(1, r.width() - IconsWidth() - 12)).height();
  // With any icon the band is at least IconHeight + IconVertIndent; e.g. a 12-pixel caption with
  // the default 14-pixel icons at indent 2 gives 16.
  if (FGroupIcons) top = std::max(top, IconHeight + IconVertIndent);
  r.setTop(r.top() + top);
  return r;
}

int GroupBoxBase::FrameTop() const {
  const int h = std::max(CaptionSize().height(), FGroupIcons ? IconHeight : 0);
  // The frame line runs through the middle of the band; e.g. a 16-pixel caption puts it 7 pixels
  // below the bordered top, and with no caption or icons it sits on the top.
  return BorderedRect().top() + (h > 0 ? h / 2 - 1 : 0);
}

QRect GroupBoxBase::CaptionRect() const {
  const QSize cs = CaptionSize();
  const QRect b = BorderedRect();
  int x = b.left() + 8;
  // Right alignment ends 8 pixels before the icon strip, centre splits the room left after the
  // icons, and the default starts 8 pixels in.
  if (FCaption.Alignment == haRight) x = b.right() + 1 - 8 - IconsWidth() - cs.width();
  else if (FCaption.Alignment == haCenter) x = b.left() + (b.width() - IconsWidth() - cs.width()) / 2;
  return QRect(QPoint(x, b.top()), cs);
}

void GroupBoxBase::PlaceIcons() {
  const QRect b = BorderedRect();
  int x = b.right() + 1 - IconHorzIndent;
  // Works inward from the right edge, close button first, so close stays at the far right and the
  // 2-pixel gap falls between it and the others.
  for (int i = giClose; i >= giMinimize; --i) {
    if (!FIcons[i]) continue;
    x -= IconWidth;
    FIcons[i]->setGeometry(x, b.top() + IconVertIndent, IconWidth, IconHeight);
    // The image is 4 pixels smaller than its button, leaving 2 pixels on each side.
    FIcons[i]->setIconSize(QSize(IconWidth - 4, IconHeight - 4));
    if (i == giClose) x -= 2;
  }
}

void GroupBoxBase::Relayout() {
  // Calls that arrive while the margins are being set return at once.
  if (FRelayingOut) return;
  FRelayingOut = true;
  const QRect c = AdjustedClientRect();
  // QRect's right and bottom are inclusive, hence the -1; e.g. width 100 and client right 95 give
  // a right margin of 4.
  setContentsMargins(c.left(), c.top(), width() - c.right() - 1, height() - c.bottom() - 1);
  PlaceIcons();
  FRelayingOut = false;
  update();
}

void GroupBoxBase::resizeEvent(QResizeEvent* e) {
  // The base class handles the resize first; then margins and icons follow the new size.
  QGroupBox::resizeEvent(e);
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
      // A disabled box takes the Disabled text colour, so its caption greys along with it.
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
  // The hint manager gets the global pointer position so it can show this box's hint.
  HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  QGroupBox::mouseMoveEvent(e);
}

void GroupBoxBase::leaveEvent(QEvent* e) {
  HintManager& m = HintManager::Instance();
  // Only a hint belonging to this box is cancelled; hints of other widgets are left alone.
  if (m.HintControl() == this) m.CancelHint();
  QGroupBox::leaveEvent(e);
}

void GroupBoxBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QColor back = Color();
  // QGroupBox::paintEvent is never called, so the base style's own title and frame never appear.
  p.fillRect(rect(), back);
  QRect r = rect();
  if (FBorderStyle == bsSingle) {
    p.setPen(XJColorToQColor(XJSystemColor(6)));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  if (FWindowBorder) {
    // The window border is two 1-pixel rings, matching the 2 pixels BorderedRect reserves for it.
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
  // The BorderWidth band is only stepped over, so it shows the background colour.
  r.adjust(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth);
  r = DrawBevel(p, r, FBevelInner, FBevelWidth);
  if (FShowFrame) {
    QRect frame = r;
    // The frame starts at FrameTop instead of the bordered top, so its top line runs through the
    // caption.
    frame.setTop(FrameTop());
    DrawGroupFrame(p, frame, FCtl3D);
  }
  if (!FCaption.Text().isEmpty()) {
    const QRect cr = CaptionRect();
    // A 2-pixel margin around the caption is cleared, which breaks the frame line behind the text.
    p.fillRect(cr.adjusted(-2, -2, 2, 2), back);
    // Clipped to the area inside borders and bevels, so a long caption cannot paint over them.
    FCaption.Paint(p, cr.left(), cr.top(), cr.intersected(r));
  }
}

}  // namespace kdv

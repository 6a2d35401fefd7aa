/*
 * A group box that draws its own frame and caption, with the caption on any of the four sides.
 * Relayout turns AdjustedClientRect into the widget's contents margins, so child widgets stay
 * clear of the caption and the border. It runs again on resize, on font, style or enabled changes,
 * on polish and whenever the caption attributes report a change. Painting fills the background,
 * draws the frame through the middle of the caption's band, then blanks the caption rectangle and
 * draws the text into it. FRelayingOut stops a nested Relayout while the margins are being set.
 */
#include "text/widgets/EffectGroupBoxBase.h"

#include "text/widgets/GroupControlsAccessibility.h"
#include "text/widgets/GroupFrame.h"

#include <QEvent>
#include <QPainter>

namespace kdv {

EffectGroupBoxBase::EffectGroupBoxBase(QWidget* parent) : QGroupBox(parent), FCaptionAttr(this) {
  InstallGroupControlsAccessibility();
  // CaptionAttr().Changed() reaches this hook, so any edit to the caption attributes resizes the
  // margins and repaints.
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

// The size depends on title, font and enabled state, which is why changeEvent relayouts on font
// and enabled changes and SetCaption relayouts after setTitle.
QSize EffectGroupBoxBase::CaptionSize() const { return FCaptionAttr.CaptionSize(title(), font(), isEnabled()); }

QRect EffectGroupBoxBase::AdjustedClientRect() const {
  QRect r = rect();
  // The whole caption thickness is taken off its side; e.g. a caption 16 pixels high at the top
  // with Ctl3D leaves a client top of 16 + 2 = 18.
  const int thick = CaptionSize().height();
  switch (FCaptionAttr.Position) {
    case cpTop: r.setTop(r.top() + thick); break;
    case cpBottom: r.setBottom(r.bottom() - thick); break;
    case cpLeft: r.setLeft(r.left() + thick); break;
    case cpRight: r.setRight(r.right() - thick); break;
  }
  // The border inside the frame is 2 pixels when drawn in 3D and 1 pixel otherwise.
  const int d = FCtl3D ? 2 : 1;
  return r.adjusted(d, d, -d, -d);
}

QRect EffectGroupBoxBase::FrameRect() const {
  QRect r = rect();
  // Only half the caption thickness is removed, so the frame line runs through the middle of the
  // caption; a 16-pixel caption moves that side in by 8.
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
  if (cs.isEmpty()) return QRect();
  const bool vertical = FCaptionAttr.Position == cpLeft || FCaptionAttr.Position == cpRight;
  const int side = vertical ? height() : width();
  // The caption keeps at least 6 pixels of margin at each end; e.g. a side of 100 with a 120-pixel
  // caption gives a length of 88, and a side under 12 gives 0.
  const int len = std::max(0, std::min(cs.width(), side - 12));
  HorzAlign a = FCaptionAttr.Alignment;
  // Text on the left side reads upwards: its start is at the bottom.
  if (FCaptionAttr.Position == cpLeft && a != haCenter) a = a == haLeft ? haRight : haLeft;
  // With a side of 100 and a length of 40, left starts at 8, right at 100 - 8 - 40 = 52 and centre
  // at 30.
  const int start = a == haLeft ? 8 : a == haRight ? side - 8 - len : (side - len) / 2;
  switch (FCaptionAttr.Position) {
    case cpTop: return QRect(start, 0, len, cs.height());
    case cpBottom: return QRect(start, height() - cs.height(), len, cs.height());
    case cpLeft: return QRect(0, start, cs.height(), len);
    case cpRight: return QRect(width() - cs.height(), start, cs.height(), len);
  }
  return QRect();
}

void EffectGroupBoxBase::Relayout() {
  if (FRelayingOut) return;
  FRelayingOut = true;
  const QRect c = AdjustedClientRect();
  // QRect::right() and bottom() are the last pixel, hence the - 1; a width of 100 with a client
  // right of 97 leaves a right margin of 2.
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
  if (e->type() == QEvent::FontChange || e->type() == QEvent::StyleChange || e->type() == QEvent::EnabledChange)
    Relayout();
}

bool EffectGroupBoxBase::event(QEvent* e) {
  const bool r = QGroupBox::event(e);
  // Polish comes before the first show, so the margins also suit a style that is only applied
  // then.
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
    // Filling the caption rectangle with the background first erases the frame line that runs
    // through it, so the text sits on a clear gap.
    p.fillRect(cr, back);
    FCaptionAttr.PaintCaptionInRect(p, cr, title(), font(), palette().color(QPalette::WindowText), isEnabled());
  }
}

}  // namespace kdv

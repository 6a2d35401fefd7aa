/*
 * The FormattedCaption lays out and paints the text, and the label places it by Alignment and
 * Layout, filling its background unless Transparent. CaptionChanged keeps the size and the screen
 * reader name in step with the caption. When the mouse enters and the caption does not fit, one
 * popup, created on demand, shows the whole caption. An application-wide event filter, removed
 * whenever the popup hides, closes it on any move outside the label. The label registers its
 * HintText with the shared HintManager for its whole life and installs the accessibility factory
 * once per process.
 */
#include "text/widgets/CaptionLabel.h"

#include "text/CaptionText.h"
#include "text/widgets/CaptionLabelAccessible.h"

#include <QAccessible>
#include <QApplication>
#include <QMouseEvent>
#include <QEnterEvent>
#include <QPainter>

namespace kdv {

CaptionLabel::CaptionLabel(QWidget* parent) : QWidget(parent) {
  InstallLabelAccessibility();
  setMouseTracking(true);
  setAutoFillBackground(false);
  FCaption.SetFont(font(), palette().color(QPalette::WindowText));
  FCaption.OnChange = [this] { CaptionChanged(); };
  HintManager::Instance().SetHint(this, &FHint);
}

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : CaptionLabel(parent) { SetCaptionText(caption); }

CaptionLabel::~CaptionLabel() {
  // Clearing OnChange first means no later caption change calls back into the label; the shared
  // hint is cancelled only when this label owns it, then the registration is dropped.
  FCaption.OnChange = nullptr;
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
}

void CaptionLabel::SetCaptionText(const QString& text) { FCaption.SetText(text); }

QString CaptionLabel::PlainCaption() const { return CaptionPlainText(FCaption.Text()); }

void CaptionLabel::CaptionChanged() {
  // With AutoSize, the label first takes its natural size, then tells layouts that its hint
  // changed.
  if (FAutoSize) resize(sizeHint());
  updateGeometry();
  update();
  // Screen readers are told to re-read the name, which defaults to the caption's plain text.
  if (QAccessible::isActive()) {
    QAccessibleEvent ev(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&ev);
  }
}

void CaptionLabel::SetAutoSize(bool v) {
  if (FAutoSize == v) return;
  FAutoSize = v;
  if (v) resize(sizeHint());
}

void CaptionLabel::SetLayout(TextLayout v) {
  if (FLayout == v) return;
  FLayout = v;
  update();
}

void CaptionLabel::SetTransparent(bool v) {
  if (FTransparent == v) return;
  FTransparent = v;
  update();
}

QColor CaptionLabel::Color() const { return palette().color(QPalette::Window); }

void CaptionLabel::SetColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Window, c);
  setPalette(pal);
  update();
}

// Size is not const, hence the cast in this const override.
QSize CaptionLabel::sizeHint() const {
  // The natural size: only the caption's own line codes break lines.
  return const_cast<FormattedCaption&>(FCaption).Size(this, 0);
}

// Measures with the current width, unlike sizeHint's 0; painting, IsCaptionCut and CaptionHintRect
// all use this size.
QSize CaptionLabel::CaptionExtent() { return FCaption.Size(this, width()); }

bool CaptionLabel::IsCaptionCut() {
  // An empty caption never counts as cut, so it never opens a hint.
  if (FCaption.Text().isEmpty()) return false;
  const QSize s = CaptionExtent();
  return s.width() > width() || s.height() > height();
}

QPoint CaptionLabel::CaptionPos(const QSize& s) const {
  int x = 0, y = 0;
  // Floor division: an odd difference moves one more pixel left or up.
  auto half = [](int d) { return d >= 0 ? d / 2 : -((-d + 1) / 2); };
  // E.g. a label 10 wide with a centred caption 15 wide: half(-5) is -3, so x = -3.
  if (FCaption.Alignment == haRight) x = width() - s.width();
  else if (FCaption.Alignment == haCenter) x = half(width() - s.width());
  if (FLayout == tlBottom) y = height() - s.height();
  else if (FLayout == tlCenter) y = half(height() - s.height());
  return QPoint(x, y);
}

QRect CaptionLabel::CaptionHintRect() {
  const QSize s = CaptionExtent();
  // The popup starts one pixel right of the caption's x and two above the label, and is 4 wider
  // and 5 taller; e.g. an 80 by 16 caption gives an 84 by 21 popup.
  const QPoint at = mapToGlobal(QPoint(CaptionPos(s).x() + 1, -2));
  return QRect(at, QSize(s.width() + 4, s.height() + 1 + 4));
}

CaptionHintPopup* CaptionLabel::CaptionHintWindow() const {
  // Returns the popup only while it is visible and still bound to this label.
  return FCaptionHint && FCaptionHint->isVisible() && FCaptionHint->Label() == this ? FCaptionHint.get() : nullptr;
}

void CaptionLabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A transparent label leaves whatever was painted beneath it.
  if (!FTransparent) p.fillRect(rect(), Color());
  if (FCaption.Text().isEmpty()) return;
  const QSize s = CaptionExtent();
  const QPoint at = CaptionPos(s);
  FCaption.Paint(p, at.x(), at.y(), rect());
}

void CaptionLabel::enterEvent(QEnterEvent* e) {
  if (OnMouseEnter) OnMouseEnter();
  // Only an enabled label with a cut caption opens the hint; the popup is created once and then
  // reused.
  if (isEnabled() && ShowCaptionAsHint && IsCaptionCut()) {
    if (!FCaptionHint) FCaptionHint = std::make_unique<CaptionHintPopup>();
    FCaptionHint->ActivateForLabel(this, CaptionHintRect(),
                                   UseCaptionHintColor ? CaptionHintColor : ApplicationHints().HintColor);
    // Where the window system counts the cursor as over the hint window, the
    // label hears of no leave; any move seen outside the label closes it too.
    qApp->installEventFilter(this);
  }
  QWidget::enterEvent(e);
}

void CaptionLabel::HideCaptionHint() {
  // Hiding also removes the filter, so application moves are watched only while a hint may show.
  qApp->removeEventFilter(this);
  if (FCaptionHint) FCaptionHint->hide();
}

bool CaptionLabel::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove) {
    const QPoint at = static_cast<QMouseEvent*>(e)->globalPosition().toPoint();
    // Compares the global position with the label's screen rectangle; the event is never consumed,
    // so its target still gets it.
    if (!QRect(mapToGlobal(QPoint(0, 0)), size()).contains(at)) HideCaptionHint();
  }
  return QWidget::eventFilter(watched, e);
}

void CaptionLabel::leaveEvent(QEvent* e) {
  HideCaptionHint();
  HintManager& m = HintManager::Instance();
  // Only a hint this label started is cancelled; another control's hint is left alone.
  if (m.HintControl() == this) m.CancelHint();
  if (OnMouseLeave) OnMouseLeave();
  QWidget::leaveEvent(e);
}

void CaptionLabel::hideEvent(QHideEvent* e) {
  HideCaptionHint();
  QWidget::hideEvent(e);
}

void CaptionLabel::mouseMoveEvent(QMouseEvent* e) {
  // Moves reach the HintManager only while the label's HintText is usable.
  if (FHint.IsUsable()) HintManager::Instance().HintMouseMessage(this, e->globalPosition().toPoint());
  QWidget::mouseMoveEvent(e);
}

void CaptionLabel::changeEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      // The caption takes the disabled text colour while the label is disabled, and a disabled
      // label closes its hint.
      FCaption.SetFont(font(), palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
      if (!isEnabled()) HideCaptionHint();
      break;
    default:
      break;
  }
  QWidget::changeEvent(e);
}

// ---------------------------------------------------------------- accessibility

namespace {

QAccessibleInterface* LabelFactory(const QString&, QObject* o) {
  // Answers only for caption labels; other objects get nullptr, so Qt looks elsewhere for them.
  if (auto* l = qobject_cast<CaptionLabel*>(o)) return new CaptionLabelAccessible(l);
  return nullptr;
}

}  // namespace

void InstallLabelAccessibility() {
  // The static flag installs the factory at most once, however many labels are built.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(LabelFactory);
}

}  // namespace kdv

#include "controls/PageScrollArea.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLayout>
#include <QEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>

namespace kdv {

PageScrollArea::PageScrollArea(QWidget* page, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setFocusPolicy(Qt::NoFocus);
  setWidget(page);
  // The page's background, not the scroll area's.
  viewport()->setAutoFillBackground(false);
  page->setAutoFillBackground(false);
  FFocusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
}

// The base class's destructor moves the focus away, which would call back
// into this half-destroyed object.
PageScrollArea::~PageScrollArea() {
  disconnect(FFocusWatch);
  disconnect(FWindowFocusWatch);
}

void PageScrollArea::showEvent(QShowEvent* e) {
  QScrollArea::showEvent(e);
  // The window's focus control changes without a focus event while the
  // window is inactive (a screen reader's or automation's grabFocus): the
  // window says so, and the control comes into view all the same.
  disconnect(FWindowFocusWatch);
  if (QWindow* w = window()->windowHandle())
    FWindowFocusWatch = connect(w, &QWindow::focusObjectChanged, this, [this](QObject* o) {
      if (o && o->isWidgetType()) FocusChanged(static_cast<QWidget*>(o));
    });
}

QSize PageScrollArea::sizeHint() const {
  const int f = 2 * frameWidth();
  const QWidget* page = widget();
  const QSize s = page ? page->sizeHint().expandedTo(page->minimumSizeHint()) : QSize(0, 0);
  return s + QSize(f, f);
}

QSize PageScrollArea::minimumSizeHint() const {
  // Room for the scroll bars and a little of the page.
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  return {4 * bar, 4 * bar};
}

bool PageScrollArea::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Resize) FitScrollingControls();
  return QScrollArea::viewportEvent(e);
}

void PageScrollArea::FitScrollingControls() {
  QWidget* page = widget();
  if (!page) return;
  const int right = page->layout() ? page->layout()->contentsMargins().right() : 0;
  for (QAbstractScrollArea* a : page->findChildren<QAbstractScrollArea*>()) {
    if (a->parentWidget() != page) continue;
    const int room = viewport()->width() - a->x() - right;
    a->setMaximumWidth(std::max(room, a->minimumSizeHint().width()));
  }
}

void PageScrollArea::FocusChanged(QWidget* now) {
  if (!now || !widget() || !widget()->isAncestorOf(now)) return;
  // A large control (a table) shows its top left corner, not its middle.
  const QRect r(now->mapTo(widget(), QPoint(0, 0)), now->size());
  const QSize view = viewport()->size();
  const int x = r.width() > view.width() ? r.left() : -1, y = r.height() > view.height() ? r.top() : -1;
  ensureWidgetVisible(now, 8, 8);
  if (x >= 0 && (r.left() < horizontalScrollBar()->value() || r.left() >= horizontalScrollBar()->value() + view.width()))
    horizontalScrollBar()->setValue(x);
  if (y >= 0 && (r.top() < verticalScrollBar()->value() || r.top() >= verticalScrollBar()->value() + view.height()))
    verticalScrollBar()->setValue(y);
}

QWidget* ScrollBody(QWidget* window) {
  auto* body = new QWidget;
  body->setObjectName(QStringLiteral("ScrollBody"));
  auto* area = new PageScrollArea(body, window);
  auto* layout = new QVBoxLayout(window);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);
  return body;
}

void FitWindowToScreen(QWidget* window) {
  QScreen* screen = window->screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect avail = screen->availableGeometry();
  // The frame the window system adds, when the window has one already.
  const QSize frame = window->frameGeometry().size() - window->geometry().size();
  const QSize room = (avail.size() - frame).expandedTo(QSize(1, 1));
  const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
  if (size != window->size()) window->resize(size);
  QPoint at = window->pos();
  const QSize outer = size + frame;
  at.setX(std::clamp(at.x(), avail.left(), std::max(avail.left(), avail.right() + 1 - outer.width())));
  at.setY(std::clamp(at.y(), avail.top(), std::max(avail.top(), avail.bottom() + 1 - outer.height())));
  if (at != window->pos()) window->move(at);
}

namespace {

class WindowFitter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Show && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      const Qt::WindowType t = w->windowType();
      if (w->isWindow() && (t == Qt::Window || t == Qt::Dialog || t == Qt::Tool || t == Qt::Sheet)) FitWindowToScreen(w);
    }
    return false;
  }
};

}  // namespace

namespace {
QPointer<WindowFitter> Fitter;
}  // namespace

void FitWindowsToScreen() {
  if (Fitter || !qApp) return;
  Fitter = new WindowFitter(qApp);
  qApp->installEventFilter(Fitter);
}

void StopFittingWindowsToScreen() { delete Fitter; }

}  // namespace kdv

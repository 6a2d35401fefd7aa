/*
 * Draws and drives a two-part button: pressing the main part runs OnClick, while the arrow part at
 * its right opens or closes a drop-down menu. Mouse, keyboard and menu-hide handlers all move one
 * press state, FState, through SetState, which repaints and reports the change to accessibility
 * clients. paintEvent draws the sunken parts, image, caption, shadow and arrow from that state.
 * Each button makes sure an accessibility factory is installed, once per process, giving split
 * buttons their own interface.
 */
#include "text/widgets/SplitButton.h"

#include "text/widgets/SplitButtonAccessible.h"

#include <QAccessible>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QTimer>
#include <qdrawutil.h>

namespace kdv {

SplitButton::SplitButton(QWidget* parent) : QToolButton(parent) {
  // Only the first construction installs the factory; later calls return at once.
  InstallPopupButtonAccessibility();
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  // The shadow starts as the palette's Light colour; paintEvent draws it behind the caption.
  ShadowColor = palette().color(QPalette::Light);
  // WA_Hover makes the widget repaint on entering and leaving, so a flat button's edges appear and
  // vanish with the mouse.
  setAttribute(Qt::WA_Hover);
}

void SplitButton::SetCaption(const QString& c) {
  if (c == text()) return;
  setText(c);
  // The caption feeds sizeHint, so layouts are told to ask for it again.
  updateGeometry();
  update();
}

void SplitButton::SetHint(const QString& hint) { setToolTip(hint); }

void SplitButton::SetBtnAddSize(int v) {
  // Negative sizes become 0, which leaves no arrow part: ArrowPartRect is empty, so it is neither
  // drawn nor hit by a click.
  v = std::max(0, v);
  if (v == FBtnAddSize) return;
  FBtnAddSize = v;
  updateGeometry();
  update();
}

void SplitButton::SetSimpleView(bool v) {
  FSimpleView = v;
  update();
}
void SplitButton::SetFlat(bool v) {
  FFlat = v;
  update();
}
void SplitButton::SetTransparent(bool v) {
  FTransparent = v;
  update();
}

QColor SplitButton::Color() const { return palette().color(QPalette::Button); }

void SplitButton::SetColor(const QColor& c) {
  QPalette pal = palette();
  pal.setColor(QPalette::Button, c);
  setPalette(pal);
  update();
}

void SplitButton::SetImages(const QList<QIcon>& images) {
  FImages = images;
  updateGeometry();
  update();
}

void SplitButton::SetImageIndex(int i) {
  // No range check here: Image gives a null pixmap for an index outside the list.
  FImageIndex = i;
  updateGeometry();
  update();
}

QPixmap SplitButton::Image() const {
  if (FImageIndex < 0 || FImageIndex >= FImages.size()) return QPixmap();
  // Drawn at the button's icon size, in the icon's Disabled mode when the button is disabled.
  return FImages[FImageIndex].pixmap(iconSize(), isEnabled() ? QIcon::Normal : QIcon::Disabled);
}

void SplitButton::SetMenu(QMenu* m) {
  if (FMenu == m) return;
  // Only the old menu's connections to this button are dropped. FMenu is a QPointer, so a deleted
  // menu reads as none.
  if (FMenu) disconnect(FMenu, nullptr, this, nullptr);
  FMenu = m;
  if (!m) return;
  connect(m, &QMenu::aboutToHide, this, [this] {
    // The click that closed the menu may be replayed to this button; it must
    // not open the menu again.
    FMenuJustClosed = true;
    SetState(underMouse() ? bseUpBoth : bseNoneBoth);
    // The flag lasts until the event loop next runs. That is long enough for the arrow press that
    // closed the menu to see the flag in mousePressEvent and close instead of reopening.
    QTimer::singleShot(0, this, [this] { FMenuJustClosed = false; });
  });
}

bool SplitButton::MenuOpen() const { return FMenu && FMenu->isVisible(); }

void SplitButton::OpenMenu() {
  if (!FMenu || !isEnabled()) return;
  // The arrow part stays drawn down while the menu shows. enterEvent and leaveEvent keep that
  // state, and the menu's aboutToHide resets it.
  SetState(bseDownAdd);
  // The menu pops up under the button's bottom-left corner.
  FMenu->popup(mapToGlobal(QPoint(0, height())));
}

void SplitButton::CloseMenu() {
  if (MenuOpen()) FMenu->hide();
}

void SplitButton::Press() {
  if (OnClick) OnClick();
}

void SplitButton::SetState(ButtonPressState s) {
  if (FState == s) return;
  FState = s;
  update();
  // Tells accessibility clients that pressed and expanded may have changed; the interface's
  // state() gives the new values.
  if (QAccessible::isActive()) {
    QAccessible::State changed;
    changed.pressed = true;
    changed.expanded = true;
    QAccessibleStateChangeEvent ev(this, changed);
    QAccessible::updateAccessibility(&ev);
  }
}

QRect SplitButton::ArrowPartRect() const {
  // The rightmost BtnAddSize pixels. Example: width 80 and size 16 give x 64..79 for the arrow and
  // 0..63 for the main part.
  return QRect(width() - FBtnAddSize, 0, FBtnAddSize, height());
}

QRect SplitButton::MainPartRect() const { return QRect(0, 0, std::max(0, width() - FBtnAddSize), height()); }

QSize SplitButton::sizeHint() const {
  const QSize img = Image().isNull() ? QSize() : iconSize();
  const QSize txt = text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, text());
  const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  const int gap = !img.isEmpty() && !txt.isEmpty() ? Spacing : 0;
  QSize s = horizontal ? QSize(img.width() + gap + txt.width(), std::max(img.height(), txt.height()))
                       : QSize(std::max(img.width(), txt.width()), img.height() + gap + txt.height());
  // Example: a 16x16 image left of 40x14 text with spacing 4 gives 60x16. Adding 12+16 and 8 gives
  // 88x24.
  return s + QSize(12 + FBtnAddSize, 8);
}

void SplitButton::mousePressEvent(QMouseEvent* e) {
  // Only the left button is handled here; other buttons go to QToolButton.
  if (e->button() != Qt::LeftButton) {
    QToolButton::mousePressEvent(e);
    return;
  }
  e->accept();
  if (!isEnabled()) return;
  if (ArrowPartRect().contains(e->position().toPoint())) {
    // A press on the arrow while its menu is up, or just after that menu closed, closes the menu
    // instead of opening it again.
    if (FMenuJustClosed || FState == bseDownAdd) {
      CloseMenu();
      SetState(bseUpBoth);
      return;
    }
    OpenMenu();
    // Without a menu, OpenMenu leaves the state alone, so the arrow is set to show pressed here.
    if (!FMenu) SetState(bseDownAdd);
    return;
  }
  // OnClick runs on the press, not on the release.
  SetState(bseDownBoth);
  Press();
}

void SplitButton::mouseReleaseEvent(QMouseEvent* e) {
  e->accept();
  // Only a main-part press is released here; bseDownAdd waits for the menu to hide.
  if (FState == bseDownBoth) SetState(bseUpBoth);
}

// Moves are swallowed so that QToolButton's own press tracking does not run.
void SplitButton::mouseMoveEvent(QMouseEvent* e) { e->accept(); }

void SplitButton::enterEvent(QEnterEvent* e) {
  // While the menu is open, the arrow keeps its pressed look.
  if (!MenuOpen()) SetState(bseUpBoth);
  QToolButton::enterEvent(e);
}

void SplitButton::leaveEvent(QEvent* e) {
  if (!MenuOpen()) SetState(bseNoneBoth);
  QToolButton::leaveEvent(e);
}

void SplitButton::keyPressEvent(QKeyEvent* e) {
  const int key = e->key();
  const bool alt = e->modifiers() & Qt::AltModifier;
  if (key == Qt::Key_F4 || key == Qt::Key_Menu || (alt && key == Qt::Key_Down)) {
    OpenMenu();
    e->accept();
    return;
  }
  // Space, Return or Enter only shows the press; OnClick waits for the release. FKeyDown makes a
  // release whose press went elsewhere do nothing.
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !e->isAutoRepeat()) {
    FKeyDown = true;
    SetState(bseDownBoth);
    e->accept();
    return;
  }
  QToolButton::keyPressEvent(e);
}

void SplitButton::keyReleaseEvent(QKeyEvent* e) {
  const int key = e->key();
  if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && !e->isAutoRepeat() && FKeyDown) {
    FKeyDown = false;
    SetState(underMouse() ? bseUpBoth : bseNoneBoth);
    e->accept();
    Press();
    return;
  }
  QToolButton::keyReleaseEvent(e);
}

void SplitButton::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QPalette& pal = palette();
  if (!FTransparent) p.fillRect(rect(), Color());
  const QRect main = MainPartRect(), arrow = ArrowPartRect();
  const bool hot = underMouse() || MenuOpen();
  // Edges are left out only for a flat button that is idle and neither under the mouse nor showing
  // its menu.
  const bool edges = !(FFlat && FState == bseNoneBoth && !hot);
  if (edges) {
    const bool mainDown = FState == bseDownBoth;
    // bseDownBoth sinks both parts; bseDownAdd sinks only the arrow.
    const bool arrowDown = FState == bseDownBoth || FState == bseDownAdd;
    if (!main.isEmpty()) qDrawWinButton(&p, main, pal, mainDown);
    if (!arrow.isEmpty()) qDrawWinButton(&p, arrow, pal, arrowDown);
  }

  // Image and caption in the main part, one pixel right and down while pressed.
  QRect content = main.adjusted(3, 3, -3, -3);
  if (FState == bseDownBoth) content.translate(1, 1);
  const QPixmap img = Image();
  const QSize is = img.isNull() ? QSize() : img.deviceIndependentSize().toSize();
  const QString caption = text();
  const QSize ts = caption.isEmpty() ? QSize() : fontMetrics().size(Qt::TextShowMnemonic, caption);
  const int gap = !is.isEmpty() && !ts.isEmpty() ? Spacing : 0;
  const bool horizontal = Layout == blGlyphLeft || Layout == blGlyphRight;
  const QSize total = horizontal ? QSize(is.width() + gap + ts.width(), std::max(is.height(), ts.height()))
                                 : QSize(std::max(is.width(), ts.width()), is.height() + gap + ts.height());
  QPoint origin;
  // A negative margin centres image and caption together in the content area. Otherwise the block
  // sits Margin pixels in from the side the glyph is on, and is centred in the other direction.
  if (Margin < 0) {
    origin = QPoint(content.left() + (content.width() - total.width()) / 2,
                    content.top() + (content.height() - total.height()) / 2);
  } else {
    origin = horizontal ? QPoint(Layout == blGlyphLeft ? content.left() + Margin
                                                       : content.right() + 1 - Margin - total.width(),
                                 content.top() + (content.height() - total.height()) / 2)
                        : QPoint(content.left() + (content.width() - total.width()) / 2,
                                 Layout == blGlyphTop ? content.top() + Margin
                                                      : content.bottom() + 1 - Margin - total.height());
  }
  QRect imgRect, textRect;
  // Within the block, the smaller of image and text is centred across it, and the glyph goes first
  // on its named side.
  switch (Layout) {
    case blGlyphLeft:
      imgRect = QRect(QPoint(origin.x(), origin.y() + (total.height() - is.height()) / 2), is);
      textRect = QRect(QPoint(origin.x() + is.width() + gap, origin.y() + (total.height() - ts.height()) / 2), ts);
      break;
    case blGlyphRight:
      textRect = QRect(QPoint(origin.x(), origin.y() + (total.height() - ts.height()) / 2), ts);
      imgRect = QRect(QPoint(origin.x() + ts.width() + gap, origin.y() + (total.height() - is.height()) / 2), is);
      break;
    case blGlyphTop:
      imgRect = QRect(QPoint(origin.x() + (total.width() - is.width()) / 2, origin.y()), is);
      textRect = QRect(QPoint(origin.x() + (total.width() - ts.width()) / 2, origin.y() + is.height() + gap), ts);
      break;
    case blGlyphBottom:
      textRect = QRect(QPoint(origin.x() + (total.width() - ts.width()) / 2, origin.y()), ts);
      imgRect = QRect(QPoint(origin.x() + (total.width() - is.width()) / 2, origin.y() + ts.height() + gap), is);
      break;
  }
  p.save();
  // The clip keeps image and caption off the arrow part and off the 2-pixel edges.
  p.setClipRect(main.adjusted(2, 2, -2, -2));
  if (!img.isNull()) p.drawPixmap(imgRect, img);
  if (!caption.isEmpty()) {
    const int flags = Qt::AlignCenter | Qt::TextShowMnemonic;
    // No shadow is drawn in simple view or when the button is disabled.
    if (!FSimpleView && isEnabled()) {
      // Indexed by ShadowPos in declaration order: spLeftTop offsets by (-1,-1) and spRightBottom
      // by (1,1). With ShadowSize 2, copies are drawn at one and two pixels out.
      static const QPoint dirs[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
      p.setPen(ShadowColor);
      for (int i = 1; i <= ShadowSize; ++i) p.drawText(textRect.translated(dirs[ShadowPos] * i), flags, caption);
    }
    p.setPen(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(textRect, flags, caption);
  }
  p.restore();

  // The drop-down glyph, one pixel lower and to the right while pressed.
  if (!arrow.isEmpty()) {
    QPoint c = arrow.center();
    if (FState == bseDownAdd || FState == bseDownBoth) c += QPoint(1, 1);
    // The arrow is a 7-pixel-wide triangle pointing down, drawn without antialiasing so its edges
    // stay sharp.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(pal.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QPoint tri[3] = {c + QPoint(-3, -1), c + QPoint(3, -1), c + QPoint(0, 2)};
    p.drawPolygon(tri, 3);
  }
  if (hasFocus()) {
    QRect f = main.adjusted(3, 3, -3, -3);
    // A main part too small for the inset gets no focus rectangle.
    if (f.isValid()) {
      p.setBrush(Qt::NoBrush);
      p.setPen(QPen(pal.color(QPalette::ButtonText), 1, Qt::DotLine));
      p.drawRect(f.adjusted(0, 0, -1, -1));
    }
  }
}

// ---------------------------------------------------------------- accessibility

namespace {

QAccessibleInterface* PopupButtonFactory(const QString&, QObject* o) {
  // Returns nullptr for any other object, so other factories and Qt's own interfaces handle it.
  if (auto* b = qobject_cast<SplitButton*>(o)) return new SplitButtonAccessible(b);
  return nullptr;
}

}  // namespace

void InstallPopupButtonAccessibility() {
  // One install per process, however many buttons are built.
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(PopupButtonFactory);
}

}  // namespace kdv

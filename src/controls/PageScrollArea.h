// Pages and dialog bodies that keep their designed layout when it fits the
// screen and scroll when the screen (after scaling) is smaller, instead of
// cutting controls off. The keyboard focus is scrolled into view.
#pragma once

#include <QScrollArea>

namespace kdv {

class PageScrollArea : public QScrollArea {
  Q_OBJECT
 public:
  // Takes the page as its widget; the page keeps its layout's minimum size.
  explicit PageScrollArea(QWidget* page, QWidget* parent = nullptr);
  ~PageScrollArea() override;
  // The page's own size: a window sized from it opens at the designed size.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool viewportEvent(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void FocusChanged(QWidget* now);
  // A control that scrolls by itself (a table) is never wider than the view:
  // it scrolls its own columns rather than being cut at the view's edge
  // when the page is wider than the view.
  void FitScrollingControls();
  QMetaObject::Connection FFocusWatch, FWindowFocusWatch;
};

// A body for a window's controls inside a scroll area that fills the window:
// give the body the layout the window would have had.
QWidget* ScrollBody(QWidget* window);

// The window's size and place kept within the available screen (after
// scaling): a window larger than the screen opens at the available size.
void FitWindowToScreen(QWidget* window);

// From now on every window and dialog of the program is kept within the
// available screen when it is shown (call once, after the application object).
void FitWindowsToScreen();
// Windows keep the size they ask for again (a picture of the window at its
// designed size, whatever the screen).
void StopFittingWindowsToScreen();

}  // namespace kdv

/*
 * Implements the grid's scroll area, whose viewport shows the cells of a GridStore. The view keeps
 * the top-left scrolling cell, FTopLeft, and copies it into both scroll bars, whose values are
 * cell indices rather than pixels. Geometry questions build a fresh GridLayout from the store, the
 * line widths, the viewport size and FTopLeft. Store changes arrive in OnStoreChange, which counts
 * them, queues a column-width measurement and repaints only what changed. Input goes to
 * GridController, painting to GridPainter and editor placement to GridEditors; FUpdatingScrollBars
 * stops the scrollContentsBy calls raised by UpdateScrollBars from moving the top-left cell again.
 */
#include "grid/widgets/GridView.h"

#include "grid/widgets/GridAccessible.h"
#include "text/MarkupText.h"

#include <QAccessible>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace kdv {

namespace {

// ColX and RowY return this for a column or row outside the viewport, and the invalidators then
// skip that strip.
constexpr int NotShown = GridLayout::NotShown;

}  // namespace

// ====================================================================== life

GridView::GridView(QWidget* parent)
    : QAbstractScrollArea(parent),
      FPainter(std::make_unique<GridPainter>(*this)),
      FController(std::make_unique<GridController>(*this)),
      FEditors(std::make_unique<GridEditors>(*this)) {
  GridAccessible::Install();
  FSelectedFormat.Font.Color = clNavy;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  // With these two settings Qt neither clears nor fills the viewport before paintEvent, so
  // GridPainter's Paint has to cover the whole clip itself.
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  // The key is kept so that the destructor can remove this handler, which calls back into this
  // view.
  FStoreKey = FData.AddChangeHandler([this](const GridChange& c) { OnStoreChange(c); });
  // Without thumb tracking the grid scrolls when the thumb is let go.
  verticalScrollBar()->setTracking(false);
  horizontalScrollBar()->setTracking(false);
  UpdateScrollBars();
}

GridView::~GridView() {
  // Cancels a hint that is showing for this grid and clears the grid's entry in the hint manager
  // before the view goes away.
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
  FData.RemoveChangeHandler(FStoreKey);
}

void GridView::SetOptions(GridOptions o) {
  // Setting the same options again costs no repaint.
  if (o == FOptions) return;
  FOptions = o;
  verticalScrollBar()->setTracking(HasOption(xjgoThumbTracking));
  horizontalScrollBar()->setTracking(HasOption(xjgoThumbTracking));
  // The controller is told whenever the new set has row select, even when it was already on and
  // only another option changed.
  if (HasOption(xjgoRowSelect)) FController->RowSelectChanged();
  UpdateScrollBars();
  viewport()->update();
}

// ====================================================================== captions and hints

CellCaptionAttachment* GridView::GetCellCaption(int col, int row) const {
  // The result is nullptr when the store holds no attachment there, or holds one of another type.
  return dynamic_cast<CellCaptionAttachment*>(FData.CellCaption(col, row));
}

CellCaptionAttachment* GridView::CreateCellCaption(int col, int row) {
  // Repeated calls return the existing caption. A new caption starts with the cell's raw text, and
  // the store takes ownership of it.
  if (CellCaptionAttachment* c = GetCellCaption(col, row)) return c;
  auto c = std::make_unique<CellCaptionAttachment>();
  c->FCol = col;
  c->FRow = row;
  c->SetText(FData.RawText(col, row));
  return static_cast<CellCaptionAttachment*>(FData.SetCellCaption(col, row, std::move(c)));
}

void GridView::ClearCellCaption(int col, int row) {
  if (CellCaptionAttachment* c = GetCellCaption(col, row)) {
    // The attachment is kept with empty text; FreeCellCaption removes it.
    c->SetText(QString());
    InvalidateCell(col, row);
  }
}

CellHintAttachment* GridView::GetCellHint(int col, int row) const {
  return dynamic_cast<CellHintAttachment*>(FData.CellHint(col, row));
}

CellHintAttachment* GridView::CreateCellHint(int col, int row) {
  if (CellHintAttachment* h = GetCellHint(col, row)) return h;
  return static_cast<CellHintAttachment*>(FData.SetCellHint(col, row, std::make_unique<CellHintAttachment>()));
}

void GridView::ClearCellHint(int col, int row) {
  // Unlike ClearCellCaption, this does not repaint the cell.
  if (CellHintAttachment* h = GetCellHint(col, row)) h->SetText(QString());
}

// ====================================================================== geometry

int GridView::ColLine() const {
  // The line width counts for every column when fixed or inner vertical lines are on, and is 0
  // when both are off.
  return HasOption(xjgoFixedVertLine) || HasOption(xjgoVertLine) ? FData.GridLineWidth() : 0;
}
int GridView::RowLine() const {
  return HasOption(xjgoFixedHorzLine) || HasOption(xjgoHorzLine) ? FData.GridLineWidth() : 0;
}
// Example: width 64 with a 1-pixel line gives an extent of 65; width -5 gives 0, not -4.
int GridView::ColExtent(int c) const { return std::max(0, FData.ColWidth(c) + ColLine()); }
int GridView::RowExtent(int r) const { return std::max(0, FData.RowHeight(r) + RowLine()); }

// The layout is built on each call, so it always matches the current store and viewport; a caller
// that asks many questions can keep one.
GridLayout GridView::Layout() const {
  return GridLayout(FData, ColLine(), RowLine(), viewport()->size(), FTopLeft);
}

int GridView::FixedWidth() const { return Layout().FixedWidth(); }
int GridView::FixedHeight() const { return Layout().FixedHeight(); }

int GridView::MaxLeftCol() const { return Layout().MaxLeftCol(); }

int GridView::MaxTopRow() const { return Layout().MaxTopRow(); }

int GridView::ColX(int c) const { return Layout().ColX(c); }

int GridView::RowY(int r) const { return Layout().RowY(r); }

QRect GridView::CellRect(int col, int row) const { return Layout().CellRect(col, row); }

GridCoord GridView::MouseCoord(int x, int y) const { return Layout().CellAt(QPoint(x, y)); }

void GridView::MouseToCell(int x, int y, int& col, int& row) const {
  const GridCoord c = MouseCoord(x, y);
  col = c.X;
  row = c.Y;
}

int GridView::VisibleColCount() const { return Layout().VisibleColCount(); }

int GridView::VisibleRowCount() const { return Layout().VisibleRowCount(); }

int GridView::GridWidth() const {
  int x = FixedWidth();
  // Example: fixed width 40, columns of 100 and a viewport of 250 give 40, 140, 240, 340, and the
  // result is capped at 250.
  for (int c = FTopLeft.X; c < ColCount() && x < viewport()->width(); ++c) x += ColExtent(c);
  return std::min(x, viewport()->width());
}

int GridView::GridHeight() const {
  int y = FixedHeight();
  for (int r = FTopLeft.Y; r < RowCount() && y < viewport()->height(); ++r) y += RowExtent(r);
  return std::min(y, viewport()->height());
}

QRect GridView::MergeCellRect(int col, int row) const {
  const GridRect a = FData.MergeCellColRow(col, row);
  QRect r;
  for (int rr = a.Top; rr <= a.Bottom; ++rr)
    for (int cc = a.Left; cc <= a.Right; ++cc) r |= CellRect(cc, rr);
  return r;
}

void GridView::InvalidateCell(int col, int row) {
  // While an editor is open on the cell, it is not repainted, except in caption-editor mode.
  if (FEditors->IsOpenAt(col, row) && !FData.CaptionEditorMode()) return;
  const QRect r = FData.IsFixed(col, row) ? MergeCellRect(col, row) : CellRect(col, row);
  // The rectangle grows by one pixel left and top and by the line width right and bottom, so the
  // lines around the cell repaint too.
  if (!r.isEmpty()) viewport()->update(r.adjusted(-1, -1, FData.GridLineWidth(), FData.GridLineWidth()));
}

void GridView::InvalidateCol(int col) {
  const int x = ColX(col);
  if (x != NotShown) viewport()->update(QRect(x - 1, 0, ColExtent(col) + 2, viewport()->height()));
  // Merged titles over the column reach beyond it.
  for (int r = 0; r < FixedRows(); ++r) InvalidateCell(col, r);
}

void GridView::InvalidateRow(int row) {
  const int y = RowY(row);
  if (y != NotShown) viewport()->update(QRect(0, y - 1, viewport()->width(), RowExtent(row) + 2));
  for (int c = 0; c < FixedCols(); ++c) InvalidateCell(c, row);
}

// ====================================================================== scrolling

void GridView::UpdateScrollBars() {
  // Raised while setValue below may trigger scrollContentsBy, which then returns early.
  FUpdatingScrollBars = true;
  FData.SetClientWidth(viewport()->width());
  ClampTopLeft();
  QScrollBar* v = verticalScrollBar();
  // The range runs from the first scrolling row to the largest top row, in rows.
  v->setRange(FixedRows(), MaxTopRow());
  v->setPageStep(std::max(1, VisibleRowCount()));
  v->setSingleStep(1);
  v->setValue(FTopLeft.Y);
  QScrollBar* h = horizontalScrollBar();
  h->setRange(FixedCols(), MaxLeftCol());
  h->setPageStep(std::max(1, VisibleColCount()));
  h->setValue(FTopLeft.X);
  FUpdatingScrollBars = false;
}

void GridView::ClampTopLeft() {
  // The upper bound is raised to at least FixedCols because std::clamp needs lo <= hi, which fails
  // when MaxLeftCol is below FixedCols.
  FTopLeft.X = std::clamp(FTopLeft.X, FixedCols(), std::max(FixedCols(), MaxLeftCol()));
  FTopLeft.Y = std::clamp(FTopLeft.Y, FixedRows(), std::max(FixedRows(), MaxTopRow()));
}

void GridView::MoveTopLeft(int col, int row) {
  const GridCoord old = FTopLeft;
  FTopLeft = {col, row};
  ClampTopLeft();
  // No repaint and no OnTopLeftChanged follow unless the cell really moved.
  if (FTopLeft == old) return;
  UpdateScrollBars();
  viewport()->update();
  FEditors->Place();
  if (FEvents.OnTopLeftChanged) FEvents.OnTopLeftChanged();
}

void GridView::scrollContentsBy(int, int) {
  if (FUpdatingScrollBars) return;
  // The dx and dy pixel deltas are ignored; the scroll bar values are already the new top-left
  // cell.
  MoveTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void GridView::ScrollIntoView(int col, int row) {
  GridCoord tl = FTopLeft;
  // Fixed columns and rows never scroll, so a target inside them leaves that axis alone.
  if (col >= FixedCols()) {
    if (col < tl.X) tl.X = col;
    else {
      // Scroll right until the column fits.
      while (tl.X < col) {
        // Example: fixed width 40, viewport 300, columns of 100, col 5 from tl.X 1: the sums are
        // 540, 440, 340 and 240, so it stops at 4. A column too wide for the viewport ends as the
        // left column.
        int x = FixedWidth();
        for (int c = tl.X; c <= col; ++c) x += ColExtent(c);
        if (x <= viewport()->width()) break;
        ++tl.X;
      }
    }
  }
  if (row >= FixedRows()) {
    if (row < tl.Y) tl.Y = row;
    else {
      int y = FixedHeight();
      for (int r = tl.Y; r <= row; ++r) y += RowExtent(r);
      // Drop rows from the top until the row fits; each step is O(1).
      while (tl.Y < row && y > viewport()->height()) y -= RowExtent(tl.Y++);
    }
  }
  MoveTopLeft(tl.X, tl.Y);
}

void GridView::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  FData.SetClientWidth(viewport()->width());
  UpdateScrollBars();
  viewport()->update();
  FEditors->Place();
}

// ====================================================================== store notices

void GridView::QueueContentWidths() {
  // Only one measurement is pending at a time.
  if (FContentWidthsQueued || !FData.AutoScaleEnabled()) return;
  FContentWidthsQueued = true;
  // The zero-delay timer runs after the current event handling, so a burst of store changes costs
  // one measurement.
  QTimer::singleShot(0, this, [this] { MeasureContentWidths(); });
}

void GridView::MeasureContentWidths() {
  FContentWidthsQueued = false;
  // Checked again because auto scale can be turned off between queuing and running.
  if (!FData.AutoScaleEnabled()) return;
  const QFontMetrics inner(FInnerFormat.Normal.Font.ToFont()), fixed(FFixedFormat.Normal.Font.ToFont());
  const int margin = 8;
  for (int c = 0; c < ColCount(); ++c) {
    if (!FData.IsAutoScaled(c)) continue;
    int w = 0;
    for (int r = 0; r < RowCount(); ++r) {
      const GridRect m = FData.MergeCellColRow(c, r);
      // Only merges across columns are skipped, so cells merged down a column still count.
      if (m.Left != m.Right || FData.RowHeight(r) <= 0) continue;  // spread over several columns
      const QString text = StripMarkupTags(PaintedText(c, r)).simplified();
      // Inner cells are measured whole in the inner font; a title may wrap, so only its widest
      // word in the fixed font sets the minimum.
      if (r >= FixedRows()) w = std::max(w, inner.horizontalAdvance(text));
      else
        for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
          w = std::max(w, fixed.horizontalAdvance(word));
    }
    // Example: a widest text of 52 pixels gives a minimum of 60; a column with no text gets 0.
    FData.SetAutoScaleMinWidth(c, w > 0 ? w + margin : 0);
  }
}

void GridView::OnStoreChange(const GridChange& c) {
  // Every kind of change moves the revision, including moves and sorts.
  ++FStoreRevision;
  if (c.Kind == gcCell || c.Kind == gcAll || c.Kind == gcStructure) QueueContentWidths();
  FController->DropStaleHint();
  switch (c.Kind) {
    case gcCell: {
      // A fixed cell merged with others repaints its whole merged area with a 2-pixel margin,
      // without InvalidateCell's open-editor check.
      const bool merged = FData.IsFixed(c.Col, c.Row) &&
                          [&] {
                            const GridRect a = FData.MergeCellColRow(c.Col, c.Row);
                            return a.Left != a.Right || a.Top != a.Bottom;
                          }();
      if (merged) viewport()->update(MergeCellRect(c.Col, c.Row).adjusted(-1, -1, 2, 2));
      else InvalidateCell(c.Col, c.Row);
      FEditors->StoreChanged(c);
      // The current cell's new text reaches a screen reader.
      if (QAccessible::isActive() && c.Col == Col() && c.Row == Row())
        if (const int child = GridAccessible::ChildIndex(this, c.Col, c.Row); child >= 0) {
          QAccessibleEvent ev(this, QAccessible::NameChanged);
          ev.setChild(child);
          QAccessible::updateAccessibility(&ev);
        }
      break;
    }
    case gcCol: InvalidateCol(c.Col); break;
    case gcRow: InvalidateRow(c.Row); break;
    case gcAll:
      viewport()->update();
      {
        // After a full reset, screen readers are told that the whole table model changed.
        QAccessibleTableModelChangeEvent ev(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&ev);
      }
      break;
    case gcStructure:
      // The controller sees the new structure before the scroll bars and editors are placed again.
      FController->StoreChanged(c);
      UpdateScrollBars();
      viewport()->update();
      FEditors->Place();
      break;
    case gcColMoved:
    case gcRowMoved:
    case gcColsExchanged:
    case gcRowsExchanged:
      FController->StoreChanged(c);
      FEditors->StoreChanged(c);
      break;
    case gcSorted:
      viewport()->update();
      FController->StoreChanged(c);
      break;
  }
}

// ====================================================================== input

void GridView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  FPainter->Paint(p, e->rect());
}

QVariant GridView::inputMethodQuery(Qt::InputMethodQuery q) const {
  // Where the keyboard's context menu opens: at the current cell.
  if (q == Qt::ImCursorRectangle) {
    // The answer is the visible part of the current cell, or of its merged area for a title; an
    // off-screen cell falls through to the base class.
    const QRect r = FData.IsFixed(Col(), Row()) ? MergeCellRect(Col(), Row()) : CellRect(Col(), Row());
    if (!r.isEmpty()) return r.intersected(viewport()->rect());
  }
  return QAbstractScrollArea::inputMethodQuery(q);
}

bool GridView::focusNextPrevChild(bool next) {
  // The controller gets Tab first, and the base class moves focus only when the controller
  // declines.
  return FController->FocusNextPrev(next) || QAbstractScrollArea::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  if (!FController->KeyPress(e)) QAbstractScrollArea::keyPressEvent(e);
}

void GridView::mousePressEvent(QMouseEvent* e) {
  // Only the left button reaches the controller.
  if (e->button() != Qt::LeftButton) QAbstractScrollArea::mousePressEvent(e);
  else FController->MousePress(e);
}

void GridView::mouseMoveEvent(QMouseEvent* e) { FController->MouseMove(e); }

void GridView::mouseReleaseEvent(QMouseEvent* e) { FController->MouseRelease(e); }

void GridView::mouseDoubleClickEvent(QMouseEvent* e) { QAbstractScrollArea::mouseDoubleClickEvent(e); }

void GridView::wheelEvent(QWheelEvent* e) { FController->Wheel(e); }

bool GridView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::Enter) FController->MouseEnter();
  else if (e->type() == QEvent::Leave) FController->MouseLeave();
  // Enter and Leave are passed on to the base class as well.
  return QAbstractScrollArea::viewportEvent(e);
}

void GridView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
  // After Qt has told screen readers of the grid itself: the cell has the focus.
  QTimer::singleShot(0, this, [this] {
    // Checked again because focus may have moved on before the timer fires.
    if (hasFocus()) NotifyAccessibleFocus();
  });
}

void GridView::NotifyAccessibleFocus() {
  if (!QAccessible::isActive()) return;
  const int child = GridAccessible::ChildIndex(this, Col(), Row());
  // A cell without an accessible child index raises no event.
  if (child < 0) return;
  QAccessibleEvent ev(this, QAccessible::Focus);
  ev.setChild(child);
  QAccessible::updateAccessibility(&ev);
}

void GridView::focusOutEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusOutEvent(e);
  viewport()->update();
}

// ====================================================================== export

void GridView::CopyToClipboard(bool visibleOnly, bool transpose, const std::vector<int>& excluded) {
  // The clipboard text comes from the store's GridToStr, the same text that GridToStr returns.
  QGuiApplication::clipboard()->setText(FData.GridToStr(visibleOnly, transpose, excluded));
}

void GridView::CopyToClipboard(const QString& head, const QString& foot, bool visibleOnly, bool transpose,
                                    const std::vector<int>& excluded) {
  // This variant wraps the table text between head and foot using the store's CopyText.
  QGuiApplication::clipboard()->setText(FData.CopyText(head, foot, visibleOnly, transpose, excluded));
}

}  // namespace kdv

#include "grid/widgets/GridView.h"

#include "text/MarkupText.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDoubleValidator>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMetaProperty>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <climits>

namespace kdv {

namespace {

constexpr int NotShown = GridLayout::NotShown;

bool IsTyped(CellValueType t) { return t == vtInteger || t == vtFloat || t == vtDate || t == vtTime; }

// The size of the platform's check box, measured once.
QSize CheckBoxSize(const QWidget* w) {
  static QSize s;
  if (!s.isValid()) {
    const QStyle* st = w ? w->style() : QApplication::style();
    s = QSize(st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w), st->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
  }
  return s;
}

}  // namespace

// ====================================================================== life

GridView::GridView(QWidget* parent) : QAbstractScrollArea(parent) {
  InstallStringGridAccessibility();
  FSelectedFormat.Font.Color = clNavy;
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_InputMethodEnabled, false);
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(false);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::Box);
  setFrameShadow(QFrame::Plain);
  setLineWidth(1);
  FStoreKey = FData.AddChangeHandler([this](const GridChange& c) { OnStoreChange(c); });
  FScrollTimer.setInterval(60);
  connect(&FScrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(); });
  // Without thumb tracking the grid scrolls when the thumb is let go.
  verticalScrollBar()->setTracking(false);
  horizontalScrollBar()->setTracking(false);
  UpdateScrollBars();
}

GridView::~GridView() {
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
  FData.RemoveChangeHandler(FStoreKey);
}

void GridView::SetOptions(GridOptions o) {
  if (o == FOptions) return;
  FOptions = o;
  verticalScrollBar()->setTracking(HasOption(xjgoThumbTracking));
  horizontalScrollBar()->setTracking(HasOption(xjgoThumbTracking));
  if (HasOption(xjgoRowSelect)) {
    FAnchor.X = ColCount() - 1;
    FCurrent.X = std::min(std::max(FixedCols(), FCurrent.X), ColCount() - 1);
  }
  UpdateScrollBars();
  viewport()->update();
}

// ====================================================================== captions and hints

CellCaptionAttachment* GridView::GetCellCaption(int col, int row) const {
  return dynamic_cast<CellCaptionAttachment*>(FData.CellCaption(col, row));
}

CellCaptionAttachment* GridView::CreateCellCaption(int col, int row) {
  if (CellCaptionAttachment* c = GetCellCaption(col, row)) return c;
  auto c = std::make_unique<CellCaptionAttachment>();
  c->FCol = col;
  c->FRow = row;
  c->SetText(FData.RawText(col, row));
  return static_cast<CellCaptionAttachment*>(FData.SetCellCaption(col, row, std::move(c)));
}

void GridView::ClearCellCaption(int col, int row) {
  if (CellCaptionAttachment* c = GetCellCaption(col, row)) {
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
  if (CellHintAttachment* h = GetCellHint(col, row)) h->SetText(QString());
}

// ====================================================================== geometry

int GridView::ColLine() const {
  return HasOption(xjgoFixedVertLine) || HasOption(xjgoVertLine) ? FData.GridLineWidth() : 0;
}
int GridView::RowLine() const {
  return HasOption(xjgoFixedHorzLine) || HasOption(xjgoHorzLine) ? FData.GridLineWidth() : 0;
}
int GridView::ColExtent(int c) const { return std::max(0, FData.ColWidth(c) + ColLine()); }
int GridView::RowExtent(int r) const { return std::max(0, FData.RowHeight(r) + RowLine()); }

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
  if (FEditor && FEditor->isVisible() && FEditorCell == GridCoord{col, row} && !FData.CaptionEditorMode()) return;
  const QRect r = FData.IsFixed(col, row) ? MergeCellRect(col, row) : CellRect(col, row);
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
  FUpdatingScrollBars = true;
  FData.SetClientWidth(viewport()->width());
  ClampTopLeft();
  QScrollBar* v = verticalScrollBar();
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
  FTopLeft.X = std::clamp(FTopLeft.X, FixedCols(), std::max(FixedCols(), MaxLeftCol()));
  FTopLeft.Y = std::clamp(FTopLeft.Y, FixedRows(), std::max(FixedRows(), MaxTopRow()));
}

void GridView::MoveTopLeft(int col, int row) {
  const GridCoord old = FTopLeft;
  FTopLeft = {col, row};
  ClampTopLeft();
  if (FTopLeft == old) return;
  UpdateScrollBars();
  viewport()->update();
  PlaceEditor();
  if (FEvents.OnTopLeftChanged) FEvents.OnTopLeftChanged();
}

void GridView::scrollContentsBy(int, int) {
  if (FUpdatingScrollBars) return;
  MoveTopLeft(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

void GridView::ScrollIntoView(int col, int row) {
  GridCoord tl = FTopLeft;
  if (col >= FixedCols()) {
    if (col < tl.X) tl.X = col;
    else {
      // Scroll right until the column fits.
      while (tl.X < col) {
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
  PlaceEditor();
}

// ====================================================================== store notices

void GridView::DropStaleHint() {
  // A cell hint that was freed, or moved away with its cell, must not stay with the hint manager.
  if (!FMouseHint || FMouseHint == &FHint) return;
  if (GetCellHint(FMouseHintCell.X, FMouseHintCell.Y) == FMouseHint) return;
  HintManager& m = HintManager::Instance();
  if (m.HintControl() == this) m.CancelHint();
  m.SetHint(this, nullptr);
  FMouseHint = nullptr;
}

void GridView::OnStoreChange(const GridChange& c) {
  ++FStoreRevision;
  DropStaleHint();
  auto moved = [](int& i, int from, int to) {
    if (i == from) i = to;
    else if (from < to && i > from && i <= to) --i;
    else if (from > to && i >= to && i < from) ++i;
  };
  auto swapped = [](int& i, int a, int b) {
    if (i == a) i = b;
    else if (i == b) i = a;
  };
  switch (c.Kind) {
    case gcCell: {
      const bool merged = FData.IsFixed(c.Col, c.Row) &&
                          [&] {
                            const GridRect a = FData.MergeCellColRow(c.Col, c.Row);
                            return a.Left != a.Right || a.Top != a.Bottom;
                          }();
      if (merged) viewport()->update(MergeCellRect(c.Col, c.Row).adjusted(-1, -1, 2, 2));
      else InvalidateCell(c.Col, c.Row);
      if (GridCoord{c.Col, c.Row} == FCurrent && FCommitNesting == 0 && FEditor && FEditor->isVisible() &&
          FEditorCell == FCurrent) {
        // Reload the open editor with the new text.
        FEditorCell = {-1, -1};
        ShowEditor();
      }
      break;
    }
    case gcCol: InvalidateCol(c.Col); break;
    case gcRow: InvalidateRow(c.Row); break;
    case gcAll:
      viewport()->update();
      {
        QAccessibleTableModelChangeEvent ev(this, QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&ev);
      }
      break;
    case gcStructure: {
      FCurrent.X = std::clamp(FCurrent.X, std::min(FixedCols(), ColCount() - 1), ColCount() - 1);
      FCurrent.Y = std::clamp(FCurrent.Y, std::min(FixedRows(), RowCount() - 1), RowCount() - 1);
      FAnchor.X = HasOption(xjgoRowSelect) ? ColCount() - 1 : std::clamp(FAnchor.X, 0, ColCount() - 1);
      FAnchor.Y = std::clamp(FAnchor.Y, 0, RowCount() - 1);
      UpdateScrollBars();
      viewport()->update();
      PlaceEditor();
      break;
    }
    case gcColMoved:
      moved(FCurrent.X, c.Col, c.Row);
      moved(FAnchor.X, c.Col, c.Row);
      moved(FEditorCell.X, c.Col, c.Row);
      break;
    case gcRowMoved:
      moved(FCurrent.Y, c.Col, c.Row);
      moved(FAnchor.Y, c.Col, c.Row);
      moved(FEditorCell.Y, c.Col, c.Row);
      break;
    case gcColsExchanged:
      swapped(FCurrent.X, c.Col, c.Row);
      swapped(FAnchor.X, c.Col, c.Row);
      swapped(FEditorCell.X, c.Col, c.Row);
      break;
    case gcRowsExchanged:
      swapped(FCurrent.Y, c.Col, c.Row);
      swapped(FAnchor.Y, c.Col, c.Row);
      swapped(FEditorCell.Y, c.Col, c.Row);
      break;
    case gcSorted: {
      viewport()->update();
      // The current cell is selected again where its row went.
      const GridCoord cur = FCurrent;
      FCurrent = {-1, -1};
      if (!FocusCell(cur.X, cur.Y, true)) FCurrent = cur;
      break;
    }
  }
}

// ====================================================================== formats

const QFont& GridView::FontFor(const FontData& f) {
  if (!FHaveFont || !(f == FLastFontData)) {
    FLastFontData = f;
    FLastFontData.OnChange = nullptr;
    FLastFont = f.ToFont();
    FHaveFont = true;
  }
  return FLastFont;
}

void GridView::ResolveFormat(int col, int row, QRect& rect, GridDrawState& state, QString& text,
                                  GridRect& area) {
  FDraw.BitmapType = cbNone;
  FDraw.CustomBitmap = nullptr;
  const int line = FData.GridLineWidth();
  if (FData.IsFixed(col, row)) {
    area = FData.MergeCellColRow(col, row);
    for (int c = area.Left; c < col; ++c) rect.setLeft(rect.left() - std::max(0, FData.ColWidth(c) + line));
    for (int c = col + 1; c <= area.Right; ++c) rect.setRight(rect.right() + std::max(0, FData.ColWidth(c) + line));
    for (int r = area.Top; r < row; ++r) rect.setTop(rect.top() - std::max(0, FData.RowHeight(r) + line));
    for (int r = row + 1; r <= area.Bottom; ++r) rect.setBottom(rect.bottom() + std::max(0, FData.RowHeight(r) + line));
    if (FPressState == psDown && area.Contains(FPressed.X, FPressed.Y)) state |= xjgdPressed;
    if ((state & xjgdPressed) && FFixedFormat.UsePressedCellFormat) {
      FDraw.Assign(FFixedFormat.Pressed);
    } else {
      bool enabled = false;
      for (int r = area.Top; r <= area.Bottom && !enabled; ++r)
        for (int c = area.Left; c <= area.Right && !enabled; ++c) enabled = FData.CellEnabled(c, r);
      if (enabled) {
        const bool sel = (FFixedFormat.UseSelectedFormatForCol && FCurrent.X >= area.Left && FCurrent.X <= area.Right) ||
                         (FFixedFormat.UseSelectedFormatForRow && FCurrent.Y >= area.Top && FCurrent.Y <= area.Bottom);
        FDraw.Assign(sel ? FFixedFormat.Selected : FFixedFormat.Normal);
      } else {
        FDraw.Assign(FFixedFormat.Disabled);
      }
      if (state & xjgdPressed) FDraw.Style = csSunken;
    }
    text = FData.MergedText(area);
    const int sortCol = FData.SortColumn();
    if (FFixedFormat.ShowSortMarker && area.Bottom == FixedRows() - 1 && sortCol >= area.Left && sortCol <= area.Right &&
        FData.SortType() != stNone) {
      FDraw.BitmapType = FData.SortType() == stAscending ? cbAscending : cbDescending;
      FDraw.Margins.Right += XJSortMarker(true).width();
    }
    if (FEvents.OnGetFixedCellFormat) FEvents.OnGetFixedCellFormat(area.Left, area.Top, FDraw, rect, state, text);
    const GridMerges& m = FData.MergeCells();
    if (area.Bottom > area.Top && m.MergeCellStrings() && m.UseLineBreakForMergedRows()) FDraw.MultiLine = true;
    return;
  }
  area = {col, row, col, row};
  if (FData.CellEnabled(col, row)) {
    if (state & xjgdSelected) {
      FDraw.Assign(FSelectedFormat);
    } else {
      const bool sel = (FInnerFormat.UseSelectedFormatForCol && col == FCurrent.X) ||
                       (FInnerFormat.UseSelectedFormatForRow && row == FCurrent.Y);
      FDraw.Assign(sel ? FInnerFormat.Selected : FInnerFormat.Normal);
    }
    if (FPressState == psDown && FPressed == GridCoord{col, row}) {
      state |= xjgdPressed;
      FDraw.Style = csSunken;
    }
  } else {
    FDraw.Assign(FInnerFormat.Disabled);
  }
  text = FData.DisplayText(col, row);
  if (state & xjgdSelected) {
    if (FEvents.OnGetSelectedCellFormat) FEvents.OnGetSelectedCellFormat(col, row, FDraw, rect, state, text);
  } else if (FEvents.OnGetInnerCellFormat) {
    FEvents.OnGetInnerCellFormat(col, row, FDraw, rect, state, text);
  }
}

QString GridView::PaintedText(int col, int row) {
  QRect r = CellRect(col, row);
  GridDrawState st = FData.IsFixed(col, row) ? xjgdFixed : 0;
  if (!FData.IsFixed(col, row) && Selection().Contains(col, row)) st |= xjgdSelected;
  QString text;
  GridRect area;
  ResolveFormat(col, row, r, st, text, area);
  return text;
}

// ====================================================================== painting

void GridView::paintEvent(QPaintEvent* e) {
  QPainter p(viewport());
  PaintTo(p, e->rect());
}

void GridView::PaintLines(QPainter& p, const QRect& area, int c0, int c1, int r0, int r1,
                               const GroupCellsFormat& fmt, bool fixedArea) {
  // Lines follow each shown cell of the area; a switched-off line takes the cells' colour.
  const int cl = ColLine(), rl = RowLine();
  const bool vOn = HasOption(fixedArea ? xjgoFixedVertLine : xjgoVertLine);
  const bool hOn = HasOption(fixedArea ? xjgoFixedHorzLine : xjgoHorzLine);
  const QColor vColor = XJColorToQColor(vOn ? fmt.GridColor : fmt.Normal.Color);
  const QColor hColor = XJColorToQColor(hOn ? fmt.GridColor : fmt.Normal.Color);
  int bottom = area.top(), right = area.left();
  {
    int y = area.top();
    for (int r = r0; r <= r1 && y < area.bottom() + 1; ++r) y += RowExtent(r);
    bottom = std::min(y, area.bottom() + 1);
    int x = area.left();
    for (int c = c0; c <= c1 && x < area.right() + 1; ++c) x += ColExtent(c);
    right = std::min(x, area.right() + 1);
  }
  if (cl > 0) {
    int x = area.left();
    for (int c = c0; c <= c1 && x <= area.right(); ++c) {
      const int w = FData.ColWidth(c);
      const int e = ColExtent(c);
      if (e > 0 && w + cl > 0) p.fillRect(QRect(x + std::max(0, w), area.top(), cl, bottom - area.top()), vColor);
      x += e;
    }
  }
  if (rl > 0) {
    int y = area.top();
    for (int r = r0; r <= r1 && y <= area.bottom(); ++r) {
      const int h = FData.RowHeight(r);
      const int e = RowExtent(r);
      if (e > 0) p.fillRect(QRect(area.left(), y + std::max(0, h), right - area.left(), rl), hColor);
      y += e;
    }
  }
}

void GridView::PaintTo(QPainter& p, const QRect& clip) {
  const QRect client(0, 0, viewport()->width(), viewport()->height());
  p.fillRect(clip, XJColorToQColor(clBtnFace));
  const int fw = std::min(FixedWidth(), client.width()), fh = std::min(FixedHeight(), client.height());
  // The four areas: corner, top titles, left titles, inner cells.
  struct Area {
    QRect rect;
    int c0, c1, r0, r1;
    bool fixed;
  };
  const GridLayout layout = Layout();
  const int lastCol = layout.LastShownCol(), lastRow = layout.LastShownRow();
  const Area areas[4] = {
      {QRect(0, 0, fw, fh), 0, FixedCols() - 1, 0, FixedRows() - 1, true},
      {QRect(fw, 0, client.width() - fw, fh), FTopLeft.X, lastCol, 0, FixedRows() - 1, true},
      {QRect(0, fh, fw, client.height() - fh), 0, FixedCols() - 1, FTopLeft.Y, lastRow, true},
      {QRect(fw, fh, client.width() - fw, client.height() - fh), FTopLeft.X, lastCol, FTopLeft.Y, lastRow, false},
  };
  const GridRect sel = Selection();
  const bool focused = hasFocus() || (FEditor && FEditor->hasFocus());
  for (const Area& a : areas) {
    const QRect ar = a.rect.intersected(clip);
    if (ar.isEmpty() || a.c0 > a.c1 || a.r0 > a.r1) continue;
    p.save();
    p.setClipRect(ar);
    PaintLines(p, a.rect, a.c0, a.c1, a.r0, a.r1, a.fixed ? static_cast<const GroupCellsFormat&>(FFixedFormat)
                                                          : static_cast<const GroupCellsFormat&>(FInnerFormat),
               a.fixed);
    std::vector<GridRect> painted;  // merged areas already drawn in this area
    int y = a.rect.top();
    for (int r = a.r0; r <= a.r1 && y <= ar.bottom(); ++r) {
      const int h = FData.RowHeight(r);
      const int rowExt = RowExtent(r);
      if (h > 0 && y + h > ar.top()) {
        int x = a.rect.left();
        for (int c = a.c0; c <= a.c1 && x <= ar.right(); ++c) {
          const int w = FData.ColWidth(c);
          if (w > 0 && x + w > ar.left()) {
            GridDrawState st = a.fixed ? xjgdFixed : 0;
            if (focused && FCurrent == GridCoord{c, r}) st |= xjgdFocused;
            if (!a.fixed && sel.Contains(c, r)) st |= xjgdSelected;
            bool skip = false;
            if (a.fixed) {
              const GridRect m = FData.MergeCellColRow(c, r);
              if (m.Left != m.Right || m.Top != m.Bottom) {
                skip = std::find(painted.begin(), painted.end(), m) != painted.end();
                if (!skip) painted.push_back(m);
              }
            }
            if (!skip) PaintCell(p, c, r, QRect(x, y, w, h), st);
          }
          x += ColExtent(c);
        }
      }
      y += rowExt;
    }
    p.restore();
  }
  // Focus rectangle.
  if (HasOption(xjgoDrawFocusSelected) && focused) {
    QRect fr;
    if (HasOption(xjgoRowSelect)) {
      for (int c = FixedCols(); c < ColCount(); ++c) fr |= CellRect(c, FCurrent.Y);
    } else if (!(HasOption(xjgoEditing) && HasOption(xjgoAlwaysShowEditor)) && !(FEditor && FEditor->isVisible())) {
      fr = CellRect(FCurrent.X, FCurrent.Y);
    }
    if (!fr.isEmpty()) {
      QStyleOptionFocusRect o;
      o.initFrom(this);
      o.rect = fr.adjusted(1, 1, -1, -1);
      style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
  }
  // Moving and sizing feedback.
  if (FState == xjgsColSizing) p.fillRect(QRect(FSizingPos, 0, 1, client.height()), Qt::black);
  if (FState == xjgsRowSizing) p.fillRect(QRect(0, FSizingPos, client.width(), 1), Qt::black);
}

void GridView::PaintCell(QPainter& p, int col, int row, const QRect& cellRect, GridDrawState state) {
  QRect rect = cellRect;
  QString text;
  GridRect area;
  ResolveFormat(col, row, rect, state, text, area);
  if (rect.right() < rect.left() || rect.bottom() < rect.top()) return;
  const bool fixed = FData.IsFixed(col, row);
  const int c0 = area.Left, r0 = area.Top;
  CellCaptionAttachment* caption = area.Top == area.Bottom ? GetCellCaption(c0, r0) : nullptr;
  if (FDraw.DefaultDrawBack) p.fillRect(rect, XJColorToQColor(FDraw.Color));
  const CellValueType type = fixed ? vtString : FData.ColValueType(col);
  QRect box;
  bool boxOn = false;
  if (type == vtBoolean || type == vtRBBoolean) {
    QRect inner = rect.adjusted(FDraw.Margins.Left, FDraw.Margins.Top, -FDraw.Margins.Right, -FDraw.Margins.Bottom);
    if (FDraw.Style != csNormal) inner.adjust(1, 1, -1, -1);
    const QSize s = CheckBoxSize(this);
    const bool room = type == vtRBBoolean || (inner.width() >= s.width() && inner.height() > 0);
    if (room) {
      int y = inner.top();
      if (FDraw.VertAlignment == vaCenter) y = inner.top() + (inner.height() - s.height()) / 2;
      else if (FDraw.VertAlignment == vaBottom) y = inner.bottom() + 1 - s.height();
      const int x = text.isEmpty() ? inner.left() + (inner.width() - s.width()) / 2 : inner.left();
      box = QRect(QPoint(x, y), s).intersected(rect);
      FDraw.Margins.Left = box.right() + 1 - rect.left() + 2;
      type == vtBoolean ? (void)FData.GetBoolean(col, row, boxOn) : (void)FData.GetRBBoolean(col, row, boxOn);
    } else {
      text.clear();
      box = QRect();
      FDraw.DefaultDrawText = false;
    }
  }
  if (IsTyped(type)) FDraw.UseEllipsis = FDraw.MultiLine = false;
  if ((state & xjgdFocused) && HasOption(xjgoEditing) && FEditorMode && !FData.CaptionEditorMode() && !fixed) {
    FDraw.DefaultDrawText = false;
    DrawCellContents(p, c0, r0, rect, QString(), nullptr);
    return;
  }
  DrawCellContents(p, c0, r0, rect, text, caption);
  if (!box.isEmpty()) {
    QStyleOptionButton o;
    o.initFrom(this);
    o.rect = box;
    o.state = QStyle::State_Enabled | (boxOn ? QStyle::State_On : QStyle::State_Off);
    if (!FData.CellEnabled(col, row)) o.state &= ~QStyle::State_Enabled;
    style()->drawPrimitive(type == vtBoolean ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &o, &p, this);
  }
  if (FEvents.OnDrawCell) FEvents.OnDrawCell(p, c0, r0, rect, state);
}

void GridView::DrawCellContents(QPainter& p, int col, int row, const QRect& cellRect, const QString& text,
                                     CellCaptionAttachment* caption) {
  QRect r = cellRect;
  if (FDraw.DefaultDrawBack) {
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    switch (FDraw.Style) {
      case csNormal: r.adjust(1, 1, -1, -1); break;
      case csRaised:
      case csSunken: {
        const QColor tl = FDraw.Style == csRaised ? light : dark, br = FDraw.Style == csRaised ? dark : light;
        p.fillRect(QRect(cellRect.left(), cellRect.top(), cellRect.width(), 1), tl);
        p.fillRect(QRect(cellRect.left(), cellRect.top(), 1, cellRect.height()), tl);
        p.fillRect(QRect(cellRect.left(), cellRect.bottom(), cellRect.width(), 1), br);
        p.fillRect(QRect(cellRect.right(), cellRect.top(), 1, cellRect.height()), br);
        r.adjust(1, 1, -1, -1);
        if (FDraw.Style == csRaised) r.adjust(0, 0, -1, -1);
        else r.adjust(1, 1, 0, 0);
        break;
      }
    }
  }
  const bool sortMarker = FDraw.BitmapType == cbAscending || FDraw.BitmapType == cbDescending;
  const QPixmap* marker = FDraw.BitmapType == cbCustom ? FDraw.CustomBitmap
                          : sortMarker && FData.IsFixed(col, row) ? &XJSortMarker(FDraw.BitmapType == cbAscending)
                                                                  : nullptr;
  if (marker && sortMarker) FDraw.Margins.Right = std::max(FDraw.Margins.Right, marker->width());
  const ItemMargins& m = FDraw.Margins;
  QRect t = r;
  if (m.Left + m.Right < r.width() && m.Top + m.Bottom < r.height()) t = r.adjusted(m.Left, m.Top, -m.Right, -m.Bottom);
  if (FDraw.DefaultDrawText && (!text.isEmpty() || caption) && t.width() > 0 && t.height() > 0 &&
      m.Left + m.Right < r.width() && m.Top + m.Bottom < r.height()) {
    p.save();
    p.setClipRect(t, Qt::IntersectClip);
    const QFont& f = FontFor(FDraw.Font);
    const QColor fc = XJColorToQColor(FDraw.Font.Color);
    if (caption && !caption->Text().isEmpty()) {
      caption->SetFont(f, fc);
      caption->Alignment = FDraw.HorzAlignment;
      const QSize s = caption->Size(p.device(), t.width());
      int x = t.left(), y = t.top();
      if (FDraw.HorzAlignment == haCenter) x = (t.left() + t.right() - s.width()) / 2;
      else if (FDraw.HorzAlignment == haRight) x = t.right() + 1 - s.width();
      if (FDraw.VertAlignment == vaCenter) y = (t.top() + t.bottom() - s.height()) / 2;
      else if (FDraw.VertAlignment == vaBottom) y = t.bottom() + 1 - s.height();
      caption->Paint(p, x, y, t);
    } else {
      p.setFont(f);
      p.setPen(fc);
      int flags = FDraw.HorzAlignment == haLeft ? Qt::AlignLeft : FDraw.HorzAlignment == haRight ? Qt::AlignRight
                                                                                                : Qt::AlignHCenter;
      flags |= FDraw.VertAlignment == vaTop ? Qt::AlignTop : FDraw.VertAlignment == vaBottom ? Qt::AlignBottom
                                                                                             : Qt::AlignVCenter;
      if (FDraw.MultiLine) {
        QString s = text;
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.drawText(t, flags | Qt::TextWordWrap, s);
      } else {
        QString s = text;
        if (FDraw.UseEllipsis) s = QFontMetrics(f).elidedText(s, Qt::ElideRight, t.width());
        p.drawText(t, flags | Qt::TextSingleLine, s);
      }
    }
    p.restore();
  }
  if (marker && m.Right > 0) {
    const int stripLeft = t.right() + 1, stripRight = cellRect.right();
    int top = cellRect.top() + m.Top, h = cellRect.height() - m.Top - m.Bottom;
    if (h < 1) top = cellRect.top(), h = cellRect.height();
    const int x = stripLeft + (stripRight - stripLeft + 1 - marker->width()) / 2;
    const int y = top + (h - marker->height()) / 2;
    p.drawPixmap(x, y, *marker);
  }
}

// ====================================================================== current cell

GridRect GridView::Selection() const {
  if (HasOption(xjgoRowSelect))
    return {FixedCols(), std::min(FAnchor.Y, FCurrent.Y), ColCount() - 1, std::max(FAnchor.Y, FCurrent.Y)};
  return {std::min(FAnchor.X, FCurrent.X), std::min(FAnchor.Y, FCurrent.Y), std::max(FAnchor.X, FCurrent.X),
          std::max(FAnchor.Y, FCurrent.Y)};
}

bool GridView::FocusCell(int col, int row, bool moveAnchor) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) throw EGridError("Grid index out of range");
  if (HasOption(xjgoRowSelect)) col = std::min(FixedCols(), ColCount() - 1);
  bool can = true;
  if (FEvents.OnSelectCell) FEvents.OnSelectCell(col, row, can);
  if (!can) return false;
  const GridCoord old = FCurrent;
  const GridRect oldSel = Selection();
  const bool keepEditor = FEditorMode && HasOption(xjgoAlwaysShowEditor) && FEditor &&
                          FData.ColValueType(col) == FEditorType && !FData.IsFixed(col, row);
  if (FEditor && FEditor->isVisible()) {
    if (keepEditor) {
      CommitEditor();
      FEditorCell = {-1, -1};
    } else {
      HideEditor();
    }
  }
  FCurrent = {col, row};
  if (moveAnchor) FAnchor = HasOption(xjgoRowSelect) ? GridCoord{ColCount() - 1, row} : FCurrent;
  ScrollIntoView(col, row);
  // Whole columns and rows repaint when their selected look follows the current cell.
  const bool wholeCols = FInnerFormat.UseSelectedFormatForCol || (FFixedFormat.UseSelectedFormatForCol && FixedRows() > 0);
  const bool wholeRows = FInnerFormat.UseSelectedFormatForRow || (FFixedFormat.UseSelectedFormatForRow && FixedCols() > 0);
  if (old.X != col && wholeCols && old.X >= 0) InvalidateCol(old.X), InvalidateCol(col);
  if (old.Y != row && wholeRows && old.Y >= 0) InvalidateRow(old.Y), InvalidateRow(row);
  if (old.X >= 0 && old.Y >= 0) InvalidateCell(old.X, old.Y);
  InvalidateCell(col, row);
  const GridRect sel = Selection();
  if (!(sel == oldSel)) viewport()->update();
  if (FEvents.OnAfterSelectCell) FEvents.OnAfterSelectCell(col, row);
  emit CurrentCellChanged(col, row);
  if (hasFocus()) NotifyAccessibleFocus();
  if (HasOption(xjgoEditing) && (HasOption(xjgoAlwaysShowEditor) || keepEditor)) {
    FEditorMode = true;
    ShowEditor();
  } else if (!keepEditor) {
    FEditorMode = false;
  }
  return true;
}

bool GridView::Usable(int col, int row) const {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
  return FData.CellEnabled(col, row) && FData.ColWidth(col) > 0 && FData.RowHeight(row) > 0;
}

bool GridView::Step(int dx, int dy, GridCoord& t) const {
  const bool all = HasOption(xjgoCanSelectFixed);
  const int c0 = all ? 0 : FixedCols(), r0 = all ? 0 : FixedRows();
  const int c1 = ColCount() - 1, r1 = RowCount() - 1;
  auto inside = [&](const GridCoord& p) { return p.X >= c0 && p.X <= c1 && p.Y >= r0 && p.Y <= r1; };
  const int ux = (dx > 0) - (dx < 0), uy = (dy > 0) - (dy < 0);
  // The first step may be long (pages); repeats go cell by cell.
  GridCoord p{t.X + dx, t.Y + dy};
  while (inside(p) && !Usable(p.X, p.Y)) p = {p.X + ux, p.Y + uy};
  p = {std::clamp(p.X, c0, std::max(c0, c1)), std::clamp(p.Y, r0, std::max(r0, r1))};
  if (Usable(p.X, p.Y)) {
    t = p;
    return true;
  }
  while (inside(p) && !Usable(p.X, p.Y)) p = {p.X - ux, p.Y - uy};
  if (!inside(p) || (ux == 0 && uy == 0)) return false;
  t = p;
  return true;
}

void GridView::MoveBy(int dx, int dy, bool extend) {
  GridCoord t = FCurrent;
  if (!Step(dx, dy, t) || t == FCurrent) return;
  if (extend && HasOption(xjgoRangeSelect)) ExtendSelection(t.X, t.Y);
  else FocusCell(t.X, t.Y, true);
}

void GridView::ExtendSelection(int col, int row) {
  const GridCoord anchor = FAnchor;
  if (!FocusCell(col, row, false)) return;
  FAnchor = anchor;
  viewport()->update();
}

void GridView::ToggleCell(int col, int row) {
  if (FData.IsFixed(col, row) || !FData.CellEnabled(col, row)) return;
  bool v = false;
  const CellValueType t = FData.ColValueType(col);
  if (t == vtBoolean) {
    FData.GetBoolean(col, row, v);
    FData.SetBoolean(col, row, !v);
    if (FEvents.OnSetBoolean) FEvents.OnSetBoolean(col, row, !v);
  } else if (t == vtRBBoolean) {
    FData.GetRBBoolean(col, row, v);
    if (v && !FAllowAllRBUncheck) return;
    FData.SetRBBoolean(col, row, !v);
    InvalidateRow(row);
    if (FEvents.OnSetRBBoolean) FEvents.OnSetRBBoolean(col, row, !v);
  } else if (t == vtButton) {
    if (FEvents.OnButtonClick) FEvents.OnButtonClick(col, row);
  }
}

// ====================================================================== keyboard

bool GridView::focusNextPrevChild(bool next) {
  if (HasOption(xjgoTabs) && !(FEditor && FEditor->isVisible() && QApplication::focusWidget() != this)) {
    QKeyEvent e(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, next ? Qt::NoModifier : Qt::ShiftModifier);
    keyPressEvent(&e);
    return true;
  }
  return QAbstractScrollArea::focusNextPrevChild(next);
}

void GridView::keyPressEvent(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  const bool shift = e->modifiers() & Qt::ShiftModifier;
  const int page = std::max(1, VisibleRowCount());
  const bool all = HasOption(xjgoCanSelectFixed);
  switch (e->key()) {
    case Qt::Key_Up: MoveBy(0, -1, shift); break;
    case Qt::Key_Down: MoveBy(0, 1, shift); break;
    case Qt::Key_Left: MoveBy(-1, 0, shift); break;
    case Qt::Key_Right: MoveBy(1, 0, shift); break;
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const bool down = e->key() == Qt::Key_PageDown;
      if (ctrl) {
        const int r = down ? FData.FindLastEnabledRow(all) : FData.FindFirstEnabledRow(all);
        if (r >= 0 && Usable(FCurrent.X, r)) FocusCell(FCurrent.X, r, true);
      } else {
        MoveBy(0, down ? page : -page, shift);
      }
      break;
    }
    case Qt::Key_Home:
    case Qt::Key_End: {
      const bool end = e->key() == Qt::Key_End;
      if (ctrl) {
        const int c = end ? FData.FindLastEnabledCol(all) : FData.FindFirstEnabledCol(all);
        const int r = end ? FData.FindLastEnabledRow(all) : FData.FindFirstEnabledRow(all);
        if (c >= 0 && r >= 0) {
          GridCoord t{c, r};
          if (Usable(c, r) || Step(end ? -1 : 1, 0, t)) FocusCell(t.X, t.Y, true);
        }
      } else {
        GridCoord t{end ? ColCount() : (all ? -1 : FixedCols() - 1), FCurrent.Y};
        if (Step(end ? -1 : 1, 0, t)) FocusCell(t.X, t.Y, !shift);
      }
      break;
    }
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (!HasOption(xjgoTabs)) {
        e->ignore();
        return;
      }
      const bool back = e->key() == Qt::Key_Backtab || shift;
      GridCoord t = FCurrent;
      // Along the row, then on to the next row.
      for (int i = 0; i < ColCount() * RowCount(); ++i) {
        t.X += back ? -1 : 1;
        if (t.X >= ColCount()) t = {FixedCols(), t.Y + 1};
        if (t.X < FixedCols()) t = {ColCount() - 1, t.Y - 1};
        if (t.Y < FixedRows() || t.Y >= RowCount()) return;
        if (Usable(t.X, t.Y) && FData.TabStop(t.X)) {
          FocusCell(t.X, t.Y, true);
          break;
        }
      }
      break;
    }
    case Qt::Key_Space:
      if (ctrl) {
        if (FixedRows() > 0) PressCell(FCurrent.X, FixedRows() - 1);
      } else {
        ToggleCell(FCurrent.X, FCurrent.Y);
      }
      break;
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (HasOption(xjgoEditing) && !FData.IsFixed(FCurrent.X, FCurrent.Y)) SetEditorMode(!FEditorMode);
      else e->ignore();
      break;
    default: {
      const QString t = e->text();
      if (HasOption(xjgoEditing) && !t.isEmpty() && (t[0].unicode() >= 32 || t[0] == QChar(8)) && !ctrl &&
          !FData.IsFixed(FCurrent.X, FCurrent.Y) && Usable(FCurrent.X, FCurrent.Y)) {
        const CellValueType vt = FData.ColValueType(FCurrent.X);
        if (vt != vtBoolean && vt != vtRBBoolean && vt != vtButton) {
          const bool open = FEditorMode && FEditor && FEditor->isVisible();
          SetEditorMode(true);
          if (auto* le = qobject_cast<QLineEdit*>(FEditor.data())) {
            // The first character replaces the text; later ones reach the open editor.
            if (!open) le->clear();
            le->insert(t);
          }
          return;
        }
      }
      QAbstractScrollArea::keyPressEvent(e);
      return;
    }
  }
  e->accept();
}

// ====================================================================== mouse

bool GridView::OnColLine(int x, int& col) const {
  const int lw = ColLine();
  const int w = lw > 6 ? lw : 7, s = lw > 6 ? 0 : (7 - lw) / 2;
  int pos = 0;
  auto check = [&](int c) {
    const int b = pos + std::max(0, FData.ColWidth(c));
    pos += ColExtent(c);
    if (ColExtent(c) > 0 && x >= b - s && x <= b - s + w) {
      col = c;
      return true;
    }
    return false;
  };
  for (int c = 0; c < FixedCols(); ++c)
    if (check(c)) return true;
  for (int c = FTopLeft.X; c < ColCount() && pos < viewport()->width(); ++c)
    if (check(c)) return true;
  return false;
}

bool GridView::OnRowLine(int y, int& row) const {
  const int lw = RowLine();
  const int w = lw > 6 ? lw : 7, s = lw > 6 ? 0 : (7 - lw) / 2;
  int pos = 0;
  auto check = [&](int r) {
    const int b = pos + std::max(0, FData.RowHeight(r));
    pos += RowExtent(r);
    if (RowExtent(r) > 0 && y >= b - s && y <= b - s + w) {
      row = r;
      return true;
    }
    return false;
  };
  for (int r = 0; r < FixedRows(); ++r)
    if (check(r)) return true;
  for (int r = FTopLeft.Y; r < RowCount() && pos < viewport()->height(); ++r)
    if (check(r)) return true;
  return false;
}

bool GridView::FindPressable(int col, int row, QCursor& cursor) {
  cursor = viewport()->cursor();
  if (col < 0 || row < 0) return false;
  const bool fc = col < FixedCols(), fr = row < FixedRows();
  bool can = false;
  if (fc && !fr && FFixedFormat.CanPressRowTitles) {
    can = true;
    if (FEvents.OnCanPressRowTitle) FEvents.OnCanPressRowTitle(col, row, can);
    if (can) {
      if (FFixedFormat.UseRowTitleCursor) cursor = FFixedFormat.TitleRowCursor;
      if (FEvents.OnGetTitleRowCursor) FEvents.OnGetTitleRowCursor(col, row, cursor);
    }
  } else if (fc && fr && FFixedFormat.CanPressColRowTitles) {
    can = true;
    if (FEvents.OnCanPressColRowTitle) FEvents.OnCanPressColRowTitle(col, row, can);
    if (can) {
      if (FFixedFormat.UseColRowTitleCursor) cursor = FFixedFormat.TitleColRowCursor;
      if (FEvents.OnGetTitleColRowCursor) FEvents.OnGetTitleColRowCursor(col, row, cursor);
    }
  } else if (!fc && fr && FFixedFormat.CanPressColTitles) {
    can = true;
    if (FEvents.OnCanPressColTitle) FEvents.OnCanPressColTitle(col, row, can);
    if (can) {
      if (FFixedFormat.UseColTitleCursor) cursor = FFixedFormat.TitleColCursor;
      if (FEvents.OnGetTitleColCursor) FEvents.OnGetTitleColCursor(col, row, cursor);
    }
  } else if (!fc && !fr && FData.ColValueType(col) == vtButton && FData.ColEnabled(col)) {
    can = true;
    if (FEvents.OnCanButtonClick) FEvents.OnCanButtonClick(col, row, can);
    if (can) {
      if (FInnerFormat.UseButtonCursor) cursor = FInnerFormat.ButtonCursor;
      if (FEvents.OnGetButtonCursor) FEvents.OnGetButtonCursor(col, row, cursor);
    }
  }
  return can;
}

void GridView::SetPressState(PressState s) {
  if (s == FPressState) return;
  FPressState = s;
  if (FPressed.X >= 0) InvalidateCell(FPressed.X, FPressed.Y);
}

void GridView::UpdateHover(const QPoint& pos, const QPoint& globalPos) {
  int idx;
  const bool inFixedRows = pos.y() < FixedHeight(), inFixedCols = pos.x() < FixedWidth();
  if (HasOption(xjgoColSizing) && inFixedRows && OnColLine(pos.x(), idx)) {
    viewport()->setCursor(Qt::SplitHCursor);
  } else if (HasOption(xjgoRowSizing) && inFixedCols && OnRowLine(pos.y(), idx)) {
    viewport()->setCursor(Qt::SplitVCursor);
  } else {
    const GridCoord c = MouseCoord(pos.x(), pos.y());
    viewport()->unsetCursor();
    QCursor cur;
    if (FindPressable(c.X, c.Y, cur)) viewport()->setCursor(cur);
  }
  // Hints: the cell's, else the grid's own.
  HintText* pick = nullptr;
  if (FUseHint == uhNone) {
    pick = nullptr;
  } else if (FUseHint == uhControl) {
    if (FHint.IsUsable()) pick = &FHint;
  } else {
    const GridCoord c = MouseCoord(pos.x(), pos.y());
    CellHintAttachment* h = c.X >= 0 && c.Y >= 0 ? GetCellHint(c.X, c.Y) : nullptr;
    if (h && h->IsUsable()) pick = h, FMouseHintCell = c;
    else if (FUseHint == uhItemsThenControl && FHint.IsUsable()) pick = &FHint;
  }
  HintManager& m = HintManager::Instance();
  if (pick != FMouseHint) {
    if (m.HintControl() == this) m.CancelHint();
    FMouseHint = pick;
    m.SetHint(this, pick);
  }
  if (pick) m.HintMouseMessage(this, globalPos);
}

void GridView::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) {
    QAbstractScrollArea::mousePressEvent(e);
    return;
  }
  setFocus(Qt::MouseFocusReason);
  const QPoint pos = e->position().toPoint();
  FLastMouse = pos;
  int idx;
  if (HasOption(xjgoColSizing) && pos.y() < FixedHeight() && OnColLine(pos.x(), idx)) {
    FState = xjgsColSizing;
    FSizingIndex = idx;
    FSizingPos = pos.x();
    FSizingOffset = ColX(idx);
    viewport()->update();
    return;
  }
  if (HasOption(xjgoRowSizing) && pos.x() < FixedWidth() && OnRowLine(pos.y(), idx)) {
    FState = xjgsRowSizing;
    FSizingIndex = idx;
    FSizingPos = pos.y();
    FSizingOffset = RowY(idx);
    viewport()->update();
    return;
  }
  const GridCoord c = MouseCoord(pos.x(), pos.y());
  if (c.X < 0 || c.Y < 0) return;
  QCursor cur;
  if (FindPressable(c.X, c.Y, cur)) {
    if (!FData.IsFixed(c.X, c.Y)) {
      if (!Usable(c.X, c.Y) || !FocusCell(c.X, c.Y, true)) return;
    }
    FPressed = c;
    SetPressState(psDown);
    InvalidateCell(c.X, c.Y);
    return;
  }
  if (FData.IsFixed(c.X, c.Y)) {
    if (HasOption(xjgoColMoving) && c.Y < FixedRows() && c.X >= FixedCols()) {
      FState = xjgsColMoving;
      FMoveIndex = FMovePos = c.X;
    } else if (HasOption(xjgoRowMoving) && c.X < FixedCols() && c.Y >= FixedRows()) {
      FState = xjgsRowMoving;
      FMoveIndex = FMovePos = c.Y;
    }
    return;
  }
  if (!Usable(c.X, c.Y)) return;  // disabled cells are neither selected nor edited
  const bool wasCurrent = c == FCurrent;
  if ((e->modifiers() & Qt::ShiftModifier) && HasOption(xjgoRangeSelect)) {
    ExtendSelection(c.X, c.Y);
  } else if (!FocusCell(c.X, c.Y, true)) {
    return;
  }
  const CellValueType t = FData.ColValueType(c.X);
  if (t == vtBoolean || t == vtRBBoolean) {
    // Only a click on the box itself toggles.
    const QRect r = CellRect(c.X, c.Y);
    const QSize s = CheckBoxSize(this);
    QRect inner = r.adjusted(FInnerFormat.Normal.Margins.Left, 0, 0, 0);
    const QRect box(inner.left() + (FData.RawText(c.X, c.Y).isEmpty() ? (inner.width() - s.width()) / 2 : 1),
                    r.top() + (r.height() - s.height()) / 2, s.width(), s.height());
    if (box.adjusted(-2, -2, 2, 2).contains(pos)) ToggleCell(c.X, c.Y);
  } else if (wasCurrent && HasOption(xjgoEditing)) {
    SetEditorMode(true);
  }
  if (HasOption(xjgoRangeSelect)) {
    FState = xjgsSelecting;
    FScrollTimer.start();
  }
}

void GridView::mouseMoveEvent(QMouseEvent* e) {
  const QPoint pos = e->position().toPoint();
  FLastMouse = pos;
  switch (FState) {
    case xjgsColSizing:
    case xjgsRowSizing:
      FSizingPos = FState == xjgsColSizing ? pos.x() : pos.y();
      viewport()->update();
      return;
    case xjgsSelecting: {
      const GridCoord c = MouseCoord(pos.x(), pos.y());
      if (c.X >= FixedCols() && c.Y >= FixedRows() && Usable(c.X, c.Y) && !(c == FCurrent)) ExtendSelection(c.X, c.Y);
      return;
    }
    case xjgsColMoving:
    case xjgsRowMoving: {
      const GridCoord c = MouseCoord(pos.x(), pos.y());
      const int i = FState == xjgsColMoving ? c.X : c.Y;
      if (i >= (FState == xjgsColMoving ? FixedCols() : FixedRows())) FMovePos = i;
      if (!viewport()->rect().contains(pos)) FScrollTimer.start();
      return;
    }
    default: break;
  }
  if (FPressed.X >= 0 && (e->buttons() & Qt::LeftButton)) {
    const GridCoord c = MouseCoord(pos.x(), pos.y());
    const GridRect a = FData.MergeCellColRow(FPressed.X, FPressed.Y);
    SetPressState(c.X >= 0 && a.Contains(c.X, c.Y) ? psDown : psUp);
    return;
  }
  UpdateHover(pos, e->globalPosition().toPoint());
}

void GridView::TitlePressed(int col, int row) {
  const bool fc = col < FixedCols(), fr = row < FixedRows();
  if (!fc && fr) {
    const SortOrder cur = col == FData.SortColumn() ? FData.SortType() : stNone;
    const SortOrder next = FFixedFormat.NextSortType(cur);
    if (FFixedFormat.ActionOnPressColTitle == pctSort) {
      if (next == stNone) FData.SetSortState(col, stNone);
      else FData.Sort({col, 0, ColCount() - 1, FixedRows(), RowCount() - 1, next, nullptr});
    } else {
      SortData d{col, 0, ColCount() - 1, FixedRows(), RowCount() - 1, next, nullptr};
      if (FEvents.OnPressTitleCol) FEvents.OnPressTitleCol(col, row, d);
      if (d.SortType == stNone) FData.SetSortState(FData.SortColumn(), stNone);
      else FData.Sort(d);
    }
  } else if (fc && !fr) {
    if (FEvents.OnPressTitleRow) FEvents.OnPressTitleRow(col, row);
  } else if (fc && fr) {
    if (FEvents.OnPressTitleColRow) FEvents.OnPressTitleColRow(col, row);
  } else if (FEvents.OnButtonClick) {
    FEvents.OnButtonClick(col, row);
  }
}

bool GridView::PressCell(int col, int row) {
  if (col < 0 || row < 0 || col >= ColCount() || row >= RowCount()) return false;
  QCursor cursor;
  if (!FindPressable(col, row, cursor)) return false;
  if (!FData.IsFixed(col, row) && (!Usable(col, row) || !FocusCell(col, row, true))) return false;
  TitlePressed(col, row);
  return true;
}

void GridView::mouseReleaseEvent(QMouseEvent* e) {
  FScrollTimer.stop();
  const GridState st = FState;
  FState = xjgsNormal;
  if (st == xjgsColSizing || st == xjgsRowSizing) {
    const int size = FSizingPos - FSizingOffset;
    if (size > 1) {
      if (st == xjgsColSizing) FData.SetColWidth(FSizingIndex, size);
      else FData.SetRowHeight(FSizingIndex, size);
    }
    viewport()->update();
    return;
  }
  if (st == xjgsColMoving || st == xjgsRowMoving) {
    if (FMovePos >= 0 && FMovePos != FMoveIndex) {
      if (st == xjgsColMoving) FData.MoveColumn(FMoveIndex, FMovePos);
      else FData.MoveRow(FMoveIndex, FMovePos);
    }
    FMoveIndex = FMovePos = -1;
    return;
  }
  if (FPressed.X >= 0 && e->button() == Qt::LeftButton) {
    const GridCoord p = FPressed;
    const bool down = FPressState == psDown;
    const bool fixed = FData.IsFixed(p.X, p.Y);
    const UnpressTiming when = fixed ? FFixedFormat.UnpressTime : FInnerFormat.UnpressTime;
    if (down) {
      if (when == utAfterMouseUp) SetPressState(psNone);
      TitlePressed(p.X, p.Y);
      if (when == utAfterAction) SetPressState(psNone);
    }
    FPressed = {-1, -1};
    FPressState = psNone;
    if (when != utNever || !down) InvalidateCell(p.X, p.Y);
  }
}

void GridView::mouseDoubleClickEvent(QMouseEvent* e) { QAbstractScrollArea::mouseDoubleClickEvent(e); }

void GridView::AutoScrollTick() {
  const QRect inner(FixedWidth(), FixedHeight(), viewport()->width() - FixedWidth(), viewport()->height() - FixedHeight());
  const QPoint p = FLastMouse;
  int dx = 0, dy = 0;
  if (p.x() < inner.left()) dx = -1;
  else if (p.x() > inner.right()) dx = 1;
  if (p.y() < inner.top()) dy = -1;
  else if (p.y() > inner.bottom()) dy = 1;
  if (!dx && !dy) return;
  MoveTopLeft(FTopLeft.X + dx, FTopLeft.Y + dy);
  if (FState == xjgsSelecting) {
    GridCoord t = FCurrent;
    if (Step(dx, dy, t) && !(t == FCurrent)) ExtendSelection(t.X, t.Y);
  }
}

void GridView::wheelEvent(QWheelEvent* e) {
  if (FEvents.OnMouseWheel && FEvents.OnMouseWheel(e)) return;
  const int d = e->angleDelta().y();
  if (d == 0) return;
  const int row = FCurrent.Y + (d < 0 ? 1 : -1);
  if (row >= FixedRows() && row < RowCount()) FocusCell(FCurrent.X, row, true);
  e->accept();
}

bool GridView::viewportEvent(QEvent* e) {
  switch (e->type()) {
    case QEvent::Enter:
      if (FEvents.OnMouseEnter) FEvents.OnMouseEnter();
      break;
    case QEvent::Leave: {
      if (FPressed.X >= 0) SetPressState(psUp);
      HintManager& m = HintManager::Instance();
      if (m.HintControl() == this) m.CancelHint();
      FMouseHint = nullptr;
      if (FEvents.OnMouseLeave) FEvents.OnMouseLeave();
      break;
    }
    default: break;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

void GridView::focusInEvent(QFocusEvent* e) {
  QAbstractScrollArea::focusInEvent(e);
  viewport()->update();
  // After Qt has told screen readers of the grid itself: the cell has the focus.
  QTimer::singleShot(0, this, [this] {
    if (hasFocus()) NotifyAccessibleFocus();
  });
}

void GridView::NotifyAccessibleFocus() {
  if (!QAccessible::isActive()) return;
  const int child = GridAccessibleChildIndex(this, FCurrent.X, FCurrent.Y);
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
  QGuiApplication::clipboard()->setText(FData.GridToStr(visibleOnly, transpose, excluded));
}

void GridView::CopyToClipboard(const QString& head, const QString& foot, bool visibleOnly, bool transpose,
                                    const std::vector<int>& excluded) {
  QGuiApplication::clipboard()->setText(FData.CopyText(head, foot, visibleOnly, transpose, excluded));
}

// ====================================================================== editors

// Forwards the grid's navigation keys out of an editor.
class GridEditorHost : public QObject {
 public:
  explicit GridEditorHost(GridView* g) : QObject(g), FGrid(g) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::KeyPress) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    auto* le = qobject_cast<QLineEdit*>(o);
    const bool list = qobject_cast<QComboBox*>(o) != nullptr;
    const bool number = FGrid->FEditorType == vtInteger || FGrid->FEditorType == vtFloat;
    const bool ctrl = k->modifiers() & Qt::ControlModifier;
    bool pass = false;
    switch (k->key()) {
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown: pass = !list || k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab; break;
      case Qt::Key_Escape:
      case Qt::Key_Return:
      case Qt::Key_Enter:
        // Enter and Esc close the editor keeping what was typed.
        FGrid->SetEditorMode(false);
        FGrid->setFocus();
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down: pass = !list && !number; break;
      case Qt::Key_Left:
      case Qt::Key_Home:
        pass = le && (ctrl || (le->cursorPosition() == 0 && !le->hasSelectedText()) || le->selectedText() == le->text());
        break;
      case Qt::Key_Right:
      case Qt::Key_End:
        pass = le && (ctrl || (le->cursorPosition() == le->text().size() && !le->hasSelectedText()) ||
                      le->selectedText() == le->text());
        break;
      default: break;
    }
    if (!pass) return false;
    FGrid->SetEditorMode(false);
    FGrid->setFocus();
    FGrid->keyPressEvent(k);
    return true;
  }
  GridView* FGrid;
};

bool GridView::CanEditShow() {
  if (!HasOption(xjgoEditing) || HasOption(xjgoRowSelect) || !FEditorMode) return false;
  if (FData.IsFixed(FCurrent.X, FCurrent.Y) || !Usable(FCurrent.X, FCurrent.Y)) return false;
  const CellValueType t = FData.ColValueType(FCurrent.X);
  if (t == vtBoolean || t == vtRBBoolean || t == vtButton) return false;
  bool can = true;
  if (FEvents.OnCanEditShow) FEvents.OnCanEditShow(FCurrent.X, FCurrent.Y, can);
  return can;
}

void GridView::SetEditorMode(bool on) {
  if (on == FEditorMode && (!on || (FEditor && FEditor->isVisible()))) return;
  FEditorMode = on;
  if (on) ShowEditor();
  else HideEditor();
  viewport()->update();
}

void GridView::ShowEditor() {
  if (!CanEditShow()) {
    if (FEditor) FEditor->hide();
    return;
  }
  const int col = FCurrent.X, row = FCurrent.Y;
  const CellValueType t = FData.ColValueType(col);
  // A text cell with a formatted caption is edited in the caption's own dialog.
  if (t == vtString && !FData.CaptionEditorMode())
    if (CellCaptionAttachment* cap = GetCellCaption(col, row)) {
      FEditorMode = false;
      FData.SetCaptionEditorMode(true);
      if (cap->Dialog(this)) FData.SetCell(col, row, cap->Text());
      FData.SetCaptionEditorMode(false);
      InvalidateCell(col, row);
      return;
    }
  if (FEditor && FEditorType != t) {
    CommitEditor();
    FEditorCell = {-1, -1};
    FEditor->hide();
    FEditor->deleteLater();
    FEditor = nullptr;
  }
  if (!FEditor) {
    QWidget* w = FEditorFactory ? FEditorFactory(this, t) : nullptr;
    if (!w) {
      if (t == vtStringList || t == vtExtStringList) {
        w = new QComboBox;
      } else {
        auto* le = new QLineEdit;
        le->setFrame(false);
        w = le;
      }
    }
    w->setParent(viewport());
    w->installEventFilter(new GridEditorHost(this));
    FEditor = w;
    FEditorType = t;
    if (IsTyped(t)) {
      // Typed editors write every change of their value at once.
      const QMetaProperty user = w->metaObject()->userProperty();
      if (user.hasNotifySignal()) {
        const int slot = metaObject()->indexOfSlot("EditorValueChanged()");
        QMetaObject::connect(w, user.notifySignalIndex(), this, slot);
      }
    }
  }
  if (!(FEditorCell == FCurrent)) {
    if (FEditorCell.X >= 0) CommitEditor();
    FEditorCell = FCurrent;
    QString text = FData.Cell(col, row);
    if (FEvents.OnGetEditText) FEvents.OnGetEditText(col, row, text);
    auto* le = qobject_cast<QLineEdit*>(FEditor.data());
    if (le) {
      le->setValidator(nullptr);
      if (t == vtInteger) {
        IntData d;
        FData.GetIntColData(col, d);
        if (FEvents.OnGetIntData) FEvents.OnGetIntData(col, row, d);
        auto* v = new QIntValidator(le);
        if (d.MinEnabled) v->setBottom(d.MinValue);
        if (d.MaxEnabled) v->setTop(d.MaxValue);
        le->setValidator(v);
      } else if (t == vtFloat) {
        FloatData d;
        FData.GetFloatColData(col, d);
        if (FEvents.OnGetFloatData) FEvents.OnGetFloatData(col, row, d);
        auto* v = new QDoubleValidator(le);
        v->setNotation(QDoubleValidator::ScientificNotation);
        if (d.MinEnabled) v->setBottom(d.MinValue);
        if (d.MaxEnabled) v->setTop(d.MaxValue);
        le->setValidator(v);
      } else if (t == vtDate) {
        DateData d;
        FData.GetDateColData(col, d);
        if (FEvents.OnGetDateData) FEvents.OnGetDateData(col, row, d);
      } else if (t == vtTime) {
        TimeData d;
        FData.GetTimeColData(col, d);
        if (FEvents.OnGetTimeData) FEvents.OnGetTimeData(col, row, d);
      } else {
        QString mask;
        if (FEvents.OnGetEditMask) FEvents.OnGetEditMask(col, row, mask);
        le->setInputMask(mask);
      }
    }
    if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) {
      // Its look: the selected cell format for the edit part, the inner one for the list.
      GridViewEvents::ComboBoxFormat f{FSelectedFormat.HorzAlignment, FInnerFormat.Normal.HorzAlignment,
                                      FSelectedFormat.Color,         FInnerFormat.Normal.Color,
                                      FSelectedFormat.Color,         FSelectedFormat.Font.Color,
                                      FSelectedFormat.Font.Color,    FSelectedFormat.Font,
                                      FInnerFormat.Normal.Font};
      if (FEvents.OnGetComboBoxFormat) FEvents.OnGetComboBoxFormat(col, row, f);
      QPalette pal = cb->palette();
      pal.setColor(QPalette::Base, XJColorToQColor(f.Color));
      pal.setColor(QPalette::Button, XJColorToQColor(f.Color));
      pal.setColor(QPalette::Text, XJColorToQColor(f.SelFontColor));
      pal.setColor(QPalette::ButtonText, XJColorToQColor(f.SelFontColor));
      cb->setPalette(pal);
      cb->setFont(f.Font.ToFont());
      QPalette listPal = cb->view()->palette();
      listPal.setColor(QPalette::Base, XJColorToQColor(f.DropDownColor));
      listPal.setColor(QPalette::Highlight, XJColorToQColor(f.DropDownSelColor));
      listPal.setColor(QPalette::HighlightedText, XJColorToQColor(f.DropDownSelFontColor));
      listPal.setColor(QPalette::Text, XJColorToQColor(f.DropDownFont.Color));
      cb->view()->setPalette(listPal);
      cb->view()->setFont(f.DropDownFont.ToFont());
      QStringList items;
      if (t == vtStringList) {
        FData.GetStringList(col, items);
        if (FEvents.OnGetStringList) FEvents.OnGetStringList(col, row, items);
      } else {
        std::vector<ExtChoice> ext;
        FData.GetExtStringList(col, ext);
        if (FEvents.OnGetExtStringList) FEvents.OnGetExtStringList(col, row, ext);
        for (const ExtChoice& c : ext) items << c.Text;
      }
      QSignalBlocker b(cb);
      cb->clear();
      cb->addItems(items);
      cb->setCurrentIndex(static_cast<int>(items.indexOf(text)));
    } else {
      const QMetaProperty user = FEditor->metaObject()->userProperty();
      if (user.isValid()) user.write(FEditor, text);
      if (le) {
        le->deselect();
        le->end(false);
      }
    }
  }
  PlaceEditor();
  FEditor->show();
  if (hasFocus()) FEditor->setFocus();
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data()); cb && isVisible() && !cb->view()->isVisible()) cb->showPopup();
}

void GridView::EditorValueChanged() {
  if (FEditor && FEditor->isVisible() && IsTyped(FEditorType)) CommitEditor();
}

void GridView::PlaceEditor() {
  if (!FEditor || FEditorCell.X < 0 || !FEditorMode) return;
  QRect r = CellRect(FEditorCell.X, FEditorCell.Y);
  if (r.isEmpty()) {
    FEditor->hide();
    return;
  }
  QString text;
  GridRect area;
  GridDrawState st = xjgdSelected;
  ResolveFormat(FEditorCell.X, FEditorCell.Y, r, st, text, area);
  QPalette pal = FEditor->palette();
  pal.setColor(QPalette::Base, XJColorToQColor(FDraw.Color));
  pal.setColor(QPalette::Text, XJColorToQColor(FDraw.Font.Color));
  FEditor->setPalette(pal);
  FEditor->setFont(FontFor(FDraw.Font));
  if (auto* le = qobject_cast<QLineEdit*>(FEditor)) {
    if (FDraw.Style != csNormal) r.adjust(1, 1, -1, -1);
    le->setAlignment((FDraw.HorzAlignment == haLeft ? Qt::AlignLeft : FDraw.HorzAlignment == haRight ? Qt::AlignRight
                                                                                                    : Qt::AlignHCenter) |
                     Qt::AlignVCenter);
  } else {
    const int item = r.height() > 18 ? r.height() - 6 : 13;
    r.setHeight(item + 6);
  }
  FEditor->setGeometry(r);
}

void GridView::CommitEditor() {
  if (!FEditor || FEditorCell.X < 0) return;
  const int c = FEditorCell.X, r = FEditorCell.Y;
  QString text;
  if (auto* cb = qobject_cast<QComboBox*>(FEditor.data())) {
    text = cb->currentIndex() >= 0 ? cb->currentText() : QString();
  } else {
    const QMetaProperty user = FEditor->metaObject()->userProperty();
    if (user.isValid()) text = user.read(FEditor).toString();
  }
  ++FCommitNesting;
  struct Guard {
    int& n;
    ~Guard() { --n; }
  } guard{FCommitNesting};
  switch (FEditorType) {
    case vtInteger: {
      bool ok = false;
      const int v = QString(text).remove(' ').toInt(&ok);
      int old = 0;
      FData.GetInteger(c, r, old);
      if (ok && v != old) {
        FData.SetInteger(c, r, v);
        if (FEvents.OnSetInteger) FEvents.OnSetInteger(c, r, v);
      }
      return;
    }
    case vtFloat: {
      bool ok = false;
      QString s = QString(text).remove(' ');
      s.replace(LocaleDecimalSeparator(), QStringLiteral("."));
      const double v = s.toDouble(&ok);
      double old = 0;
      FData.GetFloat(c, r, old);
      if (ok && v != old) {
        FData.SetFloat(c, r, v);
        if (FEvents.OnSetFloat) FEvents.OnSetFloat(c, r, v);
      }
      return;
    }
    case vtDate: {
      const QDate v = QLocale().toDate(text.trimmed(), QLocale::ShortFormat);
      QDate old;
      FData.GetDate(c, r, old);
      if (v.isValid() && v != old) {
        FData.SetDate(c, r, v);
        if (FEvents.OnSetDate) FEvents.OnSetDate(c, r, v);
      }
      return;
    }
    case vtTime: {
      QTime v;
      for (const char* f : {"h:mm:ss.zzz", "h:mm:ss", "h:mm"})
        if (!v.isValid()) v = QTime::fromString(text.trimmed(), QLatin1String(f));
      QTime old;
      FData.GetTime(c, r, old);
      if (v.isValid() && v != old) {
        FData.SetTime(c, r, v);
        if (FEvents.OnSetTime) FEvents.OnSetTime(c, r, v);
      }
      return;
    }
    default: break;
  }
  std::vector<ExtChoice> ext;
  const ExtChoice* chosen = nullptr;
  if (FEditorType == vtExtStringList && FData.GetExtStringList(c, ext))
    for (const ExtChoice& x : ext)
      if (x.Text == text && !x.Caption.isEmpty()) chosen = &x;
  if (chosen) {
    // The chosen item's caption becomes the cell's.
    FData.SetCaptionEditorMode(true);
    FData.SetCell(c, r, text);
    if (CellCaptionAttachment* cap = CreateCellCaption(c, r)) cap->SetText(chosen->Caption);
    FData.SetCaptionEditorMode(false);
    InvalidateCell(c, r);
  } else if (text != FData.Cell(c, r)) {
    FData.SetCell(c, r, text);
  }
  if (FEvents.OnSetEditText) FEvents.OnSetEditText(c, r, text);
}

void GridView::HideEditor() {
  if (!FEditor) return;
  CommitEditor();
  FEditorCell = {-1, -1};
  const bool hadFocus = FEditor->hasFocus();
  FEditor->hide();
  viewport()->update();
  if (hadFocus) setFocus();
}

}  // namespace kdv

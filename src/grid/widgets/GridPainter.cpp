/*
 * Paints the grid's viewport: it fills the background, splits the client area into corner, top
 * title, left title and inner cell areas, draws each area's grid lines and then every visible
 * cell, and finishes with a focus rectangle and column or row sizing feedback. ResolveFormat
 * decides how a cell looks by filling the shared FDraw from the fixed or inner formats and the
 * event hooks, and widens a fixed cell's rect to its merged area. PaintCell adds a check box or
 * radio indicator, and DrawCellContents draws the raised or sunken frame, the text or caption, and
 * a sort or custom marker. FDraw is reused from cell to cell, so ResolveFormat resets the marker
 * fields and assigns a base format before anything reads it. PaintedText runs the same resolution
 * to report the text a cell would show.
 */
#include "grid/widgets/GridPainter.h"

#include "grid/widgets/GridView.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <algorithm>

namespace kdv {

// Measures the indicator once from the first widget's style, or from the application style when
// the widget is null. Later calls return that size whatever widget they pass.
QSize GridPainter::CheckBoxSize(const QWidget* w) {
  // A default QSize is invalid, which marks it as not yet measured.
  static QSize s;
  if (!s.isValid()) {
    const QStyle* st = w ? w->style() : QApplication::style();
    s = QSize(st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w), st->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w));
  }
  return s;
}

// A one-entry cache: a new QFont is built only when the font data differs from the last one asked
// for.
const QFont& GridPainter::FontFor(const FontData& f) {
  if (!FHaveFont || !(f == FLastFontData)) {
    FLastFontData = f;
    // The stored copy keeps no change callback, so it holds nothing tied to the caller's object.
    FLastFontData.OnChange = nullptr;
    FLastFont = f.ToFont();
    FHaveFont = true;
  }
  return FLastFont;
}

// Fills FDraw, text and area for one cell and may change rect and state; the hooks called here can
// change all four. For a fixed cell, area is its merged range and rect grows over the other
// columns and rows of that range.
const DrawCellFormat& GridPainter::ResolveFormat(int col, int row, QRect& rect, GridDrawState& state,
                                                QString& text, GridRect& area) {
  const GridStore& D = FView.Data();
  const FixedCellFormats& fixedFmt = FView.FixedCellsFormat();
  const InnerCellFormats& innerFmt = FView.InnerCellsFormat();
  // FDraw is shared across cells, so a previous cell's marker must not carry over.
  FDraw.BitmapType = cbNone;
  FDraw.CustomBitmap = nullptr;
  const int line = D.GridLineWidth();
  if (D.IsFixed(col, row)) {
    area = D.MergeCellColRow(col, row);
    // Each neighbour adds its width plus one grid line, with negatives clamped to zero. With
    // widths of 50 and a line of 1, cell 3 in a merge of 2..4 moves its left edge by 51 and its
    // right edge by 51.
    for (int c = area.Left; c < col; ++c) rect.setLeft(rect.left() - std::max(0, D.ColWidth(c) + line));
    for (int c = col + 1; c <= area.Right; ++c) rect.setRight(rect.right() + std::max(0, D.ColWidth(c) + line));
    for (int r = area.Top; r < row; ++r) rect.setTop(rect.top() - std::max(0, D.RowHeight(r) + line));
    for (int r = row + 1; r <= area.Bottom; ++r) rect.setBottom(rect.bottom() + std::max(0, D.RowHeight(r) + line));
    // X below zero means no cell is pressed; pressing any member of the merged area marks the
    // whole area pressed.
    if (const GridCoord p = FView.PressedDownCell(); p.X >= 0 && area.Contains(p.X, p.Y)) state |= xjgdPressed;
    if ((state & xjgdPressed) && fixedFmt.UsePressedCellFormat) {
      FDraw.Assign(fixedFmt.Pressed);
    } else {
      // A merged area counts as enabled if at least one of its cells is.
      bool enabled = false;
      for (int r = area.Top; r <= area.Bottom && !enabled; ++r)
        for (int c = area.Left; c <= area.Right && !enabled; ++c) enabled = D.CellEnabled(c, r);
      if (enabled) {
        // The selected title format applies when the current column or row falls inside the merged
        // area's span.
        const bool sel = (fixedFmt.UseSelectedFormatForCol && FView.Col() >= area.Left && FView.Col() <= area.Right) ||
                         (fixedFmt.UseSelectedFormatForRow && FView.Row() >= area.Top && FView.Row() <= area.Bottom);
        FDraw.Assign(sel ? fixedFmt.Selected : fixedFmt.Normal);
      } else {
        FDraw.Assign(fixedFmt.Disabled);
      }
      // Without a pressed format, a pressed title keeps its normal format but is drawn sunken.
      if (state & xjgdPressed) FDraw.Style = csSunken;
    }
    text = D.MergedText(area);
    const int sortCol = D.SortColumn();
    // Only a title ending on the last fixed row and covering the sort column gets the marker. Its
    // width is added to the right margin so the text leaves room for the marker strip.
    if (fixedFmt.ShowSortMarker && area.Bottom == FView.FixedRows() - 1 && sortCol >= area.Left && sortCol <= area.Right &&
        D.SortType() != stNone) {
      FDraw.BitmapType = D.SortType() == stAscending ? cbAscending : cbDescending;
      FDraw.Margins.Right += XJSortMarker(true).width();
    }
    // The hook gets the merged area's top-left cell, not the cell being painted.
    if (FView.Events().OnGetFixedCellFormat) FView.Events().OnGetFixedCellFormat(area.Left, area.Top, FDraw, rect, state, text);
    const GridMerges& m = D.MergeCells();
    // Merged text spanning more than one row wraps when the merge options allow line breaks.
    if (area.Bottom > area.Top && m.MergeCellStrings() && m.UseLineBreakForMergedRows()) FDraw.MultiLine = true;
    return FDraw;
  }
  area = {col, row, col, row};
  if (D.CellEnabled(col, row)) {
    if (state & xjgdSelected) {
      FDraw.Assign(FView.SelectedCellFormat());
    } else {
      const bool sel = (innerFmt.UseSelectedFormatForCol && col == FView.Col()) ||
                       (innerFmt.UseSelectedFormatForRow && row == FView.Row());
      FDraw.Assign(sel ? innerFmt.Selected : innerFmt.Normal);
    }
    // Only an enabled inner cell can show as pressed.
    if (FView.PressedDownCell() == GridCoord{col, row}) {
      state |= xjgdPressed;
      FDraw.Style = csSunken;
    }
  } else {
    FDraw.Assign(innerFmt.Disabled);
  }
  text = D.DisplayText(col, row);
  // Exactly one of the two inner hooks runs, chosen by the selected state.
  if (state & xjgdSelected) {
    if (FView.Events().OnGetSelectedCellFormat) FView.Events().OnGetSelectedCellFormat(col, row, FDraw, rect, state, text);
  } else if (FView.Events().OnGetInnerCellFormat) {
    FView.Events().OnGetInnerCellFormat(col, row, FDraw, rect, state, text);
  }
  return FDraw;
}

// Builds the same state Paint would, except for focus, and resolves the format over a scratch
// rect. FDraw is overwritten and the format hooks run as a side effect.
QString GridPainter::PaintedText(int col, int row) {
  const GridStore& D = FView.Data();
  QRect r = FView.CellRect(col, row);
  GridDrawState st = D.IsFixed(col, row) ? xjgdFixed : 0;
  if (!D.IsFixed(col, row) && FView.Selection().Contains(col, row)) st |= xjgdSelected;
  QString text;
  GridRect area;
  ResolveFormat(col, row, r, st, text, area);
  return text;
}

// Fills a line strip after each column and below each row of the area, using the layout's line
// widths.
void GridPainter::PaintLines(QPainter& p, const QRect& area, int c0, int c1, int r0, int r1,
                               const GroupCellsFormat& fmt, bool fixedArea) {
  const GridStore& D = FView.Data();
  // Lines follow each shown cell of the area; a switched-off line takes the cells' colour.
  const GridLayout layout = FView.Layout();
  const int cl = layout.ColLine(), rl = layout.RowLine();
  const bool vOn = FView.HasOption(fixedArea ? xjgoFixedVertLine : xjgoVertLine);
  const bool hOn = FView.HasOption(fixedArea ? xjgoFixedHorzLine : xjgoHorzLine);
  const QColor vColor = XJColorToQColor(vOn ? fmt.GridColor : fmt.Normal.Color);
  const QColor hColor = XJColorToQColor(hOn ? fmt.GridColor : fmt.Normal.Color);
  // The lines stop where the last shown cell ends, capped to the area. With an area top of 0 and
  // two rows of extent 20, bottom becomes 40 even if the area runs to 99.
  int bottom = area.top(), right = area.left();
  {
    int y = area.top();
    for (int r = r0; r <= r1 && y < area.bottom() + 1; ++r) y += layout.RowExtent(r);
    bottom = std::min(y, area.bottom() + 1);
    int x = area.left();
    for (int c = c0; c <= c1 && x < area.right() + 1; ++c) x += layout.ColExtent(c);
    right = std::min(x, area.right() + 1);
  }
  if (cl > 0) {
    int x = area.left();
    for (int c = c0; c <= c1 && x <= area.right(); ++c) {
      const int w = D.ColWidth(c);
      const int e = layout.ColExtent(c);
      // The strip starts after the column's own width; a column with zero extent is hidden and
      // draws no line.
      if (e > 0 && w + cl > 0) p.fillRect(QRect(x + std::max(0, w), area.top(), cl, bottom - area.top()), vColor);
      x += e;
    }
  }
  if (rl > 0) {
    int y = area.top();
    for (int r = r0; r <= r1 && y <= area.bottom(); ++r) {
      const int h = D.RowHeight(r);
      const int e = layout.RowExtent(r);
      // Row lines span only as far as the cells reach, measured above.
      if (e > 0) p.fillRect(QRect(area.left(), y + std::max(0, h), right - area.left(), rl), hColor);
      y += e;
    }
  }
}

void GridPainter::Paint(QPainter& p, const QRect& clip) {
  const GridStore& D = FView.Data();
  const QRect client(0, 0, FView.viewport()->width(), FView.viewport()->height());
  // Button face shows wherever no cell or line is drawn, such as past the last column.
  p.fillRect(clip, XJColorToQColor(clBtnFace));
  const GridLayout layout = FView.Layout();
  // The fixed areas are capped to the client size, so the other areas never get a negative width.
  const int fw = std::min(layout.FixedWidth(), client.width()), fh = std::min(layout.FixedHeight(), client.height());
  // The four areas: corner, top titles, left titles, inner cells.
  struct Area {
    QRect rect;
    int c0, c1, r0, r1;
    bool fixed;
  };
  const int lastCol = layout.LastShownCol(), lastRow = layout.LastShownRow();
  // With no fixed columns or rows, FixedCols()-1 or FixedRows()-1 is -1, and the loop below skips
  // those areas.
  const Area areas[4] = {
      {QRect(0, 0, fw, fh), 0, FView.FixedCols() - 1, 0, FView.FixedRows() - 1, true},
      {QRect(fw, 0, client.width() - fw, fh), FView.LeftCol(), lastCol, 0, FView.FixedRows() - 1, true},
      {QRect(0, fh, fw, client.height() - fh), 0, FView.FixedCols() - 1, FView.TopRow(), lastRow, true},
      {QRect(fw, fh, client.width() - fw, client.height() - fh), FView.LeftCol(), lastCol, FView.TopRow(), lastRow, false},
  };
  const GridRect sel = FView.Selection();
  // Focus held by the editor still counts as grid focus for the focus state and the focus
  // rectangle.
  const bool focused = FView.hasFocus() || (FView.Editor() && FView.Editor()->hasFocus());
  for (const Area& a : areas) {
    const QRect ar = a.rect.intersected(clip);
    if (ar.isEmpty() || a.c0 > a.c1 || a.r0 > a.r1) continue;
    p.save();
    p.setClipRect(ar);
    // Lines come before cells, so a merged title, whose rect covers its inner lines, paints over
    // them.
    PaintLines(p, a.rect, a.c0, a.c1, a.r0, a.r1, a.fixed ? static_cast<const GroupCellsFormat&>(FView.FixedCellsFormat())
                                                          : static_cast<const GroupCellsFormat&>(FView.InnerCellsFormat()),
               a.fixed);
    // A merged title is drawn once, by its first visible member cell; ResolveFormat has already
    // stretched that rect over the whole area.
    std::vector<GridRect> painted;  // merged areas already drawn in this area
    int y = a.rect.top();
    for (int r = a.r0; r <= a.r1 && y <= ar.bottom(); ++r) {
      const int h = D.RowHeight(r);
      const int rowExt = layout.RowExtent(r);
      // Rows of zero or negative height are skipped but still advance y by their extent.
      if (h > 0 && y + h > ar.top()) {
        int x = a.rect.left();
        for (int c = a.c0; c <= a.c1 && x <= ar.right(); ++c) {
          const int w = D.ColWidth(c);
          if (w > 0 && x + w > ar.left()) {
            GridDrawState st = a.fixed ? xjgdFixed : 0;
            if (focused && FView.Col() == c && FView.Row() == r) st |= xjgdFocused;
            if (!a.fixed && sel.Contains(c, r)) st |= xjgdSelected;
            bool skip = false;
            if (a.fixed) {
              const GridRect m = D.MergeCellColRow(c, r);
              if (m.Left != m.Right || m.Top != m.Bottom) {
                skip = std::find(painted.begin(), painted.end(), m) != painted.end();
                if (!skip) painted.push_back(m);
              }
            }
            if (!skip) PaintCell(p, c, r, QRect(x, y, w, h), st);
          }
          x += layout.ColExtent(c);
        }
      }
      y += rowExt;
    }
    p.restore();
  }
  // Focus rectangle; a value cell of a title column shows no selection, so it
  // always has one.
  const bool fixedCurrent = D.IsFixed(FView.Col(), FView.Row()) && !FView.HasOption(xjgoRowSelect);
  if ((FView.HasOption(xjgoDrawFocusSelected) || fixedCurrent) && focused) {
    QRect fr;
    if (fixedCurrent) {
      fr = FView.MergeCellRect(FView.Col(), FView.Row());
    } else if (FView.HasOption(xjgoRowSelect)) {
      // Row selection frames the union of every non-fixed cell in the current row.
      for (int c = FView.FixedCols(); c < FView.ColCount(); ++c) fr |= FView.CellRect(c, FView.Row());
    } else if (!(FView.HasOption(xjgoEditing) && FView.HasOption(xjgoAlwaysShowEditor)) && !(FView.Editor() && FView.Editor()->isVisible())) {
      fr = FView.CellRect(FView.Col(), FView.Row());
    }
    if (!fr.isEmpty()) {
      QStyleOptionFocusRect o;
      o.initFrom(&FView);
      // The frame is inset by one pixel inside the cell.
      o.rect = fr.adjusted(1, 1, -1, -1);
      FView.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, &FView);
    }
  }
  // Moving and sizing feedback.
  if (FView.State() == xjgsColSizing) p.fillRect(QRect(FView.SizingPos(), 0, 1, client.height()), Qt::black);
  if (FView.State() == xjgsRowSizing) p.fillRect(QRect(0, FView.SizingPos(), client.width(), 1), Qt::black);
}

void GridPainter::PaintCell(QPainter& p, int col, int row, const QRect& cellRect, GridDrawState state) {
  const GridStore& D = FView.Data();
  QRect rect = cellRect;
  QString text;
  GridRect area;
  ResolveFormat(col, row, rect, state, text, area);
  // A hook may shrink the rect until it is empty or inverted; then nothing is drawn.
  if (rect.right() < rect.left() || rect.bottom() < rect.top()) return;
  const bool fixed = D.IsFixed(col, row);
  const int c0 = area.Left, r0 = area.Top;
  // Captions are looked up by the area's top-left cell and only for areas one row high.
  CellCaptionAttachment* caption = area.Top == area.Bottom ? FView.GetCellCaption(c0, r0) : nullptr;
  if (FDraw.DefaultDrawBack) p.fillRect(rect, XJColorToQColor(FDraw.Color));
  // Title cells are always drawn as text, whatever the column's value type.
  const CellValueType type = fixed ? vtString : D.ColValueType(col);
  QRect box;
  bool boxOn = false;
  if (type == vtBoolean || type == vtRBBoolean) {
    QRect inner = rect.adjusted(FDraw.Margins.Left, FDraw.Margins.Top, -FDraw.Margins.Right, -FDraw.Margins.Bottom);
    if (FDraw.Style != csNormal) inner.adjust(1, 1, -1, -1);
    const QSize s = CheckBoxSize(&FView);
    // A radio indicator is drawn even without room; a check box needs the full indicator width.
    const bool room = type == vtRBBoolean || (inner.width() >= s.width() && inner.height() > 0);
    if (room) {
      int y = inner.top();
      // With an inner height of 20 and an indicator of 13, the box sits 3 pixels below the top,
      // since (20-13)/2 is 3.
      if (FDraw.VertAlignment == vaCenter) y = inner.top() + (inner.height() - s.height()) / 2;
      else if (FDraw.VertAlignment == vaBottom) y = inner.bottom() + 1 - s.height();
      // With no text the box is centred; otherwise it sits at the left, and the text starts 2
      // pixels after it.
      const int x = text.isEmpty() ? inner.left() + (inner.width() - s.width()) / 2 : inner.left();
      box = QRect(QPoint(x, y), s).intersected(rect);
      FDraw.Margins.Left = box.right() + 1 - rect.left() + 2;
      type == vtBoolean ? (void)D.GetBoolean(col, row, boxOn) : (void)D.GetRBBoolean(col, row, boxOn);
    } else {
      text.clear();
      box = QRect();
      FDraw.DefaultDrawText = false;
    }
  }
  // Numbers always show on a single line, with no ellipsis.
  if (IsNumericType(type)) FDraw.UseEllipsis = FDraw.MultiLine = false;
  // The focused cell under an open editor gets only its background and frame. It returns before
  // the box and OnDrawCell, since the editor covers it.
  if ((state & xjgdFocused) && FView.HasOption(xjgoEditing) && FView.EditorMode() && !D.CaptionEditorMode() && !fixed) {
    FDraw.DefaultDrawText = false;
    DrawCellContents(p, c0, r0, rect, QString(), nullptr);
    return;
  }
  DrawCellContents(p, c0, r0, rect, text, caption);
  if (!box.isEmpty()) {
    QStyleOptionButton o;
    o.initFrom(&FView);
    o.rect = box;
    o.state = QStyle::State_Enabled | (boxOn ? QStyle::State_On : QStyle::State_Off);
    if (!D.CellEnabled(col, row)) o.state &= ~QStyle::State_Enabled;
    FView.style()->drawPrimitive(type == vtBoolean ? QStyle::PE_IndicatorCheckBox : QStyle::PE_IndicatorRadioButton, &o, &p, &FView);
  }
  // The hook runs last, over the default drawing, with the area's top-left cell.
  if (FView.Events().OnDrawCell) FView.Events().OnDrawCell(p, c0, r0, rect, state);
}

void GridPainter::DrawCellContents(QPainter& p, int col, int row, const QRect& cellRect, const QString& text,
                                     CellCaptionAttachment* caption) {
  const GridStore& D = FView.Data();
  QRect r = cellRect;
  if (FDraw.DefaultDrawBack) {
    const QColor light = FView.palette().color(QPalette::Light), dark = FView.palette().color(QPalette::Dark);
    // Raised draws light top and left edges with dark bottom and right edges; sunken swaps them.
    // Sunken content also shifts one pixel down and to the right, while raised loses one pixel at
    // the bottom right.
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
  // A custom bitmap shows in any cell; a sort marker shows only in fixed cells.
  const QPixmap* marker = FDraw.BitmapType == cbCustom ? FDraw.CustomBitmap
                          : sortMarker && D.IsFixed(col, row) ? &XJSortMarker(FDraw.BitmapType == cbAscending)
                                                                  : nullptr;
  // The right margin is at least the marker's width, even after a hook has changed it.
  if (marker && sortMarker) FDraw.Margins.Right = std::max(FDraw.Margins.Right, marker->width());
  const ItemMargins& m = FDraw.Margins;
  QRect t = r;
  // Margins apply only when they fit; otherwise the text uses the whole inner rect.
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
        // CRLF becomes LF so word wrap sees a single line break.
        s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        p.drawText(t, flags | Qt::TextWordWrap, s);
      } else {
        QString s = text;
        // The text is cut with an ellipsis to the text rect's width.
        if (FDraw.UseEllipsis) s = QFontMetrics(f).elidedText(s, Qt::ElideRight, t.width());
        p.drawText(t, flags | Qt::TextSingleLine, s);
      }
    }
    p.restore();
  }
  // The marker is centred in the strip from the text rect's right edge to the cell's edge. With
  // t.right 79, a cell right of 99 and a 12-pixel marker, the strip is 20 wide and x is 84. It is
  // centred vertically within the margins, or within the full cell when they leave less than one
  // pixel.
  if (marker && m.Right > 0) {
    const int stripLeft = t.right() + 1, stripRight = cellRect.right();
    int top = cellRect.top() + m.Top, h = cellRect.height() - m.Top - m.Bottom;
    if (h < 1) top = cellRect.top(), h = cellRect.height();
    const int x = stripLeft + (stripRight - stripLeft + 1 - marker->width()) / 2;
    const int y = top + (h - marker->height()) / 2;
    p.drawPixmap(x, y, *marker);
  }
}

}  // namespace kdv

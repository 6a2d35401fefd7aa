// Draws a grid view's cells: resolves each cell's format (the view's
// formats, the pressed and selected looks, the page's format events) and
// paints lines, backgrounds, texts, captions, check boxes and sort markers.
#pragma once

#include "grid/GridRect.h"
#include "grid/widgets/CellFormats.h"

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;
class QWidget;

namespace kdv {

class GridView;
class CellCaptionAttachment;
using GridDrawState = uint8_t;

class GridPainter {
 public:
  explicit GridPainter(GridView& view) : FView(view) {}
  GridPainter(const GridPainter&) = delete;
  GridPainter& operator=(const GridPainter&) = delete;

  // Paints the viewport's picture inside clip.
  void Paint(QPainter& p, const QRect& clip);
  // The format a cell is drawn with; rect grows to a merged title's area,
  // state and text come back as the page's events left them.
  const DrawCellFormat& ResolveFormat(int col, int row, QRect& rect, GridDrawState& state, QString& text,
                                      GridRect& area);
  // The text a cell is painted with.
  QString PaintedText(int col, int row);
  // The font of a format's font data (the last one is kept).
  const QFont& FontFor(const FontData& f);

  // The size of the platform's check box, measured once.
  static QSize CheckBoxSize(const QWidget* w);

 private:
  void PaintCell(QPainter& p, int col, int row, const QRect& rect, GridDrawState state);
  void DrawCellContents(QPainter& p, int col, int row, const QRect& rect, const QString& text,
                        CellCaptionAttachment* caption);
  void PaintLines(QPainter& p, const QRect& area, int c0, int c1, int r0, int r1, const GroupCellsFormat& fmt,
                  bool fixedArea);

  GridView& FView;
  DrawCellFormat FDraw;
  FontData FLastFontData;
  QFont FLastFont;
  bool FHaveFont = false;
};

}  // namespace kdv

/*
 * Paints one extended item's text and value into its rectangle by an ExtItemFormat and reports
 * where each of them landed. PaintExtItem draws the frame first. It then draws the text as a
 * formatted caption, as one clipped and optionally elided line, or as wrapped text through an
 * off-screen pixmap. Last it draws the value, anchored ValuePos pixels from the item's left edge.
 * PaintItemTexts uses the caption and value objects only while the texts are still their own,
 * stores the painted rectangles in the item object and adds the focus frame. The remaining helpers
 * set up the fonts of normal, selected and disabled formats.
 */
#include "kit/ExtItemPainting.h"

#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>

namespace kdv {

namespace {

// Gives the left edge of content `size` wide between start and end; the centre case rounds down,
// e.g. start 10, end 110, size 30 gives 45. A size wider than the span starts before `start`.
int AlignX(int start, int end, int size, HorzAlign a) {
  if (a == haLeft) return start;
  if (a == haRight) return end - size;
  return (start + end - size) / 2;
}

int AlignY(int start, int end, int size, VertAlign a) {
  if (a == vaTop) return start;
  if (a == vaBottom) return end - size;
  return (start + end - size) / 2;
}

Qt::Alignment QtAlign(HorzAlign h, VertAlign v) {
  Qt::Alignment a = h == haLeft ? Qt::AlignLeft : h == haRight ? Qt::AlignRight : Qt::AlignHCenter;
  a |= v == vaTop ? Qt::AlignTop : v == vaBottom ? Qt::AlignBottom : Qt::AlignVCenter;
  return a;
}

// A caption's default font is the format's.
void UseFormatFont(FormattedCaptionBase& c, const ExtItemFormat& F) {
  const QFont f = F.Font().ToFont();
  const QColor col = XJColorToQColor(F.Font().Color);
  if (auto* fc = dynamic_cast<FontCaptionBase*>(&c)) {
    // With ParentFont set, the caption is compared by ParentControlFont, otherwise by its own
    // font; when font and colour already match, nothing is changed at all.
    if (fc->ParentFont && fc->ParentControlFont == f && fc->CaptionColor() == col) return;
    if (!fc->ParentFont && fc->CaptionFont() == f && fc->CaptionColor() == col) return;
    fc->ParentControlFont = f;
  }
  // Only when different: a change notifies the owner, which repaints.
  auto keep = c.OnChange;
  // The caption's handler is taken off for SetFont and put back afterwards, so taking the format's
  // font during a paint raises no OnChange on the caption.
  c.OnChange = nullptr;
  c.SetFont(f, col);
  c.OnChange = keep;
}

}  // namespace

ItemPaintResult PaintExtItem(QPainter& canvas, QRect R, const ExtItemFormat& F, const QString& text,
                                FormattedCaptionBase* caption, const QString& value, FormattedCaptionBase* valueObject) {
  ItemPaintResult res;
  if (F.DefaultDrawBack()) DrawItemFrame3D(canvas, R, F.Style());
  if (!F.DefaultDrawText()) return res;
  const ItemMargins m = F.Margins();
  // Margins shrink R to the box; margins wider than R leave a box with no width or height, and
  // then no text is drawn.
  const QRect box(R.left() + m.Left, R.top() + m.Top, R.width() - m.Left - m.Right, R.height() - m.Top - m.Bottom);
  const QFont font = F.Font().ToFont();
  canvas.setFont(font);
  canvas.setPen(XJColorToQColor(F.Font().Color));
  const int boxRight = box.left() + box.width(), boxBottom = box.top() + box.height();
  if (box.width() > 0 && box.height() > 0 && !text.isEmpty()) {
    if (caption) {
      UseFormatFont(*caption, F);
      // The box width is the width the caption may use for wrapping, and the caption is then
      // aligned by the size it reports.
      const QSize sz = caption->Size(canvas.device(), box.width());
      const int x = AlignX(box.left(), boxRight, sz.width(), F.HorzAlignment());
      const int y = AlignY(box.top(), boxBottom, sz.height(), F.VertAlignment());
      caption->Paint(canvas, x, y, box);
      // Intersected with the box, so an oversized caption reports only its visible part.
      res.ItemRect = QRect(x, y, sz.width(), sz.height()) & box;
    } else if (!F.MultiLine()) {
      const QFontMetrics fm(font);
      const QString shown = F.UseEllipsis() ? fm.elidedText(text, Qt::ElideRight, box.width()) : text;
      canvas.save();
      // The clip keeps a line wider than the box, when it is not elided, from spilling into
      // neighbouring items or into the value.
      canvas.setClipRect(box, Qt::IntersectClip);
      canvas.drawText(box, QtAlign(F.HorzAlignment(), F.VertAlignment()) | Qt::TextSingleLine, shown, &res.ItemRect);
      canvas.restore();
      res.ItemRect &= box;
    } else {
      // Wrapped off-screen, then the part that fits is copied into the box.
      const QFontMetrics fm(font);
      // The very tall rectangle lets boundingRect report the full wrapped height instead of
      // cutting it to the box.
      const QRect need = fm.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap | QtAlign(F.HorzAlignment(), vaTop), text);
      // At least the box width and at least one pixel high, so empty measurements still make a
      // valid pixmap.
      QPixmap pm(std::max(box.width(), need.width()), std::max(1, need.height()));
      // The fill matches the item background, so the parts of the pixmap that have no text blend
      // with it.
      pm.fill(F.Color());
      QPainter p(&pm);
      p.setFont(font);
      p.setPen(canvas.pen());
      p.drawText(QRect(0, 0, pm.width(), pm.height()), Qt::TextWordWrap | QtAlign(F.HorzAlignment(), vaTop), text);
      p.end();
      // Only the top-left part that fits is copied; e.g. five wrapped lines in a box three lines
      // tall show the first three.
      const int w = std::min(pm.width(), box.width()), h = std::min(pm.height(), box.height());
      // Always left, because the horizontal alignment was already applied when the text was drawn
      // into the pixmap.
      const int x = AlignX(box.left(), boxRight, w, haLeft);
      const int y = AlignY(box.top(), boxBottom, h, F.VertAlignment());
      canvas.drawPixmap(QPoint(x, y), pm, QRect(0, 0, w, h));
      res.ItemRect = QRect(x, y, w, h);
    }
  }
  // The value: anchored at ValuePos from the item's left edge.
  const QRect vr(R.left(), R.top() + m.Top, R.width(), R.height() - m.Top - m.Bottom);
  // E.g. R.left 0 and ValuePos 200 put the anchor at x 200. A left-aligned value starts there, a
  // right-aligned one ends there, and a centred one sits across it.
  const int anchor = R.left() + F.ValuePos();
  const int vrRight = vr.left() + vr.width(), vrBottom = vr.top() + vr.height();
  // A value whose anchor is at or past the right edge is not drawn, e.g. a 150-wide item with
  // ValuePos 200.
  if (vr.height() > 0 && anchor < vrRight) {
    if (valueObject && !valueObject->Text().isEmpty()) {
      UseFormatFont(*valueObject, F);
      // The value object may wrap only in the room from the anchor to the right edge, and gets at
      // least one pixel.
      const QSize sz = valueObject->Size(canvas.device(), std::max(1, vrRight - anchor));
      const int x = F.HorzValueAlignment() == haLeft ? anchor
                    : F.HorzValueAlignment() == haRight ? anchor - sz.width()
                                                        : anchor - sz.width() / 2;
      const int y = AlignY(vr.top(), vrBottom, sz.height(), F.VertAlignment());
      valueObject->Paint(canvas, x, y, vr);
      res.ValueRect = QRect(x, y, sz.width(), sz.height()) & vr;
    } else if (!value.isEmpty()) {
      const QFontMetrics fm(font);
      const int w = fm.horizontalAdvance(value), h = fm.height();
      const int x = F.HorzValueAlignment() == haLeft ? anchor
                    : F.HorzValueAlignment() == haRight ? anchor - w
                                                        : anchor - w / 2;
      const int y = AlignY(vr.top(), vrBottom, h, F.VertAlignment());
      canvas.save();
      canvas.setClipRect(vr, Qt::IntersectClip);
      canvas.drawText(QRect(x, y, w + 1, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, value);
      canvas.restore();
      res.ValueRect = QRect(x, y, w, h) & vr;
    }
  }
  return res;
}

void PaintItemTexts(QWidget* w, QPainter& canvas, const QRect& rect, StringItems& items, int index,
                    const ExtItemFormat& F, const QString& itemStr, const QString& origItem,
                    const QString& valueStr, ItemFontCaption* valueObj, ItemDrawStates state, bool focusRect) {
  // The formatted caption is used only while the format event left the text unchanged; a handler
  // that replaces the text gets plain drawing.
  ExtItemCaption* caption = itemStr == origItem ? items.GetCaption(index) : nullptr;
  // The caption sees the item's state only for this paint; it is reset to 0 afterwards.
  if (caption) caption->DrawState = state;
  ItemFontCaption* value = valueObj && valueObj->Text() == valueStr ? valueObj : nullptr;
  const ItemPaintResult r = PaintExtItem(canvas, rect, F, itemStr, caption, valueStr, value);
  if (caption) caption->DrawState = 0;
  // The painted rectangles are stored on the item object for later hit tests, such as a click on
  // the item's text.
  if (ItemObject* o = items.GetItemObject(index)) {
    o->ItemRect = r.ItemRect;
    o->ValueRect = r.ValueRect;
  }
  // Drawn by the widget's style around the whole item rect, and only on the focused item.
  if (focusRect && (state & DrawStateBit(dsFocused))) {
    QStyleOptionFocusRect fo;
    fo.initFrom(w);
    fo.rect = rect;
    w->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fo, &canvas, w);
  }
}

void GreyOut(ExtItemFormat& f) {
  FontData font = f.Font();
  // Only the font colour changes; SetFont raises the format's OnChange when the font differs.
  font.Color = XJSystemColor(17);
  f.SetFont(font);
}

void SelectedFont(ExtItemFormat& f, const QFont& base) {
  FontData fd;
  // The base font with a fixed text colour, made bold.
  fd.AssignFromFont(base, XJRGB(0, 0, 128));
  fd.Style |= FontStyleBit(fs_Bold);
  f.SetFont(fd);
}

void NormalFont(ExtItemFormat& f, const QFont& base, const QColor& text) {
  FontData fd;
  // The QColor is turned into the font data's colour form from its red, green and blue parts.
  fd.AssignFromFont(base, XJRGB(text.red(), text.green(), text.blue()));
  f.SetFont(fd);
}

}  // namespace kdv

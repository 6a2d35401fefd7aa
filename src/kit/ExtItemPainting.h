// The item painter shared by the extended combo, list and check list boxes.
#pragma once

#include "kit/ExtItemFormat.h"
#include "kit/StringItems.h"

#include <QRect>
#include <functional>

class QPainter;
class QWidget;

namespace kdv {

struct ItemPaintResult {
  QRect ItemRect, ValueRect;
};

// Draws an item's text (a caption when given, else the plain text) and value
// (a value object when given, else the plain value text) in R by format F.
ItemPaintResult PaintExtItem(QPainter& canvas, QRect R, const ExtItemFormat& F, const QString& text,
                                FormattedCaptionBase* caption, const QString& value, FormattedCaptionBase* valueObject);

// The events of the extended controls.
// (Sender, AItemIndex, var AItemFormat, var ARect, var AState, var AItemStr, var AValueStr)
using GetExtItemFormatEvent = std::function<void(QWidget* Sender, int AItemIndex, ExtItemFormat& AItemFormat,
                                                    QRect& ARect, ItemDrawStates& AState, QString& AItemStr,
                                                    QString& AValueStr)>;
using DrawItemEvent =
    std::function<void(QWidget* AControl, QPainter& Canvas, int AIndex, const QRect& ARect, ItemDrawStates AState)>;
using MeasureItemEvent = std::function<void(QWidget* Control, int Index, int& Height)>;

// The texts of an item (its formatted caption while the text is still its
// own), where they went, and the focus frame.
void PaintItemTexts(QWidget* w, QPainter& canvas, const QRect& rect, StringItems& items, int index,
                    const ExtItemFormat& F, const QString& itemStr, const QString& origItem,
                    const QString& valueStr, ItemFontCaption* valueObj, ItemDrawStates state, bool focusRect);
// The disabled look: the format's text in the disabled colour.
void GreyOut(ExtItemFormat& f);
// The fonts of selected and normal items, from the control's font.
void SelectedFont(ExtItemFormat& f, const QFont& base);
void NormalFont(ExtItemFormat& f, const QFont& base, const QColor& text);

}  // namespace kdv

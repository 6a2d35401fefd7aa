// Material texts with an absorbed fraction ("..., fA=0.1") drawn with the A
// as a subscript, in the material lists and the mixture grid.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

namespace kdv {

// Where "fA=" or "f1=" (the public data's name) starts in a text; -1: nowhere.
qsizetype AbsorptionLabelAt(const QString& text);

// Draws text in rect with the painter's pen: vertically centred from
// left + 2; the A (or 1) after the "f" of "fA=" ("f1=") 3 points smaller and lowered.
void DrawMaterialText(QPainter& p, const QRect& rect, const QString& text, const QFont& font);

}  // namespace kdv

// Material texts with an absorbed fraction ("..., fA=0.1") drawn with the A
// as a subscript, in the material lists and the mixture grid.
#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

// Draws text in rect with the painter's pen: vertically centred from
// left + 2; the A after the first "f" of "fA=" 3 points smaller and lowered.
void DrawMaterialText(QPainter& p, const QRect& rect, const QString& text, const QFont& font);

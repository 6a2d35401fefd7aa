// What the "Add radionuclides" dialog's drags carry: a mark of the dialog
// they started in, so that only that dialog's chosen list takes them.
#pragma once

#include <QByteArray>

class QMimeData;

namespace kdv {

const char* AddNuclidesDragMimeType();
// Adds the mark to data (a new object when data is null); returns it.
QMimeData* MarkAddNuclidesDrag(QMimeData* data, const QByteArray& mark);
bool HasAddNuclidesDragMark(const QMimeData* data, const QByteArray& mark);

}  // namespace kdv

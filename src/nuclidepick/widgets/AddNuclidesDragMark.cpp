/*
 * Puts the dialog's mark under a private MIME type and checks for it. A drag counts as the
 * dialog's own only when the stored bytes equal its mark exactly.
 */
#include "nuclidepick/widgets/AddNuclidesDragMark.h"

#include <QMimeData>
#include <QString>

namespace kdv {

const char* AddNuclidesDragMimeType() { return "application/x-kdv-add-radionuclides"; }

QMimeData* MarkAddNuclidesDrag(QMimeData* data, const QByteArray& mark) {
  if (!data) data = new QMimeData;
  data->setData(QString::fromLatin1(AddNuclidesDragMimeType()), mark);
  return data;
}

bool HasAddNuclidesDragMark(const QMimeData* data, const QByteArray& mark) {
  return data && data->data(QString::fromLatin1(AddNuclidesDragMimeType())) == mark;
}

}  // namespace kdv

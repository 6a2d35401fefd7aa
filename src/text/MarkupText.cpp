/*
 * Removes every "<...>" tag with one shared pattern; a "<" with no closing ">" is kept.
 */
#include "text/MarkupText.h"

#include <QRegularExpression>

namespace kdv {

QString StripMarkupTags(const QString& text) {
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  QString s = text;
  return s.remove(tag);
}

}  // namespace kdv

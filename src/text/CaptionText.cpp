/*
 * Turns caption text with caret codes into plain text in one pass; a caret at the end or before
 * any other character is copied as it stands.
 */
#include "text/CaptionText.h"

namespace kdv {

QString CaptionPlainText(const QString& text, bool asLine) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '^' && i + 1 < text.size()) {
      const QChar n = text[i + 1];
      if (n == 'l' || n == 'p') {
        // One blank between the lines, none doubled.
        if (asLine) {
          if (!out.isEmpty() && !out.endsWith(' ')) out += ' ';
        } else {
          out += '\n';
        }
        ++i;
        continue;
      }
      if (n == '^') {
        out += '^';
        ++i;
        continue;
      }
    }
    out += text[i];
  }
  // Trimming drops blanks left by line codes at the ends: "A^l" becomes "A " and then "A".
  return asLine ? out.trimmed() : out;
}

}  // namespace kdv

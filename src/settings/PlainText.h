// Plain text helpers shared by every layer: name order and line splitting.
#pragma once

#include <QString>
#include <QStringList>

namespace kdv {

// Locale-style case-insensitive text comparison used by every sorted name list.
// Plain ASCII (all nuclide and element names) is compared on a fixed primary
// order, blanks and punctuation before digits before letters, so the order does
// not depend on the machine; other text goes to the platform collator.
int CompareText(const QString& a, const QString& b);

// The lines of a text file, whatever its line ends: CR LF, LF, or a bare CR
// as older Mac editors write. A final line end gives no empty last line.
QStringList SplitLines(const QString& text);

}  // namespace kdv

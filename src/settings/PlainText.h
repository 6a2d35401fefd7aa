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

// A name or field of an input as a message shows it: control characters
// escaped (\n, \r, \t, else \x1B and the like; a NUL as \x00), and cut
// to at most maxLength characters with "…", so that a hostile file name or
// field can neither steer a terminal nor flood a message box.
QString ShownText(const QString& text, int maxLength = 80);
QString ShownText(const QByteArray& latin1, int maxLength = 80);
// A path the user gave, escaped the same way but never cut short.
inline QString ShownPath(const QString& path) { return ShownText(path, 4096); }

}  // namespace kdv

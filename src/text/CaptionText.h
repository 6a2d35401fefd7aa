// Plain-text side of formatted captions: what a screen reader or a plain
// text field gets from a caption's text with its line codes.
#pragma once

#include <QString>

namespace kdv {

// The caption text as a person reads it: "^l" and "^p" become line breaks
// (or blanks when asLine), "^^" one caret.
QString CaptionPlainText(const QString& text, bool asLine = true);

}  // namespace kdv

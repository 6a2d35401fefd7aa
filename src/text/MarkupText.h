// Plain-text side of the program's mini-HTML markup.
#pragma once

#include <QString>

namespace kdv {

// The text with every "<...>" tag removed; entities are left as they are.
QString StripMarkupTags(const QString& text);

}  // namespace kdv

// Writing a file the user chose without risking what was there: the bytes go
// to a temporary file beside it that replaces the old one only when complete.
#pragma once

#include <QByteArray>
#include <QString>

namespace kdv {

// False with one sentence naming the file (and saying so when its folder is
// read-only); an old file of that name is then left as it was.
bool SaveWholeFile(const QString& path, const QByteArray& bytes, QString& error);

}  // namespace kdv

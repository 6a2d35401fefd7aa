// The user's runtime folder ($XDG_RUNTIME_DIR): sockets, locks and the
// running-viewer marker. A machine without a login session leaves the variable
// unset; then a private folder of our own stands in, so that Qt has nothing to
// warn about and every part of the program agrees on one place.
#pragma once

#include <QString>

namespace kdv {

// Where our own folder goes: kdv-runtime-UID in the temporary folder.
QString PrivateRuntimeFolderPath();

// Call before the application object exists. When XDG_RUNTIME_DIR is unset or
// empty, makes (or takes back) the private folder with mode 0700, owned by the
// user and never through a symbolic link, and sets the variable to it; when
// that path is taken by something else, a fresh kdv-runtime-UID-XXXXXX folder
// stands in. Returns the runtime folder; empty when none could be made.
QString EnsureRuntimeFolder();

}  // namespace kdv

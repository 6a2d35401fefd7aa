// Whether a program runs from an install (bin/ beside share/kelvo-data-vivudo)
// or from a build tree, and which data folder it starts on there.
#pragma once

#include <QString>

namespace kdv {

// The shared folder of an install, relative to the folder of the executables.
extern const char* const InstallShareFolder;

struct InstallLayout {
  bool Installed = false;
  QString ShareDir;        // empty in a build tree
  QString DefaultDataDir;  // installed: PublicData when it was packaged, else SampleData
};

InstallLayout InstallLayoutOf(const QString& exeDir);

}  // namespace kdv

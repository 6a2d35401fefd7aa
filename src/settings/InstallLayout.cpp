/*
 * Decides whether the executables run from an install, meaning a folder named bin with the shared
 * folder beside it, or from a build tree, and picks the data folder each one starts on.
 */
#include "settings/InstallLayout.h"

#include <QDir>
#include <QFileInfo>

namespace kdv {

const char* const InstallShareFolder = "../share/kelvo-data-vivudo";

InstallLayout InstallLayoutOf(const QString& exeDir) {
  InstallLayout layout;
  const QString dir = QDir::cleanPath(exeDir);
  // For "/opt/x/bin" cleanPath resolves the relative folder to "/opt/x/share/kelvo-data-vivudo".
  const QString share = QDir::cleanPath(dir + QLatin1Char('/') + QLatin1String(InstallShareFolder));
  // A build tree has bin/ too, but never the shared folder beside it.
  layout.Installed = QFileInfo(dir).fileName() == QLatin1String("bin") && QFileInfo(share).isDir();
  if (!layout.Installed) {
    // In a build tree the data folder is KelvoData beside the executable.
    layout.DefaultDataDir = dir + QStringLiteral("/KelvoData");
    return layout;
  }
  layout.ShareDir = share;
  const QString publicData = share + QStringLiteral("/PublicData");
  layout.DefaultDataDir = QFileInfo(publicData).isDir() ? publicData : share + QStringLiteral("/SampleData");
  return layout;
}

}  // namespace kdv

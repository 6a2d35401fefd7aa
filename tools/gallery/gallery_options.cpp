// The Options dialog in each of its modes.
#include "tools/gallery/Gallery.h"

#include "controls/PathEdit.h"
#include "app/OptionsDialog.h"

#include <QDir>
#include <QTabWidget>

namespace kdv {

using namespace gallery;

KDV_GALLERY(options) {
  Preferences p(QDir::temp().filePath(QStringLiteral("KelvoDataVivudo")));
  const struct {
    OptionsPage Mode;
    const char* Name;
  } modes[] = {{poMORVDataDir, "options-data-folder"},
               {poMixtureUnits, "options-mixture-units"},
               {poDPUIUnits, "options-organ-dose-units"},
               {poGeneral, "options-general"}};
  for (const auto& m : modes) {
    OptionsDialog dlg(p);
    dlg.Initialize(p, m.Mode);
    SaveWidget(&dlg, QString::fromLatin1(m.Name));
  }
  // A typed folder that is not there: OK keeps the dialog open and says why.
  OptionsDialog dlg(p);
  dlg.Initialize(p, poGeneral);
  dlg.pcMain->setCurrentWidget(dlg.tsDirs);
  dlg.peWXNDir->setText(QDir::toNativeSeparators(QDir::temp().filePath(QStringLiteral("no-such-folder"))));
  dlg.accept();
  SaveWidget(&dlg, QStringLiteral("options-typed-folder-missing"));
}

}  // namespace kdv

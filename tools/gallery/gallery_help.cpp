// Samples of the built-in help: the help window on its contents and on the
// particle-size topic, and the About box.
#include "tools/gallery/Gallery.h"

#include "app/AboutBox.h"
#include "help/HelpWindow.h"

#include <QApplication>

namespace kdv {

using namespace gallery;

KDV_GALLERY(help) {
  {
    HelpWindow window;
    window.ShowContents();
    SaveWidget(&window, "help-contents");
    window.ShowTopic(QString::fromLatin1(AMADHelpTopic));
    QApplication::processEvents();
    SaveWidget(&window, "help-keyterms-amad");
  }
  {
    AboutBox box(nullptr, {QStringLiteral("H"), QStringLiteral("Co"), QStringLiteral("Sr"), QStringLiteral("I"),
                                QStringLiteral("Cs"), QStringLiteral("Pu")});
    SaveWidget(&box, "about-box");
  }
}

}  // namespace kdv

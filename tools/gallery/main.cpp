// kdv-gallery OUT_DIR [SECTION...]: renders every control and text sample of
// the widget layer (or only the named sections) to PNG files, offscreen.
#include "tools/gallery/Gallery.h"

#include "controls/PageScrollArea.h"
#include "settings/RuntimeFolder.h"

#include <QApplication>
#include <QPainter>
#include <QDir>
#include <QWidget>
#include <cstdio>
#include <vector>

namespace kdv {

namespace gallery {
namespace {

// Set by main before any section runs; Save writes every image into this folder.
QString OutDir;
// Counts only images that were saved successfully; main's exit status depends on it.
int Written = 0;

// A function-local static is built on its first use, so a Registrar constructed during static
// initialisation finds the list ready whatever the order of initialisation.
std::vector<std::pair<QString, std::function<void()>>>& Sections() {
  static std::vector<std::pair<QString, std::function<void()>>> s;
  return s;
}

}  // namespace

// Sections are kept in registration order, and main runs them in that order.
Registrar::Registrar(const char* name, std::function<void()> fn) {
  Sections().emplace_back(QString::fromLatin1(name), std::move(fn));
}

// A failed write is reported on stderr and not counted; the remaining samples still run.
void Save(const QImage& img, const QString& name) {
  const QString path = QDir(OutDir).filePath(name + ".png");
  if (img.save(path)) {
    ++Written;
    std::printf("%s\n", qPrintable(path));
  } else {
    std::fprintf(stderr, "kdv-gallery: cannot write %s\n", qPrintable(path));
  }
}

// Showing the widget and processing events before grabbing lets it lay out and paint first.
void SaveWidget(QWidget* w, const QString& name) {
  w->show();
  QApplication::processEvents();
  Save(w->grab().toImage(), name);
}

// Popups are separate windows, so their positions are taken relative to the window's global
// origin. For example, a popup at (110, 300) with the window at (100, 100) lands at (10, 200).
// Null or hidden popups are skipped.
QImage Composite(QWidget* window, std::initializer_list<QWidget*> popups) {
  QApplication::processEvents();
  QImage img = window->grab().toImage();
  QRect bounds(QPoint(0, 0), img.size());
  const QPoint origin = window->mapToGlobal(QPoint(0, 0));
  for (QWidget* p : popups)
    if (p && p->isVisible()) bounds |= QRect(p->pos() - origin, p->size());
  QImage out(bounds.size(), QImage::Format_RGB32);
  // Areas covered by neither the window nor a popup stay white.
  out.fill(Qt::white);
  QPainter painter(&out);
  // Drawing at -bounds.topLeft() shifts everything when a popup reaches above or left of the
  // window, because the bounds then start at negative coordinates.
  painter.drawImage(-bounds.topLeft(), img);
  for (QWidget* p : popups)
    if (p && p->isVisible()) painter.drawImage(p->pos() - origin - bounds.topLeft(), p->grab().toImage());
  return out;
}

QFont Arial13() {
  QFont f(QStringLiteral("Arial"));
  // A pixel size rather than a point size keeps the text the same size in pixels whatever the
  // screen resolution.
  f.setPixelSize(13);
  return f;
}

}  // namespace gallery

}  // namespace kdv

using namespace kdv;

int main(int argc, char** argv) {
  // The offscreen platform is used only when the user has not chosen one.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  EnsureRuntimeFolder();
  QApplication app(argc, argv);
  FitWindowsToScreen();
  // The application object is created before the arguments are checked.
  if (argc < 2) {
    std::fprintf(stderr, "usage: kdv-gallery OUT_DIR [SECTION...]\n");
    return 2;
  }
  gallery::OutDir = QString::fromLocal8Bit(argv[1]);
  // mkpath also succeeds when the folder already exists.
  if (!QDir().mkpath(gallery::OutDir)) {
    std::fprintf(stderr, "kdv-gallery: cannot create %s\n", argv[1]);
    return 1;
  }
  QStringList only;
  // Section names after OUT_DIR restrict the run; a name that matches no section simply selects
  // nothing.
  for (int i = 2; i < argc; ++i) only << QString::fromLocal8Bit(argv[i]);
  for (const auto& [name, fn] : gallery::Sections())
    if (only.isEmpty() || only.contains(name)) fn();
  std::printf("%d samples written\n", gallery::Written);
  // If nothing was written, for example because every named section is unknown, the exit status is
  // 1.
  return gallery::Written > 0 ? 0 : 1;
}

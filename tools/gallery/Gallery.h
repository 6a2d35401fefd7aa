// kdv-gallery: every control and text sample of the widget layer rendered
// offscreen to PNG files. Each area registers its samples in a file of its own
// with KDV_GALLERY(name) { ... }.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;

namespace kdv {

namespace gallery {

// Writes OUT_DIR/name.png.
void Save(const QImage& img, const QString& name);
// Lays out and shows the widget offscreen, lets it paint, and saves its picture.
void SaveWidget(QWidget* w, const QString& name);
QFont Arial13();
// The window's picture with the given top-level popups drawn where they show.
QImage Composite(QWidget* window, std::initializer_list<QWidget*> popups);

struct Registrar {
  Registrar(const char* name, std::function<void()> fn);
};

}  // namespace gallery

#define KDV_GALLERY_CAT2(a, b) a##b
#define KDV_GALLERY_CAT(a, b) KDV_GALLERY_CAT2(a, b)
#define KDV_GALLERY(name)                                                                             \
  static void KDV_GALLERY_CAT(gallery_, name)();                                                      \
  static const gallery::Registrar KDV_GALLERY_CAT(gallery_reg_, name)(#name, KDV_GALLERY_CAT(gallery_, name)); \
  static void KDV_GALLERY_CAT(gallery_, name)()

}  // namespace kdv

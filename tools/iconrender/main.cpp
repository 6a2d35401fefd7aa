// Renders the application icon (SVG) into a square PNG of each given size.
#include "settings/RuntimeFolder.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

int main(int argc, char** argv) {
  // Drawing only: no display needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  kdv::EnsureRuntimeFolder();
  QGuiApplication app(argc, argv);
  if (argc < 4) {
    std::fputs("usage: iconrender ICON.svg OUT_DIR SIZE...\n", stderr);
    return 2;
  }
  QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
  // An unreadable or invalid SVG stops the tool before any size is rendered.
  if (!svg.isValid()) {
    std::fprintf(stderr, "iconrender: cannot read %s\n", argv[1]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    // atoi gives 0 for text that is not a number, which the range check below rejects; leading
    // digits such as "64px" are read as 64.
    const int size = std::atoi(argv[i]);
    if (size <= 0 || size > 1024) {
      std::fprintf(stderr, "iconrender: bad size %s\n", argv[i]);
      return 2;
    }
    // A transparent premultiplied ARGB image keeps the icon's own transparency.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The SVG is rendered to fill the whole square image.
    svg.render(&p);
    // Painting is ended before the image is saved, so the file holds the finished drawing.
    p.end();
    // For example, OUT_DIR "icons" with size 64 gives "icons/64.png".
    const QString out = QStringLiteral("%1/%2.png").arg(QString::fromLocal8Bit(argv[2])).arg(size);
    // The first size that fails to save ends the run; files already written for earlier sizes
    // remain.
    if (!image.save(out, "PNG")) {
      std::fprintf(stderr, "iconrender: cannot write %s\n", qPrintable(out));
      return 1;
    }
  }
  return 0;
}

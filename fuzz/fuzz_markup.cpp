// Any text through the mini-HTML renderer (measured and drawn in a small
// rectangle) and the tag stripper: no crash, no hang.
#include "settings/RuntimeFolder.h"
#include "text/widgets/MarkupRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdint>
#include <cstdlib>

using namespace kdv;

// Runs once before any input. The offscreen platform lets the static application object start
// without a display, and the runtime folder exists before that object is built.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  EnsureRuntimeFolder();
  static QGuiApplication app(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Longer inputs are skipped to keep each run short.
  if (size > 4096) return 0;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  StripMarkupTags(text);
  static QImage image(120, 60, QImage::Format_RGB32);
  QPainter p(&image);
  MarkupParams measure;
  measure.MeasureOnly = true;
  // The width follows the input size, from 40 to 119 pixels: 100 bytes give 40 + 20 = 60 pixels.
  const MarkupResult m = DrawMarkupText(p, text, QRect(0, 0, 40 + static_cast<int>(size % 80), 60), measure);
  if (m.Height < 0 || m.Width < 0) __builtin_trap();
  MarkupParams draw;
  // Even sizes draw with word wrap, odd sizes without.
  draw.WordWrap = size % 2 == 0;
  draw.HitX = 10;
  draw.HitY = 10;
  DrawMarkupText(p, text, QRect(0, 0, 40 + static_cast<int>(size % 80), 60), draw);
  return 0;
}

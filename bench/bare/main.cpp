// The yardstick of the start-up benchmark: a bare Qt program with a main
// window of two tab pages that writes the same screenshot as the viewer.
#include <QApplication>
#include <QTabWidget>
#include <QTimer>
#include <cstdio>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  const int at = args.indexOf(QStringLiteral("--screenshot"));
  if (at < 1 || at + 1 >= args.size()) {
    std::fprintf(stderr, "usage: kdv-bare-window --screenshot FILE\n");
    return 2;
  }
  const QString file = args[at + 1];
  QTabWidget window;
  window.addTab(new QWidget, QStringLiteral("   Dose per Intake   "));
  window.addTab(new QWidget, QStringLiteral("   Radon   "));
  window.resize(1008, 729);
  window.show();
  QTimer::singleShot(0, &window, [&] { QApplication::exit(window.grab().save(file, "PNG") ? 0 : 1); });
  return QApplication::exec();
}

/*
 * Shows one OrganChartView with buttons that copy the chart to the clipboard or save it as PNG or
 * SVG through a file dialog. Closing goes through done, which schedules deletion unless a file
 * dialog or error box started by Save is still running. FBoxesOpen counts those boxes, and in that
 * case Save deletes the dialog itself once the last box returns.
 */
#include "app/OrganChartDialog.h"

#include "app/OrganChartView.h"
#include "app/TableExport.h"
#include "settings/WholeFile.h"
#include "text/widgets/ReportError.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace kdv {

OrganChartDialog::OrganChartDialog(const OrganChartData& data, const QString& fileBase, QWidget* parent)
    : QDialog(parent), FFileBase(fileBase) {
  setObjectName(QStringLiteral("OrganChartDialog"));
  setWindowTitle(QStringLiteral("Chart"));
  View = new OrganChartView(data, this);
  auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    // With autoDefault off, a focused button does not become the default, so Enter does not
    // trigger Copy or a save.
    b->setAutoDefault(false);
    return b;
  };
  bCopy = button(QStringLiteral("&Copy"), "bCopy");
  bSavePng = button(QString::fromUtf8("Save as &PNG\u2026"), "bSavePng");
  bSaveSvg = button(QString::fromUtf8("Save as &SVG\u2026"), "bSaveSvg");
  bClose = button(QStringLiteral("Close"), "bClose");
  connect(bCopy, &QPushButton::clicked, this, &OrganChartDialog::CopyImage);
  connect(bSavePng, &QPushButton::clicked, this, &OrganChartDialog::SaveAsPng);
  connect(bSaveSvg, &QPushButton::clicked, this, &OrganChartDialog::SaveAsSvg);
  connect(bClose, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(bCopy);
  buttons->addWidget(bSavePng);
  buttons->addWidget(bSaveSvg);
  buttons->addStretch(1);
  buttons->addWidget(bClose);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(View, 1);
  lay->addLayout(buttons);
  // The designed size, not Qt's two thirds of the screen; a smaller screen
  // gets the dialog at its available size.
  resize(sizeHint());
  View->setFocus();
}

// Puts the image from View->Picture() on the clipboard.
void OrganChartDialog::CopyImage() { QApplication::clipboard()->setImage(View->Picture()); }

void OrganChartDialog::SaveAsPng() {
  Save(QStringLiteral("Save as PNG"), QStringLiteral("png"), QStringLiteral("PNG images (*.png)"),
       [this] { return View->Png(); });
}

void OrganChartDialog::SaveAsSvg() {
  Save(QStringLiteral("Save as SVG"), QStringLiteral("svg"), QStringLiteral("SVG images (*.svg)"),
       [this] { return View->Svg(); });
}

// Every close reaches this, so the dialog always deletes itself; FClosed lets a Save still on the
// stack finish first.
void OrganChartDialog::done(int r) {
  QDialog::done(r);
  FClosed = true;
  if (FBoxesOpen == 0) deleteLater();
}

void OrganChartDialog::Save(const QString& caption, const QString& extension, const QString& filter,
                            const std::function<QByteArray()>& bytes) {
  // A screen reader can press Close while a box of ours runs its own loop;
  // the dialog then waits for the box before it goes.
  ++FBoxesOpen;
  QString path = TableExportDialogs::SaveFileName(this, caption, FFileBase + QLatin1Char('.') + extension, filter);
  if (!path.isEmpty()) {
    // A name typed without an extension gets one: 'organs' becomes 'organs.png'.
    if (QFileInfo(path).suffix().isEmpty()) path += QLatin1Char('.') + extension;
    QString error;
    // The bytes are produced only once a path is chosen; a write failure shows an error box, still
    // inside the count.
    if (!WriteWholeFile(path, bytes(), error)) ReportError(this, error);
  }
  // The last box to return deletes the dialog if it was closed in the meantime.
  if (--FBoxesOpen == 0 && FClosed) deleteLater();
}

}  // namespace kdv

/*
 * Builds the modal About dialog: a boxed header with the title, the version and three fixed lines,
 * a read-only HTML body, and a centred OK button below. BodyText builds the body from fixed
 * paragraphs and one paragraph chosen by the data source. The list of elements from ElementsText
 * goes into that source paragraph, and any folder not marked as the public set also gets a
 * paragraph about the public coefficients. VersionText and BodyText are static, so their text can
 * be built without a dialog. ShowAboutBox creates the dialog on the stack and runs it modally.
 */
#include "app/AboutBox.h"

#include "app/AppTitle.h"
#include "app/MainWindow.h"
#include "decaydata/ChemicalElement.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#ifndef KDV_VERSION
#error "KDV_VERSION comes from the project version"
#endif

namespace kdv {

namespace {

// Font for the header lines: Times New Roman at 22 pixels, bold or regular.
QFont Times22(bool bold) {
  QFont f(QStringLiteral("Times New Roman"));
  f.setPixelSize(22);
  f.setBold(bold);
  return f;
}

// A horizontally centred header label, owned by the parent so the frame frees it.
QLabel* HeaderLine(const QString& text, bool bold, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setFont(Times22(bold));
  l->setAlignment(Qt::AlignHCenter);
  return l;
}

// "Cobalt (Co), Caesium (Cs) and ..." in the order given.
QString ElementsText(const QStringList& symbols) {
  QStringList named;
  // Each symbol is compared without regard to case against every element symbol, and the search
  // stops at the first match. An unknown symbol is dropped, and a matched one is written with the
  // table's own symbol, so "co" gives "Cobalt (Co)".
  for (const QString& s : symbols)
    for (int e = 0; e < _NoRNXElement; ++e)
      if (s.compare(QString::fromLatin1(ElementSymbols[e]), Qt::CaseInsensitive) == 0) {
        named << QStringLiteral("%1 (%2)").arg(ElementName(static_cast<ChemicalElement>(e)), ElementSymbol(static_cast<ChemicalElement>(e)));
        break;
      }
  // Three names give "A, B and C" and two give "A and B". One name stands alone, and none gives an
  // empty string through value(0).
  if (named.size() > 1) return named.mid(0, named.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + named.last();
  return named.value(0);
}

}  // namespace

QString AboutBox::VersionText() { return QStringLiteral("Version ") + QStringLiteral(KDV_VERSION); }

QString AboutBox::BodyText(const QStringList& elementSymbols, DataSource source) {
  const QString elements = ElementsText(elementSymbols);
  // With no known element, the sentence about covered elements is left out.
  const QString covered = elements.isEmpty()
                              ? QString()
                              : QStringLiteral(" Its dose data files cover these chemical elements: ") + elements +
                                    QStringLiteral(".");
  QString html = QStringLiteral(
      "<p>This viewer shows dose per intake coefficients of radionuclides for six reference age groups: "
      "infants of 3 months, children of 1, 5, 10 and 15 years, and adults. For each radionuclide, route of intake "
      "&ndash; inhalation, ingestion and direct uptake to blood &ndash; and material it gives the committed "
      "effective dose coefficient e(&tau;) and the committed equivalent dose coefficients h<sub>T</sub>(&tau;) "
      "of 30 organs and tissues, for males and females, in the units you choose.</p>");
  const QString publicTerms = QStringLiteral(
      "The files carry no licence of their own; the agency's general statement for documents on its web site: "
      "&ldquo;These documents may be freely distributed and used for non-commercial, scientific and educational "
      "purposes. Commercial use of the documents available from the EPA websites may be protected under the U.S. "
      "and Foreign Copyright Laws.&rdquo;");
  // Each of the three sources adds its own paragraph. Only the public one includes the terms text
  // inside its paragraph.
  switch (source) {
    case DataSource::Fgr13:
      html += QStringLiteral(
                  "<p><b>The data folder open now holds public dose coefficients:</b> real reference values of U.S. "
                  "EPA Federal Guidance Report No. 13 (members of the public), imported from the data files of its "
                  "CD supplement (U.S. Environmental Protection Agency).") +
              covered +
              QStringLiteral(
                  " Ingestion gives one material per f<sub>1</sub> alternative; inhalation gives aerosols of "
                  "absorption types F, M and S at an AMAD of 1 &micro;m only, and the gases and vapours; there is "
                  "no injection. Organs without a column in the files are left empty. The Radon page has no public "
                  "source: its tables are synthetic and say so.</p><p>") +
              publicTerms + QStringLiteral("</p>");
      break;
    case DataSource::Synthetic:
      html += QStringLiteral(
                  "<p><b>The data folder open now holds synthetic sample data.</b> Their numbers are made up, of a "
                  "plausible shape, and are not reference values: do not use them for any assessment.") +
              covered +
              QStringLiteral(
                  " Like a complete data set, which covers every radionuclide whose physical half-life is at least "
                  "10 minutes, they give inhaled aerosols for eleven particle sizes, from an AMTD of 0.001 &micro;m "
                  "to an AMAD of 20 &micro;m.</p>");
      break;
    case DataSource::Unmarked:
      html += QStringLiteral(
                  "<p>The dose data files of the data folder open now are neither the synthetic sample data nor "
                  "imported public data: their source is whoever wrote them.") +
              covered + QStringLiteral("</p>");
      break;
  }
  html += QStringLiteral(
      "<p>Each dose data file carries a check value over its contents, its data and converter versions and the "
      "name of its radionuclide; the viewer refuses a file when any of them does not match, so that damaged or "
      "mismatched data are never shown.</p>");
  // Every folder but the public one gets the public-data paragraph with the terms, so the terms
  // text appears exactly once in each body for the three sources.
  if (source != DataSource::Fgr13)
    html += QStringLiteral(
                "<p><b>Public dose coefficients.</b> The folder PublicData that the build imports "
                "(<code>kdv import-fgr13</code>) holds real values: U.S. EPA Federal Guidance Report No. 13 "
                "(members of the public), the data files of its CD supplement (U.S. Environmental Protection "
                "Agency). ") +
            publicTerms + QStringLiteral("</p>");
  html += QStringLiteral(
      "<p><b>Decay data.</b> Terms of the decay data set: Copyright 2008 by the data set's authors; all rights "
      "reserved. Permission is granted to use, copy and distribute these data files for educational, research "
      "and not-for-profit purposes, without fee, provided that this notice goes with all copies, modifications "
      "and distributions. The data are provided as is, without warranty of any kind; the authors are not liable "
      "for any damage arising from their use.</p>");
  return html;
}

AboutBox::AboutBox(QWidget* parent, const QStringList& elementSymbols, DataSource source) : QDialog(parent) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About"));
  resize(805, 602);  // the text scrolls on a smaller screen
  QFont arial(QStringLiteral("Arial"));
  arial.setPixelSize(13);
  setFont(arial);

  auto* header = new QFrame(this);
  header->setFrameShape(QFrame::Box);
  header->setFrameShadow(QFrame::Sunken);
  header->setAccessibleName(QStringLiteral("Program"));
  auto* hl = new QVBoxLayout(header);
  FTitle = HeaderLine(QString::fromLatin1(AppTitle), true, header);
  FVersion = HeaderLine(VersionText(), false, header);
  FVersion->setFont(Times22(false));
  hl->addWidget(FTitle);
  hl->addWidget(FVersion);
  hl->addSpacing(8);
  for (const char* line : {"A viewer of dose coefficients", "for intakes of radionuclides",
                           "by ingestion, inhalation and injection"})
    hl->addWidget(HeaderLine(QString::fromLatin1(line), false, header));

  FBody = new QTextBrowser(this);
  FBody->setObjectName(QStringLiteral("AboutText"));
  FBody->setAccessibleName(QStringLiteral("About the data"));
  FBody->setFrameShape(QFrame::NoFrame);
  // A clicked link does not replace the body text.
  FBody->setOpenLinks(false);
  QPalette pal = FBody->palette();
  // The body's background takes the dialog's window colour, so it reads as part of the dialog
  // rather than as an input field.
  pal.setColor(QPalette::Base, palette().color(QPalette::Window));
  FBody->setPalette(pal);
  FBody->setHtml(BodyText(elementSymbols, source));

  FOK = new QPushButton(QStringLiteral("OK"), this);
  // As the default button, OK takes Enter and closes the dialog through accept.
  FOK->setDefault(true);
  FOK->setAutoDefault(true);
  connect(FOK, &QPushButton::clicked, this, &QDialog::accept);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(FOK);
  buttons->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(header);
  layout->addWidget(FBody, 1);
  layout->addLayout(buttons);
  // Focus starts on OK, so Enter or Space closes the box at once.
  FOK->setFocus();
}

void ShowAboutBox(QWidget* parent, const QStringList& elementSymbols, DataSource source) {
  // The dialog lives on the stack: exec blocks until it closes, and the dialog is destroyed when
  // this function returns.
  AboutBox box(parent, elementSymbols, source);
  box.exec();
}

}  // namespace kdv

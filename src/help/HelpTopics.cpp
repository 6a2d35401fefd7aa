/*
 * Turns topic strings into a page and anchor, lists the help pages found among the ":/help/"
 * resources, reads page titles and builds qrc addresses. HelpPages is the one list of known pages.
 * FindHelpPage checks names against it, and HelpUrl falls back to the contents page for any name
 * it does not match, so an unknown page or context still opens a real page.
 */
#include "help/HelpTopics.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace kdv {

namespace {

const QString Root = QStringLiteral(":/help/");

// Pages in the order the contents list shows them; any page not named here
// follows in name order.
const char* const ReadingOrder[] = {
    "index.htm",     "Overview.htm",   "Radionuclides.htm", "Materials.htm", "Radon.htm",
    "AddRadionuclides.htm", "Filters.htm", "Options.htm",   "KeyTerms.htm",  "DataSet.htm",
    "DataFolder.htm", "PublicData.htm", "DecayData.htm", "Kdv.htm", "Notice.htm",
};

}  // namespace

HelpTopic ParseHelpTopic(const QString& topic) {
  QString t = topic.trimmed();
  // A help file name may stand before "::".
  const int sep = t.indexOf(QStringLiteral("::"));
  // Trace: "KelvoDataVivudoHelp.chm::HTML\KeyTerms.htm#b_AMAD" becomes "HTML\KeyTerms.htm#b_AMAD",
  // then "HTML/KeyTerms.htm#b_AMAD", then loses its prefix, giving page "KeyTerms.htm" and anchor
  // "b_AMAD".
  if (sep >= 0) t = t.mid(sep + 2);
  t.replace('\\', '/');
  while (t.startsWith('/')) t.remove(0, 1);
  if (t.startsWith(QStringLiteral("HTML/"), Qt::CaseInsensitive)) t.remove(0, 5);
  HelpTopic r;
  const int hash = t.indexOf('#');
  r.Page = hash < 0 ? t : t.left(hash);
  r.Anchor = hash < 0 ? QString() : t.mid(hash + 1);
  return r;
}

QStringList HelpPages() {
  QStringList found = QDir(Root).entryList({QStringLiteral("*.htm")}, QDir::Files, QDir::Name);
  QStringList pages;
  for (const char* p : ReadingOrder) {
    const QString name = QString::fromLatin1(p);
    // removeAll takes the name out of found so it is not listed twice; named pages absent from the
    // resources are skipped.
    if (found.removeAll(name) > 0) pages << name;
  }
  return pages + found;
}

QString FindHelpPage(const QString& page) {
  // The list holds bare file names only, so a name with a path separator could never match and is
  // refused at once.
  if (page.isEmpty() || page.contains('/')) return QString();
  for (const QString& p : HelpPages())
    if (p.compare(page, Qt::CaseInsensitive) == 0) return p;
  return QString();
}

QString HelpPageTitle(const QString& page) {
  QFile f(Root + page);
  if (!f.open(QIODevice::ReadOnly)) return page;
  static const QRegularExpression title(QStringLiteral("<title>(.*?)</title>"),
                                        QRegularExpression::CaseInsensitiveOption |
                                            QRegularExpression::DotMatchesEverythingOption);
  // The whole file is decoded as UTF-8; the lazy match takes the first title even across line
  // breaks, and simplified collapses its whitespace.
  const QRegularExpressionMatch m = title.match(QString::fromUtf8(f.readAll()));
  return m.hasMatch() ? m.captured(1).simplified() : page;
}

QUrl HelpUrl(const HelpTopic& topic) {
  const QString page = FindHelpPage(topic.Page);
  QUrl url(QStringLiteral("qrc:/help/") + (page.isEmpty() ? QString::fromLatin1(HelpContentsPage) : page));
  // An anchor is kept only for a page that was found; the contents fallback always opens at its
  // top.
  if (!page.isEmpty() && !topic.Anchor.isEmpty()) url.setFragment(topic.Anchor);
  return url;
}

}  // namespace kdv

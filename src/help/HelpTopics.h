// The program's help topics: how a topic path is read, the built-in pages
// and the address of a topic. Pages are the resources under ":/help/".
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace kdv {

// The AMTD/AMAD help action's topic.
inline constexpr const char* AMADHelpTopic = "::HTML\\KeyTerms.htm#b_AMAD";
inline constexpr const char* HelpContentsPage = "index.htm";

struct HelpTopic {
  QString Page;    // file name inside the help, "KeyTerms.htm"
  QString Anchor;  // without "#"
  bool operator==(const HelpTopic&) const = default;
};

// Reads "KeyTerms.htm#b_AMAD", "::HTML\KeyTerms.htm#b_AMAD",
// "KelvoDataVivudoHelp.chm::HTML\KeyTerms.htm#b_AMAD" or "HTML/KeyTerms.htm".
HelpTopic ParseHelpTopic(const QString& topic);

// The built-in pages, contents first, then in reading order.
QStringList HelpPages();
// The page's own title.
QString HelpPageTitle(const QString& page);
// The page as it is named in the help (matching letter case), or empty.
QString FindHelpPage(const QString& page);
// "qrc:/help/PAGE#ANCHOR" for a page of the help; the contents for anything else.
QUrl HelpUrl(const HelpTopic& topic);

}  // namespace kdv

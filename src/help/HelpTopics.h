// The program's help: the context numbers it opens, the built-in page and
// anchor of each, and how a topic path is read. Pages are the resources
// under ":/help/".
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <vector>

namespace kdv {

enum HelpContext : int {
  hcNotice = 1002,             // "License" item of the help menu
  hcRadionuclidesPage = 1003,  // tsMixture
  hcMaterialsPage = 1004,      // tsDPUI
  hcKeyTerms = 1006,           // "Key Terms" item of the help menu
  hcMainWindow = 1007,
  hcDosePerIntake = 1008,      // pcDose
  hcDataSet = 1009,            // "DMW Task Group" item of the help menu
  hcAddRadionuclides = 1010,
  hcRadonPage = 1011,
  // Dialogs that had no context of their own.
  hcOptions = 1012,
  hcFilterDialog = 1013,
  hcAdvancedFilter = 1014,
};

struct HelpContextEntry {
  int Context;
  const char* Page;
  const char* Anchor;  // empty: the top of the page
};
const std::vector<HelpContextEntry>& HelpContextTable();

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
// The topic of a context number; an empty page when the number is unknown.
HelpTopic HelpTopicForContext(int context);

// The built-in pages, contents first, then in reading order.
QStringList HelpPages();
// The page's own title.
QString HelpPageTitle(const QString& page);
// The page as it is named in the help (matching letter case), or empty.
QString FindHelpPage(const QString& page);
// "qrc:/help/PAGE#ANCHOR" for a page of the help; the contents for anything else.
QUrl HelpUrl(const HelpTopic& topic);

}  // namespace kdv

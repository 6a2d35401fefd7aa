// The built-in help: every context and topic the program opens lands on an
// existing page and anchor, and every link between pages works.
#include "help/HelpTopics.h"

#include "help/HelpContext.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <set>

namespace kdv {

namespace {

// Reads a page out of the Qt resources under :/help/. A page that is missing or cannot be opened
// gives an empty string, and the checks below take that to mean the page does not exist.
QString PageSource(const QString& page) {
  QFile f(QStringLiteral(":/help/") + page);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The anchor names of a page as the browser sees them.
std::set<QString> Anchors(const QString& page) {
  // Parses the HTML with QTextDocument so that anchors are found as the help browser resolves
  // them, not by searching the raw markup. Every fragment of every block adds its anchor names to
  // a set, so a name that appears twice in a page is still counted once.
  QTextDocument doc;
  doc.setHtml(PageSource(page));
  std::set<QString> names;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      for (const QString& n : it.fragment().charFormat().anchorNames()) names.insert(n);
  return names;
}

// The ASSERT returns only from this helper, so an empty page name skips the remaining checks for
// this topic and the test goes on. FindHelpPage must give the name back unchanged, which means the
// name is already spelled as the resource is. If an anchor is given, the parsed page must contain
// it.
void ExpectTopicExists(const HelpTopic& t, const QString& what) {
  ASSERT_FALSE(t.Page.isEmpty()) << qPrintable(what);
  EXPECT_EQ(FindHelpPage(t.Page), t.Page) << qPrintable(what);
  EXPECT_FALSE(PageSource(t.Page).isEmpty()) << qPrintable(what);
  if (!t.Anchor.isEmpty()) {
    EXPECT_EQ(Anchors(t.Page).count(t.Anchor), 1u) << qPrintable(what + "#" + t.Anchor);
  }
}

// The explicit list fails for a number that has no entry or points at a bad page. The loop over
// HelpContextTable fails for any table entry whose page or anchor does not exist.
TEST(HelpTopics, EveryContextTheProgramUsesOpensAnExistingPageAndAnchor) {
  // The numbers of the main window, its pages, the help menu and the dialogs.
  const int used[] = {1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010, 1011, hcOptions, hcFilterDialog,
                      hcAdvancedFilter};
  for (int c : used) ExpectTopicExists(HelpTopicForContext(c), QString::number(c));
  // Walks every entry of the table, so a newly added entry is checked with no change to this test.
  for (const HelpContextEntry& e : HelpContextTable())
    ExpectTopicExists(HelpTopicForContext(e.Context), QString::number(e.Context));
  ExpectTopicExists(ParseHelpTopic(QString::fromLatin1(AMADHelpTopic)), QStringLiteral("AMAD topic"));
  // The topic's anchor must come through as the URL fragment of the qrc page.
  EXPECT_EQ(HelpUrl(ParseHelpTopic(QString::fromLatin1(AMADHelpTopic))),
            QUrl(QStringLiteral("qrc:/help/KeyTerms.htm#b_AMAD")));
  // The key terms page explains every term the pages link to.
  for (const char* a : {"b_e", "b_hT", "b_fA", "b_Types", "b_AMAD", "b_Gases"})
    EXPECT_EQ(Anchors(QStringLiteral("KeyTerms.htm")).count(QString::fromLatin1(a)), 1u) << a;
}

// Context 0, a negative number, 1005 and a large number must all have no topic. For each of them,
// and for a page missing from the resources, HelpUrl falls back to the contents page.
TEST(HelpTopics, UnknownContextsAndPagesOpenTheContents) {
  const QUrl contents(QStringLiteral("qrc:/help/index.htm"));
  for (int c : {0, -1, 1005, 999999}) {
    EXPECT_TRUE(HelpTopicForContext(c).Page.isEmpty()) << c;
    EXPECT_EQ(HelpUrl(HelpTopicForContext(c)), contents) << c;
  }
  EXPECT_EQ(HelpUrl({QStringLiteral("Missing.htm"), QStringLiteral("x")}), contents);
  // A relative path that climbs out of the help folder must also end on the contents page and not
  // on a file outside it.
  EXPECT_EQ(HelpUrl({QStringLiteral("../index.htm"), {}}), contents);
}

// Every form must reduce to the bare page name and the anchor: a folder prefix with either slash,
// a leading "::" part and whatever comes before it, and surrounding spaces. A trailing "#" gives
// an empty anchor, and an empty string gives an empty topic.
TEST(HelpTopics, TopicPathsAreReadInEveryForm) {
  struct Case {
    const char* topic;
    const char* page;
    const char* anchor;
  };
  const Case cases[] = {
      {"KeyTerms.htm#b_AMAD", "KeyTerms.htm", "b_AMAD"},
      {"::HTML\\KeyTerms.htm#b_AMAD", "KeyTerms.htm", "b_AMAD"},
      {"C:\\Program\\KelvoDataVivudoHelp.chm::HTML\\KeyTerms.htm#b_AMAD", "KeyTerms.htm", "b_AMAD"},
      {"HTML/Radon.htm", "Radon.htm", ""},
      {"  /html/Radon.htm  ", "Radon.htm", ""},
      {"Radon.htm#", "Radon.htm", ""},
      {"", "", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParseHelpTopic(QString::fromLatin1(c.topic)),
              (HelpTopic{QString::fromLatin1(c.page), QString::fromLatin1(c.anchor)}))
        << c.topic;
  // Pages are found whatever their letter case.
  EXPECT_EQ(HelpUrl(ParseHelpTopic(QStringLiteral("::HTML\\keyterms.HTM#b_AMAD"))),
            QUrl(QStringLiteral("qrc:/help/KeyTerms.htm#b_AMAD")));
}

// HelpPages must start with the contents page. Every page needs a title, every other page must be
// linked from the contents page, and every href on every page must resolve through
// ExpectTopicExists.
TEST(HelpTopics, EveryLinkBetweenPagesWorksAndEveryPageIsInTheContents) {
  // Captures the quoted value of each href attribute. It is static so the pattern is compiled only
  // once.
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  const QStringList pages = HelpPages();
  ASSERT_EQ(pages.value(0), QStringLiteral("index.htm"));
  const QString contents = PageSource(QStringLiteral("index.htm"));
  for (const QString& page : pages) {
    EXPECT_FALSE(HelpPageTitle(page).isEmpty());
    // This is a plain substring search for href="Page.htm" in the contents source. A link that
    // carries a folder or an anchor would therefore not count as listing the page.
    if (page != QStringLiteral("index.htm")) {
      EXPECT_TRUE(contents.contains(QStringLiteral("href=\"") + page + QStringLiteral("\""))) << qPrintable(page);
    }
    const QString src = PageSource(page);
    for (auto it = href.globalMatch(src); it.hasNext();) {
      const QString link = it.next().captured(1);
      HelpTopic t = ParseHelpTopic(link);
      // A same-page link such as "#x" parses to an empty page, so the current page is filled in
      // and the anchor is checked there.
      if (t.Page.isEmpty()) t.Page = page;  // "#anchor" on the same page
      ExpectTopicExists(t, page + " -> " + link);
    }
  }
}

}  // namespace

}  // namespace kdv

// The built-in help: every context and topic the program opens lands on an
// existing page and anchor, every link between pages works, F1 finds the
// nearest context, and the help window and About box work by keyboard.
#include "app/AboutBox.h"
#include "help/HelpTopics.h"
#include "help/HelpWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

namespace kdv {

namespace {

// Help pages are read from Qt resources under ":/help/". A missing page gives an empty string,
// which the callers treat as "no such page".
QString PageSource(const QString& page) {
  QFile f(QStringLiteral(":/help/") + page);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The anchor names of a page as the browser sees them.
std::set<QString> Anchors(const QString& page) {
  // The HTML is parsed by QTextDocument, the same engine QTextBrowser uses. That way an anchor
  // counts only if the browser can scroll to it, not merely because the text appears in the
  // source.
  QTextDocument doc;
  doc.setHtml(PageSource(page));
  std::set<QString> names;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
    for (auto it = b.begin(); !it.atEnd(); ++it)
      for (const QString& n : it.fragment().charFormat().anchorNames()) names.insert(n);
  // This is a set, so count() on it is 0 or 1 and a repeated anchor is not caught.
  return names;
}

void ExpectTopicExists(const HelpTopic& t, const QString& what) {
  // ASSERT in a void helper returns only from this helper, so the calling test goes on to the next
  // topic.
  ASSERT_FALSE(t.Page.isEmpty()) << qPrintable(what);
  // FindHelpPage is also used for names in any letter case. Getting the same name back requires a
  // topic's page to be spelled exactly as it is stored.
  EXPECT_EQ(FindHelpPage(t.Page), t.Page) << qPrintable(what);
  EXPECT_FALSE(PageSource(t.Page).isEmpty()) << qPrintable(what);
  if (!t.Anchor.isEmpty()) {
    EXPECT_EQ(Anchors(t.Page).count(t.Anchor), 1u) << qPrintable(what + "#" + t.Anchor);
  }
}

TEST(HelpTopics, EveryContextTheProgramUsesOpensAnExistingPageAndAnchor) {
  // The numbers of the main window, its pages, the help menu and the dialogs.
  const int used[] = {1002, 1003, 1004, 1006, 1007, 1008, 1009, 1010, 1011, hcOptions, hcFilterDialog,
                      hcAdvancedFilter};
  // The listed numbers are checked as well as every table entry. A context the program passes that
  // has no table entry gives an empty page and fails the ASSERT above.
  for (int c : used) ExpectTopicExists(HelpTopicForContext(c), QString::number(c));
  for (const HelpContextEntry& e : HelpContextTable())
    ExpectTopicExists(HelpTopicForContext(e.Context), QString::number(e.Context));
  ExpectTopicExists(ParseHelpTopic(QString::fromLatin1(AMADHelpTopic)), QStringLiteral("AMAD topic"));
  EXPECT_EQ(HelpUrl(ParseHelpTopic(QString::fromLatin1(AMADHelpTopic))),
            QUrl(QStringLiteral("qrc:/help/KeyTerms.htm#b_AMAD")));
  // The key terms page explains every term the pages link to.
  for (const char* a : {"b_e", "b_hT", "b_fA", "b_Types", "b_AMAD", "b_Gases"})
    EXPECT_EQ(Anchors(QStringLiteral("KeyTerms.htm")).count(QString::fromLatin1(a)), 1u) << a;
}

TEST(HelpTopics, UnknownContextsAndPagesOpenTheContents) {
  const QUrl contents(QStringLiteral("qrc:/help/index.htm"));
  // Values with no entry give an empty page, and HelpUrl then falls back to the contents.
  for (int c : {0, -1, 1005, 999999}) {
    EXPECT_TRUE(HelpTopicForContext(c).Page.isEmpty()) << c;
    EXPECT_EQ(HelpUrl(HelpTopicForContext(c)), contents) << c;
  }
  EXPECT_EQ(HelpUrl({QStringLiteral("Missing.htm"), QStringLiteral("x")}), contents);
  // A path that climbs out of the help folder falls back to the contents just like a missing page.
  EXPECT_EQ(HelpUrl({QStringLiteral("../index.htm"), {}}), contents);
}

TEST(HelpTopics, TopicPathsAreReadInEveryForm) {
  struct Case {
    const char* topic;
    const char* page;
    const char* anchor;
  };
  // Bare names, "::HTML\" paths, full .chm paths, "HTML/" prefixes, surrounding blanks and an
  // empty "#" all reduce to the file name and anchor alone. Empty input gives an empty page and an
  // empty anchor.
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

TEST(HelpTopics, EveryLinkBetweenPagesWorksAndEveryPageIsInTheContents) {
  // Captures the quoted value of each href attribute; it is static so it is compiled only once.
  static const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
  const QStringList pages = HelpPages();
  // The contents page must be first, since the contents check below and the keyboard test both
  // rely on index 0.
  ASSERT_EQ(pages.value(0), QStringLiteral("index.htm"));
  const QString contents = PageSource(QStringLiteral("index.htm"));
  for (const QString& page : pages) {
    EXPECT_FALSE(HelpPageTitle(page).isEmpty());
    if (page != QStringLiteral("index.htm")) {
      // The contents must link each page with its exact href, in the page's own spelling.
      EXPECT_TRUE(contents.contains(QStringLiteral("href=\"") + page + QStringLiteral("\""))) << qPrintable(page);
    }
    const QString src = PageSource(page);
    for (auto it = href.globalMatch(src); it.hasNext();) {
      const QString link = it.next().captured(1);
      HelpTopic t = ParseHelpTopic(link);
      // The page the link came from is set here, because "#anchor" alone parses to an empty page.
      if (t.Page.isEmpty()) t.Page = page;  // "#anchor" on the same page
      ExpectTopicExists(t, page + " -> " + link);
    }
  }
}

// ---------------------------------------------------------------- window

class HelpWindowTest : public ::testing::Test {
 protected:
  // The window must be active before keys are sent, or shortcuts such as Alt+Left and Ctrl+F would
  // not reach it.
  void SetUp() override {
    FWindow.show();
    FWindow.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&FWindow));
  }
  HelpWindow FWindow;
};

TEST_F(HelpWindowTest, OpensContextsAndTopicsOnTheirAnchors) {
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
  FWindow.ShowTopic(QStringLiteral("::HTML\\KeyTerms.htm#b_AMAD"));
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
  EXPECT_EQ(FWindow.CurrentAnchor(), QStringLiteral("b_AMAD"));
  // A value above 0 shows the browser scrolled down to the anchor.
  EXPECT_GT(FWindow.Browser()->verticalScrollBar()->value(), 0);  // scrolled down to it
  // The contents list follows the page shown; each item keeps its page's file name under
  // Qt::UserRole.
  EXPECT_EQ(FWindow.ContentsList()->currentItem()->data(Qt::UserRole).toString(), QStringLiteral("KeyTerms.htm"));
  FWindow.ShowContext(hcRadonPage);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("Radon.htm"));
  // The unknown context shows the contents as a new history step. That is why Alt+Left below
  // returns to Radon.htm and Alt+Right comes back to index.htm.
  FWindow.ShowContext(1005);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
  // Back and forward by keyboard.
  FWindow.Browser()->setFocus();
  QTest::keyClick(FWindow.Browser(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("Radon.htm"));
  QTest::keyClick(FWindow.Browser(), Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("index.htm"));
}

TEST_F(HelpWindowTest, ContentsListAndSearchWorkByKeyboard) {
  QListWidget* list = FWindow.ContentsList();
  list->setFocus();
  list->setCurrentRow(0);
  // Moving the selection alone opens the page: Down from row 0 shows the second entry of
  // HelpPages().
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(FWindow.CurrentPage(), HelpPages()[1]);

  // Ctrl+F, a word found only on another page, Enter.
  QTest::keyClick(FWindow.Browser(), Qt::Key_F, Qt::ControlModifier);
  // Ctrl+F pressed in the browser must move the focus to the search field.
  ASSERT_EQ(QApplication::focusWidget(), FWindow.SearchField());
  QTest::keyClicks(FWindow.SearchField(), QStringLiteral("very fast"));
  QTest::keyClick(FWindow.SearchField(), Qt::Key_Return);
  // The phrase is not on the page shown, so the search has to go on to other pages. It must land
  // on KeyTerms.htm with the match selected; the case is ignored because the page's wording may
  // differ.
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
  EXPECT_EQ(FWindow.Browser()->textCursor().selectedText().toLower(), QStringLiteral("very fast"));
  // A failed search returns false and stays on the page already shown.
  EXPECT_FALSE(FWindow.Find(QStringLiteral("no such words anywhere")));
  EXPECT_EQ(FWindow.CurrentPage(), QStringLiteral("KeyTerms.htm"));
}

TEST_F(HelpWindowTest, ControlsHaveNames) {
  for (QWidget* w : FWindow.findChildren<QWidget*>()) {
    // Only controls that are shown and can take focus are checked, since only they can be reached
    // by keyboard.
    if (!w->isVisible() || w->focusPolicy() == Qt::NoFocus) continue;
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className();
  }
}

// ---------------------------------------------------------------- F1

TEST(HelpKey, TheNearestContextOfTheFocusedControlOpens) {
  QWidget window;
  auto* page = new QWidget(&window);
  auto* group = new QWidget(page);
  auto* edit = new QLineEdit(group);
  auto* other = new QLineEdit(&window);
  SetHelpContext(&window, hcMainWindow);
  SetHelpContext(page, hcMaterialsPage);
  // The page's context applies because the group and the edit have none of their own.
  EXPECT_EQ(HelpContextFor(edit), hcMaterialsPage);
  SetHelpContext(group, hcKeyTerms);
  EXPECT_EQ(HelpContextFor(edit), hcKeyTerms);
  SetHelpContext(group, 0);
  // Setting 0 clears the group's context, so the search climbs past it again. Widgets with no
  // context anywhere up the chain, and null, give 0.
  EXPECT_EQ(HelpContextFor(edit), hcMaterialsPage);
  EXPECT_EQ(HelpContextFor(other), hcMainWindow);
  EXPECT_EQ(HelpContextFor(nullptr), 0);
  QWidget lonely;
  EXPECT_EQ(HelpContextFor(&lonely), 0);

  // Installing the key on the top window makes F1 work from every control inside it.
  InstallHelpKey(&window);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_F1);
  // SharedHelpWindow() is the window F1 opened; it is hidden after each check so the next check
  // finds it shown anew.
  ASSERT_TRUE(SharedHelpWindow()->isVisible());
  EXPECT_EQ(SharedHelpWindow()->CurrentPage(), QStringLiteral("Materials.htm"));
  SharedHelpWindow()->hide();
  // Nothing with a context: the contents.
  EXPECT_EQ(ShowHelpFor(&lonely)->CurrentPage(), QStringLiteral("index.htm"));
  EXPECT_EQ(ShowHelpTopic(QString::fromLatin1(AMADHelpTopic))->CurrentAnchor(), QStringLiteral("b_AMAD"));
  SharedHelpWindow()->hide();
}

// ---------------------------------------------------------------- About

TEST(AboutBox, ShowsTitleVersionAndWhatTheDataAre) {
  // The same symbols as the standalone About test: "cs" must come out as Caesium (Cs), and "Xx"
  // must not appear in the named list.
  AboutBox box(nullptr, {QStringLiteral("Co"), QStringLiteral("cs"), QStringLiteral("Xx"), QStringLiteral("Sr")});
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
  EXPECT_EQ(box.size(), QSize(805, 602));
  EXPECT_EQ(box.TitleLabel()->text(), QStringLiteral("Vezadozera Vuvod / Kelvo Data Vivudo"));
  EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("Version 2.25.10.23"));
  EXPECT_EQ(box.TitleLabel()->font().family(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(box.TitleLabel()->font().pixelSize(), 22);
  const QString body = box.Body()->toPlainText();
  EXPECT_TRUE(body.contains(QStringLiteral("Cobalt (Co), Caesium (Cs) and Strontium (Sr)"))) << qPrintable(body);
  EXPECT_TRUE(body.contains(QStringLiteral("synthetic")));
  EXPECT_TRUE(body.contains(QStringLiteral("not reference values")));
  EXPECT_TRUE(body.contains(QStringLiteral("Terms of the decay data set")));
  EXPECT_TRUE(body.contains(QStringLiteral("at least 10 minutes")));

  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.Body());
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("About the data"));
  // Enter closes it.
  QTimer::singleShot(0, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
  // exec() runs its own loop, so Return is queued with a zero-delay timer and pressed inside that
  // loop; Accepted shows it closed the box.
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace

}  // namespace kdv

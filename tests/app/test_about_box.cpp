// The About box: title, version and what the data are; Enter closes it.
#include "app/AboutBox.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace kdv {

namespace {

TEST(AboutBox, ShowsTitleVersionAndWhatTheDataAre) {
  // The box gets no parent and four symbols but no data source. The expected sentence turns "cs"
  // into "Caesium (Cs)" and has nothing between Caesium and Strontium for "Xx". So the list must
  // put known symbols in their proper case and keep an unknown one out of that sentence.
  AboutBox box(nullptr, {QStringLiteral("Co"), QStringLiteral("cs"), QStringLiteral("Xx"), QStringLiteral("Sr")});
  EXPECT_EQ(box.windowTitle(), QStringLiteral("About"));
  // The size is checked exactly, so any change to the dialog's set size fails here.
  EXPECT_EQ(box.size(), QSize(805, 602));
  EXPECT_EQ(box.TitleLabel()->text(), QStringLiteral("Vezadozera Vuvod / Kelvo Data Vivudo"));
  EXPECT_EQ(box.VersionLabel()->text(), QStringLiteral("Version 2.25.10.23"));
  EXPECT_EQ(box.TitleLabel()->font().family(), QStringLiteral("Times New Roman"));
  EXPECT_EQ(box.TitleLabel()->font().pixelSize(), 22);
  const QString body = box.Body()->toPlainText();
  // If the check fails, the whole body is printed so the sentence actually written can be seen.
  EXPECT_TRUE(body.contains(QStringLiteral("Cobalt (Co), Caesium (Cs) and Strontium (Sr)"))) << qPrintable(body);
  EXPECT_TRUE(body.contains(QStringLiteral("synthetic")));
  EXPECT_TRUE(body.contains(QStringLiteral("not reference values")));
  EXPECT_TRUE(body.contains(QStringLiteral("Terms of the decay data set")));
  EXPECT_TRUE(body.contains(QStringLiteral("at least 10 minutes")));

  // This is the name a screen reader announces for the body, which is separate from the text it
  // shows.
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(box.Body());
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("About the data"));
  // Enter closes it.
  QTimer::singleShot(0, [&box] { QTest::keyClick(&box, Qt::Key_Return); });
  // exec() blocks in its own event loop, so the key is queued with a zero-delay timer and is
  // pressed inside that loop. Accepted shows that Return went to the dialog's accept path and not
  // to the text body.
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

// The body speaks of the folder open now, never of another one's data.
TEST(AboutBox, DescribesTheFolderOpen) {
  const struct {
    DataSource source;
    std::vector<const char*> says, never;
  } cases[] = {
      {DataSource::Synthetic, {"holds synthetic sample data", "not reference values", "eleven particle sizes"},
       {"holds public dose coefficients"}},
      {DataSource::Fgr13,
       {"holds public dose coefficients", "Federal Guidance Report No. 13", "1 \u00B5m only", "no injection",
        "freely distributed", "Terms of the decay data set"},
       {"holds synthetic sample data", "not reference values", "eleven particle sizes"}},
      {DataSource::Unmarked, {"neither the synthetic sample data nor imported public data", "Cobalt (Co)"},
       {"holds synthetic sample data", "holds public dose coefficients", "eleven particle sizes"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    AboutBox box(nullptr, {QStringLiteral("Co")}, c.source);
    const QString body = box.Body()->toPlainText();
    for (const char* s : c.says) EXPECT_TRUE(body.contains(QString::fromUtf8(s))) << s;
    for (const char* s : c.never) EXPECT_FALSE(body.contains(QString::fromUtf8(s))) << s;
  }
}

}  // namespace

}  // namespace kdv

// The About box: title, version and what the data are; Enter closes it.
#include "app/AboutBox.h"

#include <QAccessible>
#include <QLabel>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(AboutBox, ShowsTitleVersionAndWhatTheDataAre) {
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
  EXPECT_EQ(box.exec(), QDialog::Accepted);
}

}  // namespace

}  // namespace kdv

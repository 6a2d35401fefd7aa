// The group box with a formatted caption: its client area, bevels and the
// caption icons.
#include "text/widgets/GroupBoxBase.h"

#include "support/TestFonts.h"
#include "text/widgets/GroupBox.h"

#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// The caption begins at the top edge. The frame line runs at half the caption's height minus 1, so
// it passes behind the text, and the client area begins under the caption, inset 2 pixels on the
// left.
TEST(GroupBoxBase, ClientAreaStartsBelowTheCaptionAndTheFramePassesBehindIt) {
  GroupBox box;
  box.setFont(Arial13());
  box.resize(200, 120);
  box.show();
  box.SetCaptionText(QStringLiteral("Ingested Material"));
  const int capHeight = box.CaptionRect().height();
  ASSERT_GT(capHeight, 10);
  EXPECT_EQ(box.AdjustedClientRect().top(), capHeight);
  EXPECT_EQ(box.contentsRect().top(), capHeight);
  EXPECT_EQ(box.FrameTop(), capHeight / 2 - 1);
  EXPECT_EQ(box.AdjustedClientRect().left(), 2);
  EXPECT_EQ(box.CaptionRect().top(), 0);
  // A second caption line makes room for itself.
  box.SetCaptionText(QStringLiteral("Ingested^lMaterial"));
  // A second caption line pushes the client area down to at least twice the one-line height minus
  // 2.
  EXPECT_GE(box.AdjustedClientRect().top(), 2 * capHeight - 2);
  // Bevels and a border move everything in.
  box.SetCaptionText(QString());
  box.SetBevelOuter(bvRaised);
  box.SetBorderWidth(3);
  // With no caption, the inset is 1 for the raised bevel, plus the border of 3, plus the usual 2,
  // so the client area starts at (6,6).
  EXPECT_EQ(box.AdjustedClientRect().topLeft(), QPoint(1 + 3 + 2, 1 + 3 + 2));
}

TEST(GroupBoxBase, CaptionIconsAreKeyboardButtons) {
  QWidget parent;
  parent.resize(400, 300);
  auto* box = new GroupBox(&parent);
  box->setGeometry(10, 10, 200, 120);
  box->SetCaptionText(QStringLiteral("Units"));
  box->SetGroupIcons(GroupIconBit(giMinimize) | GroupIconBit(giClose));
  // With this flag set, the box changes its own height when minimised and goes back to its old
  // geometry when restored, as checked below.
  box->DefaultSizeAction = true;
  int minimised = 0, restored = 0, closed = 0;
  box->OnMinimize = [&] { ++minimised; };
  box->OnRestore = [&] { ++restored; };
  box->OnClose = [&] { ++closed; };
  parent.show();
  QToolButton* min = box->IconButton(giMinimize);
  ASSERT_NE(min, nullptr);
  // Only the icons named in SetGroupIcons get buttons. For any other icon, IconButton returns
  // null.
  EXPECT_EQ(box->IconButton(giMaximize), nullptr);
  // The icon button must accept Tab focus, so a user can reach it without a mouse.
  EXPECT_NE(min->focusPolicy() & Qt::TabFocus, 0);
  min->setFocus();
  // The first Space minimises the box, shrinks it and renames the button to Restore. The second
  // Space restores the box and its original geometry.
  QTest::keyClick(min, Qt::Key_Space);
  EXPECT_EQ(box->GroupState(), gsMinimized);
  EXPECT_EQ(minimised, 1);
  EXPECT_LT(box->height(), 120);
  EXPECT_EQ(min->accessibleName(), QStringLiteral("Restore"));
  QTest::keyClick(min, Qt::Key_Space);
  EXPECT_EQ(box->GroupState(), gsNormal);
  EXPECT_EQ(restored, 1);
  EXPECT_EQ(box->geometry(), QRect(10, 10, 200, 120));
  QTest::mouseClick(box->IconButton(giClose), Qt::LeftButton);
  EXPECT_EQ(closed, 1);
  // Close calls its callback once, then hides the box.
  EXPECT_FALSE(box->isVisible());
}

}  // namespace

}  // namespace kdv

// The label's cut-off caption hint through real mouse input, and what screen
// readers see of the label.
#include "text/widgets/CaptionLabel.h"

#include "support/TestFonts.h"

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

namespace kdv {

namespace {

// Moves the mouse into the widget from outside, so that it gets an enter event.
void Hover(QWidget* window, QWidget* w) {
  // The first move goes to the window's bottom-right corner, outside the label. The second move
  // then crosses the label's edge, so the label gets an enter event even if the mouse was already
  // over it.
  QTest::mouseMove(window, QPoint(window->width() - 2, window->height() - 2));
  QTest::mouseMove(w, QPoint(w->width() / 2, w->height() / 2));
}

class LabelHint : public ::testing::Test {
 protected:
  // Each test starts with a 60x20 label at (10,10) in a 400x120 window. The label is not
  // auto-sized and is left aligned. The font has a fixed pixel size, so measured caption extents
  // are the same on any screen.
  void SetUp() override {
    FWindow.setFont(Arial13());
    FWindow.resize(400, 120);
    FLabel = new CaptionLabel(&FWindow);
    FLabel->SetAutoSize(false);
    FLabel->Caption().Alignment = haLeft;
    FLabel->setGeometry(10, 10, 60, 20);
    FWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&FWindow));
  }
  QWidget FWindow;
  CaptionLabel* FLabel = nullptr;
};

TEST_F(LabelHint, CutOffCaptionShowsWhileTheMouseIsOver) {
  // Each case gives the caption text, the label size, whether the label is enabled and whether
  // ShowCaptionAsHint is on, then the expected IsCaptionCut and whether a hint popup should
  // appear.
  struct Case {
    const char* caption;
    QSize size;
    bool enabled, showHint;
    bool cut, hint;
  };
  const Case cases[] = {
      {"Ok", {60, 20}, true, true, false, false},                            // fits
      {"Radionuclidesandmore", {60, 20}, true, true, true, true},            // too wide, one word
      {"Age group of the row", {60, 20}, true, true, true, true},            // wraps: too tall
      {"Age group of the row", {400, 20}, true, true, false, false},         // fits in a wide label
      {"Radionuclidesandmore", {60, 20}, false, true, true, false},          // disabled
      {"Radionuclidesandmore", {60, 20}, true, false, true, false},          // switched off
      {"", {60, 20}, true, true, false, false},                              // nothing to show
  };
  // All cases share one label and run in order. Each case sets every property it relies on and
  // ends with the mouse off the label, so no hint is still open when the next case starts.
  for (const Case& c : cases) {
    FLabel->SetCaptionText(QString::fromLatin1(c.caption));
    FLabel->resize(c.size);
    FLabel->setEnabled(c.enabled);
    FLabel->ShowCaptionAsHint = c.showHint;
    EXPECT_EQ(FLabel->IsCaptionCut(), c.cut) << c.caption;
    Hover(&FWindow, FLabel);
    CaptionHintPopup* hint = FLabel->CaptionHintWindow();
    EXPECT_EQ(hint != nullptr, c.hint) << c.caption << " enabled " << c.enabled;
    if (hint) {
      EXPECT_EQ(hint->Label(), FLabel);
      // The whole caption is drawn: text reaches the far end of the window.
      const QImage img = hint->grab().toImage();
      bool inkAtEnd = false;
      // Scans the right quarter of the hint, leaving a 2 to 3 pixel margin, for any pixel with a
      // gray value under 100.
      for (int x = img.width() * 3 / 4; x < img.width() - 3; ++x)
        for (int y = 2; y < img.height() - 2; ++y) inkAtEnd |= qGray(img.pixel(x, y)) < 100;
      EXPECT_TRUE(inkAtEnd) << c.caption;
      const QSize s = FLabel->CaptionExtent();
      EXPECT_EQ(hint->geometry(), FLabel->CaptionHintRect());
      // The hint is the caption's extent plus 4 pixels wide and 5 tall. It sits at the label's
      // local point (1,-2), mapped to global coordinates.
      EXPECT_EQ(hint->size(), QSize(s.width() + 4, s.height() + 5));
      EXPECT_EQ(hint->pos(), FLabel->mapToGlobal(QPoint(1, -2)));  // left aligned here
      // Compares whichever side overflows: widths if the caption is wider than the label,
      // otherwise heights. A hint is shown only when the caption exceeds the label in one of them.
      EXPECT_GT(s.width() > FLabel->width() ? s.width() : s.height(),
                s.width() > FLabel->width() ? FLabel->width() : FLabel->height());
    }
    // (380,100) is inside the window but below the label, which spans y 10 to 29. Leaving the
    // label must close the hint.
    QTest::mouseMove(&FWindow, QPoint(380, 100));
    EXPECT_EQ(FLabel->CaptionHintWindow(), nullptr) << c.caption;
  }
}

TEST_F(LabelHint, CentredCaptionHintIsCentredOnTheLabel) {
  FLabel->Caption().Alignment = haCenter;
  FLabel->SetCaptionText(QStringLiteral("Radionuclidesandmore"));
  const QSize s = FLabel->CaptionExtent();
  // This is negative because the caption is wider than the 60 pixel label.
  const int dx = FLabel->width() - s.width();  // negative
  // The half is rounded away from zero. For example, dx = -7 gives -((7+1)/2) = -4, and adding 1
  // gives -3; dx = -6 gives -3 + 1 = -2.
  const int expectedX = (dx >= 0 ? dx / 2 : -((-dx + 1) / 2)) + 1;
  EXPECT_EQ(FLabel->CaptionHintRect().topLeft(), FLabel->mapToGlobal(QPoint(expectedX, -2)));
}

TEST_F(LabelHint, AutoSizeFitsTheCaptionAndScreenReadersReadItPlain) {
  auto* edit = new QWidget(&FWindow);
  FLabel->SetAutoSize(true);
  FLabel->SetCaptionText(QStringLiteral("T1/2^lhalf-life"));
  // The characters "1/2" are made subscript, yet the accessible name keeps only the plain
  // characters.
  FLabel->Caption().SetVertPlace(vpSubscript, 2, 4);
  FLabel->Hint().SetText(QStringLiteral("Shortest half-life"));
  FLabel->SetFocusControl(edit);
  EXPECT_FALSE(FLabel->IsCaptionCut());
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FLabel);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->role(), QAccessible::StaticText);
  // The "^l" line code turns into a single space in the name.
  EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("T1/2 half-life"));
  EXPECT_EQ(a->text(QAccessible::Description), QStringLiteral("Shortest half-life"));
  // SetFocusControl gives exactly one Labelled relation, and it points at the edit widget.
  const auto rels = a->relations(QAccessible::Labelled);
  ASSERT_EQ(rels.size(), 1);
  EXPECT_EQ(rels[0].first->object(), edit);
}

}  // namespace

}  // namespace kdv

// The effect radio group arranges its buttons round its caption and frame.
#include "text/widgets/EffectRadioGroup.h"

#include "support/TestFonts.h"
#include "text/widgets/ColorRadioButton.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(EffectRadioGroupArrangement, CaptionOnTopWithFrame) {
  EffectRadioGroup g;
  g.setFont(Arial13());
  g.SetCaption(QStringLiteral("Displayed Data"));
  g.SetItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")});
  g.resize(300, 100);
  g.show();
  const int hCap = QFontMetrics(g.font()).height() + 1;
  // a = 300 - 10 for the frame; b = 100 - hCap - 4; four rows.
  const int b = 100 - hCap - 4;
  const int rowHeight = b / 4, y0 = hCap + (b % 4) / 2;
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(g.Button(i)->geometry(), QRect(8, y0 + i * rowHeight, 290, rowHeight)) << i;
  // Without frame or caption the buttons take the whole box.
  g.SetCaption(QString());
  g.SetShowFrame(false);
  EXPECT_EQ(g.Button(0)->geometry(), QRect(0, 0, 300, 25));
  EXPECT_EQ(g.Button(3)->geometry(), QRect(0, 75, 300, 25));
}

}  // namespace

}  // namespace kdv

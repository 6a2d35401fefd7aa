// The effect group box: the caption's side and look decide the client area.
#include "text/widgets/EffectGroupBoxBase.h"

#include "support/TestFonts.h"
#include "text/widgets/EffectGroupBox.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace kdv {

namespace {

TEST(EffectGroupBoxBase, CaptionSideDecidesTheClientArea) {
  EffectGroupBox box;
  box.setFont(Arial13());
  box.resize(200, 100);
  box.show();
  box.SetCaption(QStringLiteral("Units"));
  const int thick = QFontMetrics(box.font()).height();
  struct Case {
    CaptionPosition pos;
    QRect client;
  };
  const Case cases[] = {{cpTop, QRect(2, thick + 2, 196, 96 - thick)},
                        {cpBottom, QRect(2, 2, 196, 96 - thick)},
                        {cpLeft, QRect(thick + 2, 2, 196 - thick, 96)},
                        {cpRight, QRect(2, 2, 196 - thick, 96)}};
  for (const Case& c : cases) {
    box.CaptionAttr().Position = c.pos;
    box.CaptionAttr().Changed();
    EXPECT_EQ(box.AdjustedClientRect(), c.client) << int(c.pos);
  }
  // A raised caption needs its depth on every side.
  box.CaptionAttr().Position = cpTop;
  box.CaptionAttr().Style = tsRaised;
  box.CaptionAttr().Depth = 2;
  box.CaptionAttr().Changed();
  EXPECT_EQ(box.CaptionRect().height(), thick + 4);
}

}  // namespace

}  // namespace kdv
